// Opening a project through the whole front end (the forms as the start-up makes them, the
// example in a data folder): a project whose points are in the other Swiss frame than its
// terrain opens with the points aligned, and opens again from its saved file without; a
// project whose elements the calculation library refuses (off the terrain, a house without
// its base line) opens with each of them named, so that the user can mend it, and the kernel
// computes it once mended; a file that is refused (saved as UTF-16 with or without its mark,
// cut short) gets one refusal, the information window ends with the line that the project was
// not loaded, and the project shown, "Paths.txt" and the favourites stay as they were, from
// the open command and from the favourites.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBase_b.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/main/Browser.h"
#include "gui/main/Favourites.h"
#include "gui/main/Main.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/CutProjectBox.h"
#include "gui/main/tests/support/ExampleFormsTest.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"
#include "project/Inputstriformcombined.h"

namespace {

namespace fs = std::filesystem;
using test_support::AnswerNextModal;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;
using test_support::WriteBytes;

const std::string M = "\xA8";
const std::string cRule(59, '-');

CQelGroup& Group(std::string_view key)
{
    CQelGroup* group = CQelBrowser::Instance().FindGroup(std::string(key));
    if (group == nullptr)
        throw std::runtime_error("no group " + std::string(key));
    return *group;
}

std::string Name(const CQel& element)
{
    std::string text;
    if (CQelSub* field = CQelBrowser::FindField(&element, "Name"))
        field->GetString(text);
    return text;
}

const CQelSubKoor& Koor(const CQel& element, const char* key)
{
    const auto* field = dynamic_cast<const CQelSubKoor*>(CQelBrowser::FindField(&element, key));
    if (field == nullptr)
        throw std::runtime_error(std::string("no coordinate field ") + key);
    return *field;
}

// The element of the group with the name.
const CQel& Named(std::string_view key, const std::string& name)
{
    for (const auto& element : Group(key).Elements())
        if (Name(*element) == name)
            return *element;
    throw std::runtime_error("no element " + name);
}

// The text with every LV95 coordinate of the example's area (x 2612..., y 1198...) written
// in LV03 (x 612..., y 198...), between `from` and `to`.
std::string ToLv03(std::string text, std::size_t from = 0, std::size_t to = std::string::npos)
{
    to = std::min(to, text.size());
    for (const auto& [lv95, lv03] : {std::pair<std::string, std::string>{"\t2612", "\t612"}, {"\t1198", "\t198"}}) {
        for (std::size_t at = text.find(lv95, from); at != std::string::npos && at < to; at = text.find(lv95, at)) {
            text.replace(at, lv95.size(), lv03);
            to -= lv95.size() - lv03.size();
        }
    }
    return text;
}

// The bytes of the Windows-1252 text as UTF-16 little-endian, with or without the mark.
std::string Utf16(const std::string& text, bool mark)
{
    const QString unicode = QString::fromUtf8(platform::Cp1252ToUtf8(text));
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (const QChar c : unicode) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

class ProjectOpenTest : public front_end_test::ExampleFormsTest {
protected:
    ProjectOpenTest() : ExampleFormsTest("quarvel-open-refusal") {}

    // The project opened as the main window opens it; the boxes go to `ui`.
    bool Open(const std::string& project) { return Main->OpenProjectInGui(mKernel, project); }

    std::string PathsFile() const { return ReadBytes(mTemp.File("Paths.txt")); }

    static std::vector<std::string> Favourites()
    {
        std::vector<std::string> captions;
        for (int i = 0; i < 10; ++i)
            captions.push_back(FavouriteCaption(Main->MenuFavorites, i));
        return captions;
    }

    // The example saved with a shooting house that has only a name, which the calculation
    // library refuses.
    std::string SaveWithUnfinishedHouse(const std::string& file)
    {
        ScriptedUi ui({mrYes, mrYes, mrYes});
        EXPECT_TRUE(Open(mProject));
        CQelBrowser& browser = CQelBrowser::Instance();
        for (uint32_t i = 0; i < browser.Groups().size(); ++i)
            if (browser.Groups()[i].GetKey() == cGroupSchuetzenhaus)
                browser.ChangePage(i);
        auto* name = Browser->findChild<TQelEdit*>("qelSh0");
        EXPECT_NE(name, nullptr);
        if (name != nullptr)
            name->SetText("Neues Haus");
        Group(cGroupSchuetzenhaus).CommitCurrent();
        browser.SetProjectFile(file);
        EXPECT_TRUE(QelSave());
        return ReadBytes(file);
    }
};

// ---- the other Swiss frame

// The example with its receivers, sources, obstacles and noise map written in LV03 on its
// LV95 terrain, and a seventh receiver whose place is not set yet; with `edgeHouse` also a
// shooting house in LV03 whose left base lies 3 m inside the terrain's western edge, where
// the library finds no ground under it.
std::string MixedExample(const std::string& stored, bool edgeHouse)
{
    std::string mixed = ToLv03(stored);
    const std::string receivers = M + M + M + "Empfangspunkt\r\n" + M + "N" + M + "\t6\r\n";
    const std::size_t at = mixed.find(receivers);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the example has no six receivers";
        return mixed;
    }
    mixed.replace(at, receivers.size(),
                  M + M + M + "Empfangspunkt\r\n" + M + "N" + M + "\t7\r\n\r\n" + M + M + "Empfangspunkt\r\n" + M +
                      "Name" + M + "\tEP7 offen" + M + "\r\n#" + M + "Bemerkung" + M + "\t" + M + "\r\n" + M +
                      "Geb\xE4ude" + M + "\t" + M + "\r\n" + M + "Koor" + M + "\tNaN\tNaN\tNaN\r\n");
    if (edgeHouse) {
        const std::string houses = M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t0\r\n";
        const std::size_t h = mixed.find(houses);
        if (h == std::string::npos) {
            ADD_FAILURE() << "the example has shooting houses";
            return mixed;
        }
        std::string house = M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t1\r\n\r\n" + M + M +
                            "Sch\xFCtzenhaus\r\n" + M + "Name" + M + "\tRandhaus" + M + "\r\n#" + M + "Bemerkung" +
                            M + "\t" + M + "\r\n" + M + "BaseL" + M + "\t612003\t198500\t2\r\n" + M + "BaseR" + M +
                            "\t612003\t198520\r\n";
        for (const char* field : {"Tiefe\t6", "FirstX\t3", "FirstH\t4", "BlendeLX\t0", "BlendeLH\t0", "BlendeRX\t0",
                                  "BlendeRH\t0"}) {
            const std::string text = field;
            house += M + text.substr(0, text.find('\t')) + M + text.substr(text.find('\t')) + "\r\n";
        }
        for (const char* field : {"OberflTypHaus", "OberflTypBlendeL", "OberflTypBlendeR"})
            house += M + field + M + "\t1" + M + "\r\n";
        mixed.replace(h, houses.size(), house);
    }
    return mixed;
}

// The calculation's verdict on a project whose place of an element the runs' table refuses
// (a receiver or a house not placed yet), as the open says it first: the kernel's words,
// naming the file, and what the front end does with the project.
std::string UnplacedVerdict(const std::string& file)
{
    const std::optional<RWlpLayoutFault> fault = CTriformCombinedInputs::KernelValueFault(CProjectText::FromFile(file));
    CProjectText::ForgetLastFile();
    EXPECT_TRUE(fault && fault->Kind == EWlpLayoutFault::ValueMissing);
    return fault ? msgBadErrReading.Text() + file + "; " + fault->Text() : std::string();
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

// The groups the alignment names for the mixed example.
std::string AlignedGroups(bool edgeHouse)
{
    return msg8011.Text() + "; " + msg8012.Text() + (edgeHouse ? "; " + msg8013.Text() : "") + "; " +
           msg8015.Text() + "; " + msg8022.Text();
}

// Every point of the mixed example is where the LV95 example has it: the LV03 numbers of the
// file plus the offsets; the receiver without a place has none.
void ExpectAligned()
{
    const CQel& ep1 = Named(cGroupEmpfangspunkt, "EP1 Feld");
    EXPECT_EQ(Koor(ep1, "Koor").X(), 612600.0 + 2000000.0);
    EXPECT_EQ(Koor(ep1, "Koor").Y(), 198700.0 + 1000000.0);
    EXPECT_EQ(Koor(ep1, "Koor").H(), 4.0);
    EXPECT_FALSE(Koor(Named(cGroupEmpfangspunkt, "EP7 offen"), "Koor").Valid());
    const CQel& pistol = Named(cGroupQuelle, "Pistolenstand");
    EXPECT_EQ(Koor(pistol, "Ziel").X(), 612625.0 + 2000000.0);
    EXPECT_EQ(Koor(pistol, "Ziel").Y(), 198440.0 + 1000000.0);
    AV4 wall;
    CQelBrowser::FindField(Group(cGroupHindernis).Elements()[0].get(), "Koor")->GetPoly(wall);
    ASSERT_EQ(wall.size(), 2u);
    EXPECT_EQ(wall[0].x, 612570.0 + 2000000.0);
    EXPECT_EQ(wall[0].y, 198380.0 + 1000000.0);
}

// The library takes the mixed example (it brings the walls into the terrain's frame itself):
// the project opens, its points moved into the terrain's frame, with the line and the box that
// say so. Saved, it opens again without either, with the library's buildings.
TEST_F(ProjectOpenTest, AProjectInTheOtherFrameThanItsTerrainOpensAligned)
{
    const std::string file = mData + "Gemischt.wlp";
    WriteBytes(file, MixedExample(mStored, false));
    ASSERT_EQ(ReadBytes(file).find("\t2612"), std::string::npos);
    const std::string note = msg8576.Text() + " (" + AlignedGroups(false) + ")";
    // The seventh receiver not placed yet: the calculation's verdict first.
    std::string verdict = UnplacedVerdict(file);
    {
        ScriptedUi ui;
        ASSERT_TRUE(Open(file));
        EXPECT_NE(std::find(ui.info.begin(), ui.info.end(), note), ui.info.end());
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[0].text, verdict + "\n" + msg8427c.Text());
        EXPECT_EQ(ui.boxes[1].text, note + ". " + msg8644.Text());
        EXPECT_EQ(ui.boxes[1].caption, msgLV03.Text() + "/" + msgLV95.Text());
    }
    EXPECT_TRUE(Main->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), file);
    ExpectAligned();
    {
        ScriptedUi ui({mrYes, mrYes, mrYes});
        Main->Projektspeichern1Click();
    }
    EXPECT_EQ(ReadBytes(file).find("\t612600"), std::string::npos);
    // Opened again: no alignment; the receiver is still to be placed.
    verdict = UnplacedVerdict(file);
    {
        ScriptedUi ui;
        ASSERT_TRUE(Open(file));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, verdict + "\n" + msg8427c.Text());
        EXPECT_EQ(std::find_if(ui.info.begin(), ui.info.end(),
                               [](const std::string& line) { return StartsWith(line, msg8576.Text()); }),
                  ui.info.end());
        EXPECT_NE(std::find(ui.info.begin(), ui.info.end(), verdict), ui.info.end());
    }
    ExpectAligned();
    EXPECT_GT(Group("Gebaeude").Elements().size(), 1u);
}

// The extent the calculation library takes a terrain file's heights over, read from the file's
// header: from the centre of its first cell, as many cells wide and high as the file holds.
struct RHeights {
    double west = 0, east = 0, south = 0, north = 0;
};

RHeights HeightsOf(const std::string& terrain)
{
    std::istringstream in(terrain);
    std::string key;
    double columns = 0, rows = 0, x = 0, y = 0, cell = 0;
    in >> key >> columns >> key >> rows >> key >> x >> key >> y >> key >> cell;
    return {x + cell / 2, x + cell / 2 + columns * cell, y + cell / 2, y + cell / 2 + rows * cell};
}

// The library's refusal of an obstacle's vertex and of a shooting house's point the terrain
// gives no height at.
std::string VertexOff(const RHeights& t, const std::string& wall, int vertex, double x, double y)
{
    return Format(msg8432a, {msg8015.Text(), wall, vertex, x, y, t.west, t.east, t.south, t.north});
}

std::string HouseOff(const RHeights& t, const std::string& house, double x, double y)
{
    return Format(msg8432b, {msg8013.Text(), house, x, y, t.west, t.east, t.south, t.north});
}

// The information window names the problems after the line that the project was loaded with
// errors, and does not say it was not loaded.
void ExpectNamedInInformation(const ScriptedUi& ui, const std::vector<std::string>& problems)
{
    const auto at = std::find(ui.info.begin(), ui.info.end(), msg8513a.Text());
    ASSERT_NE(at, ui.info.end());
    ASSERT_GE(static_cast<std::size_t>(ui.info.end() - at), problems.size() + 1);
    EXPECT_EQ(std::vector<std::string>(at + 1, at + 1 + static_cast<std::ptrdiff_t>(problems.size())), problems);
    EXPECT_EQ(std::find(ui.info.begin(), ui.info.end(), msg8513b.Text()), ui.info.end());
}

bool AlignmentLine(const std::string& line)
{
    return StartsWith(line, msg8576.Text());
}

// The library cannot build the mixed example's shooting house, whose left base lies 3 m inside
// the terrain's western edge, within half a cell of it, where the terrain gives no height. The
// project opens: the house named in the library's box, then the points aligned with the line
// and the box. Saved, the file needs no alignment and opens again, the house named once more;
// with the house moved into the terrain it opens without a box.
TEST_F(ProjectOpenTest, AProjectTheLibraryStopsAtOpensAlignedWhenItsPointsAreInTheOtherFrame)
{
    const std::string file = mData + "Gemischt mit Haus.wlp";
    WriteBytes(file, MixedExample(mStored, true));
    const std::string note = msg8576.Text() + " (" + AlignedGroups(true) + ")";
    // The house's point is named as the file writes it: in LV03 as the mixed example holds it,
    // in LV95 once the save has aligned it.
    const RHeights heights = HeightsOf(ReadBytes(mData + "Gelaende.txt"));
    const std::string written = HouseOff(heights, "Randhaus", 612003, 198500);
    const std::string house = HouseOff(heights, "Randhaus", 2612003, 1198500);
    // The seventh receiver not placed yet: the calculation's verdict first.
    const std::string verdict = UnplacedVerdict(file);
    {
        ScriptedUi ui;
        ASSERT_TRUE(Open(file));
        ASSERT_EQ(ui.boxes.size(), 3u);
        EXPECT_EQ(ui.boxes[0].text, verdict + "\n" + msg8427c.Text());
        EXPECT_EQ(ui.boxes[1].text, msg8432.Text() + "\n" + written);
        EXPECT_EQ(ui.boxes[2].text, note + ". " + msg8644.Text());
        EXPECT_EQ(ui.boxes[2].caption, msgLV03.Text() + "/" + msgLV95.Text());
        EXPECT_NE(std::find(ui.info.begin(), ui.info.end(), note), ui.info.end());
        ExpectNamedInInformation(ui, {verdict, written});
    }
    EXPECT_TRUE(Main->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), file);
    ExpectAligned();
    const CQel& randhaus = Named(cGroupSchuetzenhaus, "Randhaus");
    EXPECT_EQ(Koor(randhaus, "BaseL").X(), 612003.0 + 2000000.0);
    EXPECT_EQ(Koor(randhaus, "BaseL").Y(), 198500.0 + 1000000.0);
    EXPECT_EQ(Koor(randhaus, "BaseR").X(), 612003.0 + 2000000.0);
    // The library's buildings are there all the same.
    EXPECT_GT(Group("Gebaeude").Elements().size(), 1u);
    {
        ScriptedUi ui({mrYes, mrYes, mrYes});
        Main->Projektspeichern1Click();
    }
    {
        // The seventh receiver is still to be placed.
        const std::string again = UnplacedVerdict(file);
        ScriptedUi ui;
        ASSERT_TRUE(Open(file));
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[0].text, again + "\n" + msg8427c.Text());
        EXPECT_EQ(ui.boxes[1].text, msg8432.Text() + "\n" + house);
        EXPECT_EQ(std::find_if(ui.info.begin(), ui.info.end(), AlignmentLine), ui.info.end());
        ExpectNamedInInformation(ui, {again, house});
    }
    EXPECT_TRUE(Main->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), file);
    ExpectAligned();

    // The house moved 10 m east, into the terrain.
    const CQel& moved = Named(cGroupSchuetzenhaus, "Randhaus");
    CQelBrowser::FindField(&moved, "BaseL")->SetV3(CV3{2612013, 1198500, 2});
    CQelBrowser::FindField(&moved, "BaseR")->SetV2(CV2{2612013, 1198520});
    {
        ScriptedUi ui({mrYes, mrYes, mrYes});
        Main->Projektspeichern1Click();
    }
    // Only the receiver still to be placed is named.
    const std::string last = UnplacedVerdict(file);
    ScriptedUi ui({mrYes});
    ASSERT_TRUE(Open(file));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, last + "\n" + msg8427c.Text());
    EXPECT_EQ(std::find_if(ui.info.begin(), ui.info.end(), AlignmentLine), ui.info.end());
    ExpectNamedInInformation(ui, {last});
    EXPECT_EQ(Koor(Named(cGroupSchuetzenhaus, "Randhaus"), "BaseL").X(), 2612013.0);
}

// The library refuses the shooting house for want of its base line (a house the front end
// saved with only its name). The project opens all the same with the library's words in its
// box and in the information window, its receivers aligned into the terrain's frame, so that
// the house can be completed or deleted.
TEST_F(ProjectOpenTest, AProjectTheLibraryRefusesForAnotherReasonOpensWithTheProblemNamed)
{
    const std::string house = mData + "Haus.wlp";
    std::string bytes = SaveWithUnfinishedHouse(house);
    const std::size_t from = bytes.find(M + M + M + "Empfangspunkt");
    const std::size_t to = bytes.find(M + M + M + "Quelle");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    bytes = ToLv03(bytes, from, to);
    ASSERT_NE(bytes.find("\t612600"), std::string::npos);
    WriteBytes(house, bytes);

    {
        ScriptedUi ui;
        ASSERT_TRUE(Open(mProject));
    }
    // The house not placed yet: the calculation's verdict first.
    const std::string verdict = UnplacedVerdict(house);
    ScriptedUi ui;
    EXPECT_TRUE(Open(house));
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, verdict + "\n" + msg8427c.Text());
    EXPECT_EQ(ui.boxes[1].text, msg8432.Text() + "\n" + msg4204.Text() + "Neues Haus");
    EXPECT_EQ(ui.boxes[2].caption, msgLV03.Text() + "/" + msgLV95.Text());
    ExpectNamedInInformation(ui, {verdict, msg4204.Text() + "Neues Haus"});
    EXPECT_TRUE(Main->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), house);
    EXPECT_EQ(Koor(Named(cGroupEmpfangspunkt, "EP1 Feld"), "Koor").X(), 2612600.0);
    EXPECT_EQ(Name(*Group(cGroupSchuetzenhaus).Elements()[0]), "Neues Haus");
}

// ---- an obstacle off the terrain

// The example with the first vertex of "Laermschutzwand Sued" at (x, y).
std::string WithWallVertex(const std::string& stored, const std::string& x, const std::string& y)
{
    const std::string vertex = "\t2612570\t1198380\t 4\t 0\r\n";
    std::string text = stored;
    const std::size_t at = text.find(vertex);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the example's wall has moved";
        return text;
    }
    return text.replace(at, vertex.size(), "\t" + x + "\t" + y + "\t 4\t 0\r\n");
}

// The terrain without its `columns` western columns, as a smaller cut of the same model.
std::string CutWest(const std::string& terrain, int columns)
{
    std::istringstream in(terrain);
    std::string key, text;
    double cells = 0, rows = 0, x = 0, y = 0, cell = 0, none = 0;
    in >> key >> cells >> key >> rows >> key >> x >> key >> y >> key >> cell >> key >> none;
    std::ostringstream head;
    head << "ncols " << cells - columns << "\r\nnrows " << rows << "\r\nxllcorner " << x + columns * cell
         << "\r\nyllcorner " << y << "\r\ncellsize " << cell << "\r\nNODATA_value " << none << "\r\n";
    text = head.str();
    for (int r = 0; r < rows; ++r) {
        std::string value, line;
        for (int c = 0; c < cells && in >> value; ++c)
            if (c >= columns)
                line += (line.empty() ? "" : " ") + value;
        text += line + "\r\n";
    }
    return text;
}

// The built kernel run on the project (points, muzzle blasts) with the example's program
// files; its exit code, its console in `console`.
int RunKernel(TempFolder& temp, const std::string& project, std::string& console)
{
    const std::string prog = temp.File("rechnen/");
    if (!fs::exists(prog)) {
        const fs::path example = (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal();
        fs::copy(example / "Programm", prog, fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"})
            fs::copy_file(fs::path(QUARVEL_BIN_DIR) / file, prog + file);
    }
    const std::string output = temp.File("kernel.txt");
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = fs::path(project).parent_path().string();
    const platform::SpawnResult result = platform::SpawnAndWait({prog + "quarvel_Kernel", project, "P", "B"}, options);
    close(fd);
    console = ReadBytes(output);
    return result.started ? result.exitCode : -1;
}

// How often `part` occurs in `text`.
std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A wall whose vertex the terrain gives no height at (10 m west of it, within half a cell of
// its edge, or beyond a smaller cut of the terrain) does not lock the user out: the project
// opens with the wall, its vertex, the coordinates and the terrain's extent named in one box
// and in the information window; the vertex moved into the terrain, the saved file opens
// without a box. The kernel refuses the file with the wall off the terrain and computes it
// mended.
TEST_F(ProjectOpenTest, AWallOffTheTerrainOpensNamedAndMendedOpensAndComputes)
{
    const std::string terrainFile = mData + "Gelaende.txt";
    const std::string terrain = ReadBytes(terrainFile);
    const std::string cut = CutWest(terrain, 60);
    struct Row {
        const char* name;
        std::string project;
        std::string terrain;
        double x, y;   // the vertex off the terrain
        double mended; // its x in the terrain
        // Buildings west of the smaller cut: named after the wall, at every opening.
        std::size_t buildingsOff = 0;
    };
    const Row rows[] = {
        {"10 m west of the terrain", WithWallVertex(mStored, "2611990", "1198380"), terrain, 2611990, 1198380,
         2612570},
        {"within half a cell of its edge", WithWallVertex(mStored, "2612001", "1198380"), terrain, 2612001, 1198380,
         2612570},
        {"beyond a smaller cut of the terrain", mStored, cut, 2612570, 1198380, 2612610, 3},
    };
    ASSERT_EQ(HeightsOf(cut).west, 2612605.0);
    std::size_t buildings = 0;
    {
        ScriptedUi ui;
        ASSERT_TRUE(Open(mProject));
        buildings = Group("Gebaeude").Elements().size();
        ASSERT_GT(buildings, 1u);
    }
    const std::string file = mData + "Wand.wlp";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(terrainFile, row.terrain);
        WriteBytes(file, row.project);
        const std::string named = VertexOff(HeightsOf(row.terrain), "Laermschutzwand Sued", 1, row.x, row.y);
        {
            ScriptedUi ui;
            ASSERT_TRUE(Open(file));
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text.rfind(msg8432.Text() + "\n" + named, 0), 0u) << ui.boxes[0].text;
            EXPECT_EQ(CountOf(ui.boxes[0].text, "\n" + msg8016.Text() + " '"), row.buildingsOff) << ui.boxes[0].text;
            ExpectNamedInInformation(ui, {named});
        }
        EXPECT_TRUE(Main->ProjectOpen());
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), file);
        EXPECT_NO_THROW(Named(cGroupHindernis, "Kugelfangwand"));
        const CQel& wall = Named(cGroupHindernis, "Laermschutzwand Sued");
        AV4 points;
        CQelBrowser::FindField(&wall, "Koor")->GetPoly(points);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0].x, row.x);
        if (row.terrain == terrain) {
            EXPECT_EQ(Group("Gebaeude").Elements().size(), buildings) << "the library's buildings";
        }

        // The vertex moved into the terrain.
        points[0].x = row.mended;
        CQelBrowser::FindField(&wall, "Koor")->SetPoly(points);
        {
            ScriptedUi ui({mrYes, mrYes, mrYes});
            Main->Projektspeichern1Click();
        }
        ScriptedUi ui;
        ASSERT_TRUE(Open(file));
        EXPECT_EQ(ui.boxes.empty(), row.buildingsOff == 0);
        EXPECT_EQ(std::find(ui.info.begin(), ui.info.end(), msg8513.Text()) != ui.info.end(), row.buildingsOff == 0);
        CQelBrowser::FindField(&Named(cGroupHindernis, "Laermschutzwand Sued"), "Koor")->GetPoly(points);
        EXPECT_EQ(points[0].x, row.mended);
    }

    // The calculation refuses the wall off the terrain as long as it is there.
    WriteBytes(terrainFile, terrain);
    const std::string off = mData + "Wand aussen.wlp";
    WriteBytes(off, rows[0].project);
    std::string console;
    EXPECT_NE(RunKernel(mTemp, off, console), 0) << console;
    // It names the wall and its point in the project's coordinates, not the height model's.
    EXPECT_NE(console.find("'Laermschutzwand Sued': Punkt 1 ("), std::string::npos) << console;
    EXPECT_EQ(console.find("CDhmMap.ExactH"), std::string::npos) << console;
    EXPECT_EQ(RunKernel(mTemp, file, console), 0) << console;
}

// ---- a shooting house off the terrain

// The example with one shooting house behind the 300 m stand, its base line on the terrain,
// facing south: its depth of `depth` m reaches back north.
std::string WithHouseBehindTheStand(const std::string& stored, const std::string& depth)
{
    const std::string houses = M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t0\r\n";
    std::string text = stored;
    const std::size_t at = text.find(houses);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the example has shooting houses";
        return text;
    }
    std::string house = M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t1\r\n\r\n" + M + M + "Sch\xFCtzenhaus\r\n" +
                        M + "Name" + M + "\tSchiesshaus 300m" + M + "\r\n#" + M + "Bemerkung" + M + "\t" + M + "\r\n" +
                        M + "BaseL" + M + "\t2612600\t1198490\t2.5\r\n" + M + "BaseR" + M + "\t2612590\t1198490\r\n" +
                        M + "Tiefe" + M + "\t" + depth + "\r\n";
    for (const char* field : {"FirstX\t3", "FirstH\t4", "BlendeLX\t0", "BlendeLH\t0", "BlendeRX\t0", "BlendeRH\t0"}) {
        const std::string line = field;
        house += M + line.substr(0, line.find('\t')) + M + line.substr(line.find('\t')) + "\r\n";
    }
    for (const char* field : {"OberflTypHaus", "OberflTypBlendeL", "OberflTypBlendeR"})
        house += M + field + M + "\t1" + M + "\r\n";
    return text.replace(at, houses.size(), house);
}

// A shooting house whose depth reaches past the terrain's northern edge is the first and only
// element the calculation library stops at. The project opens with the house named once, in
// one line of the box and of the information window, at the point where the calculation's
// reading finds it off the terrain (behind its left base point, 1000 m north of it); 10 m
// deep, it opens without a box.
TEST_F(ProjectOpenTest, AShootingHouseReachingOffTheTerrainIsNamedOnce)
{
    const std::string file = mData + "Schiesshaus.wlp";
    WriteBytes(file, WithHouseBehindTheStand(mStored, "1000"));
    const RHeights heights = HeightsOf(ReadBytes(mData + "Gelaende.txt"));
    ASSERT_GT(1198490.0 + 1000, heights.north);
    const std::string named = HouseOff(heights, "Schiesshaus 300m", 2612600, 1199490);
    {
        ScriptedUi ui;
        ASSERT_TRUE(Open(file));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg8432.Text() + "\n" + named);
        EXPECT_EQ(CountOf(ui.boxes[0].text, "Schiesshaus 300m"), 1u) << ui.boxes[0].text;
        ExpectNamedInInformation(ui, {named});
        std::size_t lines = 0;
        for (const std::string& line : ui.info)
            lines += CountOf(line, "Schiesshaus 300m");
        EXPECT_EQ(lines, 1u);
    }
    EXPECT_TRUE(Main->ProjectOpen());
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), file);
    EXPECT_EQ(Koor(Named(cGroupSchuetzenhaus, "Schiesshaus 300m"), "BaseL").Y(), 1198490.0);

    WriteBytes(file, WithHouseBehindTheStand(mStored, "10"));
    ScriptedUi ui;
    ASSERT_TRUE(Open(file));
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
    EXPECT_NE(std::find(ui.info.begin(), ui.info.end(), msg8513.Text()), ui.info.end());
}

// ---- refusals from the open command and the favourites

struct RRefusedFile {
    const char* name;
    std::string file;
    std::string box;
};

class ProjectOpenRefusalTest : public ProjectOpenTest {
protected:
    // The files refused, each with the one box that refuses it.
    std::vector<RRefusedFile> RefusedFiles()
    {
        const std::string utf16 = mData + "Unicode.wlp";
        WriteBytes(utf16, Utf16(mStored, true));
        const std::string utf16le = mData + "Unicode ohne Marke.wlp";
        WriteBytes(utf16le, Utf16(mStored, false));
        // Cut inside the name of the last source and of the last receiver (every element
        // counted has begun).
        const std::string cutSource = mData + "Gekuerzt Quelle.wlp";
        EXPECT_NE(mStored.find("Sprengplatz"), std::string::npos);
        WriteBytes(cutSource, mStored.substr(0, mStored.find("Sprengplatz") + 6));
        const std::string cutReceiver = mData + "Gekuerzt Empfangspunkt.wlp";
        EXPECT_NE(mStored.find("EP6 Felsfuss"), std::string::npos);
        WriteBytes(cutReceiver, mStored.substr(0, mStored.find("EP6 Felsfuss") + 8));
        // Cut where a counted element has not begun yet: after "Pisto" of the second of three
        // sources, and inside the third of six receivers.
        const std::string cutPistol = mData + "Gekuerzt Pistole.wlp";
        WriteBytes(cutPistol, mStored.substr(0, mStored.find("Pistolenstand") + 5));
        const std::string cutFarm = mData + "Gekuerzt Hof.wlp";
        WriteBytes(cutFarm, mStored.substr(0, mStored.find("EP3 Hof Sonnhalde") + 7));
        return {
            {"UTF-16 with its mark", utf16, msg8433a.Text() + "\n" + utf16},
            {"UTF-16 little-endian without a mark", utf16le, msg8433a.Text() + "\n" + utf16le},
            // A cut inside a line is named at that line, as every reader of a project names it.
            {"cut in the sources", cutSource, test_support::CutProjectBox(cutSource, ReadBytes(cutSource))},
            {"cut in the receivers", cutReceiver, test_support::CutProjectBox(cutReceiver, ReadBytes(cutReceiver))},
            {"cut after the beginning of a source's name", cutPistol,
             test_support::CutProjectBox(cutPistol, ReadBytes(cutPistol))},
            {"cut in a receiver before the last", cutFarm, test_support::CutProjectBox(cutFarm, ReadBytes(cutFarm))},
        };
    }

    // The example shown, its file the newest favourite and the refused one the second, and
    // "Paths.txt" naming the example.
    void ShowExample(const std::string& refused)
    {
        ScriptedUi ui({mrYes});
        AnswerFileDialog(mProject);
        Main->Projektffnen1Click();
        ASSERT_TRUE(Main->ProjectOpen());
        ASSERT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
        MoveFavouriteToTop(Main->MenuFavorites, refused);
        MoveFavouriteToTop(Main->MenuFavorites, mProject);
        ASSERT_EQ(PathsFile(), mData + "\r\n" + mTemp.File("kernel/") + "\r\n");
    }

    static void AnswerFileDialog(const std::string& file)
    {
        AnswerNextModal([file](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            const QFileInfo info(ToQString(file));
            dialog->setDirectory(info.path());
            dialog->selectFile(info.fileName());
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(info.fileName());
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
};

TEST_F(ProjectOpenRefusalTest, ARefusedOpenSaysSoAndChangesNeitherPathsNorFavourites)
{
    for (const RRefusedFile& row : RefusedFiles()) {
        for (const bool fromFavourites : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (fromFavourites ? " from the favourites" : " from the open command"));
            ASSERT_NO_FATAL_FAILURE(ShowExample(row.file));
            const std::string paths = PathsFile();
            const std::vector<std::string> favourites = Favourites();
            ScriptedUi ui({mrYes});
            if (fromFavourites) {
                Main->MenuFavorites->actions()[1]->trigger();
            } else {
                AnswerFileDialog(row.file);
                Main->Projektffnen1Click();
            }
            // The question whether to leave the project shown, then the one refusal.
            ASSERT_EQ(ui.boxes.size(), 2u);
            EXPECT_EQ(ui.boxes[0].text, fromFavourites ? msg8211.Text() : msg8207.Text());
            EXPECT_EQ(ui.boxes[1].text, row.box);
            // Each is refused before anything of it is read: no opening begins.
            EXPECT_EQ(std::find(ui.info.begin(), ui.info.end(), msg8512.Text()), ui.info.end());
            EXPECT_EQ(std::find(ui.info.begin(), ui.info.end(), msg8513.Text()), ui.info.end());
            EXPECT_TRUE(Main->ProjectOpen());
            EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), mProject);
            EXPECT_EQ(PathsFile(), paths);
            EXPECT_EQ(Favourites(), favourites);
        }
    }
}

// The line of the refusal is in the run's language.
TEST_F(ProjectOpenRefusalTest, TheLineOfARefusalIsInTheRunsLanguage)
{
    // Cut after the whole name line of the last source: the text follows the rule of the
    // groups, and the reading finds the source's fields missing.
    const std::string cut = mData + "Gekuerzt.wlp";
    WriteBytes(cut, mStored.substr(0, mStored.find("\r\n", mStored.find("Sprengplatz")) + 2));
    const std::string lines[] = {"Das Projekt wurde nicht geladen", "Le projet n'a pas \xE9t\xE9 charg\xE9",
                                 "Il progetto non \xE8 stato caricato"};
    for (const int32_t language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        gLang = language;
        ScriptedUi ui;
        EXPECT_FALSE(Open(cut));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find(cut), std::string::npos);
        // Then the box's words, which name the file and the line.
        ASSERT_GE(ui.info.size(), 4u);
        EXPECT_EQ(ui.info[ui.info.size() - 4], lines[language]);
        EXPECT_EQ(ui.info[ui.info.size() - 3], ui.boxes[0].text);
    }
    gLang = 0;
}

// A successful open from the favourites makes it the newest favourite and the project
// "Paths.txt" remembers.
TEST_F(ProjectOpenRefusalTest, ASuccessfulOpenFromTheFavouritesMovesItUp)
{
    const std::string other = mData + "Kopie.wlp";
    WriteBytes(other, mStored);
    ASSERT_NO_FATAL_FAILURE(ShowExample(other));
    ScriptedUi ui({mrYes});
    Main->MenuFavorites->actions()[1]->trigger();
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), other);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 0), other);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 1), mProject);
    EXPECT_EQ(PathsFile(), other + "\r\n" + mKernel + "\r\n");
}

} // namespace
