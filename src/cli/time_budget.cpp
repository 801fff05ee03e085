#include "cli/time_budget.h"

#include <signal.h>
#include <unistd.h>

#include <QRegularExpression>
#include <cstring>

#include "cli/exit_codes.h"
#include "cli/signal_ending.h"

std::optional<int> Time_Budget_Of(const char* command, const QString& override) {
    if (!override.isEmpty()) {
        // Digits only: "1e3", "5s", " 5" or a sign are refused rather than
        // read as something else.
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        bool ok = false;
        const int seconds = override.toInt(&ok);
        if (!digits.match(override).hasMatch() || !ok || seconds <= 0) {
            return std::nullopt;
        }
        return seconds;
    }
    // An upgrade erases for 10 s and sends every record at the bridge's pace.
    if (std::strcmp(command, "upgrade") == 0) {
        return 1800;
    }
    return std::strcmp(command, "list") == 0 ? 120 : 60;
}

void Start_Time_Budget(int seconds, bool json) {
    End_On_Signal(
        SIGALRM,
        {QStringLiteral("the device stopped answering: no result within %1 seconds").arg(seconds),
         exit_code::No_Device},
        {QStringLiteral("the time budget of %1 seconds ran out after the write was sent: it was "
                        "not checked; the device may hold the new settings or the old ones "
                        "(run \"spictl read\" to see what it holds)")
             .arg(seconds),
         exit_code::Write_Unchecked},
        json);
    ::alarm(static_cast<unsigned>(seconds));
}
