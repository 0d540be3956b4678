// The project folder services on temporary folders: a scripted folder choice stands for the
// user, the open-file dialogs are the real ones on the offscreen platform.
#include "gui/dataentry/ProjectFolder.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalSpy>

#include <deque>
#include <filesystem>
#include <string>

#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/PathsFile.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::AnswerNextModal;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

// Answers each folder choice with the next folder of its script, or cancels (an empty
// entry, or an exhausted script); records the start folders and captions it was shown.
class ScriptedFolderChoice : public CFolderChoice {
public:
    explicit ScriptedFolderChoice(std::deque<std::string> answers) : mAnswers(std::move(answers))
    {
        // The object registers itself as the global folder choice while it lives. The destructor
        // sets null and does not restore an earlier choice, so only one may exist at a time.
        SetFolderChoice(this);
    }
    ~ScriptedFolderChoice() override { SetFolderChoice(nullptr); }

    bool Execute(const std::string& caption, std::string& folder) override
    {
        // Both values are recorded before the script is read, so cancelled questions count too. On
        // entry the folder is the start folder; it changes only when a choice is confirmed.
        captions.push_back(caption);
        starts.push_back(folder);
        if (mAnswers.empty())
            return false;
        const std::string answer = mAnswers.front();
        mAnswers.pop_front();
        if (answer.empty())
            return false;
        folder = answer;
        return true;
    }

    std::vector<std::string> captions;
    std::vector<std::string> starts;

private:
    std::deque<std::string> mAnswers;
};

class ProjectFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        fs::create_directories(mTemp.Path() / "bin");
        fs::create_directories(mTemp.Path() / "Proj" / "Topo");
        fs::create_directories(mTemp.Path() / "Kernel");
        // Points the path file lookup at the temporary bin folder. TearDown resets it, as the
        // setting outlives the fixture.
        SetPathsFileFolder(ProgramFolder());
    }
    void TearDown() override { SetPathsFileFolder(""); }

    std::string ProgramFolder() const { return mTemp.File("bin/"); }
    std::string PathsFile() const { return mTemp.File("bin/Paths.txt"); }
    void WritePaths() const
    {
        // Two lines ending in CR LF: a file in the project folder, then a base name in the kernel
        // folder. Reading the first as a folder drops "a.wlp" and gives "Proj/".
        mTemp.Write("bin/Paths.txt", mTemp.File("Proj/a.wlp") + "\r\n" + mTemp.File("Kernel/quarvel_K") + "\r\n");
    }

    TempFolder mTemp;
};

// Selects the file in the dialog as a click into its list would (the name edit without the
// focus takes the name) and confirms it.
void Choose(QFileDialog& dialog, const std::string& file)
{
    // This is the object name inside Qt's own file dialog. A native platform dialog has no such
    // child, so the helper rejects it rather than leave the modal loop waiting.
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (edit == nullptr) {
        ADD_FAILURE() << "no name edit";
        dialog.reject();
        return;
    }
    edit->clearFocus();
    dialog.selectFile(ToQString(file));
    // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog&>(dialog).accept();
}

// What the relative form must be, computed with the standard library's own rule.
std::string ExpectedRelative(const std::string& baseFolder, const std::string& file)
{
    // The standard form of a file directly in the base folder has no slash, such as "dhm.txt",
    // while the stored form is "./dhm.txt". The prefix is added for that case only.
    const std::string relative = fs::path(file).lexically_relative(baseFolder).generic_string();
    return relative.find('/') == std::string::npos ? "./" + relative : relative;
}

TEST_F(ProjectFolderTest, RelativeFormsFollowTheSharedFolders)
{
    struct Case {
        std::string base;
        std::string file;
        std::string stored;
    };
    // A file name at the end of the base is cut off, so "/d/Proj/a.wlp" counts as "/d/Proj/".
    // Whole folder names are compared: "Projekt" and "Proj" share only "/d/", which gives
    // "../Proj/dhm.txt". From "/d/Proj/Sub/" to "/e/x.txt" only the root is shared, hence three
    // steps up. Backslashes become slashes, and "Topo/.." cancels out.
    const Case cases[] = {
        {"/d/Proj/", "/d/Proj/Topo/dhm.txt", "Topo/dhm.txt"},
        {"/d/Proj/", "/d/Proj/dhm.txt", "./dhm.txt"},
        {"/d/Proj/", "/d/Data/dhm.txt", "../Data/dhm.txt"},
        {"/d/Proj/a.wlp", "/d/Proj/Topo/dhm.txt", "Topo/dhm.txt"},
        {"/d/Proj/Sub/", "/e/x.txt", "../../../e/x.txt"},
        {"\\d\\Proj\\", "\\d\\Proj\\Topo\\dhm.txt", "Topo/dhm.txt"},
        {"/d/Proj/", "/d/Proj/Topo/../dhm.txt", "./dhm.txt"},
        {"/d/Projekt/", "/d/Proj/dhm.txt", "../Proj/dhm.txt"},
    };
    ScriptedUi ui;
    for (const Case& c : cases) {
        std::string file = c.file;
        EXPECT_TRUE(MakePathRelative(c.base, file)) << c.file;
        EXPECT_EQ(file, c.stored) << c.file;
    }
    EXPECT_TRUE(ui.boxes.empty());
    // The standard library's relative rule agrees on the plain cases.
    for (const Case& c : {cases[0], cases[1], cases[2], cases[4], cases[7]}) {
        // The cases left out differ by design of the standard rule: it counts "a.wlp" as a folder,
        // does not split at backslashes on POSIX systems, and keeps "Topo/.." in the result.
        std::string file = c.file;
        MakePathRelative(c.base, file);
        EXPECT_EQ(file, ExpectedRelative(c.base, c.file));
    }
}

TEST_F(ProjectFolderTest, NameWithoutRelativeFormIsShownAndKept)
{
    ScriptedUi ui;
    // A drive path against a base without a drive, a name without a folder and an empty name all
    // have no relative form. Each gives false and one message box, and the name stays as it was.
    for (const std::string name : {"E:\\x.txt", "x.txt", ""}) {
        std::string file = name;
        EXPECT_FALSE(MakePathRelative("/d/Proj/", file));
        EXPECT_EQ(file, name);
    }
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, msg8450.Text() + "\nE:\\x.txt");
    EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
}

TEST_F(ProjectFolderTest, ReadablePathFileGivesItsFolderWithoutAsking)
{
    WritePaths();
    ScriptedFolderChoice choice({});
    // With false and a readable path file no question is asked. The empty script would record one
    // if it were.
    EXPECT_EQ(GetBaseFolder(false), mTemp.File("Proj/"));
    EXPECT_TRUE(choice.starts.empty());
    // A cancelled question falls back to the path file's folder.
    EXPECT_EQ(GetBaseFolder(true), mTemp.File("Proj/"));
    ASSERT_EQ(choice.starts.size(), 1u);
    EXPECT_EQ(choice.starts[0], mTemp.File("Proj/"));
    EXPECT_EQ(choice.captions[0], msg8448.Text());
}

TEST_F(ProjectFolderTest, ConfirmedChoiceIsStoredInThePathFile)
{
    WritePaths();
    // The scripted folder has no slash at its end. The result and the stored line both get one.
    ScriptedFolderChoice choice({mTemp.File("Proj/Topo")});
    EXPECT_EQ(GetBaseFolder(true), mTemp.File("Proj/Topo/"));
    // Storing rewrites both lines as folders: "Kernel/quarvel_K" becomes "Kernel/", with the last
    // part dropped.
    EXPECT_EQ(ReadBytes(PathsFile()), mTemp.File("Proj/Topo/") + "\r\n" + mTemp.File("Kernel/") + "\r\n");
}

TEST_F(ProjectFolderTest, MissingFolderIsShownAndNotStored)
{
    WritePaths();
    const std::string before = ReadBytes(PathsFile());
    ScriptedUi ui;
    ScriptedFolderChoice choice({mTemp.File("nowhere")});
    std::string folder = mTemp.File("Proj/");
    // A confirmed folder that does not exist is refused: the caller's folder and the path file
    // stay unchanged, and one box names the folder with its slash added.
    EXPECT_FALSE(ChooseBaseFolder(folder, mTemp.File("Kernel/")));
    EXPECT_EQ(folder, mTemp.File("Proj/"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8448.Text() + mTemp.File("nowhere/"));
    EXPECT_EQ(ReadBytes(PathsFile()), before);
}

TEST_F(ProjectFolderTest, WithoutPathFileTheChoiceRepeatsUntilAnExistingFolder)
{
    ScriptedUi ui;
    ScriptedFolderChoice choice({mTemp.File("nowhere"), mTemp.File("gone/"), mTemp.File("Proj")});
    // Without a path file the question is asked even with false. The first two answers do not
    // exist and bring one box each; the third is accepted and creates the path file.
    EXPECT_EQ(GetBaseFolder(false), mTemp.File("Proj/"));
    EXPECT_EQ(choice.starts.size(), 3u);
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_TRUE(fs::exists(PathsFile()));
}

TEST_F(ProjectFolderTest, WithoutPathFileACancelEndsWithTheDefaultFolder)
{
    ScriptedUi ui;
    // The missing folder leads to a second question, and the empty entry cancels it. The default
    // folder is returned but not stored.
    ScriptedFolderChoice choice({mTemp.File("nowhere"), ""});
    EXPECT_EQ(GetBaseFolder(false), DefaultDataFolder(ProgramFolder()));
    EXPECT_EQ(choice.starts.size(), 2u);
    EXPECT_FALSE(fs::exists(PathsFile()));
}

TEST_F(ProjectFolderTest, WithoutAnyFolderChoiceNothingLoops)
{
    // A missing choice object must act like a cancel. If it counted as a failed answer, the
    // repeating question would never end.
    SetFolderChoice(nullptr);
    EXPECT_EQ(GetBaseFolder(true), DefaultDataFolder(ProgramFolder()));
}

TEST_F(ProjectFolderTest, VclFiltersBecomeQtNameFilters)
{
    // The text is read as pairs of caption and pattern split by "|", and semicolons become spaces.
    // An empty caption leaves just the bracketed patterns.
    EXPECT_EQ(QtNameFilters("|*.tif;*.tiff;*.bmp"), QStringList{"(*.tif *.tiff *.bmp)"});
    EXPECT_EQ(QtNameFilters("*.wlp|*.WLP|*.txt|*.TXT"), (QStringList{"*.wlp (*.WLP)", "*.txt (*.TXT)"}));
    // The last part has no pattern to pair with, so it is dropped.
    EXPECT_EQ(QtNameFilters("Projekte|*.wlp|odd"), QStringList{"Projekte (*.wlp)"});
    EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST_F(ProjectFolderTest, BrowsedFileIsStoredRelativeToTheProjectFolder)
{
    WritePaths();
    const std::string dhm = mTemp.Write("Proj/Topo/dhm.txt", "x");
    mTemp.Write("Proj/old.txt", "x");
    std::string file = "./old.txt";
    QStringList filters;
    QString preset;
    // The answer is set up before the browse call, because that call blocks in the dialog's modal
    // loop until the callback closes it.
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "not a file dialog";
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        filters = dialog->nameFilters();
        // value(0) gives an empty string when nothing is selected, so the comparison below fails
        // instead of reading past the list.
        preset = dialog->selectedFiles().value(0);
        Choose(*dialog, dhm);
    });
    EXPECT_TRUE(BrowseFileName("txt", file));
    EXPECT_EQ(file, "Topo/dhm.txt");
    EXPECT_EQ(filters, QStringList{"*.txt (*.txt)"});
    // The stored "./old.txt" was joined to the project folder to preselect the file in the dialog.
    EXPECT_EQ(FromQString(preset), mTemp.File("Proj/old.txt"));

    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(BrowseFileName("txt", file));
    // A cancelled dialog keeps the name from the first call.
    EXPECT_EQ(file, "Topo/dhm.txt");
}

TEST_F(ProjectFolderTest, PictureEntryListsTifFilesWhateverTheirCase)
{
    WritePaths();
    const std::string picture = mTemp.Write("Proj/A.TIF", "x");
    mTemp.Write("Proj/b.txt", "x");
    std::string file;
    // Both flags start with the opposite of the expected value, so the test fails if the callback
    // never gets to set them.
    bool tifListed = false, txtListed = true;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* model = dialog != nullptr ? dialog->findChild<QFileSystemModel*>() : nullptr;
        if (model == nullptr) {
            ADD_FAILURE() << "no file dialog with its model";
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        // The listing comes from the model's gatherer thread: wait for the folder's rows.
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        // Two rows are expected: the folder Topo and A.TIF, as b.txt is filtered out. If they are
        // not there yet, the wait lasts until the folder is loaded or 20 seconds have passed.
        if (model->rowCount(model->index(ToQString(mTemp.File("Proj")))) < 2)
            loaded.wait(20000);
        tifListed = model->index(ToQString(picture)).isValid();
        txtListed = model->index(ToQString(mTemp.File("Proj/b.txt"))).isValid();
        Choose(*dialog, picture);
    });
    EXPECT_TRUE(BrowseFileName("tif", file));
    EXPECT_EQ(file, "./A.TIF");
    EXPECT_TRUE(tifListed);
    EXPECT_FALSE(txtListed);
}

TEST_F(ProjectFolderTest, AbsoluteFileKeepsItsFullName)
{
    // No path file is written here and the file lies outside Proj, so the full name must come back
    // without any use of the project folder.
    const std::string db = mTemp.Write("Kernel/weapons.txt", "x");
    std::string file;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "not a file dialog";
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        Choose(*dialog, db);
    });
    EXPECT_TRUE(BrowseAbsoluteFile("txt", file));
    EXPECT_EQ(file, db);
}

} // namespace
