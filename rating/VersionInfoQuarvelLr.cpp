// The rating program's identity on top of the kernel's.
#include "rating/VersionInfoQuarvelLr.h"

#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/AsmRoutines.h"
#include "foundation/Globals.h"
#include "foundation/TextFile.h"
#include "foundation/TitleBlocks.h"
#include "foundation/WriteLine.h"
#include "platform/CodePage.h"
#include "platform/Terminal.h"
#include "rating/ConsoleQuarvelLr.h"
#include "rating/LrCalc.h"

namespace {

// Holds what the rating program says about itself and decides whether its command line can start a
// run. The constructor moves the inherited identity into the kernel fields and puts the program's
// own in its place; the title box, the syntax help and the program-info block then print from both
// sets. The command-line check sets the mode flags and compares the parameter count with the least
// count of the mode, showing the help when it falls short. The language comes from the last
// parameter alone, by one static rule used at construction and on a later request.
const std::string kBoxRule = "+" + std::string(58, '-') + "+";
const std::string kBoxBlank = "|" + std::string(58, ' ') + "|";
// A box line is the left bar, 55 characters of title, three blanks and the right bar: 1 + 55 + 4 =
// 60, the same as the rule's 58 dashes between two plus signs. Change one width and the others
// must follow.
constexpr int32_t kTitleWidth = 55;
const char* const kMakersLine = " (c) Copyright by the makers of quarvelLr. All rights reserved.";

} // namespace

// The language is worked out before the base class is constructed, which is possible because
// LanguageOfLastParameter is static and touches no member.
CVersionInfoQuarvelLr::CVersionInfoQuarvelLr() : CVersionInfoQuarvel(LanguageOfLastParameter())
{
    // The inherited values must be copied before they are overwritten below; in the other order
    // the kernel lines would show this program's own name, version and date.
    mKernelName = mProgramName;
    mKernelVersion = mVersion;
    mKernelDate = mDate;
    mProgramName = "quarvelLr";
    mVersion = "V3.1.0";
    mDate = "17-Dez-25";
}

// Looks only at the last parameter, whatever its position: "A9R b.txt d.wlm e.wlm r.asc f" gives
// 1, and the same line without the "f" gives 0 because "R.ASC" is no language letter.
int32_t CVersionInfoQuarvelLr::LanguageOfLastParameter()
{
    const int32_t n = ParamCount();
    // Without parameters n is 0, and ParamStr(0) would be judged as if it were a language.
    if (n < 1) {
        return 0;
    }
    const std::string last = UpperCase(ParamStr(n));
    return last == "F" ? 1 : last == "I" ? 2 : 0;
}

void CVersionInfoQuarvelLr::SetLanguageParam()
{
    gLang = LanguageOfLastParameter();
}

// The counts include the mode itself but not the optional language. A7P needs 8: mode, building
// file, operating data, day file, evening file, two weights and result file. The raster modes take
// no building file and need one less; annex 9 has no weights and needs two less.
int32_t CVersionInfoQuarvelLr::LeastCountOf(const std::string& mode)
{
    const std::string upper = UpperCase(mode);
    return upper == "A7P" ? 8 : upper == "A7R" ? 7 : upper == "A9P" ? 6 : upper == "A9R" ? 5 : 0;
}

void CVersionInfoQuarvelLr::ShowTitleBox()
{
    const auto line = [this](const std::string& left, int32_t indent, const std::string& right) {
        WriteLnOem("|" + TitleLine(left, indent, right, kTitleWidth) + "   |");
    };
    WriteLnOem(kBoxRule);
    WriteLnOem(kBoxBlank);
    line(mProgramName, 5, mVersion);
    line("", 5, mDate);
    WriteLnOem(kBoxBlank);
    line(msg4251.Text() + mKernelName, 8, mKernelVersion);
    line("", 5, mKernelDate);
    line(msg4251.Text() + mLibName, 8, mLibVersion);
    line("", 5, mLibDate);
    WriteLnOem(kBoxBlank);
    WriteLnOem(kBoxRule);
}

void CVersionInfoQuarvelLr::ShowSyntax()
{
    const std::string rule(78, '-');
    WriteLnOem("");
    WriteLnOem(rule);
    WriteLnOem(kMakersLine);
    WriteLnOem(msg1434.Text() + mProgramName);
    WriteLnOem(msg7039.Text());
    WriteLnOem(msg7040.Text());
    WriteLnOem(msg1437.Text() + mVersion);
    WriteLnOem(msg1438.Text() + mDate);
    WriteLnOem(msg7041.Text() + mKernelVersion);
    WriteLnOem(msg7042.Text() + mKernelDate);
    WriteLnOem(msg1439.Text() + mProgramKind);
    WriteLnOem(msg1440.Text() + CPUinfoStr());
    WriteLnOem(msg1441.Text() + mBuildTool);
    WriteLnOem(msg1442.Text() + msgDoublePrec.Text());
    WriteLnOem(msg1443.Text());
    const std::string name = ProgramNameWithoutExtension();
    // The four mode lines have a place for the program name, filled with the name the program was
    // started under; the legend lines below are printed as they stand.
    for (const Alangu* mode : {&msg7043, &msg7044, &msg7045, &msg7046}) {
        WriteLnOem(Format(*mode, {name}));
    }
    for (const Alangu* legend : {&msg7046a, &msg7047, &msg7048, &msg7049, &msg7050, &msg7051, &msg7052, &msg7053,
                                 &msg7054, &msg7055, &msg7056}) {
        WriteLnOem(legend->Text());
    }
    WriteLnOem(rule);
    // Only a person at a terminal needs time to read the help; scripts go on at once.
    if (platform::StdinIsTerminal()) {
        CPUburn(4);
    }
}

int32_t CVersionInfoQuarvelLr::CheckProgramParams()
{
    WriteLnOem("Parameter:");
    // Nine lines cover the longest command line, the 8 parameters of A7P and a language, and are
    // written however many parameters were given.
    for (int32_t i = 1; i <= 9; ++i) {
        // A parameter that lost a letter on its way in is listed as it was given.
        if (ParamHeldWhole(i)) {
            WriteLnOem("  " + ParamStr(i));
        } else {
            WriteLnUtf8("  " + ParamAsGiven(i));
        }
    }
    const std::string mode = UpperCase(ParamStr(1));
    // The flags are set before the count is checked, so a known mode with too few parameters
    // leaves its flag set although the result is 1.
    mA7P = mode == "A7P";
    mA7R = mode == "A7R";
    mA9P = mode == "A9P";
    mA9R = mode == "A9R";
    const int32_t least = LeastCountOf(mode);
    const int32_t count = ParamCount();
    // An unknown mode has a least count of 0 and would pass on the count alone, hence the first
    // condition. "a7r" with 6 parameters fails because 6 < 7. Only the lower bound is checked
    // here; surplus parameters are accepted.
    if (least > 0 && count >= least) {
        // The folder as the system names it, also where Windows-1252 lacks its letters.
        WriteLnUtf8(platform::Cp1252ToUtf8(msg7058.Text()) + CurrentFolderAsGiven());
        return 0;
    }
    ShowSyntax();
    // With no parameter or just one, the help is the whole answer; the two counts are added only
    // when more was typed.
    if (count <= 1) {
        return 1;
    }
    WriteLnOem(msg7059.Text() + std::to_string(least));
    WriteLnOem(msg7060.Text() + std::to_string(count));
    return 1;
}

void CVersionInfoQuarvelLr::SetMoreProgramInfo(int32_t sourceCount, int32_t receiverCount, int32_t meteoCount,
                                               const std::string& elapsedText)
{
    CVersionInfoQuarvel::SetMoreProgramInfo(sourceCount, receiverCount, meteoCount, elapsedText);
}

// Of the arguments only the file, the start time and the title are used. The elapsed time comes
// from mElapsedText, which must be set before the block is written.
void CVersionInfoQuarvelLr::WriteProgramInfo(TextFile& file, const std::string& /*projectFile*/,
                                             const COperationMode& /*opMode*/, const std::string& /*resultFile*/,
                                             const std::string& startTime, const std::string& title,
                                             bool /*runFigures*/)
{
    const auto count5 = [](int64_t value) { return PadTo(std::to_string(value), 5); };
    WriteTitle(file, title);
    file.WriteLn(msg4268.Text() + startTime);
    file.WriteLn(msg4269.Text() + NowText());
    file.WriteLn(msg4270.Text() + mElapsedText);
    file.WriteLn(msg4271.Text() + mProgramName + " " + mVersion + msg1452.Text() + mDate);
    file.WriteLn(msg4272.Text() + mKernelVersion + msg1452.Text() + mKernelDate);
    file.WriteLn(msg4273.Text() + mProgramKind);
    file.WriteLn(msg4274.Text() + CPUinfoStr());
    file.WriteLn(msg4275.Text() + mBuildTool);
    file.WriteLn(msg7057.Text() + mKernelVersion + msg1452.Text() + mKernelDate);
    file.WriteLn(msg4272.Text() + mLibVersion + msg1452.Text() + mLibDate);
    file.WriteLn(msg4273.Text() + mProgramKind);
    file.WriteLn(msg4274.Text() + CPUinfoStr());
    file.WriteLn(msg4275.Text() + mBuildTool);
    std::string params;
    // The mode, parameter 1, is left out here because it gets a line of its own below. The
    // separating blank goes before each parameter but the first.
    for (int32_t i = 2; i <= 10; ++i) {
        params += (i > 2 ? " " : "") + ParamStr(i);
    }
    file.WriteLn(msg4284.Text() + params);
    file.WriteLn(msg4285.Text() + ParamStr(1));
    file.WriteLn(msg4290.Text() + count5(gWarnCountFiles.load()));
    file.WriteLn(msg4291.Text() + count5(gWarnCountBuild.load()));
    file.WriteLn(msg4292.Text() + count5(gWarnCountWalls.load()));
    file.WriteLn(msg4294.Text() + count5(gWarnCountBallist.load()));
    file.WriteLn(msg4295.Text() + count5(gWarnCountRemaining.load()));
    WriteTitle(file, "");
    file.WriteLn("");
    file.WriteLn("");
}
