/*
 * Talks to the device's boot loader through an SpiLink. Each step builds a request into request_,
 * sends it with Transfer into reply_, and judges the answer by reply cells 1 and 3. Frames and
 * answer reads alternate, so most commands go through Exchange, which pairs a frame with the read
 * that fetches its answer and puts the short waits between them. The codes from the hardware ini
 * are held as byte arrays, hidden from the link's trace while sent, zeroed in request_ afterwards
 * and overwritten on destruction. The free functions at the end turn reply bytes into version,
 * serial and type texts.
 */
#include "upgrade/boot_loader_link.h"

#include <algorithm>

#include "spi/hardware_ini.h"
#include "spi/spi_link.h"
#include "upgrade/hex_record.h"

namespace {

constexpr int Frame_Command = 0x80;
constexpr int Unlock_Command = 0x8A;
constexpr int Read_Command = 0x40;
constexpr int Carriage_Return = 13;
constexpr int Ready_Sign = '$';
// Reply cells 0..100: the longest frame's answer fits.
constexpr std::size_t Reply_Cells = 101;

// Answer reads of the conversation, in data bytes.
constexpr int Probe_Read = 5;
constexpr int Unlock_Read = 12;
constexpr int Short_Read = 7;  // "::z", "::e"
constexpr int Access_Read = 11;
constexpr int Version_Read = 28;
constexpr int Serial_Read = 20;

}  // namespace

// The unlock text starts with the unlock command byte itself, ahead of the code's characters.
// reply_ starts as 101 cells of 255.
BootLoaderLink::BootLoaderLink(SpiLink& link, const HardwareIni& codes, Wait wait)
    : link_(link),
      unlock_text_(QByteArray(1, static_cast<char>(Unlock_Command)) + codes.Unlock_Code.toLatin1()),
      access_text_(codes.Access_Text.toLatin1()),
      wait_(std::move(wait)),
      reply_(Reply_Cells, 255) {}

BootLoaderLink::~BootLoaderLink() {
    unlock_text_.fill('\0');
    access_text_.fill('\0');
}

int BootLoaderLink::Boot_Build_Command(int command, int count, const QByteArray& text) {
    request_.clear();
    if ((command & 0x80) != 0) {
        const int n = static_cast<int>(text.size());
        request_.reserve(static_cast<std::size_t>(n) + 5);
        request_.push_back(command & 0xFF);
        int sum = command & 0xFF;
        for (char c : text) {
            request_.push_back(static_cast<unsigned char>(c));
            sum += static_cast<unsigned char>(c);
        }
        // Makes command byte, text and checksum add up to a multiple of 256. For example, 0x80
        // plus "::z" sums to 128 + 58 + 58 + 122 = 366, and 256 - 110 = 146 brings it to 512. The
        // outer % 256 turns a sum that is already a multiple of 256 into 0 rather than 256.
        request_.push_back((256 - sum % 256) % 256);
        request_.push_back(Carriage_Return);
        request_.push_back(255);
        request_.push_back(255);
        // The request holds n + 5 cells: the command byte, the text, the checksum, the carriage
        // return and two 255 bytes. The returned count is one less than that.
        return n + 4;
    }
    if ((command & 0xC0) == 0x40) {
        // A negative count is taken as 0, which leaves only the command byte. The 255 cells clock
        // the answer out.
        request_.assign(static_cast<std::size_t>(std::max(count, 0)) + 1, 255);
        request_[0] = command & 0xFF;
        return std::max(count, 0);
    }
    // Any other command byte leaves request_ empty, because it was cleared above.
    return -1;
}

void BootLoaderLink::Boot_Wait(std::int32_t ms) {
    // Zero or negative waits return at once. Otherwise an injected wait takes the place of the
    // link's delay.
    if (ms <= 0) {
        return;
    }
    if (wait_) {
        wait_(ms);
    } else {
        link_.Delay_MSec(ms);
    }
}

void BootLoaderLink::Transfer(Wait_For wait) {
    // Grows reply_ so that every clocked request byte has a reply cell, and never below 101 cells.
    // A 96-character record line gives a frame of 1 + 96 + 1 + 1 + 2 = 101 cells, which just fits.
    if (reply_.size() < std::max(Reply_Cells, request_.size())) {
        reply_.resize(std::max(Reply_Cells, request_.size()));
    }
    Clear_Reply(reply_);
    if (wait == Wait_For::Usual) {
        link_.SPI_Transfer(request_, reply_);
    } else {
        link_.SPI_Transfer(request_, reply_, Answer_Deadline);
    }
}

bool BootLoaderLink::Ready() const {
    return reply_[1] == Ready_Sign;
}

bool BootLoaderLink::Good() const {
    return reply_[1] == Ready_Sign && reply_[3] == 0;
}

void BootLoaderLink::Hide_Text_From_Trace(const QByteArray& text) {
    // The text's bytes follow the command byte; the checksum after them
    // would tell their sum.
    link_.Hide_Next_Request(1, static_cast<int>(text.size()) + 1);
}

void BootLoaderLink::Forget_Request() {
    std::fill(request_.begin(), request_.end(), 0);
}

bool BootLoaderLink::Exchange(const QByteArray& text, int read_count, Answer answer) {
    Boot_Build_Command(Frame_Command, 0, text);
    // The access text is recognised by content, so any frame whose text equals it is hidden and
    // cleared the same way.
    const bool secret = text == access_text_;
    if (secret) {
        Hide_Text_From_Trace(text);
    }
    Transfer();
    if (secret) {
        Forget_Request();
    }
    // A frame not answered "$" ends the exchange before its read goes out.
    if (!Ready()) {
        return false;
    }
    Boot_Wait(Frame_Wait);
    Boot_Build_Command(Read_Command, read_count);
    Transfer();
    // Not_Checked returns true once the read is sent, whatever it answered, and leaves out the
    // second wait.
    if (answer == Answer::Not_Checked) {
        return true;
    }
    if (!Good()) {
        return false;
    }
    Boot_Wait(Frame_Wait);
    return true;
}

bool BootLoaderLink::Boot_Send_Record(const QByteArray& text) {
    // The read asks for four bytes more than the record line's length.
    return Exchange(text, static_cast<int>(text.size()) + 4, Answer::Checked);
}

bool BootLoaderLink::Boot_Connect(QChar device_letter) {
    // Whether anything answers is told as soon as by any other read.
    Boot_Build_Command(Read_Command, Probe_Read);
    Transfer(Wait_For::Usual);
    if (!device_letter.isNull() && reply_[1] == device_letter.unicode()) {
        // The normal firmware runs: ask it to start its boot loader.
        Boot_Build_Command(Unlock_Command, 0, unlock_text_);
        Hide_Text_From_Trace(unlock_text_);
        Transfer();
        Forget_Request();
        // If the unlock frame is answered anything other than the letter, no wait or read follows.
        // The Ready check below then judges that unlock reply.
        if (reply_[1] == device_letter.unicode()) {
            Boot_Wait(Unlock_Wait);
            Boot_Build_Command(Read_Command, Unlock_Read);
            Transfer();
            if (!Ready()) {
                return false;
            }
        }
    }
    // Evaluation stops at the first failure, so the access text goes out only after "::z" was
    // answered "$".
    return Ready() && Exchange("::z", Short_Read, Answer::Not_Checked) &&
           Exchange(access_text_, Access_Read, Answer::Checked);
}

std::optional<BootDeviceInfo> BootLoaderLink::Boot_Query() {
    BootDeviceInfo info;
    for (const char* query : {"::v", "::c"}) {
        if (!Exchange(query, Version_Read, Answer::Checked)) {
            return std::nullopt;
        }
        // Only "::v" has 'v' at index 2. The "::c" answer must pass its checks, but its data is
        // dropped.
        if (query[2] == 'v') {
            info.Installed_Version = Version_Reply_Text(reply_[4], reply_[5]);
        }
    }
    if (!Exchange("::s", Serial_Read, Answer::Checked)) {
        return std::nullopt;
    }
    // Reply bytes 4..24; those beyond the 20 bytes read are 255 (blanks).
    QByteArray text;
    // Takes 21 cells, 4..24. reply_ always has at least 101 cells, so these indexes stay in range.
    for (int k = 4; k <= 24; ++k) {
        text.append(static_cast<char>(reply_[static_cast<std::size_t>(k)]));
    }
    Split_Serial_Text(text, info.Serial_Number, info.Type_Number);
    return info;
}

void BootLoaderLink::Boot_Restart() {
    Boot_Build_Command(Frame_Command, 0, "::r");
    Transfer();
    if (Ready()) {
        Boot_Wait(Restart_Wait);
    }
}

bool BootLoaderLink::Send_Erase_Frame() {
    Boot_Build_Command(Frame_Command, 0, "::e");
    Transfer();
    return Ready();
}

bool BootLoaderLink::Read_Erase_Answer() {
    Boot_Build_Command(Read_Command, Short_Read);
    Transfer();
    if (!Good()) {
        return false;
    }
    Boot_Wait(Frame_Wait);
    return true;
}

QString Version_Reply_Text(int first, int second) {
    // A first byte of 255 means no version. For example, 0x31 gives "3.1".
    if (first < 0 || first >= 255) {
        return {};
    }
    // Nibbles are printed in decimal, so 0x3A would give "3.10".
    QString text = QStringLiteral("%1.%2").arg(first >> 4).arg(first & 0x0F);
    if (second >= 0 && second < 255) {
        text += QStringLiteral(".%1%2").arg(second >> 4).arg(second & 0x0F);
    }
    return text;
}

namespace {

QString Blanked(const QByteArray& text) {
    QString out;
    out.reserve(text.size());
    for (char c : text) {
        const int code = static_cast<unsigned char>(c);
        // Code 32 is included, so spaces also become blanks. This changes nothing visible, but it
        // treats them like the 255 cells.
        out += code <= 32 || code > 126 ? QLatin1Char(' ') : QLatin1Char(c);
    }
    return out;
}

}  // namespace

QString Printable_Text(const QByteArray& text) {
    return Blanked(text).trimmed();
}

void Split_Serial_Text(const QByteArray& text, QString& serial, QString& type_number) {
    const QString blanked = Blanked(text);
    // The split happens before trimming, so serial and type keep their fixed places in the answer.
    // Blanks from unread 255 cells are trimmed off afterwards.
    serial = blanked.left(hex::Serial_Number_Length).trimmed();
    type_number = blanked.mid(hex::Serial_Number_Length).trimmed();
}
