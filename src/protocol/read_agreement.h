#pragma once

#include <functional>
#include <optional>
#include <span>

// Settings replies carry no checksum. What a reply says of the layout its
// bytes follow is the type letter in cell 1 and the two version bytes in
// cells 2 and 3 (the firmware generation and, on an old Speed Control,
// whether the DCLT byte is there). One spoiled byte there would make the
// program read, show and later write a layout the device does not have, so
// both editors and spictl take a layout only from reads that agree.

struct Reply_Identity {
    int Letter = 0;
    int Version_High = 0;
    int Version_Low = 0;
    bool operator==(const Reply_Identity&) const = default;
};

// The identity cells of a reply.
Reply_Identity Reply_Identity_Of(std::span<const int> rx);

// Cell 1 of a reply nobody gave: 0 from the bridge, 255 from a silent
// parallel port.
bool Is_Silent_Reply(std::span<const int> rx);

// How a read, or a run of reads, ended.
enum class Read_Outcome {
    Agreed,     // every reply agreed with the one before it
    Disagreed,  // a reply told another layout than the one before it
    No_Answer,  // nothing answered at all
};

// The reads of one run, each checked against the one before it.
class ReadChain {
  public:
    // The chain starts from what is known before its first read: the
    // identification's letter at the opening, nothing otherwise.
    explicit ReadChain(std::optional<int> expected_letter = std::nullopt)
        : expected_letter_(expected_letter) {}

    // Adds one reply. False when it breaks the chain (the caller stops the
    // run: reads built on a broken chain would follow a wrong layout).
    bool Add(std::span<const int> rx);

    Read_Outcome Outcome() const;
    const std::optional<Reply_Identity>& Last() const { return last_; }

  private:
    std::optional<int> expected_letter_;
    std::optional<Reply_Identity> last_;
    bool answered_ = false;
    bool silent_ = false;
    bool broken_ = false;
};

struct Run_Result {
    Read_Outcome Outcome = Read_Outcome::No_Answer;
    std::optional<Reply_Identity> Identity;  // with Agreed
};

// Whole read sequences after a disagreement, at most this many.
inline constexpr int Agreement_Attempts = 4;

// The one rule every settings read follows.
//   first:     the reads the caller makes (the opening's header and full
//              read, Recall's full read), chained.
//   again:     one whole sequence from the identification (identification,
//              header read, full read), chained.
//   confirmed: the layout taken last; nothing at the opening.
// The first run is taken when its reads agree with each other and with the
// confirmed layout. On any disagreement whole sequences are read again, and
// a layout is taken only when two sequences in a row agree; after the
// attempts the result is Disagreed. A run that nothing answered ends it at
// once with No_Answer. The replies of the run taken are the caller's last.
Run_Result Read_Until_Agreed(const std::function<Run_Result()>& first,
                             const std::function<Run_Result()>& again,
                             const std::optional<Reply_Identity>& confirmed,
                             int attempts = Agreement_Attempts);

// A chain's outcome as a run's result.
Run_Result Run_Result_Of(const ReadChain& chain);
