// The main window's project flows on the offscreen platform, with the forms the flows reach
// made as the start-up makes them and the front end's state files in a program folder of the
// test: opening the bundled example through the whole front end, the history of the
// terrain and picture files, the new project, saves that fail, a project that cannot be
// read, the import, viewing a file, and the calculation starts with the main window as
// their host. Boxes and file dialogs are answered by script; the kernel of the flows that
// must not start it is a script that records its arguments.
#include "gui/main/Main.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/FileChooser.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelDbPath_b.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Browser.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/Favourites.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/ImportDlg.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/Weatherdlg.h"
#include "gui/main/tests/support/CutProjectBox.h"
#include "gui/main/tests/support/DesktopOpenerStandIn.h"
#include "platform/CodePage.h"
#include "platform/PathFaults.h"
#include "platform/Paths.h"
#include "platform/tests/support/FileSizeLimit.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"
#include "terrain/facade/Reliefwrapper.h"
#include "platform/tests/support/ForeignNames.h"

namespace fs = std::filesystem;

namespace {

using test_support::AnswerNextModal;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;
using test_support::WriteBytes;

const std::string M = "\xA8";
const std::string cRule(59, '-');

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool BoxShown(const ScriptedUi& ui, const std::string& text)
{
    for (const auto& box : ui.boxes)
        if (box.text == text)
            return true;
    return false;
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// A text field's value in the element.
std::string FieldText(const CQel& element, const std::string& key)
{
    std::string text;
    if (CQelSub* field = CQelBrowser::FindField(&element, key))
        field->GetString(text);
    return text;
}

CQelGroup& Group(const std::string& key)
{
    CQelGroup* group = CQelBrowser::Instance().FindGroup(key);
    if (group == nullptr)
        throw std::runtime_error("no group " + key);
    return *group;
}

CQel& Global()
{
    return *Group("Globale_Daten").Elements().front();
}

template <class T>
T& Control(const char* name)
{
    T* control = Browser->findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

// Answers the next file dialog: `file` chosen, or cancelled when empty. `folderSeen` gets
// the folder the dialog started in (with a final "/").
// (The file as Qt text: also a name that Windows-1252 cannot write.)
void AnswerFileDialogQt(const QString& file, std::string* folderSeen = nullptr)
{
    AnswerNextModal([file, folderSeen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        if (folderSeen != nullptr)
            *folderSeen = FromQString(dialog->directory().absolutePath()) + "/";
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        const QFileInfo info(file);
        dialog->setDirectory(info.path());
        // As typed: the name also replaces the file the dialog had selected (a save-as
        // dialog starts on the project's own file, which setText alone would leave chosen).
        dialog->selectFile(info.fileName());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(info.fileName());
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// The same with a Windows-1252 file name.
void AnswerFileDialog(const std::string& file, std::string* folderSeen = nullptr)
{
    AnswerFileDialogQt(ToQString(file), folderSeen);
}

// A literal is a Windows-1252 file name too ("" cancels).
void AnswerFileDialog(const char* file, std::string* folderSeen = nullptr)
{
    AnswerFileDialog(std::string(file), folderSeen);
}

// Answers the next run dialog: points or noise map, the multi-process box, then OK.
void AnswerRunDialog(bool raster, bool multi)
{
    AnswerNextModal([raster, multi](QWidget* modal) {
        ASSERT_EQ(modal, RunKernelDlg);
        (raster ? RunKernelDlg->RadioButtonRaster : RunKernelDlg->RadioButtonPunkt)->click();
        if (RunKernelDlg->CheckBoxMulti->isChecked() != multi)
            RunKernelDlg->CheckBoxMulti->click();
        RunKernelDlg->OKBtn->click();
    });
}

// The kernel reads `after` as it reads `original`: every group, element and value a run of
// it reads (the table of its needs, point and map runs with weather), and the fields of
// `extra`, read alike from both.
void ExpectKernelReadsAlike(const CProjectText& original, const CProjectText& after, const std::vector<std::string>& extra)
{
    ASSERT_FALSE(original.Fault().has_value()) << original.Fault()->Text();
    ASSERT_FALSE(after.Fault().has_value()) << after.Fault()->Text();
    for (const bool raster : {false, true}) {
        const RProjectRun run{EProjectReader::Kernel, raster, true};
        // A group the save leaves without elements lacks for the kernel as it lacked before.
        const std::optional<RProjectLack> lackBefore = FirstLack(original, run, "");
        const std::optional<RProjectLack> lackAfter = FirstLack(after, run, "");
        EXPECT_EQ(lackBefore.has_value(), lackAfter.has_value());
        EXPECT_FALSE(FirstNumberFault(after, run).has_value());
        for (const RProjectGroupNeed& need : ProjectNeeds(run)) {
            SCOPED_TRACE(std::string(need.Key));
            const RProjectGroup* was = original.Group(need.Key);
            const RProjectGroup* is = after.Group(need.Key);
            ASSERT_NE(was, nullptr);
            ASSERT_NE(is, nullptr);
            ASSERT_EQ(is->Elements.size(), was->Elements.size());
            std::vector<std::string> keys = extra;
            std::istringstream words{std::string(need.Fields)};
            for (std::string word; words >> word;)
                keys.push_back(word);
            for (std::size_t e = 0; e < was->Elements.size(); ++e) {
                for (std::string key : keys) {
                    if (!key.empty() && key.back() == '*')
                        key.pop_back();
                    const RProjectField* a = was->Elements[e].Find(key);
                    const RProjectField* b = is->Elements[e].Find(key);
                    ASSERT_EQ(a == nullptr, b == nullptr) << key;
                    if (a == nullptr)
                        continue;
                    ASSERT_EQ(a->Points.size(), b->Points.size()) << key;
                    std::vector<std::pair<std::size_t, std::size_t>> lines{{a->Line, b->Line}};
                    for (std::size_t p = 0; p < a->Points.size(); ++p)
                        lines.emplace_back(a->Points[p], b->Points[p]);
                    for (const auto& [la, lb] : lines) {
                        for (std::size_t v = 0; v < std::max(original.ValueCount(la), after.ValueCount(lb)); ++v) {
                            double x = 0, y = 0;
                            const EProjectNumber nx = original.Number(la, v, x);
                            const EProjectNumber ny = after.Number(lb, v, y);
                            if (nx == EProjectNumber::NotANumber)
                                EXPECT_EQ(after.Value(lb, v), original.Value(la, v)) << key;
                            else
                                EXPECT_TRUE(nx == ny && x == y) << key << " " << original.Value(la, v) << " / " << after.Value(lb, v);
                        }
                    }
                }
            }
        }
    }
}

// The front end with the forms the flows reach, on a program folder of its own ("gui/"),
// a kernel folder with the example's tables ("kernel/") and the example project in a data
// folder whose name holds a blank.
class MainProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gLang = 0;
        mGui = mTemp.Folder() + "gui/";
        mKernel = mTemp.Folder() + "kernel/";
        mData = mTemp.Folder() + "data/Projekt A/";
        for (const std::string& folder : {mGui, mKernel, mData})
            fs::create_directories(folder);
        const std::string example =
            (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal().string();
        fs::copy(example + "/Programm", mKernel, fs::copy_options::recursive);
        fs::copy(example + "/Projekt", mData, fs::copy_options::recursive);
        // The meteo file lists lie beside the front end.
        for (const char* file : {"MeteoFiles.txt", "MeteoFilesFR.txt"})
            fs::copy_file(mKernel + file, mGui + file);
        mProject = mData + "Schiessanlage.wlp";
        mStored = ReadBytes(mProject);
        WriteScriptedKernel();
        WriteBytes(mGui + "Paths.txt", Lines({mData, mKernel + "quarvel_Kernel"}));
        WriteBytes(mGui + "Version.txt", Lines({"quarvel_Kernel.exe", ""}));
        SetExeDir(mGui);
        SetPathsFileFolder(mGui);
        MakeForms();
    }

    void TearDown() override
    {
        Main = nullptr;
        Browser = nullptr;
        FrmVersion = nullptr;
        FormUserInformation = nullptr;
        OperationPagesDlg = nullptr;
        FormWeatherDlg = nullptr;
        FormParameterCheck = nullptr;
        ImportDlg = nullptr;
        ExportDlg = nullptr;
        RunKernelDlg = nullptr;
        CQelBrowser::Instance().SetProjectFile("");
        CQelBrowser::Instance().Groups().clear();
        mRun.reset();
        mExport.reset();
        mImport.reset();
        mParams.reset();
        mWeather.reset();
        mPages.reset();
        mInfo.reset();
        mVersion.reset();
        mBrowser.reset();
        mMain.reset();
        gQuarvelInputsWrapper.reset();
        SetMapSwitch(true);
        SetPathsFileFolder("");
        SetExeDir("");
        gLang = 0;
    }

    // The forms in the order of the start-up, each in its global reference.
    void MakeForms()
    {
        mMain = std::make_unique<TMain>();
        Main = mMain.get();
        mBrowser = std::make_unique<TBrowser>(nullptr, mMain->menuBar(), nullptr, mGui);
        Browser = mBrowser.get();
        mVersion = std::make_unique<TFrmVersion>(mGui, nullptr);
        FrmVersion = mVersion.get();
        mInfo = std::make_unique<TFormUserInformation>();
        FormUserInformation = mInfo.get();
        mPages = std::make_unique<TOperationPagesDlg>();
        OperationPagesDlg = mPages.get();
        mWeather = std::make_unique<TFormWeatherDlg>();
        FormWeatherDlg = mWeather.get();
        mParams = std::make_unique<TFormParameterCheck>();
        FormParameterCheck = mParams.get();
        mImport = std::make_unique<TImportDlg>();
        mImport->SetProgramFolder(mGui);
        ImportDlg = mImport.get();
        mExport = std::make_unique<TExportDlg>();
        mExport->SetProgramFolder(mGui);
        ExportDlg = mExport.get();
        mRun = std::make_unique<TRunKernelDlg>();
        RunKernelDlg = mRun.get();
        mMain->SetProjectClosed();
    }

    // A kernel that records its arguments beside itself and ends with 0.
    void WriteScriptedKernel()
    {
        const std::string kernel = mKernel + "quarvel_Kernel";
        WriteBytes(kernel, "#!/bin/sh\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"${QUARVEL_PROGRAM_NAME:-$0}.args\"\n"
                           "exit 0\n");
        chmod(kernel.c_str(), 0755);
    }
    bool KernelStarted() const { return fs::exists(mKernel + "quarvel_Kernel.args"); }

    // The project opened as the open command opens it, the boxes of the open answered.
    bool Open(const std::string& project)
    {
        ScriptedUi ui;
        return mMain->OpenProjectInGui(mKernel + "quarvel_Kernel", project);
    }

    std::string WindowTitle() const { return FromQString(mMain->windowTitle()); }

    // The receivers' page shown and the name of the receiver shown there edited to `text`.
    static void EditReceiverName(const std::string& text)
    {
        CQelBrowser::Instance().ChangePage(1);
        CQelSub* name = CQelBrowser::FindField(Group("Empfangspunkt").Current(), "Name");
        ASSERT_NE(name, nullptr);
        name->SetString(text);
        name->Show(false);
    }

    // The page of the group shown, as a click on its tab shows it.
    static void ShowPage(std::string_view key)
    {
        std::vector<CQelGroup>& groups = CQelBrowser::Instance().Groups();
        for (uint32_t i = 0; i < groups.size(); ++i)
            if (groups[i].GetKey() == key) {
                CQelBrowser::Instance().ChangePage(i);
                return;
            }
        FAIL() << "no page " << key;
    }

    // Texts typed into the controls of the page shown, then the focus leaves them.
    static void Type(std::string_view key, const std::vector<std::pair<const char*, std::string>>& typed)
    {
        for (const auto& [control, text] : typed)
            Control<TQelEdit>(control).SetText(text);
        Group(std::string(key)).CommitCurrent();
    }

    // A new element on the page of the group ("Element hinzufügen"), with the texts typed.
    static void AddElement(std::string_view key, const std::vector<std::pair<const char*, std::string>>& typed)
    {
        ShowPage(key);
        QelAddElement();
        Type(key, typed);
    }

    // The head of the sources' group with its count line saying `count` (the example's says 3).
    static std::string SourcesHead(const std::string& count)
    {
        return M + M + M + "Quelle\r\n" + M + "N" + M + "\t" + count + "\r\n";
    }

    // The stored example whose sources' count line says `count`.
    std::string WithSourceCount(const std::string& count) const
    {
        std::string bytes = mStored;
        Replace(bytes, SourcesHead("3"), SourcesHead(count));
        return bytes;
    }

    // The box that refuses a project `file` holding WithSourceCount(count): the file, the
    // number of the count line and the line.
    std::string SourceCountBox(const std::string& file, const std::string& count) const
    {
        const size_t at = mStored.find(SourcesHead("3"));
        if (at == std::string::npos) {
            ADD_FAILURE() << "the example has no sources' count line of 3";
            return "";
        }
        const int64_t lineNumber = 2 + std::count(mStored.begin(), mStored.begin() + static_cast<long>(at), '\n');
        return Format(msg8428a, {file, lineNumber, M + "N" + M + "\t" + count});
    }

    TempFolder mTemp{"quarvel-mainproject"};
    std::string mGui, mKernel, mData, mProject, mStored;
    std::unique_ptr<TMain> mMain;
    std::unique_ptr<TBrowser> mBrowser;
    std::unique_ptr<TFrmVersion> mVersion;
    std::unique_ptr<TFormUserInformation> mInfo;
    std::unique_ptr<TOperationPagesDlg> mPages;
    std::unique_ptr<TFormWeatherDlg> mWeather;
    std::unique_ptr<TFormParameterCheck> mParams;
    std::unique_ptr<TImportDlg> mImport;
    std::unique_ptr<TExportDlg> mExport;
    std::unique_ptr<TRunKernelDlg> mRun;
};

// ---- open

TEST_F(MainProjectTest, OpenTheExampleThroughTheWholeFrontEnd)
{
    // The last folder of Paths.txt is not the project's: the dialog starts there.
    const std::string last = mTemp.Folder() + "zuletzt/";
    fs::create_directories(last);
    WriteBytes(mGui + "Paths.txt", Lines({last, mKernel + "quarvel_Kernel"}));
    ScriptedUi ui;
    std::string folderSeen;
    AnswerFileDialog(mProject, &folderSeen);
    mMain->Projektffnen1Click();

    EXPECT_EQ(folderSeen, last);
    ASSERT_TRUE(mMain->ProjectOpen());
    EXPECT_TRUE(ui.boxes.empty());
    // The lines of the open, of reading it into the browser and of the relief facade.
    const std::vector<std::string> expected = {
        cRule,         msg8512.Text(), cRule,          msg8514.Text(), msg8515.Text(),
        msgLV95.Text(), msg8516.Text(), msg8517.Text(), msg8518.Text(), msg8519.Text(),
        msg8520.Text(), msg8521.Text(), msg8523.Text(), msg8524.Text(), msg8525.Text(),
        cRule,         msg8513.Text(), cRule,          ""};
    EXPECT_EQ(ui.info, expected);
    EXPECT_EQ(ui.clears, 1);
    EXPECT_EQ(WindowTitle(), mProject);
    // The project's folder is remembered with the kernel's folder.
    EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), Lines({mData, mKernel}));
    EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 0), mProject);
    EXPECT_EQ(FrmVersion->GetProjectFile(), mProject);
    EXPECT_EQ(FrmVersion->GetProjectDir(), mData);
    EXPECT_TRUE(Browser->isVisible());
    EXPECT_EQ(Browser->mLastTopo, "Gelaende.txt");
    EXPECT_EQ(Browser->mLastPicture, "Kartenbild.tif");
    EXPECT_EQ(Control<TQelDbPath_b>("QelDbPath1").Caption(), mKernel + "Waffen.txt");
    EXPECT_EQ(Group("Empfangspunkt").Elements().size(), 6u);
    EXPECT_FALSE(KernelStarted());

    // Open again: the dialog starts in the open project's folder; cancelled, the project stays.
    ScriptedUi again({mrYes});
    AnswerFileDialog("", &folderSeen);
    mMain->Projektffnen1Click();
    EXPECT_EQ(folderSeen, mData);
    ASSERT_EQ(again.boxes.size(), 1u);
    EXPECT_EQ(again.boxes[0].text, msg8207.Text());
    EXPECT_EQ(again.boxes[0].caption, msg8208.Text());
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
    EXPECT_EQ(ReadBytes(mProject), mStored);
}

// A load that misses a file of the project does not end with the success line: the
// information window says that the project was loaded with errors and names what is
// missing. A complete project ends with the success line as before.
TEST_F(MainProjectTest, ALoadWithErrorsSaysSoAndNamesWhatIsMissing)
{
    const struct {
        const char* name;
        std::string missing;
        size_t boxes;
    } rows[] = {
        {"missing terrain file", "Gelaende.txt", 1},
        {"missing map picture", "Kartenbild.tif", 0},
        {"complete project", "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string kept = row.missing.empty() ? std::string() : ReadBytes(mData + row.missing);
        if (!row.missing.empty())
            fs::remove(mData + row.missing);
        std::vector<std::string> info;
        {
            ScriptedUi ui;
            ASSERT_TRUE(mMain->OpenProjectInGui(mKernel + "quarvel_Kernel", mProject));
            EXPECT_EQ(ui.boxes.size(), row.boxes);
            info = ui.info;
        }
        if (!row.missing.empty())
            WriteBytes(mData + row.missing, kept);
        EXPECT_TRUE(mMain->ProjectOpen());
        ASSERT_GE(info.size(), 3u);
        EXPECT_EQ(info.back(), "");
        // The lines between the last two rules.
        const auto afterRule = std::find(info.rbegin() + 2, info.rend(), cRule).base();
        const std::vector<std::string> tail(afterRule, info.end() - 2);
        if (row.missing.empty()) {
            EXPECT_EQ(tail, std::vector<std::string>{msg8513.Text()});
            continue;
        }
        EXPECT_FALSE(Contains(info, msg8513.Text()));
        ASSERT_EQ(tail.size(), 2u);
        EXPECT_EQ(tail[0], msg8513a.Text());
        EXPECT_NE(tail[1].find(row.missing), std::string::npos) << tail[1];
    }
}

TEST_F(MainProjectTest, AProjectThatCannotBeReadIsNeitherOpenedNorOverwritten)
{
    // The example cut before its sources: the reader fails after reading the receivers,
    // saying that the file ends before the sources' group.
    std::string broken = mStored;
    broken.erase(broken.find(M + M + M + "Quelle"));
    const std::string file = mData + "Kaputt.wlp";
    WriteBytes(file, broken);
    {
        ScriptedUi ui;
        EXPECT_FALSE(mMain->OpenProjectInGui(mKernel + "quarvel_Kernel", file));
        EXPECT_TRUE(BoxShown(ui, Format(msg8469d, {"Quelle", file})));
        EXPECT_FALSE(Contains(ui.info, msg8513.Text()));
        // The information window ends with the refusal, not with the step it reached: the
        // file and why, in the box's words, stay there.
        ASSERT_GE(ui.info.size(), 6u);
        const std::string box = Format(msg8469d, {"Quelle", file});
        EXPECT_EQ(std::vector<std::string>(ui.info.end() - 6, ui.info.end()),
                  (std::vector<std::string>{cRule, msg8513b.Text(), box.substr(0, box.find('\n')),
                                            box.substr(box.find('\n') + 1), cRule, ""}));
    }
    EXPECT_FALSE(mMain->ProjectOpen());
    EXPECT_FALSE(Browser->isVisible());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), "");
    EXPECT_EQ(WindowTitle(), GetExeBaseName());

    // Neither a calculation nor the save and close commands write the part that was read.
    {
        ScriptedUi ui;
        AnswerRunDialog(false, false);
        mMain->Immissionpegel1Click();
        EXPECT_TRUE(BoxShown(ui, msg8434.Text()));
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8541a.Text()}));
        mMain->Projektspeichern1Click();
        mMain->Projektschliessen1Click();
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
    EXPECT_FALSE(KernelStarted());
    EXPECT_EQ(ReadBytes(file), broken);
}

// A count line that holds no number of elements (the sources' "3" made "drei", ...) refuses
// the opening with a box naming the file, the line's number and the line: the project shown
// stays as it was, on its own file, and the file is not written; with no project shown,
// none is open afterwards. A count that is a number opens as ever.
TEST_F(MainProjectTest, ACountLineThatIsNoNumberRefusesTheOpening)
{
    const std::string file = mData + "Kaputt.wlp";
    const struct {
        const char* name;
        std::string count;
        bool opens;
    } rows[] = {{"word", "drei", false},    {"digits then letters", "3x", false},
                {"empty", "", false},       {"negative", "-1", false},
                {"beyond 32 bits", "99999999999", false}, {"number", "3", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string bytes = WithSourceCount(row.count);
        WriteBytes(file, bytes);
        ASSERT_TRUE(Open(mProject));
        const std::string box = SourceCountBox(file, row.count);
        {
            ScriptedUi ui({mrYes});
            AnswerFileDialog(file);
            mMain->Projektffnen1Click();
            EXPECT_EQ(BoxShown(ui, box), !row.opens);
            EXPECT_EQ(Contains(ui.info, msg8513.Text()), row.opens);
        }
        EXPECT_TRUE(mMain->ProjectOpen());
        EXPECT_EQ(Group("Quelle").Elements().size(), 3u);
        if (row.opens) {
            EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), file);
            continue;
        }
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
        EXPECT_EQ(WindowTitle(), mProject);
        EXPECT_EQ(Group("Empfangspunkt").Elements().size(), 6u);
        // A save writes the project shown to its own file.
        {
            ScriptedUi ui;
            mMain->Projektspeichern1Click();
            EXPECT_TRUE(ui.boxes.empty());
        }
        EXPECT_EQ(ReadBytes(file), bytes);

        // With no project shown: the box, and none is open; a calculation writes nothing.
        QelClose();
        mMain->SetProjectClosed();
        {
            ScriptedUi ui;
            EXPECT_FALSE(mMain->OpenProjectInGui(mKernel + "quarvel_Kernel", file));
            EXPECT_TRUE(BoxShown(ui, box));
            EXPECT_EQ(ui.boxes.size(), 1u);
            EXPECT_FALSE(Contains(ui.info, msg8513.Text()));
        }
        EXPECT_FALSE(mMain->ProjectOpen());
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), "");
        {
            ScriptedUi ui;
            AnswerRunDialog(false, false);
            mMain->Immissionpegel1Click();
            mMain->Projektspeichern1Click();
        }
        EXPECT_FALSE(KernelStarted());
        EXPECT_EQ(ReadBytes(file), bytes);
    }
}

// A project that cannot be opened (its file moved away, or a count line that is no number)
// does not close the one shown, whether it comes from the favourites or from an import:
// after Yes to the question the box, and the project shown stays open on its own file with
// its title, its browser, its menus and its edits, which a save then writes.
TEST_F(MainProjectTest, AProjectThatCannotBeOpenedKeepsTheShownOneWithItsEdits)
{
    const std::string brokenBytes = WithSourceCount("drei");
    const std::string broken = mData + "Kaputt.wlp";
    WriteBytes(broken, brokenBytes);
    const std::string brokenBox = SourceCountBox(broken, "drei");
    const std::string moved = mData + "Verschoben.wlp";
    const std::string movedBox = msg8213.Text() + "\n" + moved;

    const auto answerImport = [](const std::string& path) {
        AnswerNextModal([path](QWidget* modal) {
            ASSERT_EQ(modal, ImportDlg);
            SetText(ImportDlg->EditProjectPath, path);
            static_cast<QDialog*>(ImportDlg)->done(1);
        });
    };
    const struct {
        const char* name;
        bool import;
        std::string path;
        std::string box;
        std::string question;
    } rows[] = {
        {"favourite moved away", false, moved, movedBox, msg8211.Text()},
        {"favourite whose count line is no number", false, broken, brokenBox, msg8211.Text()},
        {"import whose count line is no number", true, broken, brokenBox, msg8216.Text()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(mProject, mStored);
        ASSERT_TRUE(Open(mProject));
        ASSERT_NO_FATAL_FAILURE(EditReceiverName("EP1 Acker"));
        MoveFavouriteToTop(mMain->MenuFavorites, mProject);
        MoveFavouriteToTop(mMain->MenuFavorites, row.path);
        const std::string paths = ReadBytes(mGui + "Paths.txt");
        {
            ScriptedUi ui({mrYes});
            if (row.import) {
                answerImport(row.path);
                mMain->Import1Click();
            } else {
                mMain->MenuFavorites->actions()[0]->trigger();
            }
            // The import dialog's own boxes come first; the question and the refusal end it.
            ASSERT_GE(ui.boxes.size(), 2u);
            EXPECT_EQ(ui.boxes.size(), row.import ? 3u : 2u);
            EXPECT_EQ(ui.boxes[ui.boxes.size() - 2].text, row.question);
            EXPECT_EQ(ui.boxes.back().text, row.box);
            EXPECT_EQ(ui.clears, 0) << "the information window still tells of the project shown";
        }
        EXPECT_TRUE(mMain->ProjectOpen());
        EXPECT_TRUE(Browser->isVisible());
        EXPECT_TRUE(mMain->Berechnung1->menuAction()->isEnabled());
        EXPECT_TRUE(mMain->Extras1->menuAction()->isEnabled());
        EXPECT_EQ(WindowTitle(), mProject);
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
        EXPECT_EQ(FrmVersion->GetProjectFile(), mProject);
        EXPECT_EQ(Group("Empfangspunkt").Elements().size(), 6u);
        EXPECT_EQ(FieldText(*Group("Empfangspunkt").Elements()[0], "Name"), "EP1 Acker");
        EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), paths);
        // The vanished favourite goes; the unreadable one stays where it was.
        EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 0), row.path == moved ? mProject : row.path);
        EXPECT_EQ(ReadBytes(broken), brokenBytes);
        EXPECT_EQ(ReadBytes(mProject), mStored);
        {
            ScriptedUi ui;
            mMain->Projektspeichern1Click();
            EXPECT_TRUE(ui.boxes.empty());
        }
        EXPECT_NE(ReadBytes(mProject).find(M + "Name" + M + "\tEP1 Acker" + M), std::string::npos);
        RemoveFavourite(mMain->MenuFavorites, row.path);
    }
}

// A save first names each element that the next opening or the calculation would refuse, in
// the words of the runs' table where it refuses a value of the element, in the kernel's
// order, and each element it leaves out for want of a name; No leaves the file as it was,
// with the elements to be completed. Completed, the project saves without a word and
// opens whole; a receiver whose height is still empty keeps its x and y in the file and on
// the page.
TEST_F(MainProjectTest, ASaveNamesTheElementsThatWouldBeRefused)
{
    ASSERT_TRUE(Open(mProject));
    ShowPage(cGroupSchuetzenhaus);
    Type(cGroupSchuetzenhaus, {{"qelSh0", "Neues Haus"}});
    ShowPage(cGroupHochblende);
    Type(cGroupHochblende, {{"QelString8", "HB1"}});
    AddElement(cGroupHindernis, {{"QelString3", "W3"}});
    AddElement(cGroupEmpfangspunkt, {{"QelString2", "EP7 Neu"}, {"QelKoor3", "2612650"}, {"QelKoor3_y", "1198650"}});
    AddElement(cGroupQuelle, {{"QelKoor1", "2612500"}, {"QelKoor1_y", "1198500"}, {"QelKoor1_h", "1.5"}});
    const std::string x = Control<TQelEdit>("QelKoor3").Text();
    const auto box = [](const std::string& refused) {
        return msg8430b.Text() + "\n\n" + refused + "\n\n" + msg8430e.Text() + "\n\n" +
               Format(msg8430d, {2, std::string(cGroupQuelle)}) + "\n\n" + msg8430c.Text();
    };
    std::string asked;
    {
        ScriptedUi ui({mrNo});
        mMain->Projektspeichern1Click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        asked = ui.boxes[0].text;
    }
    EXPECT_EQ(ReadBytes(mProject), mStored);

    // Saved anyway: the receiver's x and y are written as given, its height not given at the
    // end of its line, and come back with the file.
    {
        ScriptedUi ui({mrYes});
        mMain->Projektspeichern1Click();
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
    const std::string written = ReadBytes(mProject);
    EXPECT_NE(written.find(M + "Koor" + M + "\t2612650\t1198650\r\n"), std::string::npos);
    // The number (from 1) of the first line `line` after the line `after` in the text written.
    const auto numberAfter = [&written](const std::string& after, const std::string& line) {
        const std::size_t from = written.find("\r\n" + after + "\r\n");
        const std::size_t at = written.find("\r\n" + line + "\r\n", from);
        EXPECT_NE(at, std::string::npos) << line;
        if (from == std::string::npos || at == std::string::npos)
            return int64_t{0};
        return static_cast<int64_t>(std::count(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 2;
    };
    // Each element whose value the runs' table refuses before the kernel reads an element is
    // named as the table names it in the text written, in the order of the kernel's run: the
    // receiver without its height, the obstacle and the screen of no point (a count of 1 to
    // 1000000), the house without its left base point.
    const std::string koor = M + "Koor" + M;
    const std::string receiver = koor + "\t2612650\t1198650";
    const std::string none = koor + "\t0";
    const std::string baseL = M + "BaseL" + M + "\t";
    const std::string refused =
        Format(msg4101y, {numberAfter(M + "Name" + M + "\tEP7 Neu" + M, receiver), ShownCountLine(receiver), int64_t{3},
                          koor}) +
        "\n" +
        Format(msg4101zb, {numberAfter(M + "Name" + M + "\tW3" + M, none), ShownCountLine(none), int64_t{1}, koor, "0",
                           "1", "1000000"}) +
        "\n" +
        Format(msg4101zb, {numberAfter(M + "Name" + M + "\tHB1" + M, none), ShownCountLine(none), int64_t{1}, koor, "0",
                           "1", "1000000"}) +
        "\n" + Format(msg4101y, {numberAfter(M + "Name" + M + "\tNeues Haus" + M, baseL), ShownCountLine(baseL),
                                 int64_t{1}, M + "BaseL" + M});
    EXPECT_EQ(asked, box(refused));

    // Completed (the source without a name deleted), the project saves without a word.
    ShowPage(cGroupQuelle);
    QelDeleteElement();
    ShowPage(cGroupSchuetzenhaus);
    Type(cGroupSchuetzenhaus, {{"qelSh1", "2612580"}, {"qelSh1_y", "1198490"}, {"qelSh1_h", "3"},
                               {"qelSh2", "2612580"}, {"qelSh2_y", "1198510"}, {"qelSh3", "6"},
                               {"qelSh4", "3"}, {"qelSh5", "4"}});
    for (const std::string_view key : {cGroupHochblende, cGroupHindernis}) {
        ShowPage(key);
        CQelSub* points = CQelBrowser::FindField(Group(std::string(key)).Current(), "Koor");
        ASSERT_NE(points, nullptr);
        points->SetV4(CV4{2612700, 1198300, 3, 0});
        points->SetV4(CV4{2612720, 1198300, 3, 0});
        points->Show(false);
    }
    ShowPage(cGroupEmpfangspunkt);
    Type(cGroupEmpfangspunkt, {{"QelKoor3_h", "4"}});
    {
        ScriptedUi ui;
        mMain->Projektspeichern1Click();
        EXPECT_TRUE(ui.boxes.empty());
    }
    const std::string saved = ReadBytes(mProject);
    {
        ScriptedUi ui;
        ASSERT_TRUE(mMain->OpenProjectInGui(mKernel + "quarvel_Kernel", mProject));
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
        EXPECT_TRUE(Contains(ui.info, msg8513.Text()));
    }
    EXPECT_EQ(Group(std::string(cGroupSchuetzenhaus)).Elements().size(), 1u);
    EXPECT_EQ(FieldText(*Group(std::string(cGroupHochblende)).Elements()[0], "Name"), "HB1");
    EXPECT_EQ(Group(std::string(cGroupHindernis)).Elements().size(), 3u);
    EXPECT_EQ(Group(std::string(cGroupQuelle)).Elements().size(), 3u);
    ASSERT_EQ(Group(std::string(cGroupEmpfangspunkt)).Elements().size(), 7u);
    // The receiver added stands after the one shown when it was added.
    ShowPage(cGroupEmpfangspunkt);
    CQelBrowser::Instance().SelectElementAt(1);
    EXPECT_EQ(FieldText(*Group(std::string(cGroupEmpfangspunkt)).Current(), "Name"), "EP7 Neu");
    EXPECT_EQ(Control<TQelEdit>("QelKoor3").Text(), x);
    {
        ScriptedUi ui;
        mMain->Projektspeichern1Click();
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_EQ(ReadBytes(mProject), saved);
}

// A project that fails only while it is read (saved as UTF-16, cut in the middle of an
// element) does not replace the one shown, from the open command, the favourites or the
// import: the refusal says what is wrong, and the project shown stays open on its own file
// with its buildings, its menus and its edits, which a save then writes.
TEST_F(MainProjectTest, AProjectThatFailsWhileItIsReadKeepsTheShownOne)
{
    const std::string unicode = mData + "Unicode.wlp";
    const QString text = QString::fromUtf8(platform::Cp1252ToUtf8(mStored));
    std::string utf16 = "\xFF\xFE";
    for (const QChar c : text) {
        utf16 += static_cast<char>(c.unicode() & 0xFF);
        utf16 += static_cast<char>(c.unicode() >> 8);
    }
    WriteBytes(unicode, utf16);
    const std::string cut = mData + "Gekuerzt.wlp";
    WriteBytes(cut, mStored.substr(0, mStored.find(M + "Koor" + M, mStored.find(M + M + M + "Hindernis"))));

    enum class Entry { Open, Favourite, Import };
    const struct {
        const char* name;
        Entry entry;
        std::string path;
        std::string box;
    } rows[] = {
        {"UTF-16 from the open command", Entry::Open, unicode, msg8433a.Text() + "\n" + unicode},
        // Cut before the first obstacle's coordinates: fewer elements than its group counts.
        {"cut file from the favourites", Entry::Favourite, cut, test_support::ShortGroupBox(cut, ReadBytes(cut), "Hindernis")},
        {"UTF-16 from the import", Entry::Import, unicode, msg8433a.Text() + "\n" + unicode},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Open(mProject));
        ASSERT_NO_FATAL_FAILURE(EditReceiverName("EP1 Acker"));
        const size_t buildings = Group("Gebaeude").Elements().size();
        ASSERT_GT(buildings, 1u);
        MoveFavouriteToTop(mMain->MenuFavorites, row.path);
        {
            ScriptedUi ui({mrYes});
            switch (row.entry) {
            case Entry::Open:
                AnswerFileDialog(row.path);
                mMain->Projektffnen1Click();
                break;
            case Entry::Favourite:
                mMain->MenuFavorites->actions()[0]->trigger();
                break;
            case Entry::Import:
                AnswerNextModal([&row](QWidget* modal) {
                    ASSERT_EQ(modal, ImportDlg);
                    SetText(ImportDlg->EditProjectPath, row.path);
                    static_cast<QDialog*>(ImportDlg)->done(1);
                });
                mMain->Import1Click();
                break;
            }
            EXPECT_TRUE(BoxShown(ui, row.box)) << (ui.boxes.empty() ? "" : ui.boxes[0].text);
            EXPECT_FALSE(Contains(ui.info, msg8513.Text()));
        }
        EXPECT_TRUE(mMain->ProjectOpen());
        EXPECT_TRUE(Browser->isVisible());
        EXPECT_TRUE(mMain->Berechnung1->menuAction()->isEnabled());
        EXPECT_EQ(WindowTitle(), mProject);
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
        EXPECT_EQ(FrmVersion->GetProjectFile(), mProject);
        EXPECT_EQ(Group("Gebaeude").Elements().size(), buildings);
        EXPECT_EQ(Group(std::string(cGroupSchuetzenhaus)).Elements().size(), 1u);
        EXPECT_EQ(FieldText(*Group("Empfangspunkt").Elements()[0], "Name"), "EP1 Acker");
        {
            ScriptedUi ui;
            mMain->Projektspeichern1Click();
            EXPECT_TRUE(ui.boxes.empty());
        }
        EXPECT_NE(ReadBytes(mProject).find(M + "Name" + M + "\tEP1 Acker" + M), std::string::npos);
        WriteBytes(mProject, mStored);
        RemoveFavourite(mMain->MenuFavorites, row.path);
    }
}

// A save over a project file that another program changed since this front end read or
// last wrote it asks first: No leaves the file as the other program left it and the edits
// on screen, Yes saves them. A file written again with the same bytes asks nothing. The save
// before a calculation asks the same; No starts nothing.
TEST_F(MainProjectTest, ASaveOverAProjectChangedOnDiskAsksFirst)
{
    ASSERT_TRUE(Open(mProject));
    CQelSub* name = CQelBrowser::FindField(Group("Empfangspunkt").Elements()[0].get(), "Name");
    ASSERT_NE(name, nullptr);
    name->SetString("EP1 von A");
    name->Show(false);
    const std::string question = Format(msg8430a, {mProject});
    const auto changeOutside = [&](const std::string& from, const std::string& to) {
        std::string bytes = ReadBytes(mProject);
        Replace(bytes, from, to);
        WriteBytes(mProject, bytes);
        return bytes;
    };
    const std::string outside = changeOutside(M + "Name" + M + "\tEP2 ", M + "Name" + M + "\tEP2 von B ");
    {
        ScriptedUi ui({mrNo});
        mMain->Projektspeichern1Click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        EXPECT_EQ(ui.boxes[0].text, question);
    }
    EXPECT_EQ(ReadBytes(mProject), outside);
    EXPECT_EQ(FieldText(*Group("Empfangspunkt").Elements()[0], "Name"), "EP1 von A");
    EXPECT_TRUE(mMain->ProjectOpen());
    {
        ScriptedUi ui({mrYes});
        mMain->Projektspeichern1Click();
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
    const std::string saved = ReadBytes(mProject);
    EXPECT_NE(saved.find(M + "Name" + M + "\tEP1 von A" + M), std::string::npos);
    EXPECT_EQ(saved.find("EP2 von B"), std::string::npos);
    // Written again from outside with the very same bytes (a copy put back): no question.
    WriteBytes(mProject, saved);
    {
        ScriptedUi ui;
        mMain->Projektspeichern1Click();
        EXPECT_TRUE(ui.boxes.empty());
    }
    // Changed from outside without changing the file's size: asked all the same.
    const std::string sameSize = changeOutside(M + "Name" + M + "\tEP2 ", M + "Name" + M + "\tEQ2 ");
    ASSERT_EQ(sameSize.size(), saved.size());
    ASSERT_NE(sameSize, saved);
    {
        ScriptedUi ui({mrNo});
        mMain->Projektspeichern1Click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, question);
    }
    EXPECT_EQ(ReadBytes(mProject), sameSize);
    {
        ScriptedUi ui({mrYes});
        mMain->Projektspeichern1Click();
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
    EXPECT_EQ(ReadBytes(mProject).find("EQ2 "), std::string::npos);

    // Changed since the last save, then a calculation: the same question; No starts nothing,
    // and the information window, which said the calculation begins, says it did not start.
    const std::string second = changeOutside(M + "Name" + M + "\tEP2 ", M + "Name" + M + "\tEP2 wieder B ");
    for (const int32_t language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        gLang = language;
        ScriptedUi ui({mrNo});
        AnswerRunDialog(false, false);
        mMain->Immissionpegel1Click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Format(msg8430a, {mProject}));
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8541a.Text()}));
    }
    gLang = 0;
    EXPECT_FALSE(KernelStarted());
    EXPECT_EQ(ReadBytes(mProject), second);
    {
        ScriptedUi ui({mrYes});
        AnswerRunDialog(false, false);
        mMain->Immissionpegel1Click();
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
    EXPECT_TRUE(KernelStarted());
    EXPECT_EQ(ReadBytes(mProject).find("EP2 wieder B"), std::string::npos);
}

// What a save that was stopped midway left beside the project ("<file>.~quarvel<pid>.part" of a
// process that has ended) goes when the project is opened, and again at its next save; a
// save of another program still running and other projects' temporaries stay.
TEST_F(MainProjectTest, OpeningAndSavingRemoveWhatStoppedSavesLeft)
{
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    int status = 0;
    waitpid(ended, &status, 0);
    const std::string left = mProject + ".~quarvel" + std::to_string(ended) + ".part";
    const std::string running = mProject + ".~quarvel" + std::to_string(getppid()) + ".part";
    const std::string other = mData + "Variante.wlp.~quarvel" + std::to_string(ended) + ".part";
    for (const std::string& file : {left, running, other})
        WriteBytes(file, mStored.substr(0, 100));
    ASSERT_TRUE(Open(mProject));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
    WriteBytes(left, mStored.substr(0, 100));
    {
        ScriptedUi ui;
        mMain->Projektspeichern1Click();
    }
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
}

// A pipe that another user put under a project's name in a shared folder holds the front end
// nowhere: the check before an open refuses it in a box that names it, and closing a
// project whose file became a pipe asks about the edits (the file shows nothing of them) and
// then closes. Each runs in a child that the bound ends should it wait; the child leaves the
// boxes it was shown in a file.
TEST_F(MainProjectTest, APipeUnderTheProjectsNameHoldsNeitherTheOpenNorTheClose)
{
    const std::string pipe = mData + "Rohr.wlp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string boxes = mTemp.Folder() + "boxes.txt";
    const auto run = [&](const std::function<void()>& action) {
        return test_support::RunRoutineBounded([&] {
            ScriptedUi ui({mrNo});
            action();
            std::string shown;
            for (const auto& box : ui.boxes)
                shown += box.text + "|";
            return WriteBytes(boxes, shown) ? 0 : 1;
        });
    };
    {
        SCOPED_TRACE("the check before an open");
        const test_support::RBoundedRun checked = run([&] {
            if (CQelBrowser::Instance().ProjectTextReadable(pipe))
                WriteBytes(mTemp.Folder() + "readable", "");
        });
        EXPECT_FALSE(checked.Waited) << "the check waited on the pipe";
        EXPECT_EQ(checked.ExitCode, 0);
        EXPECT_FALSE(fs::exists(mTemp.Folder() + "readable"));
        EXPECT_NE(ReadBytes(boxes).find(pipe), std::string::npos) << ReadBytes(boxes);
    }
    {
        SCOPED_TRACE("the close");
        ASSERT_TRUE(Open(mProject));
        {
            ScriptedUi ui;
            mMain->Projektspeichern1Click();
        }
        fs::remove(mProject);
        ASSERT_EQ(mkfifo(mProject.c_str(), 0666), 0);
        const test_support::RBoundedRun closed = run([&] {
            mMain->Projektschliessen1Click();
            if (mMain->ProjectOpen())
                WriteBytes(mTemp.Folder() + "still open", "");
        });
        EXPECT_FALSE(closed.Waited) << "the close waited on the pipe";
        EXPECT_EQ(closed.ExitCode, 0);
        EXPECT_FALSE(fs::exists(mTemp.Folder() + "still open"));
        EXPECT_EQ(ReadBytes(boxes), msg8209.Text() + "|");
        EXPECT_TRUE(fs::is_fifo(mProject)) << "the pipe stays";
        fs::remove(mProject);
        WriteBytes(mProject, mStored);
    }
}

// A link that another user put under a project's name in a folder others may write, to a
// file of root's, is refused by the check before an open in a box that gives the reason as
// every program gives it (whose link it is and that it is not followed), not only that the
// project could not be read; root's file stays unread and as it was.
TEST_F(MainProjectTest, AnotherUsersLinkAtTheProjectsNameIsRefusedWithItsCause)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "another user's entries need root";
    ASSERT_EQ(chmod(mTemp.Path().c_str(), 0755), 0);
    const std::string shared = mTemp.Folder() + "Gemeinsam/";
    ASSERT_TRUE(fs::create_directory(shared));
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(mProject.c_str(), 0600), 0);
    const std::string link = shared + "Schiessanlage.wlp";
    ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(mProject.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
    const std::string boxes = mTemp.Folder() + "boxes.txt";
    const test_support::RBoundedRun checked = test_support::RunRoutineBounded([&] {
        ScriptedUi ui;
        const bool readable = CQelBrowser::Instance().ProjectTextReadable(link);
        std::string shown;
        for (const auto& box : ui.boxes)
            shown += box.text + "|";
        return WriteBytes(boxes, shown) && !readable ? 0 : 1;
    });
    EXPECT_FALSE(checked.Waited);
    EXPECT_EQ(checked.ExitCode, 0) << "the link was read as a project";
    EXPECT_EQ(ReadBytes(boxes),
              msg8433.Text() + "\n" + link + " (" + msgFileFailForeignLink.Text() + ")|");
    EXPECT_EQ(ReadBytes(mProject), mStored);
}

// ---- the history of the terrain and picture files

TEST_F(MainProjectTest, TerrainHistoryTable)
{
    ASSERT_TRUE(Open(mProject));
    const struct {
        const char* name;
        std::string cur, last, t2, t3;
        std::string newT2, newT3;
    } rows[] = {
        {"same file", "a.asc", "a.asc", "b.asc", "c.asc", "b.asc", "c.asc"},
        {"case only", "./A.ASC", "./a.asc", "b.asc", "c.asc", "b.asc", "c.asc"},
        {"backslash and slash", "./dhm.txt", ".\\dhm.txt", "b.asc", "c.asc", "b.asc", "c.asc"},
        {"back to Topo2", "b.asc", "n.asc", "b.asc", "c.asc", "n.asc", "c.asc"},
        {"back to Topo3", "c.asc", "n.asc", "b.asc", "c.asc", "b.asc", "n.asc"},
        {"Topo3 in other case", "C.ASC", "n.asc", "b.asc", "c.asc", "b.asc", "n.asc"},
        {"Topo2 free", "x.asc", "n.asc", ".\\", "c.asc", "n.asc", "c.asc"},
        {"Topo3 free", "x.asc", "n.asc", "b.asc", ".\\", "b.asc", "n.asc"},
        {"Topo2 free with slash", "x.asc", "n.asc", "./", ".\\", "n.asc", ".\\"},
        {"empty is not free", "x.asc", "n.asc", "", "c.asc", "n.asc", ""},
        {"both set shift", "x.asc", "n.asc", "b.asc", "c.asc", "n.asc", "b.asc"},
    };
    CQelSub* t2 = CQelBrowser::FindField(&Global(), "Topo2");
    CQelSub* t3 = CQelBrowser::FindField(&Global(), "Topo3");
    ASSERT_NE(t2, nullptr);
    ASSERT_NE(t3, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Control<TQelFileN_b>("QelFileN1").SetCaption(row.cur);
        Browser->mLastTopo = row.last;
        Control<TQelString_b>("QelString101").SetText(row.t2);
        Control<TQelString_b>("QelString102").SetText(row.t3);
        mMain->UpdateTopoHistory();
        EXPECT_EQ(FieldText(Global(), "Topo2"), row.newT2);
        EXPECT_EQ(FieldText(Global(), "Topo3"), row.newT3);
        EXPECT_EQ(Control<TQelString_b>("QelString101").Text(), row.newT2);
        EXPECT_EQ(Control<TQelString_b>("QelString102").Text(), row.newT3);
        EXPECT_EQ(Browser->mLastTopo, row.cur);
    }
}

TEST_F(MainProjectTest, HistoryOfASaveFromAnotherPageReachesTheFile)
{
    ASSERT_TRUE(Open(mProject));
    ASSERT_EQ(CQelBrowser::Instance().CurrentPage(), 0u);
    Control<TQelFileN_b>("QelFileN1").SetCaption("Gelaende2.asc");
    Control<TQelFileN_b>("QelFileN2").SetCaption("Karte2.tif");
    // The receivers' page: the global data's edits are not committed by the save.
    CQelBrowser::Instance().ChangePage(1);
    {
        ScriptedUi ui;
        mMain->Projektspeichern1Click();
        EXPECT_TRUE(ui.boxes.empty());
    }
    const std::string saved = ReadBytes(mProject);
    EXPECT_NE(saved.find(M + "Topo" + M + "\tGelaende2.asc" + M), std::string::npos);
    // The example's history fields are empty, which is not free: the previous file moves in.
    EXPECT_NE(saved.find("#" + M + "Topo2" + M + "\tGelaende.txt" + M), std::string::npos) << saved;
    EXPECT_NE(saved.find("#" + M + "Topo3" + M + "\t" + M), std::string::npos);
    EXPECT_NE(saved.find("#" + M + "Bild2" + M + "\tKartenbild.tif" + M), std::string::npos);
    EXPECT_EQ(Browser->mLastTopo, "Gelaende2.asc");
    EXPECT_EQ(Browser->mLastPicture, "Karte2.tif");
}

// ---- new project

TEST_F(MainProjectTest, NewProjectWithAProjectOpen)
{
    ASSERT_TRUE(Open(mProject));
    {
        // Yes to the question, then the dialog cancelled: nothing changes.
        ScriptedUi ui({mrYes});
        AnswerFileDialog("");
        mMain->Projektneu1Click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg8214.Text());
        EXPECT_EQ(ui.boxes[0].caption, msg8215.Text());
    }
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
    EXPECT_EQ(WindowTitle(), mProject);
    EXPECT_EQ(Group("Empfangspunkt").Elements().size(), 6u);
    {
        // No to the question: nothing either.
        ScriptedUi ui({mrNo});
        mMain->Projektneu1Click();
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
    }
    EXPECT_EQ(ReadBytes(mProject), mStored);

    const std::string created = mData + "Neu.wlp";
    {
        ScriptedUi ui({mrYes});
        AnswerFileDialog(created);
        mMain->Projektneu1Click();
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), created);
    EXPECT_EQ(FrmVersion->GetProjectFile(), created);
    EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 0), created);
    EXPECT_EQ(ReadBytes(mProject), mStored);
    // The new project reads back empty: one empty element in every group of the file.
    ASSERT_TRUE(Open(created));
    for (const char* key : {"Empfangspunkt", "Quelle", "Meteosituation"}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(Group(key).Elements().size(), 1u);
        EXPECT_EQ(FieldText(*Group(key).Elements()[0], "Name"), "");
    }
    EXPECT_EQ(ReadBytes(created).find("EP1 Feld"), std::string::npos);
}

// The new-project dialog starts with an empty name every time: the file of the last new
// project is not offered again, where Return would only ask to overwrite it.
TEST_F(MainProjectTest, TheSecondNewProjectStartsWithAnEmptyName)
{
    const std::string first = mData + "Erster.wlp";
    {
        ScriptedUi ui;
        AnswerFileDialog(first);
        mMain->Projektneu1Click();
    }
    ASSERT_EQ(CQelBrowser::Instance().ProjectFile(), first);
    std::string offered = "-";
    std::vector<std::string> chosen = {"-"};
    {
        ScriptedUi ui({mrYes});
        AnswerNextModal([&offered, &chosen](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            offered = FromQString(FileNameEdit(*dialog)->text());
            chosen.clear();
            for (const QString& file : dialog->selectedFiles())
                if (!QFileInfo(file).isDir())
                    chosen.push_back(FromQString(file));
            dialog->reject();
        });
        mMain->Projektneu1Click();
    }
    EXPECT_EQ(offered, "");
    EXPECT_EQ(chosen, std::vector<std::string>{});
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), first);
}

// A name of blanks is no name: the new-project and the save-as dialog stay open on it, as on
// an empty name, and write no file.
TEST_F(MainProjectTest, ANameOfBlanksIsRefused)
{
    ASSERT_TRUE(Open(mProject));
    const struct {
        const char* name;
        std::deque<int32_t> answers;
        void (TMain::*command)();
    } rows[] = {
        {"Projekt neu", {mrYes}, &TMain::Projektneu1Click},
        {"Projekt speichern unter", {}, &TMain::Projektspeichernunter1Click},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool stayedOpen = false;
        {
            ScriptedUi ui(row.answers);
            AnswerNextModal([this, &stayedOpen](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->setDirectory(ToQString(mData));
                FileNameEdit(*dialog)->setText("   ");
                QTest::keyClick(FileNameEdit(*dialog), Qt::Key_Return);
                stayedOpen = dialog->isVisible();
                dialog->reject();
            });
            (mMain.get()->*row.command)();
            EXPECT_TRUE(ui.boxes.size() == row.answers.size());
        }
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
        for (const auto& entry : fs::directory_iterator(mData))
            EXPECT_NE(entry.path().filename().string().front(), ' ') << entry.path();
    }
    EXPECT_EQ(ReadBytes(mProject), mStored);
}

// A path the programs cannot hold (a line break, a character outside Windows-1252, a name
// without room for the kernel's result names), chosen in the dialog of "Projekt öffnen",
// "Projekt neu" or "Projekt speichern unter", is refused with a box naming the cause and the
// path, and no second dialog follows: the project shown stays with its title, nothing is
// written, and "Paths.txt" keeps its lines.
TEST_F(MainProjectTest, APathTheProgramsCannotHoldIsRefusedByTheProjectDialogs)
{
    ASSERT_TRUE(Open(mProject));
    const std::string paths = ReadBytes(mGui + "Paths.txt");
    const std::string polish = test_support::kPolishName;
    const std::string greek = test_support::kGreekName;
    const std::string japanese = test_support::kJapaneseName;
    const struct {
        const char* name;
        void (TMain::*command)();
        std::deque<int32_t> answers;
        std::string file; // UTF-8, as on disk
        bool exists;
        const Alangu* cause;
    } rows[] = {
        {"open: line break in the folder", &TMain::Projektffnen1Click, {mrYes}, mData + "Pro\njekt/a.wlp", true, &msg1101a},
        {"open: Polish letters", &TMain::Projektffnen1Click, {mrYes}, mData + polish + "/a.wlp", true, &msg1101b},
        {"open: Greek letters", &TMain::Projektffnen1Click, {mrYes}, mData + greek + ".wlp", true, &msg1101b},
        {"open: Japanese characters", &TMain::Projektffnen1Click, {mrYes}, mData + japanese + "/a.wlp", true, &msg1101b},
        {"open: no room for the result names", &TMain::Projektffnen1Click, {mrYes},
         mData + std::string(233, 'p') + ".wlp", true, &msg1101c},
        // The multi-run driver puts a task number after the name: it takes four bytes fewer
        // than the kernel, and the front end, which starts both, refuses what either would.
        {"open: no room for the multi-run driver's names", &TMain::Projektffnen1Click, {mrYes},
         mData + std::string(230, 'p') + ".wlp", true, &msg1101c},
        {"new: no room for the multi-run driver's names", &TMain::Projektneu1Click, {mrYes},
         mData + std::string(229, 'p') + ".wlp", false, &msg1101c},
        {"new: line break in the folder", &TMain::Projektneu1Click, {mrYes}, mData + "Neu\nes/b.wlp", false, &msg1101a},
        {"new: Japanese characters", &TMain::Projektneu1Click, {mrYes}, mData + japanese + "/b.wlp", false, &msg1101b},
        {"save as: Greek letters", &TMain::Projektspeichernunter1Click, {}, mData + greek + "/b.wlp", false, &msg1101b},
        {"save as: no room for the result names", &TMain::Projektspeichernunter1Click, {},
         mData + std::string(240, 'p') + ".wlp", false, &msg1101c},
        {"save as: no room for the multi-run driver's names", &TMain::Projektspeichernunter1Click, {},
         mData + std::string(231, 'p') + ".wlp", false, &msg1101c},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::create_directories(fs::path(row.file).parent_path());
        if (row.exists)
            WriteBytes(row.file, mStored);
        {
            ScriptedUi ui(row.answers);
            AnswerFileDialogQt(QString::fromStdString(row.file));
            (mMain.get()->*row.command)();
            const std::string cause = row.cause == &msg1101c ? Format(msg1101c, {NAME_MAX}) : row.cause->Text();
            EXPECT_TRUE(BoxShown(ui, cause + platform::PathShownOnOneLine(platform::Utf8ToCp1252(row.file))))
                << (ui.boxes.empty() ? std::string("no box") : ui.boxes.back().text);
            EXPECT_EQ(ui.boxes.size(), row.answers.size() + 1);
        }
        EXPECT_TRUE(mMain->ProjectOpen());
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
        EXPECT_EQ(WindowTitle(), mProject);
        EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), paths);
        EXPECT_EQ(fs::exists(row.file), row.exists);
    }
    EXPECT_EQ(ReadBytes(mProject), mStored);
}

TEST_F(MainProjectTest, NewProjectWithoutProjectGetsTheDefaultParameterFile)
{
    const std::string folder = mTemp.Folder() + "data/Neu/";
    fs::create_directories(folder);
    {
        ScriptedUi ui;
        AnswerFileDialog(folder + "Leer.wlp");
        mMain->Projektneu1Click();
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_TRUE(fs::is_regular_file(folder + "Leer.wlp"));
    // Beside the new project, not beside the last one.
    EXPECT_TRUE(fs::is_regular_file(folder + "Parameter.txt"));
    EXPECT_EQ(FrmVersion->GetProjectFile(), folder + "Leer.wlp");
}

// A new project made over the example, or after closing it, names none of the example's
// files in its history: not in the fields, not in the file, not in the export dialog's list.
// Its own files then make its history.
TEST_F(MainProjectTest, ANewProjectStartsWithEmptyFileHistories)
{
    const struct {
        const char* name;
        bool closeFirst;
    } rows[] = {{"over the open project", false}, {"after closing it", true}};
    int made = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Open(mProject));
        ASSERT_EQ(Browser->mLastTopo, "Gelaende.txt");
        const std::string created = mData + "Neu" + std::to_string(++made) + ".wlp";
        {
            // No to saving the closed project, Yes to replacing the open one.
            ScriptedUi ui({row.closeFirst ? mrNo : mrYes});
            if (row.closeFirst) {
                mMain->Projektschliessen1Click();
                ASSERT_FALSE(mMain->ProjectOpen());
            }
            AnswerFileDialog(created);
            mMain->Projektneu1Click();
            ASSERT_EQ(CQelBrowser::Instance().ProjectFile(), created);
            mMain->Projektspeichern1Click();
        }
        const char* historyKeys[] = {"Topo2", "Topo3", "Bild2", "Bild3"};
        for (const char* key : historyKeys)
            EXPECT_EQ(FieldText(Global(), key), "") << key;
        const std::string saved = ReadBytes(created);
        for (const char* old : {"Gelaende.", "Kartenbild."})
            EXPECT_EQ(saved.find(old), std::string::npos) << old;

        std::vector<std::string> listed;
        AnswerNextModal([&listed](QWidget* modal) {
            ASSERT_EQ(modal, ExportDlg);
            for (QLineEdit* edit : {ExportDlg->EditTopo2Path, ExportDlg->EditTopo3Path, ExportDlg->EditImag2Path,
                                    ExportDlg->EditImag3Path})
                listed.push_back(TextOf(edit));
            ExportDlg->CancelBtn->click();
        });
        {
            ScriptedUi ui;
            mMain->Export1->trigger();
        }
        EXPECT_EQ(listed, std::vector<std::string>(4, ""));

        // Two terrain files of its own, each saved: the first is the history of the second.
        for (const char* terrain : {"Neu1.txt", "Neu2.txt"}) {
            Control<TQelFileN_b>("QelFileN1").SetCaption(terrain);
            ScriptedUi ui;
            mMain->Projektspeichern1Click();
        }
        EXPECT_EQ(FieldText(Global(), "Topo2"), "Neu1.txt");
        EXPECT_EQ(FieldText(Global(), "Topo3"), "");
    }
}

// ---- saves that fail

TEST_F(MainProjectTest, AFailedSaveKeepsTheProjectOpen)
{
    const struct {
        const char* name;
        bool needsNonRoot;
    } blockers[] = {{"a disk that takes no more", false}, {"read-only folder", true}};
    for (const auto& blocker : blockers) {
        SCOPED_TRACE(blocker.name);
        if (blocker.needsNonRoot && geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << blocker.name << ": root writes into read-only folders\n";
            continue;
        }
        ASSERT_TRUE(Open(mProject));
        std::unique_ptr<test_support::FileSizeLimitGuard> full;
        if (blocker.needsNonRoot)
            fs::permissions(mData, fs::perms::owner_read | fs::perms::owner_exec);
        else
            full = std::make_unique<test_support::FileSizeLimitGuard>(512);
        {
            // Close with Yes: the save fails, the project stays open.
            ScriptedUi ui({mrYes});
            mMain->Projektschliessen1->trigger();
            EXPECT_EQ(ui.boxes.size(), 2u);
            EXPECT_EQ(ui.boxes[0].text, msg8209.Text());
            EXPECT_TRUE(mMain->ProjectOpen());
            EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
            EXPECT_EQ(WindowTitle(), mProject);
        }
        {
            // The program's close query with Yes refuses the close.
            ScriptedUi ui({mrYes});
            EXPECT_FALSE(mMain->FormCloseQuery());
        }
        {
            // A calculation is not started on the stored state.
            ScriptedUi ui;
            AnswerRunDialog(false, false);
            mMain->Immissionpegel1Click();
            EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8541a.Text()}));
            EXPECT_EQ(ui.boxes.size(), 1u);
            EXPECT_TRUE(mMain->isVisible());
        }
        {
            // Nor is the project read again over the changes shown.
            ScriptedUi ui;
            Browser->ButtonSaveAndLoadClick();
            EXPECT_EQ(ui.clears, 0);
            EXPECT_TRUE(ui.info.empty());
        }
        EXPECT_FALSE(KernelStarted());
        EXPECT_EQ(ReadBytes(mProject), mStored);
        EXPECT_TRUE(mMain->ProjectOpen());

        // Once the save can write, close with Yes saves and closes.
        fs::permissions(mData, fs::perms::owner_all);
        full.reset();
        {
            ScriptedUi ui({mrYes});
            mMain->Projektschliessen1Click();
            EXPECT_EQ(ui.boxes.size(), 1u);
        }
        EXPECT_FALSE(mMain->ProjectOpen());
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), "");
        EXPECT_NE(ReadBytes(mProject).find(M + "Name" + M + "\tEP1 Feld" + M), std::string::npos);
        WriteBytes(mProject, mStored);
    }
}

// Save-as whose save fails stays on the old project file: the next save writes that file,
// and the path file keeps the old folder. A save-as that succeeds moves the project, its
// parameter file and the path file to the new folder.
TEST_F(MainProjectTest, AFailedSaveAsStaysOnTheOldProjectFile)
{
    ASSERT_TRUE(Open(mProject));
    const std::string folder = mTemp.Folder() + "data/Kopie/";
    fs::create_directories(folder);
    const std::string target = folder + "Neu.wlp";
    const std::string paths = ReadBytes(mGui + "Paths.txt");
    {
        // A disk that takes no more: the new project cannot be written whole.
        const test_support::FileSizeLimitGuard full(512);
        ScriptedUi ui;
        AnswerFileDialog(target);
        mMain->Projektspeichernunter1Click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text.rfind(msgWriteErr.Text() + target + " (", 0), 0u) << ui.boxes[0].text;
    }
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
    EXPECT_EQ(WindowTitle(), mProject);
    EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), paths);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(folder + "Parameter.txt"));
    {
        // The plain save goes to the old file.
        ScriptedUi ui;
        Control<TQelFileN_b>("QelFileN1").SetCaption("Gelaende2.asc");
        mMain->Projektspeichern1Click();
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_NE(ReadBytes(mProject).find(M + "Topo" + M + "\tGelaende2.asc" + M), std::string::npos);
    EXPECT_FALSE(fs::exists(target));
    {
        ScriptedUi ui;
        AnswerFileDialog(target);
        mMain->Projektspeichernunter1Click();
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), target);
    EXPECT_EQ(WindowTitle(), target);
    EXPECT_NE(ReadBytes(target).find(M + "Topo" + M + "\tGelaende2.asc" + M), std::string::npos);
    EXPECT_EQ(ReadBytes(mGui + "Paths.txt").substr(0, folder.size() + 2), folder + "\r\n");
    EXPECT_TRUE(fs::exists(folder + "Parameter.txt"));
    WriteBytes(mProject, mStored);
}

TEST_F(MainProjectTest, AParameterFileThatCannotBeWrittenStopsTheCommand)
{
    ASSERT_TRUE(Open(mProject));
    // The parameter file would lie below a file: its folder cannot be made.
    WriteBytes(mData + "Sperre", "");
    std::string paths = ReadBytes(mKernel + "PathsQuarvel.txt");
    Replace(paths, "Parameter = Parameter.txt", "Parameter = Sperre/Parameter.txt");
    WriteBytes(mKernel + "PathsQuarvel.txt", paths);
    {
        ScriptedUi ui({mrYes});
        mMain->Projektschliessen1Click();
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text,
                  msgWriteErr.Text() + mData + "Sperre/Parameter.txt (" + msgFileFailNotFolder.Text() + ")");
    }
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
    {
        // The save-and-load button stops after it too: nothing is read again.
        ScriptedUi ui;
        Browser->ButtonSaveAndLoadClick();
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.clears, 0);
    }
    EXPECT_TRUE(mMain->ProjectOpen());
}

// Only a save that wrote the project and its parameter file moves it to the top of the
// favourites: the list names the projects last used as they are stored.
TEST_F(MainProjectTest, AFailedSaveLeavesTheFavouritesAsTheyWere)
{
    const std::string other = mData + "Anderes.wlp";
    WriteBytes(other, mStored);
    const std::string copy = mData + "Kopie.wlp";
    const std::string pathsFile = mKernel + "PathsQuarvel.txt";
    const std::string paths = ReadBytes(pathsFile);
    const struct {
        const char* name;
        bool projectBlocked; // else the parameter file cannot be written
        bool saveAs;         // "Projekt speichern unter..." under a new name
    } cases[] = {{"project file", true, false}, {"parameter file", false, false}, {"parameter file, save as", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(mProject));
        MoveFavouriteToTop(mMain->MenuFavorites, mProject);
        MoveFavouriteToTop(mMain->MenuFavorites, other);
        ASSERT_EQ(FavouriteCaption(mMain->MenuFavorites, 1), mProject);
        fs::remove(mData + "Parameter.txt");
        fs::remove(copy);
        std::unique_ptr<test_support::FileSizeLimitGuard> full;
        if (c.projectBlocked) {
            full = std::make_unique<test_support::FileSizeLimitGuard>(512);
        } else {
            // The parameter file would lie below a file: its folder cannot be made.
            WriteBytes(mData + "Sperre", "");
            std::string blocked = paths;
            Replace(blocked, "Parameter = Parameter.txt", "Parameter = Sperre/Parameter.txt");
            WriteBytes(pathsFile, blocked);
        }
        {
            ScriptedUi ui;
            if (c.saveAs) {
                AnswerFileDialog(copy);
                mMain->Projektspeichernunter1->trigger();
            } else {
                mMain->Projektspeichern1->trigger();
            }
            EXPECT_EQ(ui.boxes.size(), 1u);
        }
        EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 0), other);
        EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 1), mProject);
        EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 2), "");

        // Once the save can write, it moves the project to the top.
        full.reset();
        WriteBytes(pathsFile, paths);
        {
            ScriptedUi ui;
            mMain->Projektspeichern1->trigger();
            EXPECT_TRUE(ui.boxes.empty());
        }
        EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 0), c.saveAs ? copy : mProject);
        EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 1), other);
        WriteBytes(mProject, mStored);
        RemoveFavourite(mMain->MenuFavorites, copy);
    }
}

TEST_F(MainProjectTest, SaveAndLoadReadsTheSavedProjectAgain)
{
    ASSERT_TRUE(Open(mProject));
    ASSERT_NO_FATAL_FAILURE(EditReceiverName("EP1 Acker"));
    ScriptedUi ui;
    Control<QPushButton>("ButtonSaveAndLoad").click();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.clears, 1);
    EXPECT_TRUE(Contains(ui.info, msg8513.Text()));
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_EQ(FieldText(*Group("Empfangspunkt").Elements()[0], "Name"), "EP1 Acker");
    EXPECT_NE(ReadBytes(mProject).find(M + "Name" + M + "\tEP1 Acker" + M), std::string::npos);
}

// A save keeps what the front end's fields do not read: a field of the global data the
// kernel reads ("GeneigteFlaechen"), a field no program of this system knows ("Farbe", kept
// with its element) and an element commented out (kept as written, not counted); numbers not
// given are written with no value. The kernel reads the saved file as it read the original:
// the same groups, elements and values of every field it reads.
TEST_F(MainProjectTest, ASaveKeepsTheFieldsAndElementsTheFrontEndDoesNotRead)
{
    std::string project = mStored;
    const std::string buildings = M + "Gebaeude" + M + "\tGebaeude.txt" + M + "\r\n";
    const std::string sloped = M + "GeneigteFlaechen" + M + "\tGeneigt.txt" + M + "\r\n";
    const std::string colour = M + "Farbe" + M + "\trot" + M + "\r\n";
    const std::string weapon = M + "Waffe" + M + "\tGP90" + M + "\r\n";
    const std::string commented = "#" + M + M + "Quelle\r\n#" + M + "Name" + M + "\tAlter Stand" + M + "\r\n#" + M + "Koor" +
                                  M + "\t2612500\t1198500\t1.2\r\n";
    const std::string humidity = M + "RF_10m" + M + "\t75\r\n";
    ASSERT_NO_FATAL_FAILURE(Replace(project, buildings, buildings + sloped));
    ASSERT_NO_FATAL_FAILURE(Replace(project, weapon, weapon + colour + "\r\n" + commented));
    // A number not given, as older saves wrote it.
    ASSERT_NO_FATAL_FAILURE(Replace(project, humidity, M + "RF_10m" + M + "\tNaN\r\n"));
    WriteBytes(mProject, project);
    ASSERT_TRUE(Open(mProject));
    {
        ScriptedUi ui({mrYes});
        mMain->Projektspeichern1Click();
    }
    const std::string saved = ReadBytes(mProject);
    // Each after the fields of its element, before the next element.
    const auto before = [&](const std::string& line, const std::string& first, const std::string& next) {
        const std::size_t at = saved.find(line);
        return at != std::string::npos && saved.rfind(first, at) != std::string::npos &&
               saved.find(next, at) == saved.find(next, saved.rfind(first, at));
    };
    EXPECT_TRUE(before(sloped, M + M + "Globale_Daten\r\n", M + M + M + "Empfangspunkt")) << saved;
    EXPECT_TRUE(before(colour + "\r\n" + commented, weapon, M + M + "Quelle\r\n")) << saved;
    EXPECT_NE(saved.find(M + "RF_10m" + M + "\t\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("NaN"), std::string::npos) << saved;
    EXPECT_NE(saved.find(SourcesHead("3")), std::string::npos) << saved;

    // Every group, element and value a run of the kernel reads (the table of its needs, a
    // run with weather), and the sloped areas, read alike from both.
    ExpectKernelReadsAlike(CProjectText::FromBytes(project), CProjectText::FromBytes(saved), {"GENEIGTEFLAECHEN"});
}

// A save keeps what the user wrote where it stood: the free text before the start line (the
// front end's own header lines renewed, in any language), a field no program knows right after
// the field it followed, and an element commented out after
// an element the user deletes, at its place in the group (after the element before, or before
// the first). The file reads as the original with that element deleted by hand: byte for byte
// after the start line, and the kernel takes the same values from it.
TEST_F(MainProjectTest, ASaveKeepsWhatTheUserWroteWhereItStood)
{
    const std::string header = msg8466.Text() + "\r\n" + msg8467.Text() + "\r\n";
    const std::string name = M + "Name" + M + "\tEP1 Feld" + M + "\r\n";
    const std::string colour = M + "Farbe" + M + "\trot" + M + "\r\n";
    const std::string commented = "#" + M + M + "Quelle\r\n#" + M + "Name" + M + "\tAlter Stand" + M + "\r\n#" + M +
                                  "Koor" + M + "\t2612500\t1198500\t1.2\r\n";
    const struct {
        const char* name;
        std::string source;   // the line the source's element begins with
        std::string weapon;   // its last line
        std::string language; // the front end's header lines the file was saved with
    } rows[] = {
        {"the first source deleted", M + M + "Quelle\r\n" + M + "Name" + M + "\tStand 300m" + M + "\r\n",
         M + "Waffe" + M + "\tGP90" + M + "\r\n", header},
        {"the second source deleted", M + M + "Quelle\r\n" + M + "Name" + M + "\tPistolenstand" + M + "\r\n",
         M + "Waffe" + M + "\tPI09" + M + "\r\n", msg8466[1] + "\r\n" + msg8467[1] + "\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string project = mStored;
        ASSERT_NO_FATAL_FAILURE(Replace(project, header, "// Variante B, Stand Mai\r\n" + row.language));
        ASSERT_NO_FATAL_FAILURE(Replace(project, "\r\n" + M + "Start" + M, "\r\nNotiz: Wall 2 m h\xF6her\r\n" + M + "Start" + M));
        ASSERT_NO_FATAL_FAILURE(Replace(project, name, name + colour));
        ASSERT_NO_FATAL_FAILURE(Replace(project, row.weapon, row.weapon + "\r\n" + commented));
        WriteBytes(mProject, project);
        ASSERT_TRUE(Open(mProject));
        // The user deletes the source on its page.
        ShowPage(cGroupQuelle);
        const std::vector<std::unique_ptr<CQel>>& sources = Group(std::string(cGroupQuelle)).Elements();
        const std::string sourceName = row.source.substr(row.source.find('\t') + 1, row.source.rfind(M) - row.source.find('\t') - 1);
        const auto at = std::find_if(sources.begin(), sources.end(), [&](const auto& e) { return FieldText(*e, "Name") == sourceName; });
        ASSERT_NE(at, sources.end());
        CQelBrowser::Instance().SelectElementAt(static_cast<uint32_t>(at - sources.begin()));
        QelDeleteElement();
        {
            ScriptedUi ui;
            mMain->Projektspeichern1Click();
            EXPECT_TRUE(ui.boxes.empty());
        }
        const std::string saved = ReadBytes(mProject);
        // The header: the front end's own lines as it writes them now, then the user's.
        const std::size_t start = saved.find(M + "Start" + M + "\r\n");
        ASSERT_NE(start, std::string::npos);
        const std::string savedHeader = saved.substr(0, start);
        EXPECT_TRUE(savedHeader.starts_with(header + msg8468.Text())) << savedHeader;
        EXPECT_TRUE(savedHeader.ends_with("\r\n\r\n// Variante B, Stand Mai\r\nNotiz: Wall 2 m h\xF6her\r\n")) << savedHeader;
        EXPECT_EQ(savedHeader.find(msg8466[1]), std::string::npos) << savedHeader;

        // The rest as the user would have it by deleting the element in a text editor.
        std::string expected = project;
        const std::size_t from = expected.find(row.source);
        ASSERT_NE(from, std::string::npos);
        const std::size_t to = expected.find(row.weapon, from) + row.weapon.size() + 2;
        expected.erase(from, to - from);
        ASSERT_NO_FATAL_FAILURE(Replace(expected, SourcesHead("3"), SourcesHead("2")));
        EXPECT_EQ(saved.substr(start), expected.substr(expected.find(M + "Start" + M + "\r\n"))) << saved;
        ExpectKernelReadsAlike(CProjectText::FromBytes(expected), CProjectText::FromBytes(saved), {"FARBE"});
    }
}

// ---- import, viewing a file

TEST_F(MainProjectTest, ImportAnsweredNoKeepsTheProjectLoaded)
{
    ASSERT_TRUE(Open(mProject));
    const std::string imported = mData + "Importiert.wlp";
    WriteBytes(imported, mStored);
    const auto answerImport = [](const std::string& path) {
        AnswerNextModal([path](QWidget* modal) {
            ASSERT_EQ(modal, ImportDlg);
            SetText(ImportDlg->EditProjectPath, path);
            // The dialog ends as after an import into the project path.
            static_cast<QDialog*>(ImportDlg)->done(1);
        });
    };
    {
        ScriptedUi ui({mrNo});
        answerImport(imported);
        mMain->Import1Click();
        EXPECT_TRUE(BoxShown(ui, msg8216.Text()));
        EXPECT_TRUE(ui.info.empty());
    }
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
    EXPECT_EQ(WindowTitle(), mProject);
    EXPECT_EQ(Group("Empfangspunkt").Elements().size(), 6u);
    EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 0), "");

    // Yes with a path that names no file: msg8218, and its favourite goes.
    const std::string missing = mData + "Fehlt.wlp";
    MoveFavouriteToTop(mMain->MenuFavorites, missing);
    {
        ScriptedUi ui({mrYes});
        answerImport(missing);
        mMain->Import1Click();
        EXPECT_TRUE(BoxShown(ui, msg8218.Text() + "\n" + missing));
    }
    EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 0), "");
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);

    // Yes with the imported project: it is opened.
    {
        ScriptedUi ui({mrYes});
        answerImport(imported);
        mMain->Import1Click();
        EXPECT_TRUE(Contains(ui.info, msg8513.Text()));
    }
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), imported);
    EXPECT_EQ(FavouriteCaption(mMain->MenuFavorites, 0), imported);
    EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), Lines({mData, mKernel}));
}

TEST_F(MainProjectTest, ExportShowsTheProjectSavedWithItsHistory)
{
    ASSERT_TRUE(Open(mProject));
    // The export reads the project as the kernel does: the terrain chosen and the kernel's
    // ballistics library must be there.
    WriteBytes(mData + "Gelaende2.txt", ReadBytes(mData + "Gelaende.txt"));
    for (const char* file : {"baldll_kivo.so", "baldll_kivo.txt"})
        fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, mKernel + file);
    Control<TQelFileN_b>("QelFileN1").SetCaption("Gelaende2.txt");
    std::string shown;
    AnswerNextModal([&shown](QWidget* modal) {
        ASSERT_EQ(modal, ExportDlg);
        shown = TextOf(ExportDlg->EditProjectPath);
        ExportDlg->CancelBtn->click();
    });
    ScriptedUi ui;
    mMain->Export1->trigger();
    EXPECT_EQ(shown, mProject) << ::testing::PrintToString(ui.info);
    const std::string saved = ReadBytes(mProject);
    EXPECT_NE(saved.find("#" + M + "Topo2" + M + "\tGelaende.txt" + M), std::string::npos);
    EXPECT_TRUE(mMain->ProjectOpen());
}

// Rejects every modal dialog that shows while it lives, and counts them.
class DialogGuard {
public:
    DialogGuard()
    {
        mPoll.setInterval(0);
        QObject::connect(&mPoll, &QTimer::timeout, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++shown;
                modal->reject();
            }
        });
        mPoll.start();
    }
    int shown = 0;

private:
    QTimer mPoll;
};

// A calculation started on a wall the calculation refuses (a point west of the terrain) names
// the wall as the opening does and starts no kernel, whose own message names only the point.
TEST_F(MainProjectTest, ACalculationOnAWallOffTheTerrainNamesTheWallAndStartsNothing)
{
    std::string bytes = mStored;
    Replace(bytes, "\t2612570\t1198380\t 4\t 0", "\t2611987\t1198380\t 4\t 0");
    ASSERT_NE(bytes, mStored);
    WriteBytes(mProject, bytes);
    std::string opened;
    {
        ScriptedUi ui;
        ASSERT_TRUE(mMain->OpenProjectInGui(mKernel + "quarvel_Kernel", mProject));
        ASSERT_EQ(ui.boxes.size(), 1u);
        opened = ui.boxes[0].text;
    }
    EXPECT_NE(opened.find(msg8015.Text() + " 'Laermschutzwand Sued': "), std::string::npos) << opened;
    ScriptedUi ui;
    AnswerRunDialog(false, false);
    mMain->Immissionpegel1Click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, opened);
    ASSERT_FALSE(ui.info.empty());
    EXPECT_EQ(ui.info.back(), msg8541a.Text());
    EXPECT_FALSE(KernelStarted());
}

// An empty file in a folder without a parameter file is judged as a project text first: it
// is refused without the parameter dialog, and no parameter file is written into its folder.
TEST_F(MainProjectTest, AnEmptyFileIsRefusedBeforeItsParameterFileIsAskedFor)
{
    const std::string folder = mData + "leer/";
    fs::create_directories(folder);
    const std::string file = folder + "Leer.wlp";
    WriteBytes(file, "");
    ScriptedUi ui;
    DialogGuard guard;
    EXPECT_FALSE(mMain->OpenProjectInGui(mKernel + "quarvel_Kernel", file));
    EXPECT_EQ(guard.shown, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // No start line: the file is no project.
    EXPECT_EQ(ui.boxes[0].text, Format(msg8428g, {file, msg4101s.Text()}));
    // The folder holds the empty file alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_FALSE(mMain->ProjectOpen());
}

TEST_F(MainProjectTest, WithoutAKernelTheCommandsStopBeforeTheirDialogs)
{
    WriteBytes(mGui + "Version.txt", Lines({"", ""}));
    {
        ScriptedUi ui;
        DialogGuard guard;
        mMain->Projektneu1Click();
        EXPECT_EQ(guard.shown, 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg8251.Text());
    }
    ASSERT_TRUE(Open(mProject));
    const struct {
        const char* name;
        std::deque<int32_t> answers;
        void (TMain::*command)();
    } rows[] = {
        {"open", {mrYes}, &TMain::Projektffnen1Click},
        {"import", {}, &TMain::Import1Click},
        {"export", {}, &TMain::Export1Click},
        {"reload", {}, &TMain::ReloadProject},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUi ui(row.answers);
        DialogGuard guard;
        (mMain.get()->*row.command)();
        EXPECT_EQ(guard.shown, 0);
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.back().text, msg8251.Text());
        EXPECT_TRUE(ui.answers.empty());
    }
    EXPECT_EQ(ReadBytes(mProject), mStored);
}

TEST_F(MainProjectTest, ParameterCheckShowsTheParameterFileOfTheLastProject)
{
    ASSERT_TRUE(Open(mProject));
    std::string folder, name;
    AnswerNextModal([&folder, &name](QWidget* modal) {
        ASSERT_EQ(modal, FormParameterCheck);
        folder = FromQString(FormParameterCheck->LabelFilePath->text());
        name = FromQString(FormParameterCheck->LabelFileName->text());
        FormParameterCheck->ButtonExit->click();
    });
    ScriptedUi ui;
    mMain->Parameterprfen1->trigger();
    EXPECT_EQ(folder, mData);
    EXPECT_EQ(name, "Parameter.txt");
}

TEST_F(MainProjectTest, ViewAFileHandsItsAbsolutePathToTheViewer)
{
    ASSERT_TRUE(Open(mProject));
    test_support::DesktopOpenerStandIn viewer(0);
    std::string folderSeen;
    AnswerFileDialog(mData + "Gebaeude.txt", &folderSeen);
    mMain->DateiansehenClick();
    // Cancelled: nothing is opened.
    AnswerFileDialog("");
    mMain->DateiansehenClick();
    ASSERT_TRUE(viewer.WaitForOpened(1));
    EXPECT_EQ(folderSeen, mData);
    EXPECT_EQ(viewer.Opened(), std::vector<std::string>{mData + "Gebaeude.txt"});
    EXPECT_EQ(FromQString(mMain->OpenDialogView->windowTitle()), msg8495.Text());
}

// ---- closing and a new project that cannot be made

// With no project open there is nothing to save: closing the program asks nothing, and no
// save dialog writes an empty project.
TEST_F(MainProjectTest, ClosingWithoutAProjectAsksNothing)
{
    const std::string empty = mData + "Leer.wlp";
    ScriptedUi ui({mrYes});
    // What a Yes to a question would lead to.
    AnswerFileDialog(empty);
    EXPECT_TRUE(mMain->FormCloseQuery());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(fs::exists(empty));
}

// A project saved with Ctrl+S and unchanged since closes without the question; one changed
// after its save is asked about, in the user's language, and No keeps the saved file.
TEST_F(MainProjectTest, ClosingRightAfterASaveAsksNothing)
{
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        gLang = language;
        ASSERT_TRUE(Open(mProject));
        EditReceiverName("EP1 gespeichert " + std::to_string(language));
        {
            ScriptedUi ui;
            mMain->Projektspeichern1->trigger();
            EXPECT_TRUE(ui.boxes.empty());
        }
        const std::string saved = ReadBytes(mProject);
        ASSERT_NE(saved.find("EP1 gespeichert " + std::to_string(language)), std::string::npos);
        {
            ScriptedUi ui;
            mMain->Projektschliessen1->trigger();
            EXPECT_TRUE(ui.boxes.empty());
        }
        EXPECT_FALSE(mMain->ProjectOpen());
        EXPECT_EQ(ReadBytes(mProject), saved);

        ASSERT_TRUE(Open(mProject));
        {
            ScriptedUi ui;
            mMain->Projektspeichern1->trigger();
        }
        EditReceiverName("EP1 danach");
        {
            ScriptedUi ui({mrNo});
            mMain->Projektschliessen1->trigger();
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, msg8209.Text());
        }
        EXPECT_FALSE(mMain->ProjectOpen());
        EXPECT_EQ(ReadBytes(mProject), saved);
        WriteBytes(mProject, mStored);
    }
    gLang = 0;
}

// A source added and placed after a save but not named yet is a change: closing asks,
// Cancel keeps it shown; deleted again, nothing is left to ask about. The same holds for an
// element added on another page and left without anything typed.
TEST_F(MainProjectTest, ClosingAsksForAnElementWithoutAName)
{
    struct Row {
        const char* name;
        std::string_view group;
        std::vector<std::pair<const char*, std::string>> typed;
    };
    const std::vector<Row> rows = {
        {"source placed", cGroupQuelle, {{"QelKoor1", "2612500"}, {"QelKoor1_y", "1198500"}, {"QelKoor1_h", "1.5"}}},
        {"receiver added", cGroupEmpfangspunkt, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Open(mProject));
        {
            ScriptedUi ui;
            mMain->Projektspeichern1->trigger();
            EXPECT_TRUE(ui.boxes.empty());
        }
        const std::string saved = ReadBytes(mProject);
        const size_t count = Group(std::string(row.group)).Elements().size();
        AddElement(row.group, row.typed);
        {
            ScriptedUi ui({mrCancel});
            mMain->Projektschliessen1->trigger();
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, msg8209.Text());
            EXPECT_EQ(ui.boxes[0].caption, msg8210.Text());
        }
        EXPECT_TRUE(mMain->ProjectOpen());
        ASSERT_EQ(Group(std::string(row.group)).Elements().size(), count + 1);
        if (!row.typed.empty()) {
            CQelSub* koor = CQelBrowser::FindField(Group(std::string(row.group)).Current(), "Koor");
            ASSERT_NE(koor, nullptr);
            CV3 point;
            koor->GetV3(point);
            EXPECT_EQ(point.x, 2612500);
            EXPECT_EQ(point.y, 1198500);
            EXPECT_EQ(point.z, 1.5);
        }
        EXPECT_EQ(ReadBytes(mProject), saved);

        ShowPage(row.group);
        QelDeleteElement();
        {
            ScriptedUi ui;
            mMain->Projektschliessen1->trigger();
            EXPECT_TRUE(ui.boxes.empty());
        }
        EXPECT_FALSE(mMain->ProjectOpen());
        EXPECT_EQ(ReadBytes(mProject), saved);
    }
}

// The buildings and ground-cover areas are never saved and the noise map holds one element:
// the element commands that cannot act on such a page are disabled there (a disabled item
// takes no key either), and usable again on a page of many elements.
TEST_F(MainProjectTest, ElementCommandsThatCannotActOnAPageAreDisabled)
{
    ASSERT_TRUE(Open(mProject));
    struct Row {
        std::string_view page;
        bool add;    // add, duplicate, move up and down
        bool remove; // delete
    };
    const Row rows[] = {
        {"Gebaeude", false, false},         {"Wald", false, false}, {"Versiegelt", false, false},
        {cGroupLaermkarte, false, false},   {cGroupEmpfangspunkt, true, true},
        {cGroupMeteosituation, true, true}, {cGroupGlobaleDaten, false, false},
        {"Gebaeude", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        ShowPage(row.page);
        for (QAction* item : {mMain->Elementhinzufgen1, mMain->Elementduplizieren1, mMain->Elementnachoben1,
                              mMain->Elementnachunten1})
            EXPECT_EQ(item->isEnabled(), row.add) << FromQString(item->objectName());
        EXPECT_EQ(mMain->Elementlschen1->isEnabled(), row.remove);
    }

    // On the buildings' page the commands leave the buildings as they were read.
    ShowPage("Gebaeude");
    const std::vector<std::unique_ptr<CQel>>& buildings = Group("Gebaeude").Elements();
    const size_t count = buildings.size();
    ASSERT_GT(count, 0u);
    std::vector<std::string> names;
    for (const auto& building : buildings)
        names.push_back(FieldText(*building, "Name"));
    ASSERT_TRUE(Contains(names, "Schuetzenhaus Stand 300"));
    {
        ScriptedUi ui;
        mMain->Elementhinzufgen1->trigger();
        mMain->Elementlschen1->trigger();
        mMain->Elementduplizieren1->trigger();
        EXPECT_TRUE(ui.boxes.empty());
    }
    ASSERT_EQ(buildings.size(), count);
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(FieldText(*buildings[i], "Name"), names[i]) << i;

    // Closed, no element command is usable; opened again on the buildings' page, none of them.
    {
        ScriptedUi ui({mrNo});
        mMain->Projektschliessen1Click();
    }
    EXPECT_FALSE(mMain->Elementlschen1->isEnabled());
    ASSERT_TRUE(Open(mProject));
    ShowPage("Gebaeude");
    EXPECT_FALSE(mMain->Elementhinzufgen1->isEnabled());
    EXPECT_FALSE(mMain->Elementlschen1->isEnabled());
}

// "Projekt neu" in a folder that does not exist: the box says the file cannot be made, and
// the project is neither shown as open (title) nor remembered (Paths.txt); a project shown
// before stays shown with its edits. In each language.
TEST_F(MainProjectTest, ANewProjectInAMissingFolderIsNeitherShownNorRemembered)
{
    const std::string missing = mData + "fehlt/Neu.wlp";
    const auto typeMissing = [missing] {
        AnswerNextModal([missing](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // As typed into the name field: the whole path.
            FileNameEdit(*dialog)->setText(ToQString(missing));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    const std::string paths = ReadBytes(mGui + "Paths.txt");
    const std::string title = WindowTitle();
    const char* const noFolder[] = {" (Verzeichnis fehlt)", " (le r\xE9pertoire n'existe pas)",
                                    " (la cartella non esiste)"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        gLang = language;
        {
            ScriptedUi ui;
            typeMissing();
            mMain->Projektneu1Click();
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, msgWriteErr.Text() + missing + noFolder[language]);
        }
        EXPECT_FALSE(mMain->ProjectOpen());
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), "");
        EXPECT_EQ(WindowTitle(), title);
        EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), paths);
        EXPECT_FALSE(fs::exists(mData + "fehlt"));
    }
    gLang = 0;

    ASSERT_TRUE(Open(mProject));
    EditReceiverName("EP1 bleibt");
    const std::string openTitle = WindowTitle();
    const std::string openPaths = ReadBytes(mGui + "Paths.txt");
    {
        ScriptedUi ui({mrYes});
        typeMissing();
        mMain->Projektneu1Click();
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, msgWriteErr.Text() + missing + noFolder[0]);
    }
    EXPECT_TRUE(mMain->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
    EXPECT_EQ(WindowTitle(), openTitle);
    EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), openPaths);
    EXPECT_EQ(FieldText(*Group("Empfangspunkt").Current(), "Name"), "EP1 bleibt");
    EXPECT_EQ(ReadBytes(mProject), mStored);
}

// ---- what a save drops, keeps where it stood, and what a calculation computes

// The lines of `bytes` from its start line on.
std::string FromStartLine(const std::string& bytes)
{
    const std::size_t start = bytes.find(M + "Start" + M + "\r\n");
    return start == std::string::npos ? std::string() : bytes.substr(start);
}

// The effective user becomes "nobody" for the lifetime (and root again after it), so that the
// permissions of another user hold for the front end in this process; a test running as
// another user than root already is one.
class CAsNobody {
public:
    CAsNobody()
    {
        if (geteuid() != 0)
            return;
        const passwd* nobody = getpwnam("nobody");
        mUid = nobody != nullptr ? nobody->pw_uid : 65534;
        mGid = nobody != nullptr ? nobody->pw_gid : 65534;
        mSwitched = setegid(mGid) == 0 && seteuid(mUid) == 0;
    }
    ~CAsNobody()
    {
        if (mSwitched) {
            EXPECT_EQ(seteuid(0), 0);
            EXPECT_EQ(setegid(0), 0);
        }
    }
    CAsNobody(const CAsNobody&) = delete;
    CAsNobody& operator=(const CAsNobody&) = delete;
    bool Failed() const { return geteuid() == 0; }
    static uid_t Uid()
    {
        const passwd* nobody = getpwnam("nobody");
        return nobody != nullptr ? nobody->pw_uid : 65534;
    }

private:
    uid_t mUid = 0;
    gid_t mGid = 0;
    bool mSwitched = false;
};

// Projects the front end does not hold as written, opened, shown page by page and saved:
// every element the save leaves out is named in its question, with what the calculation does
// with it, and No leaves the file as it was; Yes writes the file the user would get by
// deleting just those elements in a text editor (read by the one reading, every other field
// as before). A group the front end does not show (a page it fills from other files written
// by hand, a group of another program in the middle) stays where it stood, and the file saved
// equals the original from the start line on. "Globale_Daten" of another number than one is
// said once at the opening, in the calculation's words.
TEST_F(MainProjectTest, ASaveNamesWhatItDropsAndKeepsEveryGroupWhereItStood)
{
    const std::string firstWall = M + M + "Hindernis\r\n" + M + "Name" + M + "\tLaermschutzwand Sued" + M + "\r\n";
    const std::string secondWall = "\r\n" + M + M + "Hindernis\r\n" + M + "Name" + M + "\tKugelfangwand" + M + "\r\n#" +
                                   M + "Bemerkung" + M + "\t" + M + "\r\n" + M + "Oberfltyp" + M + "\t1" + M + "\r\n" + M +
                                   "Koor" + M + "\t2\r\n\t2612905\t1198480\t 5\t 0\r\n\t2612905\t1198520\t 5\t 0\r\n";
    const std::string unnamedWall = "\r\n" + M + M + "Hindernis\r\n" + M + "Name" + M + "\t" + M + "\r\n#" + M + "Bemerkung" +
                                    M + "\t" + M + "\r\n" + M + "Oberfltyp" + M + "\t3" + M + "\r\n" + M + "Koor" + M +
                                    "\t2\r\n\t2612570\t1198380\t 4\t 0\r\n\t2612640\t1198380\t 4\t 0\r\n";
    const std::string wallsHead = M + M + M + "Hindernis\r\n" + M + "N" + M + "\t";
    const std::string mapName = M + "Name" + M + "\tLaermkarte Schiessanlage" + M + "\r\n";
    const std::string mapHead = M + M + M + "L\xE4rmkarte\r\n" + M + "N" + M + "\t";
    const std::size_t mapFrom = mStored.find("\r\n" + M + M + "L\xE4rmkarte\r\n");
    const std::size_t mapTo = mStored.find("\r\n\r\n" + M + M + M + "Meteosituation");
    ASSERT_NE(mapFrom, std::string::npos);
    ASSERT_NE(mapTo, std::string::npos);
    const std::string map = mStored.substr(mapFrom, mapTo - mapFrom);
    const std::string receiverName = M + "Name" + M + "\tEP2 hinter Wand" + M + "\r\n";
    const std::size_t receiverFrom = mStored.find("\r\n" + M + M + "Empfangspunkt\r\n" + receiverName);
    const std::size_t receiverTo = mStored.find("\r\n" + M + M + "Empfangspunkt\r\n", receiverFrom + 2);
    ASSERT_NE(receiverFrom, std::string::npos);
    const std::string receiver = mStored.substr(receiverFrom, receiverTo - receiverFrom);
    const std::string receiversHead = M + M + M + "Empfangspunkt\r\n" + M + "N" + M + "\t";
    const std::string globalHead = M + M + M + "Globale_Daten\r\n" + M + "N" + M + "\t";
    const std::size_t globalFrom = mStored.find("\r\n" + M + M + "Globale_Daten\r\n");
    const std::size_t globalTo = mStored.find("\r\n\r\n" + M + M + M + "Empfangspunkt");
    ASSERT_NE(globalFrom, std::string::npos);
    const std::string global = mStored.substr(globalFrom, globalTo - globalFrom);
    const std::string lastLine = M + "RF_10m" + M + "\t65\r\n";
    const std::string forest = "\r\n\r\n" + M + M + M + "Wald\r\n" + M + "N" + M + "\t1\r\n\r\n" + M + M + "Wald\r\n" + M +
                               "Name" + M + "\tWald Nord" + M + "\r\n" + M + "Koor" + M +
                               "\t3\r\n\t2612800\t1198800\r\n\t2612900\t1198800\r\n\t2612900\t1198900\r\n";
    const std::string sealed = "\r\n\r\n" + M + M + M + "Versiegelt\r\n" + M + "N" + M + "\t1\r\n\r\n" + M + M +
                               "Versiegelt\r\n" + M + "Name" + M + "\tPlatz" + M + "\r\n" + M + "Koor" + M +
                               "\t3\r\n\t2612550\t1198450\r\n\t2612560\t1198450\r\n\t2612560\t1198460\r\n";
    const std::string notes = "\r\n\r\n" + M + M + M + "Notizen\r\n" + M + "N" + M + "\t1\r\n\r\n" + M + M + "Notizen\r\n" +
                              M + "Text" + M + "\tWand Sued pruefen" + M + "\r\n";
    const std::string lastReceiverLine = M + "Koor" + M + "\t2612400\t1198930\t1.5\r\n";
    using Edits = std::vector<std::pair<std::string, std::string>>;
    struct Row {
        const char* name;
        Edits edits;           // the example edited by hand into the project
        int openBox;           // 0 none, 1 more than one "Globale_Daten", 2 none at all
        std::string saveBox;   // the question before the save; empty: none
        Edits dropped;         // the project edited by hand into the file a Yes writes
        bool compared = true;  // the file saved is compared with that
        // The element left out is still shown among others: closing asks (the only element of
        // a group, empty, is the page of a group without elements, which the file now is).
        bool stillShown = false;
    };
    const std::vector<Row> rows = {
        {"the example", {}, 0, "", {}},
        {"a wall without a name, the only one of its group",
         {{wallsHead + "2", wallsHead + "1"}, {secondWall, ""}, {firstWall, M + M + "Hindernis\r\n" + M + "Name" + M + "\t" + M + "\r\n"}},
         0, msg8430e.Text() + "\n\n" + Format(msg8430f, {1, "Hindernis"}) + "\n\n" + msg8430c.Text(),
         {{wallsHead + "1", wallsHead + "0"}, {unnamedWall, ""}}},
        {"the noise map without a name",
         {{mapName, M + "Name" + M + "\t" + M + "\r\n"}}, 0,
         msg8430e.Text() + "\n\n" + Format(msg8430f, {1, "L\xE4rmkarte"}) + "\n\n" + msg8430c.Text(),
         {{mapHead + "1", mapHead + "0"}, {map.substr(0, map.find(M + "Name")) + M + "Name" + M + "\t" + M + "\r\n" +
                                           map.substr(map.find(mapName) + mapName.size()), ""}}},
        {"a receiver without a name among five named ones",
         {{receiverName, M + "Name" + M + "\t" + M + "\r\n"}}, 0,
         msg8430e.Text() + "\n\n" + Format(msg8430f, {2, "Empfangspunkt"}) + "\n\n" + msg8430c.Text(),
         {{receiversHead + "6", receiversHead + "5"},
          {receiver.substr(0, receiver.find(M + "Name")) + M + "Name" + M + "\t" + M + "\r\n" +
               receiver.substr(receiver.find(receiverName) + receiverName.size()), ""}}, true, true},
        {"two elements of the global data",
         {{globalHead + "1", globalHead + "2"}, {global, global + global}}, 1,
         msg8430e.Text() + "\n\n" + Format(msg8430g, {2, "Globale_Daten"}) + "\n\n" + msg8430c.Text(),
         {{globalHead + "2", globalHead + "1"}, {global + global, global}}},
        {"no element of the global data",
         {{globalHead + "1", globalHead + "0"}, {global, ""}}, 2,
         msg8430b.Text() + "\n\n" + msg1107a.Text() + "\n\n" + msg8430c.Text(), {}, false},
        {"the pages of other files' elements written by hand",
         {{lastReceiverLine, lastReceiverLine + forest}, {lastLine, lastLine + sealed}}, 0, "", {}},
        {"a group of another program between two groups", {{lastReceiverLine, lastReceiverLine + notes}}, 0, "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string project = mStored;
        for (const auto& [from, to] : row.edits)
            ASSERT_NO_FATAL_FAILURE(Replace(project, from, to));
        WriteBytes(mProject, project);
        {
            ScriptedUi ui;
            ASSERT_TRUE(mMain->OpenProjectInGui(mKernel + "quarvel_Kernel", mProject));
            std::vector<std::string> texts;
            for (const auto& box : ui.boxes)
                texts.push_back(box.text);
            if (row.openBox == 0)
                EXPECT_TRUE(texts.empty()) << texts.front();
            else
                EXPECT_EQ(texts, std::vector<std::string>{(row.openBox == 1 ? msg4076.Text() + mProject + "\n" + msg8427a.Text()
                                                                           : msg4075.Text() + mProject + "\n" + msg8427b.Text())});
        }
        // Every page shown, each element of it.
        for (const CQelGroup& group : CQelBrowser::Instance().Groups()) {
            ShowPage(group.GetKey());
            for (uint32_t i = 0; i < group.Elements().size(); ++i)
                CQelBrowser::Instance().SelectElementAt(i);
        }
        ShowPage(cGroupGlobaleDaten);
        if (!row.saveBox.empty()) {
            ScriptedUi ui({mrNo});
            mMain->Projektspeichern1Click();
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
            EXPECT_EQ(ui.boxes[0].text, row.saveBox);
            EXPECT_EQ(ReadBytes(mProject), project);
        }
        {
            ScriptedUi ui({mrYes});
            mMain->Projektspeichern1Click();
            EXPECT_EQ(ui.boxes.size(), row.saveBox.empty() ? 0u : 1u);
        }
        const std::string saved = ReadBytes(mProject);
        if (row.compared) {
            std::string expected = project;
            for (const auto& [from, to] : row.dropped)
                ASSERT_NO_FATAL_FAILURE(Replace(expected, from, to));
            EXPECT_EQ(FromStartLine(saved), FromStartLine(expected)) << saved;
            ExpectKernelReadsAlike(CProjectText::FromBytes(expected), CProjectText::FromBytes(saved), {"NAME"});
        }
        // Nothing is left to ask about once the file holds what is shown; an element left out
        // and still shown would be lost.
        {
            ScriptedUi ui({mrNo});
            mMain->Projektschliessen1Click();
            EXPECT_EQ(ui.boxes.size(), row.stillShown ? 1u : 0u);
        }
        EXPECT_FALSE(mMain->ProjectOpen());
    }
}

// The saved header names the kernel as the kernel names itself when it starts, and the
// example opened and saved changes in its header only.
TEST_F(MainProjectTest, TheSavedHeaderNamesTheKernelAsItNamesItself)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    platform::SpawnOptions options;
    options.outputFd = fds[1];
    const test_support::RBoundedRun run = test_support::RunBounded({std::string(QUARVEL_BIN_DIR) + "/quarvel_Kernel"}, options);
    close(fds[1]);
    std::string title;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        title.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    ASSERT_TRUE(run.Started);
    // The title box: "|   quarvel_Kernel   V6.1.8     |", then the date on the next line.
    std::istringstream lines(title);
    std::vector<std::string> words;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        for (std::string word; in >> word;)
            if (word != "|")
                words.push_back(word);
    }
    const auto name = std::find(words.begin(), words.end(), "quarvel_Kernel");
    ASSERT_TRUE(name != words.end() && words.end() - name >= 3) << title;
    const std::string version = name[1];
    const std::string date = name[2];
    ASSERT_EQ(version.front(), 'V') << title;

    SetGuiVersionTextHook([] { return FrmVersion->GetGuiVersionText(); });
    ASSERT_TRUE(Open(mProject));
    {
        ScriptedUi ui;
        mMain->Projektspeichern1Click();
        EXPECT_TRUE(ui.boxes.empty());
    }
    SetGuiVersionTextHook(nullptr);
    const std::string saved = ReadBytes(mProject);
    EXPECT_EQ(FromStartLine(saved), FromStartLine(mStored));
    const std::string header = saved.substr(0, saved.find(M + "Start" + M));
    EXPECT_NE(header.find("quarvel_Kernel " + version + msg1452.Text() + date + ","), std::string::npos)
        << header << "\n" << title;
}

// Closing a project just saved, whose file holds the user's lines before the start line,
// asks nothing: the comparison writes those lines as the save does.
TEST_F(MainProjectTest, ClosingAProjectJustSavedWithTheUsersHeaderLinesAsksNothing)
{
    std::string project = mStored;
    ASSERT_NO_FATAL_FAILURE(Replace(project, "\r\n" + M + "Start" + M, "\r\n// Variante B, Stand Mai\r\n" + M + "Start" + M));
    WriteBytes(mProject, project);
    ASSERT_TRUE(Open(mProject));
    EditReceiverName("EP1 neu");
    {
        ScriptedUi ui;
        mMain->Projektspeichern1Click();
        EXPECT_TRUE(ui.boxes.empty());
    }
    const std::string saved = ReadBytes(mProject);
    ASSERT_NE(saved.find("// Variante B, Stand Mai\r\n" + M + "Start" + M), std::string::npos);
    {
        ScriptedUi ui;
        mMain->Projektschliessen1Click();
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
    }
    EXPECT_FALSE(mMain->ProjectOpen());
    EXPECT_EQ(ReadBytes(mProject), saved);
}

// A project another user may read but not write ("nobody" on root's 0644 file, in a folder
// of nobody's), changed in the front end: the calculation is not started on the stored values.
// The box says why and offers "Speichern unter"; No starts nothing; Yes saves the project under
// the name chosen and computes that file, which holds what is shown. Unchanged, the project
// is computed as it stands, without a question.
TEST_F(MainProjectTest, ACalculationOfAChangedProjectThatCannotBeSavedIsRefused)
{
    if (geteuid() != 0) {
        std::cout << "[ SKIPPED  ] needs root to hand the project to another user\n";
        return;
    }
    const uid_t nobody = CAsNobody::Uid();
    // Nobody's folder with root's project; the program folders open to everyone as sticky
    // folders, their programs root's alone (a program another user could have changed is
    // never started).
    const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
    const fs::perms program = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(mTemp.Folder(), shared);
    for (const std::string& folder : {mTemp.Folder() + "data/", mGui})
        fs::permissions(folder, shared);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mGui))
        fs::permissions(entry.path(), entry.is_directory() ? shared : program);
    // The kernel folder nobody's own, as a user's own program folder is: the kernel writes
    // what it was started with beside itself.
    ASSERT_EQ(chown(mKernel.c_str(), nobody, static_cast<gid_t>(-1)), 0);
    fs::permissions(mKernel, program);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mKernel)) {
        ASSERT_EQ(chown(entry.path().c_str(), nobody, static_cast<gid_t>(-1)), 0);
        fs::permissions(entry.path(), program);
    }
    ASSERT_EQ(chown(mData.c_str(), nobody, static_cast<gid_t>(-1)), 0);
    for (const fs::directory_entry& entry : fs::directory_iterator(mData))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
    const std::string kernelArgs = mKernel + "quarvel_Kernel.args";
    const CAsNobody user;
    ASSERT_FALSE(user.Failed());
    ASSERT_TRUE(Open(mProject));
    // Unchanged: computed as it stands.
    {
        ScriptedUi ui;
        AnswerRunDialog(false, false);
        mMain->Immissionpegel1Click();
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
    }
    ASSERT_TRUE(KernelStarted());
    EXPECT_NE(ReadBytes(kernelArgs).find(mProject), std::string::npos);
    fs::remove(kernelArgs);

    // EP1 4 m high becomes 50 m.
    ShowPage(cGroupEmpfangspunkt);
    Type(cGroupEmpfangspunkt, {{"QelKoor3_h", "50"}});
    const std::string box = Format(msg8434a, {FileFailureText(FileAction::Write, mProject, EACCES)});
    {
        ScriptedUi ui({mrNo});
        AnswerRunDialog(false, false);
        mMain->Immissionpegel1Click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        EXPECT_EQ(ui.boxes[0].text, box);
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8541a.Text()}));
    }
    EXPECT_FALSE(KernelStarted());
    EXPECT_EQ(ReadBytes(mProject), mStored);

    const std::string other = mData + "Schiessanlage hoch.wlp";
    {
        ScriptedUi ui({mrYes});
        AnswerRunDialog(false, false);
        AnswerFileDialog(other);
        mMain->Immissionpegel1Click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, box);
    }
    EXPECT_EQ(ReadBytes(mProject), mStored);
    ASSERT_TRUE(KernelStarted());
    EXPECT_NE(ReadBytes(kernelArgs).find(other), std::string::npos);
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), other);
    const CProjectText computed = CProjectText::FromFile(other);
    const RProjectGroup* receivers = computed.Group("Empfangspunkt");
    ASSERT_NE(receivers, nullptr);
    const RProjectField* place = receivers->Elements.front().Find("KOOR");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(computed.Value(place->Line, 2), "50");
}

// In a folder that lets only a file's owner replace it (1777), another user may write root's
// 0666 project but not replace it: the save says so, naming the file and the folder, and
// leaves the file as it was.
TEST_F(MainProjectTest, ASaveOverAnotherUsersFileInAFolderOnlyItsOwnerMayReplaceSaysSo)
{
    if (geteuid() != 0) {
        std::cout << "[ SKIPPED  ] needs root to hand the project to another user\n";
        return;
    }
    fs::permissions(mTemp.Folder(), fs::perms::all);
    for (const std::string& folder : {mTemp.Folder() + "data/", mGui, mKernel})
        fs::permissions(folder, fs::perms::all);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mGui))
        fs::permissions(entry.path(), fs::perms::all);
    fs::permissions(mData, fs::perms::all | fs::perms::sticky_bit);
    for (const fs::directory_entry& entry : fs::directory_iterator(mData))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    const CAsNobody user;
    ASSERT_FALSE(user.Failed());
    ASSERT_TRUE(Open(mProject));
    EditReceiverName("EP1 anders");
    for (const int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        gLang = language;
        ScriptedUi ui;
        mMain->Projektspeichern1Click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Format(msg8434b, {mProject, mData}));
    }
    gLang = 0;
    EXPECT_EQ(ReadBytes(mProject), mStored);
}

// ---- the calculation starts with the main window as host, on the real programs

class MainProjectRunTest : public MainProjectTest {
protected:
    void SetUp() override
    {
        MainProjectTest::SetUp();
        fs::remove(mKernel + "quarvel_Kernel");
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"})
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, mKernel + file);
        for (const char* file : {"MultiQuarvel", "quarvelLr"})
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, mGui + file);
        fs::copy_file(mKernel + "GrenzwerteA9.txt", mGui + "GrenzwerteA9.txt");
        // A coarser noise map and three jobs keep the runs short.
        std::string project = mStored;
        Replace(project, M + "Raster" + M + "\t20", M + "Raster" + M + "\t40");
        WriteBytes(mProject, project);
        std::string parameters = ReadBytes(mData + "Parameter.txt");
        Replace(parameters, "MaxThreads     512 ", "MaxThreads     3 ");
        WriteBytes(mData + "Parameter.txt", parameters);
    }

    void Choose(QPushButton* button, const std::string& file)
    {
        AnswerFileDialog(file);
        button->click();
    }
};

TEST_F(MainProjectRunTest, PointRunThenAnnexNineRating)
{
    ASSERT_TRUE(Open(mProject));
    {
        ScriptedUi ui;
        AnswerRunDialog(false, false);
        mMain->Immissionpegel1Click();
        EXPECT_TRUE(ui.boxes.empty());
        ASSERT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8200.Text(), ""}));
    }
    const std::string results = mData + "Ausgabe/Resultate/";
    ASSERT_TRUE(fs::exists(results + "Schiessanlage.wlr"));
    EXPECT_FALSE(fs::exists(mData + "TempTasks"));
    // The kernel read the project as the browser saved it (the example's header is gone).
    EXPECT_EQ(ReadBytes(mProject).find("von Hand"), std::string::npos);
    EXPECT_TRUE(mMain->isVisible());
    EXPECT_TRUE(Browser->isVisible());

    // Annex 9: the dialog knows the project and its building file from the open; the source
    // names come from the browser.
    mPages->PageControlLSV->setCurrentIndex(1);
    Choose(mPages->ButtonA9dayQuarvelResultFilePath, results + "Schiessanlage.wlr");
    Choose(mPages->ButtonA9eveQuarvelResultFilePath, results + "Schiessanlage.wlr");
    Choose(mPages->ButtonA9OperationFilePath, mData + "Schiessanlage_BetriebA9.txt");
    ScriptedUi ui;
    AnswerNextModal([this](QWidget* modal) {
        ASSERT_EQ(modal, mPages.get());
        ASSERT_TRUE(mPages->OKBtn->isEnabled());
        mPages->OKBtn->click();
    });
    mMain->Beurteilungspegel1Click();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.info, (std::vector<std::string>{msg8542a.Text(), msg8203.Text(), ""}));
    const std::string output = FromQString(mPages->LabelA9ResultFilePath->text());
    EXPECT_EQ(output, results + "Schiessanlage_A9p.txt");
    EXPECT_TRUE(fs::is_regular_file(output));
    EXPECT_TRUE(mMain->isVisible());
}

// Every regular file below the folders with its bytes.
std::map<std::string, std::string> FilesBelow(const std::vector<std::string>& folders)
{
    std::map<std::string, std::string> files;
    for (const std::string& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadBytes(entry.path().string());
    return files;
}

// The rating dialog follows every change of the shown project's file: a new project and a
// save under another name, in the same folder or another one, start it anew, with no file,
// output name or proposal of the earlier project left; opening the same project again keeps
// the choices. A rating run then writes only into the shown project's folder.
TEST_F(MainProjectRunTest, TheRatingDialogFollowsTheShownProjectFile)
{
    ASSERT_TRUE(Open(mProject));
    {
        ScriptedUi ui;
        AnswerRunDialog(false, false);
        mMain->Immissionpegel1Click();
        ASSERT_TRUE(ui.boxes.empty());
    }
    const std::string results = mData + "Ausgabe/Resultate/";
    ASSERT_TRUE(fs::exists(results + "Schiessanlage.wlr"));
    const std::string other = mTemp.Folder() + "data/Projekt B/";
    fs::create_directories(other);
    // The parameter file a project's folder holds: without it, opening the example after the
    // new project there would stop at the parameter check.
    fs::copy_file(mData + "Parameter.txt", other + "Parameter.txt");
    TOperationPagesDlg& d = *mPages;
    const auto texts = [&d] {
        std::vector<std::string> all;
        for (QLabel* label : {d.LabelA7dayQuarvelResultFilePath, d.LabelA7eveQuarvelResultFilePath,
                              d.LabelA7OperationFilePath, d.LabelA7ResultFilePath, d.LabelA9dayQuarvelResultFilePath,
                              d.LabelA9eveQuarvelResultFilePath, d.LabelA9OperationFilePath, d.LabelA9ResultFilePath})
            all.push_back(FromQString(label->text()));
        for (QLineEdit* edit : {d.EditA7ResultFile, d.EditA9ResultFile})
            all.push_back(FromQString(edit->text()));
        return all;
    };

    enum class EChange { New, SaveAs, OpenAgain };
    const struct {
        const char* name;
        EChange change;
        std::string shown;
    } rows[] = {
        {"Projekt neu", EChange::New, other + "Neu.wlp"},
        {"Speichern unter in the same folder under another name", EChange::SaveAs, mData + "Variante.wlp"},
        {"Speichern unter in another folder", EChange::SaveAs, other + "Schiessanlage.wlp"},
        {"open the same project again", EChange::OpenAgain, mProject},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Open(mProject));
        // Both pages chosen for the example.
        d.PageControlLSV->setCurrentIndex(0);
        Choose(d.ButtonA7dayQuarvelResultFilePath, results + "Schiessanlage.wlr");
        Choose(d.ButtonA7OperationFilePath, mData + "Schiessanlage_BetriebA7.txt");
        d.PageControlLSV->setCurrentIndex(1);
        Choose(d.ButtonA9dayQuarvelResultFilePath, results + "Schiessanlage.wlr");
        Choose(d.ButtonA9eveQuarvelResultFilePath, results + "Schiessanlage.wlr");
        Choose(d.ButtonA9OperationFilePath, mData + "Schiessanlage_BetriebA9.txt");
        const std::vector<std::string> chosen = texts();
        ASSERT_EQ(chosen[7], results + "Schiessanlage_A9p.txt");

        {
            ScriptedUi ui(row.change == EChange::SaveAs ? std::deque<int32_t>{} : std::deque<int32_t>{mrYes});
            AnswerFileDialog(row.shown);
            if (row.change == EChange::New)
                mMain->Projektneu1Click();
            else if (row.change == EChange::SaveAs)
                mMain->Projektspeichernunter1Click();
            else
                mMain->Projektffnen1Click();
        }
        ASSERT_EQ(CQelBrowser::Instance().ProjectFile(), row.shown);
        const std::string folder = platform::FolderPart(row.shown);
        const std::string base = platform::NamePart(row.shown).substr(0, platform::NamePart(row.shown).size() - 4);
        if (row.change == EChange::OpenAgain) {
            EXPECT_EQ(texts(), chosen);
        } else {
            EXPECT_EQ(texts(), std::vector<std::string>(chosen.size(), ""));
            // The operating-data file proposed is the shown project's.
            ScriptedUi ui({mrYes});
            AnswerFileDialog("");
            d.ButtonA9OperationFilePath->click();
            EXPECT_EQ(FromQString(d.LabelA9OperationFilePath->text()), folder + base + "_BetriebA9.txt");
            // The shown project's results and operating data, as its own calculation and
            // editor would have left them.
            fs::create_directories(folder + "Ausgabe/Resultate");
            fs::copy_file(results + "Schiessanlage.wlr", folder + "Ausgabe/Resultate/" + base + ".wlr",
                          fs::copy_options::overwrite_existing);
            fs::copy_file(mData + "Schiessanlage_BetriebA9.txt", folder + base + "_BetriebA9.txt",
                          fs::copy_options::overwrite_existing);
            if (folder != mData)
                fs::copy_file(mData + "Gebaeude.txt", folder + "Gebaeude.txt", fs::copy_options::skip_existing);
            if (row.change == EChange::New)
                Control<TQelFileN_b>("QelFileN6").SetCaption("Gebaeude.txt");
            Choose(d.ButtonA9dayQuarvelResultFilePath, folder + "Ausgabe/Resultate/" + base + ".wlr");
            Choose(d.ButtonA9eveQuarvelResultFilePath, folder + "Ausgabe/Resultate/" + base + ".wlr");
            Choose(d.ButtonA9OperationFilePath, folder + base + "_BetriebA9.txt");
        }

        const std::map<std::string, std::string> before = FilesBelow({mData, other});
        ScriptedUi ui;
        AnswerNextModal([&d](QWidget* modal) {
            ASSERT_EQ(modal, &d);
            ASSERT_TRUE(d.OKBtn->isEnabled());
            d.OKBtn->click();
        });
        mMain->Beurteilungspegel1Click();
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8542a.Text(), msg8203.Text(), ""}));
        const std::string output = folder + "Ausgabe/Resultate/" + base + "_A9p.txt";
        EXPECT_TRUE(fs::is_regular_file(output));
        // Written or changed: only the shown project's rating files.
        for (const auto& [file, bytes] : FilesBelow({mData, other})) {
            const auto was = before.find(file);
            if (was != before.end() && was->second == bytes)
                continue;
            EXPECT_EQ(file.rfind(folder + "Ausgabe/Resultate/" + base + "_", 0), 0u) << file;
        }
    }
}

TEST_F(MainProjectRunTest, MultiRunDriverMergesTheNoiseMap)
{
    ASSERT_TRUE(Open(mProject));
    ScriptedUi ui;
    AnswerRunDialog(true, true);
    mMain->Immissionpegel1Click();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8200.Text(), ""}));
    EXPECT_TRUE(fs::exists(mData + "TempTasks")) << "the multi-run driver ran, not the kernel";
    const std::string lae = ReadBytes(mData + "Ausgabe/Resultate/Schiessanlage_LAE.wlm");
    EXPECT_NE(lae.find(M + M + M + "L\xE4rmkarten"), std::string::npos);
    EXPECT_NE(lae.find(M + "Karte" + M + "\t"), std::string::npos);
}

} // namespace
