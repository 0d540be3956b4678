/*
 * Shows the paths of a project and its results with a mark beside each, and runs the export into a
 * chosen folder. Each show event leads to FormShow, which reads the stored export folder, lets the
 * exchange object prepare the project and fills the edits and marks. The Export button leads
 * through OKBtnClick to DoExport, which makes sure the folder exists, runs ExportProject while
 * CExportFileErrors listens in, reports the outcome and stores the folder. mProjectFile,
 * mResultsDir and mImpExp have to be set before the dialog is shown, because FormShow builds
 * everything on them.
 */
#include "gui/main/ExportDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/ChangeDirDialog.h"
#include "gui/main/DialogPlacement.h"
#include "gui/main/Userinformation.h"
#include "gui/core/wdows_b.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SharedEntries.h"
#include "project/PathFiles.h"
#include "project/gis/ImportExport.h"

TExportDlg* ExportDlg = nullptr;

namespace {

// The file name without folder and extension.
std::string BaseName(const std::string& path)
{
    // The folder goes first, so a dot in a folder name is never taken for the start of an
    // extension.
    const std::string name = platform::NamePart(path);
    // Only the last dot counts: "a.b.wlp" gives "a.b", and a name without a dot stays whole.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Needs the round brackets: in braces, 59 and '-' would be taken as a list of two characters.
const std::string kDashes(59, '-');

// The export folder exists after this: a fresh set-up, or a folder typed into the dialog, may
// lack it, and the exchange would then fail on its first file. A folder that cannot be made
// stops the export with the folder named, in the information window and in a box.
bool ExportFolderReady(const std::string& folder)
{
    // With an error code the test does not throw; a folder that cannot be examined counts as not
    // there, and the attempt to make it decides.
    std::error_code error;
    if (std::filesystem::is_directory(platform::Cp1252ToUtf8(folder), error))
        return true;
    // Made by the rule of folders others may write: never through another user's link, each
    // new folder sharing as the one it is made in.
    int made = 0;
    // The call wants a counter, but its value is not used here: only success matters.
    if (platform::MakeSharedFolders(folder, made))
        return true;
    // One text serves the information window and the box, so both name the same folder. The false
    // that follows makes DoExport skip the exchange.
    const std::string text = msg8528.Text() + msgDir.Text() + msg1108.Text() + folder;
    InfoAddLine(text);
    BoxOK(text, "Export");
    return false;
}

// While it lives, the services in force see everything as before, and the lines that name a
// file the exchange could not write (or read) are kept: the exchange reports them only as
// lines of the information window, which stands behind the export dialog.
class CExportFileErrors : public CUiServices {
public:
    // mInner must be bound to the services in force before this object takes their place; the
    // other way round, each forwarded call would come back to this object without end.
    CExportFileErrors() : mInner(UiServices()) { SetUiServices(this); }
    // Puts back what the constructor found, so objects of this kind must end in the reverse order
    // of their making, as locals in nested blocks do.
    ~CExportFileErrors() override { SetUiServices(&mInner); }
    // A copy would put the former services back at its own end while the first object is still
    // listening.
    CExportFileErrors(const CExportFileErrors&) = delete;
    CExportFileErrors& operator=(const CExportFileErrors&) = delete;

    int32_t Box(EBoxKind kind, const std::string& text, const std::string& caption) override
    {
        return mInner.Box(kind, text, caption);
    }
    void InfoClear() override { mInner.InfoClear(); }
    void InfoAddLine(const std::string& line) override
    {
        // Recognised by how the line begins, so a report is kept only if it starts with the same
        // catalogue text; a write error worded otherwise would pass by unnoticed. The line is
        // forwarded in either case.
        if (line.starts_with(msgWriteErr.Text()))
            mLines.push_back(line);
        mInner.InfoAddLine(line);
    }
    void InfoShow() override { mInner.InfoShow(); }
    void ProcessEvents() override { mInner.ProcessEvents(); }

    const std::vector<std::string>& Lines() const { return mLines; }

private:
    CUiServices& mInner;
    std::vector<std::string> mLines;
};

// The box of a failed export, over the dialog that stays open: the files it could not write,
// the table it could not read, and why it stopped.
void ShowExportFailure(const std::vector<std::string>& fileLines, const std::string& unreadTable,
                       const std::string& abortText)
{
    std::string text;
    // The line break goes before each line but the first, so the box text neither starts nor ends
    // with an empty line.
    const auto add = [&text](const std::string& line) {
        if (!text.empty())
            text += "\n";
        text += line;
    };
    for (const std::string& line : fileLines)
        add(line);
    // Parts without content are left out whole, so the box never shows a message prefix with
    // nothing after it.
    if (!unreadTable.empty())
        add(msgReadErr.Text() + unreadTable);
    if (!abortText.empty())
        add(msg8528.Text() + abortText);
    // With no file, table or reason to name, no box comes up at all.
    if (text.empty())
        return;
    BoxOK(text, "Export");
}

} // namespace

TExportDlg::TExportDlg(QWidget* parent) : TExchangeDlg(parent), mProgramFolder(GetExeDir())
{
    // Build must run first, as ApplyTexts writes into the labels, edits and buttons it makes.
    Build();
    ApplyTexts();
}

void TExportDlg::Build()
{
    setObjectName("ExportDlg");
    // CustomizeWindowHint switches off the default title-bar hints, so only the title is asked for
    // and no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The German captions and hints set in this method are only first values; ApplyTexts, called
    // next by the constructor, puts the catalogue's texts over them.
    setWindowTitle("Projekt exportieren");
    // Makes every path edit alike. The read-only ones just show what FormShow worked out; the
    // export folder and the second and third terrain and image paths can be typed into.
    const auto edit = [this](const char* name, const char* hint, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setToolTip(QString::fromUtf8(hint));
        e->setReadOnly(readOnly);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::blue);
        e->setPalette(p);
        return e;
    };
    const auto mark = [this](const char* name) { return MakeMark(name); };
    EditProjectPath = edit("EditProjectPath", ".wlp Projektpfad.", true);
    LabelOKproj = mark("LabelOKproj");
    EditTopoPath = edit("EditTopoPath", "", true);
    LabelOKtopo = mark("LabelOKtopo");
    EditImagPath = edit("EditImagPath", "", true);
    LabelOKimag = mark("LabelOKimag");
    EditAreaPath = edit("EditAreaPath", "", true);
    LabelOKarea = mark("LabelOKarea");
    EditBldgPath = edit("EditBldgPath", "", true);
    LabelOKbldg = mark("LabelOKbldg");
    EditKorrPath = edit("EditKorrPath", "Pegelkorrekturen f\u00FCr Beurteilungspegel nach LSV A7.", true);
    LabelOKkorr = mark("LabelOKkorr");
    EditA7Path = edit("EditA7Path", "Beurteilungspegel nach LSV A7 f\u00FCr Punktresultate.", true);
    LabelOKa7 = mark("LabelOKa7");
    EditA9Path = edit("EditA9Path", "Beurteilungspegel nach LSV A9 f\u00FCr Punktresultate.", true);
    LabelOKa9 = mark("LabelOKa9");
    EditRasA7Path = edit("EditRasA7Path", "ESRI Grid Textdatei f\u00FCr Rasterresultate nach LSV A7.", true);
    LabelOKrasA7 = mark("LabelOKrasA7");
    EditRasA9Path = edit("EditRasA9Path", "ESRI Grid Textdatei f\u00FCr Rasterresultate nach LSV A9.", true);
    LabelOKrasA9 = mark("LabelOKrasA9");
    EditPrgPath = edit("EditPrgPath", "Rechenkern Dateipfad.", true);
    LabelOKexe = mark("LabelOKexe");
    EditTopo2Path = edit("EditTopo2Path", "", false);
    LabelOKtopo2 = mark("LabelOKtopo2");
    EditTopo3Path = edit("EditTopo3Path", "", false);
    LabelOKtopo3 = mark("LabelOKtopo3");
    EditImag2Path = edit("EditImag2Path", "", false);
    LabelOKimag2 = mark("LabelOKimag2");
    EditImag3Path = edit("EditImag3Path", "", false);
    LabelOKimag3 = mark("LabelOKimag3");
    EditExportPath = edit("EditExportPath", "Festes Exportverzeichnis.", false);
    LabelOKexport = mark("LabelOKexport");
    ButtonExportDir = new QPushButton(QString::fromUtf8("\u00B7\u00B7\u00B7"), this);
    ButtonExportDir->setObjectName("ButtonExportDir");
    // In a dialog, Qt makes push buttons auto-default, so one with the focus would take over the
    // Enter key; switched off here and for CancelBtn, Enter stays with the Export button.
    ButtonExportDir->setAutoDefault(false);
    OKBtn = new QPushButton("Export", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Abbrechen", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    // The caption numbers of the four legend rows, in the order of LabelLegend.
    const int legendLabels[4] = {17, 18, 19, 12};
    MakeLabelsAndLegend(legendLabels[3]);

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one grid row: caption, edit, mark and, where given, an extra button. A caption of -1
    // leaves the first column empty, for the paths listed under a common heading.
    const auto line = [&](int caption, QLineEdit* e, QLabel* ok, QWidget* extra = nullptr) {
        if (caption >= 0) {
            Label[caption]->show();
            grid->addWidget(Label[caption], row, 0);
        }
        grid->addWidget(e, row, 1);
        grid->addWidget(ok, row, 2);
        if (extra != nullptr)
            grid->addWidget(extra, row, 3);
        ++row;
    };
    // The numbers are indices into Label and not positions, hence their uneven order; ApplyTexts
    // pairs the same numbers with their texts, so a number changed here must be changed there.
    line(7, EditExportPath, LabelOKexport, ButtonExportDir);
    line(1, EditProjectPath, LabelOKproj);
    line(2, EditTopoPath, LabelOKtopo);
    line(3, EditImagPath, LabelOKimag);
    line(4, EditAreaPath, LabelOKarea);
    line(5, EditBldgPath, LabelOKbldg);
    line(9, EditKorrPath, LabelOKkorr);
    line(13, EditA7Path, LabelOKa7);
    line(16, EditA9Path, LabelOKa9);
    line(10, EditRasA7Path, LabelOKrasA7);
    line(11, EditRasA9Path, LabelOKrasA9);
    line(8, EditPrgPath, LabelOKexe);
    Label[6]->show();
    // The heading of the four rows below spans the caption and edit columns; row++ hands over the
    // present row and then moves on.
    grid->addWidget(Label[6], row++, 0, 1, 2);
    line(-1, EditTopo2Path, LabelOKtopo2);
    line(-1, EditTopo3Path, LabelOKtopo3);
    line(-1, EditImag2Path, LabelOKimag2);
    line(-1, EditImag3Path, LabelOKimag3);
    // Twelve path rows, one heading and four more paths come before, so the legend takes rows 17
    // to 20. Its marks stand in the marks' column with the text to their left, and only the second
    // call moves the row on, which keeps the two side by side.
    for (int i = 0; i < 4; ++i) {
        Label[legendLabels[i]]->show();
        grid->addWidget(LabelLegend[i], row, 2);
        grid->addWidget(Label[legendLabels[i]], row++, 1);
    }
    // Only the edits widen with the dialog; captions, marks and the button keep their width.
    grid->setColumnStretch(1, 1);
    // Twenty-one rows: with the usual spacing the dialog and its title bar are higher than a
    // screen of 600 pixels.
    grid->setVerticalSpacing(2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    // Made with the dialog as parent, it becomes the dialog's layout, and adding the grid and the
    // button row to it hands both over to Qt's ownership.
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(ButtonExportDir, &QPushButton::clicked, this, [this] { ButtonExportDirClick(); });
    // textChanged also comes when code sets the text, so a folder picked with the button gets its
    // mark just as a typed one does; textEdited would miss that.
    connect(EditExportPath, &QLineEdit::textChanged, this, [this] { EditExportPathChange(); });
    const std::pair<QLineEdit*, QLabel*> editable[] = {{EditTopo2Path, LabelOKtopo2}, {EditTopo3Path, LabelOKtopo3},
                                                       {EditImag2Path, LabelOKimag2}, {EditImag3Path, LabelOKimag3}};
    // The two pointers are copied into the handler, because the loop's own names are gone by the
    // time the signal comes.
    for (const auto& [e, l] : editable)
        connect(e, &QLineEdit::textChanged, this, [this, e = e, l = l] { EditFilePathChange(e, l); });
}

void TExportDlg::ApplyTexts()
{
    setWindowTitle(ToQString(msg8255.Text()));
    // Holds addresses of the catalogue entries, so Text() is asked when the method runs; the label
    // numbers are those used in Build.
    const struct {
        int label;
        const Alangu* text;
    } captions[] = {{7, &msg8256},  {1, &msg8257},  {2, &msg8258},  {3, &msg8259},  {4, &msg8260},
                    {5, &msg8261},  {9, &msg8262},  {13, &msg8263}, {16, &msg8264}, {10, &msg8265},
                    {11, &msg8266}, {8, &msg8267},  {6, &msg8268},  {17, &msg8544}, {18, &msg8545},
                    {19, &msg8546}, {12, &msg8573}};
    for (const auto& c : captions)
        Label[c.label]->setText(ToQString(c.text->Text()));
    OKBtn->setText(ToQString(msg8269.Text()));
    CancelBtn->setText(ToQString(msg8270.Text()));
    // The second and third terrain and image edits are not listed, so they keep the empty hint
    // from Build.
    const std::pair<QLineEdit*, const Alangu*> hints[] = {
        {EditProjectPath, &msg8271}, {EditTopoPath, &msg8272},  {EditImagPath, &msg8273},  {EditAreaPath, &msg8274},
        {EditBldgPath, &msg8275},    {EditKorrPath, &msg8276},  {EditA7Path, &msg8277},    {EditA9Path, &msg8278},
        {EditRasA7Path, &msg8279},   {EditRasA9Path, &msg8280}, {EditPrgPath, &msg8281},   {EditExportPath, &msg8282}};
    for (const auto& [e, text] : hints)
        e->setToolTip(ToQString(text->Text()));
}

std::string TExportDlg::ReadExportPath()
{
    std::string importFolder, exportFolder, projectFolder;
    // Reading may also write: when the folders cannot be read, the three values are stored as the
    // failed read left them.
    if (!ReadImportExportDirsFrom(mProgramFolder, importFolder, exportFolder, projectFolder))
        WriteImportExportDirsTo(mProgramFolder, importFolder, exportFolder, projectFolder);
    return exportFolder;
}

void TExportDlg::WriteExportPath(const std::string& exportFolder)
{
    std::string importFolder, oldExport, projectFolder;
    // The three folders are stored together, so the other two are read first and written back
    // unchanged; without this they would be saved empty. The old export folder is read only to be
    // dropped.
    ReadImportExportDirsFrom(mProgramFolder, importFolder, oldExport, projectFolder);
    WriteImportExportDirsTo(mProgramFolder, importFolder, exportFolder, projectFolder);
}

void TExportDlg::UpdateMarks()
{
    // The paths in the table below are checked against the project's folder; export folder,
    // project file and calculation program are passed with an empty base instead.
    const std::string folder = platform::FolderPart(mProjectFile);
    UpdatePathMark(LabelOKexport, "", TextOf(EditExportPath));
    UpdatePathMark(LabelOKproj, "", TextOf(EditProjectPath));
    const std::pair<QLineEdit*, QLabel*> relative[] = {
        {EditTopoPath, LabelOKtopo},   {EditTopo2Path, LabelOKtopo2}, {EditTopo3Path, LabelOKtopo3},
        {EditImagPath, LabelOKimag},   {EditImag2Path, LabelOKimag2}, {EditImag3Path, LabelOKimag3},
        {EditAreaPath, LabelOKarea},   {EditBldgPath, LabelOKbldg},   {EditKorrPath, LabelOKkorr},
        {EditA7Path, LabelOKa7},       {EditA9Path, LabelOKa9},       {EditRasA7Path, LabelOKrasA7},
        {EditRasA9Path, LabelOKrasA9}};
    for (const auto& [e, l] : relative)
        UpdatePathMark(l, folder, TextOf(e));
    UpdatePathMark(LabelOKexe, "", TextOf(EditPrgPath));
    ShowLegendMarks(LabelLegend[0], LabelLegend[1], LabelLegend[2], LabelLegend[3]);
}

void TExportDlg::FormShow()
{
    // Filled before the two early returns below, so the stored folder is shown even when the
    // project cannot be prepared.
    SetText(EditExportPath, ReadExportPath());
    std::string programFolder, projectFolder, kernelFolder, kernelProgram;
    ReadPathsPFrom(mProgramFolder, projectFolder, kernelFolder, kernelProgram);
    const std::string kernel = platform::JoinPath(kernelFolder, kernelProgram);
    // Without an exchange object the project's paths cannot be worked out, and the remaining edits
    // and marks stay as they are.
    if (mImpExp == nullptr)
        return;
    std::string area, buildings, topo, topo2, topo3, image, image2, image3, message;
    // A result of 1 or more means the project cannot be prepared: its message is shown and none of
    // the project's paths is filled in.
    if (mImpExp->ExportProjectPrepare(mProjectFile, kernel, area, buildings, topo, topo2, topo3, image, image2, image3,
                                      message) >= 1) {
        BoxOK(message, "Export");
        return;
    }
    SetText(EditProjectPath, mProjectFile);
    SetText(EditTopoPath, topo);
    SetText(EditTopo2Path, topo2);
    SetText(EditTopo3Path, topo3);
    SetText(EditImagPath, image);
    SetText(EditImag2Path, image2);
    SetText(EditImag3Path, image3);
    SetText(EditAreaPath, area);
    SetText(EditBldgPath, buildings);
    // The results folder may lack its final "/": joined, not appended.
    const std::string n = BaseName(mProjectFile);
    // The result files are named after the project: for "Platz.wlp", n is "Platz" and this one
    // becomes "Platz_BetriebA7_PegelKorr.dbf" in the results folder.
    SetText(EditKorrPath, platform::JoinPath(mResultsDir, n + "_BetriebA7_PegelKorr.dbf"));
    SetText(EditA7Path, platform::JoinPath(mResultsDir, n + "_A7p.dbf"));
    SetText(EditA9Path, platform::JoinPath(mResultsDir, n + "_A9p.dbf"));
    SetText(EditRasA7Path, platform::JoinPath(mResultsDir, n + "_A7r.txt"));
    SetText(EditRasA9Path, platform::JoinPath(mResultsDir, n + "_A9r.txt"));
    SetText(EditPrgPath, kernel);
    // Comes last, since the marks are worked out from the texts now standing in the edits.
    UpdateMarks();
}

void TExportDlg::EditExportPathChange()
{
    UpdatePathMark(LabelOKexport, "", TextOf(EditExportPath));
}

void TExportDlg::EditFilePathChange(QLineEdit* edit, QLabel* mark)
{
    // Uses the same base folder as UpdateMarks, so a path gets the same mark whether it was typed
    // or filled in.
    UpdatePathMark(mark, platform::FolderPart(mProjectFile), TextOf(edit));
}

void TExportDlg::DoExport()
{
    // Lowered again only after a complete export, with or without warnings; after a failure, or
    // when the exchange did not run, it is still set when OKBtnClick calls done.
    mBusy = true;
    InfoClear();
    InfoShow();
    InfoAddLine(kDashes);
    InfoAddLine(msg8526.Text());
    InfoAddLine(kDashes);
    // The exchange object is tested first, so no folder is made when there is nothing to run.
    if (mImpExp != nullptr && ExportFolderReady(TextOf(EditExportPath))) {
        std::string message;
        int32_t result = 0;
        std::vector<std::string> unwritten;
        {
            // Lives in a block of its own: when it ends, also through an exception, the former
            // services are back in force, and the lines and boxes that follow go to them directly.
            const CExportFileErrors watch;
            result = mImpExp->ExportProject(TextOf(EditKorrPath), TextOf(EditA7Path), TextOf(EditA9Path),
                                            TextOf(EditRasA7Path), TextOf(EditRasA9Path), TextOf(EditExportPath),
                                            message);
            // Copied out, because the reference from Lines() is good only as long as the watcher
            // lives.
            unwritten = watch.Lines();
        }
        // A file that could not be written is a failed export even when the exchange went on
        // to the end: the GIS folder lacks it.
        if (result == 0 && unwritten.empty()) {
            mBusy = false;
            InfoAddLine(kDashes);
            InfoAddLine(msg8527.Text());
            InfoAddLine(kDashes);
        } else if (result == CImportExport::kExportCompletedWithWarnings && unwritten.empty()) {
            // Complete, with texts cut to their columns or receivers without results: the
            // exchange has named each one and closed the information window with its warning
            // rows instead of the success row.
            mBusy = false;
        } else {
            // 40 and 50: a result table could not be read (the exchange gives no text).
            const std::string table = result == 40 ? TextOf(EditA7Path) : result == 50 ? TextOf(EditA9Path) : "";
            // Any other result leaves the table name empty, and ShowExportFailure then leaves that
            // part out. With 40, the annex-7 path is joined to the project's folder, so the box
            // names the file in full.
            const std::string unread =
                table.empty() ? table : platform::JoinPath(platform::FolderPart(mProjectFile), table);
            ShowExportFailure(unwritten, unread, message);
        }
    }
    // Reached after every outcome that returns, so a folder whose export failed is stored too and
    // comes up again the next time the dialog is shown.
    WriteExportPath(TextOf(EditExportPath));
}

void TExportDlg::OKBtnClick()
{
    DoExport();
    // The information window is brought forward before the dialog ends, so that the lines of the
    // export are in view.
    if (FormUserInformation != nullptr)
        FormUserInformation->activateWindow();
    done(mrOk);
}

void TExportDlg::ButtonExportDirClick()
{
    std::string folder;
    // The search starts from the folder now in the edit; when AskFolder reports none chosen, the
    // edit keeps its text.
    if (AskFolder(ChangeDirDialogFor(this, mOwnChangeDir), msg8566.Text(), TextOf(EditExportPath), folder))
        SetText(EditExportPath, folder);
}

void TExportDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs at each show event, so once the project is prepared, paths typed in earlier are
    // replaced by freshly worked out ones.
    FormShow();
    // Its title bar and buttons on the screen, also on a small one.
    ShowInsideScreen(*this);
}

