/*
 * Collects the files and weights of a rating calculation on two tab pages, A7 and A9, and turns
 * them into the argument list of the calculation. The path labels are the store of the choices:
 * they are written by the file choosers and read back for the checks and the arguments. mPageA7
 * tells which page counts, and mPointMode, one flag for both pages, which kind of result file was
 * chosen last. Changes to the choices end in UpdateOkButton, which opens OK once the current page
 * is complete. Project, building file and source names have to be set before the editor or
 * BuildRatingLevelArgs uses them.
 */
#include "gui/main/OperationPagesDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

#include "base/TextRules.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "formats/ProjectText.h"
#include "foundation/UiServices.h"
#include "foundation/procs.h"
#include "gui/core/FrmVersionState.h"
#include "gui/dataentry/FileChooser.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/DialogPlacement.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/PathLabel.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "project/PathFiles.h"

TOperationPagesDlg* OperationPagesDlg = nullptr;

namespace {

std::string TextOf(const QLabel* label)
{
    return FromQString(label->text());
}

std::string TextOf(const QLineEdit* edit)
{
    return FromQString(edit->text());
}

void SetText(QLabel* label, const std::string& text)
{
    label->setText(ToQString(text));
}

void SetText(QLineEdit* edit, const std::string& text)
{
    edit->setText(ToQString(text));
}

// A text of blanks counts as not filled, so a result name made of spaces keeps OK disabled.
bool Filled(const std::string& text)
{
    return !TrimmedView(text).empty();
}

// The extension with its dot, upper-cased (a to z); empty when the name has none.
std::string UpperExtension(const std::string& path)
{
    // The search runs over the name part alone and from its end: "C:/a.b/Range.old.wlr" gives
    // ".WLR", and "C:/a.b/Range" gives an empty text.
    const std::string name = platform::NamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : UpperCase(name.substr(dot));
}

// The path without its extension (the dot of a folder name does not count).
std::string WithoutExtension(const std::string& path)
{
    const std::string name = platform::NamePart(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return path;
    // Cuts as many characters off the path as the extension has in the name. For "C:/a.b/Nord.txt"
    // the path has 15 characters, the name 8 and its dot stands at 4, so 15 - (8 - 4) = 11 remain:
    // "C:/a.b/Nord".
    return path.substr(0, path.size() - (name.size() - dot));
}

// The hours of the two result files, the hints of their choice buttons.
const char* const cDayHours = "09:00 - 17:00";
const char* const cEveningHours = "19:00 - 23:00";

QLabel* NewLabel(QWidget* page, const QString& name)
{
    auto* label = new QLabel(page);
    label->setObjectName(name);
    // By default a QLabel guesses the format, and a text that looks like markup would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A label that holds a full path: shortened in the middle to its width, so a long path neither
// widens nor moves the dialog.
QLabel* NewPathLabel(QWidget* page, const QString& name)
{
    // TextOf reads the chosen path back from this label, so its text() has to stay the full path,
    // however short it is drawn.
    auto* label = new CPathLabel(page);
    label->setObjectName(name);
    return label;
}

QPushButton* NewButton(QWidget* page, const QString& name)
{
    auto* button = new QPushButton(page);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default: with the focus on it, this one would take Return
    // away from OK.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* NewEdit(QWidget* page, const QString& name)
{
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    return edit;
}

// A file choice: the button "Button<what>" with the hours as hint (none: no hint), then its
// path label "Label<what>".
void AddFileRow(QWidget* page, const QString& what, const char* hours, QPushButton*& button, QLabel*& label)
{
    // Both references are the dialog's member pointers, which are filled here. The widgets get
    // their place in the grid only later, in LayOutPage.
    button = NewButton(page, "Button" + what);
    if (hours != nullptr)
        button->setToolTip(hours);
    label = NewPathLabel(page, "Label" + what);
}

// One project file by its full path, however it is written; the base name alone does not
// tell two projects apart.
bool SameProject(const std::string& a, const std::string& b)
{
    // Equal expanded names settle it at once, also for a file that is not on the disk. Only when
    // they differ is the disk asked whether two spellings lead to one file.
    return ExpandFileName(a) == ExpandFileName(b) || platform::SameExistingFile(a, b);
}

} // namespace

// The order matters: ApplyTexts writes into the widgets that Build creates.
TOperationPagesDlg::TOperationPagesDlg(QWidget* parent) : QDialog(parent)
{
    Build();
    ApplyTexts();
}

// Creates all widgets, lays out the pages and connects the signals, in this order. Within a page
// the widgets are created in reading order, because Qt's Tab key follows the order of creation.
void TOperationPagesDlg::Build()
{
    setObjectName("OperationPagesDlg");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(803, 352);
    PageControlLSV = new QTabWidget(this);
    PageControlLSV->setObjectName("PageControlLSV");
    // Created without a parent: addTab hands the page to the tab widget, which then owns it.
    TabSheetA7 = new QWidget;
    TabSheetA7->setObjectName("TabSheetA7");
    TabSheetA9 = new QWidget;
    TabSheetA9->setObjectName("TabSheetA9");
    PageControlLSV->addTab(TabSheetA7, "LSV A7");
    PageControlLSV->addTab(TabSheetA9, "LSV A9");

    Label1 = NewLabel(TabSheetA7, "Label1");
    AddFileRow(TabSheetA7, "A7dayQuarvelResultFilePath", cDayHours, ButtonA7dayQuarvelResultFilePath,
               LabelA7dayQuarvelResultFilePath);
    EditWeightDay = NewEdit(TabSheetA7, "EditWeightDay");
    // Lets only digits be typed, and also an empty field, so no sign reaches the handler. The
    // upper limit of 100 is kept by EditWeightDayChange. The validator does not act on setText.
    EditWeightDay->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), EditWeightDay));
    EditWeightDay->setText("100");
    LabelWeightDay = NewLabel(TabSheetA7, "LabelWeightDay");
    AddFileRow(TabSheetA7, "A7eveQuarvelResultFilePath", cEveningHours, ButtonA7eveQuarvelResultFilePath,
               LabelA7eveQuarvelResultFilePath);
    // The start state matches a day weight of 100: the evening has the share 0, so its file,
    // weight and label are disabled until EditWeightDayChange sees another weight.
    ButtonA7eveQuarvelResultFilePath->setEnabled(false);
    LabelA7eveQuarvelResultFilePath->setEnabled(false);
    EditWeightEve = NewEdit(TabSheetA7, "EditWeightEve");
    // The evening weight is always derived as 100 minus the day weight. It stays read-only even
    // when it is enabled.
    EditWeightEve->setReadOnly(true);
    EditWeightEve->setEnabled(false);
    EditWeightEve->setText("0");
    LabelWeightEve = NewLabel(TabSheetA7, "LabelWeightEve");
    LabelWeightEve->setEnabled(false);
    AddOutputRows(true);

    Label2 = NewLabel(TabSheetA9, "Label2");
    AddFileRow(TabSheetA9, "A9dayQuarvelResultFilePath", cDayHours, ButtonA9dayQuarvelResultFilePath,
               LabelA9dayQuarvelResultFilePath);
    AddFileRow(TabSheetA9, "A9eveQuarvelResultFilePath", cEveningHours, ButtonA9eveQuarvelResultFilePath,
               LabelA9eveQuarvelResultFilePath);
    AddOutputRows(false);

    OKBtn = new QPushButton(this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    // Stays disabled until UpdateOkButton finds the files and the result name of the current page
    // filled.
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);

    // The weights exist only on the A7 page. They go into columns 2 and 3, beside the day file in
    // row 1 and the evening file in row 2.
    QGridLayout* a7 = LayOutPage(true);
    a7->addWidget(EditWeightDay, 1, 2);
    a7->addWidget(LabelWeightDay, 1, 3);
    a7->addWidget(EditWeightEve, 2, 2);
    a7->addWidget(LabelWeightEve, 2, 3);
    LayOutPage(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(PageControlLSV, 1);
    outer->addLayout(buttons);

    // The connections come after all widgets exist and have their first values. Adding the first
    // tab and setting "100" already emit signals, and their handlers reach UpdateOkButton, which
    // needs OKBtn and the labels of both pages.
    connect(PageControlLSV, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            TabSheetA7Show();
        else
            TabSheetA9Show();
    });
    connect(ButtonA7OperationFilePath, &QPushButton::clicked, this, &TOperationPagesDlg::ButtonA7OperationFilePathClick);
    connect(ButtonA9OperationFilePath, &QPushButton::clicked, this, &TOperationPagesDlg::ButtonA9OperationFilePathClick);
    connect(ButtonA7dayQuarvelResultFilePath, &QPushButton::clicked, this,
            &TOperationPagesDlg::ButtonA7dayQuarvelResultFilePathClick);
    connect(ButtonA7eveQuarvelResultFilePath, &QPushButton::clicked, this,
            &TOperationPagesDlg::ButtonA7eveQuarvelResultFilePathClick);
    connect(ButtonA9dayQuarvelResultFilePath, &QPushButton::clicked, this,
            &TOperationPagesDlg::ButtonA9dayQuarvelResultFilePathClick);
    connect(ButtonA9eveQuarvelResultFilePath, &QPushButton::clicked, this,
            &TOperationPagesDlg::ButtonA9eveQuarvelResultFilePathClick);
    connect(EditA7ResultFile, &QLineEdit::textChanged, this, &TOperationPagesDlg::EditA7ResultFileChange);
    connect(EditA9ResultFile, &QLineEdit::textChanged, this, &TOperationPagesDlg::EditA9ResultFileChange);
    connect(EditWeightDay, &QLineEdit::textChanged, this, &TOperationPagesDlg::EditWeightDayChange);
    connect(ButtonA7OpEdit, &QPushButton::clicked, this, &TOperationPagesDlg::ButtonA7OpEditClick);
    connect(ButtonA9OpEdit, &QPushButton::clicked, this, &TOperationPagesDlg::ButtonA9OpEditClick);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        done(mrOk);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Creates the rows that both pages share: operation file, edit button, result name and output
// path. The conditional expressions yield the member pointers themselves, so each assignment fills
// the member of the chosen page.
void TOperationPagesDlg::AddOutputRows(bool a7)
{
    QWidget* page = a7 ? TabSheetA7 : TabSheetA9;
    // The object names are put together from this part: "A7" and "OperationFilePath" give
    // "ButtonA7OperationFilePath" and "LabelA7OperationFilePath".
    const QString annex = a7 ? "A7" : "A9";
    AddFileRow(page, annex + "OperationFilePath", nullptr, a7 ? ButtonA7OperationFilePath : ButtonA9OperationFilePath,
               a7 ? LabelA7OperationFilePath : LabelA9OperationFilePath);
    (a7 ? ButtonA7OpEdit : ButtonA9OpEdit) = NewButton(page, "Button" + annex + "OpEdit");
    (a7 ? LabelOutA7 : LabelOutA9) = NewLabel(page, "LabelOut" + annex);
    (a7 ? EditA7ResultFile : EditA9ResultFile) = NewEdit(page, "Edit" + annex + "ResultFile");
    (a7 ? LabelA7ResultFilePath : LabelA9ResultFilePath) = NewPathLabel(page, "Label" + annex + "ResultFilePath");
}

// All widgets of the page must exist before this call. The grid is returned so that Build can add
// the weights to the A7 page.
QGridLayout* TOperationPagesDlg::LayOutPage(bool a7)
{
    // Annex 7 has a fourth column: the weights beside the result files.
    const int columns = a7 ? 4 : 3;
    auto* grid = new QGridLayout(a7 ? TabSheetA7 : TabSheetA9);
    grid->addWidget(a7 ? Label1 : Label2, 0, 0, 1, 3);
    grid->addWidget(a7 ? ButtonA7dayQuarvelResultFilePath : ButtonA9dayQuarvelResultFilePath, 1, 0);
    grid->addWidget(a7 ? LabelA7dayQuarvelResultFilePath : LabelA9dayQuarvelResultFilePath, 1, 1);
    grid->addWidget(a7 ? ButtonA7eveQuarvelResultFilePath : ButtonA9eveQuarvelResultFilePath, 2, 0);
    grid->addWidget(a7 ? LabelA7eveQuarvelResultFilePath : LabelA9eveQuarvelResultFilePath, 2, 1);
    grid->addWidget(a7 ? ButtonA7OperationFilePath : ButtonA9OperationFilePath, 3, 0);
    grid->addWidget(a7 ? LabelA7OperationFilePath : LabelA9OperationFilePath, 3, 1);
    // The edit button fills the columns right of the path: with 4 columns it spans 2 and 3, with 3
    // columns only column 2.
    grid->addWidget(a7 ? ButtonA7OpEdit : ButtonA9OpEdit, 3, 2, 1, columns - 2);
    grid->addWidget(a7 ? LabelOutA7 : LabelOutA9, 4, 0);
    grid->addWidget(a7 ? EditA7ResultFile : EditA9ResultFile, 4, 1);
    grid->addWidget(a7 ? LabelA7ResultFilePath : LabelA9ResultFilePath, 5, 0, 1, columns);
    // The path column takes the spare width. Row 6 holds nothing and takes the spare height, which
    // keeps the rows together at the top.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    return grid;
}

void TOperationPagesDlg::ApplyTexts()
{
    setWindowTitle(ToQString(msg8219.Text()));
    PageControlLSV->setTabText(0, ToQString(msg8220.Text()));
    PageControlLSV->setTabText(1, ToQString(msg8226.Text()));
    ApplyPageTexts(true);
    SetText(LabelWeightDay, msg8229.Text());
    SetText(LabelWeightEve, msg8229.Text());
    ApplyPageTexts(false);
    OKBtn->setText(ToQString(msg8227.Text()));
    CancelBtn->setText(ToQString(msg8228.Text()));
}

void TOperationPagesDlg::ApplyPageTexts(bool a7)
{
    SetText(a7 ? Label1 : Label2, msg8221.Text());
    (a7 ? ButtonA7dayQuarvelResultFilePath : ButtonA9dayQuarvelResultFilePath)->setText(ToQString(msg8222.Text()));
    (a7 ? ButtonA7eveQuarvelResultFilePath : ButtonA9eveQuarvelResultFilePath)->setText(ToQString(msg8223.Text()));
    (a7 ? ButtonA7OperationFilePath : ButtonA9OperationFilePath)->setText(ToQString((a7 ? msg8224 : msg8230).Text()));
    SetText(a7 ? LabelOutA7 : LabelOutA9, msg8225.Text());
    // The button's text depends on the page's state, so a renewed set of texts must not fall back
    // to one fixed caption.
    const bool isNew = a7 ? mNewA7 : mNewA9;
    (a7 ? ButtonA7OpEdit : ButtonA9OpEdit)->setText(ToQString(isNew ? msg8619a.Text() : msg8619.Text()));
}

// Keeps the pointer, not a copy, so the state has to outlive its use here. mPathsSet separates
// "never given", where FrmVersion is used, from a given nullptr, where there are no paths at all.
void TOperationPagesDlg::SetPathState(const CFrmVersionState* state)
{
    mPaths = state;
    mPathsSet = true;
}

void TOperationPagesDlg::SetEditor(TEditOpDlg* editor)
{
    mEditor = editor;
}

// Takes the editor set by SetEditor, else the application's EditOpDlg, else one of its own. The
// own one is created at the first need, used again later and freed with this dialog as its parent.
TEditOpDlg* TOperationPagesDlg::Editor()
{
    if (mEditor != nullptr)
        return mEditor;
    if (EditOpDlg != nullptr)
        return EditOpDlg;
    if (mOwnEditor == nullptr)
        mOwnEditor = new TEditOpDlg(this);
    return mOwnEditor;
}

void TOperationPagesDlg::SetProjectBaseName(const std::string& projectFile)
{
    // The choices belong to the project they were made for: with another one they would mix
    // its buildings with the other's results and could overwrite the other's rating table.
    if (!SameProject(projectFile, mProjectFile))
        ClearChoices();
    // Stored only after the comparison above, which needs the previous project. The base name is
    // the start of the proposed file names: "C:/P/Nord.xyz" gives "Nord", from which
    // "Nord_A7p.txt" is made.
    mProjectFile = projectFile;
    mProjectBaseName = platform::NamePart(WithoutExtension(projectFile));
}

void TOperationPagesDlg::ClearChoices()
{
    {
        // The output labels follow the names' changes; they are emptied below.
        const QSignalBlocker blockA7(EditA7ResultFile);
        const QSignalBlocker blockA9(EditA9ResultFile);
        EditA7ResultFile->clear();
        EditA9ResultFile->clear();
    }
    // The labels are emptied before the weight is reset below: at a weight of 100 the day label is
    // copied to the evening, and a day file still standing there would come back as the evening
    // file.
    for (QLabel* label : {LabelA7dayQuarvelResultFilePath, LabelA7eveQuarvelResultFilePath, LabelA7OperationFilePath,
                          LabelA7ResultFilePath, LabelA9dayQuarvelResultFilePath, LabelA9eveQuarvelResultFilePath,
                          LabelA9OperationFilePath, LabelA9ResultFilePath})
        label->clear();
    SetText(LabelOutA7, msg8225.Text());
    SetText(LabelOutA9, msg8225.Text());
    mPointMode = true;
    SetA7OpFileState("");
    SetA9OpFileState("");
    // If the weight was 70, this runs EditWeightDayChange, which sets the evening to 0 and
    // disables its row. If it was already 100, Qt emits no change, hence the explicit
    // UpdateOkButton that follows.
    EditWeightDay->setText("100");
    UpdateOkButton();
}

// Becomes an argument only in point mode; see AddModeAndFileArgs.
void TOperationPagesDlg::SetBuildingFile(const std::string& path)
{
    mBuildingFile = path;
}

// The names are handed to the operation editor each time it opens. Clear them before adding those
// of another project, since AddSourceName only appends and does not look for duplicates.
void TOperationPagesDlg::ClearSourceNames()
{
    mSourceNames.clear();
}

void TOperationPagesDlg::AddSourceName(const std::string& name)
{
    mSourceNames.push_back(name);
}

// The leading blank lets the result be appended directly to a command line: Nord.txt becomes a
// blank followed by "Nord.txt" in quotes.
std::string TOperationPagesDlg::QuoteArg(const std::string& text)
{
    return " \"" + text + "\"";
}

// Empty when there is no path state; otherwise the project folder joined with the "OutBasicPfad"
// value and expanded.
std::string TOperationPagesDlg::ResultsFolder() const
{
    const CFrmVersionState* paths = mPathsSet ? mPaths : FrmVersion;
    if (paths == nullptr)
        return {};
    return ExpandFileName(platform::JoinPath(paths->GetProjectDir(), paths->GetKernelPathValue("OutBasicPfad")));
}

// On entry `path` is the folder or file to start from, on success the chosen file; when the result
// is false it is unchanged. `fieldFile` is the file the field shows now and goes before `path` as
// the file to start with. One chooser, created at the first call, serves all fields, so title,
// filters and start are set anew each time.
bool TOperationPagesDlg::AskOpenFileName(const std::string& title, const std::string& filter,
                                         const std::string& defaultExt, std::string& path, const std::string& fieldFile)
{
    if (mOpenDialog == nullptr) {
        mOpenDialog = NewFileDialog();
        // Owned by the dialog, still a window of its own.
        mOpenDialog->setParent(this, mOpenDialog->windowFlags());
        mOpenDialog->setObjectName("OpenDialog");
        mOpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
        mOpenDialog->setFileMode(QFileDialog::ExistingFile);
        // "*.wlr" also shows "Range.WLR": the filters are matched without regard to case.
        mOpenDialog->setFilter(mOpenDialog->filter() & ~QDir::CaseSensitive);
    }
    mOpenDialog->setWindowTitle(ToQString(title));
    mOpenDialog->setNameFilters(QtNameFilters(filter));
    mOpenDialog->setDefaultSuffix(ToQString(defaultExt));
    // A folder is itself the place to start; for a file it is the folder the file lies in.
    const bool folder = QFileInfo(ToQString(path)).isDir();
    StartChooserAt(*mOpenDialog, fieldFile.empty() ? path : fieldFile, folder ? path : platform::FolderPart(path));
    // The result of exec is not needed: ChosenFile below decides whether there is a usable choice.
    mOpenDialog->exec();
    // A file the programs cannot hold is refused as a cancelled choice: the field keeps its
    // file rather than taking a name with "?" for the letters.
    std::string chosen;
    if (!ChosenFile(*mOpenDialog, chosen))
        return false;
    path = chosen;
    return true;
}

// `file` first carries the results folder in as the starting place and then the choice out. After
// a false result it still holds that folder, so callers must not use it.
bool TOperationPagesDlg::AskResultFile(const QLabel* field, std::string& file)
{
    file = ResultsFolder();
    return AskOpenFileName(msg8232.Text(), "|*.wlr;*.wlm", "", file, TextOf(field));
}

// Takes a result file for either page and derives the mode, the output path, the result name and
// the output caption from it. With the project "Nord" on the A7 page, "Range.WLR" sets point mode
// and the name "Nord_A7p.txt", while "Range.wlm" gives "Nord_A7r.txt". Another extension leaves
// the mode as it was.
void TOperationPagesDlg::ChooseResultFile(QLabel* target, bool a7)
{
    std::string file;
    if (AskResultFile(target, file)) {
        const std::string ext = UpperExtension(file);
        if (ext == ".WLR")
            mPointMode = true;
        else if (ext == ".WLM")
            mPointMode = false;
        QLabel* out = a7 ? LabelA7ResultFilePath : LabelA9ResultFilePath;
        QLineEdit* name = a7 ? EditA7ResultFile : EditA9ResultFile;
        SetText(target, file);
        // Set here because the edit reports only a changed name: a file from another folder that
        // leads to the same result name would otherwise leave the old folder in the output path.
        SetText(out, platform::JoinPath(platform::FolderPart(file), TextOf(name)));
        const std::string ending = std::string(a7 ? "_A7" : "_A9") + (mPointMode ? "p.txt" : "r.txt");
        SetText(name, mProjectBaseName + ending);
        SetText(a7 ? LabelOutA7 : LabelOutA9, mPointMode ? msg8233.Text() : msg8234.Text());
    }
    UpdateOkButton();
}

void TOperationPagesDlg::ButtonA7dayQuarvelResultFilePathClick()
{
    ChooseResultFile(LabelA7dayQuarvelResultFilePath, true);
}

void TOperationPagesDlg::ButtonA7eveQuarvelResultFilePathClick()
{
    const std::string before = TextOf(LabelA7eveQuarvelResultFilePath);
    ChooseResultFile(LabelA7eveQuarvelResultFilePath, true);
    if (TextOf(LabelA7eveQuarvelResultFilePath) != before)
        mEveningStandsIn = false;
}

void TOperationPagesDlg::ButtonA9dayQuarvelResultFilePathClick()
{
    ChooseResultFile(LabelA9dayQuarvelResultFilePath, false);
}

// Unlike ChooseResultFile, this neither switches the mode nor renames the result: the evening file
// has to be of the kind mPointMode names. In point mode a ".wlm" file is refused with a message,
// and the field keeps its former file.
void TOperationPagesDlg::ButtonA9eveQuarvelResultFilePathClick()
{
    std::string file;
    if (AskResultFile(LabelA9eveQuarvelResultFilePath, file)) {
        const std::string ext = UpperExtension(file);
        if (mPointMode && ext != ".WLR") {
            BoxOK(msg8236.Text(), msg8238.Text());
            return;
        }
        if (!mPointMode && ext != ".WLM") {
            BoxOK(msg8237.Text(), msg8238.Text());
            return;
        }
        SetText(LabelA9eveQuarvelResultFilePath, file);
        SetText(LabelA9ResultFilePath, platform::JoinPath(platform::FolderPart(file), TextOf(EditA9ResultFile)));
    }
    UpdateOkButton();
}

// The edit holds only a name; the output goes beside the day file. With "C:/R/Tag.wlr" and
// "Nord_A7p.txt" the label shows "C:/R/Nord_A7p.txt".
void TOperationPagesDlg::EditA7ResultFileChange()
{
    SetText(LabelA7ResultFilePath, platform::JoinPath(platform::FolderPart(TextOf(LabelA7dayQuarvelResultFilePath)),
                                                      TextOf(EditA7ResultFile)));
    UpdateOkButton();
}

void TOperationPagesDlg::EditA9ResultFileChange()
{
    SetText(LabelA9ResultFilePath, platform::JoinPath(platform::FolderPart(TextOf(LabelA9dayQuarvelResultFilePath)),
                                                      TextOf(EditA9ResultFile)));
    UpdateOkButton();
}

void TOperationPagesDlg::ChooseOperationFile(bool a9)
{
    const CFrmVersionState* paths = mPathsSet ? mPaths : FrmVersion;
    const std::string projectDir = paths != nullptr ? paths->GetProjectDir() : std::string();
    QLabel* label = a9 ? LabelA9OperationFilePath : LabelA7OperationFilePath;
    std::string file = projectDir;
    if (AskOpenFileName(a9 ? msg8235.Text() : msg8231.Text(), "|*.txt", "", file, TextOf(label))) {
        SetText(label, file);
        a9 ? SetA9OpFileState(file) : SetA7OpFileState(file);
    } else {
        // After a cancelled choice a file that can still be found is kept without a question. Only
        // an empty label or one whose file is not found leads to the offer of a new name.
        const std::string current = TextOf(label);
        if (current.empty() || !platform::EntryExists(platform::FindInputFile(current))) {
            if (BoxYesNo(msg8624.Text(), msg8623.Text()) == mrYes) {
                const std::string proposed =
                    platform::JoinPath(projectDir, mProjectBaseName + (a9 ? "_BetriebA9.txt" : "_BetriebA7.txt"));
                // Only the name is entered, for example "Nord_BetriebA9.txt" in the project
                // folder; nothing is written to the disk here.
                SetText(label, proposed);
                a9 ? SetA9OpFileState(proposed) : SetA7OpFileState(proposed);
            }
        }
    }
    UpdateOkButton();
}

void TOperationPagesDlg::ButtonA7OperationFilePathClick()
{
    ChooseOperationFile(false);
}

void TOperationPagesDlg::ButtonA9OperationFilePathClick()
{
    ChooseOperationFile(true);
}

void TOperationPagesDlg::SetA7OpFileState(const std::string& path)
{
    // A page without an operation file is "new": EditOperationData then starts an empty editor
    // instead of loading, and the button carries msg8619a.
    mNewA7 = TrimmedView(path).empty();
    ButtonA7OpEdit->setText(ToQString(mNewA7 ? msg8619a.Text() : msg8619.Text()));
}

void TOperationPagesDlg::SetA9OpFileState(const std::string& path)
{
    mNewA9 = TrimmedView(path).empty();
    ButtonA9OpEdit->setText(ToQString(mNewA9 ? msg8619a.Text() : msg8619.Text()));
}

// Opens the editor for the page's operation file, with fresh fields when the page is "new", else
// with the loaded file. In both cases DoSet comes first, because it gives the editor the file, the
// source names and the page that the next step works with.
void TOperationPagesDlg::EditOperationData(bool a9)
{
    TEditOpDlg* editor = Editor();
    QLabel* label = a9 ? LabelA9OperationFilePath : LabelA7OperationFilePath;
    const bool isNew = a9 ? mNewA9 : mNewA7;
    if (isNew) {
        const CFrmVersionState* paths = mPathsSet ? mPaths : FrmVersion;
        const std::string project = paths != nullptr ? paths->GetProjectFile() : std::string();
        const std::string ending = a9 ? "_BetriebA9.txt" : "_BetriebA7.txt";
        // The proposal lies beside the project file: "C:/P/Nord.xyz" gives
        // "C:/P/Nord_BetriebA7.txt". Without a project file it is put together from the project
        // folder and the base name.
        const std::string file =
            !project.empty() ? WithoutExtension(project) + ending
                             : platform::JoinPath(paths != nullptr ? paths->GetProjectDir() : std::string(),
                                                  mProjectBaseName + ending);
        editor->DoSet(file, mSourceNames, a9);
        editor->InitFields();
        // A new file is saved under a name the user confirms.
        editor->ButtonSave->setEnabled(false);
        if (editor->exec() == mrOk) {
            if (a9)
                mNewA9 = false;
            else
                mNewA7 = false;
            (a9 ? ButtonA9OpEdit : ButtonA7OpEdit)->setText(ToQString(msg8619.Text()));
            // The name is asked from the editor, as the user may have saved under another one than
            // proposed. After a cancel, label and state stay as they were.
            SetText(label, editor->FileName());
        }
    } else {
        editor->DoSet(TextOf(label), mSourceNames, a9);
        try {
            editor->LoadFromFile();
        } catch (const std::exception& e) {
            // A file that cannot be loaded is reported and the editor does not open; the label
            // keeps its path.
            BoxOK(e.what(), msgError.Text());
            return;
        }
        // One editor serves both pages and new files too, so the button may still be disabled from
        // an earlier new file.
        editor->ButtonSave->setEnabled(true);
        if (editor->exec() == mrOk)
            SetText(label, editor->FileName());
    }
    // The label may now name a file: the calculation can be started.
    UpdateOkButton();
}

void TOperationPagesDlg::ButtonA7OpEditClick()
{
    EditOperationData(false);
}

void TOperationPagesDlg::ButtonA9OpEditClick()
{
    EditOperationData(true);
}

// Keeps both weights at a sum of 100 and opens the evening's row when the day has less: "70" sets
// the evening to 30 and enables its file, "100" sets it to 0 and disables it.
void TOperationPagesDlg::EditWeightDayChange()
{
    const std::string text = TextOf(EditWeightDay);
    // An emptied field is left empty, otherwise the user could not delete the old digits to type
    // new ones. It counts as 0, so the evening shows 100.
    if (text.empty()) {
        EditWeightEve->setText("100");
        ForgetStandInEvening();
        return;
    }
    int32_t day = 0;
    // Text that is not read as a whole number and numbers above 100 both become 100, so 100 - day
    // cannot turn negative: "250" ends as 100 and 0.
    if (ReadCellWhole(text, day) != EProjectNumber::Number || day > 100) {
        // Setting the text runs this handler again with "100".
        EditWeightDay->setText("100");
        day = 100;
    }
    EditWeightEve->setText(QString::number(100 - day));
    const bool evening = TextOf(EditWeightDay) != "100";
    ButtonA7eveQuarvelResultFilePath->setEnabled(evening);
    LabelA7eveQuarvelResultFilePath->setEnabled(evening);
    EditWeightEve->setEnabled(evening);
    LabelWeightEve->setEnabled(evening);
    ForgetStandInEvening();
}

void TOperationPagesDlg::ForgetStandInEvening()
{
    // The day file held the evening's place only while the day weighed 100: with an evening
    // share it would rate the day's levels as the evening's. The user chooses the evening.
    if (TextOf(EditWeightDay) != "100" && mEveningStandsIn) {
        // Changing 100 to 80 empties the evening label, so OK closes until an evening file is
        // chosen. Back at 100, EveningFromDay fills it again.
        LabelA7eveQuarvelResultFilePath->clear();
        mEveningStandsIn = false;
    }
    UpdateOkButton();
}

// Checks only the current page; the other one may be incomplete. On the A7 page the evening is
// filled from the day first, so at a weight of 100 the day file alone satisfies both file checks.
void TOperationPagesDlg::UpdateOkButton()
{
    if (mPageA7) {
        EveningFromDay();
        OKBtn->setEnabled(Filled(TextOf(LabelA7dayQuarvelResultFilePath)) &&
                          Filled(TextOf(LabelA7eveQuarvelResultFilePath)) && Filled(TextOf(LabelA7OperationFilePath)) &&
                          Filled(TextOf(EditA7ResultFile)));
    } else {
        OKBtn->setEnabled(Filled(TextOf(LabelA9dayQuarvelResultFilePath)) &&
                          Filled(TextOf(LabelA9eveQuarvelResultFilePath)) && Filled(TextOf(LabelA9OperationFilePath)) &&
                          Filled(TextOf(EditA9ResultFile)));
    }
}

void TOperationPagesDlg::EveningFromDay()
{
    if (TextOf(EditWeightDay) != "100")
        return;
    // Also replaces an evening file the user had chosen, since at a weight of 100 the evening has
    // no share. The flag marks the copy, so that it is removed once the weight changes.
    LabelA7eveQuarvelResultFilePath->setText(LabelA7dayQuarvelResultFilePath->text());
    mEveningStandsIn = true;
}

void TOperationPagesDlg::TabSheetA7Show()
{
    mPageA7 = true;
    UpdateOkButton();
}

void TOperationPagesDlg::TabSheetA9Show()
{
    mPageA7 = false;
    UpdateOkButton();
}

// Builds the arguments of the current page, whose order is fixed. A7 in point mode gives eight:
// "A7p", building file, operation file, day file, evening file, "70", "30", output path. A9 has no
// weights and gives six. In the other mode the building file is left out and the rest moves up by
// one.
std::vector<std::string> TOperationPagesDlg::BuildRatingLevelArgs()
{
    std::vector<std::string> args;
    if (mPageA7) {
        EveningFromDay();
        // An empty day weight counts as 0 (the evening shows 100): the program always gets
        // both weights.
        const std::string dayWeight = TextOf(EditWeightDay).empty() ? std::string("0") : TextOf(EditWeightDay);
        AddModeAndFileArgs(args, true);
        args.push_back(dayWeight);
        args.push_back(TextOf(EditWeightEve));
        args.push_back(TextOf(LabelA7ResultFilePath));
    } else {
        // OK needs an evening file on this page, so this matters for a call made without it: the
        // day file then serves for both.
        if (TextOf(LabelA9eveQuarvelResultFilePath).empty())
            LabelA9eveQuarvelResultFilePath->setText(LabelA9dayQuarvelResultFilePath->text());
        AddModeAndFileArgs(args, false);
        args.push_back(TextOf(LabelA9ResultFilePath));
    }
    return args;
}

void TOperationPagesDlg::AddModeAndFileArgs(std::vector<std::string>& args, bool a7) const
{
    // The mode word joins page and kind, such as "A7p" or "A9r". It has to come first, as it tells
    // whether a building file follows.
    args.push_back(std::string(a7 ? "A7" : "A9") + (mPointMode ? "p" : "r"));
    if (mPointMode)
        args.push_back(mBuildingFile);
    args.push_back(TextOf(a7 ? LabelA7OperationFilePath : LabelA9OperationFilePath));
    args.push_back(TextOf(a7 ? LabelA7dayQuarvelResultFilePath : LabelA9dayQuarvelResultFilePath));
    args.push_back(TextOf(a7 ? LabelA7eveQuarvelResultFilePath : LabelA9eveQuarvelResultFilePath));
}

// Brings both edit buttons in line with their "new" flags and the current language at each
// showing.
void TOperationPagesDlg::FormShow()
{
    ButtonA7OpEdit->setText(ToQString(mNewA7 ? msg8619a.Text() : msg8619.Text()));
    ButtonA9OpEdit->setText(ToQString(mNewA9 ? msg8619a.Text() : msg8619.Text()));
}

void TOperationPagesDlg::OKBtnClick() {}

void TOperationPagesDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    // Its title bar and buttons on the screen, also on a small one.
    ShowInsideScreen(*this);
}

// Escape ends with the same result as the Cancel button; QDialog's own reject would give 0.
void TOperationPagesDlg::reject()
{
    done(mrCancel);
}
