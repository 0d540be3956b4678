// The GIS import and export of a whole project.

#include "project/gis/ImportExport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/OperationData.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Log.h"
#include "foundation/PathRefusal.h"
#include "foundation/procs.h"
#include "foundation/StringLists.h"
#include "foundation/UiServices.h"
#include "foundation/aku1.h"
#include "kernel/driver/KernelInputs.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SharedEntries.h"
#include "platform/SharedFiles.h"
#include "platform/StopPoint.h"
#include "platform/TempFiles.h"
#include "project/Inputstriformcombined.h"
#include "project/PathFiles.h"
#include "project/gis/BuildingReferences.h"
#include "project/gis/GisConstants.h"
#include "project/gis/GisConversions.h"
#include "project/gis/GisStructure.h"
#include "project/gis/ImpExpMapper.h"
#include "project/gis/OperationDataShape.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/RunOutputNames.h"
#include "terrain/DtmMap.h"
#include "terrain/KoordCheck.h"

namespace fs = std::filesystem;

class CImportExport::C {
public:
    // While an import or an export runs: what it makes for the project is recorded, and goes
    // again unless the run is kept (also when it ends by an exception).
    class CRunFolders {
    public:
        explicit CRunFolders(platform::CMadeFolders& made) : mMade(made) { mMade.Forget(); }
        ~CRunFolders()
        {
            if (!mKept)
                mMade.RemoveEmpty();
            mMade.Forget();
        }
        CRunFolders(const CRunFolders&) = delete;
        CRunFolders& operator=(const CRunFolders&) = delete;

        void Keep() { mKept = true; }

    private:
        platform::CMadeFolders& mMade;
        bool mKept = false;
    };

    // The area-and-building mapper and the result mapper work on the project mapper's GIS
    // data; the result mapper has no relative/absolute data.
    C()
    {
        mAreaBldg.mGISdata = mProject.mGISdata;
        mResult.mGISdata = mProject.mGISdata;
        mResult.mRelAbsData.reset();
    }

    CImpExpMapper mProject;
    CImpExpMapper mResult;
    CImpExpMapper mAreaBldg;
    CDtmMap mDtm;
    CKoordCheck mCheck;
    // The folders the running import made for the project.
    platform::CMadeFolders mMadeFolders;
};

namespace {

const char* const kKernelKeys[kpCount] = {"PARAMETER",      "OUTBASICPFAD", "OUTMETEOPFAD", "OUTREFLEPFAD",
                                          "OUTWALDPFAD",    "OUTDETAILSPFAD", "PLOTPFAD",   "STATUSDATEIPFAD",
                                          "LOGDATEIPFAD",   "ERRDATEIPFAD"};

const std::string kDashes(59, '-');

// The master's columns in the order of the dialogs' arguments.
enum EMasterColumn { mcTopo, mcTopo2, mcTopo3, mcImage, mcImage2, mcImage3, mcAreaTxt, mcBldgTxt, mcWlp, mcKernel,
                     mcArea, mcBldg, mcCount };
const char* const kMasterColumns[mcCount] = {"Topo",    "Topo2",   "Topo3", "GeoTiff", "GeoTiff2", "GeoTiff3",
                                             "AreaTxt", "BldgTxt", "WlpPath", "Kernel", "Area",     "Bldg"};

std::string MasterValue(CWlpData& gis, const char* column)
{
    std::string value;
    if (gis.SelGroup(0) && gis.SelElement(0))
        gis.GetField(column, value);
    return value;
}

bool PutMasterValue(CWlpData& gis, const char* column, const std::string& value)
{
    if (!gis.SelGroup(0))
        return false;
    if (!gis.SelElement(0) && !gis.AddEmptyElement())
        return false;
    return gis.PutField(column, value);
}

// Copies the regular file `source` into the new file `temporary` (a set's temporary, which
// the set puts in place), both by the rule of folders others may write: another user's link
// on the way or at either name is refused, a pipe never waited on, and the temporary is made
// new, never written through what stands under its name. 0, or the error of the step that
// failed (a refused link: kForeignLinkError), with `reading` true when the source could not
// be opened for reading; a copy that failed is removed.
int CopyIntoTemporary(const std::string& source, const std::string& temporary, bool& reading)
{
    int error = 0;
    const platform::CFileDescriptor in = platform::OpenSharedFile(source, platform::ESharedOpen::Read, error);
    reading = !in;
    if (!in)
        return error;
    const platform::CFileDescriptor out = platform::OpenSharedFile(temporary, platform::ESharedOpen::CreateNew, error);
    if (!out)
        return error;
    if (platform::CopyFileContents(in.Get(), out.Get(), error))
        return 0;
    platform::DiscardFile(temporary);
    return error;
}

// A regular file (a link to one included), found as every input file.
bool IsFile(const std::string& path)
{
    struct stat info {};
    const std::string found = platform::FindInputFile(path);
    return !path.empty() && stat(platform::Cp1252ToUtf8(found).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(platform::Cp1252ToUtf8(path), error);
}

// The cause of a failed write into `folder` when the folder itself shows it: no permission, a
// read-only file system or no folder at all, or no space left on its file system; 0 when the
// folder would take a file. Only for the tables of the shape library, whose writes give no
// error number back (read while the failed tables still lie there); every other write names
// the error of its failing call.
int FolderWriteError(const std::string& folder)
{
    const std::string os = platform::Cp1252ToUtf8(platform::WithoutFinalDelimiter(folder));
    if (access(os.empty() ? "." : os.c_str(), W_OK | X_OK) != 0)
        return errno;
    struct statvfs info {};
    if (statvfs(os.empty() ? "." : os.c_str(), &info) == 0 && info.f_bavail == 0)
        return ENOSPC;
    return 0;
}

// The line of a file that could not be written and the error of the call that failed; without
// one (0) the cause is taken from the folder where it shows (FolderWriteError).
std::string WriteFailure(const std::string& file, int error)
{
    return FileFailureText(FileAction::Write, file,
                           error != 0 ? error : FolderWriteError(platform::FolderPart(file)));
}

// The line of a write of `target` that failed: a copy's source that could not be read
// (`unreadSource`, empty for none) is named as read (the user looks at the source, not at the
// folder written), else the target as written.
std::string CopyFailure(const std::string& unreadSource, const std::string& target, int error)
{
    return unreadSource.empty() ? WriteFailure(target, error) : FileFailureText(FileAction::Read, unreadSource, error);
}

// Makes the folder and those above it, walked by the rule of the shared folders (another
// user's link on the way is refused, each folder made shares as the one it is made in), and
// records those it made in `made` when one is given; 0, or the error of the step that failed.
int MakeFolder(const std::string& folder, platform::CMadeFolders* made = nullptr)
{
    const std::string name = platform::WithoutFinalDelimiter(folder);
    if (name.empty())
        return 0;
    int error = 0;
    return platform::MakeSharedFolders(name, error, made) ? 0 : error;
}


// The folder `folder` (Windows-1252) opened for listing and for the *at calls on its entries:
// reached by the rule of the shared folders (no other user's link followed on any component),
// then opened as itself. Invalid when it cannot be reached, `error` then the cause.
platform::UniqueFd OpenListedFolder(const std::string& folder, int& error)
{
    error = 0;
    const platform::CFileDescriptor place =
        platform::OpenSharedFolder(platform::WithoutFinalDelimiter(folder), false, error);
    if (!place)
        return platform::UniqueFd();
    platform::UniqueFd listed = platform::OpenFolder(place.Get(), ".", false);
    if (!listed.Valid())
        error = errno;
    return listed;
}

platform::UniqueFd OpenListedFolder(const std::string& folder)
{
    int error = 0;
    return OpenListedFolder(folder, error);
}

// The path without its "." steps and doubled "/" ("P/./tab//a.txt" is "P/tab/a.txt"): one
// folder has one name, so that the set of an import keeps one record per folder.
std::string WithoutDotSteps(const std::string& path)
{
    const std::string normal = platform::NormalizePath(path);
    std::string result = normal.rfind('/', 0) == 0 ? "/" : "";
    std::size_t start = 0;
    while (start < normal.size()) {
        const std::size_t end = std::min(normal.find('/', start), normal.size());
        const std::string_view step = std::string_view(normal).substr(start, end - start);
        if (!step.empty() && step != ".") {
            result += step;
            if (end < normal.size())
                result += '/';
        }
        start = end + 1;
    }
    if (!normal.empty() && normal.back() == '/' && !result.empty() && result.back() != '/')
        result += '/';
    return result.empty() && !normal.empty() ? std::string("./") : result;
}

// A file of the project named by a master value (relative to the project folder), without
// "." steps.
std::string ProjectPath(const std::string& projectDir, const std::string& value)
{
    return WithoutDotSteps(platform::JoinPath(projectDir, value));
}

// A master value that names a file inside the project folder: not absolute, no drive
// ("C:"), no ".." component. Others could write anywhere and are refused.
bool IsInsideProject(const std::string& value)
{
    const std::string path = platform::NormalizePath(value);
    if (platform::IsAbsolutePath(path) || (path.size() >= 2 && path[1] == ':'))
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

// The longest tail appended to the project's name for a file derived from it: that of the
// strictest program the front end starts on the project (the multi-run driver's task copies
// with the kernel's longest result name), or the import's operating-data files
// ("_BetriebA7.txt"). An imported project must be one every program can run.
constexpr std::size_t kLongestDerivedTail = std::max(cLongestProjectNameTail, sizeof("_BetriebA7.txt") - 1);

// The project file a master value names, as SetProjectPathName forms it (without making a
// folder).
std::string ProjectFileOf(const std::string& value)
{
    const std::string normal = WithoutDotSteps(value);
    std::string name = platform::NamePart(normal);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return platform::FolderPart(normal) + (name.empty() ? msg8337.Text() : name) + ".wlp";
}

// Whether the text of a ".prj" names one of the Swiss frames: a projected system named for
// LV03 or LV95 ("CH1903_LV03", "CH1903+_LV95", "CH1903 / LV95"). A geographic system
// (longitude and latitude in degrees, "GEOGCS[...]" alone) or any other projection names none.
bool NamesSwissFrame(std::string_view wkt)
{
    // A byte-order mark before the text goes first: blanks and line breaks after it are
    // trimmed with those of a text without one.
    if (wkt.starts_with("\xEF\xBB\xBF"))
        wkt.remove_prefix(3);
    std::string text = UpperCase(Trim(wkt));
    if (text.rfind("PROJCS[", 0) != 0 && text.rfind("PROJCRS[", 0) != 0)
        return false;
    const std::size_t open = text.find('"');
    const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos)
        return false;
    const std::string name = text.substr(open + 1, close - open - 1);
    return name.find("LV03") != std::string::npos || name.find("LV95") != std::string::npos;
}

// The beginning of a small text file (a ".prj" holds one line); empty when it cannot be read.
std::string SmallFileText(const std::string& path)
{
    std::string text;
    int error = 0;
    const platform::CFileDescriptor fd = platform::OpenSharedFile(path, platform::ESharedOpen::Read, error);
    if (!fd)
        return text;
    char buffer[4096];
    const ssize_t got = read(fd.Get(), buffer, sizeof(buffer));
    if (got > 0)
        text.assign(buffer, static_cast<std::size_t>(got));
    return text;
}

// The first ".prj" beside the set's group files (any case) that names no Swiss frame; empty
// when every one names LV03 or LV95, or the set has none (an export of this system writes
// none: its coordinates are Swiss).
std::string ForeignProjection(const CWlpData& gis, const std::string& folder)
{
    for (std::size_t g = 1; g < gis.Groups().size(); ++g) {
        const std::string prj = platform::FindInputFile(folder + gis.Groups()[g].GroupKey + ".prj");
        if (IsFile(prj) && !NamesSwissFrame(SmallFileText(prj)))
            return prj;
    }
    return std::string();
}

// Whether a point lies in the extent of LV03 or of LV95 (Switzerland with its border
// regions): a point in degrees, or in another projection, lies in neither.
bool InSwissFrame(double x, double y)
{
    const auto inLV03 = [](double e, double n) { return e >= 480000 && e <= 850000 && n >= 60000 && n <= 320000; };
    return inLV03(x, y) || inLV03(x - 2000000, y - 1000000);
}

std::string CellText(const Relem& element, int32_t field);

// The journal of an incomplete set that holds the master or a group's file (table, shapes,
// index); empty when the set is whole.
std::string IncompleteSet(const CWlpData& gis, const std::string& folder)
{
    std::string journal = platform::IncompleteSetOf(platform::FindInputFile(folder + "Master.dbf"));
    for (std::size_t g = 1; g < gis.Groups().size() && journal.empty(); ++g) {
        for (const char* extension : {".dbf", ".shp", ".shx"}) {
            const std::string file = platform::FindInputFile(folder + gis.Groups()[g].GroupKey + extension);
            if (journal.empty() && IsFile(file))
                journal = platform::IncompleteSetOf(file);
        }
    }
    return journal;
}

// The shapes of a table that could not be read: the shapefile, or, when its index (".shx",
// without which no shape can be found) is missing, the index with that cause.
std::string UnreadShapes(const std::string& table)
{
    const std::string stem = table.substr(0, table.size() - 4);
    const std::string index = platform::FindInputFile(stem + ".shx");
    if (!IsFile(index))
        return index + " (" + FileFailureCause(FileAction::Read, ENOENT) + ")";
    return stem + ".shp";
}

// A file of the set that could not be opened, as the import names it: the file, or another
// user's link on its way (what the user must look at), and the cause.
std::string UnopenedFile(const RShapeOpenFailure& failure)
{
    return FileAndCause(FileAction::Read, failure.File, failure.Error);
}

// Reads the table of every group after the master (key + ".dbf") with its shapes, as
// ReadSHPprojectGroups does; absent tables are skipped. The first file that could not be read:
// one that could not be opened named with its cause (UnopenedFile), else
// the table, or the shapefile when the table was read; empty when all were.
std::string ReadGroups(CWlpData& gis, const std::string& folder)
{
    std::string unread;
    for (std::size_t g = 1; g < gis.Groups().size(); ++g) {
        const std::string table = folder + gis.Groups()[g].GroupKey + ".dbf";
        if (gis.ReadSHPsingleGroup(table, static_cast<int32_t>(g)) || !unread.empty())
            continue;
        const RShapeOpenFailure& failure = gis.GroupOpenFailure();
        if (!gis.GroupRefusal().empty()) {
            unread = gis.GroupRefusal();
        } else if (failure.Error != 0) {
            unread = UnopenedFile(failure);
        } else {
            const std::string found = platform::FindInputFile(table);
            unread = gis.Groups()[g].ElemArr.empty() ? found : UnreadShapes(found);
        }
    }
    return unread;
}

// The columns of the operating data a source table and the time table hold: counts (yearly
// shots, annex-9 shots, half-days). A count that is none (negative) is refused; a fraction
// of an annex-9 count is rounded by the import, as before.
struct RCountColumn {
    const char* table;
    const char* column;
};
constexpr RCountColumn kCountColumns[] = {
    {"Srcs", "A7_MA"}, {"Srcs", "A7_MB"}, {"Srcs", "A7_MC"}, {"Srcs", "A7_MD"}, {"Srcs", "A7_ME"},
    {"Srcs", "A7_MF"}, {"Srcs", "A9_M1"}, {"Srcs", "A9_M2"}, {"Time", "DwA"},   {"Time", "DwB"},
    {"Time", "DwC"},   {"Time", "DwD"},   {"Time", "DwE"},   {"Time", "DwF"},   {"Time", "DsA"},
    {"Time", "DsB"},   {"Time", "DsC"},   {"Time", "DsD"},   {"Time", "DsE"},   {"Time", "DsF"}};

// The columns of a GIS table the import reads: those of the front-end fields (remarks, whose
// keys begin with "#", aside), the relative/absolute flag, and the operating data's (the
// source table's id, which names a source's row, and its counts; the time table's
// half-days). A column a spreadsheet renamed or dropped would import as empty: 9000 shots
// as none, every height as relative.
std::vector<std::string> NeededColumns(const std::string& table)
{
    CWlpData gui;
    CreateProjectStructGUI(gui);
    CWlpData relAbs;
    CreateRelAbsStructGUI(relAbs);
    std::vector<std::string> columns;
    const auto add = [&columns](const std::string& column) {
        if (std::none_of(columns.begin(), columns.end(), [&column](const std::string& c) { return SameKey(c, column); }))
            columns.push_back(column);
    };
    for (const CWlpData* data : {&gui, &relAbs}) {
        for (const Cgroup& group : data->Groups()) {
            if (!SameKey(group.GroupAltKey, table) || SameKey(table, "Master"))
                continue;
            for (std::size_t k = 0; k < group.FieldKeys.size() && k < group.FieldAltKeys.size(); ++k) {
                const std::string& alt = group.FieldAltKeys[k];
                if (alt.empty() || alt == "*" || alt == "-" || group.FieldKeys[k].starts_with('#'))
                    continue;
                add(alt);
            }
        }
    }
    if (SameKey(table, "Srcs"))
        add("ID");
    for (const RCountColumn& count : kCountColumns) {
        if (SameKey(table, count.table))
            add(count.column);
    }
    return columns;
}

// The columns of a GIS table that say whether an element's heights are absolute: those of the
// project's groups and that of the buildings.
std::vector<std::string> HeightFlagColumns(const std::string& table)
{
    CWlpData project;
    CreateRelAbsStructGUI(project);
    CWlpData areasAndBuildings;
    CreateRelAbsStructAreaBuildings(areasAndBuildings);
    std::vector<std::string> columns;
    for (const CWlpData* relAbs : {&project, &areasAndBuildings}) {
        for (const Cgroup& group : relAbs->Groups()) {
            if (SameKey(group.GroupAltKey, table))
                columns.insert(columns.end(), group.FieldAltKeys.begin(), group.FieldAltKeys.end());
        }
    }
    return columns;
}

// The record of the table an element of a group came from (0 for the first).
int32_t RecordOf(const CWlpData& gis, std::size_t group, std::size_t element)
{
    const std::vector<int32_t> records = gis.RecordNumbers(static_cast<int32_t>(group));
    return element < records.size() ? records[element] : static_cast<int32_t>(element);
}

// What the import refuses in the tables it read, before anything is converted: a column it
// reads that a table lacks (msg8340e), a cell of a number column that a spreadsheet saved as
// text and that holds no number or one the program does not carry (NumberCellCause; one that
// does is taken by the one number rule, as a number cell is), a count of the operating data that is none (negative: msg8340g), a flag
// of absolute heights that is neither yes nor no (msg8340h); each
// naming the table, the record and the field (CellRefusal). Empty
// when the tables hold nothing the import refuses.
std::string RefusedTableCell(CWlpData& gis, const std::string& folder)
{
    CWlpData declared;
    CreateProjectStructGIS(declared);
    for (std::size_t g = 1; g < gis.Groups().size(); ++g) {
        Cgroup& group = *gis.GroupAt(static_cast<int32_t>(g));
        const std::string table = platform::FindInputFile(folder + group.GroupKey + ".dbf");
        if (!IsFile(table))
            continue;
        for (const std::string& column : NeededColumns(group.GroupKey)) {
            if (FieldIndex(column, group.FieldDefs) < 0)
                return Format(msg8340e, {table, column});
        }
        const int32_t d = GroupIndex(group.GroupKey, declared.Groups());
        if (d < 0)
            continue;
        for (const RFieldDef& def : declared.Groups()[static_cast<std::size_t>(d)].FieldDefs) {
            const int32_t found = FieldIndex(def.Name, group.FieldDefs);
            const int32_t field = FieldIndex(def.Name, group.FieldKeys);
            const bool number = def.FieldType == ftInteger || def.FieldType == ftDouble;
            if (!number || found < 0 || field < 0 || group.FieldDefs[static_cast<std::size_t>(found)].FieldType != ftString)
                continue;
            for (std::size_t e = 0; e < group.ElemArr.size(); ++e) {
                if (static_cast<std::size_t>(field) >= group.ElemArr[e].Content.size())
                    continue;
                Astring& values = group.ElemArr[e].Content[static_cast<std::size_t>(field)];
                const std::string text = values.empty() ? std::string() : values.front();
                std::string cell;
                if (const std::string cause = NumberCellCause(NumberCell(text, def.Decimals, cell), text); !cause.empty())
                    return CellRefusal(table, RecordOf(gis, g, e), group.FieldDefs[static_cast<std::size_t>(found)].Name,
                                       cause);
                values = Astring{cell};
            }
        }
        for (const RCountColumn& count : kCountColumns) {
            const int32_t field = FieldIndex(count.column, group.FieldKeys);
            if (!SameKey(group.GroupKey, count.table) || field < 0)
                continue;
            for (std::size_t e = 0; e < group.ElemArr.size(); ++e) {
                const std::string text = CellText(group.ElemArr[e], field);
                bool admissible = false;
                try {
                    admissible = ReadCount(text, false) == ECountReading::Count;
                } catch (const std::exception&) {
                    admissible = false;
                }
                // The number as the user reads it, without the column's decimals ("-5", not "-5.0").
                double value = 0;
                const std::string shown = ReadProjectNumber(text, value) == EProjectNumber::Number ? FormatG(value) : text;
                if (!admissible)
                    return CellRefusal(table, RecordOf(gis, g, e), count.column, Format(msg8340g, {shown}));
            }
        }
        // A flag of absolute heights that is neither yes nor no would read as no: the absolute
        // heights of the GIS would become heights above the ground (a receiver 580 m up). An
        // empty flag says the heights are above the ground.
        for (const std::string& column : HeightFlagColumns(group.GroupKey)) {
            const int32_t field = FieldIndex(column, group.FieldKeys);
            if (field < 0)
                continue;
            for (std::size_t e = 0; e < group.ElemArr.size(); ++e) {
                if (static_cast<std::size_t>(field) >= group.ElemArr[e].Content.size())
                    continue;
                const std::string text = Trim(CellText(group.ElemArr[e], field));
                bool invalid = false;
                IsYes(text, invalid);
                if (!text.empty() && invalid)
                    return CellRefusal(table, RecordOf(gis, g, e), column, Format(msg8340h, {text}));
                group.ElemArr[e].Content[static_cast<std::size_t>(field)] = Astring{text};
            }
        }
    }
    return std::string();
}

// Where a line of the project an import writes comes from: the GIS table, the record and the
// column of the element and field that hold it (a point's column is its shapefile's field: the
// table is the shapefile). False when the line is none of an element's.
bool SourceOfLine(const CProjectText& text, int64_t lineNumber, const CWlpData& gui, const CWlpData& gis,
                  const std::string& folder, std::string& table, int32_t& record, std::string& column)
{
    for (const Cgroup& guiGroup : gui.Groups()) {
        const RProjectGroup* group = text.Group(guiGroup.GroupKey);
        const int32_t g = GroupIndex(guiGroup.GroupAltKey, gis.Groups());
        if (group == nullptr || g < 0)
            continue;
        for (std::size_t e = 0; e < group->Elements.size(); ++e) {
            const RProjectElement& element = group->Elements[e];
            const auto holds = [&text, lineNumber](std::size_t line) { return text.LineAt(line).Number == lineNumber; };
            for (const RProjectField& field : element.Fields) {
                if (!holds(field.Line) && std::none_of(field.Points.begin(), field.Points.end(), holds))
                    continue;
                const int32_t f = FieldIndex(field.Key, guiGroup.FieldKeys);
                const std::string alt =
                    f >= 0 && static_cast<std::size_t>(f) < guiGroup.FieldAltKeys.size() ? guiGroup.FieldAltKeys[static_cast<std::size_t>(f)] : "*";
                const bool shape = alt == "*" || alt.empty() || SameKey(field.Key, guiGroup.PolyKey);
                const std::string key = gis.Groups()[static_cast<std::size_t>(g)].GroupKey;
                table = platform::FindInputFile(folder + key + (shape ? ".shp" : ".dbf"));
                record = RecordOf(gis, static_cast<std::size_t>(g), e);
                column = shape ? field.Key : alt;
                return true;
            }
            if (text.LineAt(element.Line).Number == lineNumber) {
                table = platform::FindInputFile(folder + gis.Groups()[static_cast<std::size_t>(g)].GroupKey + ".dbf");
                record = RecordOf(gis, static_cast<std::size_t>(g), e);
                return true;
            }
        }
    }
    return false;
}

// A shooting house's height that the import made one above the ground from a number cell of
// the house's table, where the reading refuses it (`fault`): named at that cell, the column the
// user edited, with the value as written there and, for a height above the sea, the height
// above the ground and the range the reading takes. Empty when the fault is no such height.
std::string HouseHeightRefusal(const CProjectText& text, const RWlpLayoutFault& fault, const CWlpData& gis,
                               const std::string& folder)
{
    const RProjectGroup* houses = text.Group(cGroupSchuetzenhaus);
    const int32_t g = GroupIndex("Stand", gis.Groups());
    if (houses == nullptr || g < 0)
        return std::string();
    const Cgroup& stand = gis.Groups()[static_cast<std::size_t>(g)];
    const int32_t flag = FieldIndex("DK_Habs", stand.FieldKeys);
    for (std::size_t e = 0; e < houses->Elements.size() && e < stand.ElemArr.size(); ++e) {
        for (const RHouseHeight& height : kHouseHeights) {
            const RProjectField* field = houses->Elements[e].Find(height.Field);
            if (field == nullptr || text.LineAt(field->Line).Number != fault.LineNumber ||
                Trim(text.Value(field->Line, height.Value)) != Trim(fault.Value))
                continue;
            const int32_t column = FieldIndex(height.Column, stand.FieldKeys);
            if (column < 0)
                return std::string();
            const Relem& element = stand.ElemArr[e];
            const Astring cell = static_cast<std::size_t>(column) < element.Content.size()
                                     ? element.Content[static_cast<std::size_t>(column)]
                                     : Astring();
            // The number as the user reads it, without the column's decimals.
            std::string written = cell.empty() ? std::string() : Trim(cell.back());
            if (double value = 0; ReadProjectNumber(written, value) == EProjectNumber::Number)
                written = FormatG(value);
            bool invalid = false;
            const bool aboveSea = IsYes(CellText(element, flag), invalid);
            const std::string cause = aboveSea && fault.Kind == EWlpLayoutFault::OutOfRange
                                          ? Format(msg8342b, {written, Trim(fault.Value), fault.Low, fault.High})
                                          : fault.Text();
            return CellRefusal(platform::FindInputFile(folder + stand.GroupKey + ".dbf"), RecordOf(gis, static_cast<std::size_t>(g), e),
                               stand.FieldKeys[static_cast<std::size_t>(column)], cause);
        }
    }
    return std::string();
}

// The front-end field a point of a GIS group's shapes comes from: the group's point fields in
// their order (a source's place, then its target), then its polyline.
std::string PointField(const CWlpData& gui, const Cgroup& gisGroup, std::size_t point)
{
    const int32_t g = GroupIndex(gisGroup.GroupAltKey, gui.Groups());
    // The areas and buildings: their outline.
    if (g < 0)
        return "Koor";
    const Cgroup& group = gui.Groups()[static_cast<std::size_t>(g)];
    std::size_t k = 0;
    for (std::size_t f = 0; f < group.FieldKeys.size() && f < group.FieldAltKeys.size(); ++f) {
        if (group.FieldAltKeys[f] == "*" && k++ == point)
            return group.FieldKeys[f];
    }
    return group.PolyKey.empty() ? std::string("Koor") : group.PolyKey;
}

// The first point of the set's groups that lies in neither Swiss frame, as "<table>
// "<element>": <x> <y>"; empty when there is none. With the front-end structure `gui` (an
// export, whose set no import would take) the point's field is named too ("<table>
// "<element>", <field>: <x> <y>"), and a place not given (no numbers) is none of the set's.
std::string PointOutsideSwissFrames(const CWlpData& gis, const CWlpData* gui = nullptr)
{
    for (std::size_t g = 1; g < gis.Groups().size(); ++g) {
        const Cgroup& group = gis.Groups()[g];
        const int32_t nameField = FieldIndex("Name", group.FieldKeys);
        for (std::size_t e = 0; e < group.ElemArr.size(); ++e) {
            const std::vector<Astring>& points = group.ElemArr[e].PolyLine;
            for (std::size_t p = 0; p < points.size(); ++p) {
                const Astring& point = points[p];
                double x = 0;
                double y = 0;
                const bool numbers = point.size() >= 2 && ParseNumber(point[0], x) == 0 && ParseNumber(point[1], y) == 0;
                if ((numbers && InSwissFrame(x, y)) || (!numbers && gui != nullptr))
                    continue;
                const std::string label =
                    nameField < 0 ? "#" + std::to_string(e + 1) : CellText(group.ElemArr[e], nameField);
                return group.GroupKey + ".shp \"" + label + "\"" +
                       (gui != nullptr ? ", " + PointField(*gui, group, p) : std::string()) + ": " +
                       (point.size() > 0 ? point[0] : std::string()) + " " +
                       (point.size() > 1 ? point[1] : std::string());
            }
        }
    }
    return std::string();
}

bool EndsWithExe(const std::string& path)
{
    return path.size() >= 4 && SameKey(std::string_view(path).substr(path.size() - 4), ".exe");
}

void Line(const std::string& text)
{
    InfoAddLine(text);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A cell as the table writer puts it into the table: the field's values joined by tabs.
std::string CellText(const Relem& element, int32_t field)
{
    std::string text;
    if (field < 0 || static_cast<std::size_t>(field) >= element.Content.size())
        return text;
    const Astring& values = element.Content[static_cast<std::size_t>(field)];
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k > 0)
            text += '\t';
        text += values[k];
    }
    return text;
}

// A folder of this process's alone (mode 0700) in the system's temporary folder, in which the
// kernel reads a project as it stands or will stand: its files are links to where they are.
// It carries the name of the front end's check folders ("quarvel-check-<process id>-<six
// characters>"), so that a start of the front end removes one that a killed export or import
// left; it goes with what the kernel made in it, through descriptors, links as links.
class CKernelScratch {
public:
    CKernelScratch()
    {
        std::error_code error;
        fs::path temporary = fs::temp_directory_path(error);
        if (error)
            temporary = "/tmp";
        const std::string parent = platform::WithFinalDelimiter(platform::Utf8ToCp1252(temporary.string()));
        int cause = 0;
        mParentFd = OpenListedFolder(parent, cause);
        if (!mParentFd.Valid())
            return;
        static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        for (int attempt = 0; attempt < 100 && mLeaf.empty(); ++attempt) {
            std::string leaf = "quarvel-check-" + std::to_string(getpid()) + "-";
            for (int k = 0; k < 6; ++k)
                leaf += kLetters[random() % (sizeof(kLetters) - 1)];
            if (mkdirat(mParentFd.Get(), leaf.c_str(), 0700) == 0)
                mLeaf = leaf;
            else if (errno != EEXIST)
                return;
        }
        if (mLeaf.empty())
            return;
        mFd = platform::OpenFolder(mParentFd.Get(), mLeaf, false);
        if (mFd.Valid())
            mFolder = parent + platform::Utf8ToCp1252(mLeaf) + "/";
    }
    ~CKernelScratch()
    {
        if (!mFolder.empty())
            ForceRemoveDir(mFolder);
        else if (!mLeaf.empty())
            unlinkat(mParentFd.Get(), mLeaf.c_str(), AT_REMOVEDIR);
    }
    CKernelScratch(const CKernelScratch&) = delete;
    CKernelScratch& operator=(const CKernelScratch&) = delete;

    // The folder (Windows-1252, with its final "/"); empty when it could not be made.
    const std::string& Folder() const { return mFolder; }

    // Makes the folders of `relative` (system bytes, below the folder) and at its end a link to
    // `target` (a full path, Windows-1252). False when a step failed.
    bool Link(const fs::path& relative, const std::string& target) const
    {
        int at = mFd.Get();
        platform::UniqueFd below;
        for (const fs::path& part : relative.parent_path()) {
            const std::string name = part.string();
            if (mkdirat(at, name.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
            below = platform::OpenFolder(at, name, false);
            if (!below.Valid())
                return false;
            at = below.Get();
        }
        return symlinkat(platform::Cp1252ToUtf8(target).c_str(), at, relative.filename().string().c_str()) == 0;
    }

private:
    platform::UniqueFd mParentFd;
    platform::UniqueFd mFd;
    std::string mLeaf;
    std::string mFolder;
};

// The kernel's runs a project can be computed in: its receivers in a point run, unless it has
// none but a noise map; its noise map in a raster run; each with its weather situations where
// it has some.
std::vector<RProjectRun> ProjectRuns(const CProjectText& text)
{
    const auto elements = [&text](std::string_view group) {
        const RProjectGroup* found = text.Group(group);
        return found == nullptr ? std::size_t{0} : found->Elements.size();
    };
    const bool map = elements(cGroupLaermkarte) > 0;
    const bool meteo = elements(cGroupMeteosituation) > 0;
    std::vector<RProjectRun> runs;
    if (!map || elements(cGroupEmpfangspunkt) > 0)
        runs.push_back({EProjectReader::Kernel, false, meteo});
    if (map)
        runs.push_back({EProjectReader::Kernel, true, meteo});
    return runs;
}

// What the kernel's runs of the project refuse by the table of needs alone, which asks nothing
// of the kernel's tables: a group without the elements a run needs (no source, no receiver
// point, more than one noise map), a field an element lacks, a value that is no number, not
// given where needed or out of its range; in the kernel's words, naming `projectFile`, in the
// order the kernel says them (the elements a group holds once its inputs are read). Empty when
// the table takes every run.
std::string NeedsRefusal(const CProjectText& text, const std::string& projectFile)
{
    for (const RProjectRun& run : ProjectRuns(text)) {
        const std::optional<RProjectLack> lack = FirstLack(text, run, projectFile);
        if (lack && lack->Kind != EProjectLack::Elements)
            return lack->Text;
        if (const std::optional<RWlpLayoutFault> fault = FirstValueFault(text, run))
            return msgBadErrReading.Text() + projectFile + "; " + fault->Text();
        if (lack)
            return lack->Text;
    }
    return std::string();
}

// The kernel's verdict on a project (read as `text`; its file `projectFile` in `projectDir`)
// as it stands or, for an import, as it will stand: what the kernel of `kernelFolder` refuses
// in the project's inputs in each run kind the project can be computed in (its receivers in a
// point run, unless it has none but a noise map; its noise map in a raster run), with its
// weather situations where it has some, in its words; empty when it takes the project. The
// kernel reads a scratch folder in which the files it takes from the project's folder (the
// project, the parameter file, the files of "Globale_Daten") are links to where `where` finds
// them (given the file in the project's folder; empty when there is none): nothing is written
// beside the project (the kernel notes its triage of the buildings beside them), and its words
// name the files in the project's folder. Empty too, with a line in the window that names the
// missing file, when `kernelFolder` holds no kernel's path file or the path file names a table
// of the kernel that is not there: without a kernel there is no kernel's verdict, only that
// of its table of needs (NeedsRefusal), and a line in the window says what was not checked.
std::string KernelRefusal(const CProjectText& text, const std::string& kernelFolder, const std::string& projectDir,
                          const std::string& projectFile,
                          const std::function<std::string(const std::string&)>& where)
{
    if (kernelFolder.empty()) {
        Line(msg8543.Text() + kernelFolder + "PathsQuarvel.txt");
        Line(msg8543a);
        return NeedsRefusal(text, projectFile);
    }
    // The kernel's own tables, where its path file names them. A path file the kernel does not
    // trust (another user's, one others may write) is refused in its words; without one it can
    // read there is no kernel, only the table of needs.
    CFileNameProcessingQuarvel kernel(nullptr, nullptr, kernelFolder, where(projectFile));
    if (std::string pathsFault; !kernel.Check(pathsFault)) {
        if (kernel.mPathsRefused)
            return pathsFault;
        Line(msg8543.Text() + kernelFolder + "PathsQuarvel.txt");
        Line(msg8543a);
        return NeedsRefusal(text, projectFile);
    }
    for (const std::string* table : {&kernel.mFreqTableFile, &kernel.mAreaDbFile, &kernel.mSurfaceTypesFile,
                                     &kernel.mAbsorptionFile, &kernel.mInsulationFile, &kernel.mSurfaceStructuresFile,
                                     &kernel.mWeaponsFile}) {
        if (!IsFile(*table)) {
            Line(msg8543.Text() + *table);
            Line(msg8543a);
            return NeedsRefusal(text, projectFile);
        }
    }
    // The names the kernel joins to the project folder, as it joins them, from the path file it
    // judged and read.
    std::vector<std::string> names = {platform::NamePart(projectFile)};
    CStrList paths(kernel.mPathsFile, kernel.mPathsLines);
    try {
        paths.ConvertToSimpleFormat();
    } catch (const EListError&) {
        // A path file without lines names no parameter file: the kernel refuses that itself.
    }
    if (const std::string parameter = Trim(paths.Values("Parameter"));
        !parameter.empty() && !platform::IsAbsolutePath(platform::NormalizePath(parameter)))
        names.push_back(parameter);
    if (const RProjectGroup* global = text.Group(cGroupGlobaleDaten); global != nullptr && !global->Elements.empty()) {
        for (const RProjectField& field : global->Elements.front().Fields) {
            const std::string value = Trim(text.Value(field.Line, 0));
            if (!value.empty())
                names.push_back(value);
        }
    }
    // Where a name climbs above the project folder ("..\Gelaende.txt"), the project lies as deep
    // in the scratch folder.
    std::vector<fs::path> relatives;
    std::size_t depth = 0;
    for (const std::string& name : names) {
        // The kernel appends a name to the project folder, a leading "/" included.
        const fs::path relative =
            fs::path(platform::Cp1252ToUtf8(platform::NormalizePath(name))).lexically_normal().relative_path();
        std::size_t up = 0;
        for (const fs::path& part : relative) {
            if (part != "..")
                break;
            ++up;
        }
        depth = std::max(depth, up);
        relatives.push_back(relative);
    }
    const CKernelScratch scratch;
    if (scratch.Folder().empty())
        return std::string();
    fs::path base;
    for (std::size_t d = 0; d < depth; ++d)
        base /= "p";
    std::vector<fs::path> linked;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const fs::path place = (base / relatives[n]).lexically_normal();
        const std::string target = where(ProjectPath(projectDir, names[n]));
        if (target.empty() || !place.has_filename() || std::find(linked.begin(), linked.end(), place) != linked.end())
            continue;
        if (!scratch.Link(place, target))
            return std::string();
        linked.push_back(place);
    }
    const std::string stagedDir =
        scratch.Folder() + (base.empty() ? std::string() : platform::Utf8ToCp1252(base.string()) + "/");
    std::string refusal;
    for (const RProjectRun& run : ProjectRuns(text)) {
        if (KernelInputsRefusal(run.Raster ? "R" : "P", run.Meteo ? "BM" : "B", kernelFolder,
                                stagedDir + platform::NamePart(projectFile), refusal) != 0)
            break;
        refusal.clear();
    }
    // The kernel named the files where it read them: they are the project's.
    for (std::size_t at = refusal.find(stagedDir); at != std::string::npos; at = refusal.find(stagedDir, at)) {
        refusal.replace(at, stagedDir.size(), projectDir);
        at += projectDir.size();
    }
    return refusal;
}

// The line of `file` that a refusal names right after the file ("<file>; <line label> <n>:"),
// 0 when it names none.
int64_t LineNamedAfter(const std::string& refusal, const std::string& file)
{
    const std::size_t at = refusal.find(file + "; ");
    if (file.empty() || at == std::string::npos)
        return 0;
    const std::size_t from = at + file.size() + 2;
    const std::size_t colon = refusal.find(':', from);
    const std::size_t digit = refusal.find_first_of("0123456789", from);
    if (digit == std::string::npos || colon == std::string::npos || digit > colon)
        return 0;
    int64_t line = 0;
    for (std::size_t k = digit; k < refusal.size() && refusal[k] >= '0' && refusal[k] <= '9' && line < (INT64_MAX / 10 - 9); ++k)
        line = line * 10 + (refusal[k] - '0');
    return line;
}

} // namespace

CImportExport::CImportExport() : mC(std::make_unique<C>()) {}

CImportExport::~CImportExport() = default;

bool CImportExport::SetPrgPathName(const std::string& path)
{
    std::string program = platform::NormalizePath(path);
    // The kernel is a Linux executable: a name with ".exe" means the program without it.
    if (EndsWithExe(program))
        program.resize(program.size() - 4);
    const std::string found = platform::FindInputFile(program);
    mPrgDir = platform::FolderPart(found);
    if (IsFile(found)) {
        mPrgPathName = found;
        return true;
    }
    if (IsFolder(mPrgDir.empty() ? std::string() : mPrgDir)) {
        mPrgPathName = platform::FindInputFile(mPrgDir + kDefaultKernelProgram);
    } else {
        mPrgDir.clear();
        mPrgPathName = kDefaultKernelProgram;
    }
    return false;
}

bool CImportExport::SetImpPath(const std::string& folder)
{
    mImpDir = platform::WithFinalDelimiter(platform::NormalizePath(folder));
    return true;
}

bool CImportExport::SetExpPath(const std::string& folder)
{
    mExpDir = platform::WithFinalDelimiter(platform::NormalizePath(folder));
    return true;
}

void CImportExport::SetProjectPathName(const std::string& path)
{
    NameProject(path);
    MakeFolder(mProjectDir);
    MakeFolder(mImpExpDir);
}

void CImportExport::NameProject(const std::string& path)
{
    mProjectPathName = ProjectFileOf(path);
    mProjectDir = platform::FolderPart(mProjectPathName);
    const std::string name = platform::NamePart(mProjectPathName);
    mProjectName = name.substr(0, name.size() - 4);
    mImpExpDir = mProjectDir + "ImpExp/";
    mGisSaveFile = mImpExpDir + "GISimportSave.txt";
    mOpA7File = mProjectDir + mProjectName + "_BetriebA7.txt";
    mOpA9File = mProjectDir + mProjectName + "_BetriebA9.txt";
}

bool CImportExport::ReadKernelPaths()
{
    for (std::string& path : mKernelPaths)
        path.clear();
    mKernelPathsRefusal.clear();
    if (mPrgDir.empty())
        return false;
    // Read as the kernel reads it: only the user's own or root's file that no one else may
    // write, from what was opened and judged.
    const std::string pathsFile = platform::FindInputFile(mPrgDir + "PathsQuarvel.txt");
    Astring lines;
    platform::RUntrusted refused;
    int error = 0;
    if (!ReadOwnLines(pathsFile, lines, refused, error)) {
        mKernelPathsRefusal = UntrustedFileText(platform::NormalizePath(pathsFile), refused);
        return false;
    }
    CStrList list(pathsFile, lines);
    try {
        list.ConvertToSimpleFormat();
    } catch (const EListError&) {
        // A path file without lines names no path: every key falls back to the project folder.
    }
    for (int32_t k = 0; k < kpCount; ++k) {
        const std::string value = list.IndexOfName(kKernelKeys[k]) >= 0 ? list.Values(kKernelKeys[k]) : std::string();
        std::string path = ExpandFileName(platform::JoinPath(mProjectDir, value));
        // The output paths are folders, written with or without a final delimiter ("Ausgabe\Resultate"),
        // as the kernel reads them: without it the folder's parent would be taken.
        if (k != kpParameter)
            path = platform::WithFinalDelimiter(path);
        mKernelPaths[static_cast<std::size_t>(k)] = path;
    }
    return true;
}

int32_t CImportExport::ImportGISprojectMaster(const std::string& importFolder, std::string& topo,
                                              std::string& topo2, std::string& topo3, std::string& image,
                                              std::string& image2, std::string& image3,
                                              std::string& areasTable, std::string& buildingsTable,
                                              std::string& projectFile, std::string& kernel,
                                              std::string& frontEndKernel, std::string& message)
{
    message.clear();
    SetImpPath(importFolder);
    std::string programFolder, projectFolder, kernelFolder, kernelProgram;
    ReadPathsP(programFolder, projectFolder, kernelFolder, kernelProgram);
    frontEndKernel = kernelFolder + kernelProgram;

    CImpExpMapper& project = mC->mProject;
    // A former export may have left other groups in the front-end data; the import needs
    // exactly the declared ones.
    project.mGUIdata->ClearAll();
    CreateProjectStructGUI(*project.mGUIdata);
    if (!project.mRelAbsData)
        project.mRelAbsData = std::make_shared<CWlpData>();
    project.mRelAbsData->ClearAll();
    CreateRelAbsStructGUI(*project.mRelAbsData);
    project.mGISdata->ClearAll();
    CreateProjectStructGIS(*project.mGISdata);

    const std::string master = platform::FindInputFile(mImpDir + "Master.dbf");
    if (!IsFile(master)) {
        // The folder it was looked for in: a folder typed or chosen wrongly shows at once.
        message = msg8339.Text() + " " + msgDir.Text() + ": " + mImpDir;
        return 5;
    }
    CWlpData& gis = *project.mGISdata;
    if (!gis.ReadSHPprojectMaster(master)) {
        // A master whose one record a spreadsheet flagged deleted names no file: said as such,
        // not as a table that could not be read.
        const bool deleted = gis.GroupAt(0) != nullptr && gis.GroupAt(0)->ElemArr.empty() && gis.FileRecords(0) > 0;
        message = deleted ? Format(msg8338a, {master, int64_t{1}}) : msg8338.Text();
        return 6;
    }
    // A master of more records than one: the import could take only one of them, and the
    // project it writes would hold the global data twice.
    if (const std::size_t records = gis.GroupAt(0)->ElemArr.size(); records > 1) {
        message = Format(msg8338b, {master, static_cast<int64_t>(records)});
        return 6;
    }
    std::string* outputs[] = {&topo, &topo2, &topo3, &image, &image2, &image3, &areasTable, &buildingsTable,
                              &projectFile, &kernel};
    for (int32_t k = 0; k < 10; ++k)
        *outputs[k] = MasterValue(gis, kMasterColumns[k]);
    return 0;
}

int32_t CImportExport::ChangeGISprojectMaster(const std::string& topo, const std::string& topo2,
                                              const std::string& topo3, const std::string& image,
                                              const std::string& image2, const std::string& image3,
                                              const std::string& areasTable,
                                              const std::string& buildingsTable,
                                              const std::string& projectFile, const std::string& kernel,
                                              std::string& message)
{
    const std::string* values[] = {&topo,       &topo2,          &topo3,       &image,  &image2,
                                   &image3,     &areasTable,     &buildingsTable, &projectFile, &kernel};
    CWlpData& gis = *mC->mProject.mGISdata;
    for (int32_t k = 0; k < 10; ++k)
        PutMasterValue(gis, kMasterColumns[k], *values[k]);
    message.clear();
    return 0;
}

// What one import run needs beside the engine: the question switch, the files it wrote and
// whether a file could not be written.
class CImportExport::Run {
public:
    // A run `onlyForReading` copies nothing: a copy is read where it comes from, for the
    // kernel's check of the set before the questions.
    Run(bool doAsk, const std::string& projectDir, const std::string& projectName, bool onlyForReading = false)
        : mDoAsk(doAsk), mOnlyForReading(onlyForReading), mProjectDir(projectDir), mProjectName(projectName)
    {
    }

    // Permission to write an item: its switch must be on (with and without questions); with
    // questions an existing target is asked for.
    bool Permitted(bool itemSwitch, const std::string& target) const
    {
        if (!itemSwitch)
            return false;
        return !mDoAsk || BoxAskFileOverwrite(target);
    }

    void Wrote(const std::string& file) { mWritten.push_back(file); }

    // The name under which `target` is written: its temporary beside it, under a name no one
    // can foresee (its writer's first open makes it anew). What a killed import left there for
    // it goes first.
    static std::string Temporary(const std::string& target)
    {
        platform::RemoveLeftTemporariesOf(target);
        return platform::UnforeseenTemporaryName(target);
    }
    // `target`, written under `temporary` (from Temporary(target)), joins the import's set,
    // which is put in place whole by Commit: a run that stops before leaves the user's project
    // as it was.
    void Add(const std::string& target, const std::string& temporary)
    {
        mSet.AddFile(target, temporary);
        mTargets.push_back(target);
        mTemporaries[platform::NormalizePath(target)] = temporary;
    }
    // Where `target` will be read once the set is in place: the temporary it is written under,
    // else the file that stands there (empty when none does).
    std::string Where(const std::string& target) const
    {
        const auto written = mTemporaries.find(platform::NormalizePath(target));
        if (written != mTemporaries.end())
            return written->second;
        const std::string found = platform::FindInputFile(target);
        return IsFile(found) ? found : std::string();
    }
    // Puts the set in place; false (FailedFile and its cause in the window) when that failed.
    bool Commit()
    {
        if (mSet.Commit())
            return true;
        Failed(FileFailureText(FileAction::Write, mSet.FailedFile(), mSet.FailedError()));
        return false;
    }
    const std::string& FailedFile() const { return mSet.FailedFile(); }

    // A target refused (outside the project): its line, and the import no longer closes as a
    // success.
    void NotWritten(const std::string& file)
    {
        Line(msgWriteErr.Text() + file);
        mNotWritten = true;
    }
    // A file or folder of the import that could not be written: its line (name and cause) in
    // the window, also the last failure for an abort's message.
    void Failed(const std::string& line)
    {
        Line(line);
        mLastFailure = line;
        mNotWritten = true;
    }
    bool AnyNotWritten() const { return mNotWritten; }
    // `target` belongs to the set.
    bool Writes(const std::string& target) const
    {
        return mTemporaries.count(platform::NormalizePath(target)) != 0;
    }
    const std::string& LastFailure() const { return mLastFailure; }

    // Writes `target` through `write` (given the name to write, its temporary) into the set;
    // false, the failure named with the error of the call that failed, when a folder stands
    // in its place or the write failed: the target then stays as it was.
    // A copy's source that could not be read (`unreadSource`, set by `write`) is named in
    // place of the target.
    bool WriteInto(const std::string& target, const std::function<bool(const std::string&)>& write,
                   const std::string* unreadSource = nullptr)
    {
        Wrote(target);
        int error = EISDIR;
        if (!IsFolder(target)) {
            const std::string temporary = Temporary(target);
            errno = 0;
            if (write(temporary)) {
                Add(target, temporary);
                return true;
            }
            error = errno;
        }
        Failed(CopyFailure(unreadSource != nullptr ? *unreadSource : std::string(), target, error));
        return false;
    }

    // A copy of an existing source over the project's target; a failed copy is reported and
    // leaves the target as it was.
    void Copy(const std::string& source, const std::string& value)
    {
        const std::string target = ProjectPath(mProjectDir, value);
        if (!IsFile(source))
            return;
        CopyTo(platform::FindInputFile(source), target);
    }

    // A copy into the set; a target that cannot take it (a folder in its place) or a failed
    // copy is reported, and the target stays as it was.
    void CopyTo(const std::string& source, const std::string& target)
    {
        if (mOnlyForReading) {
            mTemporaries[platform::NormalizePath(target)] = source;
            return;
        }
        std::string unread;
        WriteInto(
            target,
            [&source, &unread](const std::string& temporary) {
                bool reading = false;
                errno = CopyIntoTemporary(source, temporary, reading);
                if (errno != 0 && reading)
                    unread = source;
                return errno == 0;
            },
            &unread);
    }

    // Deletes this project's earlier results in an output folder: those of `outputs` (the
    // names the kernel and the rating program write for the project) that lie there, unless the
    // folder is the project folder, holds a file this import wrote, or is a symbolic link.
    void DeleteResults(const std::string& path, const char* label, const std::vector<std::string>& outputs) const;

private:
    bool mDoAsk;
    bool mOnlyForReading;
    std::string mProjectDir;
    std::string mProjectName;
    std::vector<std::string> mWritten;
    bool mNotWritten = false;
    std::string mLastFailure;
    platform::CFileSet mSet;
    std::vector<std::string> mTargets;
    std::map<std::string, std::string> mTemporaries;
};

namespace {

const char* const kDeleteLabels[kpCount] = {"",         "(basic)", "(meteo)",  "(reflect)", "(forest)",
                                            "(details)", "(plot)", "(status)", "(log)",     "(error)"};

// The message of a missing source: its path, or the column's name when it names no file.
std::string MissingSource(const std::string& value, const std::string& source, const Alangu& column)
{
    if (platform::NamePart(value).empty())
        return column.Text() + " " + msg8635.Text();
    return msg8543.Text() + source;
}

// Receivers whose building is none of the GIS project's buildings: the rating program would
// find no building for them (and so no limit values), without a word. One line each.
void ReportUnknownBuildings(CWlpData& project, const CWlpData& areasAndBuildings)
{
    std::vector<std::string> buildings;
    const int32_t b = GroupIndex(cFieldGebaeudeUmlaut, areasAndBuildings.Groups());
    if (b >= 0) {
        const Cgroup& group = areasAndBuildings.Groups()[static_cast<std::size_t>(b)];
        const int32_t name = FieldIndex("ObjectID", group.FieldKeys);
        for (const Relem& element : group.ElemArr)
            buildings.push_back(CellText(element, name));
    }
    const CBuildingReferences known(buildings);
    if (!project.SelGroup(cGroupEmpfangspunkt))
        return;
    for (int32_t e = 0; e < project.GetCurrGroupElementsCount(); ++e) {
        std::string receiver, building;
        if (!project.SelElement(e) || !project.GetField(cFieldGebaeudeUmlaut, building) || Trim(building).empty())
            continue;
        project.GetField("Name", receiver);
        if (!known.Names(building))
            Line(msg8504a.Text() + Quoted(receiver) + " -> " + Quoted(building));
    }
}

bool IsLink(const std::string& folder)
{
    std::error_code error;
    return fs::is_symlink(platform::Cp1252ToUtf8(platform::WithoutFinalDelimiter(folder)), error);
}

// The files of `outputs` that lie in `folder` (path) as regular files (system bytes), none
// when the folder cannot be opened; the folder is opened without following a link. A name is
// the programs' name as they write it: a file that only begins like one is the user's.
std::vector<std::string> ProjectResults(const platform::UniqueFd& fd, const std::string& folder,
                                        const std::vector<std::string>& outputs)
{
    std::vector<std::string> names;
    std::vector<platform::FolderEntry> entries;
    if (!fd.Valid() || !platform::ListFolder(fd.Get(), entries))
        return names;
    std::vector<std::string> ours;
    for (const std::string& output : outputs) {
        if (!platform::NamePart(output).empty() && SameFolder(platform::FolderPart(output), folder))
            ours.push_back(platform::Cp1252ToUtf8(platform::NamePart(output)));
    }
    for (const platform::FolderEntry& entry : entries) {
        if (entry.kind == platform::EntryKind::File && std::find(ours.begin(), ours.end(), entry.name) != ours.end())
            names.push_back(entry.name);
    }
    return names;
}

} // namespace

void CImportExport::Run::DeleteResults(const std::string& path, const char* label,
                                       const std::vector<std::string>& outputs) const
{
    if (path.empty())
        return;
    const std::string folder = platform::WithFinalDelimiter(path);
    bool protectedFolder = SameFolder(folder, mProjectDir) || IsLink(folder);
    for (const std::string& file : mWritten)
        protectedFolder = protectedFolder || SameFolder(folder, platform::FolderPart(file));
    const std::string notDeleted = msg8571.Text() + label + " " + folder;
    if (protectedFolder) {
        Line(notDeleted);
        return;
    }
    const platform::UniqueFd fd = OpenListedFolder(folder);
    const std::vector<std::string> results = ProjectResults(fd, folder, outputs);
    if (results.empty())
        return;
    if (mDoAsk && BoxYesNo(msg8547a.Text() + "\n\r" + folder, folder) != mrYes) {
        Line(notDeleted);
        return;
    }
    for (const std::string& name : results)
        unlinkat(fd.Get(), name.c_str(), 0);
}

int32_t CImportExport::ImportGISprojectData(std::string& message)
{
    message.clear();
    C& c = *mC;
    CWlpData& gis = *c.mProject.mGISdata;
    const auto abort = [&message](int32_t code, const std::string& text) {
        message = text;
        Line(msg8502.Text() + text);
        return code;
    };

    InfoClear();
    InfoShow();
    Line(kDashes);
    Line(msg8499);
    Line(kDashes);
    Line(msg8540.Text() + mImpDir);
    // A project whose name leaves no room for the names derived from it (its operating-data
    // files, the kernel's results) would be written in part before a late failure: it is
    // refused before anything is asked or written, with the kernel's own refusal.
    const std::string refusal = PathRefusal(ProjectFileOf(MasterValue(gis, "WlpPath")), kLongestDerivedTail);
    if (!refusal.empty())
        return abort(kProjectPathRefused, refusal);
    // A set in degrees or in a projection other than the Swiss frames would be imported as if
    // its numbers were metres of LV03 or LV95.
    const std::string foreign = ForeignProjection(gis, mImpDir);
    if (!foreign.empty())
        return abort(kForeignProjection, msg8501b.Text() + foreign);
    // A set whose export was killed between the renames of its files: tables of one export
    // beside shapes of another.
    const std::string journal = IncompleteSet(gis, mImpDir);
    if (!journal.empty())
        return abort(20, msg8340a.Text() + journal);

    Line(msg8500);
    std::string value[mcCount], source[mcCount];
    for (int32_t k = 0; k < mcCount; ++k) {
        value[k] = MasterValue(gis, kMasterColumns[k]);
        source[k] = mImpDir + platform::NamePart(value[k]);
    }

    // Sources: a missing first terrain model, picture, area or building table stops the
    // import; a missing second or third only gets a line, which names the file. Where the
    // master names no second or third file, none is missing and no line is written (the
    // line would name the import folder alone, as if a file were missing there).
    const struct {
        bool on;
        int32_t column;
        int32_t code; // 0: only a line
        const Alangu& name;
    } checks[] = {{mDoTopo, mcTopo, 33, msg8316},   {mDoTopo2, mcTopo2, 0, msg8316},  {mDoTopo3, mcTopo3, 0, msg8316},
                  {mDoImag, mcImage, 34, msg8317},  {mDoImag2, mcImage2, 0, msg8317}, {mDoImag3, mcImage3, 0, msg8317},
                  {mDoArea, mcArea, 35, msg8318},   {mDoBldg, mcBldg, 36, msg8319}};
    for (const auto& check : checks) {
        if (!check.on || IsFile(source[check.column]))
            continue;
        if (check.code != 0)
            return abort(check.code, MissingSource(value[check.column], source[check.column], check.name));
        if (platform::NamePart(value[check.column]).empty())
            continue;
        message = msg8543.Text() + source[check.column];
        Line(message);
    }

    Line(msg8501);
    const std::string unread = ReadGroups(gis, mImpDir);
    // Tables that declared UTF-8 (the master's among them, read before) say what they lost.
    for (const RReplacedTexts& table : gis.ReplacedTexts())
        Line(Format(msg8501a, {table.File, table.Count}));
    if (!unread.empty())
        return abort(20, msg8340b.Text() + unread);
    // What a spreadsheet left in the tables that no calculation could take as it stands.
    const std::string refusedCell = RefusedTableCell(gis, mImpDir);
    if (!refusedCell.empty())
        return abort(20, msg8340b.Text() + refusedCell);
    // Before the project's folders are made: coordinates in neither Swiss frame are no project.
    const std::string outside = PointOutsideSwissFrames(gis);
    if (!outside.empty())
        return abort(kOutsideSwissFrames, msg8501c.Text() + outside);

    // The project folder is made for the checks, which write beside the project; the
    // exchange folder only for the GIS contents. Declared before the run, whose temporaries
    // in them go first: a refused import takes away the folders it made, left empty again.
    NameProject(value[mcWlp]);
    C::CRunFolders made(c.mMadeFolders);
    MakeFolder(mProjectDir, &c.mMadeFolders);
    SetPrgPathName(value[mcKernel]);
    // What an import or a save that no longer runs left in the project's folder.
    platform::RemoveLeftTemporaries(mProjectDir);
    if (!c.mProject.MakeMapping())
        return abort(30, msg8341);

    Line(msg8503.Text() + platform::NamePart(value[mcTopo]));
    std::string terrain = source[mcTopo];
    if (!IsFile(terrain) && !mDoTopo)
        terrain = platform::JoinPath(mProjectDir, value[mcTopo]);
    if (platform::NamePart(value[mcTopo]).empty() || !IsFile(terrain))
        return abort(35, msg8564);
    c.mDtm.SwitchLoggerOff();
    c.mDtm.LoadFile(platform::FindInputFile(terrain));
    c.mCheck.SetArea(c.mDtm.Width, c.mDtm.Height, c.mDtm.LV95, c.mDtm.W, c.mDtm.S, c.mDtm.SafetyMargin());
    c.mProject.SetMap(&c.mDtm, &c.mCheck);
    c.mAreaBldg.SetMap(&c.mDtm, &c.mCheck);

    Line(msg8504);
    if (!GIStoGUI(c.mProject))
        return abort(40, msg8342);
    CreateProjectStructAreaBuildings(c.mAreaBldg);
    if (!c.mAreaBldg.MakeMapping())
        return abort(50, msg8343);
    if (!GISmoreToGUI(c.mAreaBldg))
        return abort(80, msg8344);
    ReportUnknownBuildings(*c.mProject.mGUIdata, *c.mAreaBldg.mGUIdata);
    // A table the master places outside the project folder refuses the set too.
    const int32_t tableOutside = TableOutsideProject();
    if (tableOutside != 0)
        return abort(tableOutside, msg8345);
    // The project as it would be written, read as the calculation reads it: what it refuses (a
    // value of its range, a height it cannot take) is refused here, before anything is asked
    // or written, naming the table, the record and the field it came from.
    const std::string refusedProject = ImportedProjectRefusal();
    if (!refusedProject.empty())
        return abort(40, msg8342.Text() + " " + refusedProject);

    // With questions, the set the switches allow is first read by the kernel: a set it refuses
    // asks nothing, and no user answers questions for an import that then does not take place.
    // A question answered No changes the project the kernel reads; that project is checked
    // again below, after the answers.
    if (mDoAsk) {
        if (const std::string refusedByKernel = KernelRefusalBeforeQuestions(value, source); !refusedByKernel.empty())
            return abort(40, msg8342.Text() + " " + refusedByKernel);
        if (const std::string offTerrain = AbsoluteHeightOffTheTerrain(); !offTerrain.empty())
            return abort(40, msg8342.Text() + " " + offTerrain);
    }

    Run run(mDoAsk, mProjectDir, mProjectName);
    // A failure to write names its file and cause after the step's own words.
    const auto failed = [&run, &abort](int32_t code, const Alangu& step) {
        return abort(code, run.LastFailure().empty() ? step.Text() : step.Text() + " " + run.LastFailure());
    };
    int32_t code = WriteTables(run);
    if (code != 0)
        return failed(code, msg8345);
    code = WriteOperationFiles(run);
    if (code != 0)
        return failed(code, code == 110 ? msg8346 : msg8347);

    if (run.Permitted(mDoProject, mProjectPathName)) {
        Line(msg8508.Text() + mProjectPathName);
        const CWlpData& project = *c.mProject.mGUIdata;
        if (!run.WriteInto(mProjectPathName,
                           [&project](const std::string& temporary) { return project.WriteWlpProject(temporary); }))
            return failed(130, msg8348);
    } else {
        Line(msg8569.Text() + mProjectPathName);
    }

    CopyTerrainAndPictures(run, value, source);
    const bool kernelPaths = CopyParameter(run);
    // The GIS contents the next export starts from belong to the set: an export of the project
    // beside the contents another import saved would give its points that import's attributes.
    // A contents file that cannot be written leaves the earlier one and its line in the window.
    Line(msg8657.Text() + mGisSaveFile);
    MakeFolder(mImpExpDir, &c.mMadeFolders);
    const std::string gisTemporary = Run::Temporary(mGisSaveFile);
    errno = 0;
    if (gis.SaveWlp(gisTemporary)) {
        run.Add(mGisSaveFile, gisTemporary);
    } else {
        // The file and why, after the step's own words: a link of another user's on the way
        // names that link.
        const int cause = errno;
        platform::DiscardFile(gisTemporary);
        Line(msg8658.Text() + " " + WriteFailure(mGisSaveFile, cause));
    }
    // The project as it will stand, with the terrain, tables and parameters it will have, read
    // by the kernel: what the kernel refuses (a point off the terrain, a surface type its tables
    // do not know) is refused before anything is replaced, named at the GIS table, record and
    // field where its words name the line.
    if (const std::string refusedByKernel = ImportedKernelRefusal(run); !refusedByKernel.empty())
        return abort(40, msg8342.Text() + " " + refusedByKernel);
    if (const std::string offTerrain = AbsoluteHeightOffTheTerrain(); !offTerrain.empty())
        return abort(40, msg8342.Text() + " " + offTerrain);
    // Asked once the set passed every check, the kernel's included: a refused set asks nothing,
    // and no user agrees to lose his results for an import that then does not take place.
    const bool deleteResults = BoxYesNo(msg8612, msg8610) == mrYes;
    // The project, its tables, operating data, copies and GIS contents replace the earlier
    // ones together.
    if (!run.Commit()) {
        const std::string file = run.FailedFile();
        if (file == mOpA7File || file == mOpA9File)
            return failed(file == mOpA7File ? 110 : 120, file == mOpA7File ? msg8346 : msg8347);
        return failed(file == mProjectPathName ? 130 : 90, file == mProjectPathName ? msg8348 : msg8345);
    }
    if (kernelPaths)
        DeleteEarlierResults(run, deleteResults);

    c.mDtm.ClearMap();
    Line(msg8549.Text() + mProjectPathName);
    Line(kDashes);
    // A file named above as not written: the project is not what the GIS set holds.
    Line(run.AnyNotWritten() ? msg8511a : msg8511);
    Line(kDashes);
    Line("");
    made.Keep();
    return 0;
}

namespace {

// The area and building tables of an import: master column, item switch, group, the window's
// lines and the abort code of a failure.
struct RTableItem {
    const char* column;
    bool on;
    std::string_view group;
    const Alangu& writing;
    const Alangu& skipped;
    int32_t code;
};

} // namespace

std::string CImportExport::ImportedProjectRefusal() const
{
    const CWlpData& gui = *mC->mProject.mGUIdata;
    const CWlpData& gis = *mC->mProject.mGISdata;
    const std::string temporary = Run::Temporary(mProjectPathName);
    if (!gui.WriteWlpProject(temporary)) {
        // Not written here, not written in place either: the write names the file and cause.
        platform::DiscardFile(temporary);
        return std::string();
    }
    std::string refusal;
    {
        const CProjectText text = CProjectText::FromFile(temporary);
        const RProjectRun run{EProjectReader::GisExport};
        // The reading's words, named at the table, record and field the line came from.
        const auto named = [&](int64_t line, const std::string& words, const std::string& field = std::string()) {
            std::string table;
            std::string column;
            int32_t record = 0;
            if (!SourceOfLine(text, line, gui, gis, mImpDir, table, record, column))
                return words;
            return CellRefusal(table, record, field.empty() ? column : field, words);
        };
        if (const std::optional<RWlpLayoutFault>& fault = text.Fault()) {
            refusal = named(fault->LineNumber, fault->Text());
        } else if (const std::optional<RProjectLack> lack = FirstLack(text, run, mProjectPathName)) {
            refusal = lack->Kind == EProjectLack::Field ? named(lack->LineNumber, lack->Fault, lack->Field) : lack->Text;
        } else if (const std::optional<RWlpLayoutFault> number = FirstValueFault(text, run)) {
            refusal = HouseHeightRefusal(text, *number, gis, mImpDir);
            if (refusal.empty())
                refusal = named(number->LineNumber, number->Text());
        } else if (const std::vector<std::string> elements = CTriformCombinedInputs::RefusedElements(temporary);
                   !elements.empty()) {
            refusal = NamedAtSource(text, elements.front(), temporary);
        }
    }
    CProjectText::ForgetLastFile();
    platform::DiscardFile(temporary);
    return refusal;
}

std::string CImportExport::AbsoluteHeightOffTheTerrain() const
{
    C& c = *mC;
    const CWlpData& gis = *c.mProject.mGISdata;
    int32_t g = 0, e = 0, p = 0;
    if (!c.mProject.FirstAbsoluteOffTheTerrain(g, e, p))
        return std::string();
    const Cgroup& group = gis.Groups()[static_cast<std::size_t>(g)];
    const Astring& point = group.ElemArr[static_cast<std::size_t>(e)].PolyLine[static_cast<std::size_t>(p)];
    return CellRefusal(platform::FindInputFile(mImpDir + group.GroupKey + ".shp"),
                       RecordOf(gis, static_cast<std::size_t>(g), static_cast<std::size_t>(e)),
                       PointField(*c.mProject.mGUIdata, group, static_cast<std::size_t>(p)),
                       Format(msg8342a, {point[0], point[1]}));
}

std::string CImportExport::ImportedKernelRefusal(const Run& run) const
{
    // A project the import does not write is not the import's to refuse.
    const std::string project = run.Where(mProjectPathName);
    if (!run.Writes(mProjectPathName) || project.empty())
        return std::string();
    const CProjectText text = CProjectText::FromFile(project);
    std::string refusal = KernelRefusal(text, mPrgDir, mProjectDir, mProjectPathName,
                                        [&run](const std::string& file) { return run.Where(file); });
    CProjectText::ForgetLastFile();
    const std::string named = NamedAtSource(text, refusal, mProjectPathName);
    return named == refusal ? NamedAtBuilding(refusal) : named;
}

std::string CImportExport::NamedAtBuilding(const std::string& refusal) const
{
    const CWlpData& gis = *mC->mProject.mGISdata;
    const CWlpData& buildings = *mC->mAreaBldg.mGUIdata;
    const int32_t g = GroupIndex("Bldg", gis.Groups());
    const int32_t b = GroupIndex(cFieldGebaeudeUmlaut, buildings.Groups());
    if (g < 0 || b < 0)
        return refusal;
    const Cgroup& group = buildings.Groups()[static_cast<std::size_t>(b)];
    const Cgroup& table = gis.Groups()[static_cast<std::size_t>(g)];
    const int32_t name = FieldIndex("ObjectID", group.FieldKeys);
    // The kernel's words for a building's cell it did not read, up to the file it names.
    const struct {
        const Alangu& words;
        const char* column;
    } cells[] = {{msg1064, "Surface_ID"}, {msg1062, "DK_Habs"}};
    for (std::size_t e = 0; e < group.ElemArr.size(); ++e) {
        for (const auto& cell : cells) {
            std::string said = Format(cell.words, {CellText(group.ElemArr[e], name), "\x01"});
            const std::size_t file = said.find('\x01');
            const int32_t column = FieldIndex(cell.column, table.FieldKeys);
            if (file == std::string::npos || column < 0 || refusal.find(said.substr(0, file)) == std::string::npos)
                continue;
            return CellRefusal(platform::FindInputFile(mImpDir + table.GroupKey + ".dbf"),
                               RecordOf(gis, static_cast<std::size_t>(g), e), table.FieldKeys[static_cast<std::size_t>(column)],
                               refusal);
        }
    }
    return refusal;
}

namespace {

// The window as it stands while a step runs that must not show its lines (the kernel's check
// before the questions, whose steps the import then runs for good): boxes are shown as ever.
class CWindowWithoutLines : public CUiServices {
public:
    CWindowWithoutLines() : mShown(UiServices()) { SetUiServices(this); }
    ~CWindowWithoutLines() override { SetUiServices(&mShown); }
    CWindowWithoutLines(const CWindowWithoutLines&) = delete;
    CWindowWithoutLines& operator=(const CWindowWithoutLines&) = delete;

    int32_t Box(EBoxKind kind, const std::string& text, const std::string& caption) override
    {
        return mShown.Box(kind, text, caption);
    }
    int32_t BoxGiven(EBoxKind kind, const std::string& utf8Text, const std::string& caption) override
    {
        return mShown.BoxGiven(kind, utf8Text, caption);
    }
    void InfoClear() override {}
    void InfoAddLine(const std::string&) override {}
    void InfoShow() override {}
    void ProcessEvents() override { mShown.ProcessEvents(); }

private:
    CUiServices& mShown;
};

} // namespace

std::string CImportExport::KernelRefusalBeforeQuestions(const std::string* values, const std::string* sources)
{
    const CWindowWithoutLines window;
    // Its temporaries go with it; nothing it names is put in place.
    Run check(false, mProjectDir, mProjectName, true);
    WriteTables(check);
    WriteOperationFiles(check);
    if (mDoProject) {
        const CWlpData& project = *mC->mProject.mGUIdata;
        check.WriteInto(mProjectPathName,
                        [&project](const std::string& temporary) { return project.WriteWlpProject(temporary); });
    }
    CopyTerrainAndPictures(check, values, sources);
    CopyParameter(check);
    return ImportedKernelRefusal(check);
}

std::string CImportExport::NamedAtSource(const CProjectText& text, const std::string& refusal,
                                         const std::string& file) const
{
    const int64_t line = LineNamedAfter(refusal, file);
    std::string table;
    std::string column;
    int32_t record = 0;
    if (line <= 0 || !SourceOfLine(text, line, *mC->mProject.mGUIdata, *mC->mProject.mGISdata, mImpDir, table, record,
                                   column))
        return refusal;
    // The words after the file: the file is the project the import has not written.
    return CellRefusal(table, record, column, refusal.substr(refusal.find(file + "; ") + file.size() + 2));
}

int32_t CImportExport::TableOutsideProject() const
{
    CWlpData& gis = *mC->mProject.mGISdata;
    int32_t code = 0;
    for (const auto& [column, on, itemCode] : {std::tuple{"AreaTxt", mDoArea, 90}, std::tuple{"BldgTxt", mDoBldg, 100}}) {
        const std::string value = MasterValue(gis, column);
        if (!on || IsInsideProject(value))
            continue;
        Line(msgWriteErr.Text() + value);
        code = itemCode;
    }
    return code;
}

int32_t CImportExport::WriteTables(Run& run)
{
    CWlpData& tables = *mC->mAreaBldg.mGUIdata;
    CWlpData& gis = *mC->mProject.mGISdata;
    const RTableItem items[] = {{"AreaTxt", mDoArea, cFieldPrimaerflaechen, msg8505, msg8561, 90},
                                {"BldgTxt", mDoBldg, cFieldGebaeudeUmlaut, msg8562, msg8563, 100}};
    // The folders first, as the front end expects both to exist afterwards; a folder that
    // cannot be made is named when its table is to be written there. Values outside the
    // project were refused before (TableOutsideProject).
    int folderErrors[2] = {0, 0};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string value = MasterValue(gis, items[k].column);
        if (IsInsideProject(value))
            folderErrors[k] = MakeFolder(platform::FolderPart(ProjectPath(mProjectDir, value)), &mC->mMadeFolders);
    }
    int32_t code = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        const RTableItem& item = items[k];
        const std::string target = ProjectPath(mProjectDir, MasterValue(gis, item.column));
        if (!run.Permitted(item.on, target)) {
            Line(item.skipped);
            continue;
        }
        if (!tables.SelGroup(item.group) || tables.GetCurrGroupElementsCount() == 0) {
            Line(item.writing.Text() + " - " + msg8638.Text());
            continue;
        }
        Line(item.writing);
        if (folderErrors[k] != 0) {
            // Named once when both tables were to go there.
            const std::string line = FileFailureText(FileAction::MakeFolder, platform::FolderPart(target), folderErrors[k]);
            run.Wrote(target);
            if (line != run.LastFailure())
                run.Failed(line);
            code = item.code;
            continue;
        }
        if (!run.WriteInto(target, [&tables](const std::string& temporary) { return tables.WriteGroupText(temporary); }))
            code = item.code;
    }
    return code;
}

int32_t CImportExport::WriteOperationFiles(Run& run)
{
    CWlpData& gis = *mC->mProject.mGISdata;
    if (run.Permitted(mDoProject, mOpA7File)) {
        Line(msg8506);
        // The file is written only from a complete extraction: a partial one would replace
        // the operating data the rating levels use without a sign.
        COperationDataA7shape a7;
        if (!a7.ExtractShapeData(gis)) {
            run.Wrote(mOpA7File);
            return 110;
        }
        if (!run.WriteInto(mOpA7File, [&a7](const std::string& temporary) { return a7.WriteOperationFile(temporary); }))
            return 110;
    } else {
        Line(msg8567);
    }
    if (run.Permitted(mDoProject, mOpA9File)) {
        Line(msg8507);
        COperationDataA9shape a9;
        if (!a9.ExtractShapeData(gis)) {
            run.Wrote(mOpA9File);
            return 120;
        }
        if (!run.WriteInto(mOpA9File, [&a9](const std::string& temporary) { return a9.WriteOperationFile(temporary); }))
            return 120;
    } else {
        Line(msg8568);
    }
    return 0;
}

void CImportExport::CopyTerrainAndPictures(Run& run, const std::string* values, const std::string* sources)
{
    for (int32_t k = mcTopo; k <= mcImage3; ++k) {
        if (IsInsideProject(values[k]))
            MakeFolder(platform::FolderPart(ProjectPath(mProjectDir, values[k])), &mC->mMadeFolders);
    }
    const struct {
        int32_t column;
        bool on;
        bool always; // the first terrain model and picture are handled even when not named
        const Alangu& copying;
        const Alangu& skipped;
    } items[] = {{mcTopo, mDoTopo, true, msg8509, msg8558},    {mcTopo2, mDoTopo2, false, msg8509, msg8558},
                 {mcTopo3, mDoTopo3, false, msg8509, msg8558}, {mcImage, mDoImag, true, msg8559, msg8560},
                 {mcImage2, mDoImag2, false, msg8559, msg8560}, {mcImage3, mDoImag3, false, msg8559, msg8560}};
    for (const auto& item : items) {
        const std::string& value = values[item.column];
        if (!item.always && platform::NamePart(value).empty())
            continue;
        if (item.on && !IsInsideProject(value)) {
            run.NotWritten(value);
            continue;
        }
        if (!run.Permitted(item.on, ProjectPath(mProjectDir, value))) {
            Line(item.skipped);
            continue;
        }
        Line(item.copying);
        run.Copy(sources[item.column], value);
    }
}

bool CImportExport::CopyParameter(Run& run)
{
    // Without the kernel's path file there is neither a parameter file nor an output folder:
    // nothing is copied and nothing deleted.
    if (!ReadKernelPaths()) {
        Line(mKernelPathsRefusal.empty() ? msg8543.Text() + mPrgDir + "PathsQuarvel.txt" : mKernelPathsRefusal);
        return false;
    }
    const std::string& parameter = mKernelPaths[kpParameter];
    MakeFolder(platform::FolderPart(parameter), &mC->mMadeFolders);
    if (run.Permitted(true, parameter)) {
        Line(msg8510);
        const std::string defaults = platform::FindInputFile(mPrgDir + "quarvelParameterImportVorgabe.txt");
        run.Wrote(parameter);
        if (!IsFile(defaults))
            Line(msg8543.Text() + defaults);
        else
            run.CopyTo(defaults, parameter);
    } else {
        Line(msg8570);
    }
    return true;
}

void CImportExport::DeleteEarlierResults(Run& run, bool deleteResults)
{
    if (!deleteResults) {
        Line(msg8613);
        return;
    }
    Line(msg8547);
    // The names the programs write for this project, from the kernel's path file and the
    // parameter file just copied, as the kernel itself names them.
    std::vector<std::string> outputs;
    if (IsFile(mProjectPathName)) {
        try {
            outputs = ProjectOutputFiles(nullptr, mPrgPathName, mProjectPathName);
        } catch (const EInOutError&) {
            outputs.clear();
        } catch (const EListError&) {
            outputs.clear();
        }
    }
    if (!outputs.empty()) {
        const std::vector<std::string> rating = RatingOutputFiles(mKernelPaths[kpOutDetails], mProjectName);
        outputs.insert(outputs.end(), rating.begin(), rating.end());
    }
    for (int32_t k = kpOutBasic; k < kpCount; ++k) {
        const std::string& path = mKernelPaths[static_cast<std::size_t>(k)];
        // Without the names (no project file, a parameter file the kernel would refuse) no file
        // can be told as the project's: each folder is named as not emptied.
        if (outputs.empty() && !path.empty())
            Line(msg8571.Text() + kDeleteLabels[k] + " " + platform::WithFinalDelimiter(path));
        else
            run.DeleteResults(path, kDeleteLabels[k], outputs);
    }
}

int32_t CImportExport::ExportProjectPrepare(const std::string& projectFile, const std::string& kernel,
                                            std::string& areasTable, std::string& buildingsTable,
                                            std::string& topo, std::string& topo2, std::string& topo3,
                                            std::string& image, std::string& image2, std::string& image3,
                                            std::string& message)
{
    message.clear();
    // The names only: the exchange folder is made by the export itself, so that a refused
    // preparation leaves the project's folder as it found it.
    NameProject(projectFile);
    SetPrgPathName(kernel);
    CWlpData& gui = *mC->mProject.mGUIdata;
    CWlpData& gis = *mC->mProject.mGISdata;
    gui.ClearAll();
    Line(msg8585);
    // The project by the one reading every program shares: what the calculation programs
    // refuse (a fault of the text, a group or field missing, a value the GIS tables hold as a
    // number that is none) is refused here in their words, naming the line, and nothing is
    // written; a text that is no number is never written as 0.
    const CProjectText text = CProjectText::FromFile(mProjectPathName);
    const RProjectRun kExportRun{EProjectReader::GisExport};
    // The declared fields first: the points of an element's shape follow the order of its
    // group's fields (a source's place, then its target), whatever order the file's first
    // element writes them in; the file's fields are found by key.
    CreateProjectStructGUI(gui);
    std::string refusal;
    bool read = false;
    if (!text.Exists()) {
        // A project file that is there but cannot be read (a pipe, another user's link) is
        // named with its cause; a missing one keeps the message the user knows.
        if (const int error = text.OpenError(); error != 0 && error != ENOENT)
            refusal = FileFailureText(FileAction::Read, mProjectPathName, error);
    } else if (const std::optional<RWlpLayoutFault>& fault = text.Fault()) {
        refusal = ProjectRefusal(mProjectPathName, *fault);
    } else if (const std::optional<RProjectLack> lack = FirstLack(text, kExportRun, mProjectPathName)) {
        refusal = lack->Text;
    } else if (const std::optional<RWlpLayoutFault> number = FirstValueFault(text, kExportRun)) {
        refusal = ProjectRefusal(mProjectPathName, *number);
    } else if (const std::vector<std::string> elements = CTriformCombinedInputs::RefusedElements(mProjectPathName);
               !elements.empty()) {
        // An element the calculation's reading refuses (a receiver's height not given, a wall
        // without its points): a GIS set of it would come back as a project no program takes,
        // its missing values turned into values nobody gave.
        refusal = elements.front();
    } else if (const std::string kernel =
                   KernelRefusal(text, mPrgDir, mProjectDir, mProjectPathName,
                                 [](const std::string& file) {
                                     const std::string found = platform::FindInputFile(file);
                                     return IsFile(found) ? found : std::string();
                                 });
               !kernel.empty()) {
        // What the kernel refuses on the grounds of its terrain and tables (a target off the
        // map, a raster spacing the terrain cannot take, a surface type its tables do not
        // know), in its words.
        refusal = kernel;
    } else if (read = gui.ReadWlpText(text, IsExchangedNumber); !read && gui.Fault()) {
        refusal = ProjectRefusal(mProjectPathName, *gui.Fault());
    }
    mPrepared = read;
    if (!read) {
        message = msg8349.Text();
        if (!refusal.empty())
            message += " " + refusal;
        mPrepareRefusal = message;
        Line(msg8528.Text() + message);
        return 100;
    }
    Line(msg8659.Text() + mGisSaveFile);
    bool restored = false;
    try {
        restored = gis.RestoreWlp(mGisSaveFile);
    } catch (const EConvertError&) {
        // A damaged contents file is as good as none: the export starts from the declared
        // structure.
        gis.ClearAll();
    }
    if (!restored)
        Line(msg8660);
    std::string* outputs[] = {&areasTable, &buildingsTable, &topo, &topo2, &topo3, &image, &image2, &image3};
    const std::string_view keys[] = {cFieldPrimaerflaechen, "Gebaeude", "Topo", "#Topo2", "#Topo3",
                                     "Kartenbild", "#Bild2", "#Bild3"};
    const bool global = gui.SelGroup(cGroupGlobaleDaten) && gui.SelElement(0);
    for (std::size_t k = 0; k < 8; ++k) {
        outputs[k]->clear();
        if (global)
            gui.GetField(keys[k], *outputs[k]);
    }
    return 0;
}

namespace {

// The relative/absolute groups at the positions of the front-end groups they belong to: a
// project saved by the front end holds more groups than the exchange declares, in its own
// order, and the mapping pairs the two by position.
void AlignRelAbs(const CWlpData& gui, CWlpData& relAbs)
{
    CWlpData declared;
    CreateRelAbsStructGUI(declared);
    relAbs.ClearAll();
    for (const Cgroup& group : gui.Groups()) {
        relAbs.CreateGroup(group.GroupKey, group.GroupAltKey);
        const int32_t d = GroupIndex(group.GroupKey, declared.Groups());
        if (d < 0)
            continue;
        const Cgroup& flags = declared.Groups()[static_cast<std::size_t>(d)];
        for (std::size_t k = 0; k < flags.FieldKeys.size(); ++k)
            relAbs.CreateField(flags.FieldKeys[k], flags.FieldAltKeys[k]);
    }
}

std::string GlobalValue(CWlpData& gui, std::string_view key)
{
    std::string value;
    if (gui.SelGroup(cGroupGlobaleDaten) && gui.SelElement(0))
        gui.GetField(key, value);
    return value;
}

// An element's name as the front end shows it: the GIS name and id joined, or its row
// number in a table without names.
std::string ElementLabel(const Relem& element, int32_t nameField, int32_t idField, std::size_t row)
{
    if (nameField < 0)
        return "#" + std::to_string(row + 1);
    std::string label;
    CombineStr(CellText(element, nameField), CellText(element, idField), label);
    return label;
}

// What the writer takes of a group it puts into a GIS table: the field of each column
// definition, and the fields that name an element.
struct RWrittenColumns {
    std::vector<int32_t> Map;
    int32_t NameField = -1;
    int32_t IdField = -1;
};

// False for a group the GIS set does not write (or writes without columns).
bool WrittenColumns(const Cgroup& group, RWrittenColumns& columns)
{
    if (!group.DoWrite || group.FieldDefs.empty())
        return false;
    MakeWriteMapping(columns.Map, group.FieldDefs, group.FieldKeys);
    columns.NameField = FieldIndex("Name", group.FieldKeys);
    columns.IdField = FieldIndex("ID", group.FieldKeys);
    return true;
}

// The texts of the GIS tables that do not fit their columns. The writer cuts them to the
// column's width (a dBASE limit that GIS programs share), which would pass unseen: a cut
// receiver name comes back so on import, a cut building name names a building that does
// not exist. One line per cut cell, then one per element whose name became that of an
// earlier element of its table (names compared without regard to case, as they are looked
// up).
std::vector<std::string> CutTexts(const CWlpData& gis)
{
    std::vector<std::string> lines;
    std::vector<std::string> equalNames;
    for (const Cgroup& group : gis.Groups()) {
        RWrittenColumns columns;
        if (!WrittenColumns(group, columns))
            continue;
        const std::vector<int32_t>& map = columns.Map;
        const int32_t nameField = columns.NameField;
        const int32_t idField = columns.IdField;
        const auto cut = [&group](const std::string& text, int32_t field) {
            const int32_t d =
                field < 0 ? -1 : FieldIndex(group.FieldKeys[static_cast<std::size_t>(field)], group.FieldDefs);
            if (d < 0)
                return text;
            const RFieldDef& def = group.FieldDefs[static_cast<std::size_t>(d)];
            const std::size_t width = static_cast<std::size_t>(std::max(def.Width, 0));
            const bool fits = def.FieldType != ftString || width == 0 || text.size() <= width;
            return fits ? text : text.substr(0, width);
        };
        std::map<std::string, std::size_t> firstOfName;
        for (std::size_t e = 0; e < group.ElemArr.size(); ++e) {
            const Relem& element = group.ElemArr[e];
            const std::string label = ElementLabel(element, nameField, idField, e);
            for (std::size_t j = 0; j < group.FieldDefs.size() && j < map.size(); ++j) {
                const RFieldDef& def = group.FieldDefs[j];
                const std::string text = CellText(element, map[j]);
                if (def.FieldType != ftString || def.Width <= 0 || text.size() <= static_cast<std::size_t>(def.Width))
                    continue;
                lines.push_back(msg8527b.Text() + group.GroupFile + " " + Quoted(label) + ", " + def.Name + " (" +
                                std::to_string(def.Width) + "): " + Quoted(text) + " -> " +
                                Quoted(text.substr(0, static_cast<std::size_t>(def.Width))));
            }
            if (nameField < 0)
                continue;
            std::string exported;
            CombineStr(cut(CellText(element, nameField), nameField), cut(CellText(element, idField), idField),
                       exported);
            const auto [first, isNew] = firstOfName.try_emplace(UpperCase(exported), e);
            if (isNew)
                continue;
            const std::size_t f = first->second;
            const std::string firstLabel = ElementLabel(group.ElemArr[f], nameField, idField, f);
            if (!SameKey(firstLabel, label))
                equalNames.push_back(msg8527c.Text() + group.GroupFile + ": " + Quoted(firstLabel) + ", " +
                                     Quoted(label) + " -> " + Quoted(exported));
        }
    }
    lines.insert(lines.end(), equalNames.begin(), equalNames.end());
    return lines;
}

// The first value of a number column that no dBASE number column can hold (NumberColumnHolds),
// as msg8527g names it: table, element, field and value; empty when every one fits.
std::string UnfitNumber(const CWlpData& gis)
{
    for (const Cgroup& group : gis.Groups()) {
        RWrittenColumns columns;
        if (!WrittenColumns(group, columns))
            continue;
        const std::vector<int32_t>& map = columns.Map;
        const int32_t nameField = columns.NameField;
        const int32_t idField = columns.IdField;
        for (std::size_t e = 0; e < group.ElemArr.size(); ++e) {
            for (std::size_t j = 0; j < group.FieldDefs.size() && j < map.size(); ++j) {
                const RFieldDef& def = group.FieldDefs[j];
                const std::string text = CellText(group.ElemArr[e], map[j]);
                if ((def.FieldType != ftInteger && def.FieldType != ftDouble) || NumberColumnHolds(text))
                    continue;
                return Format(msg8527g, {group.GroupFile, ElementLabel(group.ElemArr[e], nameField, idField, e),
                                         def.Name, text});
            }
        }
    }
    return std::string();
}

// Each file of the GIS set that could not be written gets its line in the window (from which
// the export dialog's box takes it); the names, for the abort line: " Master.dbf, Recv.dbf".
// A folder (named with its final "/") is named as it stands, temporary or not.
std::string NamedUnwritten(const std::vector<RExportUnwritten>& files)
{
    std::string names;
    for (const auto& [file, error, unreadSource] : files) {
        Line(CopyFailure(unreadSource, file, error));
        names += (names.empty() ? " " : ", ") + platform::NamePart(platform::WithoutFinalDelimiter(file));
    }
    return names;
}

// A copy of `source` into the export's set as `target`; a failed copy goes to `unwritten`
// with the error of the call that failed.
void CopyIntoSet(const std::string& source, const std::string& target, platform::CFileSet& set,
                 std::vector<RExportUnwritten>& unwritten)
{
    bool reading = false;
    if (const int error = CopyIntoTemporary(source, set.AddFile(target), reading); error != 0)
        unwritten.push_back({target, error, reading ? source : std::string()});
}

// The folder in which an export writes its new set before the set is put in place: inside the
// export folder (one file system, so that its files are renamed, never copied), its name
// marked with the writer's process, so that the next export removes what a killed one left,
// and carrying a part no one can foresee, so that no one puts anything under it beforehand.
std::string StagingFolder(const std::string& exportFolder)
{
    return platform::UnforeseenTemporaryName(exportFolder + "GIS") + "/";
}

bool IsStagingFolderName(const std::string& name)
{
    return name.rfind("GIS.~quarvel", 0) == 0 && platform::IsLeftTemporary(name);
}

// Removes the plain files of a folder opened at `fd` (links and sub-folders stay).
void RemoveFilesIn(const platform::UniqueFd& fd)
{
    std::vector<platform::FolderEntry> entries;
    if (!fd.Valid() || !platform::ListFolder(fd.Get(), entries))
        return;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.kind == platform::EntryKind::File)
            unlinkat(fd.Get(), entry.name.c_str(), 0);
    }
}

// Calls `visit` with the export folder, reached without following another user's link, and
// each of its entries; nothing when it cannot be listed.
template <class Visit>
void VisitEntries(const std::string& exportFolder, Visit visit)
{
    const platform::UniqueFd folder = OpenListedFolder(exportFolder);
    std::vector<platform::FolderEntry> entries;
    if (!folder.Valid() || !platform::ListFolder(folder.Get(), entries))
        return;
    for (const platform::FolderEntry& entry : entries)
        visit(folder, entry);
}

// The folders of new sets that exports which no longer run left in the export folder, with
// the files they hold; nothing else, and no link is followed.
void RemoveLeftStagingFolders(const std::string& exportFolder)
{
    VisitEntries(exportFolder, [](const platform::UniqueFd& folder, const platform::FolderEntry& entry) {
        if (entry.kind != platform::EntryKind::Folder || !IsStagingFolderName(entry.name))
            return;
        RemoveFilesIn(platform::OpenFolder(folder.Get(), entry.name, false));
        unlinkat(folder.Get(), entry.name.c_str(), AT_REMOVEDIR);
    });
}

// True when `name` (system bytes) is the temporary under which exports of earlier versions copied a file
// (".quarvel-copy-<process id>-<number>") and the process that copied no longer runs: the
// copy of an export that was killed midway.
bool IsLeftCopy(const std::string& name)
{
    constexpr std::string_view kCopyMark = ".quarvel-copy-";
    if (!name.starts_with(kCopyMark))
        return false;
    const std::string_view rest = std::string_view(name).substr(kCopyMark.size());
    const std::size_t dash = rest.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 10 && text[0] != '0'
            && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return false;
    const long long pid = std::stoll(std::string(rest.substr(0, dash)));
    // Linux gives no process an id above 2^22; this process is copying, not left.
    if (pid > 4194304 || pid == getpid())
        return false;
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The copies that exports which no longer run left in the export folder: plain files under
// the copy's exact name only, no link followed, nothing of a copy still running.
void RemoveLeftCopies(const std::string& exportFolder)
{
    VisitEntries(exportFolder, [](const platform::UniqueFd& folder, const platform::FolderEntry& entry) {
        if (entry.kind == platform::EntryKind::File && IsLeftCopy(entry.name))
            unlinkat(folder.Get(), entry.name.c_str(), 0);
    });
}

bool EndsWithKey(const std::string& name, std::string_view tail)
{
    return name.size() >= tail.size() && SameKey(std::string_view(name).substr(name.size() - tail.size()), tail);
}

// Writes the GIS set (the master, each group's table with its code-page file and shapes) into
// the staging folder and hands its files to `set` under their temporaries beside their names
// in the export folder; then, when nothing is in `unwritten` (copies included), puts the set
// in place. Each file that could not be written goes to `unwritten` (named in the export
// folder) and the set is given up: the earlier set in the folder stays as it was. Returns the
// failure line of a set that could not be put in place (file and cause), else empty.
std::string WriteGisSet(CWlpData& gis, const std::string& exportFolder, platform::CFileSet& set,
                        std::vector<RExportUnwritten>& unwritten)
{
    const std::string staging = StagingFolder(exportFolder);
    // The staging folder is made, listed, emptied and removed in the export folder as it was
    // reached once, by its descriptor: never by its full name again.
    const std::string stagingLeaf = platform::Cp1252ToUtf8(platform::NamePart(platform::WithoutFinalDelimiter(staging)));
    // A folder that refuses it refuses every table below, and each is named with its cause.
    int stagingError = 0;
    const platform::UniqueFd exportFd = OpenListedFolder(exportFolder, stagingError);
    // The user's alone, whatever the umask: no one else may drop a file into the new set.
    if (exportFd.Valid() && mkdirat(exportFd.Get(), stagingLeaf.c_str(), 0700) != 0)
        stagingError = errno;
    if (stagingError == EEXIST) {
        // Something under the folder's name, which no one could foresee: the folder is made
        // only where nothing stands; nothing is written there, and the entry is named with
        // what it is.
        int cause = EEXIST;
        if (platform::OpenSharedFolder(platform::WithoutFinalDelimiter(staging), false, cause))
            cause = EEXIST;
        unwritten.emplace_back(staging, cause);
        set.Discard();
        return std::string();
    }
    // The folder made is held from here on, and the tables are written into it through its
    // descriptor: one moved aside or exchanged meanwhile takes nothing of the set.
    const bool madeIt = stagingError == 0;
    const platform::UniqueFd fd =
        madeIt ? platform::OpenFolder(exportFd.Get(), stagingLeaf, false) : platform::UniqueFd();
    if (madeIt && !fd.Valid())
        stagingError = errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? platform::kTemporaryLostError : errno;
    const auto stillInPlace = [&]() {
        struct stat held {};
        struct stat named {};
        return fd.Valid() && fstat(fd.Get(), &held) == 0 &&
            fstatat(exportFd.Get(), stagingLeaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    };
    // What stands under the name just made must be that folder, this user's own (on a share
    // that reports one owner for every entry, the owner of the export folder).
    struct stat made {};
    struct stat exportInfo {};
    const auto own = [&]() {
        const uid_t owner = platform::ReportedOwner(made);
        return owner == geteuid() ||
            (fstat(exportFd.Get(), &exportInfo) == 0 && owner == platform::ReportedOwner(exportInfo));
    };
    if (stagingError == 0 && madeIt &&
        (fstat(fd.Get(), &made) != 0 || !S_ISDIR(made.st_mode) || !own() || !stillInPlace()))
        stagingError = platform::kTemporaryLostError;
    if (madeIt && stagingError != 0) {
        // Named once, with its cause: the tables were never written anywhere else.
        unwritten.emplace_back(staging, stagingError);
        set.Discard();
        return std::string();
    }
    const std::string written = fd.Valid() ? platform::NameThroughDescriptor(fd.Get()) : staging;
    std::vector<std::string> failed;
    gis.WriteSHPproject(written + "Master.dbf", &failed);
    // The shape library gives no error number back: the cause is read from the staging
    // folder at once, while the tables that failed still lie in it (a disk they filled shows
    // no room yet).
    const int tablesError = stagingError != 0 || failed.empty() ? stagingError : FolderWriteError(written);
    for (const std::string& file : failed)
        unwritten.emplace_back(exportFolder + platform::NamePart(file), tablesError);
    platform::StopAtPointForTests(platform::kStopGisExportStaged);
    // A staging folder moved aside or exchanged while the tables were written: the set is not
    // put in place, and the folder is named once, with that cause.
    if (stagingError == 0 && unwritten.empty() && !stillInPlace())
        unwritten.emplace_back(staging, platform::kTemporaryLostError);
    std::vector<platform::FolderEntry> entries;
    // Tables of the new set without shapes: the shapes an earlier export wrote for them would
    // give the new records the old points.
    std::vector<std::string> withoutShapes;
    if (unwritten.empty() && fd.Valid() && platform::ListFolder(fd.Get(), entries)) {
        std::vector<std::string> names;
        for (const platform::FolderEntry& entry : entries) {
            if (entry.kind == platform::EntryKind::File)
                names.push_back(entry.name);
        }
        // The master last: a set is read from it.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            const bool aMaster = SameKey(a, "Master.dbf") || SameKey(a, "Master.cpg");
            const bool bMaster = SameKey(b, "Master.dbf") || SameKey(b, "Master.cpg");
            return aMaster != bMaster ? bMaster : a < b;
        });
        // 0, or the error of the open or rename that failed.
        const auto move = [&fd](const std::string& from, const std::string& to) {
            int error = 0;
            const platform::CFileDescriptor into =
                platform::OpenSharedFolder(platform::WithoutFinalDelimiter(platform::FolderPart(to)), false, error);
            if (!into)
                return error;
            const bool moved =
                renameat(fd.Get(), from.c_str(), into.Get(), platform::Cp1252ToUtf8(platform::NamePart(to)).c_str()) == 0;
            return moved ? 0 : errno;
        };
        for (const std::string& name : names) {
            std::string cp1252;
            platform::Utf8ToCp1252(name, cp1252);
            const std::string target = exportFolder + cp1252;
            const std::string stem = name.substr(0, name.rfind('.'));
            const bool cpg = EndsWithKey(name, ".cpg");
            // A table's code-page file goes with its table.
            if (cpg && std::find(names.begin(), names.end(), stem + ".dbf") != names.end())
                continue;
            if (EndsWithKey(name, ".dbf")) {
                if (std::find(names.begin(), names.end(), stem + ".shp") == names.end())
                    withoutShapes.push_back(platform::Utf8ToCp1252(stem));
                const std::string temporary = set.AddTable(target);
                int error = move(name, temporary);
                if (error == 0 && std::find(names.begin(), names.end(), stem + ".cpg") != names.end())
                    error = move(stem + ".cpg", temporary.substr(0, temporary.size() - 4) + ".cpg");
                if (error != 0)
                    unwritten.emplace_back(target, error);
            } else if (const int error = move(name, set.AddFile(target)); error != 0) {
                unwritten.emplace_back(target, error);
            }
        }
    }
    RemoveFilesIn(fd);
    if (stagingError == 0 && stillInPlace())
        unlinkat(exportFd.Get(), stagingLeaf.c_str(), AT_REMOVEDIR);
    if (!unwritten.empty()) {
        set.Discard();
        return std::string();
    }
    if (!set.Commit())
        return FileFailureText(FileAction::Write, set.FailedFile(), set.FailedError());
    std::vector<platform::FolderEntry> present;
    if (exportFd.Valid() && platform::ListFolder(exportFd.Get(), present)) {
        for (const std::string& stem : withoutShapes) {
            for (const char* extension : {".shp", ".shx"}) {
                const std::string name = platform::Cp1252ToUtf8(stem + extension);
                for (const platform::FolderEntry& entry : present) {
                    if (entry.kind == platform::EntryKind::File && entry.name == name)
                        unlinkat(exportFd.Get(), name.c_str(), 0);
                }
            }
        }
    }
    return std::string();
}

// An export written, but not as the project holds it: the receivers without results and the
// cut texts, then the warning rows instead of the success row. The warnings, as the message.
std::string CloseWithWarnings(const std::vector<std::string>& receiverLines, const std::vector<std::string>& cutTexts)
{
    for (const std::string& line : receiverLines)
        Line(line);
    for (const std::string& line : cutTexts)
        Line(line);
    Line(kDashes);
    std::string message;
    const auto warn = [&message](const Alangu& warning) {
        Line(warning);
        message += (message.empty() ? "" : " ") + warning.Text();
    };
    if (!receiverLines.empty())
        warn(msg8527f);
    if (!cutTexts.empty())
        warn(msg8527a);
    Line(kDashes);
    return message;
}

// The rating tables into the result data: the annex-7 table into group 1, the annex-9 table
// into the last group. 0, or 40 (annex 7) or 50 (annex 9) when a table cannot be read; such a
// table is left out, so that it does not name every receiver as one without results.
int32_t ReadResultTables(CWlpData& results, const std::string& projectDir, std::string a7, std::string a9)
{
    int32_t code = 0;
    const auto read = [&results, &projectDir](int32_t group, const std::string& table) {
        return table.empty() ||
               results.ReadDBFgroup(group, platform::FindInputFile(platform::JoinPath(projectDir, table)));
    };
    for (int32_t pass = 0; pass < 2; ++pass) {
        CreateResultMaster(results, a7, a9);
        const bool a7Read = read(1, a7);
        const bool a9Read = read(static_cast<int32_t>(results.Groups().size()) - 1, a9);
        if (a7Read && a9Read)
            break;
        if (!a7Read) {
            code = 40;
            a7.clear();
        }
        if (!a9Read) {
            code = 50;
            a9.clear();
        }
    }
    return code;
}

} // namespace

void CImportExport::ExportFiles(platform::CFileSet& set, std::vector<RExportUnwritten>& unwritten)
{
    CWlpData& gui = *mC->mProject.mGUIdata;
    CWlpData& gis = *mC->mProject.mGISdata;
    const struct {
        std::string_view key;
        const char* column;
        const Alangu& line;
    } files[] = {{"Topo", "Topo", msg8530},          {"#Topo2", "Topo2", msg8530},     {"#Topo3", "Topo3", msg8530},
                 {"Kartenbild", "GeoTiff", msg8531}, {"#Bild2", "GeoTiff2", msg8531}, {"#Bild3", "GeoTiff3", msg8531}};
    for (const auto& file : files) {
        const std::string value = GlobalValue(gui, file.key);
        const std::string source = platform::JoinPath(mProjectDir, value);
        if (platform::NamePart(value).empty() || !IsFile(source)) {
            PutMasterValue(gis, file.column, platform::NamePart(value));
            continue;
        }
        Line(file.line);
        const std::string target = mExpDir + platform::NamePart(value);
        CopyIntoSet(platform::FindInputFile(source), target, set, unwritten);
        PutMasterValue(gis, file.column, value);
    }
}

int32_t CImportExport::ExportProject(const std::string& levelCorrections, const std::string& resultsA7,
                                     const std::string& resultsA9, const std::string& rasterA7,
                                     const std::string& rasterA9, const std::string& exportFolder,
                                     std::string& message)
{
    message.clear();
    C& c = *mC;
    // A refused export takes away the folders it made, while they are empty again.
    C::CRunFolders made(c.mMadeFolders);
    const auto abort = [&message](int32_t code, const std::string& text) {
        message = text;
        Line(msg8528.Text() + text);
        return code;
    };
    SetExpPath(exportFolder);
    // A project the preparation refused is not exported: what would be written is the empty
    // structure, or an earlier project's, never the user's.
    if (!mPrepared)
        return abort(100, mPrepareRefusal.empty() ? msg8349.Text() : mPrepareRefusal);
    // Results of which a killed rating run replaced some files and not the others (a new text
    // table beside the former dBASE table, a grid beside former corrections) belong to no run.
    for (const std::string* name : {&levelCorrections, &resultsA7, &resultsA9, &rasterA7, &rasterA9}) {
        const std::string file = platform::JoinPath(mProjectDir, *name);
        if (platform::NamePart(*name).empty() || !IsFile(file))
            continue;
        const std::string journal = platform::IncompleteSetOf(platform::FindInputFile(file));
        if (!journal.empty())
            return abort(kIncompleteResults, Format(msg7028d, {journal}) + file);
    }
    // The project's exchange folder (and the project folder above it), as the import makes
    // them, recorded: an export that completes keeps them.
    MakeFolder(mImpExpDir, &c.mMadeFolders);
    // What a killed export left here: its set's temporaries and its folder of the new set.
    platform::RemoveLeftTemporaries(mExpDir);
    RemoveLeftStagingFolders(mExpDir);
    RemoveLeftCopies(mExpDir);
    // The GIS set and its copies are replaced together, only when every file was written:
    // a set whose tables and shapes came from two exports would give each point its
    // neighbour's attributes.
    platform::CFileSet set;
    std::vector<RExportUnwritten> unwritten;
    CWlpData& gui = *c.mProject.mGUIdata;
    CWlpData& gis = *c.mProject.mGISdata;
    CreateProjectStructGUI(gui);
    CreateProjectStructGIS(gis);
    if (!c.mProject.mRelAbsData)
        c.mProject.mRelAbsData = std::make_shared<CWlpData>();
    AlignRelAbs(gui, *c.mProject.mRelAbsData);
    if (!c.mProject.MakeMapping())
        return abort(110, msg8350);

    gis.GeneratePaths();
    Line(msg8529);
    PutMasterValue(gis, "AreaTxt", GlobalValue(gui, cFieldPrimaerflaechen));
    PutMasterValue(gis, "BldgTxt", GlobalValue(gui, "Gebaeude"));
    ExportFiles(set, unwritten);

    if (IsFile(platform::JoinPath(mProjectDir, levelCorrections))) {
        Line(msg8532);
        CopyIntoSet(platform::FindInputFile(platform::JoinPath(mProjectDir, levelCorrections)), mExpDir + "K_korr.dbf",
                    set, unwritten);
    }
    PutMasterValue(gis, "K_korr", "K_korr.dbf");
    const struct {
        const std::string& name;
        const char* column;
        const Alangu& line;
    } rasters[] = {{rasterA7, "RasZ", msg8533}, {rasterA9, "RasM", msg8534}};
    for (const auto& raster : rasters) {
        const std::string source = platform::JoinPath(mProjectDir, raster.name);
        if (raster.name.empty() || !IsFile(source)) {
            PutMasterValue(gis, raster.column, "");
            continue;
        }
        Line(raster.line);
        CopyIntoSet(platform::FindInputFile(source), mExpDir + platform::NamePart(raster.name), set, unwritten);
        PutMasterValue(gis, raster.column, raster.name);
    }

    Line(msg8535);
    PutMasterValue(gis, "WlpPath", IsFile(mProjectPathName) ? mProjectPathName : std::string());
    PutMasterValue(gis, "Kernel", mPrgPathName);
    PutMasterValue(gis, "Guipath", platform::ProgramFolder());

    Line(msg8536);
    c.mDtm.SwitchLoggerOff();
    c.mDtm.LoadFile(platform::FindInputFile(platform::JoinPath(mProjectDir, GlobalValue(gui, "Topo"))));
    c.mCheck.SetArea(c.mDtm.Width, c.mDtm.Height, c.mDtm.LV95, c.mDtm.W, c.mDtm.S, c.mDtm.SafetyMargin());
    c.mProject.SetMap(&c.mDtm, &c.mCheck);
    if (!GUItoGIS(c.mProject))
        return abort(120, msg8351);
    CreateProjectStructAreaBuildings(c.mAreaBldg);
    c.mAreaBldg.SetMap(&c.mDtm, &c.mCheck);
    GUImoreToGIS(c.mAreaBldg, mProjectDir, c.mProject);

    int32_t result = 0;
    const std::string a7 = IsFile(platform::JoinPath(mProjectDir, resultsA7)) ? resultsA7 : std::string();
    const std::string a9 = IsFile(platform::JoinPath(mProjectDir, resultsA9)) ? resultsA9 : std::string();
    CWlpData& results = *c.mResult.mGUIdata;
    Line(msg8537);
    result = ReadResultTables(results, mProjectDir, a7, a9);
    UpdateResultStruct(results);

    Line(msg8538);
    if (!c.mResult.MakeMapping())
        return abort(120, msg8352);
    c.mResult.SetMap(&c.mDtm, &c.mCheck);
    Line(msg8539);
    std::vector<std::string> receiverLines;
    if (!GUIresToGIS(c.mResult, receiverLines))
        return abort(130, msg8353);

    if (IsFile(mOpA7File))
        LoadOpA7Into(gis, mOpA7File, gui);
    if (IsFile(mOpA9File))
        LoadOpA9Into(gis, mOpA9File, gui);

    // A number no dBASE column can hold (1e308) would fail the table's write without a cause.
    const std::string unfit = UnfitNumber(gis);
    if (!unfit.empty())
        return abort(140, msg8354.Text() + " " + unfit);
    // A point of no Swiss frame (a receiver at x 1000, which the kernel leaves out as off the
    // map) would give a set that no import takes.
    if (const std::string outside = PointOutsideSwissFrames(gis, &gui); !outside.empty())
        return abort(140, msg8354.Text() + " " + msg8527h.Text() + outside);
    const std::vector<std::string> cutTexts = CutTexts(gis);
    const std::string failure = WriteGisSet(gis, mExpDir, set, unwritten);
    if (!failure.empty()) {
        Line(failure);
        return abort(140, msg8354.Text() + " " + platform::NamePart(set.FailedFile()));
    }
    if (!unwritten.empty())
        return abort(140, msg8354.Text() + NamedUnwritten(unwritten));
    c.mDtm.ClearMap();
    made.Keep();
    if (cutTexts.empty() && receiverLines.empty())
        return result;
    message = CloseWithWarnings(receiverLines, cutTexts);
    return result != 0 ? result : kExportCompletedWithWarnings;
}

void CImportExport::GetLog() const {}
