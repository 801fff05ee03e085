// The INI reader on any bytes: the settings files, SPI_Hardware.Ini and the
// setup files all go through IniDocument::Parse. An unchanged document must
// give its bytes back; every read, write and delete must hold on any text.
#include "settings/ini_document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "settings/ini_file.h"
#include "spi/hardware_ini.h"

namespace {

// Section and key names as the text spells them (at most a few of each), so
// that reads find what the file holds, plus the names the program asks for.
void Names_In(const QByteArray& bytes, QStringList& sections, QStringList& keys) {
    sections << QStringLiteral("Ports") << QStringLiteral("Setup");
    keys << QStringLiteral("COM1") << QStringLiteral("DrvType");
    for (const QByteArray& line : bytes.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(u'[') && text.contains(u']') && sections.size() < 8) {
            sections << text.mid(1, text.indexOf(u']') - 1);
        } else if (text.contains(u'=') && keys.size() < 8) {
            keys << text.left(text.indexOf(u'='));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniDocument document = IniDocument::Parse(bytes);
    // Lines the program does not change keep their bytes.
    if (document.Bytes() != bytes) {
        std::abort();
    }
    static_cast<void>(Hardware_Ini_From(document));

    QStringList sections;
    QStringList keys;
    Names_In(bytes, sections, keys);
    for (const QString& section : sections) {
        static_cast<void>(document.Has_Keys(section));
        for (const QString& key : keys) {
            if (const auto value = document.Value(section, key)) {
                if (value->size() > IniDocument::Max_Value_Length) {
                    std::abort();
                }
                static_cast<void>(INI_Bool_Value(*value));
            }
            static_cast<void>(document.Get_Int(section, key, 7));
            static_cast<void>(document.Get_Long(section, key, -7));
            static_cast<void>(document.Get_String(section, key, QStringLiteral("x")));
        }
    }
    // Writes as the program makes them, then the text read back.
    for (const QString& section : sections) {
        for (const QString& key : keys) {
            document.Put(section, key, QStringLiteral("-1"));
        }
    }
    document.Put(QStringLiteral("New Section"), QStringLiteral("Key"), QStringLiteral("1"));
    document.Delete_Section(sections.back());
    const IniDocument again = IniDocument::Parse(document.Bytes());
    if (again.Bytes() != document.Bytes()) {
        std::abort();
    }
    return 0;
}
