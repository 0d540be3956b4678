// The kernel's calculation modes with the run kind (see OpModeQuarvel.h).

#include "runservices/OpModeQuarvel.h"

#include <algorithm>

#include "foundation/procs.h"
#include "catalogues/LanguageTesk.h"

namespace {

// An empty text passes here, so SelectModes alone decides whether it is accepted.
bool OnlyModeLetters(const std::string& upperText)
{
    return std::all_of(upperText.begin(), upperText.end(), [](char c) {
        return c == 'B' || c == 'F' || c == 'M' || c == 'R';
    });
}

} // namespace

bool COpModeQuarvel::SetOperationMode(const std::string& runKind, const std::string& modeText)
{
    const std::string kind = UpperCase(runKind);
    // Both flags are assigned before the kind is judged: an unknown kind clears an earlier choice,
    // and CurrentOpModeOK then fails until a valid kind is set.
    mPoint = kind == "P";
    mRaster = kind == "R";
    if (!mPoint && !mRaster)
        return false;
    const std::string modes = UpperCase(modeText);
    if (!SelectModes(modes))
        return false;
    return IsModeWord(modes) || OnlyModeLetters(modes);
}

bool COpModeQuarvel::CurrentOpModeOK() const
{
    // The inequality acts as an exclusive or, refusing both flags set as well as neither, which
    // direct writes to the public members could produce.
    return COperationMode::CurrentOpModeOK() && mPoint != mRaster;
}

std::string COpModeQuarvel::RunKindText() const
{
    if (mPoint == mRaster)
        return msg4125.Text();
    return mPoint ? msg4123.Text() : msg4124.Text();
}

std::string COpModeQuarvel::CurrentOpModeStr() const
{
    return RunKindText() + COperationMode::CurrentOpModeStr();
}

Astring COpModeQuarvel::AllOpModeStr() const
{
    Astring names = COperationMode::AllOpModeStr();
    const std::string kind = RunKindText();
    // Taken by reference, so the prefix goes into the list that is returned.
    for (std::string& name : names)
        name = kind + name;
    return names;
}
