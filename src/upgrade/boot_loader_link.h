#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class SpiLink;
struct HardwareIni;

// What the boot loader tells about the device it runs on.
struct BootDeviceInfo {
    QString Installed_Version;  // "3.1.05", "3.1" or empty
    QString Serial_Number;      // at most 10 characters
    QString Type_Number;
};

// The device's boot loader over SPI transactions. A command travels as a
// write frame: command byte (0x80; 0x8A for the unlock), the command text,
// a checksum that makes command byte and text add up to a multiple of 256,
// carriage return, 255, 255. Its answer is fetched by a read (0x40 and
// bytes of 255): reply byte 1 "$" and reply byte 3 = 0 when the command
// succeeded, data from reply byte 4 on. While a frame goes out, a ready boot
// loader answers "$" in reply byte 1; a device in its normal firmware
// answers its identification letter instead.
//
// The unlock code and the access text come from SPI_Hardware.Ini [Upgrade];
// nothing here logs, prints or returns them, and the request buffer is
// cleared after a frame that carried one.
class BootLoaderLink {
  public:
    // Waits ms milliseconds with events flowing. The default waits on the
    // link's delay timer (a nested event loop, no spinning); tests hand in
    // one that records the waits and shortens them.
    using Wait = std::function<void(std::int32_t ms)>;

    // The waits of the conversation, in milliseconds.
    static constexpr int Frame_Wait = 7;         // after a "$", and after a good answer
    static constexpr int Unlock_Wait = 100;      // after the unlock frame
    static constexpr int Erase_Wait = 10000;     // after "::e"
    static constexpr int Before_End_Wait = 200;  // before the end record of an aborted upgrade
    static constexpr int Restart_Wait = 3000;    // after "::r" answered "$"
    // How long an answer of the boot loader is awaited through the serial
    // bridge once the device has answered the opening read: far above the
    // line time of the longest transaction (about 135 ms each way at 19200
    // baud), so that an answer held up on a loaded machine or in the bridge
    // still counts. The opening read keeps the link's usual short wait, which
    // tells a missing device soon.
    static constexpr int Answer_Deadline = 3000;

    BootLoaderLink(SpiLink& link, const HardwareIni& codes, Wait wait = {});
    ~BootLoaderLink();
    BootLoaderLink(const BootLoaderLink&) = delete;
    BootLoaderLink& operator=(const BootLoaderLink&) = delete;

    // Fills the request: for a command byte with bit 0x80 set, a frame of
    // `text` (count is not used); for a read (command AND 0xC0 = 0x40),
    // count bytes of 255. Returns the number of data bytes (text length + 4,
    // or count), or -1 for any other command byte (the request is then empty).
    int Boot_Build_Command(int command, int count, const QByteArray& text = {});
    void Boot_Wait(std::int32_t ms);

    // One command text and its answer: the frame must be answered "$"; then
    // 7 ms, the read of as many bytes as the frame carried, which must answer
    // "$" and status 0; then 7 ms. False when a check fails.
    bool Boot_Send_Record(const QByteArray& text);

    // Brings the device into its boot loader and opens it: a 5-byte read;
    // when it answers device_letter (the normal firmware runs; pass a null
    // QChar when the letter is not known), the unlock frame 0x8A with the
    // unlock code's seven digits, 100 ms, a 12-byte read that must answer
    // "$". Then "::z" (its answer read is not checked) and the access text
    // (its answer must be "$" with status 0).
    bool Boot_Connect(QChar device_letter);

    // The installed version ("::v", a 28-byte read, data bytes 4 and 5), a
    // second version query "::c" whose data is not used, and the serial and
    // type numbers ("::s", a 20-byte read). Nothing when a check fails.
    std::optional<BootDeviceInfo> Boot_Query();

    // "::r"; when the boot loader answered "$", 3 s for the device to start.
    void Boot_Restart();

    // The erase of the upgrade: the "::e" frame, which must be answered "$"
    // (false: the device was not asked to erase).
    bool Send_Erase_Frame();
    // After the erase wait: the 7-byte answer read, "$" and status 0, then
    // 7 ms.
    bool Read_Erase_Answer();

    // The last request and reply (cell 0 the command byte), for tests and
    // diagnostics; a frame that carried a code reads as cleared.
    const std::vector<int>& Request() const { return request_; }
    const std::vector<int>& Reply() const { return reply_; }

  private:
    // Sends the request built last; the reply cells are 255 before it. Its
    // answer is awaited until Answer_Deadline, or for the link's usual
    // wait.
    enum class Wait_For { Deadline, Usual };
    void Transfer(Wait_For wait = Wait_For::Deadline);
    bool Ready() const;  // reply byte 1 is "$"
    bool Good() const;   // reply byte 1 is "$" and byte 3 is 0
    enum class Answer { Checked, Not_Checked };
    // A frame, which must be answered "$"; 7 ms; the read of read_count
    // bytes; when checked, it must answer "$" and status 0, then 7 ms.
    bool Exchange(const QByteArray& text, int read_count, Answer answer);
    void Forget_Request();
    // The next transaction carries a code: the trace and the log show
    // neither the text nor its checksum.
    void Hide_Text_From_Trace(const QByteArray& text);

    SpiLink& link_;
    QByteArray unlock_text_;
    QByteArray access_text_;
    Wait wait_;
    std::vector<int> request_;
    std::vector<int> reply_;
};

// The installed version from the two version bytes of the "::v" answer:
// empty unless the first is below 255; then its high and low nibble in
// decimal joined by "."; and, when the second is below 255, "." and the
// second's two nibbles as decimal digits (0x31 0x05 gives 3.1.05, 0x31 0xFF
// gives 3.1).
QString Version_Reply_Text(int first, int second);

// Every character with a code 0..32 or above 126 becomes a blank; the result
// is trimmed.
QString Printable_Text(const QByteArray& text);

// Serial and type number from the 21 characters of the "::s" answer (reply
// bytes 4..24): characters 1..10 and 11..21, each with unprintable
// characters as blanks and trimmed.
void Split_Serial_Text(const QByteArray& text, QString& serial, QString& type_number);
