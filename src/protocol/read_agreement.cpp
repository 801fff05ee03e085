/*
 * Decides whether settings replies can be trusted by comparing each reply's identity cells with
 * the one before it. ReadChain folds one run's replies into an outcome, and Run_Result_Of turns
 * that outcome into a result. Read_Until_Agreed repeats whole runs, given as callbacks, until two
 * runs agree.
 */
#include "protocol/read_agreement.h"

#include "protocol/byte_rows.h"

Reply_Identity Reply_Identity_Of(std::span<const int> rx) {
    return {protocol::Cell(rx, 1), protocol::Cell(rx, 2), protocol::Cell(rx, 3)};
}

bool Is_Silent_Reply(std::span<const int> rx) {
    const int letter = protocol::Cell(rx, 1);
    return letter == 0 || letter == 255;
}

bool ReadChain::Add(std::span<const int> rx) {
    if (broken_) {
        return false;
    }
    if (Is_Silent_Reply(rx)) {
        silent_ = true;
        // A silence after an answer breaks the chain; silence alone is no
        // answer.
        broken_ = answered_;
        return false;
    }
    const Reply_Identity seen = Reply_Identity_Of(rx);
    // Any of three things breaks the chain: an answer after a silence, a letter other than the
    // identification's, or an identity that differs from the previous reply's.
    if (silent_ || (expected_letter_ && *expected_letter_ != seen.Letter) ||
        (last_ && *last_ != seen)) {
        broken_ = true;
    }
    answered_ = true;
    last_ = seen;
    // Once broken_ is set, every later Add returns false at once and Outcome stays Disagreed.
    return !broken_;
}

Read_Outcome ReadChain::Outcome() const {
    if (!answered_) {
        return Read_Outcome::No_Answer;
    }
    // A run that answered and then fell silent counts as Disagreed, even when every answer
    // matched.
    return broken_ || silent_ ? Read_Outcome::Disagreed : Read_Outcome::Agreed;
}

Run_Result Run_Result_Of(const ReadChain& chain) {
    Run_Result result;
    result.Outcome = chain.Outcome();
    if (result.Outcome == Read_Outcome::Agreed) {
        result.Identity = chain.Last();
    }
    return result;
}

Run_Result Read_Until_Agreed(const std::function<Run_Result()>& first,
                             const std::function<Run_Result()>& again,
                             const std::optional<Reply_Identity>& confirmed, int attempts) {
    const Run_Result opening = first();
    if (opening.Outcome == Read_Outcome::No_Answer) {
        return opening;
    }
    // With nothing confirmed, any agreed opening is taken.
    if (opening.Outcome == Read_Outcome::Agreed && (!confirmed || opening.Identity == confirmed)) {
        return opening;
    }
    std::optional<Reply_Identity> previous;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const Run_Result run = again();
        if (run.Outcome == Read_Outcome::No_Answer) {
            return run;
        }
        // previous is cleared after a disagreed run, so the sequence Agreed A, Disagreed, Agreed A
        // is not accepted; the two agreeing runs must be consecutive.
        if (run.Outcome == Read_Outcome::Agreed && previous && run.Identity == previous) {
            return run;
        }
        previous = run.Outcome == Read_Outcome::Agreed ? run.Identity : std::nullopt;
    }
    return Run_Result{Read_Outcome::Disagreed, std::nullopt};
}
