// The console driver of quarvelLr.
#include "rating/ConsoleQuarvelLr.h"

#include <algorithm>
#include <charconv>

#include <unistd.h>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/ShapeFile.h"
#include "foundation/PathRefusal.h"
#include "foundation/ReaderPause.h"
#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "platform/CodePage.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "rating/LrCalc.h"
#include "rating/LrCalcRaster.h"
#include "rating/VersionInfoQuarvelLr.h"

namespace {

// The shared library the .dbf outputs need, as the program names it when it is missing.
const char* const kShapeLibrary = "libshp.so.2";

} // namespace

int32_t WeightFrom(const std::string& text)
{
    size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        start = 1;
    }
    bool digits = start < text.size();
    for (size_t i = start; i < text.size(); ++i) {
        digits = digits && text[i] >= '0' && text[i] <= '9';
    }
    int32_t value = 0;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    if (!digits || std::from_chars(first, text.data() + text.size(), value).ec != std::errc()) {
        throw EConvertError("'" + text + "' is not a valid integer value");
    }
    return value;
}

RRunFiles RunFilesOf(const CVersionInfoQuarvelLr& version, const std::string& limitFile)
{
    if (version.mA7P) {
        const std::string result = ParamStr(8);
        return {{ParamStr(2), ParamStr(3), ParamStr(4), ParamStr(5), limitFile},
                {result, ResultDbfFile(result), LevelCorrectionFile(ParamStr(3), result)}};
    }
    if (version.mA9P) {
        const std::string result = ParamStr(6);
        return {{ParamStr(2), ParamStr(3), ParamStr(4), ParamStr(5), limitFile}, {result, ResultDbfFile(result)}};
    }
    if (version.mA7R) {
        return {{ParamStr(2), ParamStr(3), ParamStr(4)}, {ParamStr(7), LevelCorrectionFile(ParamStr(2), ParamStr(7))}};
    }
    if (version.mA9R) {
        return {{ParamStr(2), ParamStr(3), ParamStr(4)}, {ParamStr(5)}};
    }
    return {};
}

void RefuseOutputOverInput(const RRunFiles& files)
{
    const std::string clash = platform::OutputOverInput(files.Outputs, files.Inputs);
    if (!clash.empty()) {
        throw EInOutError(Format(msg7067, {clash}));
    }
}

void RefuseUnholdablePaths(const RRunFiles& files)
{
    const auto named = [](const std::vector<std::string>& list, const std::string& file) {
        return std::find(list.begin(), list.end(), file) != list.end();
    };
    // The parameters first: only they can have lost a character on their way in.
    for (int32_t index = 1; index <= ParamCount(); ++index) {
        const std::string param = ParamStr(index);
        if (named(files.Inputs, param) || named(files.Outputs, param)) {
            const std::string refusal = PathRefusal(param, 0, ParamHeldWhole(index));
            if (!refusal.empty()) {
                if (ParamHeldWhole(index)) {
                    throw EInOutError(refusal);
                }
                throw EPathRefused(refusal, PathRefusalAsGiven(param, ParamAsGiven(index)));
            }
        }
    }
    for (const std::string& output : files.Outputs) {
        const std::string refusal = PathRefusal(output);
        if (!refusal.empty()) {
            throw EInOutError(refusal);
        }
    }
}

std::string CurrentFolderAsGiven()
{
    std::string buffer(4096, '\0');
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return std::string();
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

void RefuseUnholdableCurrentFolder()
{
    const std::string given = CurrentFolderAsGiven();
    std::string folder;
    const bool whole = platform::Utf8ToCp1252(given, folder);
    const std::string refusal = PathRefusal(folder, 0, whole);
    if (!refusal.empty() && whole) {
        throw EInOutError(refusal);
    }
    if (!refusal.empty()) {
        throw EPathRefused(refusal, PathRefusalAsGiven(folder, given));
    }
}

namespace {

// Results are written under temporary names and renamed when whole: a run that was killed
// left its temporaries beside the results, which go before this run writes.
void RemoveLeftTemporaries(const std::vector<std::string>& outputs)
{
    std::vector<std::string> folders;
    for (const std::string& output : outputs) {
        const std::string folder = platform::FolderPart(output);
        folders.push_back(folder.empty() ? std::string("./") : folder); // a bare name: the current folder
    }
    platform::RemoveLeftTemporaries(folders);
}

} // namespace

std::string LimitFile(const std::string& programFolder, const std::string& name)
{
    return platform::FindInputFile(programFolder + name);
}

int32_t CConsoleQuarvelLr::Run(CVersionInfoQuarvelLr& version)
{
    const std::string folder = platform::ProgramFolder();
    WriteLnOem(msg7000.Text() + folder);
    if (!CShapeDynDLL::Process().Available()) {
        WriteLnOem(kShapeLibrary + msg7001.Text());
    }
    WriteLnOem("");

    const std::string versionText = version.mVersion + " " + version.mDate;
    const auto limitFileOrStop = [&](const char* name, std::string& file) {
        file = LimitFile(folder, name);
        if (platform::EntryExists(file)) {
            return true;
        }
        WriteLnOem(file + msg7001.Text());
        PauseForReader("");
        return false;
    };

    const RRunFiles files = RunFilesOf(version, std::string());
    RefuseUnholdableCurrentFolder();
    RefuseUnholdablePaths(files);
    RemoveLeftTemporaries(files.Outputs);
    std::string withoutInfluence;
    std::vector<RUnreadableCell> unreadable;
    std::vector<RUnreadableCell> inadmissible;
    if (version.mA7P) {
        std::string limits;
        if (!limitFileOrStop("GrenzwerteA7.txt", limits)) {
            return 4;
        }
        RefuseOutputOverInput(RunFilesOf(version, limits));
        CLrCalcA7 calc;
        calc.Calc(versionText, ParamStr(2), limits, ParamStr(3), ParamStr(4), ParamStr(5), WeightFrom(ParamStr(6)),
                  WeightFrom(ParamStr(7)), ParamStr(8));
        withoutInfluence = calc.mWithoutInfluence;
        unreadable = calc.mUnreadableCells;
        inadmissible = calc.mInadmissibleCells;
    } else if (version.mA7R) {
        RefuseOutputOverInput(RunFilesOf(version, std::string()));
        CLrCalcA7raster calc;
        calc.Calc(ParamStr(2), ParamStr(3), ParamStr(4), WeightFrom(ParamStr(5)), WeightFrom(ParamStr(6)),
                  ParamStr(7));
        withoutInfluence = calc.mWithoutInfluence;
        unreadable = calc.mUnreadableCells;
        inadmissible = calc.mInadmissibleCells;
    } else if (version.mA9P) {
        std::string limits;
        if (!limitFileOrStop("GrenzwerteA9.txt", limits)) {
            return 4;
        }
        RefuseOutputOverInput(RunFilesOf(version, limits));
        CLrCalcA9 calc;
        calc.Calc(versionText, ParamStr(2), limits, ParamStr(3), ParamStr(4), ParamStr(5), ParamStr(6));
        withoutInfluence = calc.mWithoutInfluence;
        unreadable = calc.mUnreadableCells;
        inadmissible = calc.mInadmissibleCells;
    } else if (version.mA9R) {
        RefuseOutputOverInput(RunFilesOf(version, std::string()));
        CLrCalcA9raster calc;
        calc.Calc(ParamStr(2), ParamStr(3), ParamStr(4), ParamStr(5));
        withoutInfluence = calc.mWithoutInfluence;
        unreadable = calc.mUnreadableCells;
        inadmissible = calc.mInadmissibleCells;
    }

    if (withoutInfluence.empty() && unreadable.empty() && inadmissible.empty()) {
        WriteLnOem(msg1024.Text());
        return 0;
    }
    const std::string rule(79, '-');
    if (!withoutInfluence.empty()) {
        WriteLnOem(msg7002.Text());
        WriteLnOem(msg7003.Text());
        WriteLnOem(rule);
        WriteLnOem(withoutInfluence);
        WriteLnOem(rule);
    }
    // Counts that are no number were rated as 0: the run names them, so that a hand-edited
    // file does not give levels that seem sound.
    if (!unreadable.empty()) {
        WriteLnOem(msg7003a.Text());
        WriteLnOem(rule);
        for (const RUnreadableCell& cell : unreadable)
            WriteLnOem(Format(msg7003b, {cell.Source, cell.Column, cell.Text}));
        WriteLnOem(rule);
    }
    // Numbers that are no count (negative, a fraction of a shot in annex 9, a whole annex-7
    // count single precision cannot hold) are named with the value they were rated with.
    if (!inadmissible.empty()) {
        WriteLnOem(msg7003c.Text());
        WriteLnOem(rule);
        for (const RUnreadableCell& cell : inadmissible)
            WriteLnOem(Format(msg7003d, {cell.Source, cell.Column, cell.Text, cell.Read}));
        WriteLnOem(rule);
    }
    WriteLnOem(msg1024.Text());
    PauseForReader(msg1025.Text());
    return 0;
}
