// The choosers of a folder or a file with names the programs cannot hold (letters that
// Windows-1252 lacks, a line break): the folder tree and the small folder list show each such
// folder once, with its letters as the system has them, and refuse it with the box of the
// project dialogs (the cause and the path) instead of taking a name with "?" for another
// folder; the export's and the import's "···" keep their paths, and the file choosers of the
// fields keep their files.
#include "gui/main/ChangeDirDialog.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/FolderDialog.h"
#include "gui/main/ImportDlg.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "platform/CodePage.h"
#include "platform/PathFaults.h"
#include "catalogues/tests/support/UnholdableProjects.h"
#include "platform/tests/support/ForeignNames.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::AnswerNextModal;
using test_support::ScriptedUi;
using test_support::TempFolder;

// The names, as UTF-8 on disk, and the message row of their refusal.
struct RUnholdableName {
    const char* name;
    std::string folder;
    const Alangu* cause;
};

std::vector<RUnholdableName> UnholdableNames()
{
    return {
        {"Japanese characters", test_support::kJapaneseName, &msg1101b},
        {"Polish letters", test_support::kPolishName, &msg1101b},
        {"line break", "Zeile\nUmbruch", &msg1101a},
    };
}

// The name as a chooser shows it: the letters as the system has them, a line break as a
// pilcrow.
QString Shown(const std::string& native)
{
    QString shown = QString::fromStdString(native);
    shown.replace(QChar('\n'), QChar(0xB6));
    return shown;
}

// The box that refuses the folder (UTF-8 path, ending in "/").
std::string Refusal(const RUnholdableName& row, const std::string& utf8Path)
{
    return row.cause->Text() + platform::PathShownOnOneLine(platform::Utf8ToCp1252(utf8Path));
}

class FolderChooserNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        CreateMessageForms(nullptr);
        gLang = 0;
        for (const RUnholdableName& row : UnholdableNames())
            fs::create_directories(fs::path(mTemp.Path()) / row.folder);
        fs::create_directories(mTemp.Path() / "normal");
    }
    void TearDown() override
    {
        ReleaseMessageForms();
        gLang = 0;
    }

    static QTreeWidgetItem* TreeNode(const TFormChangeDirDialog& dialog, const QString& shown)
    {
        QTreeWidgetItem* root = dialog.TreeView->topLevelItem(1);
        for (int i = 0; root != nullptr && i < root->childCount(); ++i)
            if (root->child(i)->text(0) == shown)
                return root->child(i);
        return nullptr;
    }

    TempFolder mTemp{"quarvel-chooser-names"};
};

TEST_F(FolderChooserNamesTest, TheFolderTreeShowsTheNamesAndRefusesThem)
{
    TFormChangeDirDialog dialog;
    dialog.mStartFolder = mTemp.Folder();
    dialog.FormShow();
    // One node each: three names the programs cannot hold and "normal".
    ASSERT_EQ(dialog.TreeView->topLevelItem(1)->childCount(), 4);
    for (const RUnholdableName& row : UnholdableNames()) {
        SCOPED_TRACE(row.name);
        QTreeWidgetItem* node = TreeNode(dialog, Shown(row.folder));
        ASSERT_NE(node, nullptr);
        const std::string path = mTemp.Folder() + row.folder + "/";
        for (QPushButton* button : {dialog.OKBtn, dialog.ButtonChDir}) {
            ScriptedUi ui;
            dialog.mResultFolder.clear();
            dialog.TreeView->setCurrentItem(node);
            button->click();
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, Refusal(row, path));
            EXPECT_EQ(ui.boxes[0].given, test_support::RefusalAsGiven(row.cause->Text(), path));
            EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
            // Neither taken nor entered.
            EXPECT_EQ(dialog.mResultFolder, "");
            EXPECT_EQ(dialog.mRoot, mTemp.Folder());
            EXPECT_FALSE(dialog.mMayClose);
        }
    }
    ScriptedUi ui;
    dialog.TreeView->setCurrentItem(TreeNode(dialog, "normal"));
    dialog.OKBtn->click();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.mResultFolder, mTemp.Folder() + "normal/");
}

TEST_F(FolderChooserNamesTest, TheSmallFolderListShowsTheNamesAndRefusesThem)
{
    TFolderDialog dialog;
    dialog.mFolderPath = mTemp.Folder();
    dialog.FormShow();
    // "..", then one entry each.
    ASSERT_EQ(dialog.DirectoryListBox1->count(), 5);
    for (const RUnholdableName& row : UnholdableNames()) {
        SCOPED_TRACE(row.name);
        const auto found = dialog.DirectoryListBox1->findItems(Shown(row.folder), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const std::string path = mTemp.Folder() + row.folder + "/";
        ScriptedUi ui;
        dialog.DirectoryListBox1->setCurrentItem(found[0]);
        emit dialog.DirectoryListBox1->itemDoubleClicked(found[0]);
        EXPECT_EQ(dialog.ListFolder(), mTemp.Folder());
        dialog.mFolderPath = "unchanged";
        dialog.btnOk->click();
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[0].text, Refusal(row, path));
        EXPECT_EQ(ui.boxes[1].text, Refusal(row, path));
        EXPECT_EQ(ui.boxes[0].given, test_support::RefusalAsGiven(row.cause->Text(), path));
        EXPECT_EQ(dialog.mFolderPath, "unchanged");
        EXPECT_EQ(dialog.ListFolder(), mTemp.Folder());
    }
}

// Answers the folder tree: the node shown as `shown` with OK, then Cancel.
void AnswerTreeRefusedThenCancel(const QString& shown)
{
    AnswerNextModal([shown](QWidget* modal) {
        auto* tree = dynamic_cast<TFormChangeDirDialog*>(modal);
        ASSERT_NE(tree, nullptr);
        QTreeWidgetItem* root = tree->TreeView->topLevelItem(1);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == shown)
                tree->TreeView->setCurrentItem(root->child(i));
        tree->OKBtn->click();
        ASSERT_TRUE(tree->isVisible());
        tree->CancelBtn->click();
    });
}

TEST_F(FolderChooserNamesTest, TheExportAndImportFolderButtonsKeepTheirPaths)
{
    for (const RUnholdableName& row : UnholdableNames()) {
        SCOPED_TRACE(row.name);
        const std::string refusal = Refusal(row, mTemp.Folder() + row.folder + "/");
        {
            TExportDlg dlg;
            dlg.SetProgramFolder(mTemp.Folder());
            dlg.EditExportPath->setText(ToQString(mTemp.Folder()));
            ScriptedUi ui;
            AnswerTreeRefusedThenCancel(Shown(row.folder));
            dlg.ButtonExportDir->click();
            ASSERT_GE(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, refusal);
            EXPECT_EQ(FromQString(dlg.EditExportPath->text()), mTemp.Folder());
        }
        {
            TImportDlg dlg;
            dlg.SetProgramFolder(mTemp.Folder());
            dlg.EditProjectPath->setText(ToQString(mTemp.Folder() + "Projekt.wlp"));
            ScriptedUi ui;
            AnswerTreeRefusedThenCancel(Shown(row.folder));
            dlg.ButtonProject->click();
            ASSERT_GE(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, refusal);
            EXPECT_EQ(FromQString(dlg.EditProjectPath->text()), mTemp.Folder() + "Projekt.wlp");
        }
    }
    // No folder of the lost letters was made.
    EXPECT_FALSE(fs::exists(mTemp.Path() / "??"));
    EXPECT_FALSE(fs::exists(mTemp.Path() / "?\xC3\xB3" "d?"));
}

TEST_F(FolderChooserNamesTest, TheFileChooserOfAFieldKeepsItsFile)
{
    for (const RUnholdableName& row : UnholdableNames()) {
        SCOPED_TRACE(row.name);
        const std::string native = mTemp.Folder() + row.folder + "/terrain.asc";
        test_support::WriteBytes(native, "x");
        ScriptedUi ui;
        AnswerNextModal([native](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            const QFileInfo info(QString::fromStdString(native));
            dialog->setDirectory(info.path());
            dialog->selectFile(info.fileName());
            QMetaObject::invokeMethod(dialog, "accept");
        });
        std::string file = "alt.asc";
        EXPECT_FALSE(BrowseAbsoluteFile("asc", file));
        EXPECT_EQ(file, "alt.asc");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, row.cause->Text() + platform::PathShownOnOneLine(platform::Utf8ToCp1252(native)));
        EXPECT_EQ(ui.boxes[0].given, test_support::RefusalAsGiven(row.cause->Text(), native));
    }
}

// The operating-data editor's "save as" with a name the programs cannot hold: refused with
// the box of the project dialogs, the editor stays open on its file, and nothing is written
// (under the name with "?" for the letters either).
TEST_F(FolderChooserNamesTest, TheOperatingDataEditorDoesNotSaveUnderSuchAName)
{
    for (const RUnholdableName& row : UnholdableNames()) {
        SCOPED_TRACE(row.name);
        const std::string native = mTemp.Folder() + "Betrieb " + row.folder + ".txt";
        TEditOpDlg dlg;
        dlg.DoSet(mTemp.File("alt.txt"), {"A"}, true);
        dlg.InitFields();
        dlg.show();
        ScriptedUi ui;
        AnswerNextModal([native](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(native));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        dlg.ButtonSaveAs->click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, row.cause->Text() + platform::PathShownOnOneLine(platform::Utf8ToCp1252(native)));
        EXPECT_EQ(ui.boxes[0].given, test_support::RefusalAsGiven(row.cause->Text(), native));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.FileName(), mTemp.File("alt.txt"));
        EXPECT_FALSE(fs::exists(native));
        EXPECT_FALSE(fs::exists(platform::Cp1252ToUtf8(platform::Utf8ToCp1252(native))));
        static_cast<QDialog&>(dlg).reject();
    }
}

} // namespace
