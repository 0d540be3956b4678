// Program identity and command line (see VersionInfo.h). Console lines go through
// WriteLnOem; label texts come from the catalogue, already padded to their columns.

#include "foundation/VersionInfo.h"

#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

#include "foundation/AsmRoutines.h"
#include "base/Exceptions.h"
#include "foundation/OpMode.h"
#include "foundation/TextFile.h"
#include "foundation/TitleBlocks.h"
#include "foundation/WriteLine.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/CodePage.h"
#include "platform/Terminal.h"

namespace {

// The library's identity in this build.
const char* const kLibDate = "17.12.2025";
const char* const kLibVersion = "V7.1.0";
const char* const kLibName = "ZevodiRurade";

// The makers' rights notice of the syntax help.
const char* const kRightsNotice = " (c) Copyright by the makers of ZevodiRurade. All rights reserved.";

constexpr int kSyntaxRuleWidth = 77;
constexpr int32_t kSyntaxPauseSeconds = 4;

const std::string kCrLf = "\r\n";

// The running program's absolute path as Windows-1252 text; `fallback` when the system
// cannot tell.
std::string ProgramPath(const std::string& fallback)
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty())
        return fallback;
    return platform::Utf8ToCp1252(exe.string());
}

// Element 0 and the parameters; the program path alone until SetCommandLine runs (a program
// that never stores its command line, a test).
Astring& Params()
{
    static Astring params{ProgramPath(std::string())};
    return params;
}

// For each element of Params: whether it converted to Windows-1252 without loss.
std::vector<bool>& ParamsHeldWhole()
{
    static std::vector<bool> whole{true};
    return whole;
}

// The parameters as given (UTF-8), element 0 empty.
Astring& ParamsAsGiven()
{
    static Astring given{std::string()};
    return given;
}

std::string BuildToolText()
{
#if defined(__clang__)
    return std::string("clang++ ") + __clang_version__;
#elif defined(__GNUC__)
    return std::string("g++ ") + __VERSION__;
#else
    return msgUnknownBuildTool.Text();
#endif
}

} // namespace

void SetCommandLine(int argc, const char* const* argv)
{
    Astring& params = Params();
    std::vector<bool>& whole = ParamsHeldWhole();
    Astring& given = ParamsAsGiven();
    params.clear();
    whole.assign(1, true);
    given.assign(1, std::string());
    const std::string argv0 = argc > 0 && argv[0] != nullptr ? platform::Utf8ToCp1252(argv[0]) : "";
    params.push_back(ProgramPath(argv0));
    for (int i = 1; i < argc; ++i) {
        std::string param;
        whole.push_back(argv[i] == nullptr || platform::Utf8ToCp1252(argv[i], param));
        params.push_back(param);
        given.push_back(argv[i] == nullptr ? std::string() : std::string(argv[i]));
    }
}

int32_t ParamCount()
{
    return static_cast<int32_t>(Params().size()) - 1;
}

std::string ParamStr(int32_t index)
{
    const Astring& params = Params();
    if (index < 0 || index >= static_cast<int32_t>(params.size()))
        return std::string();
    return params[static_cast<std::size_t>(index)];
}

bool ParamHeldWhole(int32_t index)
{
    const std::vector<bool>& whole = ParamsHeldWhole();
    return index < 0 || index >= static_cast<int32_t>(whole.size()) || whole[static_cast<std::size_t>(index)];
}

std::string ParamAsGiven(int32_t index)
{
    const Astring& given = ParamsAsGiven();
    if (index < 1 || index >= static_cast<int32_t>(given.size()))
        return std::string();
    return given[static_cast<std::size_t>(index)];
}

bool RangeChecksAreOn()
{
    // The original probed by assigning an out-of-range value to a small-range variable and
    // watching for a range error. A C++ conversion never raises one (it wraps), so the probe
    // has only one answer in this build.
    return false;
}

void WriteStr(std::ostream& stream, const std::string& text)
{
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream)
        throw EInOutError(msgErrInProc.Text() + "WriteStr");
}

CVersionInfo::CVersionInfo()
    : mDate(kLibDate),
      mVersion(kLibVersion),
      mProgramName(kLibName),
      mProgramKind(msgConsole.Text()),
      mBuildTool(BuildToolText())
{
}

CVersionInfo::CVersionInfo(int32_t language)
    : mDate(kLibDate),
      mVersion(kLibVersion),
      mProgramName(kLibName),
      mBuildTool(BuildToolText())
{
    // The language first: the program kind is shown in it.
    gLang = language;
    mProgramKind = msgConsole.Text();
}

void CVersionInfo::ShowTitleBox()
{
}

std::string CVersionInfo::ProgramNameWithoutExtension() const
{
    const std::size_t dot = mProgramName.rfind('.');
    const std::size_t slash = mProgramName.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return mProgramName;
    return mProgramName.substr(0, dot);
}

void CVersionInfo::WriteSyntaxHead(const Astring& afterDate) const
{
    WriteLnOem("");
    WriteLnOem(std::string(kSyntaxRuleWidth, '-'));
    WriteLnOem(kRightsNotice);
    WriteLnOem(msg1434.Text() + mProgramName);
    WriteLnOem(msg1435.Text());
    WriteLnOem(msg1436.Text());
    WriteLnOem(msg1437.Text() + mVersion);
    WriteLnOem(msg1438.Text() + mDate);
    for (const std::string& line : afterDate)
        WriteLnOem(line);
    WriteLnOem(msg1439.Text() + mProgramKind);
    WriteLnOem(msg1440.Text() + CPUinfoStr());
    WriteLnOem(msg1441.Text() + mBuildTool);
    WriteLnOem(msg1442.Text() + msgDoublePrec.Text());
}

void CVersionInfo::WriteSyntaxTail()
{
    WriteLnOem(std::string(kSyntaxRuleWidth, '-'));
    // The original burned the processor for 4 seconds so that a user could read the help
    // before the window closed. Only a person at a terminal needs that; a script or the
    // multi-run driver goes on at once.
    if (platform::StdinIsTerminal())
        CPUburn(kSyntaxPauseSeconds);
}

void CVersionInfo::ShowSyntax()
{
    WriteSyntaxHead({});
    WriteLnOem(msg1443.Text() + ProgramNameWithoutExtension() + msg1444.Text());
    for (const Alangu* line : {&msg1445, &msg1446, &msg1447, &msg1448, &msg1449})
        WriteLnOem(line->Text());
    WriteSyntaxTail();
}

std::string CVersionInfo::ProgramInfo(const std::string& projectFile, const COperationMode& opMode,
                                      const std::string& resultFile, const std::string& startTime,
                                      const std::string& title, bool /*runFigures*/)
{
    std::string text = MakeTitle(title);
    text += msg1450.Text() + startTime + kCrLf;
    text += msg1451.Text() + mProgramName + " " + mVersion + msg1452.Text() + mDate + kCrLf;
    text += msg1453.Text() + mProgramKind + kCrLf;
    text += msg1454.Text() + CPUinfoStr() + kCrLf;
    text += msg1455.Text() + mBuildTool + kCrLf;
    text += msg1462.Text() + msgDoublePrec.Text() + kCrLf;
    text += msg1463.Text() + projectFile + kCrLf;
    text += msg1464.Text() + resultFile + kCrLf;
    text += msg1465.Text() + opMode.CurrentOpModeStr() + kCrLf;
    text += MakeTitle("") + kCrLf + kCrLf;
    return text;
}

void CVersionInfo::WriteProgramInfo(TextFile& file, const std::string& projectFile,
                                    const COperationMode& opMode, const std::string& resultFile,
                                    const std::string& startTime, const std::string& title,
                                    bool runFigures)
{
    file.Write(ProgramInfo(projectFile, opMode, resultFile, startTime, title, runFigures));
}

void CVersionInfo::WriteProgramInfo(std::ostream& stream, const std::string& projectFile,
                                    const COperationMode& opMode, const std::string& resultFile,
                                    const std::string& startTime, const std::string& title,
                                    bool runFigures)
{
    WriteStr(stream, ProgramInfo(projectFile, opMode, resultFile, startTime, title, runFigures));
}

int32_t CVersionInfo::RefuseCommandLine(const std::string& reason)
{
    ShowSyntax();
    if (ParamCount() > 0)
        WriteLnOem(reason);
    return 1;
}

int32_t CVersionInfo::CheckProgramParams()
{
    const int32_t n = ParamCount();
    if (n >= mMinParamCount && n <= mMaxParamCount)
        return 0;
    return RefuseCommandLine(msg1466.Text());
}

Astring CVersionInfo::GetCommandlineParams()
{
    return Params();
}

void CVersionInfo::SetLanguageParam()
{
}

uint32_t CVersionInfo::GetVersionHash()
{
    // Every Windows-1252 character is one UTF-16 code unit: its Unicode code point.
    uint32_t sum = 0;
    for (const std::string* text : {&mVersion, &mDate}) {
        for (const char c : *text)
            sum += static_cast<uint32_t>(platform::Cp1252ToUnicode(static_cast<unsigned char>(c)));
    }
    return sum;
}

std::string CVersionInfo::TitleLine(const std::string& left, int32_t indent,
                                    const std::string& right, int32_t width) const
{
    std::string line(static_cast<std::size_t>(indent > 0 ? indent : 0), ' ');
    line += left;
    const int64_t total = static_cast<int64_t>(line.size() + right.size());
    if (total < width)
        line += std::string(static_cast<std::size_t>(width - total), ' ');
    return line + right;
}
