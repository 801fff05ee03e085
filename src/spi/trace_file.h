#pragma once

#include <QFile>
#include <QString>
#include <cstdint>

#include "spi/link_trace.h"

// The --trace file: one JSON line per transaction. It holds at most
// Limit bytes; the line that would pass it is replaced by one last line that
// says the trace stopped there, and nothing more is written. A failing write
// (a full disk) ends the trace the same way, as far as the disk takes it.
class TraceFile : public LinkObserver {
  public:
    static constexpr std::int64_t Default_Limit = 16 * 1024 * 1024;

    explicit TraceFile(std::int64_t limit = Default_Limit);
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Creates (or empties) the file. False, with Error_Text() saying why,
    // when it cannot be written.
    bool Open(const QString& path);
    QString Error_Text() const { return error_; }
    // Whether lines still go to the file.
    bool Writing() const { return file_.isOpen() && !stopped_; }

    void Transaction(const TransferRecord& record) override;

  private:
    void Stop(const QString& reason);

    QFile file_;
    std::int64_t limit_;
    std::int64_t written_ = 0;
    bool stopped_ = false;
    QString error_;
};

// The environment variable that names a trace file for spi-interface when
// the command line cannot (the menu launcher).
inline constexpr const char* Trace_Environment_Variable = "SPI_INTERFACE_TRACE";
