/*
 * Tests UpdateFileHistory, which takes the current file name and updates the previous name and two
 * older ones in place. Two tables of independent cases run through Check: one fixes which rule
 * wins when several could apply, the other which spellings count as the same path. The last test
 * instead feeds each call's results into the next, so its steps depend on their order.
 */
#include "gui/core/FileHistory.h"

#include <gtest/gtest.h>

namespace {

// One call's input and expected result. Rows are filled by position and all the fields after the
// name are strings, so two swapped values still compile.
struct HistoryRow {
    const char* name;
    std::string cur, last, t2, t3;    // before
    std::string newT2, newT3;         // after; last always becomes cur
};

void Check(const HistoryRow& row)
{
    SCOPED_TRACE(row.name);
    // Copies, because the call writes its results into these three arguments and the row is const.
    std::string last = row.last;
    std::string t2 = row.t2;
    std::string t3 = row.t3;
    UpdateFileHistory(row.cur, last, t2, t3);
    // The new spelling is taken over even where the history stays as it was: "DHM.TXT" replaces
    // "dhm.txt".
    EXPECT_EQ(last, row.cur);
    EXPECT_EQ(t2, row.newT2);
    EXPECT_EQ(t3, row.newT3);
}

TEST(FileHistory, RulesInTheirOrder)
{
    // A match with the last file comes first, then one in t2, one in t3, a free t2, a free t3, and
    // finally the shift. With a.txt and b.txt set, new.txt after dhm.txt gives dhm.txt and a.txt,
    // and b.txt drops out.
    const HistoryRow rows[] = {
        {"unchanged file", "dhm.txt", "dhm.txt", "a.txt", "b.txt", "a.txt", "b.txt"},
        {"case alone differs: history unchanged", "DHM.TXT", "dhm.txt", "a.txt", "b.txt",
         "a.txt", "b.txt"},
        {"back to the file in Topo2", "a.txt", "dhm.txt", "a.txt", "b.txt", "dhm.txt", "b.txt"},
        {"back to the file in Topo2, other case", "A.Txt", "dhm.txt", "a.txt", "b.txt",
         "dhm.txt", "b.txt"},
        {"back to the file in Topo3 leaves Topo2", "b.txt", "dhm.txt", "a.txt", "b.txt", "a.txt",
         "dhm.txt"},
        {"same file in both fields: Topo2 first", "a.txt", "dhm.txt", "a.txt", "A.TXT",
         "dhm.txt", "A.TXT"},
        {"Topo3 match before a free Topo2", "b.txt", "dhm.txt", ".\\", "b.txt", ".\\",
         "dhm.txt"},
        {"free Topo2", "new.txt", "dhm.txt", ".\\", "b.txt", "dhm.txt", "b.txt"},
        {"free Topo2 before free Topo3", "new.txt", "dhm.txt", ".\\", ".\\", "dhm.txt", ".\\"},
        {"free Topo3", "new.txt", "dhm.txt", "a.txt", ".\\", "a.txt", "dhm.txt"},
        {"both set: shift", "new.txt", "dhm.txt", "a.txt", "b.txt", "dhm.txt", "a.txt"},
        {"empty text is not free", "new.txt", "dhm.txt", "", "b.txt", "dhm.txt", ""},
        {"empty name with a blank is not free", "new.txt", "dhm.txt", ".\\ ", "b.txt",
         "dhm.txt", ".\\ "},
        {"lone dot is not free", "new.txt", "dhm.txt", "a.txt", ".", "dhm.txt", "a.txt"},
        {"current file emptied: matches the free field", ".\\", "dhm.txt", ".\\", "b.txt",
         "dhm.txt", "b.txt"},
    };
    for (const HistoryRow& row : rows)
        Check(row);
}

// Older projects hold ".\dhm.txt", the browser now stores "./dhm.txt": one file.
TEST(FileHistory, BothSeparatorFormsAreOnePath)
{
    // Separators and case are ignored only when comparing; the expected names keep the spelling
    // they were stored with.
    const HistoryRow rows[] = {
        {"old and new form of the same file", "./dhm.txt", ".\\dhm.txt", "a.txt", "b.txt",
         "a.txt", "b.txt"},
        {"forms and case differ", "./DHM.txt", ".\\dhm.TXT", "a.txt", "b.txt", "a.txt",
         "b.txt"},
        {"umlauts fold too", "./H\xF6he.txt", ".\\H\xD6HE.TXT", "a.txt", "b.txt", "a.txt",
         "b.txt"},
        {"folders inside the name", "../gel/dhm.txt", "..\\gel\\dhm.txt", "a.txt", "b.txt",
         "a.txt", "b.txt"},
        {"Topo2 in the old form", "./a.txt", "./dhm.txt", ".\\a.txt", "./b.txt", "./dhm.txt",
         "./b.txt"},
        {"Topo3 in the old form", "./b.txt", "./dhm.txt", "./a.txt", ".\\B.txt", "./a.txt",
         "./dhm.txt"},
        {"new empty name frees Topo2", "./new.txt", "./dhm.txt", "./", "./b.txt", "./dhm.txt",
         "./b.txt"},
        {"new empty name frees Topo3", "./new.txt", "./dhm.txt", "./a.txt", "./", "./a.txt",
         "./dhm.txt"},
        {"different folders stay different", "./dhm.txt", "../dhm.txt", "./a.txt", "./b.txt",
         "../dhm.txt", "./a.txt"},
        {"a name without ./ is another text", "dhm.txt", "./dhm.txt", "./a.txt", "./b.txt",
         "./dhm.txt", "./a.txt"},
    };
    for (const HistoryRow& row : rows)
        Check(row);
}

// The history a user sees over four saves with a new terrain each time.
TEST(FileHistory, SuccessiveSaves)
{
    std::string last = "./a.txt";
    std::string t2 = ".\\";
    std::string t3 = ".\\";
    struct Step {
        std::string cur, t2, t3;
    };
    // The first two saves fill the free fields and the third pushes out b.txt. The fourth changes
    // only the spelling in last, which the fifth then moves into t3 as ".\d.txt" when a.txt
    // returns.
    const Step steps[] = {
        {"./b.txt", "./a.txt", ".\\"},
        {"./c.txt", "./a.txt", "./b.txt"},
        {"./d.txt", "./c.txt", "./a.txt"},
        {".\\d.txt", "./c.txt", "./a.txt"},
        {"./a.txt", "./c.txt", ".\\d.txt"},
    };
    // last, t2 and t3 carry over between steps, so one wrong result can make later steps fail too.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.cur);
        UpdateFileHistory(step.cur, last, t2, t3);
        EXPECT_EQ(last, step.cur);
        EXPECT_EQ(t2, step.t2);
        EXPECT_EQ(t3, step.t3);
    }
}

} // namespace
