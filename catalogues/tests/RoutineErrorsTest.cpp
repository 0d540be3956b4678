// The number formatter below the catalogue opens its range errors with the catalogue's
// "error in routine" text in the language of the run.

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

TEST(RoutineErrors, RangeErrorsOfTheFormatterSpeakTheRunsLanguage)
{
    const int saved = gLang;
    for (int lang : {0, 1, 2}) {
        SCOPED_TRACE(lang);
        gLang = lang;
        try {
            RoundToInt32(3E10);
            ADD_FAILURE() << "no range error";
        } catch (const ERangeError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(msgErrInProc.Text(), 0), 0u) << text;
        }
    }
    gLang = saved;
}
