// The rule every settings read follows: replies that tell one layout, or
// nothing is taken.
#include "protocol/read_agreement.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using Reply = std::vector<int>;

// As built here, byte 1 is the identification letter and bytes 2 and 3 are the version high and
// low.
Reply Answer(int letter, int high = 0x31, int low = 0x05) {
    return {0, letter, high, low, 0, 0};
}

// An all-zero reply counts as no answer, and so does an all-255 one.
const Reply Silent = {0, 0, 0, 0};

// Stops feeding once Add returns false, so later replies are never seen. Then it asks for the
// outcome.
Read_Outcome Chain_Of(const std::vector<Reply>& replies, std::optional<int> letter) {
    ReadChain chain(letter);
    for (const Reply& reply : replies) {
        if (!chain.Add(reply)) {
            break;
        }
    }
    return chain.Outcome();
}

// The cases expect agreement only when each reply repeats the letter and both version bytes of the
// one before, and the letter matches the identification's when one is given. A silent first reply
// is No_Answer, but silence after an answer is Disagreed.
TEST(ReadChain, EachReplyMustTellTheLayoutOfTheOneBeforeIt) {
    struct Case {
        const char* What;
        std::vector<Reply> Replies;
        std::optional<int> Letter;
        Read_Outcome Want;
    };
    const Case cases[] = {
        {"three alike", {Answer('U'), Answer('U'), Answer('U')}, 'U', Read_Outcome::Agreed},
        {"no identification letter known", {Answer('U'), Answer('U')}, {}, Read_Outcome::Agreed},
        {"letter unlike the identification's",
         {Answer('M'), Answer('M')},
         'U',
         Read_Outcome::Disagreed},
        {"version byte spoiled in the header",
         {Answer('U', 0x20), Answer('U')},
         'U',
         Read_Outcome::Disagreed},
        {"minor version byte spoiled in the full read",
         {Answer('U'), Answer('U', 0x31, 0x25)},
         'U',
         Read_Outcome::Disagreed},
        {"letter spoiled in the full read",
         {Answer('M'), Answer('L')},
         'M',
         Read_Outcome::Disagreed},
        {"nothing answered", {Silent}, 'U', Read_Outcome::No_Answer},
        {"a silent parallel port", {Reply{255, 255, 255, 255}}, {}, Read_Outcome::No_Answer},
        {"silent after an answer", {Answer('U'), Silent}, 'U', Read_Outcome::Disagreed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chain_Of(c.Replies, c.Letter), c.Want) << c.What;
    }
}

// Runs scripted: each call of first or again takes the next outcome.
struct Script {
    // The opening run's outcomes are popped without a check, so every case scripts at least one.
    std::deque<Run_Result> First;
    // Once empty, each further sequence reports Disagreed, which lets a case run up to the attempt
    // limit.
    std::deque<Run_Result> Again;
    // Counts the sequences asked for, including those answered from an empty queue.
    int Again_Calls = 0;
};

// The version low byte is fixed at 0x05, so cases differ only in letter and version high.
Run_Result Agreed(int letter, int high = 0x31) {
    return {Read_Outcome::Agreed, Reply_Identity{letter, high, 0x05}};
}
const Run_Result Disagreed{Read_Outcome::Disagreed, std::nullopt};
const Run_Result Nothing{Read_Outcome::No_Answer, std::nullopt};

// Read_Until_Agreed gets the opening run, the repeat run and the layout already confirmed, if any.
Run_Result Run_Script(Script& script, std::optional<Reply_Identity> confirmed) {
    return Read_Until_Agreed(
        [&] {
            Run_Result r = script.First.front();
            script.First.pop_front();
            return r;
        },
        [&] {
            ++script.Again_Calls;
            if (script.Again.empty()) {
                return Disagreed;
            }
            Run_Result r = script.Again.front();
            script.Again.pop_front();
            return r;
        },
        confirmed);
}

// Expected: an opening that agrees and matches the confirmed layout, or with none confirmed, is
// taken with no repeats. Otherwise two sequences in a row must agree, and they win even over the
// confirmed layout: 0x32 twice replaces 0x31. A mismatching pair restarts it, as 0x20 then 0x31
// then 0x31 takes three calls. No answer stops at once. Alternating answers give Disagreed after
// Agreement_Attempts calls.
TEST(ReadUntilAgreed, TakesALayoutOnlyFromRunsThatAgree) {
    const Reply_Identity v31{'U', 0x31, 0x05};
    struct Case {
        const char* What;
        Script Runs;
        std::optional<Reply_Identity> Confirmed;
        Read_Outcome Want;
        int Want_Again_Calls;
        int Want_Version_High;  // of the layout taken
    };
    // Not const, because Run_Script pops each case's queues and counts its calls.
    Case cases[] = {
        {"the opening's reads agree", {{Agreed('U')}, {}}, {}, Read_Outcome::Agreed, 0, 0x31},
        {"a Recall that tells the confirmed layout",
         {{Agreed('U')}, {}},
         v31,
         Read_Outcome::Agreed,
         0,
         0x31},
        {"a Recall that tells another generation once",
         {{Agreed('U', 0x20)}, {Agreed('U'), Agreed('U')}},
         v31,
         Read_Outcome::Agreed,
         2,
         0x31},
        {"a real change of firmware is taken after two sequences",
         {{Agreed('U', 0x32)}, {Agreed('U', 0x32), Agreed('U', 0x32)}},
         v31,
         Read_Outcome::Agreed,
         2,
         0x32},
        {"a broken opening, then a spoiled sequence, then two good ones",
         {{Disagreed}, {Agreed('U', 0x20), Agreed('U'), Agreed('U')}},
         {},
         Read_Outcome::Agreed,
         3,
         0x31},
        {"sequences that never agree",
         {{Disagreed}, {}},
         {},
         Read_Outcome::Disagreed,
         Agreement_Attempts,
         0},
        {"alternating answers never agree",
         {{Disagreed}, {Agreed('U'), Agreed('U', 0x20), Agreed('U'), Agreed('U', 0x20)}},
         {},
         Read_Outcome::Disagreed,
         Agreement_Attempts,
         0},
        {"a device that went silent is not asked again",
         {{Nothing}, {}},
         v31,
         Read_Outcome::No_Answer,
         0,
         0},
        {"silence during the sequences ends them",
         {{Disagreed}, {Agreed('U'), Nothing}},
         {},
         Read_Outcome::No_Answer,
         2,
         0},
    };
    for (Case& c : cases) {
        const Run_Result result = Run_Script(c.Runs, c.Confirmed);
        EXPECT_EQ(result.Outcome, c.Want) << c.What;
        EXPECT_EQ(c.Runs.Again_Calls, c.Want_Again_Calls) << c.What;
        // An identity comes back exactly when the outcome is Agreed.
        if (c.Want == Read_Outcome::Agreed) {
            ASSERT_TRUE(result.Identity.has_value()) << c.What;
            EXPECT_EQ(result.Identity->Version_High, c.Want_Version_High) << c.What;
        } else {
            EXPECT_FALSE(result.Identity.has_value()) << c.What;
        }
    }
}

}  // namespace
