// Opening through the whole front end (the forms as the start-up makes them, the example in a
// data folder) a project that every run of the calculation refuses for a value or for a group
// without the elements the runs need: the project opens, so that the user can mend it, with
// one box that gives the calculation's verdict in the kernel's words (the file, the line, the
// field and the value as the table of needs words them, or the group in the kernel's words),
// and the information window lists it among what the opening could not load. A group one kind
// of run does without opens without a word. The save's question then names what the
// calculation refuses of the text it would write in the words the table gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/main/Main.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ExampleFormsTest.h"
#include "platform/tests/support/TempFolder.h"
#include "project/Inputstriformcombined.h"

namespace project_open_verdict_test {

using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::WriteBytes;

const std::string M = "\xA8";

class ProjectOpenVerdictTest : public front_end_test::ExampleFormsTest {
protected:
    ProjectOpenVerdictTest() : ExampleFormsTest("quarvel-open-verdict") {}

    // `text` with `from` replaced by `to` once; a failure when `from` is not there.
    static std::string Edited(std::string text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not in the example: " << from;
            return text;
        }
        return text.replace(at, from.size(), to);
    }

    // The number (from 1) of the first line of `text` that begins with `start`.
    static int64_t LineOf(const std::string& text, const std::string& start)
    {
        int64_t number = 1;
        for (std::size_t from = 0; from < text.size(); ++number) {
            if (text.compare(from, start.size(), start) == 0)
                return number;
            const std::size_t end = text.find("\r\n", from);
            from = end == std::string::npos ? text.size() : end + 2;
        }
        return 0;
    }

    // The group `key` of the example without its elements ("N" 0).
    std::string Emptied(const std::string& text, const std::string& key) const
    {
        const std::string head = M + M + M + key + "\r\n" + M + "N" + M + "\t";
        const std::size_t from = text.find(head);
        const std::size_t to = text.find("\r\n\r\n\r\n", from);
        if (from == std::string::npos || to == std::string::npos) {
            ADD_FAILURE() << "no group " << key;
            return text;
        }
        return text.substr(0, from) + head + "0" + text.substr(to);
    }
};

// The kernel's words for the first value its run refuses in `file` (a run of the receiver
// points with the weather situations, which reads every value but the noise map's; the noise
// map's own run for its values), with the kind of fault and the line it names.
struct RVerdict {
    std::string text;  // as the kernel refuses the project: the file, then the words
    std::string words; // the table's words alone
    std::optional<EWlpLayoutFault> kind;
    int64_t line = 0;
};

RVerdict KernelValueVerdict(const std::string& file, bool raster)
{
    const std::optional<RWlpLayoutFault> fault = FirstValueFault(
        CProjectText::FromFile(file), RProjectRun{EProjectReader::Kernel, raster, true});
    CProjectText::ForgetLastFile();
    if (!fault)
        return {};
    return {msgBadErrReading.Text() + file + "; " + fault->Text(), fault->Text(), fault->Kind, fault->LineNumber};
}

TEST_F(ProjectOpenVerdictTest, AProjectEveryRunRefusesOpensWithTheCalculationsVerdict)
{
    const std::string wall = M + "Koor" + M + "\t2\r\n\t2612905\t1198480\t 5\t 0\r\n\t2612905\t1198520\t 5\t 0\r\n";
    const std::string day = M + "Haeuf_Tag" + M + "\t0.5\r\n";
    const std::string target = M + "Ziel" + M + "\t2612420\t1198620\t0.5\r\n";
    const std::string raster = M + "Raster" + M + "\t20\r\n";
    const std::string file = mData + "Verdikt.wlp";
    enum class EGroups { None, NoSource, NoReceiverNorMap };
    struct Row {
        const char* name;
        std::string text;
        std::string line;          // the start of the line at fault; empty: a group's count
        EWlpLayoutFault kind{};    // what the table finds there
        bool raster = false;       // only the noise map's run reads the value
        EGroups groups = EGroups::None;
        std::string library{};     // the library's box for the element it cannot build after it
        std::string saved{};       // the line as the save writes it; empty: as the file holds it
        bool refused = false;      // a count that is no whole number: the opening names its line
    };
    const std::vector<Row> rows = {
        {"a wall's Koor 0 without a point line", Edited(mStored, wall, M + "Koor" + M + "\t0\r\n"), M + "Koor" + M + "\t0",
         EWlpLayoutFault::OutOfRange, false, EGroups::None, msg8432.Text() + "\n" + msg4166.Text() + "Kugelfangwand"},
        {"a wall's Koor 0.5 without a point line", Edited(mStored, wall, M + "Koor" + M + "\t0.5\r\n"),
         M + "Koor" + M + "\t0.5", EWlpLayoutFault::OutOfRange, false, EGroups::None, "", "", true},
        {"a day share -0.5", Edited(mStored, day, M + "Haeuf_Tag" + M + "\t-0.5\r\n"), M + "Haeuf_Tag" + M + "\t-0.5",
         EWlpLayoutFault::OutOfRange},
        {"a day share NaN", Edited(mStored, day, M + "Haeuf_Tag" + M + "\tNaN\r\n"), M + "Haeuf_Tag" + M + "\tNaN",
         EWlpLayoutFault::ValueMissing},
        {"a detonation's target x y NaN", Edited(mStored, target, M + "Ziel" + M + "\t2612420\t1198620\tNaN\r\n"),
         M + "Ziel" + M + "\t2612420\t1198620\tNaN", EWlpLayoutFault::ValueMissing},
        {"a day share and a second value", Edited(mStored, day, M + "Haeuf_Tag" + M + "\t0.5\t0.7\r\n"),
         M + "Haeuf_Tag" + M + "\t0.5\t0.7", EWlpLayoutFault::ExtraValue, false, EGroups::None, "",
         M + "Haeuf_Tag" + M + "\t0.5"},
        {"a raster spacing and a second value", Edited(mStored, raster, M + "Raster" + M + "\t20\t10\r\n"),
         M + "Raster" + M + "\t20\t10", EWlpLayoutFault::ExtraValue, true, EGroups::None, "",
         M + "Raster" + M + "\t20"},
        {"no source", Emptied(mStored, "Quelle"), "", {}, false, EGroups::NoSource},
        {"no receiver point and no noise map", Emptied(Emptied(mStored, "Empfangspunkt"), "L\xE4rmkarte"), "", {},
         false, EGroups::NoReceiverNorMap},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(file, row.text);
        std::vector<std::string> verdicts;
        if (!row.line.empty()) {
            const RVerdict value = KernelValueVerdict(file, row.raster);
            ASSERT_TRUE(value.kind.has_value());
            EXPECT_EQ(*value.kind, row.kind);
            EXPECT_EQ(value.line, LineOf(row.text, row.line));
            verdicts.push_back(value.text);
        } else if (row.groups == EGroups::NoSource) {
            verdicts.push_back(GroupElementsRefusal(project_groups::kSources, 0, file));
        } else {
            verdicts.push_back(GroupElementsRefusal(project_groups::kReceivers, 0, file));
            verdicts.push_back(GroupElementsRefusal(project_groups::kNoiseMap, 0, file));
        }
        std::string box;
        for (const std::string& verdict : verdicts)
            box += (box.empty() ? "" : "\n\n") + verdict;
        box += "\n" + msg8427c.Text();
        ScriptedUi ui;
        if (row.refused) {
            // Taken as 0 points it opened a wall without points; no one can tell what was meant.
            EXPECT_FALSE(Main->OpenProjectInGui(mKernel, file));
            ASSERT_EQ(ui.boxes.size(), 1u);
            const std::string& shown = ui.boxes.front().text;
            EXPECT_NE(shown.find(file), std::string::npos) << shown;
            EXPECT_NE(shown.find(std::to_string(LineOf(row.text, row.line))), std::string::npos) << shown;
            EXPECT_NE(shown.find("0.5"), std::string::npos) << shown;
            continue;
        }
        ASSERT_TRUE(Main->OpenProjectInGui(mKernel, file));
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), file);
        std::vector<std::string> texts;
        for (const auto& shown : ui.boxes)
            texts.push_back(shown.text);
        std::vector<std::string> expected{box};
        if (!row.library.empty())
            expected.push_back(row.library);
        EXPECT_EQ(texts, expected);
        // The information window lists each verdict under the line that the project was loaded
        // with errors.
        const auto loaded = std::find(ui.info.begin(), ui.info.end(), msg8513a.Text());
        ASSERT_NE(loaded, ui.info.end());
        for (const std::string& verdict : verdicts)
            EXPECT_NE(std::find(loaded, ui.info.end(), verdict), ui.info.end()) << verdict;
        // The save's question names what the calculation refuses of the text it writes (a wall's
        // count as the browser holds it, a value not given written empty) in the words the
        // kernel's table gives for that text; answered No, the file stays, answered Yes, the
        // file holds that text. A line's second value the save writes no more: no question.
        std::vector<std::string> asked;
        for (const int32_t answer : {mrNo, mrYes}) {
            ScriptedUi save({answer});
            const std::string before = ReadBytes(file);
            Main->Projektspeichern1Click();
            for (const auto& shown : save.boxes) {
                EXPECT_EQ(shown.kind, EBoxKind::YesNo);
                asked.push_back(shown.text);
            }
            if (answer == mrNo && !save.boxes.empty()) {
                EXPECT_EQ(ReadBytes(file), before);
            }
        }
        const std::string written = ReadBytes(file);
        const RVerdict value = KernelValueVerdict(file, row.raster);
        if (!row.saved.empty()) {
            EXPECT_TRUE(asked.empty());
            const std::string expected = Edited(row.text, row.line + "\r\n", row.saved + "\r\n");
            EXPECT_EQ(written.substr(written.find(M + "Start" + M)), expected.substr(expected.find(M + "Start" + M)));
            EXPECT_FALSE(value.kind.has_value());
            continue;
        }
        std::string lines;
        if (row.line.empty()) {
            for (const std::string& verdict : verdicts)
                lines += (lines.empty() ? "" : "\n") + verdict;
        } else {
            ASSERT_TRUE(value.kind.has_value());
            EXPECT_EQ(*value.kind, row.kind);
            lines = value.words;
        }
        EXPECT_EQ(asked, std::vector<std::string>(2, msg8430b.Text() + "\n\n" + lines + "\n\n" + msg8430c.Text()));
    }
}

// A project of receiver points without a noise map, or of a noise map without receiver
// points, is one a kind of run computes: it opens without a word.
TEST_F(ProjectOpenVerdictTest, AGroupOneKindOfRunDoesWithoutOpensSilently)
{
    const std::string file = mData + "Verdikt.wlp";
    for (const char* key : {"Empfangspunkt", "L\xE4rmkarte"}) {
        SCOPED_TRACE(key);
        WriteBytes(file, Emptied(mStored, key));
        ScriptedUi ui;
        ASSERT_TRUE(Main->OpenProjectInGui(mKernel, file));
        for (const auto& shown : ui.boxes)
            ADD_FAILURE() << shown.text;
        EXPECT_NE(std::find(ui.info.begin(), ui.info.end(), msg8513.Text()), ui.info.end());
    }
}

// The kernel's verdict on a project as the front end can know it without computing: the first
// value its runs refuse by their table, then every element its reading refuses, each in the
// kernel's words.
std::vector<std::string> KernelVerdict(const std::string& file)
{
    std::vector<std::string> verdict;
    if (const std::optional<RWlpLayoutFault> fault = CTriformCombinedInputs::KernelValueFault(CProjectText::FromFile(file)))
        verdict.push_back(fault->Text());
    for (const std::string& refused : CTriformCombinedInputs::RefusedElements(file))
        verdict.push_back(refused);
    CProjectText::ForgetLastFile();
    return verdict;
}

// A value not given in a place or a point (the front end's coordinate and polyline editors
// hold such values as not given) is saved as every program reads it as not given, at the end
// of its line: a project that holds one opens, is saved without a change, holds the bytes it
// held and opens again, and the kernel's verdict on it is the one on the original. Each
// original is the example (or the example with a shooting house, as the front end writes
// it) with one line edited by hand.
TEST_F(ProjectOpenVerdictTest, AValueNotGivenIsSavedAsReadAndOpensAgain)
{
    const std::string file = mData + "Nicht_angegeben.wlp";
    // The example with a shooting house, as the front end saves it.
    const std::string house = M + M + "Sch\xFCtzenhaus\r\n" + M + "Name" + M + "\tHaus 50m" + M + "\r\n" + M +
                              "BaseL" + M + "\t2612590\t1198495\t1.2\r\n" + M + "BaseR" + M +
                              "\t2612590\t1198505\r\n" + M + "Tiefe" + M + "\t 3\r\n" + M + "FirstX" + M +
                              "\t1.5\r\n" + M + "FirstH" + M + "\t 3\r\n" + M + "BlendeLX" + M + "\t 0\r\n" + M +
                              "BlendeLH" + M + "\t 0\r\n" + M + "BlendeRX" + M + "\t 0\r\n" + M + "BlendeRH" + M +
                              "\t 0\r\n" + M + "OberflTypHaus" + M + "\t1" + M + "\r\n" + M + "OberflTypBlendeL" + M +
                              "\t1" + M + "\r\n" + M + "OberflTypBlendeR" + M + "\t1" + M + "\r\n";
    const std::string houses = M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t";
    WriteBytes(file, Edited(mStored, houses + "0\r\n", houses + "1\r\n\r\n" + house));
    {
        ScriptedUi ui({mrYes});
        ASSERT_TRUE(Main->OpenProjectInGui(mKernel, file));
        ASSERT_TRUE(CQelBrowser::Instance().Save());
    }
    const std::string withHouse = ReadBytes(file);
    ASSERT_NE(withHouse.find(M + "BaseL" + M + "\t2612590\t1198495\t1.2\r\n"), std::string::npos) << withHouse;
    const std::string wall1 = "\t2612905\t1198480\t 5\t 0\r\n";
    const std::string wall2 = "\t2612905\t1198520\t 5\t 0\r\n";
    const std::string receiver = M + "Koor" + M + "\t2612600\t1198700\t 4\r\n";
    const std::string target = M + "Ziel" + M + "\t2612895\t1198500\t 1\r\n";
    const std::string baseL = M + "BaseL" + M + "\t2612590\t1198495\t1.2\r\n";
    const struct {
        const char* name;
        std::string from, to;
    } rows[] = {
        {"a wall point without top and bottom", wall1, "\t2612905\t1198480\r\n"},
        {"a wall point without bottom", wall2, "\t2612905\t1198520\t 5\r\n"},
        {"a receiver without height", receiver, M + "Koor" + M + "\t2612600\t1198700\r\n"},
        {"a target without height", target, M + "Ziel" + M + "\t2612895\t1198500\r\n"},
        {"a target not given", target, M + "Ziel" + M + "\t\r\n"},
        {"a house's left base point without height", baseL, M + "BaseL" + M + "\t2612590\t1198495\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string original = Edited(withHouse, row.from, row.to);
        WriteBytes(file, original);
        const std::vector<std::string> verdict = KernelVerdict(file);
        {
            // The opening may give the calculation's verdict; the save may ask: saved anyway.
            ScriptedUi ui({mrYes, mrYes});
            ASSERT_TRUE(Main->OpenProjectInGui(mKernel, file));
            ASSERT_TRUE(CQelBrowser::Instance().Save());
        }
        EXPECT_EQ(ReadBytes(file), original);
        EXPECT_EQ(KernelVerdict(file), verdict);
        ScriptedUi ui({mrYes});
        EXPECT_TRUE(Main->OpenProjectInGui(mKernel, file));
        EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), file);
    }
}

} // namespace project_open_verdict_test
