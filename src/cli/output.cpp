/*
 * Sends results to standard output and messages to standard error, and checks every result write.
 * Results go through Put, which records that output happened and keeps the first failure's reason.
 * Finish runs once at the end: it writes any pending JSON document and turns a lost result into a
 * failure.
 */
#include "cli/output.h"

#include <signal.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/exit_codes.h"

namespace {

// A file-wide sig_atomic_t flag that every Output's Put sets, so that a signal handler can read
// it.
volatile sig_atomic_t any_result_written = 0;

}  // namespace

bool Result_Written() {
    return any_result_written != 0;
}

bool Output::Put(const char* data, std::size_t size) const {
    // Both flags are set before writing, so even a failed write counts as a result, and Finish
    // then writes no error document over it.
    result_written_ = true;
    any_result_written = 1;
    // errno is cleared so that a failure that sets no errno of its own is reported as "write
    // error" rather than with an older reason.
    errno = 0;
    const bool written = std::fwrite(data, 1, size, out_) == size;
    const bool flushed = std::fflush(out_) == 0;
    if (written && flushed) {
        return true;
    }
    if (lost_reason_.isEmpty()) {
        lost_reason_ = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                  : QStringLiteral("write error");
    }
    return false;
}

void Output::Line(const QString& text) const {
    const QByteArray bytes = text.toUtf8() + '\n';
    Put(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void Output::Document(const QJsonObject& document) const {
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    Put(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool Output::Bytes(const QByteArray& bytes) const {
    return Put(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void Output::Note(const QString& text) const {
    if (!quiet_) {
        std::fprintf(err_, "%s\n", text.toUtf8().constData());
        std::fflush(err_);
    }
}

void Output::Error(const QString& text) const {
    if (first_error_.isEmpty()) {
        first_error_ = text;
    }
    std::fprintf(err_, "spictl: %s\n", text.toUtf8().constData());
    std::fflush(err_);
}

void Output::Result_Document(const QJsonObject& document) const {
    result_ = document;
}

int Output::Finish(int exit) const {
    if (json_ && result_ && !result_written_) {
        QJsonObject document = *result_;
        if (exit != exit_code::Done) {
            document.insert("error", first_error_);
            document.insert("exit", exit);
        }
        Document(document);
    } else if (json_ && exit != exit_code::Done && !result_written_) {
        Document(QJsonObject{{"error", first_error_}, {"exit", exit}});
    }
    if (!Lost()) {
        return exit;
    }
    Error(
        QStringLiteral("the result could not be written to standard output: %1").arg(lost_reason_));
    // A lost result turns success into exit_code::Failed but keeps any other failure code:
    // Wrong_Device stays Wrong_Device.
    return exit == exit_code::Done ? exit_code::Failed : exit;
}
