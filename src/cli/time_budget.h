#pragma once

#include <QString>

// Every command ends within its time budget: when a device stops answering
// in a way no wait notices, the process says so on standard error and ends
// with exit_code::No_Device once the budget is spent; with --json (json)
// standard output gets {"error": ..., "exit": 3} unless a result went there.
void Start_Time_Budget(int seconds, bool json = false);
// The budget of a command in seconds: a scan may probe every port in turn,
// an upgrade erases and sends every record. A number of seconds in
// override (SPICTL_TIME_BUDGET) replaces it.
int Time_Budget_Of(const char* command, const QString& override = QString());
