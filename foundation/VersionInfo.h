// Program identity and command line of every console program: name, version, date, kind,
// syntax help, parameter check, program-info block. main stores the command line once with
// SetCommandLine (converted from UTF-8 to Windows-1252) before any identity object exists.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "foundation/aku1.h"

class COperationMode;
class TextFile;

// Stores the command line of `main`: element 0 becomes the program's absolute path (the
// target of /proc/self/exe; argv[0] only when the system cannot tell), the arguments are
// converted from UTF-8 to Windows-1252. An argument that cannot be converted keeps "?" in
// place of each character Windows-1252 lacks (or of each byte that is not UTF-8), so that a
// file named by it is then reported as not found. Call once at start, single-threaded.
void SetCommandLine(int argc, const char* const* argv);
// Number of command-line parameters (the program path not counted).
int32_t ParamCount();
// Parameter `index` (0: the program path); empty beyond the last one and below 0.
std::string ParamStr(int32_t index);
// False when parameter `index` held a character Windows-1252 lacks (or a byte that is no
// UTF-8), so that ParamStr gives it with "?" in its place; true for every other index.
bool ParamHeldWhole(int32_t index);
// Parameter `index` as the system gave it (UTF-8, nothing lost), for a message that names it
// with its own letters; empty beyond the last one, below 1 and before SetCommandLine.
std::string ParamAsGiven(int32_t index);

// Whether the program was built with run-time range checks on integer assignments. C++
// converts out-of-range integers without a check, so this build answers false; conversions
// that must not wrap go through checked helpers instead.
bool RangeChecksAreOn();

// Writes the text's bytes (Windows-1252, the system's ANSI code page) to the stream, with no
// terminator. Throws EInOutError when the stream fails.
void WriteStr(std::ostream& stream, const std::string& text);

// The identity of the common calculation library and the behaviour all programs share.
class CVersionInfo {
public:
    // Sets the library's identity; the program kind is msgConsole in the current language.
    // Does not touch gLang.
    CVersionInfo();
    virtual ~CVersionInfo() = default;
    CVersionInfo(const CVersionInfo&) = default;
    CVersionInfo& operator=(const CVersionInfo&) = default;

    // Draws the title box on the console; nothing here.
    virtual void ShowTitleBox();
    // The syntax help on the console, then a 4-second pause when standard input is a terminal.
    virtual void ShowSyntax();
    // The program-info text, lines ending with CR LF: the title block, start time, version,
    // program kind, processor, compiler, floating point, project file, result file and the
    // operation mode's current mode, the rule and two empty lines. `runFigures` has no
    // effect here.
    virtual std::string ProgramInfo(const std::string& projectFile, const COperationMode& opMode,
                                    const std::string& resultFile, const std::string& startTime,
                                    const std::string& title, bool runFigures);
    // Writes ProgramInfo to the text file; EInOutError on a write error.
    virtual void WriteProgramInfo(TextFile& file, const std::string& projectFile,
                                  const COperationMode& opMode, const std::string& resultFile,
                                  const std::string& startTime, const std::string& title,
                                  bool runFigures);
    // Writes ProgramInfo to the byte stream with WriteStr.
    virtual void WriteProgramInfo(std::ostream& stream, const std::string& projectFile,
                                  const COperationMode& opMode, const std::string& resultFile,
                                  const std::string& startTime, const std::string& title,
                                  bool runFigures);
    // 0 when the parameter count lies in mMinParamCount..mMaxParamCount; otherwise the
    // syntax help, the line msg1466 when any parameter was given, and 1.
    virtual int32_t CheckProgramParams();
    // ParamCount() + 1 texts: the program path, then every parameter.
    virtual Astring GetCommandlineParams();
    // Sets gLang from the command line; nothing here.
    virtual void SetLanguageParam();
    // The wrapping 32-bit sum of the UTF-16 code units of mVersion followed by mDate.
    virtual uint32_t GetVersionHash();

    // `indent` blanks and `left`, then blanks up to `width` characters less the length of
    // `right`, then `right`; nothing is inserted when the texts already reach `width`.
    std::string TitleLine(const std::string& left, int32_t indent, const std::string& right,
                          int32_t width) const;

    std::string mDate;
    std::string mVersion;
    // The name shown and used to find the program file (without ".exe" on this system).
    std::string mProgramName;
    std::string mProgramKind;
    int32_t mMinParamCount = 2;
    int32_t mMaxParamCount = 2;
    // Name and version of the compiler that built the program.
    std::string mBuildTool;

protected:
    // For identities that take their language from the command line: gLang is set to
    // `language` before the program kind is taken in that language.
    explicit CVersionInfo(int32_t language);

    // mProgramName without the extension after its last ".".
    std::string ProgramNameWithoutExtension() const;
    // Syntax-help lines 1 to 6: empty line, rule, rights notice, program, purpose, version and
    // date, then `afterDate`, then kind, processor, compiler and floating point.
    void WriteSyntaxHead(const Astring& afterDate) const;
    // The closing rule of the syntax help and the pause.
    static void WriteSyntaxTail();
    // The reaction to a wrong command line shared by all programs: the syntax help (of the
    // most derived class), the reason line when any parameter was given; returns 1.
    int32_t RefuseCommandLine(const std::string& reason);
};
