// The multi-run driver's reading of a group's elements: the layouts that every reader of a
// project judges alike through the generic model (the same sources as the kernel's group
// reader, or the same line refused), the example cut at every line of its last two groups,
// and MultiQuarvel on the example with an element of another group behind its sources,
// which it refuses before it writes a task.
#include "multirun/WlpGeneric.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "formats/TriFormInputs.h"
#include "formats/WlpCountLine.h"
#include "formats/WlpData.h"
#include "formats/WlpGroupLayout.h"
#include "formats/tests/support/ProjectTextRows.h"
#include "foundation/procs.h"
#include "multirun/tests/support/ExampleDriverFolders.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

namespace group_layout_driver_test {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::RProjectTextRow;
using test_support::TempFolder;

const std::string M = "\xA8";

// The names of the group's elements in the model (its field "Name").
std::vector<std::string> ModelNames(const CWlpGeneric& model, const std::string& group)
{
    std::vector<std::string> names;
    const int32_t g = CWlpGeneric::GroupIndex(group, model.Groups());
    if (g < 0)
        return names;
    const CWlpGeneric::Cgroup& found = model.Groups()[static_cast<std::size_t>(g)];
    int32_t field = -1;
    for (std::size_t i = 0; i < found.FieldNames.size(); ++i) {
        if (SameKey(found.FieldNames[i], "Name"))
            field = static_cast<int32_t>(i);
    }
    for (const CWlpGeneric::Relem& element : found.Elements) {
        const bool has = field >= 0 && static_cast<std::size_t>(field) < element.FieldValues.size() &&
                         !element.FieldValues[static_cast<std::size_t>(field)].empty();
        // The model keeps a text's closing marker, to write it back as read.
        names.push_back(has ? StripMarkers(element.FieldValues[static_cast<std::size_t>(field)][0]) : "");
    }
    return names;
}

// The kernel's group reader on one group: the names of its elements; false (with the
// refusal, "" for a file cut short) when it does not read the group.
bool KernelReads(const std::string& file, const char* group, const char* defs, std::vector<std::string>& names,
                 std::string& refusal)
{
    names.clear();
    refusal.clear();
    CTriFormInputs reader(group);
    reader.SwitchLoggerOff();
    try {
        if (!reader.ReadInputs(file, defs))
            return false;
    } catch (const EInOutError& e) {
        refusal = e.what();
        return false;
    }
    for (const Rinput& record : reader.mInputs)
        names.push_back(FieldFrom(record.Values[0], 1, false));
    return true;
}

// The number of the first line holding a byte outside ASCII (no UTF-8 where it stands in
// Windows-1252 text).
int64_t FirstLineOutsideAscii(const std::string& text)
{
    const auto at = std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return std::count(text.begin(), at, '\n') + 1;
}

class GroupLayoutDriver : public ::testing::Test {
protected:
    TempFolder mTemp{"quarvel-multi-layout"};
};

// Every layout of the table: the model takes exactly the sources the kernel takes, or it
// refuses the file naming the line the kernel names. Only a last element that ends before its
// fields is taken by the model, which knows no fields; the driver asks the kernel's reading
// for those before it starts a task.
TEST_F(GroupLayoutDriver, TheModelTakesTheKernelsSourcesOrRefusesTheSameLine)
{
    for (const char* lineEnd : test_support::kLineEnds)
    for (const RProjectTextRow& row : test_support::SourceGroupRows()) {
        SCOPED_TRACE(row.Name);
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        const std::string file = mTemp.Write("layout.wlp", test_support::WithLineEnds(row, lineEnd));
        std::vector<std::string> kernel;
        std::string refusal;
        const bool kernelRead = KernelReads(file, "Quelle", "NAME KOOR ZIEL WAFFE", kernel, refusal);
        CWlpGeneric model;
        const bool read = model.ReadFile(file);
        EXPECT_EQ(read, kernelRead) << refusal;
        if (read) {
            EXPECT_EQ(ModelNames(model, "Quelle"), kernel);
            EXPECT_EQ(ModelNames(model, "Quelle"), row.Sources);
            EXPECT_EQ(ModelNames(model, "Hindernis"), row.Obstacles);
            continue;
        }
        EXPECT_EQ(model.Fault(), row.Refusal);
        EXPECT_TRUE(refusal.ends_with(file + "; " + row.Refusal)) << refusal;
    }
}

// The example cut after each line of its noise map and its weather situations: where the
// file ends before a counted element, a count line or an element's first field, the model
// refuses it as cut short (no line to blame), and so does the kernel; the model never
// refuses a cut that the kernel reads, and never blames a line of a file that is only cut.
TEST_F(GroupLayoutDriver, TheExampleCutAtEveryLineOfItsLastGroups)
{
    const std::string example =
        ReadBytes(fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../examples/Schiessanlage/Projekt/Schiessanlage.wlp")
                      .string());
    const std::size_t from = example.find(M + M + M + "L\xE4rmkarte");
    ASSERT_NE(from, std::string::npos);
    int refusedAlike = 0;
    for (std::size_t cut = from; cut <= example.size(); cut = example.find("\r\n", cut) + 2) {
        SCOPED_TRACE(example.substr(cut > 40 ? cut - 40 : 0, std::min<std::size_t>(cut, 40)));
        const std::string file = mTemp.Write("cut.wlp", example.substr(0, cut));
        std::vector<std::string> names;
        std::string noiseRefusal;
        std::string meteoRefusal;
        const bool noiseMap = KernelReads(file, "L\xE4rmkarte", "NAME RASTER H\xFC" "BODEN KOOR", names, noiseRefusal);
        const bool meteo = KernelReads(file, "Meteosituation",
                                       "NAME METEOFILE WINDRICHTUNG HAEUF_TAG HAEUF_ABEND HAEUF_NACHT TEMP_10M RF_10M",
                                       names, meteoRefusal);
        const bool kernel = noiseMap && meteo;
        CWlpGeneric model;
        const bool read = model.ReadFile(file);
        // A cut the one reading refuses, the model and the kernel refuse naming the same line;
        // one that ends an element before a field the kernel needs only the kernel refuses
        // (the driver asks the kernel's reading before any task).
        const std::optional<RWlpLayoutFault> fault = CheckWlpGroupLayout(file);
        EXPECT_EQ(model.Fault(), fault ? fault->Text() : std::string());
        for (const std::string& refusal : {noiseRefusal, meteoRefusal}) {
            if (!refusal.empty() && !model.Fault().empty()) {
                EXPECT_TRUE(refusal.ends_with("; " + model.Fault())) << refusal;
            }
        }
        if (!read) {
            EXPECT_FALSE(kernel);
            ++refusedAlike;
        }
        if (cut == example.size()) {
            EXPECT_TRUE(read);
            EXPECT_TRUE(kernel);
            EXPECT_EQ(names, (std::vector<std::string>{"Mitwind", "Gegenwind", "Neutral"}));
            break;
        }
    }
    // The cuts before a counted element or an element's first field (the noise map's group
    // line and count line, each weather situation's marker line).
    EXPECT_GE(refusedAlike, 6);
}

// The example with an element marked as an obstacle behind its three counted sources, as an
// edit left it, and the example with a UTF-8 byte-order mark before its Windows-1252 text:
// MultiQuarvel refuses each naming the line (not the global data), before a task holds an
// obstacle's fields as the last source.
TEST_F(GroupLayoutDriver, MultiQuarvelRefusesAProjectWhoseGroupsBreakTheRule)
{
    const auto [prog, proj] = driver_test::MakeExampleDriverFolders(mTemp);
    driver_test::MakeExampleOutputFolders(proj);

    const std::string stored = ReadBytes(proj + "Schiessanlage.wlp");
    const std::string lastSource = M + "Waffe" + M + "\tSL05" + M + "\r\n";
    const std::size_t at = stored.find(lastSource);
    ASSERT_NE(at, std::string::npos);
    const std::size_t after = at + lastSource.size();
    const std::string extra = "\r\n" + M + M + "Hindernis\r\n" + M + "Name" + M + "\tExtra" + M + "\r\n#" + M +
                              "Bemerkung" + M + "\t" + M + "\r\n" + M + "Koor" + M + "\t2612700\t1198700\t1.2\r\n" + M +
                              "Ziel" + M + "\t2612900\t1198700\t1\r\n" + M + "Waffe" + M + "\tGP90" + M + "\r\n";
    const int64_t line = std::count(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(after), '\n') + 2;
    const struct {
        const char* name;
        std::string text;
        std::string refusal; // after the file's name
    } rows[] = {
        {"an element of another group behind the sources", stored.substr(0, after) + extra + stored.substr(after),
         Format(msg4101c, {line, ShownCountLine(M + M + "Hindernis"), "Quelle"})},
        {"a byte-order mark before Windows-1252 text", "\xEF\xBB\xBF" + stored, Format(msg4101h, {FirstLineOutsideAscii(stored)})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string project = mTemp.Write("proj/Schiessanlage.wlp", row.text);
        const std::string consoleFile = mTemp.File("console.txt");
        platform::SpawnOptions options;
        options.workingFolder = proj;
        options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const platform::SpawnResult result =
            platform::SpawnAndWait({prog + "MultiQuarvel", project, "R", "B", "2"}, options);
        close(options.outputFd);
        const std::string console = ReadBytes(consoleFile);
        ASSERT_TRUE(result.started);
        EXPECT_NE(result.exitCode, 0) << console;
        EXPECT_NE(console.find(platform::Cp1252ToUtf8(project + "; " + row.refusal)), std::string::npos) << console;
        EXPECT_EQ(console.find(platform::Cp1252ToUtf8(msg4075.Text())), std::string::npos) << console;
        // No task was written: no sub-project holds "Extra" in place of "Sprengplatz".
        std::error_code none;
        for (auto it = fs::recursive_directory_iterator(proj + "TempTasks", none);
             it != fs::recursive_directory_iterator(); it.increment(none)) {
            if (it->path().extension() == ".wlp") {
                EXPECT_EQ(ReadBytes(it->path().string()).find("Extra"), std::string::npos) << it->path();
            }
        }
    }
}

} // namespace group_layout_driver_test
