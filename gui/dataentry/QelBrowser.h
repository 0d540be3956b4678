// The one model behind the element browser form: the element groups (one per register page,
// in page order), the current page, the project file name and the two run-time submenus of
// the main menu ("&Seite" lists the pages, "E&lement" the current page's elements). It carries
// out the project-level commands (new, open, save, save as, close, exit, close query), page
// and element navigation, and the lookups by group and field key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/core/dan_b.h"
#include "gui/dataentry/QelGroup.h"

class CDvisitRead;
class CDvisitWrite;
class CQelBrowser;
class QAction;
class QFileDialog;
class QMenu;
class QMenuBar;
class QTabWidget;
class QWidget;
class TQelPrefs_b;

// A submenu whose entries run a handler with the index of the chosen entry.
class CQelMenuBinding {
public:
    // CErrCode 88 without a menu.
    void Bind(QMenu* menu, std::function<void(uint32_t)> handler);
    QMenu* Menu() const { return mMenu; }
    // The submenu's own entry enabled or not (CErrCode 55 without a menu).
    void SetEnabled(bool enabled);
    // Removes every entry (CErrCode 55 without a menu).
    void DeleteAll();
    // Keeps only a placeholder "." that the next real entry replaces; an empty submenu stays
    // empty (CErrCode 55 without a menu).
    void Reset();
    // Appends an entry showing the caption as written ("&" is no access key); the placeholder
    // goes as soon as a real entry exists (CErrCode 55).
    void AddEntry(const std::string& caption, bool checkMark);
    // The entry was chosen: the handler with its index (CErrCode 89 without a handler); an
    // entry not in the submenu does nothing.
    void OnEntry(QAction* entry);

private:
    QMenu* mMenu = nullptr;
    std::function<void(uint32_t)> mHandler;
};

// A new submenu with the caption in the menu bar, appended when index < 0, else inserted at
// index; `onShow` (when set) runs each time it opens.
QMenu* CreateMenuItem(QMenuBar* parent, std::function<void()> onShow, const std::string& caption, int index);

// A project's groups read aside: the elements of each group the browser reads from the file
// (those whose label has nRW), in group order, with what the save keeps of the file besides
// (CDvisitRead's kept lines): each group's lines before its first element, the lines between
// the start line and the first group, and the groups the browser does not read.
struct AReadGroups {
    std::vector<std::vector<std::unique_ptr<CQel>>> Groups;
    std::vector<std::vector<std::string>> GroupHeads;
    std::vector<std::string> ProjectHead;
    // The user's lines of the free text before the start line.
    std::vector<std::string> Header;
    std::vector<RKeptGroup> OtherGroups;
    // A group of one that holds another number of elements: what the opening tells the user
    // (one box for all), and each element the file holds beyond the group's first, which the
    // browser does not hold and a save leaves out (one line each, for the save's question).
    std::vector<std::string> Notes;
    std::vector<std::string> Unheld;
};

class CQelBrowser {
public:
    static CQelBrowser& Instance();

    // Lookups.
    CQelGroup* GetGroup(uint32_t i);
    CQelGroup* FindGroup(const std::string& key);
    static CQelSub* FindField(const CQel* element, const std::string& key);
    // The current group, its current element (CErrCode 88) and that element's field.
    CQelSub* FindCurrentField(const std::string& key, CQelGroup*& group, CQel*& element);
    CQelSub* CurrentField(const std::string& key);
    bool IsLastElement();
    uint32_t CurrentElementIndex();
    std::vector<CQelGroup>& Groups() { return mGroups; }
    uint32_t CurrentPage() const { return mCurrentPage; }
    const std::string& ProjectFile() const { return mProjectFile; }
    void SetProjectFile(const std::string& file) { mProjectFile = file; }
    CQelMenuBinding& PageMenu() { return mPageMenu; }
    CQelMenuBinding& ElementMenu() { return mElementMenu; }
    TQelPrefs_b* Prefs() const { return mPrefs; }
    QTabWidget* PageControl() const { return mPageControl; }
    // The registration's start: the form's settings and pages, no groups.
    void BeginRegistration(QTabWidget* pageControl, TQelPrefs_b* prefs);

    // Pages and elements.
    void FirstPage();
    void NextPage();
    void PrevPage();
    void ChangePage(uint32_t i);
    void SelectPage(uint32_t i);
    void SelectElementAt(uint32_t i);
    void NextElement();
    void PrevElement();
    void FirstElement();
    void LastElement();
    void AddElement();
    void DuplicateElement();
    void DeleteElement();
    void DeleteAllElements();
    void MoveElementUp();
    void MoveElementDown();
    void ElementMenuClick();

    // Project files. Save answers whether the project was written.
    bool New();
    bool Save();
    bool SaveAs();
    // Reads the project completely aside, then replaces the one shown by it; a file that
    // fails throws with the project shown left as it was.
    void Load(const std::string& path);
    // The groups of the project file read without touching the groups shown; throws as the
    // reading does.
    AReadGroups ReadGroupsAside(const std::string& path) const;
    void LoadFromDialog();
    void Close();
    void ResetAll();
    void Exit();
    void CloseQuery(bool& canClose);
    // The project file a calculation or an export uses (`path`), saved first so that it holds
    // what is shown. A file that is missing: msg8434 and false. A file this user cannot
    // replace: used as it stands when it holds what is shown; otherwise a box that says so
    // (msg8434a) offers `saveAs` (the browser's own SaveAs when none is given): true only
    // when the project was saved under the name then chosen, which `path` becomes.
    bool SaveBeforeUse(std::string& path, const std::function<bool()>& saveAs = {});
    // Whether a save now would write what the project file holds: the whole file (the header
    // lines too), or with `fromStartLine` only its lines from the start line on, compared as
    // lines. False when the save would leave an element out or there is no file to compare.
    bool ShownIsStored(bool fromStartLine);
    bool AskOpenFile(std::string& path);
    std::string AskProjectFile(const std::string& path);
    // Whether every count line of the groups the browser reads holds a number of elements;
    // otherwise the box of ReportBadGroupCount and false, before anything shown is replaced.
    bool GroupCountsReadable(const std::string& path);
    // The verdict on a project's text before anything of the project is used (its parameter
    // file, its terrain): its group counts, a set an import left mixed, a text saved as
    // UTF-16 and the reading of its groups; otherwise the box of the opening's refusal and
    // false. Nothing shown changes.
    bool ProjectTextReadable(const std::string& path);
    // The obstacles, screens and shooting houses of the project file that the calculation
    // refuses (a point off the terrain), one line each naming the element, as an opening
    // names them; none when the calculation library's inputs cannot be loaded at all (the
    // calculation says why) or the front end runs without its relief facade.
    std::vector<std::string> RefusedWalls(const std::string& kernelProgram, const std::string& file);
    void ReadAll(CDvisitRead& reader);
    void Visit(CDvisitWrite& writer);
    // Whether a save would leave out an element: one without a name (added since the last
    // save or opening, or held by the file), or one of the file's beyond the first of a
    // group of one. Comparing what a save would write with the file cannot see the former.
    bool HoldsUnnamedAddedElements() const;
    // The elements a save leaves out, one line each naming the element by its number in
    // its group and the group, and saying what the calculation makes of it.
    std::vector<std::string> DroppedElements() const;
    void SetCaption(const std::string& text);
    void SetInitialFolder(QFileDialog& dialog);

    // The comment memo.
    void ShowComment();
    void CommitComment();

    // Opening a project with its terrain, map picture, buildings and ground-cover areas;
    // true when the project was read. Paths.txt keeps the project's folder. The project
    // file and the calculation library's inputs are read aside first: a file they refuse
    // leaves the project shown as it was (its file, groups, edits and inputs). Only then
    // `replaceShown` (when set) runs and the new project replaces the shown one.
    bool OpenProjectFile(const std::string& kernelProgram, const std::string& projectFile, bool loadMap,
                         bool loadInputs, bool ask, std::string& pictureNote,
                         const std::function<void()>& replaceShown = {});
    // What the last opening could not load, one line each (the terrain and inputs' problem,
    // the map picture named); empty after a complete opening.
    const std::vector<std::string>& OpenProblems() const { return mOpenProblems; }
    // The facade's buildings / ground-cover areas into their groups (the lists are emptied).
    void FillBuildings();
    void FillGroundAreas();

    // The map: the element drawing the map view runs, the selection at a map point (with
    // `repeat` the next of equally near vertices), the nearest edge of an element of a group
    // for moving a point onto a facade, and the refresh of every map point.
    static void DrawAll(CQelBrowser* browser, CQelMapB& target);
    bool SelectAt(const CV2& point, bool repeat);
    bool NearestElement(const CV2& point, double h1, double h2, uint32_t groupIndex, int32_t maxDistance,
                        double offset, bool firstSegmentOnly, CV4& result, std::string& name);
    void UpdateMap();

private:
    CQelBrowser() = default;
    void CheckPage() const;
    bool SaveToDialog(QFileDialog& dialog);
    void RememberFileContent(const std::string& path);
    // The groups read aside become the project shown, on `path`, whose content mark was
    // taken before the reading.
    void Install(const std::string& path, AReadGroups read, std::optional<CFileContentMark> mark);
    // The project text read aside into `read`; false after the box that names why not.
    bool ReadProjectText(const std::string& file, AReadGroups& read) const;
    bool OverwriteConfirmed();
    // The elements that the next opening or the calculation would refuse, in the project
    // reading's words; one line each. Then, of a project that holds an element, the groups
    // without the elements every run needs, in the kernel's words.
    std::vector<std::string> RefusedElements();
    bool IncompleteElementsConfirmed();
    // Why a save cannot replace the project file, in the words of its box; empty when it can.
    std::string SaveRefusal() const;
    // The notes of an opening in one box.
    static void ShowReadNotes(const AReadGroups& read);

    std::vector<CQelGroup> mGroups;
    uint32_t mCurrentPage = 0;
    CQelMenuBinding mPageMenu;
    CQelMenuBinding mElementMenu;
    QTabWidget* mPageControl = nullptr;
    TQelPrefs_b* mPrefs = nullptr;
    std::string mProjectFile;
    std::vector<std::string> mOpenProblems;
    // What the save writes back of the file it did not read (AReadGroups).
    std::vector<std::string> mKeptHeader;
    std::vector<std::string> mKeptProjectHead;
    std::vector<RKeptGroup> mKeptOtherGroups;
    // The elements of the file the browser does not hold (AReadGroups::Unheld), until a save
    // has written the file without them.
    std::vector<std::string> mUnheld;
    // The project file as this front end last read or wrote it, to tell whether another
    // program (another front end on the same project) changed it since.
    std::string mRememberedFile;
    std::optional<CFileContentMark> mRememberedContent;
};

// The browser form's coordinate harmonisation, run when a project is opened: answers whether
// it converted points given in the other Swiss frame, naming the groups in `groups`. None
// installed: nothing is converted.
void SetCoordinateAlignment(std::function<bool(std::string& groups)> align);

// The main window's and browser form's handlers.
bool QelNew();
bool QelSave();
bool QelSaveAs();
void QelClose();
void QelExit();
void QelFirstPage();
void QelPrevPage();
void QelNextPage();
void QelPrevElement();
void QelNextElement();
void QelFirstElement();
void QelLastElement();
void QelAddElement();
void QelDuplicateElement();
void QelDeleteElement();
void QelMoveElementUp();
void QelMoveElementDown();
void QelCloseQuery(bool& canClose);
// path = the project file name; whether that file exists.
bool QelProjectFileExists(std::string& path);
