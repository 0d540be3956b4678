/*
 * Lets the user pick a folder in a small modal window and plugs that window into the data-entry
 * framework. InstallFolderChoice registers an adapter; its Execute hands the start folder over in
 * mFolderPath, runs the shared dialog and reads the result from the same field. While the window
 * is up, mListFolder names the folder listed: OpenFolder sets it, and closing copies it to
 * mFolderPath. Paths are held in Windows-1252 but the file system gives UTF-8, so list entries
 * carry their native names for checking.
 */
#include "gui/main/FolderDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "catalogues/LanguageGUI.h"
#include "gui/main/ChangeDirDialog.h"
#include "gui/dataentry/FileChooser.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QtText.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "project/PathFiles.h"

TFolderDialog* FolderDialog = nullptr;

namespace {

// The role of an entry's name as the system has it (UTF-8); ".." has none.
constexpr int kNativeName = Qt::UserRole;

// Whether the programs can hold the name (no letter Windows-1252 lacks, no line break).
bool Holdable(const std::string& native)
{
    std::string name;
    return platform::Utf8ToCp1252(native, name) && native.find_first_of("\r\n") == std::string::npos;
}

std::string CurrentFolder()
{
    std::error_code ignored;
    return platform::WithFinalDelimiter(
        platform::Utf8ToCp1252(std::filesystem::current_path(ignored).string()));
}

class CFolderDialogChoice : public CFolderChoice {
public:
    bool Execute(const std::string& caption, std::string& folder) override
    {
        if (FolderDialog == nullptr)
            FolderDialog = new TFolderDialog(nullptr);
        FolderDialog->setWindowTitle(ToQString(caption));
        FolderDialog->mFolderPath = folder;
        const bool confirmed = FolderDialog->Execute();
        // Written back after Cancel too, so the caller must go by the return value and not by a
        // changed folder.
        folder = FolderDialog->mFolderPath;
        return confirmed;
    }
};

} // namespace

void InstallFolderChoice()
{
    // Static because only its address is handed over; it has to outlive this call.
    static CFolderDialogChoice choice;
    SetFolderChoice(&choice);
}

TFolderDialog::TFolderDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("FolderDialog");
    resize(254, 347);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    DriveComboBox1 = new QComboBox(Panel1);
    DriveComboBox1->setObjectName("DriveComboBox1");
    DriveComboBox1->addItem("/");
    if (HomeFolder() != "/")
        DriveComboBox1->addItem(ToQString(HomeFolder()));
    DirectoryListBox1 = new QListWidget(Panel1);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    btnOk = new QPushButton(Panel1);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton(Panel1);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* inner = new QVBoxLayout(Panel1);
    inner->addWidget(DriveComboBox1);
    inner->addWidget(DirectoryListBox1);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);

    connect(btnOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this, [this] { OpenSelected(true); });
    // activated comes from a user's choice only, so setCurrentIndex in FormShow does not list the
    // drive's root.
    connect(DriveComboBox1, &QComboBox::activated, this,
            [this] { OpenFolder(FromQString(DriveComboBox1->currentText())); });
    // Gives the list a folder before the first show; FormShow leaves it standing when mFolderPath
    // does not exist.
    OpenFolder(CurrentFolder());
}

bool TFolderDialog::Execute()
{
    return exec() == 1;
}

void TFolderDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFolderDialog::FormShow()
{
    btnOk->setFocus();
    if (FolderExists(mFolderPath)) {
        const std::string folder = platform::WithFinalDelimiter(ExpandFileName(mFolderPath));
        const int drive = DriveComboBox1->findText(ToQString(DriveOf(folder)));
        // findText gives -1 for a drive not in the list; the first entry, "/", is taken then.
        DriveComboBox1->setCurrentIndex(drive >= 0 ? drive : 0);
        OpenFolder(folder);
    }
    setWindowTitle(ToQString(msg8391.Text()));
    btnCancel->setText(ToQString(msg8382.Text()));
    btnOk->setText(ToQString(msg8383.Text()));
}

void TFolderDialog::OpenFolder(const std::string& folder)
{
    mListFolder = platform::WithFinalDelimiter(folder);
    DirectoryListBox1->clear();
    if (mListFolder != "/")
        DirectoryListBox1->addItem("..");
    // By the Windows-1252 name; each shown with its letters as the system has them and a
    // line break as "\xB6", so that one folder is one entry.
    std::vector<std::pair<std::string, std::string>> names;
    std::error_code error;
    // The error_code forms do not throw: an unreadable folder shows just "..", and a failure
    // midway keeps the names read so far.
    for (std::filesystem::directory_iterator it(platform::Cp1252ToUtf8(mListFolder), error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored)) {
            const std::string native = it->path().filename().string();
            names.emplace_back(platform::Utf8ToCp1252(native), native);
        }
    }
    // Sorts by byte value, so "Zoo" stands before "abc"; names with the same Windows-1252 form are
    // ordered by their native one.
    std::sort(names.begin(), names.end());
    for (const auto& [name, native] : names) {
        QString shown = QString::fromStdString(native);
        shown.replace(QChar('\n'), QChar(0xB6));
        shown.replace(QChar('\r'), QChar(0xB6));
        auto* item = new QListWidgetItem(shown, DirectoryListBox1);
        item->setData(kNativeName, QString::fromStdString(native));
    }
}

bool TFolderDialog::SelectedRefused(bool tell) const
{
    const QListWidgetItem* item = DirectoryListBox1->currentItem();
    if (item == nullptr || !item->data(kNativeName).isValid())
        return false;
    const QString native = item->data(kNativeName).toString();
    if (Holdable(native.toStdString()))
        return false;
    // Built from the native name, since a conversion to Windows-1252 would change the letters the
    // message is about.
    if (tell)
        RefuseUnholdablePath(ToQString(mListFolder) + native + "/");
    return true;
}

void TFolderDialog::OpenSelected(bool tell)
{
    const QListWidgetItem* item = DirectoryListBox1->currentItem();
    // A folder the programs cannot hold is not opened: its Windows-1252 name is another one.
    if (item == nullptr || SelectedRefused(tell))
        return;
    const QVariant native = item->data(kNativeName);
    // Copied out before OpenFolder clears the list, which deletes the item. The ".." entry has no
    // native name, so its text is used: in "/data/maps/" it gives "/data/maps/../" to expand.
    const std::string name =
        native.isValid() ? platform::Utf8ToCp1252(native.toString().toStdString()) : FromQString(item->text());
    OpenFolder(platform::WithFinalDelimiter(ExpandFileName(mListFolder + name + "/")));
}

// A folder merely highlighted counts as opened: with "/data/" listed and "maps" selected, the
// result is "/data/maps/". No refusal is shown here, as done has already shown it for OK and
// Cancel needs none.
void TFolderDialog::FormClose()
{
    OpenSelected(false);
    mFolderPath = mListFolder;
}

void TFolderDialog::done(int result)
{
    // OK on a folder the programs cannot hold is refused: the dialog stays for another one.
    if (result == 1 && SelectedRefused(true))
        return;
    FormClose();
    // Escape arrives here as 0 and leaves as 2, like Cancel.
    QDialog::done(result == 1 ? 1 : 2);
}
