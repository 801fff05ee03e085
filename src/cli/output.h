#pragma once

#include <QJsonObject>
#include <QString>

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
    // Raw bytes on standard output (a setup file).
    bool Bytes(const QByteArray& bytes) const;

    // A message on standard error, unless quiet.
    void Note(const QString& text) const;
    // An error on standard error, always: "spictl: text".
    void Error(const QString& text) const;

    // At the end of a command: with --json, a command that failed before it
    // wrote its result writes {"error": its first error, "exit": code}, so
    // that standard output always holds one JSON document.
    void Finish(int exit) const;

  private:
    bool json_;
    bool quiet_;
    mutable bool result_written_ = false;
    mutable QString first_error_;
};
