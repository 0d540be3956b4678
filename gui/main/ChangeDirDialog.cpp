#include "gui/main/ChangeDirDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/TextRules.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/core/wdows_b.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/dataentry/FileChooser.h"
#include "gui/dataentry/QtText.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SharedEntries.h"
#include "platform/SharedFiles.h"
#include "project/PathFiles.h"

TFormChangeDirDialog* FormChangeDirDialog = nullptr;

namespace {

constexpr int32_t kMaxNodes = 500;

// The sub-folders of a folder in the order the system lists them, without those whose name
// begins with "."; `isLink` tells which are symbolic links (shown, never walked). `name` is
// the Windows-1252 name, `native` the name as the system has it; `holdable` is false for a
// name the programs cannot hold (a letter the code page lacks, a line break), which is
// shown but never walked (its Windows-1252 form names another folder) nor chosen.
struct SubFolder {
    std::string name;
    std::string native;
    bool isLink;
    bool holdable;
};

// The role of a node's name as the system has it (UTF-8); the nodes the dialog makes itself
// ("..", the root, "...", a folder it created) have none.
constexpr int kNativeName = Qt::UserRole;

// The folder (Windows-1252) opened for listing: reached by the rule of folders others may
// write (no other user's link on the way), then listed through that descriptor.
platform::UniqueFd ListableFolder(const std::string& folder)
{
    int error = 0;
    const platform::CFileDescriptor reached = platform::OpenSharedFolder(folder, false, error);
    if (!reached.Valid())
        return platform::UniqueFd();
    return platform::OpenFolder(reached.Get(), ".", true);
}

std::vector<SubFolder> SubFolders(const std::string& folder)
{
    std::vector<SubFolder> subs;
    const platform::UniqueFd fd = ListableFolder(folder);
    std::vector<platform::FolderEntry> entries;
    if (!fd.Valid())
        return subs;
    platform::ListFolder(fd.Get(), entries);
    for (const platform::FolderEntry& entry : entries) {
        if (entry.name.empty() || entry.name[0] == '.')
            continue;
        bool isLink = false;
        if (entry.kind == platform::EntryKind::Link) {
            struct stat info;
            if (fstatat(fd.Get(), entry.name.c_str(), &info, 0) != 0 || !S_ISDIR(info.st_mode))
                continue;
            isLink = true;
        } else if (entry.kind != platform::EntryKind::Folder) {
            continue;
        }
        std::string name;
        const bool whole = platform::Utf8ToCp1252(entry.name, name);
        const bool holdable = whole && entry.name.find_first_of("\r\n") == std::string::npos;
        subs.push_back({name, entry.name, isLink, holdable});
    }
    return subs;
}

// A name as the tree shows it: its letters as the system has them, each line break as "\xB6"
// so that one folder stays one line.
QString ShownName(const std::string& native)
{
    QString shown = QString::fromStdString(native);
    shown.replace(QChar('\n'), QChar(0xB6));
    shown.replace(QChar('\r'), QChar(0xB6));
    return shown;
}

std::string NodeName(const QTreeWidgetItem* item)
{
    const QVariant native = item->data(0, kNativeName);
    return native.isValid() ? platform::Utf8ToCp1252(native.toString().toStdString()) : FromQString(item->text(0));
}

// The path of a node below the root as the system has it.
QString NativePathOf(const QTreeWidgetItem* item)
{
    QString path;
    for (; item != nullptr; item = item->parent()) {
        const QVariant native = item->data(0, kNativeName);
        QString name = native.isValid() ? native.toString() : item->text(0);
        // The root's text ends with its separator.
        if (!path.isEmpty() && !name.endsWith('/'))
            name += '/';
        path = name + path;
    }
    return path;
}

// A folder of the tree the programs cannot hold is refused with the box of the project
// dialogs; true then.
bool SelectionRefused(const QTreeWidget& tree)
{
    const QTreeWidgetItem* item = tree.currentItem();
    if (item == nullptr || item->parent() == nullptr)
        return false;
    return RefuseUnholdablePath(NativePathOf(item) + "/");
}

bool IsPlainName(const std::string& name)
{
    const std::string trimmed = Trim(name);
    return !trimmed.empty() && trimmed != "." && trimmed != ".." &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

// Absolute and lexically normal, ending with "/".
std::string AbsoluteFolder(const std::string& folder)
{
    return platform::WithFinalDelimiter(ExpandFileName(folder));
}

} // namespace

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return "/";
    return platform::WithFinalDelimiter(platform::Utf8ToCp1252(home));
}

bool FolderExists(const std::string& folder)
{
    std::error_code ignored;
    return !folder.empty() &&
           std::filesystem::is_directory(platform::Cp1252ToUtf8(folder), ignored);
}

std::string DriveOf(const std::string& folder)
{
    const std::string home = HomeFolder();
    if (home != "/" && platform::WithFinalDelimiter(folder).rfind(home, 0) == 0)
        return home;
    return "/";
}

TFormChangeDirDialog::TFormChangeDirDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormChangeDirDialog");
    setWindowTitle("Verzeichnisbaum");
    resize(679, 597);
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName("TreeView");
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DriveComboBox = new QComboBox(this);
    DriveComboBox->setObjectName("DriveComboBox");
    DriveComboBox->addItem("/");
    if (HomeFolder() != "/")
        DriveComboBox->addItem(ToQString(HomeFolder()));
    ButtonFullTree = new QPushButton("Vollst\xC3\xA4ndigen Verzeichnisbaum erstellen", this);
    ButtonFullTree->setObjectName("ButtonFullTree");
    ButtonFullTree->setVisible(false);
    ButtonUpperDir = new QPushButton("../", this);
    ButtonUpperDir->setObjectName("ButtonUpperDir");
    ButtonChDir = new QPushButton("ChDir", this);
    ButtonChDir->setObjectName("ButtonChDir");
    ButtonMakeDir = new QPushButton("MDir", this);
    ButtonMakeDir->setObjectName("ButtonMakeDir");
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Abbrechen", this);
    CancelBtn->setObjectName("CancelBtn");

    auto* top = new QHBoxLayout;
    top->addWidget(DriveComboBox);
    top->addWidget(ButtonUpperDir);
    top->addWidget(ButtonChDir);
    top->addWidget(ButtonMakeDir);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ButtonFullTree);
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(TreeView);
    layout->addLayout(bottom);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(ButtonChDir, &QPushButton::clicked, this, [this] { ButtonChDirClick(); });
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonChDirClick(); });
    connect(ButtonUpperDir, &QPushButton::clicked, this, [this] { ButtonUpperDirClick(); });
    connect(ButtonMakeDir, &QPushButton::clicked, this, [this] { ButtonMakeDirClick(); });
    connect(ButtonFullTree, &QPushButton::clicked, this, [this] { ButtonFullTreeClick(); });
    connect(DriveComboBox, &QComboBox::activated, this, [this] { DriveComboBoxChange(); });
}

void TFormChangeDirDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormChangeDirDialog::SelectDrive(const std::string& folder)
{
    const int index = DriveComboBox->findText(ToQString(DriveOf(folder)));
    DriveComboBox->setCurrentIndex(index >= 0 ? index : 0);
}

void TFormChangeDirDialog::FormShow()
{
    ButtonFullTree->setToolTip(ToQString(msg8575.Text()));
    mMayClose = false;
    if (FolderExists(mStartFolder)) {
        mRoot = AbsoluteFolder(mStartFolder);
    } else {
        BoxOK(msg8641.Text(), msg8253.Text());
        mRoot = GetExeDir();
    }
    mSavedFolder = mRoot;
    SelectDrive(mRoot);
    mCutShort = false;
    mFullTree = false;
    BuildDirectoryTree();
}

QTreeWidgetItem* TFormChangeDirDialog::AddNode(QTreeWidgetItem* parent, const std::string& text)
{
    ++mNodeCount;
    auto* node = new QTreeWidgetItem(QStringList{ToQString(text)});
    if (parent == nullptr)
        TreeView->addTopLevelItem(node);
    else
        parent->addChild(node);
    return node;
}

namespace {

// A sub-folder's node: the name as the system has it, kept for the path.
QTreeWidgetItem* NamedNode(QTreeWidgetItem* node, const SubFolder& sub)
{
    node->setText(0, ShownName(sub.native));
    node->setData(0, kNativeName, QString::fromStdString(sub.native));
    return node;
}

} // namespace

void TFormChangeDirDialog::BuildDirectoryTree()
{
    mCutShort = false;
    TreeView->setUpdatesEnabled(false);
    TreeView->clear();
    mNodeCount = 0;
    AddNode(nullptr, "..");
    QTreeWidgetItem* rootNode = AddNode(nullptr, mRoot);
    bool stoppedEarly = false;
    for (const SubFolder& sub : SubFolders(mRoot)) {
        if (mCutShort && !mFullTree) {
            stoppedEarly = true;
            break;
        }
        QTreeWidgetItem* node = NamedNode(AddNode(rootNode, sub.name), sub);
        if (!sub.isLink && sub.holdable)
            AddDirectories(node, mRoot + sub.name + "/");
    }
    if (stoppedEarly || (mCutShort && !mFullTree))
        AddNode(nullptr, "...");
    ButtonFullTree->setVisible(mCutShort);
    mFullTree = false;
    TreeView->expandAll();
    TreeView->setCurrentItem(rootNode);
    TreeView->setUpdatesEnabled(true);
}

void TFormChangeDirDialog::AddDirectories(QTreeWidgetItem* node, const std::string& folder)
{
    mCutShort = mNodeCount > kMaxNodes;
    if (mCutShort && !mFullTree)
        return;
    for (const SubFolder& sub : SubFolders(folder)) {
        QTreeWidgetItem* child = NamedNode(AddNode(node, sub.name), sub);
        // A link is a leaf: walking it could lead back to an ancestor for ever.
        if (!sub.isLink && sub.holdable)
            AddDirectories(child, folder + sub.name + "/");
        if (mCutShort && !mFullTree)
            return;
    }
}

void TFormChangeDirDialog::GetPathFromSelected(bool& parent, std::string& path) const
{
    parent = false;
    path.clear();
    const QTreeWidgetItem* item = TreeView->currentItem();
    if (item == nullptr)
        return;
    if (item->parent() == nullptr) {
        const std::string text = FromQString(item->text(0));
        if (text == "..") {
            parent = true;
            path = AbsoluteFolder(mRoot + "../");
        } else if (text == "...") {
            path = mRoot;
        } else {
            path = text;
        }
        return;
    }
    std::string tail;
    for (; item->parent() != nullptr; item = item->parent())
        tail = NodeName(item) + "/" + tail;
    path = NodeName(item) + tail;
}

void TFormChangeDirDialog::ButtonChDirClick()
{
    if (SelectionRefused(*TreeView))
        return;
    bool parent = false;
    GetPathFromSelected(parent, mResultFolder);
    mRoot = mResultFolder;
    mFullTree = false;
    BuildDirectoryTree();
}

void TFormChangeDirDialog::ButtonUpperDirClick()
{
    bool parent = false;
    std::string path;
    GetPathFromSelected(parent, path);
    mResultFolder = AbsoluteFolder(path + "../");
    mRoot = mResultFolder;
    mFullTree = false;
    BuildDirectoryTree();
}

void TFormChangeDirDialog::ButtonFullTreeClick()
{
    mFullTree = true;
    BuildDirectoryTree();
}

void TFormChangeDirDialog::ButtonMakeDirClick()
{
    QTreeWidgetItem* selected = TreeView->currentItem();
    if (selected == nullptr || SelectionRefused(*TreeView))
        return;
    std::string name;
    if (!BoxInputText(msgCreateSubDir.Text(), msgDir.Text(), name) || !IsPlainName(name))
        return;
    bool parent = false;
    std::string folder;
    GetPathFromSelected(parent, folder);
    const std::string created = platform::WithFinalDelimiter(folder) + name;
    // Made in the folder its walk reached, by the rule of folders others may write.
    int error = 0;
    if (!platform::MakeSharedFolders(created, error) || !FolderExists(created)) {
        BoxOK(msgCreateSubDir.Text() + name + "\n" + platform::Utf8ToCp1252(std::generic_category().message(error)),
              msgDir.Text());
        return;
    }
    TreeView->setCurrentItem(AddNode(selected, name));
}

void TFormChangeDirDialog::OKBtnClick()
{
    // A folder the programs cannot hold is not taken: the dialog stays for another choice.
    if (SelectionRefused(*TreeView))
        return;
    mMayClose = true;
    bool parent = false;
    GetPathFromSelected(parent, mResultFolder);
    if (parent) {
        mRoot = mResultFolder;
        mFullTree = false;
        BuildDirectoryTree();
        mMayClose = false;
        return;
    }
    done(QDialog::Accepted);
}

void TFormChangeDirDialog::CancelBtnClick()
{
    mMayClose = true;
    mResultFolder = mStartFolder;
    done(QDialog::Rejected);
}

void TFormChangeDirDialog::done(int result)
{
    // Escape and the window's close button act as the cancel button.
    if (!mMayClose && result == QDialog::Rejected) {
        CancelBtnClick();
        return;
    }
    if (!mMayClose)
        return;
    QDialog::done(result == QDialog::Accepted ? 1 : 2);
}

void TFormChangeDirDialog::DriveComboBoxChange()
{
    if (mRoot.empty())
        return;
    const std::string drive = FromQString(DriveComboBox->currentText());
    if (drive == DriveOf(mRoot))
        return;
    if (drive == DriveOf(mStartFolder)) {
        mRoot = mSavedFolder;
    } else {
        if (DriveOf(mRoot) == DriveOf(mStartFolder))
            mSavedFolder = mRoot;
        mRoot = drive;
    }
    mFullTree = false;
    BuildDirectoryTree();
}
