/*
 * Ends the process on SIGALRM or SIGINT with an ending that is formatted ahead of time.
 * End_On_Signal fills two fixed buffers per signal, one for before a write was sent and one for
 * after, in alarm_ending or interrupt_ending, and then installs On_Signal with sigaction. When the
 * signal comes, On_Signal picks the slot by Write_Sent and writes the message to standard error.
 * It writes the JSON document to standard output only when one was prepared and Result_Written is
 * false, then calls _exit with the prepared code. Calling End_On_Signal again for the same signal
 * overwrites both of its slots.
 */
#include "cli/signal_ending.h"

#include <signal.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstring>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "cli/write_watch.h"

namespace {

// An ending already turned into plain bytes, so the handler needs no allocation or Qt calls; Copy
// cuts texts that are longer than a buffer.
struct Prepared {
    char Message[512] = {};
    char Document[768] = {};  // empty without --json
    int Exit = 0;
};

// [0] before a write was sent, [1] after.
Prepared alarm_ending[2];
Prepared interrupt_ending[2];

// Any signal other than SIGALRM and SIGINT gets nullptr: End_On_Signal then installs nothing, and
// On_Signal ends with exit_code::Failed.
Prepared* Endings_Of(int signal_number) {
    switch (signal_number) {
        case SIGALRM:
            return alarm_ending;
        case SIGINT:
            return interrupt_ending;
        default:
            return nullptr;
    }
}

void Copy(char* to, std::size_t size, const QByteArray& text) {
    // One byte is kept for the terminator: with size 512 and a 600-byte text, 511 bytes are copied
    // and to[511] is '\0'.
    const std::size_t n = std::min(size - 1, static_cast<std::size_t>(text.size()));
    std::memcpy(to, text.constData(), n);
    to[n] = '\0';
}

void Prepare(Prepared& prepared, const SignalEnding& ending, bool json) {
    Copy(prepared.Message, sizeof prepared.Message, "spictl: " + ending.Message.toUtf8() + '\n');
    // Cleared first, so a later preparation without json leaves no earlier document behind, and
    // On_Signal then skips standard output.
    prepared.Document[0] = '\0';
    if (json) {
        // As Output::Finish writes a failure's document.
        Copy(prepared.Document, sizeof prepared.Document,
             QJsonDocument(QJsonObject{{"error", ending.Message}, {"exit", ending.Exit}})
                 .toJson(QJsonDocument::Indented));
    }
    prepared.Exit = ending.Exit;
}

void On_Signal(int signal_number) {
    // Only what a signal handler may call: write and _exit.
    const Prepared* endings = Endings_Of(signal_number);
    if (endings == nullptr) {
        ::_exit(exit_code::Failed);
    }
    const Prepared& ending = endings[Write_Sent() ? 1 : 0];
    [[maybe_unused]] ssize_t n =
        ::write(STDERR_FILENO, ending.Message, std::strlen(ending.Message));
    // Once a result has gone to standard output, no second document is added after it.
    if (ending.Document[0] != '\0' && !Result_Written()) {
        n = ::write(STDOUT_FILENO, ending.Document, std::strlen(ending.Document));
    }
    ::_exit(ending.Exit);
}

}  // namespace

void End_On_Signal(int signal_number, const SignalEnding& before_write,
                   const SignalEnding& after_write, bool json) {
    Prepared* endings = Endings_Of(signal_number);
    if (endings == nullptr) {
        return;
    }
    Prepare(endings[0], before_write, json);
    Prepare(endings[1], after_write, json);
    struct sigaction action {};
    action.sa_handler = On_Signal;
    sigemptyset(&action.sa_mask);
    // One ending at a time: the other signal waits until this one has ended
    // the process.
    sigaddset(&action.sa_mask, SIGALRM);
    sigaddset(&action.sa_mask, SIGINT);
    ::sigaction(signal_number, &action, nullptr);
}

void End_On_Ctrl_C(bool json) {
    End_On_Signal(SIGINT,
                  {QStringLiteral("interrupted (Ctrl+C): nothing was written to the device"),
                   exit_code::Interrupted},
                  {QStringLiteral("interrupted (Ctrl+C) after the write was sent: it was not "
                                  "checked; the device may hold the new settings or the old "
                                  "ones (run \"spictl read\" to see what it holds)"),
                   exit_code::Interrupted},
                  json);
}
