// The foundation's writers that open a file themselves (the debug lines, the append to a
// result) name the file and the cause of a failed open in the run's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Log.h"
#include "foundation/TitleBlocks.h"
#include "platform/tests/support/TempFolder.h"

namespace file_failure_texts_test {

namespace fs = std::filesystem;

std::string FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EInOutError& error) {
        return error.what();
    }
    return "no failure";
}

TEST(FileFailureTexts, DebugLinesAndAppendsNameTheCause)
{
    test_support::TempFolder temp{"quarvel-failure-texts"};
    const std::string missing = temp.File("fehlt/debug.txt");
    const std::string folder = temp.File("Ordner");
    fs::create_directory(folder);
    temp.Write("klein.txt", "x\r\n");
    const char* const noFolder[] = {" (Verzeichnis fehlt)", " (le r\xE9pertoire n'existe pas)", " (la cartella non esiste)"};
    const char* const isFolder[] = {" (ist ein Verzeichnis)", " (c'est un r\xE9pertoire)", " (\xE8 una cartella)"};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        gLang = lang;
        EXPECT_EQ(FailureOf([&] { DebugWriteLn(missing, "Zeile"); }), msgWriteErr[lang] + missing + noFolder[lang]);
        EXPECT_EQ(FailureOf([&] { AppendSmallToLargeFile(temp.File("klein.txt"), folder); }),
                  msgWriteErr[lang] + folder + isFolder[lang]);
    }
    gLang = 0;
}

} // namespace file_failure_texts_test
