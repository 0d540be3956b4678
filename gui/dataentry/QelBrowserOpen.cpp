// Opening a project in the front end: the calculation library's facade loads the terrain,
// ground cover and buildings, the browser reads the project's groups, the map view loads its
// picture, and the buildings and ground-cover areas are copied into their read-only groups.
// Every step reports itself as a line of the information window.
#include "gui/dataentry/QelBrowser.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "foundation/Log.h"
#include "foundation/UiServices.h"
#include "gui/core/PathsFile.h"
#include "gui/core/base_b.h"
#include "gui/core/dan_b.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "platform/CodePage.h"
#include "platform/FdStreamBuf.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

std::function<bool(std::string&)> gCoordinateAlignment;

bool FileExists(const std::string& path)
{
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(platform::Cp1252ToUtf8(path), ignored);
}

// The project's folder with its final separator.
std::string FolderOf(const std::string& file)
{
    const std::string path = platform::NormalizePath(file);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A file the project names: relative names count from the project's folder.
std::string InProjectFolder(const std::string& projectFile, const std::string& name)
{
    const std::string path = platform::NormalizePath(name);
    return !path.empty() && path.front() == '/' ? path : FolderOf(projectFile) + path;
}

// The facade's buildings and areas of a project that was not opened must not reach the
// next project's groups.
void DropFacadeLists()
{
    if (!gQuarvelInputsWrapper)
        return;
    CReliefWrapper& w = *gQuarvelInputsWrapper;
    w.mBuildingList.clear();
    for (AGroundPolygon_A* list : {&w.mGround1, &w.mGround2, &w.mGround3, &w.mGround4, &w.mGround5})
        list->clear();
}

// The group with the key; the browser form registers every group this unit fills.
CQelGroup& GroupWithKey(CQelBrowser& browser, const std::string& key)
{
    CQelGroup* group = browser.FindGroup(key);
    if (group == nullptr)
        ThrowCode(cCodeGroupIndex);
    return *group;
}

// The fields of the group's last element, which the fill writes into; CErrCode 57 when the
// page has fewer fields than the fill needs.
const std::vector<std::unique_ptr<CQelSub>>& LastFields(const CQelGroup& group, std::size_t needed)
{
    const auto& fields = group.Elements().back()->Fields();
    if (fields.size() < needed)
        ThrowCode(cCodeAccessorIndex);
    return fields;
}

// The terrain file (1) or the map picture (2) the project names, as the map view reads
// them; empty without one.
std::string ProjectFileName(int32_t index)
{
    std::string text;
    try {
        if (!GetCurString(index, text))
            text.clear();
    } catch (...) {
        text.clear();
    }
    return text;
}

// The outcome of loading the calculation library's inputs of a project aside. Nothing the
// library says refuses the opening of a project whose text the browser reads: a missing or
// broken terrain, a run-file name that cannot be resolved and elements the library refuses
// (off the terrain) are named, and the project opens so that the user can mend it.
struct CInputsLoad {
    bool loaded = false;
    std::string problem;
    // One line for each obstacle, screen or shooting house the library refused (the first
    // `wallLines`), then one for each building with a corner off the terrain.
    std::vector<std::string> elementProblems;
    std::size_t wallLines = 0;
};

CInputsLoad LoadInputsAside(CReliefWrapper& inputs, const std::string& kernelProgram, const std::string& file,
                            bool reportProgress = true)
{
    CInputsLoad load;
    try {
        load.loaded = inputs.LoadProject(kernelProgram, file, load.problem, reportProgress);
        if (!load.loaded)
            inputs.LoadProjectProblem(load.problem);
        load.elementProblems = inputs.mElementProblems;
        load.elementProblems.insert(load.elementProblems.end(), inputs.mBuildingProblems.begin(),
                                    inputs.mBuildingProblems.end());
        load.wallLines = inputs.mElementProblems.size();
    } catch (const std::exception& e) {
        load.loaded = false;
        load.problem = e.what();
        if (load.problem.empty())
            load.problem = msgErrInProc.Text() + "LoadProject";
    }
    return load;
}

// Destroys the inputs that are not (or no longer) shown. Each facade made or destroyed
// sets or drops the library's one debug mark as if it were the only facade, so the facade
// that stays gets a mark again.
void DiscardInputs(std::unique_ptr<CReliefWrapper>& inputs)
{
    if (!inputs)
        return;
    inputs.reset();
    if (gQuarvelInputsWrapper && !gDebugMark)
        gDebugMark = std::make_unique<CDebugMark>();
}

// A file saved as UTF-16: its byte-order mark first, or, without one, a zero in every second
// byte of its beginning (a project's text of Windows-1252 holds no zero byte). No key of the
// project would be found in it.
bool IsUtf16File(const std::string& path)
{
    platform::CSharedFileStream in;
    in.Open(platform::FindInputFile(path), platform::ESharedOpen::Read);
    char head[256];
    in.read(head, sizeof head);
    const auto size = static_cast<std::size_t>(in.gcount());
    if (size < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(head[0]);
    const auto b1 = static_cast<unsigned char>(head[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))
        return true;
    // Little-endian text has its zeros at odd places, big-endian at even ones; the other
    // places hold the letters. Only whole pairs count.
    const std::size_t pairs = size - size % 2;
    for (const std::size_t zeroPlace : {std::size_t{1}, std::size_t{0}}) {
        bool zeros = true;
        bool letters = false;
        for (std::size_t i = 0; i < pairs; ++i) {
            if (i % 2 == zeroPlace)
                zeros = zeros && head[i] == 0;
            else
                letters = letters || head[i] != 0;
        }
        if (zeros && letters)
            return true;
    }
    return false;
}

// The filled group shows its first element; the fields' temporary map tools are gone.
void ShowFirst(CQelGroup& group)
{
    group.SelectElement(0, true);
}

} // namespace

namespace {

// The box for a project that could not be read: a file that could not even be opened (another
// user's link in a folder others may write, a pipe, a missing permission) is named with its
// cause, as every program names it; any other failure names the file.
std::string ProjectReadFailure(const std::string& file)
{
    const int error = CProjectText::FromFile(file).OpenError();
    return msg8433.Text() + "\n" + (error != 0 ? FileAndCause(FileAction::Read, file, error) : file);
}

} // namespace

void SetCoordinateAlignment(std::function<bool(std::string& groups)> align)
{
    gCoordinateAlignment = std::move(align);
}

std::vector<std::string> CQelBrowser::RefusedWalls(const std::string& kernelProgram, const std::string& file)
{
    if (!gQuarvelInputsWrapper)
        return {};
    auto inputs = std::make_unique<CReliefWrapper>();
    // The information window tells the calculation's steps, not those of this check.
    const CInputsLoad load = LoadInputsAside(*inputs, kernelProgram, file, false);
    DiscardInputs(inputs);
    if (!load.loaded)
        return {};
    return std::vector<std::string>(load.elementProblems.begin(),
                                    load.elementProblems.begin() + static_cast<std::ptrdiff_t>(load.wallLines));
}

bool CQelBrowser::ReadProjectText(const std::string& file, AReadGroups& read) const
{
    // A project that an import killed between the renames of its files: beside the project
    // lie files of two projects.
    const auto refuse = [](const std::string& text) {
        NoteProjectRefusal(text);
        ShowMessage(text);
        return false;
    };
    if (!platform::IncompleteSetOf(platform::FindInputFile(file)).empty())
        return refuse(msg1101d.Text() + "\n" + file);
    if (IsUtf16File(file))
        return refuse(msg8433a.Text() + "\n" + file);
    try {
        read = ReadGroupsAside(file);
    } catch (const CErrProjectRefused&) {
        // Its box named the file and the line, or the group and the element.
        return false;
    } catch (...) {
        return refuse(ProjectReadFailure(file));
    }
    return true;
}

bool CQelBrowser::GroupCountsReadable(const std::string& path)
{
    // A text saved as UTF-16 has no line the rule of the groups could judge: it is named as
    // what it is, before the rule would call it cut.
    if (IsUtf16File(path)) {
        NoteProjectRefusal(msg8433a.Text() + "\n" + path);
        ShowMessage(msg8433a.Text() + "\n" + path);
        return false;
    }
    std::vector<std::string> keys;
    for (const CQelGroup& group : mGroups)
        if (group.Label() != nullptr && group.Label()->nRW)
            keys.push_back(group.GetKey());
    const std::optional<CBadCountLine> bad = FindBadGroupCount(path, keys);
    if (!bad)
        return true;
    ReportBadGroupCount(path, *bad);
    return false;
}

bool CQelBrowser::ProjectTextReadable(const std::string& path)
{
    if (!GroupCountsReadable(path))
        return false;
    AReadGroups read;
    return ReadProjectText(path, read);
}

bool CQelBrowser::OpenProjectFile(const std::string& kernelProgram, const std::string& projectFile, bool loadMap,
                                  bool loadInputs, bool ask, std::string& pictureNote,
                                  const std::function<void()>& replaceShown)
{
    std::string lastProject;
    std::string kernelFolder;
    ReadPathsFile(PathsFileFolder(), lastProject, kernelFolder);

    const std::string shownFile = mProjectFile;
    std::string file = projectFile;
    if (ask || !FileExists(file)) {
        const std::string start = file.empty() ? lastProject : file;
        const std::string chosen = AskProjectFile(start);
        // A cancelled choice gives the text back: nothing is opened, nothing is written.
        if (chosen == start)
            return false;
        file = chosen;
    }

    // Everything of the new project is read aside before anything shown goes: a file that
    // fails late must not leave the shown project closed, its edits lost, or half replaced.
    // Nor does a refused file become the folder the next open starts in.
    const auto refuse = [&](std::unique_ptr<CReliefWrapper>& inputs) {
        DiscardInputs(inputs);
        mProjectFile = shownFile;
        // With no project shown the window says so, as after a close.
        if (shownFile.empty())
            SetCaption(GetExeBaseName());
        return false;
    };
    std::unique_ptr<CReliefWrapper> inputs;
    // A file chosen here in place of a missing one was never judged by the rule of the
    // groups, as the callers judge the file they name (GroupCountsReadable): the same box
    // refuses it, before anything of it is read.
    if (file != projectFile && !GroupCountsReadable(file))
        return refuse(inputs);
    // The groups first: a file the reading cannot follow gets the one refusal that says
    // where it fails, before the library would report the same cut in its own words.
    std::optional<CFileContentMark> mark = ReadContentMark(file);
    AReadGroups read;
    if (!ReadProjectText(file, read))
        return refuse(inputs);
    // What the calculation refuses of a group the browser shows so that it can be mended:
    // said once, and kept among what the opening could not load.
    std::vector<std::string> problems;
    for (const std::string& note : read.Notes)
        problems.push_back(note.substr(0, note.find('\n')));
    const auto noted = [&problems](const std::string& problem) {
        return std::find(problems.begin(), problems.end(), problem) != problems.end();
    };
    bool inputsLoaded = true;
    if (loadInputs && gQuarvelInputsWrapper) {
        inputs = std::make_unique<CReliefWrapper>();
        const CInputsLoad load = LoadInputsAside(*inputs, kernelProgram, file);
        // The calculation's verdicts first, as the calculation gives them before it reads an
        // element; the library's words for the elements it cannot build follow.
        ShowReadNotes(read);
        read.Notes.clear();
        if (!load.loaded) {
            // A library that refuses the project for the very reason the notes give adds no box.
            if (!noted(load.problem))
                ShowMessage(msg8432.Text() + "\n" + load.problem);
        } else if (!load.elementProblems.empty()) {
            // One box for all of them: the user learns every element to mend at once.
            std::string text = msg8432.Text();
            for (const std::string& line : load.elementProblems)
                text += "\n" + line;
            ShowMessage(text);
        }
        inputsLoaded = load.loaded;
        if (!load.loaded && !load.problem.empty() && !noted(load.problem))
            problems.push_back(load.problem);
        problems.insert(problems.end(), load.elementProblems.begin(), load.elementProblems.end());
    }
    ShowReadNotes(read);
    InfoAddLine(msg8521.Text());

    // The new project is whole: from here on it replaces the one shown.
    if (replaceShown)
        replaceShown();
    if (inputs) {
        gQuarvelInputsWrapper.swap(inputs);
        DiscardInputs(inputs);
    }
    // The next open starts in this project's folder, with the kernel it was opened with.
    const std::string programFolder = FolderOf(kernelProgram);
    WritePathsFile(PathsFileFolder(), FolderOf(file), programFolder.empty() ? kernelFolder : programFolder);
    mOpenProblems = std::move(problems);
    Install(file, std::move(read), std::move(mark));
    // A facade that failed without a word failed on the terrain file the project names.
    if (!inputsLoaded && mOpenProblems.empty())
        mOpenProblems.push_back(ProjectFileName(1));

    // Reads the groups once more; false (reported) when the project cannot be read.
    const auto readGroups = [&] {
        try {
            std::optional<CFileContentMark> again = ReadContentMark(file);
            // Its notes were shown with the first reading.
            Install(file, ReadGroupsAside(file), std::move(again));
            return true;
        } catch (...) {
            ShowMessage(ProjectReadFailure(file));
            DropFacadeLists();
            return false;
        }
    };
    if (loadMap) {
        InfoAddLine(msg8523.Text());
        bool mapLoaded = true;
        try {
            MapLoadFiles();
            pictureNote = MapGeoReferenceMessage();
        } catch (...) {
            mapLoaded = false;
        }
        if (!mapLoaded) {
            // No picture is no failure of the open: the project is read once more without it.
            InfoAddLine(msg8523.Text());
            MapClear();
            if (!readGroups())
                return false;
        }
        // The picture the project names is missing when it could not be loaded or is not
        // there at all (a map view that loads nothing without a terrain does not notice);
        // a project without a picture has none to miss.
        const std::string picture = ProjectFileName(2);
        if (!picture.empty() && (!mapLoaded || !FileExists(platform::FindInputFile(InProjectFolder(file, picture)))))
            mOpenProblems.push_back(picture);
    }

    std::string groups;
    if (gCoordinateAlignment && gCoordinateAlignment(groups)) {
        const std::string note = msg8576.Text() + " (" + groups + ")";
        InfoAddLine(note);
        BoxOK(note + ". " + msg8644.Text(), msgLV03.Text() + "/" + msgLV95.Text());
    }
    if (!gQuarvelInputsWrapper || !gQuarvelInputsWrapper->mIsLV95)
        MapResetHeightModel();

    if (loadInputs) {
        InfoAddLine(msg8524.Text());
        FillBuildings();
        if (gQuarvelInputsWrapper && gQuarvelInputsWrapper->mBuildingsLVAdapted)
            InfoAddLine(msg8577.Text());
    }
    InfoAddLine(msg8525.Text());
    FillGroundAreas();
    if (gQuarvelInputsWrapper && gQuarvelInputsWrapper->mGroundLVAdapted)
        InfoAddLine(msg8578.Text());
    UpdateMap();
    return true;
}

void CQelBrowser::FillBuildings()
{
    CQelGroup& group = GroupWithKey(*this, "Gebaeude");
    if (gQuarvelInputsWrapper) {
        ABuilding_A& buildings = gQuarvelInputsWrapper->mBuildingList;
        // The page lists the buildings of the file and no empty one after them: each building
        // after the first gets an element of its own, the first takes the group's empty one.
        bool first = true;
        for (const RBuilding_A& b : buildings) {
            if (!first)
                group.AppendFirstElement();
            first = false;
            const auto& f = LastFields(group, 9);
            f[0]->SetString(b.Name);
            f[1]->SetString(std::to_string(b.SurfaceType));
            // The building map's order differs from the page's: Gemeinde, ES, Adresse, ...
            const std::string* texts[] = {&b.A1, &b.A3, &b.A2, &b.A4, &b.A5, &b.A6};
            for (std::size_t i = 0; i < 6; ++i)
                f[2 + i]->SetString(*texts[i]);
            for (const CV4b_A& corner : b.Outline)
                f[8]->SetV4(CV4{corner.x, corner.y, corner.z, corner.w});
        }
        buildings.clear();
    }
    ShowFirst(group);
    gTmpMenu.RemoveItems();
}

void CQelBrowser::FillGroundAreas()
{
    static const char* const keys[] = {"Wald", "Fels", "Wasser", "Poroes", "Versiegelt"};
    CReliefWrapper* wrapper = gQuarvelInputsWrapper.get();
    AGroundPolygon_A* lists[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    if (wrapper != nullptr) {
        lists[0] = &wrapper->mGround1;
        lists[1] = &wrapper->mGround2;
        // The facade keeps sealed areas third and water fifth.
        lists[2] = &wrapper->mGround5;
        lists[3] = &wrapper->mGround4;
        lists[4] = &wrapper->mGround3;
    }
    for (std::size_t k = 0; k < 5; ++k) {
        CQelGroup& group = GroupWithKey(*this, keys[k]);
        if (lists[k] != nullptr) {
            // As the buildings: no empty element after the last area.
            bool first = true;
            for (const RGroundPolygon_A& area : *lists[k]) {
                if (!first)
                    group.AppendFirstElement();
                first = false;
                const auto& f = LastFields(group, 3);
                f[0]->SetString(area.Name);
                f[1]->SetString(area.GroundType);
                // The facade keeps area points relative to the terrain model's origin.
                for (const CV2_A& p : area.Polygon)
                    f[2]->SetV4(CV4{p.x + wrapper->mWest, p.y + wrapper->mSouth, 0, 0});
            }
            lists[k]->clear();
        }
        ShowFirst(group);
    }
    gTmpMenu.RemoveItems();
}
