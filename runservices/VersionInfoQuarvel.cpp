// Identity of the calculation kernel (see VersionInfoQuarvel.h). The program name is the
// executable's name on this system, without the ".exe" of the original.

#include "runservices/VersionInfoQuarvel.h"

#include <ctime>

#include "foundation/AsmRoutines.h"
#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "base/Numbers.h"
#include "runservices/OpModeQuarvel.h"
#include "foundation/TextFile.h"
#include "foundation/TitleBlocks.h"
#include "foundation/WriteLine.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"

namespace {

// The kernel's identity as the front end and the programs built on the kernel's results know
// it; the kernel's own build passes its texts to the constructor.
const char* const kKernelName = "quarvel_Kernel";
const char* const kKernelDate = "17.12.2025";
const char* const kKernelVersion = "V6.1.0";

// The inner width of 51 plus the two edge characters gives the box its 53 columns. The format
// lines in ShowTitleBox must add up to the same 51, for example 3 blanks + 19 + 24 + 5 blanks.
const std::string kBoxRule = "+" + std::string(51, '-') + "+";
const std::string kBoxBlank = "|" + std::string(51, ' ') + "|";

std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The current local date and time in the short date and long time format:
// "dd.mm.yyyy hh:mm:ss".
std::string NowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A time that cannot be converted gives an empty text, so the end-time line of the info block
    // is then written with its label alone.
    if (localtime_r(&now, &local) == nullptr)
        return std::string();
    // tm_mon counts from 0 and tm_year from 1900: month 0 and year 126 give "01" and "2026".
    return TwoDigits(local.tm_mday) + "." + TwoDigits(local.tm_mon + 1) + "." +
        std::to_string(local.tm_year + 1900) + " " + TwoDigits(local.tm_hour) + ":" +
        TwoDigits(local.tm_min) + ":" + TwoDigits(local.tm_sec);
}

// A count of the program-info block, right-aligned in 5 characters.
std::string Count5(int64_t value)
{
    // The parameter is 64 bits wide because the product of sources and receivers goes through here
    // as well as the plain counts.
    return PadTo(std::to_string(value), 5);
}

} // namespace

// LanguageFromCommandLine is static, so it can be called here before any part of the object
// exists.
CVersionInfoQuarvel::CVersionInfoQuarvel() : CVersionInfoQuarvel(LanguageFromCommandLine())
{
}

const RBuildTexts& KernelBuildTexts()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const RBuildTexts build{"V6.1.8", "04.01.2026", "V7.1.8", "04.01.2026"};
    return build;
}

// The default constructor runs in full first and sets name, parameter counts and library name.
// Only the four version and date texts are then replaced; mLibName keeps the base's program name.
CVersionInfoQuarvel::CVersionInfoQuarvel(const RBuildTexts& build) : CVersionInfoQuarvel()
{
    TakeBuildTexts(build);
}

void CVersionInfoQuarvel::TakeBuildTexts(const RBuildTexts& build)
{
    mVersion = build.Version;
    mDate = build.Date;
    mLibVersion = build.LibVersion;
    mLibDate = build.LibDate;
}

// The initialisers copy the base's date, version and program name as the library's identity. They
// must run before the body, which overwrites those same base members with the kernel's; copied
// later, the library would show the kernel's name and version.
CVersionInfoQuarvel::CVersionInfoQuarvel(int32_t language)
    : CVersionInfo(language), mLibDate(mDate), mLibVersion(mVersion), mLibName(mProgramName)
{
    mProgramName = kKernelName;
    mDate = kKernelDate;
    mVersion = kKernelVersion;
    mMinParamCount = 3;
    mMaxParamCount = 4;
}

int32_t CVersionInfoQuarvel::LanguageFromCommandLine()
{
    const int32_t n = ParamCount();
    // With three parameters the last one is the modes, and "F" or "R" are modes there. "site.wlp P
    // F" therefore stays 0 and is not taken for French, while "site.wlp P BM F" gives 1.
    if (n != 1 && n != 4)
        return 0;
    const std::string last = ParamStr(n);
    if (last == "F" || last == "f")
        return 1;
    if (last == "I" || last == "i")
        return 2;
    return 0;
}

void CVersionInfoQuarvel::SetLanguageParam()
{
    gLang = LanguageFromCommandLine();
}

void CVersionInfoQuarvel::ShowTitleBox()
{
    WriteLnOem(kBoxRule);
    WriteLnOem(kBoxBlank);
    WriteLnOem(Format("|   %19s%24s     |", {mProgramName, mVersion}));
    WriteLnOem(Format("|   %15s%28s     |", {"", mDate}));
    WriteLnOem(kBoxBlank);
    WriteLnOem(Format("|   %28s%15s     |", {msg4251.Text() + mLibName, mLibVersion}));
    WriteLnOem(Format("|   %15s%28s     |", {"", mLibDate}));
    // The extra line appears inside the box, and only in a program whose range checks are on.
    if (RangeChecksAreOn())
        WriteLnOem(msg1425.Text());
    WriteLnOem(kBoxBlank);
    WriteLnOem(kBoxRule);
}

void CVersionInfoQuarvel::ShowSyntax()
{
    WriteSyntaxHead({msg4256.Text() + mLibVersion, msg4257.Text() + mLibDate});
    WriteLnOem(msg1443.Text() + ProgramNameWithoutExtension() + msg4258.Text());
    for (const Alangu* line : {&msg4259, &msg4260, &msg4261, &msg4262, &msg4263, &msg4264,
                               &msg4265, &msg4265a})
        WriteLnOem(line->Text());
    WriteSyntaxTail();
}

int32_t CVersionInfoQuarvel::CheckProgramParams()
{
    const int32_t n = ParamCount();
    // These limits repeat mMinParamCount and mMaxParamCount from the constructor, so a change of
    // one needs a change of the other.
    if (n < 3 || n > 4)
        return RefuseCommandLine(msg1466.Text());
    // The whole parameter is compared, so "PR" is refused. The modes in parameter 3 are not looked
    // at here.
    const std::string kind = ParamStr(2);
    if (kind == "P" || kind == "p" || kind == "R" || kind == "r")
        return 0;
    return RefuseCommandLine(msg1468.Text());
}

// The three counts have the same type, so arguments in the wrong order compile silently: sources
// come before receivers here, although the info block writes receivers first.
void CVersionInfoQuarvel::SetMoreProgramInfo(int32_t sourceCount, int32_t receiverCount,
                                             int32_t meteoCount, const std::string& elapsedText)
{
    mSourceCount = sourceCount;
    mReceiverCount = receiverCount;
    mMeteoCount = meteoCount;
    mElapsedText = elapsedText;
}

void CVersionInfoQuarvel::WriteProgramInfo(TextFile& file, const std::string& projectFile,
                                           const COperationMode& opMode,
                                           const std::string& resultFile,
                                           const std::string& startTime, const std::string& title,
                                           bool runFigures)
{
    // The original cast without a check; a wrong object would have read beyond the base.
    const auto* mode = dynamic_cast<const COpModeQuarvel*>(&opMode);
    // Tested before the first line is written, so a wrong mode object leaves the file as it was.
    if (mode == nullptr)
        throw CAkuErr(msgErrInProc.Text() + "CVersionInfoQuarvel.WriteProgramInfo");

    WriteTitle(file, title);
    file.WriteLn(msg4268.Text() + startTime);
    if (runFigures) {
        file.WriteLn(msg4269.Text() + NowText());
        file.WriteLn(msg4270.Text() + mElapsedText);
    }
    file.WriteLn(msg4271.Text() + mProgramName + " " + mVersion + msg1452.Text() + mDate);
    file.WriteLn(msg4272.Text() + mLibVersion + msg1452.Text() + mLibDate);
    file.WriteLn(msg4273.Text() + mProgramKind);
    file.WriteLn(msg4274.Text() + CPUinfoStr());
    file.WriteLn(msg4275.Text() + mBuildTool);
    file.WriteLn(msg4282.Text() + projectFile);
    file.WriteLn(msg4283.Text() + resultFile);
    file.WriteLn(msg4284.Text() + ParamStr(2) + " " + ParamStr(3) + " " + ParamStr(4));
    // mPoint is asked before mRaster. With neither set, the line carries the same text with which
    // CheckProgramParams refuses a wrong run kind.
    const std::string runKind = mode->mPoint ? msg4266.Text()
        : mode->mRaster                      ? msg4267.Text()
                                             : msg1468.Text();
    file.WriteLn(msg4285.Text() + runKind);
    if (runFigures) {
        file.WriteLn(msg4286.Text() + Count5(mReceiverCount));
        file.WriteLn(msg4287.Text() + Count5(mSourceCount));
        // Receivers times sources passes 2^31 in large rasters.
        file.WriteLn(msg4288.Text() + Count5(int64_t{mSourceCount} * mReceiverCount));
        // The six warning counters below are read one after the other, so they are not one common
        // snapshot if another thread is still counting.
        file.WriteLn(msg4289.Text() + Count5(mMeteoCount));
        file.WriteLn(msg4290.Text() + Count5(gWarnCountFiles.load()));
        file.WriteLn(msg4291.Text() + Count5(gWarnCountBuild.load()));
        file.WriteLn(msg4292.Text() + Count5(gWarnCountWalls.load()));
        file.WriteLn(msg4293.Text() + Count5(gWarnCountRT.load()));
        file.WriteLn(msg4294.Text() + Count5(gWarnCountBallist.load()));
        file.WriteLn(msg4295.Text() + Count5(gWarnCountRemaining.load()));
    }
    WriteTitle(file, "");
    file.WriteLn();
    file.WriteLn();
}
