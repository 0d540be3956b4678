// The bundled example computed as a noise map by the built kernel under an address-space
// limit ("ulimit -v"), as a system administrator sets one for the users of a shared machine:
// with room for what the run needs, the run completes with the grids it computes without a
// limit; where the room is too small for its inputs, it ends at once with its one line.
// A program built with AddressSanitizer reserves far more address space than any such limit
// (its shadow memory): these runs are made only with a program built without it.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "catalogues/LanguageTesk.h"
#include "platform/CodePage.h"
#include "platform/tests/support/FileSizeLimit.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

class ExampleAddressLimit : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (kAddressSanitizer)
            GTEST_SKIP() << "a program built with AddressSanitizer cannot run under an address-space limit";
        kernel_test::CopyExample(Prog(), Proj());
        // A map of 23 x 23 points at raster 10 and two job threads: the run needs about 45 MB
        // of address space (the program, its libraries, its inputs and heap, two stacks).
        ASSERT_TRUE(kernel_test::ReplaceInFile(Proj() + "Schiessanlage.wlp", kernel_test::kMarker + "Raster" +
                                                   kernel_test::kMarker + "\t20",
                                               kernel_test::kMarker + "Raster" + kernel_test::kMarker + "\t10"));
        ASSERT_TRUE(kernel_test::ReplaceInFile(Proj() + "Parameter.txt", "\r\nMaxThreads     512 ",
                                               "\r\nMaxThreads     2 "));
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }

    // Runs the noise map (mode BASIC) under `setup` (shell commands ending in "&&").
    test_support::LimitedRun RunUnder(const std::string& setup)
    {
        fs::remove_all(Proj() + "Ausgabe");
        return test_support::RunLimited({Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", "R", "B"}, Proj(),
                                        setup);
    }

    // The grids of the run by name, without the lines that tell its times.
    std::map<std::string, std::string> Grids() const
    {
        std::map<std::string, std::string> grids;
        const std::string results = Proj() + "Ausgabe/Resultate/";
        if (!fs::exists(results))
            return grids;
        for (const auto& entry : fs::directory_iterator(results)) {
            if (entry.path().extension() != ".wlm")
                continue;
            std::string kept;
            for (const std::string& line : kernel_test::LinesOf(ReadBytes(entry.path()))) {
                if (line.starts_with("Gestartet:") || line.starts_with("Beendet:") ||
                    line.starts_with("Zeit seit Programmstart:"))
                    continue;
                kept += line + "\r\n";
            }
            grids[entry.path().filename().string()] = kept;
        }
        return grids;
    }

    TempFolder mTemp{"quarvel-address-limit"};
};

TEST_F(ExampleAddressLimit, WithRoomForItsNeedTheMapHasTheGridsOfARunWithoutLimit)
{
    const test_support::LimitedRun free = RunUnder("");
    ASSERT_EQ(free.ExitCode, 0) << free.Console;
    const std::map<std::string, std::string> expected = Grids();
    ASSERT_EQ(expected.size(), 2u);
    for (const auto& [name, text] : expected)
        EXPECT_GT(kernel_test::LinesOf(text).size(), 20u) << name;

    // The C library would reserve 64 MB for the second thread's heap arena and 8 MB for each
    // thread's stack: under these limits that either cannot start a thread, or maps every
    // block of the second thread on its own until the memory runs out.
    for (const int kilobytes : {56000, 72000}) {
        SCOPED_TRACE(kilobytes);
        const test_support::LimitedRun limited = RunUnder("ulimit -v " + std::to_string(kilobytes) + " &&");
        EXPECT_EQ(limited.ExitCode, 0) << limited.Console;
        EXPECT_TRUE(Grids() == expected) << "the grids of the run without a limit";
    }
}

TEST_F(ExampleAddressLimit, WithoutRoomForItsInputsTheRunEndsAtOnceWithItsOneLine)
{
    const test_support::LimitedRun run = RunUnder("ulimit -v 30000 &&");
    EXPECT_EQ(run.ExitCode, 4) << run.Console;
    const std::string line = platform::Cp1252ToUtf8(msg4137a.Text());
    EXPECT_NE(run.Console.find(line), std::string::npos) << run.Console;
    EXPECT_EQ(run.Console.find("bad_alloc"), std::string::npos) << run.Console;
    EXPECT_TRUE(Grids().empty());
}

} // namespace
