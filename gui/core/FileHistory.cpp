#include "gui/core/FileHistory.h"

#include "platform/CodePage.h"

#include <algorithm>

namespace {

// The comparison form of a file name: separators as "/", letters upper-cased the way the
// front end's file names were always compared (umlauts included).
std::string HistoryKey(const std::string& name)
{
    std::string key = platform::UpperCaseAnsi(name);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

bool SameFile(const std::string& a, const std::string& b)
{
    return HistoryKey(a) == HistoryKey(b);
}

// A history field left at the empty relative name is free for the next file. Exact on
// purpose: only what the file field writes for "no file" counts, in the old and new form.
bool IsFreeSlot(const std::string& text)
{
    return text == ".\\" || text == "./";
}

} // namespace

void UpdateFileHistory(const std::string& cur, std::string& last, std::string& t2,
                       std::string& t3)
{
    if (!SameFile(cur, last)) {
        if (SameFile(cur, t2)) {
            t2 = last;
        } else if (SameFile(cur, t3)) {
            t3 = last;
        } else if (IsFreeSlot(t2)) {
            t2 = last;
        } else if (IsFreeSlot(t3)) {
            t3 = last;
        } else {
            t3 = t2;
            t2 = last;
        }
    }
    last = cur;
}
