// Tests of the accessor registries: growing, identity of entries, the read errors, and the
// readers' path through real controls.
#include "gui/dataentry/GlobFuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/QelDbEl_b.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

using test_support::ErrCodeOf;

// A source that answers a fixed text.
class FixedText : public CAnsiStringSource {
public:
    // The text is moved into the object, so each source owns what it answers and the tests can use
    // temporaries.
    explicit FixedText(std::string text) : mText(std::move(text)) {}
    bool GetCur(std::string& out) override
    {
        out = mText;
        return true;
    }

private:
    std::string mText;
};

TEST(GlobFunsTest, SetGrowsWithEmptyEntries)
{
    CGlobFuns<CAnsiStringSource*> registry;
    FixedText topo("gelaende.asc");
    registry.Set(3, &topo);
    EXPECT_EQ(registry.Count(), 4u);
    // Entries 0 to 2 were created by the growth alone. Reading them raises the empty error, not
    // the index error, because they lie inside the table.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ErrCodeOf([&] { registry.Get(i); }), cCodeAccessorEmpty) << i;
    EXPECT_EQ(registry.Get(3), &topo);
    registry.Set(1, &topo);
    EXPECT_EQ(registry.Count(), 4u); // no shrinking, no growing
}

TEST(GlobFunsTest, SameEntryAgainIsAcceptedAnotherIsRefused)
{
    CGlobFuns<CAnsiStringSource*> registry;
    FixedText first("a");
    FixedText second("a"); // equal text, another object
    registry.Set(2, &first);
    // ErrCodeOf gives 0 when the call raises nothing, so storing the same pointer twice counts as
    // success.
    EXPECT_EQ(ErrCodeOf([&] { registry.Set(2, &first); }), 0);
    // Entries are told apart by pointer, not by content: the text "a" is equal in both, yet the
    // second object is refused and the first stays in place.
    EXPECT_EQ(ErrCodeOf([&] { registry.Set(2, &second); }), cCodeAccessorTaken);
    EXPECT_EQ(registry.Get(2), &first);
}

TEST(GlobFunsTest, RemoveEmptiesOnlyItsOwnEntry)
{
    CGlobFuns<CAnsiStringSource*> registry;
    FixedText first("a");
    FixedText second("b");
    registry.Set(2, &first);
    // Another value, an index outside the table or below 0: nothing changes.
    registry.Remove(2, &second);
    registry.Remove(7, &first);
    registry.Remove(-1, &first);
    EXPECT_EQ(registry.Get(2), &first);
    EXPECT_EQ(registry.Count(), 3u);
    registry.Remove(2, &first);
    // Removing empties the entry but keeps the table length: index 2 now gives the empty error,
    // where a shortened table would give the index error.
    EXPECT_EQ(ErrCodeOf([&] { registry.Get(2); }), cCodeAccessorEmpty);
    // The entry is free for another value.
    EXPECT_EQ(ErrCodeOf([&] { registry.Set(2, &second); }), 0);
    EXPECT_EQ(registry.Get(2), &second);
}

TEST(GlobFunsTest, ReadingOutsideOrEmpty)
{
    CGlobFuns<CQelDb*> registry;
    // A new registry has no entries, so even index 0 is outside.
    EXPECT_EQ(ErrCodeOf([&] { registry.Get(0); }), cCodeAccessorIndex);
    int dummy = 0;
    // The pointer is only stored and compared here, so the address of a local int is enough. It
    // must not be dereferenced as a CQelDb.
    auto* db = reinterpret_cast<CQelDb*>(&dummy);
    registry.Set(4, db);
    EXPECT_EQ(registry.Count(), 5u);
    EXPECT_EQ(ErrCodeOf([&] { registry.Get(5); }), cCodeAccessorIndex);
    EXPECT_EQ(ErrCodeOf([&] { registry.Get(-1); }), cCodeAccessorIndex);
    // A negative index is an error for Set, while Remove ignores it without a word.
    EXPECT_EQ(ErrCodeOf([&] { registry.Set(-1, db); }), cCodeAccessorIndex);
    EXPECT_EQ(ErrCodeOf([&] { registry.Get(2); }), cCodeAccessorEmpty);
    EXPECT_EQ(registry.Get(4), db);
}

TEST(GlobFunsTest, ControlsAnswerThroughTheGlobalRegistry)
{
    // Qt needs the application object before the first QWidget is built.
    test_support::TestApp();
    QWidget form;
    // The form is the parent of both controls and deletes them when it goes out of scope.
    auto* file = new TQelFileN_b(&form);
    auto* weapon = new TQelDbEl_b(&form);
    // The registry is global. The index checks below need 22 to be its highest entry and 20 to be
    // empty, so no other test in this process may fill those places.
    gStringFuns.Set(21, file);
    gStringFuns.Set(22, weapon);
    std::string out = "vorher";
    // No field shown on the control yet: false, the text untouched.
    EXPECT_FALSE(GetCurString(21, out));
    EXPECT_EQ(out, "vorher");
    // The control was registered before it had a handler. The handler is looked up at each read,
    // so setting it later takes effect without registering again.
    file->nGetCur = [](std::string& s) {
        s = "karte.tif";
        return true;
    };
    EXPECT_TRUE(GetCurString(21, out));
    EXPECT_EQ(out, "karte.tif");
    weapon->nGetCur = [](std::string& s) {
        s.clear();
        return false;
    };
    // The result comes from the handler's return value, whatever the handler did to the text.
    EXPECT_FALSE(GetCurString(22, out));
    EXPECT_EQ(ErrCodeOf([&] { GetCurString(23, out); }), cCodeAccessorIndex);
    EXPECT_EQ(ErrCodeOf([&] { GetCurString(20, out); }), cCodeAccessorEmpty);
    std::vector<double> xy;
    EXPECT_EQ(ErrCodeOf([&] { GetCurKoor(500, xy); }), cCodeAccessorIndex);
}

} // namespace
