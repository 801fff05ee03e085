#include "cli/output.h"

#include <signal.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

volatile sig_atomic_t any_result_written = 0;

}  // namespace

bool Result_Written() {
    return any_result_written != 0;
}

void Output::Line(const QString& text) const {
    result_written_ = true;
    any_result_written = 1;
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

void Output::Document(const QJsonObject& document) const {
    result_written_ = true;
    any_result_written = 1;
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

bool Output::Bytes(const QByteArray& bytes) const {
    result_written_ = true;
    any_result_written = 1;
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stdout) == size;
    return std::fflush(stdout) == 0 && written;
}

void Output::Note(const QString& text) const {
    if (!quiet_) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        std::fflush(stderr);
    }
}

void Output::Error(const QString& text) const {
    if (first_error_.isEmpty()) {
        first_error_ = text;
    }
    std::fprintf(stderr, "spictl: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

void Output::Result_Document(const QJsonObject& document) const {
    result_ = document;
}

void Output::Finish(int exit) const {
    if (!json_) {
        return;
    }
    if (result_ && !result_written_) {
        QJsonObject document = *result_;
        if (exit != 0) {
            document.insert("error", first_error_);
            document.insert("exit", exit);
        }
        Document(document);
    } else if (exit != 0 && !result_written_) {
        Document(QJsonObject{{"error", first_error_}, {"exit", exit}});
    }
}
