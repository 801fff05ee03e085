#pragma once

class Output;
struct CliArgs;
struct SharedState;

// spictl upgrade, write, factory and status on several devices side by
// side: the ports of --port, or with --all every device the scan finds that
// the command takes (upgrade: of the --family named; write: of the setup
// file's family; write and factory: none in its boot loader), the others
// listed as skipped. What can be checked once is checked before any device
// is touched (the file, the question of an upgrade); then each device gets
// its own spictl, its progress a line of its own, and the summary table (or
// with --json one document per device in an array) goes to standard output.
// Returns the worst of the devices' exit codes (Worst_Exit).
int Run_On_Several(const CliArgs& args, const Output& out, SharedState& state);
