#pragma once

#include <QString>
#include <QStringList>

// What spictl's command line asks for.
struct CliArgs {
    QString Command;      // list, read, write, factory, status, upgrade; empty: none
    QString File;         // write and upgrade: the file
    QString Port;         // --port: empty = the first device found; given more than
                          // once: the first
    QStringList Ports;    // every --port, in the order given
    bool All = false;     // --all: every device the scan finds
    QString Family;       // upgrade --all --family: "speed-control" or "motor-interface"
    QString Id;           // --id: the device whose user ID this is
    QString Trace;        // --trace: the file every transaction is written to
    QString Output_File;  // read -o
    QString Serial;       // upgrade --serial
    QString Type;         // upgrade --type
    bool Json = false;
    bool Quiet = false;
    bool Dry_Run = false;
    bool Yes = false;
    bool Help = false;
    bool Version = false;
    // The program's own switches spictl takes (-j -d -f, the simulated
    // devices -S -s -U -u -H -L -M, -vN), joined with blanks.
    QString Switches;
};

// Reads the arguments after the program name. False with a message for a
// usage error (unknown command or option, a missing or extra argument, an
// option the command does not take).
bool Parse_Cli_Args(const QStringList& arguments, CliArgs& args, QString& error);

// Whether the command works on several devices side by side: several
// --port or --all.
bool Several_Devices(const CliArgs& args);

// The commands spictl knows.
const QStringList& Cli_Commands();
