/*
 * Implements the SPI slave side of every emulated device: shifted-in bytes build the request,
 * Next_Out_Byte answers from a reply built once the command byte is known, and End_Transaction
 * hands the request to the boot loader or the firmware subclass, records it and switches modes. An
 * accepted unlock frame sets enter_boot_, which takes effect after that transaction; "::r" returns
 * to firmware only when the memory holds a valid image.
 */
#include "device_model.h"

DeviceModel::DeviceModel(const DeviceIdentity& identity)
    : letter_(identity.Letter),
      version_(identity.Version),
      unlock_code_(identity.Unlock_Code),
      boot_(identity.Letter, identity.Access_Text) {
    // Without an image Valid_Image refuses each restart until one is programmed.
    boot_.Load_Image(identity.No_Firmware ? std::nullopt : std::optional(identity.Version),
                     identity.Serial, identity.Type_Number);
    if (identity.Start_In_Boot_Loader) {
        in_boot_loader_ = true;
        boot_.Start();
    }
}

void DeviceModel::Begin_Transaction() {
    request_.clear();
    reply_.clear();
    shifted_.clear();
    reply_built_ = false;
    spoiled_ = false;
}

std::uint8_t DeviceModel::Next_Out_Byte() {
    const qsizetype k = request_.size();
    // Position 0 goes out before the command byte arrives, so it is 0 unless spoiled; the reply is
    // built once, at position 1.
    if (k >= 1 && !reply_built_) {
        const auto command = static_cast<std::uint8_t>(request_[0]);
        reply_ = in_boot_loader_ ? boot_.Reply() : Firmware_Reply(command);
        reply_built_ = true;
    }
    std::uint8_t out = 0;
    if (k >= 1) {
        // Positions past the reply answer 0xFF.
        out = k < reply_.size() ? static_cast<std::uint8_t>(reply_[k]) : 0xFF;
    }
    // Counted at a transaction's first shifted byte, so served_ only grows and each spoil matches
    // at most one transaction.
    if (shifted_.isEmpty()) {
        ++served_;
    }
    for (const ReplySpoil& spoil : spoils_) {
        if (spoil.Transaction_Number == served_ && spoil.Position == k) {
            out = spoil.Value;
            spoiled_ = true;
        }
    }
    shifted_.append(static_cast<char>(out));
    return out;
}

void DeviceModel::Byte_In(std::uint8_t value) {
    request_.append(static_cast<char>(value));
}

void DeviceModel::End_Transaction() {
    if (request_.isEmpty()) {
        return;
    }
    Transaction transaction;
    transaction.Request = request_;
    // Only the bytes paired with request bytes are recorded.
    transaction.Reply = shifted_.left(request_.size());
    transaction.In_Boot_Loader = in_boot_loader_;
    transaction.Spoiled = spoiled_;
    // Cleared before handling so only an unlock in this request switches modes.
    enter_boot_ = false;
    RequestOutcome outcome = in_boot_loader_ ? boot_.Handle(request_) : Firmware_Request(request_);
    transaction.Meaning = outcome.Meaning;
    transaction.Verdict = outcome.Verdict;
    transaction.Carries_Secret = outcome.Carries_Secret;

    if (!in_boot_loader_ && enter_boot_) {
        in_boot_loader_ = true;
        boot_.Start();
        transaction.Meaning += QStringLiteral("; boot loader started");
    } else if (in_boot_loader_ && boot_.Restart_Requested()) {
        boot_.Clear_Restart();
        // Without a valid image the boot loader starts afresh, so access must be reopened.
        if (const std::optional<FirmwareVersion> image = boot_.Valid_Image()) {
            in_boot_loader_ = false;
            version_ = *image;
            transaction.Meaning += QStringLiteral("; firmware %1 started").arg(version_.Text());
        } else {
            boot_.Start();
            transaction.Meaning += QStringLiteral("; no complete image, boot loader stays");
        }
    }
    transactions_.push_back(transaction);
    if (observer_) {
        observer_(transactions_.back());
    }
}

std::uint8_t DeviceModel::Reported_Fault() const {
    // Codes 128..255 pass as they are; flags gain 4 on a checksum fault, e.g. 1 becomes 5.
    if (configured_fault_ >= 128) {
        return configured_fault_;
    }
    return configured_fault_ | (checksum_fault_ ? 4 : 0);
}

const Transaction* DeviceModel::Last_Transaction() const {
    return transactions_.empty() ? nullptr : &transactions_.back();
}

QByteArray DeviceModel::Idle_Reply() const {
    QByteArray reply(2, '\0');
    reply[1] = letter_;
    return reply;
}

RequestOutcome DeviceModel::Checked_Write(const QByteArray& request, int position,
                                          const QString& meaning,
                                          const std::function<void()>& apply) {
    int sum = 0;
    // E.g. 0x81, 0x10, 0x6F sum to 0x100, so position 2 passes; a request no longer than position
    // is refused.
    for (int k = 0; k <= position && k < request.size(); ++k) {
        sum += static_cast<std::uint8_t>(request[k]);
    }
    if (request.size() <= position || sum % 256 != 0) {
        checksum_fault_ = true;
        return {meaning + QStringLiteral(" refused: bad checksum"), Transaction::Checksum::Bad};
    }
    checksum_fault_ = false;
    apply();
    return {meaning, Transaction::Checksum::Good};
}

bool DeviceModel::Unlock_Matches(const QByteArray& digits) const {
    const QByteArray code = unlock_code_.toLatin1();
    // An empty code matches nothing.
    return !code.isEmpty() && digits == code;
}

RequestOutcome DeviceModel::Unlock_Frame(const QByteArray& request) {
    // 0x8A, the text (0x8A and seven ASCII digits), checksum, carriage return, 255, 255.
    const int n = static_cast<int>(request.size()) - 5;
    int sum = 0;
    for (int k = 0; k <= n + 1 && k < request.size(); ++k) {
        sum += static_cast<std::uint8_t>(request[k]);
    }
    // n < 1 is tested first, so request[n + 2] is read only when text exists.
    if (n < 1 || sum % 256 != 0 || static_cast<std::uint8_t>(request[n + 2]) != 13) {
        return {QStringLiteral("unlock frame refused: bad checksum"), Transaction::Checksum::Bad,
                true};
    }
    const QByteArray text = request.mid(1, n);
    const bool match = text.size() == 8 && static_cast<std::uint8_t>(text[0]) == 0x8A &&
                       Unlock_Matches(text.mid(1));
    if (match) {
        Request_Boot_Loader();
    }
    // Every outcome carries Carries_Secret, since the frame holds the code digits.
    return {QStringLiteral("unlock frame: %1")
                .arg(match ? QStringLiteral("accepted") : QStringLiteral("wrong code")),
            Transaction::Checksum::Good, true};
}
