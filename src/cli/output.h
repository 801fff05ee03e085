#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// Where spictl's words go: results on standard output (text lines or one JSON
// document), messages and progress on standard error. --quiet silences the
// messages and progress, never the results or the errors.
class Output {
  public:
    Output(bool json, bool quiet) : json_(json), quiet_(quiet) {}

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
    // Raw bytes on standard output (a setup file).
    bool Bytes(const QByteArray& bytes) const;

    // A message on standard error, unless quiet.
    void Note(const QString& text) const;
    // An error on standard error, always: "spictl: text".
    void Error(const QString& text) const;

    // At the end of a command: with --json, a command that failed before it
    // wrote its result writes {"error": its first error, "exit": code}, so
    // that standard output always holds one JSON document; a result document
    // kept for the end is written with those two added.
    void Finish(int exit) const;

  private:
    bool json_;
    bool quiet_;
    mutable bool result_written_ = false;
    mutable QString first_error_;
    mutable std::optional<QJsonObject> result_;
};

// Whether anything went to standard output as a result (safe to ask in a
// signal handler).
bool Result_Written();
