/*
 * Emulates the shared boot loader over write frames and answer reads. Handle checks a frame's sum
 * and carriage return, then routes a three-character "::x" text to Command, a ":" record to Record
 * and any other text to the access-text check. Each path ends in Finish, which stores the status
 * and data that Reply sends on the next read. Opening needs "::z" and then the access text;
 * records need an opening and then "::e". Start leaves the memory, the erase flags and the record
 * list alone; Load_Image and "::e" reset them.
 */
#include "boot_loader.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

constexpr char Ready = '$';
constexpr std::uint8_t Frame_Command = 0x80;
constexpr std::uint8_t Carriage_Return = 13;

// Unknown_Command and any value not listed fall to the default text.
QString Status_Name(std::uint8_t status) {
    switch (status) {
        case BootLoader::Ok:
            return QStringLiteral("ok");
        case BootLoader::Not_Allowed:
            return QStringLiteral("not allowed now");
        case BootLoader::Bad_Access:
            return QStringLiteral("wrong access text");
        case BootLoader::Bad_Record_Sum:
            return QStringLiteral("bad record checksum");
        case BootLoader::Bad_Record:
            return QStringLiteral("malformed record");
        case BootLoader::Bad_Record_Type:
            return QStringLiteral("unsupported record type");
        case BootLoader::Outside_Memory:
            return QStringLiteral("outside programmable memory");
        case BootLoader::Bad_Frame_Sum:
            return QStringLiteral("bad frame checksum");
        default:
            return QStringLiteral("unknown command");
    }
}

// Hex pairs after the leading ':'; nothing when the text is not pairs of hex digits.
std::optional<QByteArray> Record_Bytes(const QByteArray& text) {
    // A record is ':' and at least five hex byte pairs (count, two address bytes, type, checksum),
    // so fewer than 11 characters or an odd digit count cannot be one.
    if (text.size() < 11 || (text.size() - 1) % 2 != 0) {
        return std::nullopt;
    }
    const QByteArray hex = text.mid(1);
    if (!std::all_of(hex.begin(), hex.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    return QByteArray::fromHex(hex);
}

}  // namespace

BootLoader::BootLoader(char family_letter, QString access_text)
    : family_(family_letter), access_text_(std::move(access_text)), memory_(Memory_Size, 0xFF) {}

void BootLoader::Load_Image(std::optional<FirmwareVersion> installed, const QString& serial,
                            const QString& type_number) {
    std::fill(memory_.begin(), memory_.end(), 0xFF);
    // Without firmware the version byte stays 0xFF, which Valid_Image reads as no image.
    if (installed) {
        memory_[Version_Address] = installed->Major_Minor;
        memory_[Version_Address + 1] = installed->Revision;
    }
    // The text is always Serial_Length long: serial "1234" and type "A1" give "1234", 9 blanks,
    // "A1".
    QByteArray text = serial.left(10).toLatin1();
    const QByteArray type = type_number.left(5).toLatin1();
    text += QByteArray(Serial_Length - text.size() - type.size(), ' ') + type;
    std::copy(text.begin(), text.end(), memory_.begin() + Serial_Address);
    erased_ = false;
    refused_since_erase_ = false;
    records_.clear();
}

// After this the host must send "::z" and the access text again; the segment base goes back to 0.
void BootLoader::Start() {
    status_ = Ok;
    data_.clear();
    z_seen_ = false;
    opened_ = false;
    segment_base_ = 0;
    restart_requested_ = false;
}

// The same bytes answer any read, whatever its command byte.
QByteArray BootLoader::Reply() const {
    QByteArray reply;
    reply.append('\0');
    reply.append(Ready);
    reply.append(family_);
    reply.append(static_cast<char>(status_));
    reply.append(data_);
    return reply;
}

std::optional<FirmwareVersion> BootLoader::Valid_Image() const {
    // 0xFF at the version address means no version is programmed. After "::e", one refused record
    // also marks the image incomplete, even if the version bytes are written later.
    if (memory_[Version_Address] == 0xFF || (erased_ && refused_since_erase_)) {
        return std::nullopt;
    }
    return FirmwareVersion{memory_[Version_Address], memory_[Version_Address + 1]};
}

QByteArray BootLoader::Serial_Text() const {
    return QByteArray(reinterpret_cast<const char*>(memory_.data()) + Serial_Address,
                      Serial_Length);
}

void BootLoader::Finish(std::uint8_t status, QByteArray data) {
    status_ = status;
    // A refused frame always answers with no data bytes.
    data_ = status == Ok ? std::move(data) : QByteArray();
}

RequestOutcome BootLoader::Handle(const QByteArray& request) {
    const auto command = static_cast<std::uint8_t>(request[0]);
    // Reads (top bits 01) change nothing; they only describe the stored answer.
    if ((command & 0xC0) == 0x40) {
        return {QStringLiteral("boot: answer read, status %1 (%2)")
                    .arg(status_, 2, 16, QLatin1Char('0'))
                    .arg(Status_Name(status_))};
    }
    if (command != Frame_Command) {
        Finish(Unknown_Command);
        return {QStringLiteral("boot: command byte 0x%1 not understood")
                    .arg(command, 2, 16, QLatin1Char('0'))};
    }
    // Command byte, n text bytes, checksum, carriage return, 255, 255.
    const int n = static_cast<int>(request.size()) - 5;
    // Five bytes or fewer leave no text.
    if (n < 1) {
        Finish(Bad_Frame_Sum);
        return {QStringLiteral("boot: frame too short"), Transaction::Checksum::Bad};
    }
    int sum = 0;
    // E.g. 0x80 and "::z" (0x3A, 0x3A, 0x7A) sum to 0x16E, so the checksum byte must be 0x92 to
    // reach 0x200.
    for (int k = 0; k <= n + 1; ++k) {  // command byte, text, checksum
        sum += static_cast<std::uint8_t>(request[k]);
    }
    const QByteArray text = request.mid(1, n);
    // The flag is set before the checks so even a refused access frame reports Carries_Secret.
    const bool secret = !text.startsWith(':');
    if (sum % 256 != 0 || static_cast<std::uint8_t>(request[n + 2]) != Carriage_Return) {
        Finish(Bad_Frame_Sum);
        return {QStringLiteral("boot: frame refused, bad checksum"), Transaction::Checksum::Bad,
                secret};
    }
    // "::zz" is not a command; it goes to Record.
    RequestOutcome outcome = text.startsWith("::") && text.size() == 3 ? Command(text)
                             : text.startsWith(':')                    ? Record(text)
                                                                       : RequestOutcome{};
    // A wrong text closes access again and a right one opens it; both need "::z" since Start.
    if (secret) {
        const bool match = z_seen_ && QString::fromLatin1(text) == access_text_;
        if (!z_seen_) {
            Finish(Not_Allowed);
        } else {
            Finish(match ? Ok : Bad_Access);
        }
        opened_ = match;
        outcome.Meaning = QStringLiteral("boot: access text %1")
                              .arg(match ? QStringLiteral("accepted") : Status_Name(status_));
        outcome.Carries_Secret = true;
    }
    // The frame passed its checksum, so the verdict is Good even when the command or record was
    // refused.
    outcome.Verdict = Transaction::Checksum::Good;
    return outcome;
}

RequestOutcome BootLoader::Command(const QByteArray& text) {
    const char letter = text[2];
    const QString name = QString::fromLatin1(text);
    // "::z" closes any earlier access, so the access text must follow it again.
    if (letter == 'z') {
        z_seen_ = true;
        opened_ = false;
        Finish(Ok);
        return {QStringLiteral("boot: ::z open")};
    }
    // Only a flag; DeviceModel decides after the transaction whether firmware can run.
    if (letter == 'r') {
        restart_requested_ = true;
        Finish(Ok);
        return {QStringLiteral("boot: ::r restart")};
    }
    if (letter != 'v' && letter != 'c' && letter != 's' && letter != 'e') {
        Finish(Unknown_Command);
        return {QStringLiteral("boot: %1 %2").arg(name, Status_Name(status_))};
    }
    if (!opened_) {
        Finish(Not_Allowed);
        return {QStringLiteral("boot: %1 refused, not opened").arg(name)};
    }
    // Both answer the two version bytes, 0xFF, 0xFF when none is programmed.
    if (letter == 'v' || letter == 'c') {
        QByteArray version;
        version.append(static_cast<char>(memory_[Version_Address]));
        version.append(static_cast<char>(memory_[Version_Address + 1]));
        Finish(Ok, version);
        return {QStringLiteral("boot: %1 version query").arg(name)};
    }
    if (letter == 's') {
        // 15 text bytes and ten 0xFF bytes, 25 data bytes in all.
        Finish(Ok, Serial_Text() + QByteArray(10, '\xFF'));
        return {QStringLiteral("boot: ::s serial and type number")};
    }
    // Erases everything from First_Programmable up, version and serial text included.
    std::fill(memory_.begin() + First_Programmable, memory_.end(), 0xFF);
    erased_ = true;
    refused_since_erase_ = false;
    segment_base_ = 0;
    records_.clear();
    Finish(Ok);
    return {QStringLiteral("boot: ::e erase")};
}

RequestOutcome BootLoader::Record(const QByteArray& text) {
    const QString line = QString::fromLatin1(text);
    // Each refusal after an erase marks the image incomplete for Valid_Image, whatever its reason.
    auto refuse = [&](std::uint8_t status) {
        Finish(status);
        if (erased_) {
            refused_since_erase_ = true;
        }
        return RequestOutcome{
            QStringLiteral("boot: record %1 refused, %2").arg(line, Status_Name(status))};
    };
    if (!opened_ || !erased_) {
        return refuse(Not_Allowed);
    }
    const std::optional<QByteArray> bytes = Record_Bytes(text);
    // The count field must equal the data bytes: length is count plus count, address, type and
    // checksum bytes.
    if (!bytes || bytes->size() != static_cast<std::uint8_t>((*bytes)[0]) + 5) {
        return refuse(Bad_Record);
    }
    // All bytes, checksum included, must sum to a multiple of 256.
    int sum = 0;
    for (char b : *bytes) {
        sum += static_cast<std::uint8_t>(b);
    }
    if (sum % 256 != 0) {
        return refuse(Bad_Record_Sum);
    }
    const auto byte = [&](int k) { return static_cast<std::uint8_t>((*bytes)[k]); };
    const int count = byte(0);
    const std::uint32_t address = byte(1) * 256u + byte(2);
    const int type = byte(3);
    if (type == 0) {
        const std::uint32_t first = segment_base_ + address;
        // E.g. segment 0x10000, address 0xFFF0 and 16 bytes end exactly at 0x20000 and are
        // accepted.
        if (first < First_Programmable || first + count > Memory_Size) {
            return refuse(Outside_Memory);
        }
        for (int k = 0; k < count; ++k) {
            memory_[first + k] = byte(4 + k);
        }
        records_.push_back(text);
        Finish(Ok);
        return {QStringLiteral("boot: record %1 programmed at 0x%2")
                    .arg(line)
                    .arg(first, 5, 16, QLatin1Char('0'))};
    }
    // Completeness is judged only by Valid_Image at "::r".
    if (type == 1 && count == 0) {
        Finish(Ok);
        return {QStringLiteral("boot: end record")};
    }
    if (type == 2 && count == 2) {
        // ":020000021000EC" gives bytes 02 00 00 02 10 00 EC, so the base becomes 0x1000 * 16 =
        // 0x10000, the upper segment.
        segment_base_ = (byte(4) * 256u + byte(5)) * 16u;
        Finish(Ok);
        return {
            QStringLiteral("boot: segment 0x%1").arg(segment_base_ >> 4, 4, 16, QLatin1Char('0'))};
    }
    // Types 0 to 2 with a wrong count are malformed; higher types are unsupported.
    return refuse(type <= 2 ? Bad_Record : Bad_Record_Type);
}
