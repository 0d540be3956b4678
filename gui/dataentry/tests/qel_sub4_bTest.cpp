// Tests of the field objects: number display and reading over real edit controls, the typed
// operations of every kind, the project round trips through the real writer and reader, and
// (below) the coordinate and polygon fields with their map editing through recording seams.
#include "gui/dataentry/qel_sub4_b.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "catalogues/Language.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/dataentry/tests/support/QelTestHosts.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ErrCodeOf;
using test_support::ScriptedUi;
using test_support::TempFolder;

const double kNaN = std::nan("");

bool IsInvalidNumber(double v)
{
    return std::bit_cast<uint64_t>(v) == UINT64_C(0xFFF8000000000000);
}

class qel_sub4_bTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gLang = 0;
    }
    void TearDown() override
    {
        gMapEditState.End();
        gTmpMenu = CTmpMenu();
        SetMapSwitch(true);
        gLang = 0;
    }

    QApplication& mApp = test_support::TestApp(); // before any widget
    QWidget mForm;
    TempFolder mTemp{"qel-sub4"};
};

// ---------------------------------------------------------------------------------------
// Number display and reading.

TEST_F(qel_sub4_bTest, InvalidNumberIsTheNegativeQuietNaN)
{
    EXPECT_EQ(std::bit_cast<uint64_t>(InvalidNumber()), UINT64_C(0xFFF8000000000000));
    EXPECT_EQ(InvalidText(), "Fehler");
    gLang = 1;
    EXPECT_EQ(InvalidText(), "Erreur");
}

TEST_F(qel_sub4_bTest, NumberFieldShowsItsValue)
{
    struct Case {
        const char* name;
        std::function<void(CQelSubReal&)> state;
        bool bind;
        const char* before; // the control's text before Show
        const char* text;
        TColor font;
    };
    const Case cases[] = {
        {"valid in the field's format", [](CQelSubReal& f) { f.SetReal(12.5); }, true, "", "12.50", clWindowText},
        {"invalid zero: empty, normal colour", [](CQelSubReal& f) { f.Clear(); }, true, "old", "", clWindowText},
        {"invalid NaN: ### in red", [](CQelSubReal& f) { f.SetString("x"); }, true, "", "###", clRed},
        {"not bound: the text stays, red", [](CQelSubReal& f) { f.SetString("x"); }, false, "abc", "abc", clRed},
        {"not bound, empty control: normal colour", [](CQelSubReal& f) { f.Clear(); }, false, "", "", clWindowText},
        {"fixed rounding half away from zero", [](CQelSubReal& f) { f.SetReal(-2.345); }, true, "", "-2.35", clWindowText},
    };
    for (const Case& c : cases) {
        TQelReal_b control(&mForm);
        control.nFormat = ffFixed;
        control.nPrecision = 7;
        control.nDigits = 2;
        control.SetFontColor(clRed);
        CQelSubReal field(&control);
        c.state(field);
        control.SetText(c.before);
        field.Show(c.bind);
        EXPECT_EQ(control.Text(), c.text) << c.name;
        EXPECT_EQ(control.FontColor(), c.font) << c.name;
    }
}

TEST_F(qel_sub4_bTest, NumberFieldReadsWhatWasTyped)
{
    struct Case {
        const char* typed;
        const char* text;
        TColor font;
        double value;
        bool valid;
    };
    const Case cases[] = {
        {"abc", "abc", clRed, -1.0, false},
        {"", "", clWindowText, 0.0, false},
        {"   ", "   ", clWindowText, 0.0, false},
        {" 7.125 ", "7.13", clWindowText, 7.125, true},
        {"-1.5e2", "-150.00", clWindowText, -150.0, true},
        {"+3", "3.00", clWindowText, 3.0, true},
        {"1,5", "1,5", clRed, -1.0, false},
        {".", ".", clRed, -1.0, false},
        {"1e999", "1e999", clRed, -1.0, false},
        {"12.5x", "12.5x", clRed, -1.0, false},
    };
    for (const Case& c : cases) {
        TQelReal_b control(&mForm);
        control.nFormat = ffFixed;
        control.nPrecision = 7;
        control.nDigits = 2;
        CQelSubReal field(&control);
        field.Show(true);
        control.SetText(c.typed);
        // Leaving the control reads it.
        ASSERT_TRUE(control.OnExit);
        control.OnExit();
        EXPECT_EQ(control.Text(), c.text) << c.typed;
        EXPECT_EQ(control.FontColor(), c.font) << c.typed;
        EXPECT_EQ(field.Value(), c.value) << c.typed;
        EXPECT_EQ(field.Valid(), c.valid) << c.typed;
        EXPECT_EQ(field.IsEmpty(), c.value == 0 && !c.valid) << c.typed;
    }
}

// ---------------------------------------------------------------------------------------
// The typed operations of the four kinds.

std::string Num(double v)
{
    return IsInvalidNumber(v) ? "INV" : FormatG(v);
}

struct KindFields {
    TQelString_b* stringControl;
    TQelReal_b* realControl;
    TQelKoor_b* koorControl;
    TQelPoly_b* polyControl;
    std::unique_ptr<CQelSubString> text;
    std::unique_ptr<CQelSubReal> number;
    std::unique_ptr<CQelSubKoor> koor;
    std::unique_ptr<CQelSubPoly> poly;

    explicit KindFields(QWidget* form)
        : stringControl(new TQelString_b(form)),
          realControl(new TQelReal_b(form)),
          koorControl(new TQelKoor_b(form)),
          polyControl(new TQelPoly_b(form)),
          text(std::make_unique<CQelSubString>(stringControl)),
          number(std::make_unique<CQelSubReal>(realControl)),
          koor(std::make_unique<CQelSubKoor>(koorControl)),
          poly(std::make_unique<CQelSubPoly>(polyControl))
    {
        text->SetString("alt");
        number->SetReal(7);
        koor->SetV3(CV3{10, 20, 30});
        poly->SetV4(CV4{1, 1, 1, 1});
    }

    CQelSub& Kind(int k)
    {
        CQelSub* kinds[] = {text.get(), number.get(), koor.get(), poly.get()};
        return *kinds[k];
    }

    // The stored state of kind k as text.
    std::string State(int k) const
    {
        switch (k) {
        case 0:
            return text->Value();
        case 1:
            return Num(number->Value()) + "/" + (number->Valid() ? "1" : "0");
        case 2:
            return Num(koor->X()) + " " + Num(koor->Y()) + " " + Num(koor->H()) + "/" + (koor->Valid() ? "1" : "0");
        default: {
            std::string s;
            for (const CV4& p : poly->Points())
                s += (s.empty() ? "" : ";") + Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + " " + Num(p.w);
            return s;
        }
        }
    }
};

TEST_F(qel_sub4_bTest, SettersFollowTheMatrixOfKinds)
{
    struct Row {
        const char* op;
        std::function<void(CQelSub&)> set;
        const char* expected[4]; // text, number, coordinate, polygon
    };
    const Row rows[] = {
        {"SetString", [](CQelSub& f) { f.SetString("abc"); }, {"abc", "INV/0", "INV INV INV/0", "1 1 1 1"}},
        {"SetReal", [](CQelSub& f) { f.SetReal(2.5); }, {"Fehler", "2.5/1", "INV INV INV/0", "1 1 1 1"}},
        {"SetV2", [](CQelSub& f) { f.SetV2(CV2{1, 2}); }, {"Fehler", "INV/0", "1 2 30/1", "1 1 1 1"}},
        {"SetV3", [](CQelSub& f) { f.SetV3(CV3{1, 2, 3}); }, {"Fehler", "INV/0", "1 2 3/1", "1 1 1 1"}},
        {"SetV4", [](CQelSub& f) { f.SetV4(CV4{1, 2, 3, 4}); }, {"Fehler", "INV/0", "1 2 4/1", "1 1 1 1;1 2 3 4"}},
        {"SetPoly", [](CQelSub& f) { f.SetPoly(AV4{CV4{5, 6, 7, 8}}); }, {"Fehler", "INV/0", "10 20 30/0", "5 6 7 8"}},
    };
    for (const Row& row : rows) {
        for (int k = 0; k < 4; ++k) {
            KindFields fields(&mForm);
            row.set(fields.Kind(k));
            EXPECT_EQ(fields.State(k), row.expected[k]) << row.op << " on kind " << k;
        }
    }
}

TEST_F(qel_sub4_bTest, GettersFollowTheMatrixOfKinds)
{
    struct Row {
        const char* op;
        std::function<std::string(CQelSub&)> get;
        const char* expected[4];
    };
    const Row rows[] = {
        {"GetString", [](CQelSub& f) { std::string s = "x"; f.GetString(s); return s; },
         {"alt", "Fehler", "Fehler", "Fehler"}},
        {"GetReal", [](CQelSub& f) { double v = 1; f.GetReal(v); return Num(v); }, {"INV", "7", "INV", "INV"}},
        {"GetV2", [](CQelSub& f) { CV2 v{9, 9}; f.GetV2(v); return Num(v.x) + " " + Num(v.y); },
         {"INV INV", "INV INV", "10 20", "INV INV"}},
        {"GetV3",
         [](CQelSub& f) {
             CV3 v{9, 9, 9};
             f.GetV3(v);
             return Num(v.x) + " " + Num(v.y) + " " + Num(v.z);
         },
         {"INV INV INV", "INV INV INV", "10 20 30", "INV INV INV"}},
        {"GetV4",
         [](CQelSub& f) {
             CV4 v{9, 9, 9, 9};
             f.GetV4(v);
             return Num(v.x) + " " + Num(v.y) + " " + Num(v.z) + " " + Num(v.w);
         },
         {"INV INV INV INV", "INV INV INV INV", "10 20 0 30", "INV INV INV INV"}},
        {"GetPoly",
         [](CQelSub& f) {
             AV4 v{CV4{9, 9, 9, 9}};
             f.GetPoly(v);
             return std::to_string(v.size()) + ":" + Num(v[0].x);
         },
         {"1:9", "1:9", "1:9", "1:1"}},
    };
    for (const Row& row : rows) {
        for (int k = 0; k < 4; ++k) {
            KindFields fields(&mForm);
            const std::string before = fields.State(k);
            EXPECT_EQ(row.get(fields.Kind(k)), row.expected[k]) << row.op << " on kind " << k;
            EXPECT_EQ(fields.State(k), before) << row.op << " changed kind " << k;
        }
    }
}

TEST_F(qel_sub4_bTest, AssignTakesOnlyItsOwnKind)
{
    KindFields a(&mForm);
    KindFields b(&mForm);
    b.text->SetString("neu");
    b.number->SetReal(-3);
    b.koor->SetV2(CV2{5, 6});
    b.poly->SetPoly(AV4{CV4{2, 3, 4, 5}, CV4{6, 7, 8, 9}});
    for (int k = 0; k < 4; ++k) {
        a.Kind(k).Assign(b.Kind(k));
        EXPECT_EQ(a.State(k), b.State(k)) << k;
        const int other = (k + 1) % 4;
        EXPECT_EQ(ErrCodeOf([&] { a.Kind(k).Assign(b.Kind(other)); }), cCodeFieldAssign) << k;
    }
}

TEST_F(qel_sub4_bTest, ClonesShareTheControlAndCopyTheValue)
{
    KindFields fields(&mForm);
    fields.stringControl->nDanKey = "Name";
    for (int k = 0; k < 4; ++k) {
        std::unique_ptr<CQelSub> copy = fields.Kind(k).Clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(typeid(*copy), typeid(fields.Kind(k)));
        EXPECT_EQ(copy->GetKey(), fields.Kind(k).GetKey());
    }
    auto copy = fields.text->Clone();
    std::string s;
    copy->GetString(s);
    EXPECT_EQ(s, "alt");
    EXPECT_EQ(copy->GetKey(), "Name");
}

TEST_F(qel_sub4_bTest, BaseMapOperationsOfFieldsWithoutMapPoints)
{
    KindFields fields(&mForm);
    for (int k : {0, 1}) {
        AV2 points{CV2{1, 1}};
        fields.Kind(k).AddMapPoints(points);
        EXPECT_EQ(points.size(), 1u);
        CV2 out{4, 4};
        EXPECT_FALSE(fields.Kind(k).HitTest(CV2{0, 0}, 0, out));
        EXPECT_EQ(ErrCodeOf([&] { fields.Kind(k).BeginMapEdit(); }), cCodeMapBegin);
        EXPECT_EQ(ErrCodeOf([&] { fields.Kind(k).EndMapEdit(); }), cCodeMapCallback);
    }
}

// ---------------------------------------------------------------------------------------
// Text field.

TEST_F(qel_sub4_bTest, TextFieldTrimsAndListsEmptyAsStar)
{
    TQelString_b control(&mForm);
    CQelSubString field(&control);
    std::string out = "unchanged";
    EXPECT_FALSE(control.GetCur(out)); // never shown
    EXPECT_EQ(out, "unchanged");
    field.Show(true);
    control.SetText("  Schiessplatz Nord \t");
    control.OnExit();
    EXPECT_EQ(field.Value(), "Schiessplatz Nord");
    EXPECT_EQ(control.Text(), "Schiessplatz Nord");
    EXPECT_EQ(field.GetListText(), "Schiessplatz Nord");
    EXPECT_TRUE(control.GetCur(out));
    EXPECT_EQ(out, "Schiessplatz Nord");

    field.SetString("   ");
    EXPECT_TRUE(field.IsEmpty());
    EXPECT_EQ(field.GetListText(), "*");
    EXPECT_FALSE(control.GetCur(out));
    field.ClearControl();
    EXPECT_EQ(control.Text(), "");
    EXPECT_EQ(field.Value(), "   ");
    field.Clear();
    EXPECT_EQ(field.Value(), "");
}

TEST_F(qel_sub4_bTest, DestroyedFieldLeavesNoSlotBehind)
{
    TQelString_b control(&mForm);
    auto first = std::make_unique<CQelSubString>(&control);
    first->Show(true);
    auto second = first->Clone();
    first.reset(); // the shown field goes: its slots go with it
    EXPECT_FALSE(control.OnExit);
    EXPECT_FALSE(control.nGetCur);
    second->Show(true);
    auto third = second->Clone();
    third.reset(); // not the shown one: the slots stay
    EXPECT_TRUE(control.OnExit);
}

// ---------------------------------------------------------------------------------------
// Project round trips.

std::string WriteProject(const std::string& path, const std::function<void(CDvisitWrite&)>& fields)
{
    CDvisitWrite writer;
    EXPECT_TRUE(writer.Open(path, true));
    writer.BeginGroup("Quelle", 1);
    writer.NewElement();
    fields(writer);
    EXPECT_TRUE(writer.Close());
    return test_support::ReadBytes(path);
}

void ReadProject(const std::string& path, const std::function<void(CDvisitRead&)>& fields)
{
    CDvisitRead reader;
    ASSERT_TRUE(reader.Open(path, true));
    ASSERT_EQ(reader.BeginGroup("Quelle"), 1);
    ASSERT_TRUE(reader.NextElement());
    fields(reader);
    reader.Close();
}

TEST_F(qel_sub4_bTest, NumberFieldReadsBadEntriesAsEmptyAndTheNextFieldItsOwnLine)
{
    auto control = [this](const char* key) {
        auto* c = new TQelReal_b(&mForm);
        c->nDanKey = key;
        return c;
    };
    CQelSubReal hoehe(control("Hoehe"));
    CQelSubReal pegel(control("Pegel"));
    CQelSubReal laenge(control("Laenge"));
    TQelString_b nameControl(&mForm);
    nameControl.nDanKey = "Name";
    CQelSubString name(&nameControl);
    CQelSubReal dauer(control("Dauer"));
    for (CQelSubReal* f : {&hoehe, &pegel, &laenge, &dauer})
        f->SetReal(99);

    ScriptedUi ui;
    ReadProject(test_support::DataFile("numbers_bad.wlp"), [&](CDvisitRead& r) {
        hoehe.Visit(r);
        pegel.Visit(r);
        laenge.Visit(r); // its line is missing: the reader shows one box and gives "Name" back
        name.Visit(r);
        dauer.Visit(r);
    });
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Laenge");
    for (CQelSubReal* f : {&hoehe, &pegel, &laenge}) {
        EXPECT_EQ(f->Value(), 0.0);
        EXPECT_FALSE(f->Valid());
        EXPECT_TRUE(f->IsEmpty());
    }
    EXPECT_EQ(name.Value(), "Q_1");
    EXPECT_EQ(dauer.Value(), 12.5);
    EXPECT_TRUE(dauer.Valid());
}

TEST_F(qel_sub4_bTest, NumberFieldWritesInvalidAsNaNAndReadsItBack)
{
    TQelReal_b c1(&mForm);
    c1.nDanKey = "R1";
    TQelReal_b c2(&mForm);
    c2.nDanKey = "R2";
    CQelSubReal valid(&c1);
    valid.SetReal(-0.25);
    CQelSubReal invalid(&c2);
    invalid.SetString("x");
    const std::string path = (mTemp.Path() / "numbers.wlp").string();
    const std::string bytes = WriteProject(path, [&](CDvisitWrite& w) {
        valid.Visit(w);
        invalid.Visit(w);
    });
    EXPECT_NE(bytes.find("\xA8R2\xA8\tNaN\r\n"), std::string::npos) << bytes;
    EXPECT_FALSE(invalid.Valid());
    EXPECT_EQ(invalid.Value(), 0.0); // a visit leaves an invalid number at 0
    CQelSubReal back1(&c1);
    CQelSubReal back2(&c2);
    back2.SetReal(5);
    ScriptedUi ui;
    ReadProject(path, [&](CDvisitRead& r) {
        back1.Visit(r);
        back2.Visit(r);
    });
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(back1.Value(), -0.25);
    EXPECT_TRUE(back1.Valid());
    EXPECT_TRUE(back2.IsEmpty());
}

// A writer of another class: it must not be asked to mark comments.
class CountingWriter : public CDvisitWrite {
public:
    void MarkComment() override
    {
        ++marks;
        CDvisitWrite::MarkComment();
    }
    int marks = 0;
};

TEST_F(qel_sub4_bTest, CommentFieldIsACommentLineThatMayBeMissing)
{
    TQelString_b commentControl(&mForm);
    commentControl.nDanKey = "Bemerkung";
    commentControl.nComment = true;
    TQelString_b nameControl(&mForm);
    nameControl.nDanKey = "Name";
    CQelSubString comment(&commentControl);
    CQelSubString name(&nameControl);
    comment.SetString("Nur werktags");
    name.SetString("Q_7");

    const std::string path = (mTemp.Path() / "comment.wlp").string();
    const std::string bytes = WriteProject(path, [&](CDvisitWrite& w) {
        comment.Visit(w);
        name.Visit(w);
    });
    EXPECT_NE(bytes.find("#\xA8" "Bemerkung\xA8\tNur werktags\xA8\r\n"), std::string::npos) << bytes;

    CQelSubString commentBack(&commentControl);
    CQelSubString nameBack(&nameControl);
    ScriptedUi ui;
    ReadProject(path, [&](CDvisitRead& r) {
        commentBack.Visit(r);
        nameBack.Visit(r);
    });
    EXPECT_EQ(commentBack.Value(), "Nur werktags");
    EXPECT_EQ(nameBack.Value(), "Q_7");

    // Without the comment line: the comment is empty, no box, the name reads its own line.
    const std::string pathMissing = (mTemp.Path() / "nocomment.wlp").string();
    WriteProject(pathMissing, [&](CDvisitWrite& w) { name.Visit(w); });
    commentBack.SetString("alt");
    nameBack.Clear();
    ReadProject(pathMissing, [&](CDvisitRead& r) {
        commentBack.Visit(r);
        nameBack.Visit(r);
    });
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(commentBack.Value(), "");
    EXPECT_EQ(nameBack.Value(), "Q_7");

    // Another visitor class writes the comment as an ordinary text line.
    CountingWriter other;
    ASSERT_TRUE(other.Open((mTemp.Path() / "other.wlp").string(), true));
    other.BeginGroup("Quelle", 1);
    other.NewElement();
    comment.Visit(other);
    EXPECT_TRUE(other.Close());
    EXPECT_EQ(other.marks, 0);
    const std::string otherBytes = test_support::ReadBytes(mTemp.Path() / "other.wlp");
    EXPECT_NE(otherBytes.find("\r\n\xA8" "Bemerkung\xA8\tNur werktags"), std::string::npos) << otherBytes;
}

} // namespace
