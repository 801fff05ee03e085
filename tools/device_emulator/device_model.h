#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "boot_loader.h"
#include "firmware_version.h"
#include "spi/spi_slave.h"
#include "transaction.h"

// A fault put on the line: the reply byte at `Position` of the `Transaction_Number`-th
// transaction (counting from 1) goes out as `Value`. Position 0 is the byte
// shifted out with the command byte, 1 the letter.
struct ReplySpoil {
    std::int64_t Transaction_Number = 1;
    int Position = 1;
    std::uint8_t Value = 0;
};

// What every emulated device is given when it is made.
struct DeviceIdentity {
    char Letter = 'U';  // identification letter of the normal firmware
    FirmwareVersion Version;
    // The boot-loader codes the device expects (SPI_Hardware.Ini [Upgrade]).
    QString Unlock_Code;
    QString Access_Text;
    // Serial and type number text held at 0x1FFE0 of the memory image.
    QString Serial = QStringLiteral("1234");
    QString Type_Number = QStringLiteral("A1");
    // Start in the boot loader; with No_Firmware the memory holds no image,
    // so "::r" keeps the device in its boot loader until one is programmed.
    bool Start_In_Boot_Loader = false;
    bool No_Firmware = false;
};

// One emulated device on an SPI link: its normal firmware (a subclass) and the
// boot loader it can be switched into. Every transaction is recorded.
//
// Reply byte 0 is 0; in the normal firmware reply byte 1 is the letter. The
// reply is decided from the command byte alone (the device answers a read
// while the read goes on); writes act when the transaction ends.
class DeviceModel : public SpiSlave {
  public:
    explicit DeviceModel(const DeviceIdentity& identity);

    void Begin_Transaction() override;
    std::uint8_t Next_Out_Byte() override;
    void Byte_In(std::uint8_t value) override;
    void End_Transaction() override;

    char Letter() const { return letter_; }
    // The version the normal firmware reports (changes after an upgrade).
    FirmwareVersion Version() const { return version_; }
    bool In_Boot_Loader() const { return in_boot_loader_; }
    BootLoader& Boot_Loader() { return boot_; }
    const BootLoader& Boot_Loader() const { return boot_; }

    // Fault byte the firmware reports: flags 1..127 or one code 128..255. A
    // write with a bad checksum adds flag 4 until the next good write.
    void Set_Fault(std::uint8_t fault) { configured_fault_ = fault; }
    std::uint8_t Reported_Fault() const;
    bool Checksum_Fault() const { return checksum_fault_; }

    // Adds a one-time spoiled reply byte. Transactions are counted from the
    // device's start, those with at least one byte only; a transaction shorter
    // than the position passes unspoiled.
    void Spoil_Once(const ReplySpoil& spoil) { spoils_.push_back(spoil); }

    const std::vector<Transaction>& Transactions() const { return transactions_; }
    const Transaction* Last_Transaction() const;
    void Clear_Transactions() { transactions_.clear(); }
    // Called after each transaction is recorded (the emulator's --log).
    void Set_Transaction_Observer(std::function<void(const Transaction&)> observer) {
        observer_ = std::move(observer);
    }

  protected:
    // Reply bytes 0.. of the normal firmware for this command byte.
    virtual QByteArray Firmware_Reply(std::uint8_t command) = 0;
    // Acts on a complete request of the normal firmware.
    virtual RequestOutcome Firmware_Request(const QByteArray& request) = 0;

    // Byte 0 = 0, byte 1 = the letter: the answer of an idle device.
    QByteArray Idle_Reply() const;
    // Checks the write checksum at request byte `position` (the command byte
    // and bytes 1..position sum to a multiple of 256); a good write runs
    // `apply` and clears the checksum fault, a bad one sets it.
    RequestOutcome Checked_Write(const QByteArray& request, int position, const QString& meaning,
                                 const std::function<void()>& apply);
    // The unlock frame 0x8A: "\x8A" and the seven code digits as text.
    RequestOutcome Unlock_Frame(const QByteArray& request);
    // Checks the digits of an unlock request; the device enters its boot
    // loader when this transaction ends.
    bool Unlock_Matches(const QByteArray& digits) const;
    void Request_Boot_Loader() { enter_boot_ = true; }

  private:
    char letter_;
    FirmwareVersion version_;
    QString unlock_code_;
    BootLoader boot_;
    bool in_boot_loader_ = false;
    bool enter_boot_ = false;
    std::uint8_t configured_fault_ = 0;
    bool checksum_fault_ = false;

    QByteArray request_;
    QByteArray reply_;
    QByteArray shifted_;
    bool reply_built_ = false;
    bool spoiled_ = false;
    std::int64_t served_ = 0;  // transactions with at least one byte so far
    std::vector<ReplySpoil> spoils_;
    std::vector<Transaction> transactions_;
    std::function<void(const Transaction&)> observer_;
};
