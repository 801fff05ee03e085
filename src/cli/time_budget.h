#pragma once

#include <QString>
#include <optional>

// Every command ends within its time budget: when a device stops answering
// in a way no wait notices, the process says so on standard error once the
// budget is spent; with --json (json) standard output gets the failure's
// document unless a result went there. Before any write was sent the device
// stopped answering (exit_code::No_Device); after one, the write was not
// checked (exit_code::Write_Unchecked).
void Start_Time_Budget(int seconds, bool json = false);
// The budget of a command in seconds: a scan may probe every port in turn,
// an upgrade erases and sends every record. override (SPICTL_TIME_BUDGET)
// replaces it with a whole number of seconds above 0; empty keeps it.
// Nothing for any other override: it is refused, not ignored.
std::optional<int> Time_Budget_Of(const char* command, const QString& override = QString());
