// The two folder choices with real widgets on the offscreen platform, on temporary trees.
#include "gui/main/ChangeDirDialog.h"
#include "gui/main/FolderDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "gui/core/wdows_b.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::AnswerNextModal;
using test_support::TempFolder;

// Drives the folder tree and the small folder list on real temporary folders. A test sets the
// start path in the dialog's public field, calls FormShow to fill the widgets, then clicks buttons
// and reads back the root, the result folder and the dialog result. A box that opens on the way
// blocks the click that raised it, so its answer is registered with AnswerNextModal beforehand.
// HOME points to a temporary folder during each test and is put back afterwards.
class FolderDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        CreateMessageForms(nullptr);
        // getenv may return null, and a std::string must not be built from a null pointer.
        mOldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
        // The second entry of the drive box leads to the home folder; with HOME set here, the
        // drive test knows which path to expect.
        setenv("HOME", mHome.Path().c_str(), 1);
    }
    void TearDown() override
    {
        setenv("HOME", mOldHome.c_str(), 1);
        ReleaseMessageForms();
    }

    // The texts of the top-level nodes.
    static std::vector<std::string> TopNodes(const TFormChangeDirDialog& dialog)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < dialog.TreeView->topLevelItemCount(); ++i)
            texts.push_back(FromQString(dialog.TreeView->topLevelItem(i)->text(0)));
        return texts;
    }

    // Counts the items of all levels, collapsed ones too, and also the top-level ".." and "...". A
    // root without subfolders therefore counts 2.
    static int32_t Nodes(const TFormChangeDirDialog& dialog)
    {
        int32_t count = 0;
        for (QTreeWidgetItemIterator it(dialog.TreeView); *it != nullptr; ++it)
            ++count;
        return count;
    }

    // The node of a path below the root, by names.
    static QTreeWidgetItem* Node(const TFormChangeDirDialog& dialog, std::vector<std::string> names)
    {
        // Top-level item 0 is "..", so the root folder is item 1. An empty list of names returns
        // this root.
        QTreeWidgetItem* node = dialog.TreeView->topLevelItem(1);
        for (const std::string& name : names) {
            // Starts as null on each level, so a name that is not found makes the node null; the
            // loop condition then skips the children of all further levels and the result is null.
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; node != nullptr && i < node->childCount(); ++i)
                if (FromQString(node->child(i)->text(0)) == name)
                    next = node->child(i);
            node = next;
        }
        return node;
    }

    TempFolder mTemp;
    TempFolder mHome{"quarvel-home"};
    std::string mOldHome;
};

TEST_F(FolderDialogsTest, ALargeTreeIsCutShortUntilTheFullTreeIsAsked)
{
    for (int i = 0; i < 600; ++i)
        fs::create_directories(mTemp.Path() / std::string("d").append(std::to_string(i)));
    fs::create_directories(mTemp.Path() / ".hidden");
    TFormChangeDirDialog dialog;
    dialog.mStartFolder = mTemp.Folder();
    dialog.FormShow();
    EXPECT_EQ(TopNodes(dialog), (std::vector<std::string>{"..", mTemp.Folder(), "..."}));
    // The three top-level nodes are in this count, so 501 to 504 nodes mean that 498 to 501 of the
    // 600 folders are shown.
    EXPECT_LE(Nodes(dialog), 504);
    EXPECT_GT(Nodes(dialog), 500);
    EXPECT_FALSE(dialog.ButtonFullTree->isHidden());
    dialog.ButtonFullTree->click();
    EXPECT_EQ(TopNodes(dialog), (std::vector<std::string>{"..", mTemp.Folder()}));
    // 600 folders plus ".." and the root; the "..." node is gone.
    EXPECT_EQ(Nodes(dialog), 602); // no ".hidden"
    EXPECT_FALSE(dialog.ButtonFullTree->isHidden());
}

TEST_F(FolderDialogsTest, OkOnTheParentMovesUpAndStaysOkOnAFolderCloses)
{
    fs::create_directories(mTemp.Path() / "a" / "b");
    TFormChangeDirDialog dialog;
    dialog.mStartFolder = mTemp.Folder() + "a/";
    dialog.FormShow();
    dialog.TreeView->setCurrentItem(dialog.TreeView->topLevelItem(0));
    dialog.OKBtn->click();
    // OK on ".." went from "a/" to its parent and left the dialog open, with nothing chosen yet.
    EXPECT_EQ(dialog.mRoot, mTemp.Folder());
    EXPECT_FALSE(dialog.mMayClose);
    EXPECT_EQ(TopNodes(dialog)[1], mTemp.Folder());
    dialog.TreeView->setCurrentItem(Node(dialog, {"a", "b"}));
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.mResultFolder, mTemp.Folder() + "a/b/");
    EXPECT_EQ(dialog.result(), 1);
    // Cancel (and Escape) answer the start folder.
    dialog.FormShow();
    dialog.reject();
    EXPECT_EQ(dialog.result(), 2);
    // The start folder is still "a/", and it replaces the "a/b/" that the earlier OK left in the
    // result.
    EXPECT_EQ(dialog.mResultFolder, mTemp.Folder() + "a/");
}

TEST_F(FolderDialogsTest, LinksAreLeavesAndChDirOnOneMakesItTheRoot)
{
    fs::create_directories(mTemp.Path() / "a" / "c");
    // The link points back to the root above it. A walk that followed it would meet a/loop/a/loop
    // and so on without reaching an end.
    fs::create_directory_symlink(mTemp.Path(), mTemp.Path() / "a" / "loop");
    TFormChangeDirDialog dialog;
    dialog.mStartFolder = mTemp.Folder();
    dialog.FormShow();
    dialog.ButtonFullTreeClick();
    QTreeWidgetItem* loop = Node(dialog, {"a", "loop"});
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->childCount(), 0);
    EXPECT_EQ(Nodes(dialog), 5); // "..", root, a, c, loop
    dialog.TreeView->setCurrentItem(loop);
    dialog.ButtonChDir->click();
    // The root keeps the path through the link and is not resolved to the target.
    EXPECT_EQ(dialog.mRoot, mTemp.Folder() + "a/loop/");
    EXPECT_NE(Node(dialog, {"a", "c"}), nullptr); // the link's target, one level
    dialog.TreeView->setCurrentItem(dialog.TreeView->topLevelItem(1));
    dialog.ButtonUpperDir->click();
    // Going up drops the last name of the path as shown: "a/loop/" becomes "a/", not the parent of
    // the folder the link points to.
    EXPECT_EQ(dialog.mRoot, mTemp.Folder() + "a/");
}

TEST_F(FolderDialogsTest, MakeDirAddsANodeOnlyForAFolderMade)
{
    TFormChangeDirDialog dialog;
    dialog.mStartFolder = mTemp.Folder();
    dialog.FormShow();
    // Must be called before the click on ButtonMakeDir, which returns only when the input box has
    // closed. The name is captured by value because the answer runs later.
    const auto typeAndAccept = [](const std::string& name) {
        AnswerNextModal([name](QWidget* box) {
            box->findChild<QLineEdit*>("EditInput")->setText(ToQString(name));
            box->findChild<QPushButton*>("ButtonYes")->click();
        });
    };
    typeAndAccept("neu");
    dialog.ButtonMakeDir->click();
    EXPECT_TRUE(fs::is_directory(mTemp.Path() / "neu"));
    ASSERT_NE(dialog.TreeView->currentItem(), nullptr);
    EXPECT_EQ(FromQString(dialog.TreeView->currentItem()->text(0)), "neu");
    for (const std::string name : {"..", ".", "x/y", "a\\b", "   "}) {
        // Back to the root each time, so that the refused name would have to appear directly below
        // it, where Node looks.
        dialog.TreeView->setCurrentItem(dialog.TreeView->topLevelItem(1));
        typeAndAccept(name);
        dialog.ButtonMakeDir->click();
        EXPECT_EQ(Node(dialog, {name}), nullptr) << name;
    }
    // "..", the root and "neu": none of the five refused names added a node.
    EXPECT_EQ(Nodes(dialog), 3);
    // A file of that name is in the way: the folder is not made, the user is told.
    fs::create_directory(mTemp.Path() / "ro");
    mTemp.Write("ro/sub", "");
    // Reads the tree again, since "ro" was made behind the dialog's back and has no node yet.
    dialog.FormShow();
    dialog.TreeView->setCurrentItem(Node(dialog, {"ro"}));
    typeAndAccept("sub");
    std::string shown;
    // Second answer in the queue: the first one types the name, this one takes the message that
    // follows.
    AnswerNextModal([&shown](QWidget* box) {
        shown = FromQString(box->windowTitle());
        box->close();
    });
    dialog.ButtonMakeDir->click();
    EXPECT_EQ(Node(dialog, {"ro", "sub"}), nullptr);
    EXPECT_EQ(shown, msgDir.Text());
}

TEST_F(FolderDialogsTest, DriveChangeReturnsToTheFolderLastShownThere)
{
    fs::create_directories(mTemp.Path() / "sub");
    TFormChangeDirDialog dialog;
    dialog.mStartFolder = mTemp.Folder();
    dialog.FormShow();
    EXPECT_EQ(dialog.DriveComboBox->currentText().toStdString(), "/");
    dialog.TreeView->setCurrentItem(Node(dialog, {"sub"}));
    dialog.ButtonChDirClick();
    dialog.DriveComboBox->setCurrentIndex(1);
    // setCurrentIndex does not emit the activated signal that a user's choice would, so the
    // handler is called directly.
    dialog.DriveComboBoxChange();
    EXPECT_EQ(dialog.mRoot, mHome.Folder());
    dialog.DriveComboBox->setCurrentIndex(0);
    dialog.DriveComboBoxChange();
    // Back on "/", the dialog shows "sub/", which was entered before the change, and not the start
    // folder.
    EXPECT_EQ(dialog.mRoot, mTemp.Folder() + "sub/");
}

TEST_F(FolderDialogsTest, AMissingStartFolderStartsAtTheProgramFolder)
{
    TFormChangeDirDialog dialog;
    dialog.mStartFolder = mTemp.Folder() + "missing/";
    std::string caption;
    // Registered before FormShow, because the message already appears while the dialog is being
    // filled.
    AnswerNextModal([&caption](QWidget* box) {
        caption = FromQString(box->windowTitle());
        box->close();
    });
    dialog.FormShow();
    EXPECT_EQ(caption, msg8253.Text());
    EXPECT_EQ(dialog.mRoot, GetExeDir());
}

TEST_F(FolderDialogsTest, SmallDialogListsTheFolderAndTakesTheOpenedOne)
{
    fs::create_directories(mTemp.Path() / "b");
    fs::create_directories(mTemp.Path() / "a");
    TFolderDialog dialog;
    dialog.mFolderPath = mTemp.Folder();
    dialog.FormShow();
    EXPECT_EQ(dialog.ListFolder(), mTemp.Folder());
    // "..", "a" and "b". The folder "b" was made first, so "a" in row 1 shows that the list is
    // sorted.
    ASSERT_EQ(dialog.DirectoryListBox1->count(), 3);
    EXPECT_EQ(dialog.DirectoryListBox1->item(1)->text().toStdString(), "a");
    EXPECT_EQ(FromQString(dialog.btnOk->text()), msg8383.Text());
    dialog.DirectoryListBox1->setCurrentRow(2);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.mFolderPath, mTemp.Folder() + "b/");
    // A folder that does not exist: the list keeps its own folder.
    TFolderDialog other;
    // The folder a new dialog lists before FormShow; the missing path must not replace it.
    const std::string before = other.ListFolder();
    other.mFolderPath = mTemp.Folder() + "missing/";
    other.FormShow();
    EXPECT_EQ(other.ListFolder(), before);
}

TEST_F(FolderDialogsTest, ProjectFolderIsChosenWithTheSmallDialog)
{
    fs::create_directories(mTemp.Path() / "bin");
    fs::create_directories(mTemp.Path() / "Proj" / "Topo");
    SetPathsFileFolder(mTemp.Folder() + "bin/");
    InstallFolderChoice();
    std::string shownFolder;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TFolderDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "not the folder dialog";
            // The modal window has to be closed here too, or ChooseBaseFolder would never return
            // and the test would hang.
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        shownFolder = dialog->ListFolder();
        // Row 0 is "..", row 1 is "Topo".
        dialog->DirectoryListBox1->setCurrentRow(1);
        dialog->btnOk->click();
    });
    // Goes in as the folder to show first and comes back as the chosen one.
    std::string folder = mTemp.Folder() + "Proj/";
    EXPECT_TRUE(ChooseBaseFolder(folder, mTemp.Folder() + "bin/"));
    EXPECT_EQ(shownFolder, mTemp.Folder() + "Proj/");
    EXPECT_EQ(folder, mTemp.Folder() + "Proj/Topo/");
    // The path file holds the chosen folder, then the program folder, each on its own line ending
    // in CR LF.
    EXPECT_EQ(test_support::ReadBytes(mTemp.Folder() + "bin/Paths.txt"),
              mTemp.Folder() + "Proj/Topo/\r\n" + mTemp.Folder() + "bin/\r\n");

    // Cancelled: nothing chosen, nothing stored.
    AnswerNextModal([](QWidget* modal) { static_cast<TFolderDialog*>(modal)->btnCancel->click(); });
    std::string again = mTemp.Folder();
    EXPECT_FALSE(ChooseBaseFolder(again, mTemp.Folder() + "bin/"));
    EXPECT_EQ(again, mTemp.Folder());
    // The folder choice and the path file folder outlive this test, so both are reset for the
    // tests that run later in the same process. The checks above are EXPECTs, so a failed one does
    // not skip this.
    SetFolderChoice(nullptr);
    SetPathsFileFolder("");
}

} // namespace
