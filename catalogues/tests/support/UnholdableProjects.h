// Test support: project paths a program cannot hold, with the row of the message that names
// the cause: a line break in the folder, folders named with letters Windows-1252 lacks, and a
// project name that leaves no room for the longest name a run derives from it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/CodePage.h"
#include "platform/tests/support/ForeignNames.h"

namespace test_support {

struct RUnholdableProject {
    const char* name;
    std::string folder;  // UTF-8, as on disk, ending in "/"
    std::string project; // the project file's name
    const Alangu* cause;
};

// `longestName` is the longest project name (in bytes, ".wlp" included) the program takes: the
// last row's name is one byte longer.
inline std::vector<RUnholdableProject> UnholdableProjects(std::size_t longestName)
{
    return {
        {"line break in the folder", "Pro\njekt/", "site.wlp", &msg1101a},
        {"Polish letters", std::string(kPolishName) + "/", "site.wlp", &msg1101b},
        {"Greek letters", std::string(kGreekName) + "/", "site.wlp", &msg1101b},
        {"Japanese characters", std::string(kJapaneseName) + "/", "site.wlp", &msg1101b},
        {"no room for the derived names", "lang/", std::string(longestName + 1 - 4, 'p') + ".wlp", &msg1101c},
    };
}

// The refusal as a box given in UTF-8 shows it: the cause's words (`cause`, Windows-1252, as
// the row's text or its formatted template) and the path with its own letters (UTF-8), each
// line break as a pilcrow.
inline std::string RefusalAsGiven(const std::string& cause, const std::string& utf8Path)
{
    std::string shown;
    for (const char c : utf8Path)
        shown += c == '\n' || c == '\r' ? std::string("\xC2\xB6") : std::string(1, c);
    return platform::Cp1252ToUtf8(cause) + shown;
}

} // namespace test_support
