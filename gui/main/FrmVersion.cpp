/*
 * Lets the user pick a kernel program from the kernel folder, change that folder, or run a listed
 * program to see its version. Showing the dialog reads the folders and fills the list, and closing
 * it by any route goes through done, which asks FormCloseQuery whether the choice holds and has it
 * saved. The folders and the kernel name live in the inherited CFrmVersionState, so a change made
 * here is seen by whoever uses the same object as that state.
 */
#include "gui/main/FrmVersion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/core/PathsFile.h"
#include "gui/core/wdows_b.h"
#include "gui/main/ChangeDirDialog.h"
#include "gui/dataentry/QtText.h"
#include "platform/CodePage.h"
#include "platform/DynamicLibrary.h"
#include "platform/Paths.h"

TFrmVersion* FrmVersion = nullptr;

TFrmVersion::TFrmVersion(QWidget* parent) : QDialog(parent), CFrmVersionState()
{
    Build();
}

TFrmVersion::TFrmVersion(const std::string& guiDir, QWidget* parent)
    : QDialog(parent), CFrmVersionState(guiDir)
{
    Build();
}

// Both constructors end here, and it must run before any refresh, because FillList and
// SelectedName use FileListBox1 unchecked. Qt's parent chain owns the widgets; the public pointers
// only refer to them.
void TFrmVersion::Build()
{
    setObjectName("FrmVersion");
    setWindowTitle(ToQString(msg8482.Text()));
    setWindowFlag(Qt::Tool);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    LabelPath = new QLabel(Panel1);
    LabelPath->setObjectName("LabelPath");
    Label1 = new QLabel(ToQString(msg8483.Text()), Panel1);
    Label1->setObjectName("Label1");
    FileListBox1 = new QListWidget(Panel1);
    FileListBox1->setObjectName("FileListBox1");
    Label1->setBuddy(FileListBox1);
    ButtonPrg = new QPushButton(ToQString(msg8484.Text()), Panel1);
    ButtonPrg->setObjectName("ButtonPrg");
    ButtonShowVersion = new QPushButton(ToQString(msg8485.Text()), Panel1);
    ButtonShowVersion->setObjectName("ButtonShowVersion");
    ButtonOK = new QPushButton(ToQString(msg8289.Text()), Panel1);
    ButtonOK->setObjectName("ButtonOK");
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(ToQString(msg8288.Text()), Panel1);
    ButtonCancel->setObjectName("ButtonCancel");

    auto* side = new QVBoxLayout;
    side->addWidget(ButtonPrg);
    side->addWidget(ButtonShowVersion);
    side->addStretch();
    side->addWidget(ButtonOK);
    side->addWidget(ButtonCancel);
    auto* list = new QVBoxLayout;
    list->addWidget(LabelPath);
    list->addWidget(Label1);
    list->addWidget(FileListBox1);
    auto* inner = new QHBoxLayout(Panel1);
    inner->addLayout(list, 1);
    inner->addLayout(side);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);

    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    connect(ButtonPrg, &QPushButton::clicked, this, [this] { ButtonPrgClick(); });
    connect(ButtonShowVersion, &QPushButton::clicked, this, [this] { ButtonShowVersionClick(); });
}

void TFrmVersion::FillList()
{
    // Emptied before the folder test, so that a missing folder leaves an empty list and not the
    // names of the previous one.
    FileListBox1->clear();
    if (!FolderExists(mKernelDir))
        return;
    for (const std::string& name : KernelPrograms())
        FileListBox1->addItem(ToQString(name));
}

// The state is refreshed first, then the list is filled from it. A returned name that is not in
// the list selects nothing, and OK then asks for a choice.
std::string TFrmVersion::RefreshKernelList(bool reread)
{
    const std::string name = CFrmVersionState::RefreshKernelList(reread);
    FillList();
    if (!name.empty()) {
        const QList<QListWidgetItem*> found = FileListBox1->findItems(ToQString(name), Qt::MatchExactly);
        if (!found.isEmpty())
            FileListBox1->setCurrentItem(found.front());
    }
    return name;
}

std::string TFrmVersion::SelectedName() const
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    // An item can be current without being selected, for example after a Ctrl+click on it; that
    // counts as no choice.
    return item != nullptr && item->isSelected() ? FromQString(item->text()) : std::string();
}

void TFrmVersion::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFrmVersion::FormShow()
{
    // Must come first: the label and the list both show the kernel folder read here.
    ReadPathsFile(mGuiDir, mDataDir, mKernelDir);
    LabelPath->setText(ToQString(mKernelDir));
    RefreshKernelList(false);
}

bool TFrmVersion::FormCloseQuery()
{
    // Cancelling needs no valid selection and writes neither file.
    if (mCancelled)
        return true;
    const std::string selected = SelectedName();
    if (selected.empty()) {
        BoxOK(msg8249.Text(), "");
        return false;
    }
    // The selected name must still be found under exactly that spelling, since the folder may have
    // changed after the list was filled.
    if (FindKernelProgram(selected) == selected) {
        mKernelName = selected;
        // The choice lives in the file only: one that could not be put in place is no choice
        // for the next calculation, and the user learns it now, not from that calculation.
        if (!ReadWriteVersionFile("Version.txt", true, mKernelName))
            BoxOK(msg8464.Text() + mGuiDir + "Version.txt", "");
        WritePathsFile(mGuiDir, mDataDir, mKernelDir);
        return true;
    }
    BoxOK(msg8250.Text() + mKernelName, "");
    return false;
}

void TFrmVersion::ButtonOKClick()
{
    // Set before done, which reads it to decide both whether to check and what to return.
    mCancelled = false;
    done(QDialog::Accepted);
}

void TFrmVersion::ButtonCancelClick()
{
    mCancelled = true;
    done(QDialog::Rejected);
}

// The result follows mCancelled more than the argument. Escape arrives as Rejected: with
// mCancelled false the selection is checked and Accepted is returned, with it true the result
// stays Rejected. A refused check leaves the dialog open.
void TFrmVersion::done(int result)
{
    if (!FormCloseQuery())
        return;
    QDialog::done(mCancelled ? QDialog::Rejected : result == QDialog::Rejected ? QDialog::Accepted : result);
}

void TFrmVersion::ButtonPrgClick()
{
    LabelPath->setText(ToQString(mKernelDir));
    // Owns the dialog only when no shared one exists, and frees it on return.
    std::unique_ptr<TFormChangeDirDialog> own;
    TFormChangeDirDialog* dialog = FormChangeDirDialog;
    if (dialog == nullptr) {
        own = std::make_unique<TFormChangeDirDialog>(this);
        dialog = own.get();
    }
    dialog->setWindowTitle(ToQString(msg8252.Text()));
    dialog->OKBtn->setText(ToQString(msg8289.Text()));
    dialog->CancelBtn->setText(ToQString(msg8288.Text()));
    dialog->mStartFolder = mKernelDir;
    dialog->exec();
    // Taken however the dialog ended, as the result of exec is not looked at.
    mKernelDir = platform::FolderPart(dialog->mResultFolder);
    LabelPath->setText(ToQString(mKernelDir));
    RefreshKernelList(false);
}

void TFrmVersion::ButtonShowVersionClick()
{
    const std::string selected = SelectedName();
    if (selected.empty()) {
        BoxOK(msg8249.Text(), "");
        return;
    }
    // Joined without a separator, so mKernelDir has to end with one.
    const std::string program = mKernelDir + selected;
    // The program shows its version by running: one that another user can have put there, or
    // changed, is not run for it either. What runs is the file that was judged, whatever its
    // name leads to by the time it starts.
    int error = 0;
    platform::RUntrusted refused;
    const platform::CFileDescriptor judged = platform::OpenTrustedFile(program, error, refused);
    if (!judged && refused) {
        BoxOK(UntrustedFileText(program, refused), "");
        return;
    }
    std::vector<std::string> argv = {platform::Cp1252ToUtf8(program)};
    if (gLang == 1)
        argv.push_back("f");
    // A file that could not be opened, though not refused, ends in the same message as a failed
    // start; the test order keeps an empty descriptor from being passed on. The call does not wait
    // for the program.
    if (!judged || !ProcessView().RunShown(argv, program, false, judged.Get()).started)
        BoxOK(msg8254.Text() + mKernelName, "");
}
