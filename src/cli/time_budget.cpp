#include "cli/time_budget.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "cli/exit_codes.h"
#include "cli/output.h"

namespace {

char budget_message[128] = {};
char budget_document[192] = {};  // empty without --json

void On_Budget_Spent(int) {
    // Only what a signal handler may call: write and _exit.
    [[maybe_unused]] ssize_t n =
        ::write(STDERR_FILENO, budget_message, std::strlen(budget_message));
    if (budget_document[0] != '\0' && !Result_Written()) {
        n = ::write(STDOUT_FILENO, budget_document, std::strlen(budget_document));
    }
    ::_exit(exit_code::No_Device);
}

}  // namespace

int Time_Budget_Of(const char* command, const QString& override) {
    bool ok = false;
    const int seconds = override.toInt(&ok);
    if (ok && seconds > 0) {
        return seconds;
    }
    // An upgrade erases for 10 s and sends every record at the bridge's pace.
    if (std::strcmp(command, "upgrade") == 0) {
        return 1800;
    }
    return std::strcmp(command, "list") == 0 ? 120 : 60;
}

void Start_Time_Budget(int seconds, bool json) {
    std::snprintf(budget_message, sizeof budget_message,
                  "spictl: the device stopped answering: no result within %d seconds\n", seconds);
    // As Output::Finish writes a failure's document.
    budget_document[0] = '\0';
    if (json) {
        std::snprintf(budget_document, sizeof budget_document,
                      "{\n    \"error\": \"the device stopped answering: no result within %d "
                      "seconds\",\n    \"exit\": %d\n}\n",
                      seconds, exit_code::No_Device);
    }
    struct sigaction action {};
    action.sa_handler = On_Budget_Spent;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(static_cast<unsigned>(seconds));
}
