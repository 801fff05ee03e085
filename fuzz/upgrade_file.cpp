// An upgrade file as the wizard and spictl read it: the scan with its check
// of every record line, and for a usable file the send pass over its lines
// and the serial-number record.
#include "upgrade/upgrade_file.h"

#include <QByteArray>
#include <cstdint>

#include "upgrade/hex_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const UpgradeFile file = Scan_Upgrade_Text(bytes);
    static_cast<void>(file.Message());
    bool upper_segment = false;
    for (const QByteArray& line : file.Lines) {
        static_cast<void>(Check_Record_Line(line));
        if (file.Usable()) {
            static_cast<void>(Select_For_Send(line, upper_segment));
        }
    }
    const QString text = QString::fromLatin1(bytes.left(40));
    static_cast<void>(Fix_Record_Checksum(":0FFFE000" + Serial_Record_Data(text, text)));
    return 0;
}
