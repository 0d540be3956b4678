// The console driver of quarvelLr.
#include "rating/ConsoleQuarvelLr.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/ProjectText.h"
#include "formats/ShapeFile.h"
#include "foundation/PathRefusal.h"
#include "foundation/ReaderPause.h"
#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "platform/CodePage.h"
#include "platform/FileIdentity.h"
#include "platform/OwnTables.h"
#include "platform/SharedFiles.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "rating/LrCalc.h"
#include "rating/LrCalcRaster.h"
#include "rating/VersionInfoQuarvelLr.h"

namespace {

// The shared library the .dbf outputs need, as the program names it when it is missing.
const char* const kShapeLibrary = "libshp.so.2";

} // namespace

void WeightsFrom(const std::string& dayText, const std::string& eveningText, int32_t dayIndex, int32_t& day,
                 int32_t& evening)
{
    const auto weight = [](const std::string& text, int32_t index, const Alangu& refusal) {
        double value = 0;
        if (ReadProjectNumber(text, value) != EProjectNumber::Number || value != std::floor(value) || value < 0
            || value > 100) {
            throw EInOutError(Format(refusal, {static_cast<int64_t>(index), text}));
        }
        return static_cast<int32_t>(value);
    };
    // The day's first, as the command line gives them.
    day = weight(dayText, dayIndex, msg7074);
    evening = weight(eveningText, dayIndex + 1, msg7074a);
    // Day and evening share the rating: weights that do not add up to the whole would raise
    // or lower every level by as much.
    if (day + evening != 100) {
        throw EInOutError(Format(msg7075, {std::to_string(day), std::to_string(evening), std::to_string(day + evening)}));
    }
}

void RefuseExtraParams(const std::vector<std::string>& params, int32_t leastCount)
{
    const int32_t count = static_cast<int32_t>(params.size());
    for (int32_t index = leastCount + 1; index <= count; ++index) {
        const std::string& param = params[static_cast<size_t>(index - 1)];
        const std::string upper = UpperCase(param);
        if (index == count && (upper == "F" || upper == "I")) {
            continue;
        }
        throw EInOutError(Format(msg7076, {static_cast<int64_t>(index), param}));
    }
}

namespace {

// A name as the folders take it: absolute from the current folder, "." and ".." resolved,
// backslashes as separators.
std::string PlaceOf(const std::string& name)
{
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::filesystem::path path(slashed);
    if (path.is_relative()) {
        path = std::filesystem::path(CurrentFolderAsGiven()) / path;
    }
    return path.lexically_normal().string();
}

} // namespace

RRunFiles RunFilesOf(const CVersionInfoQuarvelLr& version, const std::string& limitFile)
{
    if (version.mA7P) {
        const std::string result = ParamStr(8);
        const std::string corrections = LevelCorrectionFile(ParamStr(3), result);
        return {{ParamStr(2), ParamStr(3), ParamStr(4), ParamStr(5), limitFile},
                {result, ResultDbfFile(result), CodePageFile(ResultDbfFile(result)), corrections,
                 CodePageFile(corrections)}};
    }
    if (version.mA9P) {
        const std::string result = ParamStr(6);
        return {{ParamStr(2), ParamStr(3), ParamStr(4), ParamStr(5), limitFile},
                {result, ResultDbfFile(result), CodePageFile(ResultDbfFile(result))}};
    }
    if (version.mA7R) {
        const std::string corrections = LevelCorrectionFile(ParamStr(2), ParamStr(7));
        return {{ParamStr(2), ParamStr(3), ParamStr(4)}, {ParamStr(7), corrections, CodePageFile(corrections)}};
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

void RefuseTwinOutputs(const RRunFiles& files)
{
    // One output written over another would leave the run's results short of one, saved
    // as if whole (a result named "out.dbf" is overwritten by its own dBASE twin).
    for (size_t i = 0; i < files.Outputs.size(); ++i) {
        for (size_t k = i + 1; k < files.Outputs.size(); ++k) {
            if (PlaceOf(files.Outputs[i]) == PlaceOf(files.Outputs[k])) {
                throw EInOutError(Format(msg7077, {files.Outputs[i]}));
            }
        }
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
        // The limits decide what a building's levels exceed: a table of the installation, read
        // as the kernel's tables are only when no other user can have put it there or may
        // change it (another user's, or one others may write, is named so), every time it is
        // opened. Opened as the run reads it: a missing table is named as before, a folder,
        // another user's link or a table that cannot be read with its cause.
        int error = 0;
        if (platform::ReadOnlyWhenOwn(file, error)
            && platform::OpenSharedFile(file, platform::ESharedOpen::Read, error)) {
            return true;
        }
        WriteLnOem(error == ENOENT ? file + msg7001.Text() : FileFailureText(FileAction::Read, file, error));
        PauseForReader("");
        return false;
    };

    // The parameters first: nothing is read or written for a command line the run would
    // take otherwise than it was meant.
    std::vector<std::string> params;
    for (int32_t index = 1; index <= ParamCount(); ++index) {
        params.push_back(ParamStr(index));
    }
    RefuseExtraParams(params, CVersionInfoQuarvelLr::LeastCountOf(ParamStr(1)));
    int32_t dayWeight = 0;
    int32_t eveningWeight = 0;
    if (version.mA7P) {
        WeightsFrom(ParamStr(6), ParamStr(7), 6, dayWeight, eveningWeight);
    } else if (version.mA7R) {
        WeightsFrom(ParamStr(5), ParamStr(6), 5, dayWeight, eveningWeight);
    }
    const RRunFiles files = RunFilesOf(version, std::string());
    RefuseTwinOutputs(files);
    RefuseUnholdableCurrentFolder();
    RefuseUnholdablePaths(files);
    RemoveLeftTemporaries(files.Outputs);
    std::string withoutInfluence;
    std::vector<RUnreadableCell> inadmissible;
    Astring withoutLimits;
    Astring blankLimits;
    if (version.mA7P) {
        std::string limits;
        if (!limitFileOrStop("GrenzwerteA7.txt", limits)) {
            return 4;
        }
        RefuseOutputOverInput(RunFilesOf(version, limits));
        CLrCalcA7 calc;
        calc.Calc(versionText, ParamStr(2), limits, ParamStr(3), ParamStr(4), ParamStr(5), dayWeight, eveningWeight,
                  ParamStr(8));
        withoutInfluence = calc.mWithoutInfluence;
        inadmissible = calc.mInadmissibleCells;
        withoutLimits = calc.mWithoutLimits;
        blankLimits = calc.mBlankLimits;
    } else if (version.mA7R) {
        RefuseOutputOverInput(RunFilesOf(version, std::string()));
        CLrCalcA7raster calc;
        calc.Calc(ParamStr(2), ParamStr(3), ParamStr(4), dayWeight, eveningWeight, ParamStr(7));
        withoutInfluence = calc.mWithoutInfluence;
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
        inadmissible = calc.mInadmissibleCells;
        withoutLimits = calc.mWithoutLimits;
        blankLimits = calc.mBlankLimits;
    } else if (version.mA9R) {
        RefuseOutputOverInput(RunFilesOf(version, std::string()));
        CLrCalcA9raster calc;
        calc.Calc(ParamStr(2), ParamStr(3), ParamStr(4), ParamStr(5));
        withoutInfluence = calc.mWithoutInfluence;
        inadmissible = calc.mInadmissibleCells;
    }

    if (withoutInfluence.empty() && inadmissible.empty() && withoutLimits.empty() && blankLimits.empty()) {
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
    // Buildings whose excess the table cannot show (no limit row of their ES and use).
    if (!withoutLimits.empty()) {
        WriteLnOem(msg7073.Text());
        WriteLnOem(rule);
        for (const std::string& line : withoutLimits)
            WriteLnOem(line);
        WriteLnOem(rule);
    }
    // Limits left empty are none: said with where they stand, as the table's footer says it.
    if (!blankLimits.empty()) {
        WriteLnOem(msg7091.Text());
        WriteLnOem(rule);
        for (const std::string& line : blankLimits)
            WriteLnOem(line);
        WriteLnOem(rule);
    }
    // A fraction of a shot in annex 9 is named with the count it was rated with.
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
