// The FOREST mode of the built kernel as a process on the bundled example: the product
// driver creates the weapon-source forest and rock calculator, which finds reflectors of both
// kinds there; reflections only add energy, so no level of a run "BF" lies below that of the
// run "B", and the reflected shots raise some of them.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using kernel_test::Contains;
using kernel_test::LinesOf;
using test_support::ReadBytes;
using test_support::TempFolder;

// One run of the example in its own folder.
struct RRun {
    explicit RRun(const std::string& modes)
    {
        const std::string proj = temp.File("Projekt/");
        kernel_test::CopyExample(temp.File("Programm/"), proj);
        exitCode = kernel_test::RunProgram({temp.File("Programm/") + "quarvel_Kernel",
                                            proj + "Schiessanlage.wlp", "P", modes},
                                           proj, temp.File("console.txt"), console);
    }
    std::string File(const std::string& name) const { return ReadBytes(temp.File("Projekt/") + name); }

    TempFolder temp{"quarvel-forest"};
    int exitCode = -1;
    std::string console;
};

// The LAE and LAFmax columns of the summary rows (receiver, source), in file order.
std::map<std::string, std::vector<double>> SummaryLevels(const std::string& wlr)
{
    std::map<std::string, std::vector<double>> rows;
    for (const std::string& line : LinesOf(wlr)) {
        if (line.rfind("EP", 0) != 0)
            continue;
        std::vector<std::string> f;
        std::size_t start = 0;
        for (std::size_t end = line.find('\t'); end != std::string::npos; end = line.find('\t', start)) {
            f.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        f.push_back(line.substr(start));
        if (f.size() < 10)
            continue;
        std::vector<double> values;
        for (std::size_t i = 5; i < 10; ++i)
            values.push_back(std::stod(f[i]));
        rows[f[0] + "|" + f[2]] = values;
    }
    return rows;
}

TEST(ForestMode, ExampleReflectionsOnlyAddEnergy)
{
    const RRun basic("B");
    ASSERT_EQ(basic.exitCode, 0) << basic.console;
    const RRun forest("BF");
    ASSERT_EQ(forest.exitCode, 0) << forest.console;

    const std::string log = forest.File("Ausgabe/Log/SchiessanlageWaldLog.txt");
    for (const Alangu* m : {&msg1517, &msg1518}) {
        const std::size_t at = log.find(m->Text());
        ASSERT_NE(at, std::string::npos) << log;
        const std::string count = log.substr(at + m->Text().size(), log.find('\r', at) - at - m->Text().size());
        EXPECT_GT(std::stoi(count), 0) << m->Text();
    }

    const auto b = SummaryLevels(basic.File("Ausgabe/Resultate/Schiessanlage.wlr"));
    const auto f = SummaryLevels(forest.File("Ausgabe/Resultate/Schiessanlage.wlr"));
    ASSERT_FALSE(b.empty());
    ASSERT_EQ(b.size(), f.size());
    int raised = 0;
    for (const auto& [key, levels] : b) {
        SCOPED_TRACE(key);
        const auto other = f.find(key);
        ASSERT_NE(other, f.end());
        ASSERT_EQ(other->second.size(), levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_GE(other->second[i], levels[i] - 0.05);
            raised += other->second[i] > levels[i] + 0.05 ? 1 : 0;
        }
    }
    EXPECT_GT(raised, 0);
}

} // namespace
