// The driver's identity on top of the kernel's: only the names, the title box and the
// header of merged files are its own.
#include "multirun/VersionInfoMultiQuarvel.h"

#include <ctime>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/AsmRoutines.h"
#include "foundation/TitleBlocks.h"
#include "foundation/WriteLine.h"
#include "runservices/OpModeQuarvel.h"

namespace {

// Both strings are 53 columns wide: a border, 51 characters, a border. The formatted lines of
// ShowTitleBox have to add up to the same width.
const std::string kBoxRule = "+" + std::string(51, '-') + "+";
const std::string kBoxBlank = "|" + std::string(51, ' ') + "|";

// Pads one digit with a zero: 7 gives "07", 12 gives "12".
std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::string CVersionInfoMultiQuarvel::NowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // Without a local time the result is empty, and the end line of a result header then carries
    // its label only.
    if (localtime_r(&now, &local) == nullptr) {
        return std::string();
    }
    // tm_mon counts from 0 and tm_year from 1900, so day 7, month 0, year 126 gives "07.01.2026".
    return TwoDigits(local.tm_mday) + "." + TwoDigits(local.tm_mon + 1) + "." + std::to_string(local.tm_year + 1900)
        + " " + TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min) + ":" + TwoDigits(local.tm_sec);
}

CVersionInfoMultiQuarvel::CVersionInfoMultiQuarvel()
{
    // Set in the body because these members belong to the base class, whose constructor has
    // already run.
    mProgramName = "MultiQuarvel";
    mVersion = "V1.6.0";
    mDate = "17.12.2025";
}

void CVersionInfoMultiQuarvel::SetReadOnly(const std::string& programName, bool readOnly)
{
    // The name is replaced whatever `readOnly` says, so passing false does not bring the former
    // name back.
    mProgramName = programName;
    mReadOnly = readOnly;
}

void CVersionInfoMultiQuarvel::ShowTitleBox()
{
    WriteLnOem(kBoxRule);
    WriteLnOem(kBoxBlank);
    // Border, 3 blanks, 19 + 24 columns, 5 blanks and border make 53. The other pairs, 15 + 28 and
    // 28 + 15, also fill 43. A width pads but does not cut, so a longer text pushes the right
    // border out.
    WriteLnOem(Format("|   %19s%24s     |", {mProgramName, mVersion}));
    WriteLnOem(Format("|   %15s%28s     |", {"", mDate}));
    WriteLnOem(kBoxBlank);
    WriteLnOem(Format("|   %28s%15s     |", {msg4251.Text() + mLibName, mLibVersion}));
    WriteLnOem(Format("|   %15s%28s     |", {"", mLibDate}));
    if (mReadOnly) {
        WriteLnOem(Format("|   %15s%28s     |", {"", "READONLY"}));
    }
    if (RangeChecksAreOn()) {
        // Written without padding, unlike its neighbours, so the message has to bring its own
        // borders and width.
        WriteLnOem(msg1425.Text());
    }
    WriteLnOem(kBoxBlank);
    WriteLnOem(kBoxRule);
}

std::string CVersionInfoMultiQuarvel::ResultHeaderText(const std::string& startTime, const std::string& elapsedText,
                                                       const std::string& kernelName, const std::string& projectFile,
                                                       const std::string& targetFile,
                                                       const COpModeQuarvel& opMode) const
{
    const std::string crlf = "\r\n";
    std::string text = MakeTitle(ProgramNameWithoutExtension() + " - " + msgCalcResults.Text());
    text += msg4268.Text() + startTime + crlf;
    // The end time is the moment of this call, while start and elapsed time are taken from the
    // caller as given.
    text += msg4269.Text() + NowText() + crlf;
    text += msg4270.Text() + elapsedText + crlf;
    text += msg4271.Text() + mProgramName + " " + mVersion + msg1452.Text() + mDate + crlf;
    text += msg4272.Text() + mLibVersion + msg1452.Text() + mLibDate + crlf;
    text += msg4330.Text() + kernelName + crlf;
    text += msg4273.Text() + mProgramKind + crlf;
    text += msg4274.Text() + CPUinfoStr() + crlf;
    text += msg4275.Text() + mBuildTool + crlf;
    text += msg4282.Text() + projectFile + crlf;
    text += msg4283.Text() + targetFile + crlf;
    text += msg4284.Text() + ParamStr(2) + " " + ParamStr(3) + " " + ParamStr(4) + crlf;
    // The point flag is tested first and wins if the raster flag is set too; with neither set, the
    // third text is used.
    const std::string runKind = opMode.mPoint ? msg4266.Text() : opMode.mRaster ? msg4267.Text() : msg1468.Text();
    text += msg4285.Text() + runKind + crlf;
    text += MakeTitle("");
    text += crlf;
    return text;
}
