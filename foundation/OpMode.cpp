// The calculation modes of a run (see OpMode.h). The four modes are handled by their index
// in the fixed order BASIC, METEO, FOREST, REFLECT.

#include "foundation/OpMode.h"

#include <array>

#include "foundation/procs.h"

namespace {

// Turns a mode text into a set of selected flags and moves a single current flag through them.
// SelectModes fills the mDo flags, the counters and the first current mode; SetNextMode then
// advances the current flag while counting mModesLeft down, and ResetOpMode rewinds both. The
// name, letter and level tables and the flag arrays share one index, so a mode must hold the same
// position in all of them.
constexpr int kModeCount = 4;
const std::array<const char*, kModeCount> kModeNames{"BASIC", "METEO", "FOREST", "REFLECT"};
constexpr std::array<char, kModeCount> kModeLetters{'B', 'M', 'F', 'R'};
constexpr std::array<int32_t, kModeCount> kLevelCounts{5, 2, 1, 1};

// Pointers into `m`, so a write through them changes the object; the const overload returns copies
// for reading.
std::array<bool*, kModeCount> CurrentFlags(COperationMode& m)
{
    return {&m.mBasic, &m.mMeteo, &m.mForest, &m.mReflect};
}

std::array<bool, kModeCount> CurrentFlags(const COperationMode& m)
{
    return {m.mBasic, m.mMeteo, m.mForest, m.mReflect};
}

std::array<bool, kModeCount> SelectedFlags(const COperationMode& m)
{
    return {m.mDoBasic, m.mDoMeteo, m.mDoForest, m.mDoReflect};
}

// Index of the current mode, or -1; the first one when (against the invariant) several are.
int CurrentIndex(const COperationMode& m)
{
    const auto current = CurrentFlags(m);
    for (int i = 0; i < kModeCount; ++i) {
        if (current[i])
            return i;
    }
    return -1;
}

// Index of the first selected mode after `after`, or -1.
int NextSelected(const COperationMode& m, int after)
{
    const auto selected = SelectedFlags(m);
    for (int i = after + 1; i < kModeCount; ++i) {
        if (selected[i])
            return i;
    }
    return -1;
}

void ClearCurrent(COperationMode& m)
{
    for (bool* flag : CurrentFlags(m))
        *flag = false;
}

void MakeCurrent(COperationMode& m, int index)
{
    // Clearing first keeps at most one mode current; an index of -1 leaves none.
    ClearCurrent(m);
    if (index >= 0)
        *CurrentFlags(m)[static_cast<std::size_t>(index)] = true;
}

} // namespace

bool COperationMode::IsModeWord(const std::string& upperText)
{
    for (const char* name : kModeNames) {
        if (upperText == name)
            return true;
    }
    return false;
}

bool COperationMode::SelectModes(const std::string& modeText)
{
    ClearCurrent(*this);
    std::string text = UpperCase(modeText);
    mDoBasic = mDoMeteo = mDoForest = mDoReflect = false;
    bool* const selected[kModeCount] = {&mDoBasic, &mDoMeteo, &mDoForest, &mDoReflect};
    bool wordFound = false;
    for (int i = 0; i < kModeCount; ++i) {
        if (text == kModeNames[i]) {
            *selected[i] = true;
            wordFound = true;
        }
    }
    // Whole words must be tried before letters: "FOREST" and "REFLECT" each contain both F and R
    // and would select two modes. "STD" holds none of the four letters, hence its replacement.
    if (!wordFound) {
        if (text == "STD")
            text = "BMFR";
        for (int i = 0; i < kModeCount; ++i) {
            if (text.find(kModeLetters[i]) != std::string::npos)
                *selected[i] = true;
        }
    }
    mModesLeft = 0;
    for (bool* flag : selected) {
        if (*flag)
            ++mModesLeft;
    }
    // Starting after -1 makes the search begin at index 0. For "RB" this gives BASIC, since table
    // order counts and not text order, with mModesLeft and mModeCount at 2.
    MakeCurrent(*this, NextSelected(*this, -1));
    mSingleMode = mModesLeft == 1;
    mModeCount = mModesLeft;
    return mModesLeft > 0;
}

bool COperationMode::SetOperationMode(const std::string& modeText, const std::string& /*second*/)
{
    return SelectModes(modeText);
}

bool COperationMode::CurrentOpModeOK() const
{
    int count = 0;
    for (bool flag : CurrentFlags(*this)) {
        if (flag)
            ++count;
    }
    return count == 1;
}

std::string COperationMode::CurrentOpModeStr() const
{
    if (!CurrentOpModeOK())
        return "INVALID_OPMODE";
    return kModeNames[static_cast<std::size_t>(CurrentIndex(*this))];
}

int32_t COperationMode::CurrentLevelCount() const
{
    const int index = CurrentIndex(*this);
    return index < 0 ? 0 : kLevelCounts[static_cast<std::size_t>(index)];
}

Astring COperationMode::AllOpModeStr() const
{
    Astring names;
    const auto selected = SelectedFlags(*this);
    for (int i = 0; i < kModeCount; ++i) {
        if (selected[i])
            names.emplace_back(kModeNames[i]);
    }
    return names;
}

bool COperationMode::SetNextMode()
{
    // After the last mode CurrentIndex is -1, so NextSelected would begin again at the first mode;
    // the zero counter prevents that.
    if (mModesLeft <= 0)
        return false;
    // With "BR", the first call makes REFLECT current and returns true with 1 left; the second
    // finds no further mode, clears the flags and returns false.
    MakeCurrent(*this, NextSelected(*this, CurrentIndex(*this)));
    --mModesLeft;
    return mModesLeft > 0;
}

void COperationMode::ResetOpMode()
{
    mModesLeft = mModeCount;
    MakeCurrent(*this, NextSelected(*this, -1));
}

bool COperationMode::TransitionBasicMeteoToForestReflect() const
{
    // With "BFR" this holds during FOREST but not during the REFLECT that follows it.
    return (mDoBasic || mDoMeteo) && (mForest || (mReflect && !mDoForest));
}
