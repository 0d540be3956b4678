// Changed lines of the example project for the front-end tests (see ProjectLines.h).
#include "gui/main/tests/support/ProjectLines.h"

#include <gtest/gtest.h>

namespace test_support {

std::string FieldLine(const std::string& key, const std::string& values)
{
    return "\xA8" + key + "\xA8\t" + values + "\r\n";
}

void ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
}

} // namespace test_support
