// The bundled example computed as a noise map by the built kernel when memory runs out while
// it reads its inputs, and when its job threads cannot be started: the run ends with exit
// code 4 and one line of its own in the run's language that names what it was doing, never
// the library's "std::bad_alloc" or "Resource temporarily unavailable", also in the error file
// that the front end shows, and no result.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/TextRules.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/tests/support/FileSizeLimit.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

// The number of times `part` stands in `text`.
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ExampleOutOfMemory, TheRunEndsWithOneLineInItsLanguageNamingWhatItWasDoing)
{
    // The reading of the example's inputs needs far more than 8 MB of blocks ("Laden von
    // Dateien", the console's "Laden von Dateien: " without its colon); its first source is
    // "Stand 300m", whose receivers the job threads would compute.
    const auto loading = [](int lang) {
        const std::string text = Trim(msgLoading[lang]);
        return text.substr(0, text.size() - 1);
    };
    const struct {
        const char* name;
        test_support::RLanguageArg language;
        uintmax_t heapKilobytes;
        bool threadsFail;
    } rows[] = {
        {"memory while reading, German", test_support::kLanguageArgs[0], 8000, false},
        {"memory while reading, French", test_support::kLanguageArgs[1], 8000, false},
        {"no thread, Italian", test_support::kLanguageArgs[2], 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp("quarvel-out-of-memory");
        const std::string prog = temp.File("Programm/");
        const std::string proj = temp.File("Projekt/");
        kernel_test::CopyExample(prog, proj);
        const test_support::LimitedRun run = test_support::RunOutOfResources(
            test_support::WithLanguage({prog + "quarvel_Kernel", proj + "Schiessanlage.wlp", "R", "B"}, row.language),
            proj, row.heapKilobytes, row.threadsFail);
        EXPECT_EQ(run.ExitCode, 4) << run.Console;
        const int lang = row.language.lang;
        const std::string doing = row.threadsFail ? "Stand 300m" : loading(lang);
        const std::string line = (row.threadsFail ? msg4137b[lang] : msg4137a[lang]) + doing + "\n";
        EXPECT_EQ(Count(run.Console, platform::Cp1252ToUtf8(line)), 1u) << line << "\n" << run.Console;
        EXPECT_EQ(Count(run.Console, platform::Cp1252ToUtf8(msg4137a[lang].substr(0, 12))) +
                      Count(run.Console, platform::Cp1252ToUtf8(msg4137b[lang].substr(0, 12))),
                  1u)
            << "said once";
        EXPECT_EQ(Count(run.Console, "bad_alloc") + Count(run.Console, "Resource temporarily"), 0u) << run.Console;
        // The error file, whose line the front end shows as the run's execution error, holds
        // the same line after the count of the debug mark.
        const std::vector<std::string> error =
            kernel_test::LinesOf(test_support::ReadBytes(proj + "Ausgabe/Log/SchiessanlageBasisErr.txt"));
        ASSERT_EQ(error.size(), 2u);
        EXPECT_EQ(error[1], line.substr(0, line.size() - 1));
        // No result of the run.
        const std::string results = proj + "Ausgabe/Resultate/";
        if (fs::exists(results)) {
            for (const auto& entry : fs::directory_iterator(results))
                EXPECT_NE(entry.path().extension(), ".wlm") << entry.path();
        }
    }
}

} // namespace
