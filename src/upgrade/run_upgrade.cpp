/*
 * Runs one firmware upgrade over an opened boot loader. It scans the file; Prepare then erases the
 * device and sends the upper-segment, serial-number and lower-segment records; the send pass then
 * feeds the file's lines, chosen by Select_For_Send, with a progress update for each counted
 * record. Reporter keeps label and percent, so a label change shows again with the last percent,
 * and it drops output once the progress is closed. Once the file is accepted, the run ends with
 * one result and a final 100% progress. When no result was reached after the erase went out, an
 * end record is sent.
 */
#include "upgrade/run_upgrade.h"

#include <algorithm>
#include <optional>

#include "core/text_value.h"
#include "upgrade/boot_loader_link.h"
#include "upgrade/hex_record.h"
#include "upgrade/upgrade_file.h"
#include "upgrade/upgrade_progress.h"

namespace {

// The progress as the caller sees it, silent once the caller is gone.
class Reporter {
  public:
    explicit Reporter(UpgradeProgress& progress) : progress_(progress) {}

    // Closed and aborted both count as a stop. It is checked between every boot-loader step.
    bool Stopped() { return progress_.Is_Closed() || progress_.Is_Aborted(); }
    void Progress(double percent) {
        percent_ = percent;
        if (!progress_.Is_Closed()) {
            progress_.Show_Progress(percent_, label_);
        }
    }
    void Label(const QString& label) {
        label_ = label;
        Progress(percent_);
    }
    // The label for the next progress update.
    void Next_Label(const QString& label) { label_ = label; }
    const QString& Label() const { return label_; }
    void Message(UpgradeMessage kind, const QString& text) {
        if (!progress_.Is_Closed()) {
            progress_.Show_Message(kind, text);
        }
    }

  private:
    UpgradeProgress& progress_;
    QString label_;
    double percent_ = 0;
};

const QString Upgrading = QStringLiteral("Upgrading...");
const QString Failed_Label = QStringLiteral("Failed");
const QString Aborted_Label = QStringLiteral("Aborted");

// The erase and the three fixed records; true when the file's records may
// follow. asked_erase: the erase frame went out.
bool Prepare(BootLoaderLink& boot, const UpgradeRequest& request, Reporter& report,
             bool& asked_erase) {
    if (report.Stopped()) {
        return false;
    }
    // Set before the erase frame is sent, so even a refused erase frame leads to the end record
    // later.
    asked_erase = true;
    if (!boot.Send_Erase_Frame()) {
        return false;
    }
    // The erase wait lets events flow, so an abort during it is caught right after.
    boot.Boot_Wait(BootLoaderLink::Erase_Wait);
    if (report.Stopped() || !boot.Read_Erase_Answer()) {
        return false;
    }
    if (report.Stopped() || !boot.Boot_Send_Record(hex::Upper_Segment_Record)) {
        return false;
    }
    if (report.Stopped()) {
        return false;
    }
    const QByteArray serial_record =
        Fix_Record_Checksum(QByteArray(hex::Serial_Record_Head) +
                            Serial_Record_Data(request.Serial_Number, request.Type_Number));
    // A refused serial record is reported, but the upgrade goes on.
    if (!boot.Boot_Send_Record(serial_record)) {
        report.Message(UpgradeMessage::Record_Refused, QString());
    }
    return !report.Stopped() && boot.Boot_Send_Record(hex::Lower_Segment_Record);
}

}  // namespace

UpgradeResult Run_Upgrade(BootLoaderLink& boot, const UpgradeRequest& request,
                          UpgradeProgress& progress) {
    Reporter report(progress);
    const UpgradeFile file = Scan_Upgrade_File(request.File);
    if (!file.Usable()) {
        if (file.Status == UpgradeFileStatus::Missing) {
            report.Message(UpgradeMessage::File_Missing, file.Message());
        } else if (file.Status != UpgradeFileStatus::No_Name) {
            report.Message(UpgradeMessage::File_Refused, file.Message());
        }
        return UpgradeResult::Not_Started;
    }
    report.Label(Upgrading);

    std::optional<UpgradeResult> ended;
    bool asked_erase = false;
    if (Prepare(boot, request, report, asked_erase)) {
        bool upper = false;
        std::int64_t sum = 0;
        for (const QByteArray& line : file.Lines) {
            if (report.Stopped()) {
                break;
            }
            if (!line.startsWith(':')) {
                continue;
            }
            const SendStep step = Select_For_Send(line, upper);
            if (step.Counted) {
                sum += step.Count;
                // Caps at 100, and a zero total is taken as 1. For example, 512 bytes sent of 2048
                // gives 25.
                const double percent = std::min(
                    100.0, 100.0 * static_cast<double>(sum) /
                               static_cast<double>(std::max<std::int64_t>(file.Upgrade_Total, 1)));
                if (request.Show_Percent) {
                    report.Next_Label(
                        QStringLiteral("Upgrading... %1%").arg(Format_Number(percent, "##0")));
                }
                report.Progress(percent);
            }
            if (step.Send && !boot.Boot_Send_Record(line)) {
                report.Message(UpgradeMessage::Record_Refused, QString());
                // With percent shown, this gives for example "Upgrading... 25% - Failed", which
                // Stopped_Label recognises.
                report.Label(request.Show_Percent
                                 ? report.Label() + QStringLiteral(" - ") + Failed_Label
                                 : Failed_Label);
                ended = UpgradeResult::Failed;
                break;
            }
            // The end record itself is not sent, because its Send is false.
            if (step.End) {
                report.Label(QStringLiteral("Done"));
                ended = UpgradeResult::Done;
                break;
            }
        }
    }
    // Nothing was sent before the stop, so no end record follows.
    if (!ended && !asked_erase) {
        // Stopped before anything was sent: the device is as it was.
        report.Label(Aborted_Label);
        ended = UpgradeResult::Aborted_Before_Erase;
    }
    // This also covers lines that run out without an end record.
    if (!ended) {
        // Aborted, the caller gone, or the erase or a segment record refused.
        boot.Boot_Wait(BootLoaderLink::Before_End_Wait);
        if (!boot.Boot_Send_Record(hex::End_Record)) {
            report.Message(UpgradeMessage::Record_Refused, QString());
        }
        report.Label(Aborted_Label);
        ended = UpgradeResult::Aborted;
    }
    report.Progress(100);
    return *ended;
}

// True only for the two results reached after the erase frame went out.
bool Left_In_Boot_Loader(UpgradeResult result) {
    return result == UpgradeResult::Failed || result == UpgradeResult::Aborted;
}

bool Stopped_Label(const QString& label) {
    // Matches the final labels set above, the percent form included.
    return label == Aborted_Label || label == Failed_Label ||
           (label.startsWith(Upgrading) && label.endsWith(QStringLiteral(" - ") + Failed_Label));
}
