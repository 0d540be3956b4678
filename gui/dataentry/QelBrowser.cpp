#include "gui/dataentry/QelBrowser.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/WlpConstants.h"
#include "foundation/PathRefusal.h"
#include "foundation/UiServices.h"
#include "gui/core/CheckScratch.h"
#include "gui/core/PathsFile.h"
#include "gui/core/base_b.h"
#include "gui/core/dan_b.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/CommandRunner.h"
#include "gui/dataentry/FileChooser.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelPrefs_b.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "project/Inputstriformcombined.h"
#include "runservices/FileNameProcessingQuarvel.h"

namespace {

const char* const cPlaceholder = ".";

bool FileExists(const std::string& file)
{
    std::error_code ignored;
    return !file.empty() && std::filesystem::is_regular_file(platform::Cp1252ToUtf8(file), ignored);
}

// True when this user may write the file; otherwise errno tells why (no permission, a
// read-only disk). Judged with the ids the program acts with, as the save will act.
bool Writable(const std::string& file)
{
    return eaccess(platform::Cp1252ToUtf8(file).c_str(), W_OK) == 0;
}

// A folder that lets only a file's owner (or the folder's) replace it (its sticky bit, as
// everyone's temporary folder has), where the file is another user's: the save's rename of
// its new file over the old one would be refused.
bool OnlyOwnerMayReplace(const std::string& file)
{
    struct stat folder {};
    struct stat target {};
    const uid_t me = geteuid();
    const std::string name = platform::Cp1252ToUtf8(file);
    const std::string folderName = platform::Cp1252ToUtf8(platform::FolderPart(file));
    return me != 0 && lstat(name.c_str(), &target) == 0 &&
           stat(folderName.empty() ? "." : folderName.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           target.st_uid != me && folder.st_uid != me;
}

// The save's failure: the file and the cause (the system's error number `error`) in the
// user's language.
void ShowWriteError(const std::string& file, int error)
{
    BoxOK(FileFailureText(FileAction::Write, file, error), msgError.Text());
}

// The patterns of name filters such as "*.wlp (*.WLP)": the text in the parentheses, or the
// whole filter where it has none.
QStringList FilterPatterns(const QStringList& filters)
{
    QStringList patterns;
    for (const QString& filter : filters) {
        const qsizetype open = filter.lastIndexOf('('), close = filter.lastIndexOf(')');
        const QString inner = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
        patterns += inner.split(' ', Qt::SkipEmptyParts);
    }
    return patterns;
}

// A save dialog that refuses an existing file the user may not write, as it refuses a name
// it would have to overwrite without asking.
class CSaveDialog : public QFileDialog {
public:
    CSaveDialog()
    {
        setOption(QFileDialog::DontUseNativeDialog, true);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        FitFileChooser(*this);
    }

protected:
    void accept() override
    {
        // A name of blanks is no name: refused as an empty one is, not saved as "   .wlp".
        if (QLineEdit* edit = FileNameEdit(*this); edit != nullptr && !edit->text().isEmpty() &&
                                                   edit->text().trimmed().isEmpty())
            return;
        if (OpenTypedFolder())
            return;
        GiveDefaultSuffix();
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const std::string file = FromQString(files.first());
            if (FileExists(file) && !Writable(file)) {
                ShowWriteError(file, errno);
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    // A folder typed or taken from the completion list opens, as in the list itself. (Qt
    // judges a relative name with a default suffix against the program's working folder, not
    // the dialog's, and so saved the folder "Ausgabe" as the project "Ausgabe.wlp".)
    bool OpenTypedFolder()
    {
        QLineEdit* edit = FileNameEdit(*this);
        if (edit == nullptr || edit->text().trimmed().isEmpty() || edit->text().contains('"'))
            return false;
        const QFileInfo typed(directory().absoluteFilePath(edit->text()));
        if (!typed.isDir())
            return false;
        setDirectory(typed.absoluteFilePath());
        edit->clear();
        return true;
    }

    // A name that no filter takes gets the default suffix: "Ausgabe.wlpAus" becomes
    // "Ausgabe.wlpAus.wlp". (Qt adds it only to a name without any dot.) The name goes back
    // into the field, so that the overwrite question and the result both use it.
    void GiveDefaultSuffix()
    {
        QLineEdit* edit = FileNameEdit(*this);
        if (edit == nullptr || edit->text().trimmed().isEmpty() || edit->text().contains('"') ||
            defaultSuffix().isEmpty())
            return;
        const QStringList files = selectedFiles();
        if (files.isEmpty() || QDir::match(FilterPatterns(nameFilters()), QFileInfo(files.first()).fileName()))
            return;
        edit->setText(files.first() + '.' + defaultSuffix());
    }
};

QFileDialog* gNewDialog = nullptr;
QFileDialog* gSaveAsDialog = nullptr;
QFileDialog* gAskProjectDialog = nullptr;
QFileDialog* gAskOpenDialog = nullptr;
QFileDialog* gLoadDialog = nullptr;

void SetDialogFilter(QFileDialog& dialog)
{
    const TQelPrefs_b* prefs = CQelBrowser::Instance().Prefs();
    if (prefs == nullptr)
        return;
    dialog.setNameFilters(QtNameFilters(prefs->Filter));
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setDefaultSuffix(ToQString(prefs->DefaultExt));
}

QFileDialog& SaveDialog(QFileDialog*& dialog)
{
    if (dialog == nullptr) {
        dialog = new CSaveDialog;
        SetDialogFilter(*dialog);
    }
    return *dialog;
}

QFileDialog& OpenDialog(QFileDialog*& dialog)
{
    if (dialog == nullptr) {
        dialog = NewFileDialog();
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        SetDialogFilter(*dialog);
    }
    return *dialog;
}

// The dialog's file name preset (or emptied).
void PresetName(QFileDialog& dialog, const std::string& file)
{
    dialog.setProperty("quarvelName", ToQString(file));
    if (!file.empty()) {
        dialog.setDirectory(ToQString(platform::FolderPart(file)));
        dialog.selectFile(ToQString(platform::NamePart(file)));
    } else {
        // Qt ignores an empty name and would offer the name typed last: the field and the
        // list's mark are emptied, so that a new project never starts on an earlier one's file.
        StartChooserAt(dialog, std::string(), std::string());
    }
}

// The project file chosen in the dialog. A path the programs cannot hold (a line break, a
// character Windows-1252 lacks, a name without room for the names that the kernel or the
// multi-run driver derive from it) is refused with a box naming the cause, as if the dialog
// had been cancelled: it is neither shown nor remembered, and no run could use it.
bool RunDialog(QFileDialog& dialog, std::string& chosen)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString answer = dialog.selectedFiles().first();
    const std::string refusal = Utf8PathRefusalAsGiven(answer.toStdString(), cLongestProjectNameTail);
    if (!refusal.empty()) {
        BoxOKGiven(refusal, msgError.Text());
        return false;
    }
    chosen = FromQString(answer);
    return true;
}

} // namespace

// ---- CQelMenuBinding

void CQelMenuBinding::Bind(QMenu* menu, std::function<void(uint32_t)> handler)
{
    if (menu == nullptr)
        ThrowCode(cCodeNoCurrent);
    mMenu = menu;
    mHandler = std::move(handler);
}

void CQelMenuBinding::SetEnabled(bool enabled)
{
    if (mMenu == nullptr)
        ThrowCode(cCodeMenuItemMissing);
    mMenu->menuAction()->setEnabled(enabled);
}

void CQelMenuBinding::DeleteAll()
{
    if (mMenu == nullptr)
        ThrowCode(cCodeMenuItemMissing);
    for (QAction* entry : mMenu->actions()) {
        mMenu->removeAction(entry);
        delete entry;
    }
}

void CQelMenuBinding::Reset()
{
    if (mMenu == nullptr)
        ThrowCode(cCodeMenuItemMissing);
    AddEntry(cPlaceholder, false);
    while (mMenu->actions().size() > 1) {
        QAction* first = mMenu->actions().first();
        mMenu->removeAction(first);
        delete first;
    }
}

void CQelMenuBinding::AddEntry(const std::string& caption, bool checkMark)
{
    if (mMenu == nullptr)
        ThrowCode(cCodeMenuItemMissing);
    // Element and page names are shown as written: an "&" in a name is no access key.
    auto* entry = new QAction(ToMenuText(caption), mMenu);
    entry->setCheckable(checkMark);
    entry->setChecked(checkMark);
    QObject::connect(entry, &QAction::triggered, entry,
                     [this, entry] { RunCommand([this, entry] { OnEntry(entry); }); });
    mMenu->addAction(entry);
    QAction* first = mMenu->actions().first();
    if (first->text() == cPlaceholder) {
        mMenu->removeAction(first);
        delete first;
    }
}

void CQelMenuBinding::OnEntry(QAction* entry)
{
    if (!mHandler)
        ThrowCode(cCodeNoHandler);
    const qsizetype index = mMenu != nullptr ? mMenu->actions().indexOf(entry) : -1;
    if (index >= 0)
        mHandler(static_cast<uint32_t>(index));
}

QMenu* CreateMenuItem(QMenuBar* parent, std::function<void()> onShow, const std::string& caption, int index)
{
    auto* menu = new QMenu(ToQString(caption), parent);
    if (onShow)
        QObject::connect(menu, &QMenu::aboutToShow, menu, std::move(onShow));
    const QList<QAction*> actions = parent->actions();
    if (index < 0 || index >= actions.size())
        parent->addMenu(menu);
    else
        parent->insertMenu(actions[index], menu);
    return menu;
}

// ---- CQelBrowser: lookups

CQelBrowser& CQelBrowser::Instance()
{
    static CQelBrowser browser;
    return browser;
}

void CQelBrowser::BeginRegistration(QTabWidget* pageControl, TQelPrefs_b* prefs)
{
    mPrefs = prefs;
    mPageControl = pageControl;
    mGroups.clear();
    mKeptHeader.clear();
    mKeptProjectHead.clear();
    mKeptOtherGroups.clear();
    mCurrentPage = 0;
}

CQelGroup* CQelBrowser::GetGroup(uint32_t i)
{
    return i < mGroups.size() ? &mGroups[i] : nullptr;
}

CQelGroup* CQelBrowser::FindGroup(const std::string& key)
{
    for (CQelGroup& group : mGroups)
        if (group.GetKey() == key)
            return &group;
    return nullptr;
}

CQelSub* CQelBrowser::FindField(const CQel* element, const std::string& key)
{
    if (element == nullptr)
        return nullptr;
    for (const auto& field : element->Fields())
        if (field->GetKey() == key)
            return field.get();
    return nullptr;
}

CQelSub* CQelBrowser::FindCurrentField(const std::string& key, CQelGroup*& group, CQel*& element)
{
    group = GetGroup(mCurrentPage);
    if (group == nullptr)
        ThrowCode(cCodeNoCurrent);
    element = group->Current();
    return FindField(element, key);
}

CQelSub* CQelBrowser::CurrentField(const std::string& key)
{
    CQelGroup* group = nullptr;
    CQel* element = nullptr;
    return FindCurrentField(key, group, element);
}

bool CQelBrowser::IsLastElement()
{
    CheckPage();
    const CQelGroup& group = mGroups[mCurrentPage];
    return group.CurrentIndex() + 1 == group.Elements().size();
}

uint32_t CQelBrowser::CurrentElementIndex()
{
    CheckPage();
    return mGroups[mCurrentPage].CurrentIndex();
}

void CQelBrowser::CheckPage() const
{
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeGroupIndex);
}

// ---- pages and elements

void CQelBrowser::FirstPage()
{
    mCurrentPage = 0;
}

void CQelBrowser::NextPage()
{
    if (mCurrentPage + 1 < mGroups.size())
        ChangePage(mCurrentPage + 1);
}

void CQelBrowser::PrevPage()
{
    if (mCurrentPage > 0)
        ChangePage(mCurrentPage - 1);
}

void CQelBrowser::ChangePage(uint32_t i)
{
    if (i == mCurrentPage)
        return;
    CheckPage();
    mGroups[mCurrentPage].CommitCurrent();
    SelectPage(i);
    MapRedraw();
}

void CQelBrowser::SelectPage(uint32_t i)
{
    if (i >= mGroups.size())
        ThrowCode(cCodeGroupIndex);
    MapSetFrozen(true);
    try {
        gMapEditState.End();
        CQelGroup* old = GetGroup(mCurrentPage);
        mCurrentPage = i;
        if (mPageControl != nullptr)
            mPageControl->setCurrentIndex(static_cast<int>(i));
        CQelGroup& group = mGroups[i];
        group.SelectElement(group.CurrentIndex(), true);
        if (old != nullptr)
            old->Current()->CollectMapPoints();
        MapSetFrozen(false);
        group.UpdateElementMenu(true);
    } catch (...) {
        MapSetFrozen(false);
        ThrowCode(cCodeMapState);
    }
}

void CQelBrowser::SelectElementAt(uint32_t i)
{
    CheckPage();
    mGroups[mCurrentPage].SelectElement(i, false);
    MapRedraw();
}

void CQelBrowser::NextElement()
{
    CheckPage();
    if (!IsLastElement())
        SelectElementAt(mGroups[mCurrentPage].CurrentIndex() + 1);
}

void CQelBrowser::PrevElement()
{
    CheckPage();
    if (mGroups[mCurrentPage].CurrentIndex() > 0)
        SelectElementAt(mGroups[mCurrentPage].CurrentIndex() - 1);
}

void CQelBrowser::FirstElement()
{
    SelectElementAt(0);
}

void CQelBrowser::LastElement()
{
    CheckPage();
    SelectElementAt(static_cast<uint32_t>(mGroups[mCurrentPage].Elements().size() - 1));
}

void CQelBrowser::AddElement()
{
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeNoCurrent);
    mGroups[mCurrentPage].AddElement(false);
    MapRedraw();
}

void CQelBrowser::DuplicateElement()
{
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeNoCurrent);
    mGroups[mCurrentPage].AddElement(true);
    MapRedraw();
}

void CQelBrowser::DeleteElement()
{
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeNoCurrent);
    mGroups[mCurrentPage].DeleteElement();
    MapRedraw();
}

void CQelBrowser::DeleteAllElements()
{
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeNoCurrent);
    CQelGroup& group = mGroups[mCurrentPage];
    while (group.Elements().size() >= 2)
        group.DeleteElement();
    group.DeleteElement();
    MapRedraw();
}

void CQelBrowser::MoveElementUp()
{
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeNoCurrent);
    mGroups[mCurrentPage].MoveUp();
}

void CQelBrowser::MoveElementDown()
{
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeNoCurrent);
    mGroups[mCurrentPage].MoveDown();
}

void CQelBrowser::ElementMenuClick()
{
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeNoCurrent);
    mGroups[mCurrentPage].UpdateElementMenu(false);
}

// ---- project files

void CQelBrowser::SetCaption(const std::string& text)
{
    if (mPrefs != nullptr && mPrefs->MainMenu != nullptr)
        mPrefs->MainMenu->window()->setWindowTitle(ToQString(text));
}

void CQelBrowser::SetInitialFolder(QFileDialog& dialog)
{
    if (dialog.property("quarvelName").toString().isEmpty())
        dialog.setDirectory(ToQString(GetBaseFolder(false)));
}

bool CQelBrowser::Save()
{
    if (mProjectFile.empty())
        return SaveAs();
    CheckPage();
    mGroups[mCurrentPage].CommitCurrent();
    if (!IncompleteElementsConfirmed())
        return false;
    // The new file is renamed over the old one: a project the user may not write must not
    // be replaced that way.
    if (const std::string refusal = SaveRefusal(); !refusal.empty()) {
        BoxOK(refusal, msgError.Text());
        return false;
    }
    if (!OverwriteConfirmed())
        return false;
    CDvisitWrite writer;
    if (!writer.Open(mProjectFile, false, mKeptHeader)) {
        ShowWriteError(mProjectFile, writer.Error());
        return false;
    }
    Visit(writer);
    if (!writer.Close()) {
        ShowWriteError(mProjectFile, writer.Error());
        return false;
    }
    // The file now holds what the browser holds: the elements it left out are gone from it.
    mUnheld.clear();
    for (CQelGroup& group : mGroups)
        if (group.Label() != nullptr && group.Label()->nRW)
            group.MarkWritten();
    RememberFileContent(mProjectFile);
    MapRedraw();
    return true;
}

std::string CQelBrowser::SaveRefusal() const
{
    if (!FileExists(mProjectFile))
        return std::string();
    if (!Writable(mProjectFile))
        return FileFailureText(FileAction::Write, mProjectFile, errno);
    if (OnlyOwnerMayReplace(mProjectFile))
        return Format(msg8434b, {mProjectFile, platform::FolderPart(mProjectFile)});
    return std::string();
}

void CQelBrowser::RememberFileContent(const std::string& path)
{
    mRememberedFile = path;
    mRememberedContent = path.empty() ? std::nullopt : ReadContentMark(path);
}

// Asks before a save replaces a project file that changed since this front end read or
// wrote it (two front ends on one project would otherwise overwrite each other's work
// without a word); only Yes saves. A file under a name just chosen in a dialog was asked
// for there, and a file that is gone loses nothing.
bool CQelBrowser::OverwriteConfirmed()
{
    if (mRememberedFile.empty() || mRememberedFile != mProjectFile || !mRememberedContent)
        return true;
    const std::optional<CFileContentMark> now = ReadContentMark(mProjectFile);
    if (!now || *now == *mRememberedContent)
        return true;
    return BoxYesNo(Format(msg8430a, {mProjectFile}), platform::NamePart(mProjectFile)) == mrYes;
}

std::vector<std::string> CQelBrowser::RefusedElements()
{
    // What the project's reading makes of the elements is asked of that reading itself, on
    // the text this save would write.
    CCheckScratchFolder scratch;
    if (scratch.Folder().empty())
        return {};
    const std::string file = scratch.Folder() + "check.wlp";
    CDvisitWrite writer;
    if (!writer.Open(file, false, mKeptHeader))
        return {};
    Visit(writer);
    if (!writer.Close())
        return {};
    std::vector<std::string> refused = CTriformCombinedInputs::RefusedElements(file);
    // A project without the elements every run needs, in the kernel's words naming the file
    // saved: after the elements, where the kernel says it. A project that holds no element
    // yet (a new one) is not held up for them.
    const CProjectText text = CProjectText::FromFile(file);
    bool anyElement = false;
    for (const RProjectGroup& group : text.Groups())
        anyElement = anyElement || (!SameKey(group.Key, cGroupGlobaleDaten) && !group.Elements.empty());
    if (anyElement) {
        for (std::string& refusal : CalculationGroupRefusals(text, mProjectFile))
            refused.push_back(std::move(refusal));
    }
    CProjectText::ForgetLastFile();
    return refused;
}

std::vector<std::string> CQelBrowser::DroppedElements() const
{
    std::vector<std::string> lines;
    for (const CQelGroup& group : mGroups) {
        // The one element of the global data is written whatever it holds.
        if (group.Label() == nullptr || !group.Label()->nRW || SameKey(group.GetKey(), cGroupGlobaleDaten))
            continue;
        const auto& elements = group.Elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // The only element of a group the file holds none of is the group's empty page
            // (its hidden fields may hold the page's defaults): nothing of the file's.
            if (!elements[i]->IsEmpty() || (elements.size() == 1 && !group.FromFile(elements[i].get())))
                continue;
            // The file's elements are read by the calculation, name or none.
            const Alangu& text = group.FromFile(elements[i].get()) ? msg8430f : msg8430d;
            lines.push_back(Format(text, {static_cast<int32_t>(i + 1), group.GetKey()}));
        }
    }
    lines.insert(lines.end(), mUnheld.begin(), mUnheld.end());
    return lines;
}

bool CQelBrowser::HoldsUnnamedAddedElements() const
{
    return !DroppedElements().empty();
}

// Names the elements that the next opening or the calculation would refuse, and those the
// save leaves out, and asks whether to save anyway: true when there are none or the answer
// is Yes. No goes back to the project to complete or delete them, nothing written.
bool CQelBrowser::IncompleteElementsConfirmed()
{
    const std::vector<std::string> refused = RefusedElements();
    const std::vector<std::string> dropped = DroppedElements();
    if (refused.empty() && dropped.empty())
        return true;
    std::string text;
    const auto part = [&text](const Alangu& head, const std::vector<std::string>& lines) {
        if (lines.empty())
            return;
        if (!text.empty())
            text += "\n\n";
        text += head.Text() + "\n";
        for (const std::string& line : lines)
            text += "\n" + line;
    };
    part(msg8430b, refused);
    part(msg8430e, dropped);
    text += "\n\n" + msg8430c.Text();
    return BoxYesNo(text, platform::NamePart(mProjectFile)) == mrYes;
}

void CQelBrowser::Visit(CDvisitWrite& writer)
{
    // The groups the browser does not read (of other programs and versions, written by hand),
    // as the file held them, each after the group it followed there.
    std::vector<bool> written(mKeptOtherGroups.size(), false);
    const auto keptAfter = [&](const std::string& key) {
        for (std::size_t i = 0; i < mKeptOtherGroups.size(); ++i) {
            if (written[i] || !(key.empty() ? mKeptOtherGroups[i].After.empty() : SameKey(mKeptOtherGroups[i].After, key)))
                continue;
            written[i] = true;
            writer.WriteKeptLines(mKeptOtherGroups[i].Lines);
        }
    };
    writer.WriteKeptLines(mKeptProjectHead);
    keptAfter("");
    for (CQelGroup& group : mGroups) {
        if (group.Label() != nullptr && group.Label()->nRW) {
            group.Write(writer);
            keptAfter(group.GetKey());
        }
    }
    for (std::size_t i = 0; i < mKeptOtherGroups.size(); ++i)
        if (!written[i])
            writer.WriteKeptLines(mKeptOtherGroups[i].Lines);
}

bool CQelBrowser::SaveToDialog(QFileDialog& dialog)
{
    std::string chosen;
    if (!RunDialog(dialog, chosen))
        return false;
    mProjectFile = chosen;
    SetCaption(mProjectFile);
    return true;
}

namespace {

// Whether the project file can be written where it is named: an existing file that may be
// written, or a new file in an existing folder.
// True when the project file can be made; otherwise `error` holds the cause.
bool CanCreateProject(const std::string& file, int& error)
{
    error = 0;
    if (FileExists(file)) {
        const bool writable = Writable(file);
        error = writable ? 0 : errno;
        return writable;
    }
    CWlpWriter probe;
    const bool made = probe.Open(file);
    error = probe.Error();
    return made;
}

// Line 1 of the path file becomes the project's folder, line 2 stays.
void StoreProjectFolder(const std::string& projectFile)
{
    std::string first, second;
    ReadPathsFile(PathsFileFolder(), first, second);
    WritePathsFile(PathsFileFolder(), platform::FolderPart(projectFile), second);
}

} // namespace

bool CQelBrowser::SaveAs()
{
    QFileDialog& dialog = SaveDialog(gSaveAsDialog);
    PresetName(dialog, mProjectFile);
    SetInitialFolder(dialog);
    dialog.setWindowTitle(ToQString(msg8494.Text()));
    // A save under the new name that fails leaves the project on its old file, with the old
    // caption and the old folder in the path file: the next plain save must not aim at a file
    // that could not be written, and the old file still holds the project.
    const std::string previousFile = mProjectFile;
    QWidget* mainForm = (mPrefs != nullptr && mPrefs->MainMenu != nullptr) ? mPrefs->MainMenu->window() : nullptr;
    const QString previousCaption = mainForm != nullptr ? mainForm->windowTitle() : QString();
    const auto restore = [&] {
        mProjectFile = previousFile;
        if (mainForm != nullptr)
            mainForm->setWindowTitle(previousCaption);
    };
    if (!SaveToDialog(dialog))
        return false;
    bool saved = false;
    try {
        saved = Save();
    } catch (...) {
        restore();
        throw;
    }
    if (!saved) {
        restore();
        return false;
    }
    StoreProjectFolder(mProjectFile);
    return true;
}

bool CQelBrowser::New()
{
    QFileDialog& dialog = SaveDialog(gNewDialog);
    PresetName(dialog, "");
    SetInitialFolder(dialog);
    dialog.setWindowTitle(ToQString(msg8429.Text()));
    const std::string previousFile = mProjectFile;
    QWidget* mainForm = (mPrefs != nullptr && mPrefs->MainMenu != nullptr) ? mPrefs->MainMenu->window() : nullptr;
    const QString previousCaption = mainForm != nullptr ? mainForm->windowTitle() : QString();
    if (!SaveToDialog(dialog))
        return false;
    // A project that cannot be made (its folder missing, the file not writable) is neither
    // shown nor remembered: the shown project keeps its name, its caption and its groups.
    if (int error = 0; !CanCreateProject(mProjectFile, error)) {
        ShowWriteError(mProjectFile, error);
        mProjectFile = previousFile;
        if (mainForm != nullptr)
            mainForm->setWindowTitle(previousCaption);
        return false;
    }
    // The new project is an empty one: the groups shown so far are not saved under its name.
    const std::string file = mProjectFile;
    ResetAll();
    mProjectFile = file;
    if (!Save()) {
        mProjectFile.clear();
        RememberFileContent("");
        SetCaption(GetExeBaseName());
        return false;
    }
    StoreProjectFolder(mProjectFile);
    return true;
}

void CQelBrowser::Load(const std::string& given)
{
    std::string path = given;
    if (path.empty()) {
        QFileDialog& dialog = OpenDialog(gLoadDialog);
        PresetName(dialog, mProjectFile);
        SetInitialFolder(dialog);
        if (!RunDialog(dialog, path))
            return;
    }
    // Taken before the reading: a change made while it reads is then found at the save.
    std::optional<CFileContentMark> mark = ReadContentMark(path);
    // A damaged project fails here, before the project shown is closed: its edits stay,
    // and nothing of the damaged one can be saved back over it.
    AReadGroups read = ReadGroupsAside(path);
    ShowReadNotes(read);
    Install(path, std::move(read), std::move(mark));
}

void CQelBrowser::ShowReadNotes(const AReadGroups& read)
{
    if (read.Notes.empty())
        return;
    std::string text;
    for (const std::string& note : read.Notes)
        text += (text.empty() ? "" : "\n\n") + note;
    ShowMessage(text);
}

AReadGroups CQelBrowser::ReadGroupsAside(const std::string& path) const
{
    AReadGroups read;
    CDvisitRead reader;
    reader.Open(path, true);
    // The browser of the front end reads every group a project holds: what it lacks, or a
    // number that is none, is refused as the table every program asks says, in the words
    // the GIS export refuses it with. (A browser of fewer pages reads only those.)
    bool readsEveryGroup = true;
    for (const RProjectGroupNeed& need : ProjectNeeds(RProjectRun{EProjectReader::FrontEnd, false, false})) {
        bool read = false;
        for (const CQelGroup& group : mGroups)
            read = read || (group.Label() != nullptr && group.Label()->nRW && SameKey(group.GetKey(), need.Key));
        readsEveryGroup = readsEveryGroup && read;
    }
    // What every calculation refuses of a project the browser can hold is said once it is read,
    // so that the user can mend it: the browser shows the project as the file holds it.
    std::vector<std::string> refusals;
    if (readsEveryGroup) {
        reader.CheckNeeds();
        refusals = reader.CalculationRefusals();
    }
    for (const CQelGroup& group : mGroups) {
        if (group.Label() != nullptr && group.Label()->nRW) {
            read.GroupHeads.emplace_back();
            int32_t inFile = 0;
            read.Groups.push_back(group.ReadElements(reader, &read.GroupHeads.back(), &inFile));
            const int32_t held = static_cast<int32_t>(read.Groups.back().size());
            const bool global = SameKey(group.GetKey(), cGroupGlobaleDaten);
            // "Globale_Daten" of another number than one: the calculation refuses the project,
            // in these words; the browser shows it so that it can be mended.
            if (global && inFile != 1)
                read.Notes.push_back((inFile > 1 ? msg4076.Text() : msg4075.Text()) + path + "\n" +
                                     (inFile > 1 ? msg8427a.Text() : msg8427b.Text()));
            else if (inFile > held)
                read.Notes.push_back(msg8428.Text());
            for (int32_t i = held; i < inFile; ++i)
                read.Unheld.push_back(Format(msg8430g, {i + 1, group.GetKey()}));
        }
    }
    // Each in a line of its own (the information window lists them as what the opening could not
    // load), the last followed by what the front end does with the project.
    for (std::size_t i = 0; i < refusals.size(); ++i)
        read.Notes.push_back(refusals[i] + (i + 1 == refusals.size() ? "\n" + msg8427c.Text() : std::string()));
    read.Header = reader.KeptHeaderLines();
    read.ProjectHead = reader.KeptProjectHeadLines();
    read.OtherGroups = reader.KeptOtherGroups();
    reader.Close();
    return read;
}

void CQelBrowser::Install(const std::string& path, AReadGroups read, std::optional<CFileContentMark> mark)
{
    Close();
    mProjectFile = path;
    SetCaption(path);
    // What saves of this project that were stopped midway left beside it goes.
    platform::RemoveLeftTemporariesOf(path);
    mRememberedFile = path;
    mRememberedContent = std::move(mark);
    std::size_t next = 0;
    for (CQelGroup& group : mGroups) {
        if (group.Label() != nullptr && group.Label()->nRW && next < read.Groups.size()) {
            group.TakeElements(std::move(read.Groups[next]), std::move(read.GroupHeads[next]));
            ++next;
        }
    }
    mKeptHeader = std::move(read.Header);
    mKeptProjectHead = std::move(read.ProjectHead);
    mKeptOtherGroups = std::move(read.OtherGroups);
    mUnheld = std::move(read.Unheld);
    SelectPage(mCurrentPage);
}

void CQelBrowser::LoadFromDialog()
{
    Load("");
}

void CQelBrowser::ReadAll(CDvisitRead& reader)
{
    for (CQelGroup& group : mGroups)
        if (group.Label() != nullptr && group.Label()->nRW)
            group.Read(reader);
    mKeptHeader = reader.KeptHeaderLines();
    mKeptProjectHead = reader.KeptProjectHeadLines();
    mKeptOtherGroups = reader.KeptOtherGroups();
    mUnheld.clear();
    SelectPage(mCurrentPage);
}

bool CQelBrowser::AskOpenFile(std::string& path)
{
    QFileDialog& dialog = OpenDialog(gAskOpenDialog);
    dialog.setDirectory(ToQString(path));
    dialog.setWindowTitle(ToQString(msg8493.Text()));
    std::string chosen;
    if (!RunDialog(dialog, chosen))
        return false;
    mProjectFile = chosen;
    path = chosen;
    return true;
}

std::string CQelBrowser::AskProjectFile(const std::string& path)
{
    QFileDialog& dialog = OpenDialog(gAskProjectDialog);
    dialog.setDirectory(ToQString(path));
    std::string chosen;
    if (!RunDialog(dialog, chosen))
        return path;
    mProjectFile = chosen;
    return chosen;
}

void CQelBrowser::Close()
{
    mProjectFile.clear();
    RememberFileContent("");
    ResetAll();
    SetCaption(GetExeBaseName());
}

void CQelBrowser::ResetAll()
{
    mKeptHeader.clear();
    mKeptProjectHead.clear();
    mKeptOtherGroups.clear();
    mUnheld.clear();
    for (CQelGroup& group : mGroups)
        group.Reset();
    MapClear();
    if (!mGroups.empty())
        SelectPage(mCurrentPage);
}

void CQelBrowser::Exit()
{
    if (mPrefs != nullptr && mPrefs->MainMenu != nullptr)
        mPrefs->MainMenu->window()->close();
}

void CQelBrowser::CloseQuery(bool& canClose)
{
    const int32_t answer = BoxYesNoCancel(msg8430.Text(), msg8481.Text());
    // Only a plain No leaves without saving: a box that could not be shown (-1) or closed
    // without an answer keeps the program open with its edits.
    if (answer == mrYes) {
        if (!Save())
            canClose = false;
    } else if (answer != mrNo) {
        canClose = false;
    }
}

bool CQelBrowser::SaveBeforeUse(std::string& path, const std::function<bool()>& saveAs)
{
    path = mProjectFile;
    if (!FileExists(path)) {
        BoxOK(msg8434.Text(), msgError.Text());
        return false;
    }
    const std::string refusal = SaveRefusal();
    if (refusal.empty())
        return Save();
    // A project that cannot be saved is used as it stands only when it holds what is shown:
    // the calculation reads the file, and its results must be those of the values shown.
    CheckPage();
    mGroups[mCurrentPage].CommitCurrent();
    if (ShownIsStored(true))
        return true;
    if (BoxYesNo(Format(msg8434a, {refusal}), platform::NamePart(mProjectFile)) != mrYes)
        return false;
    const std::string before = mProjectFile;
    if (!(saveAs ? saveAs() : SaveAs()) || mProjectFile == before)
        return false;
    path = mProjectFile;
    return true;
}

bool CQelBrowser::ShownIsStored(bool fromStartLine)
{
    if (mProjectFile.empty() || HoldsUnnamedAddedElements())
        return false;
    CCheckScratchFolder scratch;
    if (scratch.Folder().empty())
        return false;
    const std::string copy = scratch.Folder() + "shown.wlp";
    CDvisitWrite writer;
    if (!writer.Open(copy, false, mKeptHeader))
        return false;
    Visit(writer);
    if (!writer.Close())
        return false;
    if (!fromStartLine) {
        const std::optional<CFileContentMark> stored = ReadContentMark(mProjectFile);
        return stored && ReadContentMark(copy) == stored;
    }
    // The lines from the start line on: the header lines this front end renews (its version,
    // the language of the save) are no difference in what a calculation reads.
    const auto body = [](const CProjectText& text) {
        std::vector<std::string> lines;
        for (const RProjectLine& line : text.Lines())
            if (line.Kind != EProjectLine::Header)
                lines.push_back(line.Text);
        return lines;
    };
    const CProjectText stored = CProjectText::FromFile(mProjectFile);
    const CProjectText shown = CProjectText::FromFile(copy);
    return !stored.Fault() && !shown.Fault() && body(stored) == body(shown);
}

// ---- comment memo

void CQelBrowser::ShowComment()
{
    CMoreInfoHost* host = MoreInfoHost();
    if (host == nullptr || !host->FormVisible() || !host->MemoVisible())
        return;
    CQelSub* field = CurrentField("Bemerkung");
    host->BoundField = field;
    std::string text;
    if (field != nullptr)
        field->GetString(text);
    host->SetComment(text);
}

void CQelBrowser::CommitComment()
{
    CMoreInfoHost* host = MoreInfoHost();
    if (host == nullptr || !host->FormVisible() || !host->MemoVisible())
        return;
    CQelSub* field = CurrentField("Bemerkung");
    if (field == nullptr)
        return;
    field->SetString(host->GetComment());
    field->Show(false);
}

// ---- forwarding routines

bool QelNew() { return CQelBrowser::Instance().New(); }
bool QelSave() { return CQelBrowser::Instance().Save(); }
bool QelSaveAs() { return CQelBrowser::Instance().SaveAs(); }
void QelClose() { CQelBrowser::Instance().Close(); }
void QelExit() { CQelBrowser::Instance().Exit(); }
void QelFirstPage() { CQelBrowser::Instance().FirstPage(); }
void QelPrevPage() { CQelBrowser::Instance().PrevPage(); }
void QelNextPage() { CQelBrowser::Instance().NextPage(); }
void QelPrevElement() { CQelBrowser::Instance().PrevElement(); }
void QelNextElement() { CQelBrowser::Instance().NextElement(); }
void QelFirstElement() { CQelBrowser::Instance().FirstElement(); }
void QelLastElement() { CQelBrowser::Instance().LastElement(); }
void QelAddElement() { CQelBrowser::Instance().AddElement(); }
void QelDuplicateElement() { CQelBrowser::Instance().DuplicateElement(); }
void QelDeleteElement() { CQelBrowser::Instance().DeleteElement(); }
void QelMoveElementUp() { CQelBrowser::Instance().MoveElementUp(); }
void QelMoveElementDown() { CQelBrowser::Instance().MoveElementDown(); }
void QelCloseQuery(bool& canClose) { CQelBrowser::Instance().CloseQuery(canClose); }

bool QelProjectFileExists(std::string& path)
{
    path = CQelBrowser::Instance().ProjectFile();
    return FileExists(path);
}
