#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <optional>

// Where spictl's words go: results on standard output (text lines or one JSON
// document), messages and progress on standard error. --quiet silences the
// messages and progress, never the results or the errors. Every write to
// standard output is checked: a result that could not be written (a full
// disk, /dev/full) ends the command with exit_code::Failed.
class Output {
  public:
    Output(bool json, bool quiet) : Output(json, quiet, stdout, stderr) {}
    // Results to out, messages to err.
    Output(bool json, bool quiet, std::FILE* out, std::FILE* err)
        : json_(json), quiet_(quiet), out_(out), err_(err) {}

    bool Json() const { return json_; }
    bool Quiet() const { return quiet_; }

    // One result line on standard output (text mode).
    void Line(const QString& text) const;
    // The JSON document on standard output, indented, with a final line end.
    void Document(const QJsonObject& document) const;
    // The command's result document, written by Finish once the exit is
    // known (with --json only): a command that failed adds "error" and
    // "exit" to it, as every failure's document carries them.
    void Result_Document(const QJsonObject& document) const;
    // Raw bytes on standard output (a setup file); false when they did not
    // all get there.
    bool Bytes(const QByteArray& bytes) const;
    // Some of the results did not reach standard output.
    bool Lost() const { return !lost_reason_.isEmpty(); }

    // A message on standard error, unless quiet.
    void Note(const QString& text) const;
    // An error on standard error, always: "spictl: text". A text of several
    // lines goes out whole; with --json the failure's document holds it.
    void Error(const QString& text) const;

    // At the end of a command; returns the command's exit code. With
    // --json, a command that failed before it wrote its result writes
    // {"error": its first error, "exit": code}, so that standard output
    // always holds one JSON document; a result document kept for the end is
    // written with those two added. A result that could not be written is
    // said, and a command that had succeeded then ends with exit_code::Failed.
    int Finish(int exit) const;

  private:
    // Writes to standard output and flushes; notes the reason of a failure.
    bool Put(const char* data, std::size_t size) const;

    bool json_;
    bool quiet_;
    std::FILE* out_;
    std::FILE* err_;
    mutable bool result_written_ = false;
    mutable QString first_error_;
    mutable std::optional<QJsonObject> result_;
    mutable QString lost_reason_;
};

// Whether anything went to standard output as a result (safe to ask in a
// signal handler).
bool Result_Written();
