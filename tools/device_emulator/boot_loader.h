#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "firmware_version.h"
#include "transaction.h"

// The boot loader both device families share. Command frames arrive as write
// transactions (command byte 0x80: the command text, its checksum, a carriage
// return and two bytes 255); each frame's status and data are fetched with a
// following read (command 0x40). Every reply carries "$" in byte 1, the family
// letter in byte 2, the status of the last frame in byte 3 and its data from
// byte 4 on.
//
// Memory: 128 KiB, the lower segment at 0x00000 and the upper segment (0x1000)
// at 0x10000. The boot loader itself lives below 0x04000 and cannot be
// programmed. The firmware version sits at 0x1FFF0/0x1FFF1, the serial and
// type number text (15 characters) at 0x1FFE0.
class BootLoader {
  public:
    // Status byte values (reply byte 3 of the answer read).
    enum Status : std::uint8_t {
        Ok = 0x00,
        Not_Allowed = 0xC0,     // not opened yet, or a record before the erase
        Bad_Access = 0xC1,      // wrong access text
        Bad_Record_Sum = 0xC2,  // the record's own checksum is wrong
        Bad_Record = 0xC3,      // not a well-formed Intel HEX record
        Bad_Record_Type = 0xC4,
        Outside_Memory = 0xD2,  // a data byte outside the programmable memory
        Bad_Frame_Sum = 0xE0,   // the frame checksum or its carriage return is wrong
        Unknown_Command = 0xE1,
    };

    static constexpr std::uint32_t Memory_Size = 0x20000;
    static constexpr std::uint32_t First_Programmable = 0x04000;
    static constexpr std::uint32_t Version_Address = 0x1FFF0;
    static constexpr std::uint32_t Serial_Address = 0x1FFE0;
    static constexpr int Serial_Length = 15;

    BootLoader(char family_letter, QString access_text);

    // Fills the memory as a device with this firmware holds it: erased, then the
    // version bytes (none: no firmware) and the serial/type number text.
    void Load_Image(std::optional<FirmwareVersion> installed, const QString& serial,
                    const QString& type_number);

    // Starts the boot loader afresh (locked, status 0); the memory stays.
    void Start();

    // Reply bytes 0.. for a transaction whose command byte is known.
    QByteArray Reply() const;
    // Acts on a complete request (command byte first).
    RequestOutcome Handle(const QByteArray& request);

    // After "::r": the firmware to run, or nothing while the boot loader stays.
    bool Restart_Requested() const { return restart_requested_; }
    void Clear_Restart() { restart_requested_ = false; }
    // The version programmed at 0x1FFF0 when the memory holds a complete image.
    std::optional<FirmwareVersion> Valid_Image() const;

    // Inspection for tests.
    char Family_Letter() const { return family_; }
    std::uint8_t Status_Byte() const { return status_; }
    bool Opened() const { return opened_; }
    bool Erased() const { return erased_; }
    std::uint8_t Memory_At(std::uint32_t address) const { return memory_[address]; }
    const std::vector<std::uint8_t>& Memory() const { return memory_; }
    // The 15 characters at 0x1FFE0 (serial number, blanks, type number).
    QByteArray Serial_Text() const;
    // Record lines programmed since the erase, in order.
    const std::vector<QByteArray>& Records() const { return records_; }

  private:
    RequestOutcome Command(const QByteArray& text);
    RequestOutcome Record(const QByteArray& text);
    void Finish(std::uint8_t status, QByteArray data = {});

    char family_;
    QString access_text_;
    std::vector<std::uint8_t> memory_;
    std::uint8_t status_ = Ok;
    QByteArray data_;
    bool z_seen_ = false;
    bool opened_ = false;
    bool erased_ = false;
    bool refused_since_erase_ = false;
    bool restart_requested_ = false;
    std::uint32_t segment_base_ = 0;
    std::vector<QByteArray> records_;
};
