// The GIS import and export dialogs on the offscreen platform with a real exchange object, a
// GIS folder and a kernel folder written here, scripted boxes and the real folder tree: the
// master's paths with their status marks, the check boxes handed to the exchange object,
// nothing to import, a target folder that does not exist, imports and exports that succeed
// and that fail, the folder buttons and the default parameter file.
#include "gui/main/ImportDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/ChangeDirDialog.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/Userinformation.h"
#include "gui/main/tests/support/GisImportFolder.h"
#include "platform/tests/support/TempFolder.h"
#include "project/PathFiles.h"
#include "project/gis/GisConstants.h"
#include "project/gis/GisStructure.h"
#include "project/gis/ImportExport.h"
#include "project/gis/tests/GisTerrain.h"

namespace fs = std::filesystem;

namespace {

using test_support::AnswerNextModal;
using test_support::ReadBytes;
using test_support::ScriptedUi;

std::string Text(const QLineEdit* edit)
{
    return FromQString(edit->text());
}

std::string Mark(const QLabel* label)
{
    return label->text().toStdString();
}

QColor Colour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// Answers the folder tree with the sub-folder `name` of its start folder (OK), or with Cancel
// when the name is empty; records the captions.
struct STreeAnswer {
    std::string caption, ok, cancel, start;
};
void AnswerTree(const std::string& name, STreeAnswer& seen)
{
    AnswerNextModal([name, &seen](QWidget* modal) {
        auto* tree = dynamic_cast<TFormChangeDirDialog*>(modal);
        ASSERT_NE(tree, nullptr);
        seen = {FromQString(tree->windowTitle()), FromQString(tree->OKBtn->text()),
                FromQString(tree->CancelBtn->text()), tree->mStartFolder};
        if (name.empty()) {
            tree->CancelBtn->click();
            return;
        }
        QTreeWidgetItem* root = tree->TreeView->topLevelItem(1);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == ToQString(name))
                tree->TreeView->setCurrentItem(root->child(i));
        tree->OKBtn->click();
    });
}

class ImportExportDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        CreateMessageForms(nullptr);
        gLang = 0;
        mGui = mTemp.File("gui/");
        ASSERT_NO_FATAL_FAILURE(test_support::WriteGisImportFolders(mTemp));
    }
    void TearDown() override
    {
        ReleaseMessageForms();
        gLang = 0;
    }

    // An import dialog on this folder's files, shown.
    void Show(TImportDlg& dlg)
    {
        dlg.SetProgramFolder(mGui);
        dlg.SetImpExp(&mEngine);
        dlg.show();
    }

    std::string Paths() const { return ReadBytes(mGui + "ImportExportPaths.txt"); }

    test_support::TempFolder mTemp{"impexpdlg"};
    std::string mGui;
    CImportExport mEngine;
};

TEST_F(ImportExportDlgTest, MasterPathsWithTheirMarks)
{
    ScriptedUi ui;
    mTemp.Write("proj/topo/terrain.asc", "x");
    TImportDlg dlg;
    Show(dlg);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Text(dlg.EditImportPath), mTemp.File("gis/"));
    EXPECT_EQ(Text(dlg.EditProjectPath), mTemp.File("proj/Anlage.wlp"));
    // The standard folder with the master's project name.
    EXPECT_EQ(Text(dlg.EditStandardProjectPath), mTemp.File("std/Anlage.wlp"));
    const std::string files[TImportDlg::kFiles] = {"topo/terrain.asc", "", "", "bild/karte.tif", "", "",
                                                   "tab/Flaechen.txt", "tab/Gebaeude.txt"};
    for (int i = 0; i < TImportDlg::kFiles; ++i)
        EXPECT_EQ(Text(dlg.EditFile[i]), files[i]) << i;
    EXPECT_EQ(Text(dlg.EditPrgPath), mTemp.File("k/quarvel_Kernel"));
    EXPECT_TRUE(dlg.EditPrgPath->isReadOnly() && dlg.EditPrgPathGUI->isReadOnly());

    // File, folder only (relative to the project's folder), neither, empty; absolute paths
    // without a base folder.
    const QColor green(0, 0x80, 0), maroon(0x80, 0, 0), red(0xFF, 0, 0);
    const struct {
        const char* name;
        const QLabel* label;
        const char* mark;
        QColor colour;
        std::string hint;
    } rows[] = {
        {"terrain file", dlg.LabelOKfile[0], "\u2713", green, msg8333.Text()},
        {"no picture folder", dlg.LabelOKfile[3], "\u2717", red, msg8335.Text()},
        {"empty with a base", dlg.LabelOKfile[1], "-", QColor(), msg8336.Text()},
        {"import folder", dlg.LabelOKimport, "\u2713", maroon, msg8334.Text()},
        {"project, folder only", dlg.LabelOKproj, "\u2713", maroon, msg8334.Text()},
        {"standard, neither", dlg.LabelOKstandardProj, "\u2717", red, msg8335.Text()},
        {"kernel", dlg.LabelOKexe, "\u2713", green, msg8333.Text()},
        {"legend 1", dlg.LabelLegend[0], "\u2713", green, msg8333.Text()},
        {"legend 2", dlg.LabelLegend[1], "\u2713", maroon, msg8334.Text()},
        {"legend 3", dlg.LabelLegend[2], "\u2717", red, msg8335.Text()},
        {"legend 4", dlg.LabelLegend[3], "\u2639", red, msg8573.Text()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Mark(row.label), row.mark);
        if (row.colour.isValid()) {
            EXPECT_EQ(Colour(row.label), row.colour);
        }
        EXPECT_EQ(FromQString(row.label->toolTip()), row.hint);
    }
    // The empty mark is drawn in the window-text colour.
    EXPECT_EQ(Colour(dlg.LabelOKfile[1]), ToQColor(clWindowText));

    // Typing: a file of 256 characters is too long; a folder that appears turns the cross.
    dlg.EditFile[2]->setText(QString(256, 'a'));
    EXPECT_EQ(Mark(dlg.LabelOKfile[2]), "\u2639");
    fs::create_directories(mTemp.File("proj/bild"));
    dlg.EditFile[3]->clear();
    dlg.EditFile[3]->setText("bild/karte.tif");
    EXPECT_EQ(Mark(dlg.LabelOKfile[3]), "\u2713");
    EXPECT_EQ(Colour(dlg.LabelOKfile[3]), maroon);
    // A new project path moves the base of the files.
    dlg.EditProjectPath->setText(ToQString(mTemp.File("anders/Anlage.wlp")));
    EXPECT_EQ(Mark(dlg.LabelOKfile[0]), "\u2717");
    EXPECT_EQ(Mark(dlg.LabelOKproj), "\u2717");

    // An import folder without master while typing: silent, the edits emptied.
    dlg.EditImportPath->setText(ToQString(mTemp.File("leer/")));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Text(dlg.EditProjectPath), "");
    EXPECT_EQ(Text(dlg.EditStandardProjectPath), mTemp.File("std/"));
    dlg.CancelBtn->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ImportExportDlgTest, MissingMasterIsShownWhenTheDialogOpens)
{
    ScriptedUi ui;
    ASSERT_TRUE(WriteImportExportDirsTo(mGui, mTemp.File("leer/"), mTemp.File("export/"), mTemp.File("std/")));
    TImportDlg dlg;
    Show(dlg);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The box names the folder the master was looked for in.
    EXPECT_EQ(ui.boxes[0].text, msg8339.Text() + " " + msgDir.Text() + ": " + mTemp.File("leer/"));
    EXPECT_EQ(ui.boxes[0].caption, "Import");
    dlg.CancelBtn->click();
}

TEST_F(ImportExportDlgTest, FolderFileIsWrittenAnewWhenItCannotBeRead)
{
    ScriptedUi ui;
    mTemp.Write("gui/ImportExportPaths.txt", "/nur/eine/Zeile/\r\n");
    TImportDlg dlg;
    Show(dlg);
    std::string importFolder, exportFolder, projectFolder;
    // The line that was read stays; the missing ones are the defaults.
    EXPECT_TRUE(ReadImportExportDirsFrom(mGui, importFolder, exportFolder, projectFolder));
    EXPECT_EQ(importFolder, "/nur/eine/Zeile/");
    EXPECT_EQ(exportFolder, mGui + "GUIexport/");
    EXPECT_EQ(projectFolder, mGui + "GUIwlp/");
    EXPECT_EQ(Text(dlg.EditImportPath), importFolder);
    dlg.CancelBtn->click();
}

TEST_F(ImportExportDlgTest, NothingCheckedKeepsTheDialogOpenUntilCancel)
{
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard);
        ScriptedUi ui;
        TImportDlg dlg;
        Show(dlg);
        const std::string pathsBefore = Paths();
        (standard ? dlg.CheckBoxStandardProject : dlg.CheckBoxProject)->setChecked(false);
        for (QCheckBox* box : dlg.CheckBoxFile)
            box->setChecked(false);
        // The other mode's project box does not count.
        EXPECT_TRUE((standard ? dlg.CheckBoxProject : dlg.CheckBoxStandardProject)->isChecked());
        (standard ? dlg.OkButtonStandard : dlg.OKBtn)->click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg8557.Text());
        EXPECT_EQ(ui.boxes[0].caption, "Import");
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.Busy());
        EXPECT_FALSE(fs::exists(mTemp.File("proj/Anlage.wlp")));
        EXPECT_EQ(Paths(), pathsBefore);
        // The window's close button does not end a busy dialog; Cancel does.
        dlg.close();
        EXPECT_TRUE(dlg.isVisible());
        dlg.CancelBtn->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), 2);
    }
}

// An empty "Projekt" field is refused in words first: no question for the folder "", no file
// read, and the dialog stays open.
TEST_F(ImportExportDlgTest, AnEmptyProjectFieldIsRefusedBeforeAnythingIsAsked)
{
    ScriptedUi ui;
    TImportDlg dlg;
    Show(dlg);
    const std::string pathsBefore = Paths();
    dlg.EditProjectPath->setText("  ");
    dlg.OKBtn->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
    EXPECT_EQ(ui.boxes[0].text, "Projekt: Feld ist leer");
    EXPECT_EQ(ui.boxes[0].caption, "Import");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Paths(), pathsBefore);
    EXPECT_FALSE(fs::exists(mTemp.File("proj/Anlage.wlp")));
    dlg.CancelBtn->click();
}

TEST_F(ImportExportDlgTest, StandardImportOfTheBuildingsIntoAFolderThatDoesNotExist)
{
    TImportDlg dlg;
    {
        ScriptedUi ui({mrNo});
        Show(dlg);
        const std::string pathsBefore = Paths();
        dlg.CheckBoxStandardProject->setChecked(false);
        for (QCheckBox* box : dlg.CheckBoxFile)
            box->setChecked(false);
        dlg.CheckBoxFile[7]->setChecked(true);
        dlg.CheckBoxDoAskStandard->setChecked(false);
        dlg.OkButtonStandard->click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        EXPECT_EQ(ui.boxes[0].text, Format(msg8552, {mTemp.File("std/")}));
        EXPECT_EQ(ui.boxes[0].caption, "Import");
        // The folder stands on a line of its own.
        EXPECT_NE(ui.boxes[0].text.find("\n\r" + mTemp.File("std/") + "\n\r"), std::string::npos);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(mEngine.mDoBldg);
        EXPECT_FALSE(mEngine.mDoProject || mEngine.mDoTopo || mEngine.mDoTopo2 || mEngine.mDoTopo3 ||
                     mEngine.mDoImag || mEngine.mDoImag2 || mEngine.mDoImag3 || mEngine.mDoArea || mEngine.mDoAsk);
        EXPECT_FALSE(fs::exists(mTemp.File("std")));
        EXPECT_EQ(Paths(), pathsBefore);
    }
    // Yes: the buildings land in the new folder under their own name; no project file.
    ScriptedUi ui({mrYes, mrNo});
    dlg.OkButtonStandard->click();
    EXPECT_EQ(ui.boxes.at(0).text, Format(msg8552, {mTemp.File("std/")}));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_TRUE(dlg.StandardMode());
    EXPECT_TRUE(fs::exists(mTemp.File("std/Gebaeude.txt")));
    EXPECT_FALSE(fs::exists(mTemp.File("std/tab")));
    EXPECT_FALSE(fs::exists(mTemp.File("std/Anlage.wlp")));
    EXPECT_EQ(mEngine.ProjectPathName(), mTemp.File("std/Anlage.wlp"));
    // The folder file: the import folder and the standard folder, the export folder kept.
    EXPECT_EQ(Paths(), mTemp.File("gis/") + "\r\n" + mTemp.File("export/") + "\r\n" + mTemp.File("std/") + "\r\n");
}

TEST_F(ImportExportDlgTest, ImportIntoTheProjectPathAndAFailedOne)
{
    // The master's map picture is missing from the GIS folder: the exchange stops and the
    // dialog stays open with its state.
    fs::remove(mTemp.File("gis/karte.tif"));
    TImportDlg dlg;
    {
        ScriptedUi ui({mrNo});
        Show(dlg);
        dlg.CheckBoxDoAsk->setChecked(false);
        const std::string pathsBefore = Paths();
        dlg.OKBtn->click();
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.back().kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes.back().caption, "Import");
        EXPECT_EQ(ui.boxes.back().text, msg8543.Text() + mTemp.File("gis/karte.tif"));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(Paths(), pathsBefore);
        EXPECT_FALSE(fs::exists(mTemp.File("proj/Anlage.wlp")));
    }
    // Without the picture and with the terrain under another name, into another project.
    ScriptedUi ui({mrNo});
    dlg.CheckBoxFile[3]->setChecked(false);
    dlg.EditProjectPath->setText(ToQString(mTemp.File("proj/Neu.wlp")));
    dlg.EditFile[0]->setText("dhm/terrain.asc");
    dlg.OKBtn->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.StandardMode());
    EXPECT_TRUE(mEngine.mDoProject && mEngine.mDoTopo && mEngine.mDoBldg && mEngine.mDoArea);
    EXPECT_FALSE(mEngine.mDoImag || mEngine.mDoAsk);
    EXPECT_TRUE(fs::exists(mTemp.File("proj/Neu.wlp")));
    EXPECT_EQ(ReadBytes(mTemp.File("proj/dhm/terrain.asc")), gis_test::PlaneGridText());
    EXPECT_TRUE(fs::exists(mTemp.File("proj/tab/Gebaeude.txt")));
    EXPECT_FALSE(fs::exists(mTemp.File("proj/bild/karte.tif")));
}

// An import the kernel refuses (its path file is one others may write) shows the refusal and
// stays open; neither the dialog nor the exchange leaves a folder behind: not the project
// folder the user agreed to have made, not a folder inside the one that stood.
TEST_F(ImportExportDlgTest, ARefusedImportLeavesNoFolderBehind)
{
    const std::string paths = mTemp.File("k/PathsQuarvel.txt");
    fs::permissions(paths, fs::perms::others_write, fs::perm_options::add);
    const struct {
        const char* name;
        std::string project;
        bool asked; // whether the missing folder is asked for
    } rows[] = {
        {"into the empty project folder", mTemp.File("proj/Anlage.wlp"), false},
        {"into a folder the user agrees to have made", mTemp.File("neu/Anlage.wlp"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUi ui({mrYes});
        TImportDlg dlg;
        Show(dlg);
        dlg.CheckBoxDoAsk->setChecked(false);
        dlg.EditProjectPath->setText(ToQString(row.project));
        // The front end's kernel is the one of the kernel folder here.
        dlg.EditPrgPathGUI->setText(ToQString(mTemp.File("k/quarvel_Kernel")));
        dlg.OKBtn->click();
        ASSERT_EQ(ui.boxes.size(), row.asked ? 2u : 1u);
        if (row.asked) {
            EXPECT_EQ(ui.boxes.front().text, Format(msg8552, {mTemp.File("neu/")}));
        }
        EXPECT_EQ(ui.boxes.back().kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes.back().text.rfind(msg8342.Text() + " ", 0), 0u) << ui.boxes.back().text;
        EXPECT_NE(ui.boxes.back().text.find(paths), std::string::npos) << ui.boxes.back().text;
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(fs::is_empty(mTemp.File("proj")));
        EXPECT_FALSE(fs::exists(mTemp.File("neu")));
        dlg.CancelBtn->click();
    }
}

TEST_F(ImportExportDlgTest, FolderButtonsUseTheFolderTree)
{
    ScriptedUi ui;
    fs::create_directories(mTemp.File("gis/neu"));
    fs::create_directories(mTemp.File("proj/unter"));
    TImportDlg dlg;
    Show(dlg);
    gLang = 1;
    STreeAnswer seen;
    // The project path: the chosen folder with the former name, or "Projekt.wlp".
    AnswerTree("unter", seen);
    dlg.ButtonProject->click();
    EXPECT_EQ(seen.caption, msg8556[1]);
    EXPECT_EQ(seen.ok, msg8289[1]);
    EXPECT_EQ(seen.cancel, msg8288[1]);
    EXPECT_EQ(seen.start, mTemp.File("proj/"));
    EXPECT_EQ(Text(dlg.EditProjectPath), mTemp.File("proj/unter/Anlage.wlp"));
    dlg.EditProjectPath->setText(ToQString(mTemp.File("proj/")));
    AnswerTree("unter", seen);
    dlg.ButtonProject->click();
    EXPECT_EQ(Text(dlg.EditProjectPath), mTemp.File("proj/unter/Projekt.wlp"));
    // Cancel changes nothing.
    AnswerTree("", seen);
    dlg.ButtonProject->click();
    EXPECT_EQ(Text(dlg.EditProjectPath), mTemp.File("proj/unter/Projekt.wlp"));

    // The standard project path keeps the master's project name.
    dlg.EditStandardProjectPath->setText(ToQString(mTemp.File("proj/")));
    EXPECT_EQ(Text(dlg.EditStandardProjectPath), mTemp.File("proj/Anlage.wlp"));
    AnswerTree("unter", seen);
    dlg.ButtonStandardProject->click();
    EXPECT_EQ(seen.caption, msg8555[1]);
    EXPECT_EQ(seen.start, mTemp.File("proj/"));
    EXPECT_EQ(Text(dlg.EditStandardProjectPath), mTemp.File("proj/unter/Anlage.wlp"));
    EXPECT_TRUE(ui.boxes.empty());

    // The import folder: chosen in the tree, the master read again (none there: its box).
    AnswerTree("neu", seen);
    dlg.ButtonImportDir->click();
    EXPECT_EQ(seen.caption, msg8554[1]);
    EXPECT_EQ(seen.start, mTemp.File("gis/"));
    EXPECT_EQ(Text(dlg.EditImportPath), mTemp.File("gis/neu/"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8339[1] + " " + msgDir[1] + ": " + mTemp.File("gis/neu/"));
    EXPECT_EQ(ui.boxes[0].caption, "Import");
    dlg.CancelBtn->click();
}

TEST_F(ImportExportDlgTest, DefaultParameterFileIsFoundWhateverItsCase)
{
    ScriptedUi ui;
    mTemp.Write("k/QUARVELparameterImportVorgabe.TXT", "");
    ASSERT_TRUE(mEngine.SetPrgPathName(mTemp.File("k/quarvel_Kernel")));
    TImportDlg dlg;
    Show(dlg);
    std::string shownFile;
    AnswerNextModal([&shownFile](QWidget* modal) {
        auto* check = dynamic_cast<TFormParameterCheck*>(modal);
        ASSERT_NE(check, nullptr);
        shownFile = FromQString(check->LabelFilePath->text()) + FromQString(check->LabelFileName->text());
        check->ButtonExit->click();
    });
    dlg.ButtonDefaultParameterCheck->click();
    EXPECT_NE(shownFile.find("QUARVELparameterImportVorgabe.TXT"), std::string::npos) << shownFile;
    dlg.CancelBtn->click();
}

TEST(ImportExportDlg, ProjectRelativeNames)
{
    const struct {
        const char* path;
        const char* relative;
    } rows[] = {{"tab/Gebaeude.txt", "./Gebaeude.txt"},
                {"C:\\GIS\\karte.tif", "./karte.tif"},
                {"terrain.asc", "./terrain.asc"},
                {"", ""}};
    for (const auto& row : rows)
        EXPECT_EQ(ToProjectRelative(row.path), row.relative) << row.path;
}

class ExportDlgTest : public ImportExportDlgTest {
protected:
    using ImportExportDlgTest::Show;

    // Imports the GIS folder into proj/Anlage.wlp (all files).
    void Import()
    {
        ScriptedUi ui({mrNo});
        TImportDlg dlg;
        Show(dlg);
        dlg.CheckBoxDoAsk->setChecked(false);
        dlg.OKBtn->click();
        ASSERT_FALSE(dlg.isVisible());
        ASSERT_TRUE(fs::exists(mTemp.File("proj/Anlage.wlp")));
    }

    void Show(TExportDlg& dlg, const std::string& project, const std::string& results)
    {
        dlg.SetProgramFolder(mGui);
        dlg.SetImpExp(&mEngine);
        dlg.SetProjPathToExport(project);
        dlg.SetResutsDir(results);
        dlg.show();
    }
};

TEST_F(ExportDlgTest, ProposalsAndMarks)
{
    Import();
    ScriptedUi ui;
    mTemp.Write("proj/Out/Basis/Anlage_A7p.dbf", "");
    TExportDlg dlg;
    // The results folder lacks its final "/".
    Show(dlg, mTemp.File("proj/Anlage.wlp"), "Out/Basis");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Text(dlg.EditExportPath), mTemp.File("export/"));
    EXPECT_EQ(Text(dlg.EditProjectPath), mTemp.File("proj/Anlage.wlp"));
    EXPECT_EQ(Text(dlg.EditTopoPath), "topo/terrain.asc");
    EXPECT_EQ(Text(dlg.EditImagPath), "bild/karte.tif");
    EXPECT_EQ(Text(dlg.EditBldgPath), "tab/Gebaeude.txt");
    const std::pair<QLineEdit*, const char*> results[] = {{dlg.EditKorrPath, "_BetriebA7_PegelKorr.dbf"},
                                                          {dlg.EditA7Path, "_A7p.dbf"},
                                                          {dlg.EditA9Path, "_A9p.dbf"},
                                                          {dlg.EditRasA7Path, "_A7r.txt"},
                                                          {dlg.EditRasA9Path, "_A9r.txt"}};
    for (const auto& [edit, ending] : results) {
        EXPECT_EQ(Text(edit), std::string("Out/Basis/Anlage") + ending);
        EXPECT_TRUE(edit->isReadOnly());
    }
    // Relative to the project folder: an existing result, a missing one in an existing
    // folder; the export folder does not exist yet.
    EXPECT_EQ(Mark(dlg.LabelOKa7), "\u2713");
    EXPECT_EQ(Colour(dlg.LabelOKa7), QColor(0, 0x80, 0));
    EXPECT_EQ(Colour(dlg.LabelOKa9), QColor(0x80, 0, 0));
    EXPECT_EQ(Mark(dlg.LabelOKtopo), "\u2713");
    EXPECT_EQ(Mark(dlg.LabelOKtopo2), "-");
    EXPECT_EQ(Mark(dlg.LabelOKexport), "\u2717");
    EXPECT_EQ(Mark(dlg.LabelLegend[3]), "\u2639");
    EXPECT_FALSE(dlg.EditTopo2Path->isReadOnly());
    dlg.EditTopo2Path->setText("topo/terrain.asc");
    EXPECT_EQ(Mark(dlg.LabelOKtopo2), "\u2713");
    fs::create_directories(mTemp.File("export"));
    dlg.EditExportPath->clear();
    dlg.EditExportPath->setText(ToQString(mTemp.File("export/")));
    EXPECT_EQ(Mark(dlg.LabelOKexport), "\u2713");
    EXPECT_EQ(Colour(dlg.LabelOKexport), QColor(0x80, 0, 0));

    // The export folder button.
    fs::create_directories(mTemp.File("export/neu"));
    STreeAnswer seen;
    AnswerTree("neu", seen);
    dlg.ButtonExportDir->click();
    EXPECT_EQ(seen.caption, msg8566.Text());
    EXPECT_EQ(seen.start, mTemp.File("export/"));
    EXPECT_EQ(Text(dlg.EditExportPath), mTemp.File("export/neu/"));
    dlg.CancelBtn->click();
}

TEST_F(ExportDlgTest, ExportWritesTheGisFolderAndKeepsTheImportFolders)
{
    Import();
    const std::string pathsBefore = Paths();
    ScriptedUi ui;
    TExportDlg dlg;
    Show(dlg, mTemp.File("proj/Anlage.wlp"), "Out/Basis/");
    fs::create_directories(mTemp.File("ausgabe"));
    dlg.EditExportPath->setText(ToQString(mTemp.File("ausgabe/")));
    dlg.OKBtn->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_TRUE(fs::exists(mTemp.File("ausgabe/Master.dbf")));
    ASSERT_GE(ui.info.size(), 6u);
    const std::string dashes(59, '-');
    EXPECT_EQ(std::vector<std::string>(ui.info.begin(), ui.info.begin() + 3),
              (std::vector<std::string>{dashes, msg8526.Text(), dashes}));
    EXPECT_EQ(std::vector<std::string>(ui.info.end() - 3, ui.info.end()),
              (std::vector<std::string>{dashes, msg8527.Text(), dashes}));
    // Only the export folder changed.
    EXPECT_EQ(Paths(), mTemp.File("gis/") + "\r\n" + mTemp.File("ausgabe/") + "\r\n" + mTemp.File("std/") + "\r\n");
    EXPECT_NE(pathsBefore, Paths());
}

TEST_F(ExportDlgTest, MissingExportFolderIsMadeAndOneThatCannotBeIsNamed)
{
    Import();
    {
        // A fresh set-up: the default export folder does not exist yet, nor its parent.
        ScriptedUi ui;
        TExportDlg dlg;
        Show(dlg, mTemp.File("proj/Anlage.wlp"), "Out/Basis/");
        const std::string folder = mTemp.File("frisch/GUIexport/");
        dlg.EditExportPath->setText(ToQString(folder));
        dlg.OKBtn->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(fs::exists(folder + "Master.dbf"));
        ASSERT_FALSE(ui.info.empty());
        EXPECT_EQ(ui.info[ui.info.size() - 2], msg8527.Text());
    }
    // Below a file no folder can be made: the export stops before the exchange, names the
    // folder and stays open.
    ScriptedUi ui;
    mTemp.Write("datei", "x");
    TExportDlg dlg;
    Show(dlg, mTemp.File("proj/Anlage.wlp"), "Out/Basis/");
    const std::string folder = mTemp.File("datei/GUIexport/");
    dlg.EditExportPath->setText(ToQString(folder));
    dlg.OKBtn->click();
    const std::string text = msg8528.Text() + msgDir.Text() + msg1108.Text() + folder;
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, text);
    EXPECT_EQ(ui.boxes[0].caption, "Export");
    ASSERT_FALSE(ui.info.empty());
    EXPECT_EQ(ui.info.back(), text);
    EXPECT_EQ(std::count(ui.info.begin(), ui.info.end(), msg8529.Text()), 0) << "the exchange did not start";
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.Busy());
    dlg.CancelBtn->click();
    EXPECT_FALSE(dlg.isVisible());
}

// The user whose permissions a test takes on: as root every folder is writable, so the test
// takes the effective user id of an unprivileged user for the export (and back after it);
// as any other user its own permissions already stop writes into a read-only folder.
class CUnprivilegedUser {
public:
    CUnprivilegedUser()
    {
        if (geteuid() != 0)
            return;
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
        mSwitched = seteuid(uid) == 0;
    }
    ~CUnprivilegedUser()
    {
        if (mSwitched) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    CUnprivilegedUser(const CUnprivilegedUser&) = delete;
    CUnprivilegedUser& operator=(const CUnprivilegedUser&) = delete;
    // Running as root and the switch failed: writes would not be stopped.
    bool Failed() const { return geteuid() == 0; }

private:
    bool mSwitched = false;
};

// Opens the temporary tree to every user (the unprivileged user reads the project and writes
// the folder file) and makes the one folder read-only.
void OpenTreeWithReadOnlyFolder(const fs::path& root, const fs::path& readOnly)
{
    fs::permissions(root, fs::perms::all);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(),
                        entry.is_directory() ? fs::perms::all
                                             : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                   fs::perms::group_write | fs::perms::others_read |
                                                   fs::perms::others_write);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

// An export into a folder its user may not write: the box over the dialog names the file that
// could not be written and why the export stopped; the dialog stays open without the success
// line, and each further click shows the box again.
TEST_F(ExportDlgTest, ExportIntoAReadOnlyFolderNamesTheFileInABox)
{
    Import();
    const std::string folder = mTemp.File("schreibgeschuetzt/");
    fs::create_directories(folder);
    OpenTreeWithReadOnlyFolder(mTemp.Path(), folder);
    ScriptedUi ui;
    TExportDlg dlg;
    Show(dlg, mTemp.File("proj/Anlage.wlp"), "Out/Basis/");
    dlg.EditExportPath->setText(ToQString(folder));
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        {
            const CUnprivilegedUser user;
            ASSERT_FALSE(user.Failed());
            ASSERT_EQ(eaccess(mTemp.File("proj/Anlage.wlp").c_str(), R_OK), 0) << "the project is readable";
            ASSERT_NE(eaccess(folder.c_str(), W_OK), 0) << "the folder is read-only for this user";
            dlg.OKBtn->click();
        }
        ASSERT_EQ(ui.boxes.size(), static_cast<std::size_t>(click));
        const auto& box = ui.boxes.back();
        EXPECT_EQ(box.caption, "Export");
        // Each file is named with the cause of the call that failed.
        const std::string terrain = FileFailureText(FileAction::Write, folder + "terrain.asc", EACCES);
        EXPECT_EQ(box.text.substr(0, box.text.find('\n')), terrain);
        EXPECT_NE(box.text.find(msg8528.Text()), std::string::npos) << box.text;
        EXPECT_NE(std::find(ui.info.begin(), ui.info.end(), terrain), ui.info.end());
        // Each table of the GIS set that could not be written is named, in the box and in the
        // window.
        for (const char* table : {"Master.dbf", "Recv.dbf"}) {
            const std::string line = FileFailureText(FileAction::Write, folder + table, EACCES);
            EXPECT_NE(box.text.find(line + "\n"), std::string::npos) << box.text;
            EXPECT_NE(std::find(ui.info.begin(), ui.info.end(), line), ui.info.end()) << line;
        }
        EXPECT_EQ(std::count(ui.info.begin(), ui.info.end(), msg8527.Text()), 0);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(fs::is_empty(folder));
    }
    dlg.CancelBtn->click();
    EXPECT_FALSE(dlg.isVisible());
}

// A receiver whose name and building are longer than their columns of Recv.dbf: the export is
// complete with the texts cut, so the dialog shows no box and closes as after a success; the
// information window names each cut text and ends with the warning instead of the success row.
TEST_F(ExportDlgTest, AnExportThatCutsTextsEndsWithTheWarningAndNoBox)
{
    const std::string name50 = "Empfangspunkt Nummer sechs am Felsfuss unten links 50";
    const std::string building = "Scheune Sonnhalde";
    Import();
    // The imported building gets the long name in the project's building table (its name
    // column in the GIS holds 40 characters) ...
    std::string buildings = ReadBytes(mTemp.File("proj/tab/Gebaeude.txt"));
    const std::string imported = "\r\nScheune\t";
    ASSERT_EQ(buildings.find(imported), buildings.find("\r\n")) << buildings;
    buildings.replace(buildings.find(imported), imported.size(), "\r\n" + building + "\t");
    mTemp.Write("proj/tab/Gebaeude.txt", buildings);
    // ... and the project a receiver with the long name in that building, as the front end
    // saves it.
    {
        CWlpData project;
        ASSERT_TRUE(project.ReadWlpProject(mTemp.File("proj/Anlage.wlp")));
        ASSERT_TRUE(project.SelGroup(cGroupEmpfangspunkt));
        ASSERT_EQ(project.GetCurrGroupElementsCount(), 1); // the imported "Haus A"
        ASSERT_TRUE(project.AddEmptyElement());
        ASSERT_TRUE(project.PutField("Name", name50));
        ASSERT_TRUE(project.PutField(cFieldGebaeudeUmlaut, building));
        ASSERT_TRUE(project.PutField(Astring{"Koor", "600100", "200050", "4"}));
        ASSERT_TRUE(project.WriteWlpProject(mTemp.File("proj/Anlage.wlp")));
    }

    ScriptedUi ui;
    TExportDlg dlg;
    Show(dlg, mTemp.File("proj/Anlage.wlp"), "Out/Basis/");
    fs::create_directories(mTemp.File("ausgabe"));
    dlg.EditExportPath->setText(ToQString(mTemp.File("ausgabe/")));
    dlg.OKBtn->click();

    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
    EXPECT_FALSE(dlg.Busy());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
    const std::string dashes(59, '-');
    const auto lastText = std::find_if(ui.info.rbegin(), ui.info.rend(),
                                       [&dashes](const std::string& line) { return line != dashes; });
    ASSERT_NE(lastText, ui.info.rend());
    EXPECT_EQ(*lastText, msg8527a.Text());
    ASSERT_GE(ui.info.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(ui.info.end() - 3, ui.info.end()),
              (std::vector<std::string>{dashes, msg8527a.Text(), dashes}));
    EXPECT_EQ(std::count(ui.info.begin(), ui.info.end(), msg8527.Text()), 0);
    std::vector<std::string> cut;
    for (const std::string& line : ui.info) {
        if (line.rfind(msg8527b.Text(), 0) == 0)
            cut.push_back(line);
    }
    const auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    EXPECT_EQ(cut, (std::vector<std::string>{
                       msg8527b.Text() + "Recv.dbf " + quoted(name50) + ", Name (40): " + quoted(name50) + " -> " +
                           quoted(name50.substr(0, 40)),
                       msg8527b.Text() + "Recv.dbf " + quoted(name50) + ", Gebaeude (15): " + quoted(building) +
                           " -> " + quoted(building.substr(0, 15))}));

    // What the GIS folder got: the cut receiver and the building under its whole name.
    ASSERT_TRUE(fs::exists(mTemp.File("ausgabe/Recv.dbf")));
    CWlpData exported;
    ASSERT_TRUE(exported.ReadSHPproject(mTemp.File("ausgabe/Master.dbf")));
    std::string text;
    ASSERT_TRUE(exported.SelGroup("Recv") && exported.SelElement(1)); // after the imported "Haus A"
    EXPECT_TRUE(exported.GetField("Name", text));
    EXPECT_EQ(text, name50.substr(0, 40));
    EXPECT_TRUE(exported.GetField("Gebaeude", text));
    EXPECT_EQ(text, building.substr(0, 15));
    ASSERT_TRUE(exported.SelGroup("Bldg") && exported.SelElement(0));
    EXPECT_TRUE(exported.GetField("Name", text));
    EXPECT_EQ(text, building);
}

TEST_F(ExportDlgTest, FailedExportStaysOpenAndUnreadableProjectIsShown)
{
    Import();
    {
        // A result table that is no dBASE table: the export completes but reports it.
        ScriptedUi ui;
        mTemp.Write("proj/Out/Basis/Anlage_A7p.dbf", "kein dBASE");
        TExportDlg dlg;
        Show(dlg, mTemp.File("proj/Anlage.wlp"), "Out/Basis");
        dlg.OKBtn->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.Busy());
        ASSERT_FALSE(ui.info.empty());
        EXPECT_NE(ui.info.back(), msg8527.Text());
        // The box over the dialog names the table.
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msgReadErr.Text() + mTemp.File("proj/Out/Basis/Anlage_A7p.dbf"));
        // The folder state is written in every case.
        std::string importFolder, exportFolder, projectFolder;
        ReadImportExportDirsFrom(mGui, importFolder, exportFolder, projectFolder);
        EXPECT_EQ(exportFolder, mTemp.File("export/"));
        dlg.close();
        EXPECT_TRUE(dlg.isVisible());
        dlg.CancelBtn->click();
        EXPECT_FALSE(dlg.isVisible());
    }
    ScriptedUi ui;
    TExportDlg dlg;
    Show(dlg, mTemp.File("proj/fehlt.wlp"), "Out");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Export");
    EXPECT_EQ(ui.boxes[0].text, msg8349.Text());
    EXPECT_EQ(Text(dlg.EditExportPath), mTemp.File("export/"));
    EXPECT_TRUE(dlg.EditProjectPath->text().isEmpty());
    EXPECT_TRUE(dlg.EditA7Path->text().isEmpty());
    dlg.CancelBtn->click();
}

} // namespace
