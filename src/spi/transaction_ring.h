#pragma once

#include <QStringList>
#include <cstddef>
#include <deque>

#include "spi/link_trace.h"

// The last transactions of the run, kept in memory for a diagnostics report.
class TransactionRing : public LinkObserver {
  public:
    static constexpr std::size_t Default_Capacity = 300;

    explicit TransactionRing(std::size_t capacity = Default_Capacity) : capacity_(capacity) {}

    void Transaction(const TransferRecord& record) override;
    // The kept transactions as trace lines, oldest first.
    QStringList Lines() const;
    // How many transactions went by that are no longer kept.
    std::size_t Dropped() const { return dropped_; }

  private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::deque<QByteArray> lines_;
};
