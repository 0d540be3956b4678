// The texts that tell of deleted earlier results say what went: the project's own results
// (the names its runs write), not every file of the output folder, which others share.
#include <gtest/gtest.h>

#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"

namespace {

struct RDeletionRow {
    int32_t language;
    const char* kernelBox; // a part of the kernel's box line after "DeleteOutput"
    const char* question;  // a part of the GIS import's question
};

TEST(ResultDeletionTexts, TheProjectsEarlierResultsAreNamedInEachLanguage)
{
    const RDeletionRow rows[] = {
        {0, "Resultate des Projekts wurden gel", "Resultate des Projekts l"},
        {1, "sultats ant\xE9rieurs du projet ont \xE9t\xE9 effac\xE9s", "sultats ant\xE9rieurs du projet?"},
        {2, "risultati precedenti del progetto", "risultati precedenti del progetto?"},
    };
    for (const RDeletionRow& row : rows) {
        gLang = row.language;
        SCOPED_TRACE(row.language);
        EXPECT_NE(msg4069.Text().find(row.kernelBox), std::string::npos) << msg4069.Text();
        EXPECT_NE(msg8547a.Text().find(row.question), std::string::npos) << msg8547a.Text();
        // The line stands in the box between its frame lines.
        EXPECT_EQ(msg4069.Text().size(), msg4067.Text().size());
        EXPECT_EQ(msg4069.Text().front(), '|');
        EXPECT_EQ(msg4069.Text().back(), '|');
    }
    gLang = 0;
}

} // namespace
