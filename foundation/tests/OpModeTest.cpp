// Tests of the calculation modes: mode words and letters, the order of the passes, the end
// state and its reset, the level counts and the transition to the reflection modes.
#include "foundation/OpMode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The names of the passes that a loop over SetNextMode computes, current mode first.
Astring Passes(COperationMode& mode)
{
    // Braces make the mode current on entry the first element, and the loop adds one name per
    // successful step. A finished mode therefore still gives one entry, "INVALID_OPMODE".
    Astring passes{mode.CurrentOpModeStr()};
    // The step that returns false leaves the caller's object finished, since the mode is passed by
    // reference.
    while (mode.SetNextMode())
        passes.push_back(mode.CurrentOpModeStr());
    return passes;
}

TEST(OpMode, ModeTexts)
{
    struct Row {
        const char* name;
        const char* text;
        bool result;
        Astring selected;
    };
    // Expected modes stand in the fixed order, whatever the order of the letters. A whole word
    // takes precedence over its letters: "forest" contains f and r but selects FOREST alone, while
    // "REFLECTS" matches no word, so its R and F select two modes.
    const Row rows[] = {
        {"letters bm", "bm", true, {"BASIC", "METEO"}},
        {"letters in any order", "RfB", true, {"BASIC", "FOREST", "REFLECT"}},
        {"letter twice", "mm", true, {"METEO"}},
        {"std", "std", true, {"BASIC", "METEO", "FOREST", "REFLECT"}},
        {"word basic", "Basic", true, {"BASIC"}},
        {"word meteo", "METEO", true, {"METEO"}},
        {"word forest", "forest", true, {"FOREST"}},
        {"word reflect", "reflect", true, {"REFLECT"}},
        {"no mode word: its letters count", "REFLECTS", true, {"FOREST", "REFLECT"}},
        {"other characters ignored", "x-b!", true, {"BASIC"}},
        {"nothing selected", "xyz", false, {}},
        {"empty text", "", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        COperationMode mode;
        EXPECT_EQ(mode.SetOperationMode(row.text, "ignored"), row.result);
        EXPECT_EQ(mode.AllOpModeStr(), row.selected);
        // The current mode counts as left, so right after the selection mModesLeft equals
        // mModeCount.
        const int32_t count = static_cast<int32_t>(row.selected.size());
        EXPECT_EQ(mode.mModeCount, count);
        EXPECT_EQ(mode.mModesLeft, count);
        EXPECT_EQ(mode.mSingleMode, count == 1);
        EXPECT_EQ(mode.CurrentOpModeOK(), row.result);
        // selected is empty when the selection fails, so its first element may be read only if the
        // result is true.
        EXPECT_EQ(mode.CurrentOpModeStr(), row.result ? row.selected[0] : "INVALID_OPMODE");
    }
}

TEST(OpMode, PassesInFixedOrderThenFinished)
{
    COperationMode mode;
    // The letters are given in reverse, which shows that the passes do not follow the text.
    ASSERT_TRUE(mode.SetOperationMode("rfmb", ""));
    EXPECT_FALSE(mode.mSingleMode);
    EXPECT_EQ(Passes(mode), (Astring{"BASIC", "METEO", "FOREST", "REFLECT"}));
    // Finished: no mode current, none left, and further steps change nothing.
    EXPECT_EQ(mode.mModesLeft, 0);
    EXPECT_FALSE(mode.CurrentOpModeOK());
    EXPECT_EQ(mode.CurrentOpModeStr(), "INVALID_OPMODE");
    EXPECT_EQ(mode.CurrentLevelCount(), 0);
    // Stepping past the end must be repeatable: the number of modes left stays at 0 instead of
    // going negative.
    EXPECT_FALSE(mode.SetNextMode());
    EXPECT_FALSE(mode.SetNextMode());
    EXPECT_EQ(mode.mModesLeft, 0);
    EXPECT_FALSE(mode.CurrentOpModeOK());
}

TEST(OpMode, ResetStartsAgainAtTheFirstSelectedMode)
{
    COperationMode mode;
    ASSERT_TRUE(mode.SetOperationMode("fm", ""));
    // Called only for its side effect of running the mode to its finished state; the names are not
    // needed.
    Passes(mode);
    mode.ResetOpMode();
    EXPECT_EQ(mode.mModesLeft, 2);
    EXPECT_EQ(Passes(mode), (Astring{"METEO", "FOREST"}));
}

TEST(OpMode, NewSelectionReplacesTheOldOne)
{
    COperationMode mode;
    ASSERT_TRUE(mode.SetOperationMode("bmfr", ""));
    // Moves on to METEO first, so that the new selection has to replace a position within the
    // passes as well as the old flags.
    mode.SetNextMode();
    ASSERT_TRUE(mode.SetOperationMode("r", ""));
    EXPECT_EQ(mode.AllOpModeStr(), (Astring{"REFLECT"}));
    EXPECT_TRUE(mode.mReflect);
    EXPECT_FALSE(mode.mMeteo);
    EXPECT_TRUE(mode.mSingleMode);
}

TEST(OpMode, LevelCounts)
{
    COperationMode mode;
    ASSERT_TRUE(mode.SetOperationMode("std", ""));
    AInteger counts{mode.CurrentLevelCount()};
    while (mode.SetNextMode())
        counts.push_back(mode.CurrentLevelCount());
    // Five levels for BASIC, two for METEO and one each for FOREST and REFLECT.
    EXPECT_EQ(counts, (AInteger{5, 2, 1, 1}));
}

TEST(OpMode, TransitionToReflectionModes)
{
    struct Row {
        const char* name;
        const char* selection;
        Aboolean expected; // one entry per pass
    };
    // True is expected on the first forest or reflect pass that follows a basic or meteo pass. In
    // "bfr" that is FOREST, and REFLECT after it gives false again; in "fr" nothing precedes
    // FOREST, so no pass gives true.
    const Row rows[] = {
        {"basic, forest, reflect", "bfr", {false, true, false}},
        {"meteo, reflect", "mr", {false, true}},
        {"forest, reflect", "fr", {false, false}},
        {"basic alone", "b", {false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        COperationMode mode;
        ASSERT_TRUE(mode.SetOperationMode(row.selection, ""));
        // The answer belongs to the current pass, so it is read once before the first step and
        // again after each one.
        Aboolean transitions{mode.TransitionBasicMeteoToForestReflect()};
        while (mode.SetNextMode())
            transitions.push_back(mode.TransitionBasicMeteoToForestReflect());
        EXPECT_EQ(transitions, row.expected);
    }
}

} // namespace
