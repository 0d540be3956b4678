/*
 * Runs the dialog that imports a project: the user picks an import folder, sees the project and
 * its eight files with a mark for each path, and imports into a chosen or a standard folder. At
 * each showing the stored folders are read, then PrepareImportDialog has mImpExp read the import
 * project and fills the edits. Edits refresh their marks through textChanged, and mFilling keeps
 * the code's own filling from starting another read. DoImport passes the boxes and paths to
 * mImpExp and stores the folders after success. Also holds the path marks, the folder question and
 * the closing rules of the base class TExchangeDlg.
 */
#include "gui/main/ImportDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/ChangeDirDialog.h"
#include "gui/main/DialogPlacement.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/core/wdows_b.h"
#include "platform/Paths.h"
#include "project/gis/ImportExport.h"

TImportDlg* ImportDlg = nullptr;

namespace {

// The object names of the eight file rows' edits, check boxes and status labels.
const char* const kFileNames[TImportDlg::kFiles] = {"EditTopoPath",  "EditTopo2Path", "EditTopo3Path",
                                                    "EditImagPath",  "EditImag2Path", "EditImag3Path",
                                                    "EditAreaPath",  "EditBldgPath"};
// These tables, the hints, EditFile, CheckBoxFile, LabelOKfile and the flags in DoImport share one
// index: 0 to 2 Topo, 3 to 5 Imag, 6 Area, 7 Bldg. A change of order has to be made in each of
// them, and in the calls to mImpExp.
const char* const kCheckNames[TImportDlg::kFiles] = {"CheckBoxTopo",  "CheckBox2Topo", "CheckBox3Topo",
                                                     "CheckBoxImag",  "CheckBox2Imag", "CheckBox3Imag",
                                                     "CheckBoxArea",  "CheckBoxBldg"};
const char* const kLabelNames[TImportDlg::kFiles] = {"LabelOKtopo",  "LabelOK2topo", "LabelOK3topo",
                                                     "LabelOKimag",  "LabelOK2imag", "LabelOK3imag",
                                                     "LabelOKarea",  "LabelOKbldg"};

} // namespace

// Turns a path status into what the label shows: a symbol from Mark, with the colour and hint that
// the status brings along.
void ShowPathMark(QLabel* label, const RPathLabel& mark)
{
    QString text;
    switch (mark.Mark) {
    // Both get the tick, so only colour and hint can tell an existing file from a folder without
    // the file.
    case TPathMark::Ok:
    case TPathMark::FolderOnly:
        text = QString::fromUtf8("\u2713");
        break;
    case TPathMark::Missing:
        text = QString::fromUtf8("\u2717");
        break;
    case TPathMark::TooLong:
        text = QString::fromUtf8("\u2639");
        break;
    case TPathMark::Empty:
        text = "-";
        break;
    }
    label->setText(text);
    // Changed on a copy of the label's palette, so its other colours stay.
    QPalette palette = label->palette();
    // The marks' colours are VCL colours; the window-text colour is the palette's own.
    const TColor color = mark.Color == kPathColorWindowText ? clWindowText : mark.Color;
    palette.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(palette);
    label->setToolTip(ToQString(mark.Hint));
}

// Callers here pass an empty folder for paths that stand alone, and the project's folder for the
// file rows, whose paths are relative to it.
void UpdatePathMark(QLabel* label, const std::string& folder, const std::string& path)
{
    RPathLabel mark;
    SetPathStatus(folder, path, mark);
    ShowPathMark(label, mark);
}

// The legend takes the same way through ShowPathMark as the rows, so its symbols and colours
// cannot drift away from theirs.
void ShowLegendMarks(QLabel* ok, QLabel* folderOnly, QLabel* missing, QLabel* tooLong)
{
    RPathLabel mark;
    SetLabelOK(mark);
    ShowPathMark(ok, mark);
    SetLabelOKm(mark);
    ShowPathMark(folderOnly, mark);
    SetLabelNOK(mark);
    ShowPathMark(missing, mark);
    SetLabelLong(mark);
    ShowPathMark(tooLong, mark);
}

// Prefers the application's dialog. Otherwise one is made at the first call and kept in the
// caller's pointer for the next; the parent widget deletes it.
TFormChangeDirDialog* ChangeDirDialogFor(QWidget* parent, TFormChangeDirDialog*& own)
{
    if (FormChangeDirDialog != nullptr)
        return FormChangeDirDialog;
    if (own == nullptr)
        own = new TFormChangeDirDialog(parent);
    return own;
}

bool AskFolder(TFormChangeDirDialog* dialog, const std::string& caption, const std::string& start,
               std::string& folder)
{
    // Start folder, caption and button texts are set at each call, since the one dialog serves
    // several questions and the language may differ from the last time.
    dialog->mStartFolder = start;
    dialog->setWindowTitle(ToQString(caption));
    dialog->OKBtn->setText(ToQString(msg8289.Text()));
    dialog->CancelBtn->setText(ToQString(msg8288.Text()));
    // On any other result the caller's folder stays as it was.
    if (dialog->exec() != mrOk)
        return false;
    folder = platform::FolderPart(dialog->mResultFolder);
    return true;
}

std::string TextOf(const QLineEdit* edit)
{
    return FromQString(edit->text());
}

void SetText(QLineEdit* edit, const std::string& text)
{
    edit->setText(ToQString(text));
}

QLabel* TExchangeDlg::MakeMark(const char* name)
{
    // "-" is also the symbol for an empty path, which fits until the first status is set.
    auto* l = new QLabel("-", this);
    l->setObjectName(name);
    return l;
}

void TExchangeDlg::MakeLabelsAndLegend(int fourthLegendLabel)
{
    // The labels start hidden because they are created by number whether a dialog needs them or
    // not; Build shows the ones it places. They must exist before any Label[i] is used.
    for (int i = 0; i < 20; ++i) {
        Label[i] = new QLabel(this);
        Label[i]->setObjectName(QString("Label%1").arg(i));
        Label[i]->hide();
    }
    const char* const legendTexts[4] = {"= Pfad und Datei existieren", "= Pfad existiert, Datei nicht",
                                        "= Weder Pfad noch Datei existieren", "= Pfad ist l\u00E4nger als 255 Zeichen"};
    // The label of the fourth legend line is the caller's choice and must lie in 0 to 19; the
    // import dialog gives 13.
    const int legendLabels[4] = {17, 18, 19, fourthLegendLabel};
    for (int i = 0; i < 4; ++i) {
        // The temporary string and its bytes live until the end of this statement, long enough for
        // MakeMark, which must not keep the pointer.
        LabelLegend[i] = MakeMark(QString("LabelLegend%1").arg(i + 1).toUtf8().constData());
        Label[legendLabels[i]]->setText(QString::fromUtf8(legendTexts[i]));
    }
}

void TExchangeDlg::CancelBtnClick()
{
    // Cleared before done(), which asks FormCloseQuery whether the dialog may close.
    mBusy = false;
    done(mrCancel);
}

void TExchangeDlg::closeEvent(QCloseEvent* event)
{
    // An ignored event leaves the window open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The buttons end here too, so FormCloseQuery is asked for them as for the window's close button.
// When it refuses, the call has no effect and the dialog stays open.
void TExchangeDlg::done(int result)
{
    if (FormCloseQuery())
        QDialog::done(result);
}

void TExchangeDlg::reject()
{
    // Escape is the Cancel button.
    CancelBtnClick();
}

std::string ToProjectRelative(const std::string& path)
{
    // An empty edit names no file: it must not become the project folder itself.
    if (path.empty())
        return path;
    // Keeps the file name alone and drops any folder: "../maps/relief.txt" becomes "./relief.txt".
    return "./" + platform::NamePart(path);
}

// Build must come first: ApplyTexts writes into the widgets it creates, replacing German start
// texts by those of the language catalogue.
TImportDlg::TImportDlg(QWidget* parent) : TExchangeDlg(parent), mProgramFolder(GetExeDir())
{
    Build();
    ApplyTexts();
}

// Creates the widgets, lays them out row by row and connects the signals last, so that no handler
// runs while widgets are still missing.
void TImportDlg::Build()
{
    setObjectName("ImportDlg");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Projekt importieren");
    const auto edit = [this](const char* name, const char* hint) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setToolTip(QString::fromUtf8(hint));
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::blue);
        e->setPalette(p);
        return e;
    };
    const auto mark = [this](const char* name) { return MakeMark(name); };
    const auto check = [this](const char* name, const char* text, const char* hint) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(name);
        c->setChecked(true);
        c->setToolTip(QString::fromUtf8(hint));
        return c;
    };
    const auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // the one that has the focus or comes next.
        b->setAutoDefault(false);
        return b;
    };
    const char* const projectHint = ".wlp Projektdateipfad (Verzeichnis wird erstellt, wenn es fehlt).";
    EditImportPath = edit("EditImportPath", "Festes Importverzeichnis.");
    ButtonImportDir = button("ButtonImportDir", "\u00B7\u00B7\u00B7");
    LabelOKimport = mark("LabelOKimport");
    EditStandardProjectPath = edit("EditStandardProjectPath", projectHint);
    ButtonStandardProject = button("ButtonStandardProject", "\u00B7\u00B7\u00B7");
    LabelOKstandardProj = mark("LabelOKstandardProj");
    CheckBoxStandardProject = check("CheckBoxStandardProject", "Imp.", "Datei Importieren");
    OkButtonStandard = button("OkButtonStandard", "Importieren -> Standardverz.");
    CheckBoxDoAskStandard = check("CheckBoxDoAskStandard", "Mit R\u00FCckfragen", "");
    EditProjectPath = edit("EditProjectPath", projectHint);
    ButtonProject = button("ButtonProject", "\u00B7\u00B7\u00B7");
    LabelOKproj = mark("LabelOKproj");
    CheckBoxProject = check("CheckBoxProject", "Imp.", "Datei Importieren");
    OKBtn = button("OKBtn", "Importieren");
    // The one default button: Enter in an edit starts the import into the project path.
    OKBtn->setDefault(true);
    CheckBoxDoAsk = check("CheckBoxDoAsk", "Mit R\u00FCckfragen", "");
    const char* const hints[kFiles] = {
        "Topographie Dateipfad, relativ zum .wlp Projektverzeichnis.",
        "Topographie Dateipfad, relativ zum .wlp Projektverzeichnis.",
        "Topographie Dateipfad, relativ zum .wlp Projektverzeichnis.",
        "Kartenbild Dateipfad, relativ zum .wlp Projektverzeichnis.",
        "Kartenbild Dateipfad, relativ zum .wlp Projektverzeichnis.",
        "Kartenbild Dateipfad, relativ zum .wlp Projektverzeichnis.",
        "Prim\u00E4rfl\u00E4chen Dateipfad, relativ zum .wlp Projektverzeichnis.",
        "Geb\u00E4ude Dateipfad, relativ zum .wlp Projektverzeichnis."};
    for (int i = 0; i < kFiles; ++i) {
        EditFile[i] = edit(kFileNames[i], hints[i]);
        CheckBoxFile[i] = check(kCheckNames[i], "Imp.", "Datei Importieren");
        LabelOKfile[i] = mark(kLabelNames[i]);
    }
    EditPrgPath = edit("EditPrgPath", "Importierter Rechenkernpfad, wird nicht benutzt.");
    EditPrgPath->setReadOnly(true);
    LabelOKexe = mark("LabelOKexe");
    EditPrgPathGUI = edit("EditPrgPathGUI", "Gegenw\u00E4rtig im GUI benutzter Rechenkernpfad.");
    EditPrgPathGUI->setReadOnly(true);
    LabelOKexeGUI = mark("LabelOKexeGUI");
    ButtonDefaultParameterCheck = button("ButtonDefaultParameterCheck", "Parametervorgabe pr\u00FCfen");
    CancelBtn = button("CancelBtn", "Abbrechen");
    const int legendLabels[4] = {17, 18, 19, 13};
    // Has to run before the rows below are laid out, as they take their captions from Label.
    MakeLabelsAndLegend(legendLabels[3]);

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one row: caption, edit, optional widget, mark, and a second optional widget in columns
    // 0 to 4. It also shows the caption, which was created hidden, and moves row on.
    const auto line = [&](QLabel* caption, QLineEdit* e, QWidget* extra, QLabel* ok, QWidget* more = nullptr) {
        caption->show();
        grid->addWidget(caption, row, 0);
        grid->addWidget(e, row, 1);
        if (extra != nullptr)
            grid->addWidget(extra, row, 2);
        grid->addWidget(ok, row, 3);
        if (more != nullptr)
            grid->addWidget(more, row, 4);
        ++row;
    };
    line(Label[6], EditImportPath, ButtonImportDir, LabelOKimport);
    line(Label[10], EditStandardProjectPath, ButtonStandardProject, LabelOKstandardProj, CheckBoxStandardProject);
    grid->addWidget(OkButtonStandard, row, 1);
    // The row moves on only here, so the check box sits beside the button placed just before,
    // across columns 2 to 4.
    grid->addWidget(CheckBoxDoAskStandard, row++, 2, 1, 3);
    line(Label[7], EditProjectPath, ButtonProject, LabelOKproj, CheckBoxProject);
    grid->addWidget(OKBtn, row, 1);
    grid->addWidget(CheckBoxDoAsk, row++, 2, 1, 3);
    Label[1]->show();
    grid->addWidget(Label[1], row++, 0, 1, 2);
    const int captionOf[kFiles] = {2, 2, 2, 3, 3, 3, 4, 5};
    for (int i = 0; i < kFiles; ++i) {
        // A caption stands at the first row of each kind, that is at i = 0, 3, 6 and 7. The rows
        // between get a new empty label, because one widget can hold only one place in the grid.
        QLabel* caption = (i % 3 == 0 || i >= 6) ? Label[captionOf[i]] : new QLabel(this);
        line(caption, EditFile[i], CheckBoxFile[i], LabelOKfile[i]);
    }
    line(Label[8], EditPrgPath, nullptr, LabelOKexe);
    line(Label[9], EditPrgPathGUI, nullptr, LabelOKexeGUI);
    for (int i = 0; i < 4; ++i) {
        Label[legendLabels[i]]->show();
        grid->addWidget(LabelLegend[i], row, 3);
        grid->addWidget(Label[legendLabels[i]], row++, 1, 1, 2);
    }
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonDefaultParameterCheck);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(OkButtonStandard, &QPushButton::clicked, this, [this] { OkButtonStandardClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(ButtonImportDir, &QPushButton::clicked, this, [this] { ButtonImportDirClick(); });
    connect(ButtonStandardProject, &QPushButton::clicked, this, [this] { ButtonStandardProjectClick(); });
    connect(ButtonProject, &QPushButton::clicked, this, [this] { ButtonProjectClick(); });
    connect(ButtonDefaultParameterCheck, &QPushButton::clicked, this, [this] { ButtonDefaultParameterCheckClick(); });
    connect(EditImportPath, &QLineEdit::textChanged, this, [this] { EditImportPathChange(); });
    connect(EditStandardProjectPath, &QLineEdit::textChanged, this, [this] { EditStandardProjectPathChange(); });
    connect(EditProjectPath, &QLineEdit::textChanged, this, [this] { EditProjectPathChange(); });
    // The index is captured by value: the handler runs long after the loop variable is gone.
    for (int i = 0; i < kFiles; ++i)
        connect(EditFile[i], &QLineEdit::textChanged, this, [this, i] { EditFilePathChange(i); });
}

void TImportDlg::ApplyTexts()
{
    setWindowTitle(ToQString(msg8312.Text()));
    // Pairs of label number and text; the numbers are those used in Build, so a caption moved
    // there has to be moved here too.
    const struct {
        int label;
        const Alangu* text;
    } captions[] = {{6, &msg8313}, {7, &msg8314}, {11, &msg8314}, {10, &msg8550}, {1, &msg8315},
                    {2, &msg8316}, {3, &msg8317}, {4, &msg8318}, {5, &msg8319}, {8, &msg8320},
                    {9, &msg8321}, {17, &msg8544}, {18, &msg8545}, {19, &msg8546}, {13, &msg8573}};
    for (const auto& c : captions)
        Label[c.label]->setText(ToQString(c.text->Text()));
    OkButtonStandard->setText(ToQString(msg8551.Text()));
    OKBtn->setText(ToQString(msg8323.Text()));
    CancelBtn->setText(ToQString(msg8324.Text()));
    ButtonDefaultParameterCheck->setText(ToQString(msg8611.Text()));
    EditImportPath->setToolTip(ToQString(msg8325.Text()));
    EditStandardProjectPath->setToolTip(ToQString(msg8553.Text()));
    EditProjectPath->setToolTip(ToQString(msg8326.Text()));
    EditFile[0]->setToolTip(ToQString(msg8327.Text()));
    EditFile[3]->setToolTip(ToQString(msg8328.Text()));
    EditFile[6]->setToolTip(ToQString(msg8329.Text()));
    EditFile[7]->setToolTip(ToQString(msg8330.Text()));
    EditPrgPath->setToolTip(ToQString(msg8331.Text()));
    EditPrgPathGUI->setToolTip(ToQString(msg8332.Text()));
    for (int i : {0, 3, 6, 7})
        CheckBoxFile[i]->setToolTip(ToQString(msg8565.Text()));
    CheckBoxDoAskStandard->setText(ToQString(msg8572.Text()));
    CheckBoxDoAsk->setText(ToQString(msg8572.Text()));
}

TFormChangeDirDialog* TImportDlg::ChangeDir()
{
    return ChangeDirDialogFor(this, mOwnChangeDir);
}

void TImportDlg::ReadImportWlpPath(std::string& importFolder, std::string& standardFolder)
{
    std::string exportFolder;
    // When the read reports false, the folders as they then stand are written out, so that the
    // next read has entries to find.
    if (!ReadImportExportDirsFrom(mProgramFolder, importFolder, exportFolder, standardFolder))
        WriteImportExportDirsTo(mProgramFolder, importFolder, exportFolder, standardFolder);
}

void TImportDlg::WriteImportWlpPath(const std::string& importFolder, const std::string& standardFolder)
{
    std::string oldImport, exportFolder, oldStandard;
    // Read only for the export folder: the write takes the three folders together, and without
    // this the export folder would be overwritten with an empty one.
    ReadImportExportDirsFrom(mProgramFolder, oldImport, exportFolder, oldStandard);
    WriteImportExportDirsTo(mProgramFolder, importFolder, exportFolder, standardFolder);
}

void TImportDlg::FormShow()
{
    std::string importFolder, standardFolder;
    ReadImportWlpPath(importFolder, standardFolder);
    // Each SetText sends textChanged. Without the flag the import project would be read once per
    // edit, the first time with the standard folder not yet filled in; now it is read once, below.
    mFilling = true;
    SetText(EditImportPath, importFolder);
    SetText(EditStandardProjectPath, standardFolder);
    mFilling = false;
    PrepareImportDialog(true);
}

void TImportDlg::UpdateFileMarks()
{
    // The file paths are relative to the project file's folder, so a change of the project path
    // can change the mark of each file row.
    const std::string folder = platform::FolderPart(TextOf(EditProjectPath));
    for (int i = 0; i < kFiles; ++i)
        UpdatePathMark(LabelOKfile[i], folder, TextOf(EditFile[i]));
}

// Reads the project in the import folder and fills the edits from it, replacing what was typed
// there. showErrors is false for calls made while the user types, so that a half-typed folder
// brings no message box.
void TImportDlg::PrepareImportDialog(bool showErrors)
{
    if (mImpExp == nullptr)
        return;
    std::string files[kFiles], project, kernel, frontEndKernel, message;
    const int32_t result =
        mImpExp->ImportGISprojectMaster(TextOf(EditImportPath), files[0], files[1], files[2], files[3], files[4],
                                        files[5], files[6], files[7], project, kernel, frontEndKernel, message);
    // A result above 0 is an error. The edits are filled all the same, with whatever the call left
    // in the strings.
    if (result > 0 && showErrors)
        BoxOK(message, "Import");
    mFilling = true;
    // Keeps the standard folder and takes the file name of the import project: "D:/Std/old.wlp"
    // and a project "C:/In/Site.wlp" give "D:/Std/Site.wlp". The two parts are simply joined, so
    // FolderPart has to end with its separator.
    SetText(EditStandardProjectPath, platform::FolderPart(TextOf(EditStandardProjectPath)) + platform::NamePart(project));
    SetText(EditProjectPath, project);
    for (int i = 0; i < kFiles; ++i)
        SetText(EditFile[i], files[i]);
    SetText(EditPrgPath, kernel);
    SetText(EditPrgPathGUI, frontEndKernel);
    mFilling = false;
    // Set directly, not left to the handlers: an edit that receives the text it already has sends
    // no signal, though the files on disk may have changed.
    UpdatePathMark(LabelOKstandardProj, "", TextOf(EditStandardProjectPath));
    UpdatePathMark(LabelOKimport, "", TextOf(EditImportPath));
    UpdatePathMark(LabelOKproj, "", TextOf(EditProjectPath));
    UpdateFileMarks();
    UpdatePathMark(LabelOKexe, "", TextOf(EditPrgPath));
    UpdatePathMark(LabelOKexeGUI, "", TextOf(EditPrgPathGUI));
    ShowLegendMarks(LabelLegend[0], LabelLegend[1], LabelLegend[2], LabelLegend[3]);
}

void TImportDlg::EditImportPathChange()
{
    // The mark is renewed also during filling; only the new read is held back.
    UpdatePathMark(LabelOKimport, "", TextOf(EditImportPath));
    if (!mFilling)
        PrepareImportDialog(false);
}

// A new read follows, so the file name is again that of the import project and the folder is the
// part of the typed path that stays.
void TImportDlg::EditStandardProjectPathChange()
{
    UpdatePathMark(LabelOKstandardProj, "", TextOf(EditStandardProjectPath));
    if (!mFilling)
        PrepareImportDialog(false);
}

// Does not read the import project again: that would put the project's own path back over the one
// being typed.
void TImportDlg::EditProjectPathChange()
{
    UpdatePathMark(LabelOKproj, "", TextOf(EditProjectPath));
    UpdateFileMarks();
}

void TImportDlg::EditFilePathChange(int index)
{
    // Only this row depends on the edit, so the other seven marks stay; index runs from 0 to
    // kFiles - 1.
    UpdatePathMark(LabelOKfile[index], platform::FolderPart(TextOf(EditProjectPath)), TextOf(EditFile[index]));
}

// Common to both import buttons, which differ only in the project box that NoFilesChecked and
// NoFilesCheckedStandard add.
bool TImportDlg::NoFileBoxChecked() const
{
    for (const QCheckBox* box : CheckBoxFile)
        if (box->isChecked())
            return false;
    return true;
}

bool TImportDlg::NoFilesChecked() const
{
    return !CheckBoxProject->isChecked() && NoFileBoxChecked();
}

bool TImportDlg::NoFilesCheckedStandard() const
{
    return !CheckBoxStandardProject->isChecked() && NoFileBoxChecked();
}

void TImportDlg::DoImport(bool standard)
{
    // Set first and cleared at the very end, so each early return leaves it set. The button
    // handlers call done() in either case, and that closes only if FormCloseQuery agrees.
    mBusy = true;
    if (mImpExp == nullptr)
        return;
    if (standard ? NoFilesCheckedStandard() : NoFilesChecked()) {
        BoxOK(msg8557.Text(), "Import");
        return;
    }
    // From here on the boxes become flags in mImpExp, which must be set before
    // ImportGISprojectData runs.
    mImpExp->mDoProject = (standard ? CheckBoxStandardProject : CheckBoxProject)->isChecked();
    // In the order of the file rows, so that box i sets flag i.
    bool* const flags[kFiles] = {&mImpExp->mDoTopo, &mImpExp->mDoTopo2, &mImpExp->mDoTopo3, &mImpExp->mDoImag,
                                 &mImpExp->mDoImag2, &mImpExp->mDoImag3, &mImpExp->mDoArea, &mImpExp->mDoBldg};
    for (int i = 0; i < kFiles; ++i)
        *flags[i] = CheckBoxFile[i]->isChecked();
    mImpExp->mDoAsk = (standard ? CheckBoxDoAskStandard : CheckBoxDoAsk)->isChecked();

    std::string project;
    std::string files[kFiles];
    // For the standard folder the files are named beside the project file, whatever folder the
    // edits show; otherwise the paths are taken as typed.
    if (standard) {
        project = TextOf(EditStandardProjectPath);
        for (int i = 0; i < kFiles; ++i)
            files[i] = ToProjectRelative(TextOf(EditFile[i]));
    } else {
        project = TextOf(EditProjectPath);
        for (int i = 0; i < kFiles; ++i)
            files[i] = TextOf(EditFile[i]);
    }
    // A project path left empty names no folder to import into: said in words before the
    // folder is asked for or any file is read.
    if (Trim(project).empty()) {
        BoxOK(msg8314.Text() + " " + msg8635.Text(), "Import");
        return;
    }
    const std::string target = platform::FolderPart(project);
    // The kernel the front end uses now, not the imported path in EditPrgPath, which is shown only
    // for information.
    const std::string kernel = TextOf(EditPrgPathGUI);
    if (!FolderExists(target)) {
        // Asked before anything is handed to mImpExp; any answer but Yes ends the import here.
        if (BoxYesNo(Format(msg8552, {target}), "Import") != mrYes)
            return;
    }
    std::string message;
    // Paths and kernel go in first, then the data import uses them. A result above 0 from that
    // second call is a failure, and its message is shown.
    mImpExp->ChangeGISprojectMaster(files[0], files[1], files[2], files[3], files[4], files[5], files[6], files[7],
                                    project, kernel, message);
    if (mImpExp->ImportGISprojectData(message) > 0) {
        BoxOK(message, "Import");
        return;
    }
    // Reached only after a successful import, so a failed attempt does not change the remembered
    // folders. They are stored without file names.
    WriteImportWlpPath(platform::FolderPart(TextOf(EditImportPath)), platform::FolderPart(TextOf(EditStandardProjectPath)));
    mBusy = false;
}

void TImportDlg::OKBtnClick()
{
    // Records which of the two buttons started the import, before DoImport runs and the dialog can
    // close.
    mStandardMode = false;
    DoImport(false);
    done(mrOk);
}

void TImportDlg::OkButtonStandardClick()
{
    mStandardMode = true;
    DoImport(true);
    done(mrOk);
}

void TImportDlg::ButtonImportDirClick()
{
    std::string folder;
    if (AskFolder(ChangeDir(), msg8554.Text(), TextOf(EditImportPath), folder)) {
        SetText(EditImportPath, folder);
        // SetText has already read the folder through the change handler, but silently and only if
        // the text changed. This call reads it in any case and reports errors, since the user has
        // finished choosing.
        PrepareImportDialog(true);
    }
}

namespace {

// The folder chosen for a project path edit, with the edit's file name or "Projekt.wlp".
void ChooseProjectFolder(TFormChangeDirDialog* dialog, const Alangu& caption, QLineEdit* edit)
{
    const std::string current = TextOf(edit);
    std::string folder;
    if (!AskFolder(dialog, caption.Text(), platform::FolderPart(current), folder))
        return;
    // With "D:/A/Site.wlp" in the edit and "E:/B/" chosen the result is "E:/B/Site.wlp"; an empty
    // edit gives "E:/B/Projekt.wlp".
    const std::string name = platform::NamePart(current);
    SetText(edit, platform::JoinPath(folder, name.empty() ? std::string("Projekt.wlp") : name));
}

} // namespace

void TImportDlg::ButtonStandardProjectClick()
{
    ChooseProjectFolder(ChangeDir(), msg8555, EditStandardProjectPath);
}

void TImportDlg::ButtonProjectClick()
{
    ChooseProjectFolder(ChangeDir(), msg8556, EditProjectPath);
}

void TImportDlg::ButtonDefaultParameterCheckClick()
{
    if (mImpExp == nullptr)
        return;
    const std::string file = platform::FindInputFile(platform::JoinPath(mImpExp->PrgDir(), "quarvelParameterImportVorgabe.txt"));
    // Uses the application's form if there is one, else a form of this dialog's own, made at the
    // first click and kept for later ones.
    TFormParameterCheck* form = FormParameterCheck;
    if (form == nullptr) {
        if (mOwnParameterCheck == nullptr)
            mOwnParameterCheck = new TFormParameterCheck(this);
        form = mOwnParameterCheck;
    }
    // The file is loaded into the form before exec(), which does not return until the form is
    // closed.
    form->Init(file);
    form->exec();
}

void TImportDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs at each show event, so the dialog starts from the stored folders and a new read of the
    // import project, not from what was typed the last time.
    FormShow();
    // Its title bar and buttons on the screen, also on a small one.
    ShowInsideScreen(*this);
}

