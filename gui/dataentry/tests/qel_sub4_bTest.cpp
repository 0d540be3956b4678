// Tests of the field objects: number display and reading over real edit controls, the typed
// operations of every kind, the project round trips through the real writer and reader, and
// (below) the coordinate and polygon fields with their map editing through recording seams.
#include "gui/dataentry/qel_sub4_b.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QMenu>
#include <QMouseEvent>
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
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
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

    // The map's tool menu with its default tool, as the map view builds it.
    void AttachMapMenu()
    {
        gTmpMenu.Attach(&mMapMenu);
        gTmpMenu.AddItem([] {}, "Koordinaten", 'K', 0, &DefaultTool, nullptr, crArrow);
    }

    // A menu entry by its German caption; null when there is none.
    QAction* Entry(const char* caption)
    {
        for (QAction* a : mMapMenu.actions())
            if (a->text() == QString::fromUtf8(caption))
                return a;
        return nullptr;
    }

    std::string MenuCaptions()
    {
        std::string s;
        for (QAction* a : mMapMenu.actions()) {
            if (!s.empty())
                s += '|';
            s += a->text().toStdString();
        }
        return s;
    }

    static void DefaultTool(void* /*data*/, int /*x*/, int /*y*/, bool release)
    {
        if (!release)
            ++sDefaultPresses;
    }
    static inline int sDefaultPresses = 0;

    QApplication& mApp = test_support::TestApp(); // before any widget
    QWidget mForm;
    QMenu mMapMenu{&mForm};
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
        double value;
        bool valid;
        bool box;
    };
    // A number is read as the project file reads it, a decimal comma included. A text that
    // is no number brings the box "Keine Zahl" and leaves the field as it was: the number
    // before (7.50 here) shows again.
    const Case cases[] = {
        {"abc", "7.50", 7.5, true, true},
        {"", "", 0.0, false, false},
        {"   ", "   ", 0.0, false, false},
        {" 7.125 ", "7.13", 7.125, true, false},
        {"-1.5e2", "-150.00", -150.0, true, false},
        {"+3", "3.00", 3.0, true, false},
        {"1,5", "1.50", 1.5, true, false},
        {" -0,25e1 ", "-2.50", -2.5, true, false},
        {"1,000.5", "7.50", 7.5, true, true},
        {"1 5", "7.50", 7.5, true, true},
        {"NaN", "7.50", 7.5, true, true},
        {".", "7.50", 7.5, true, true},
        {"1e999", "7.50", 7.5, true, true},
        {"12.5x", "7.50", 7.5, true, true},
        {"1.2.3", "7.50", 7.5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TQelReal_b control(&mForm);
        control.nFormat = ffFixed;
        control.nPrecision = 7;
        control.nDigits = 2;
        CQelSubReal field(&control);
        field.SetReal(7.5);
        field.Show(true);
        control.SetText(c.typed);
        ScriptedUi ui;
        // Leaving the control reads it.
        ASSERT_TRUE(control.OnExit);
        control.OnExit();
        EXPECT_EQ(control.Text(), c.text);
        EXPECT_EQ(control.FontColor(), clWindowText);
        EXPECT_EQ(field.Value(), c.value);
        EXPECT_EQ(field.Valid(), c.valid);
        EXPECT_EQ(field.IsEmpty(), c.value == 0 && !c.valid);
        ASSERT_EQ(ui.boxes.size(), c.box ? 1U : 0U);
        if (c.box) {
            EXPECT_EQ(ui.boxes[0].text, msg4001.Text());
            EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
        }
    }
}

TEST_F(qel_sub4_bTest, AnEmptyNumberFieldStaysEmptyAfterATextThatIsNoNumber)
{
    TQelReal_b control(&mForm);
    CQelSubReal field(&control);
    field.Show(true);
    control.SetText("0.4.5");
    ScriptedUi ui;
    field.ReadControl();
    EXPECT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(control.Text(), "");
    EXPECT_TRUE(field.IsEmpty());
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
    EXPECT_TRUE(writer.Open(path, false));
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

// A number shown rounded (two decimals, six digits) and left as it stands keeps every digit
// it had, however often it is shown and read back; what is typed is kept as typed.
TEST_F(qel_sub4_bTest, ANumberLookedAtKeepsEveryDigit)
{
    struct Case {
        const char* name;
        TFloatFormat format;
        int precision;
        int digits;
        double value;
        const char* shown;
        const char* typed;
        double typedValue;
        const char* typedShown;
    };
    const Case cases[] = {
        {"two decimals", ffFixed, 7, 2, 3.456, "3.46", "3.455", 3.455, "3.46"},
        {"two decimals, a half", ffFixed, 7, 2, 3.005, "3.01", "3,1", 3.1, "3.10"},
        {"six digits", ffGeneral, 6, 0, 0.123456789, "0.123457", "0.1234567", 0.1234567, "0.123457"},
        {"six digits, spacing", ffGeneral, 6, 0, 12.3456789, "12.3457", "12", 12.0, "12"},
    };
    const std::string path = (mTemp.Path() / "real.wlp").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQelReal_b control(&mForm);
        control.nDanKey = "Wert";
        control.nFormat = c.format;
        control.nPrecision = c.precision;
        control.nDigits = c.digits;
        CQelSubReal field(&control);
        field.SetReal(c.value);
        ScriptedUi ui;
        for (int i = 0; i < 2; ++i) {
            field.Show(true);
            EXPECT_EQ(control.Text(), c.shown);
            control.OnExit();
            field.ReadControl();
            EXPECT_EQ(field.Value(), c.value);
            EXPECT_TRUE(field.Valid());
        }
        // The other elements of the group use the same edit: a clone shown and read keeps its
        // own digits as well.
        std::unique_ptr<CQelSub> clone = field.Clone();
        clone->Show(true);
        clone->ReadControl();
        double cloned = 0;
        clone->GetReal(cloned);
        EXPECT_EQ(cloned, c.value);
        field.Show(true);
        const std::string bytes = WriteProject(path, [&](CDvisitWrite& w) { field.Visit(w); });
        EXPECT_NE(bytes.find("\xA8Wert\xA8\t" + FormatG(c.value, 15) + "\r\n"), std::string::npos) << bytes;

        // Typed: as typed, shown in the field's format, and kept so when read again.
        control.SetText(c.typed);
        control.OnExit();
        EXPECT_EQ(field.Value(), c.typedValue);
        EXPECT_EQ(control.Text(), c.typedShown);
        field.ReadControl();
        EXPECT_EQ(field.Value(), c.typedValue);
        // Emptied: empty, as before.
        control.SetText("");
        field.ReadControl();
        EXPECT_TRUE(field.IsEmpty());
        EXPECT_TRUE(ui.boxes.empty());
    }
}

// A number not given ("NaN", as older saves wrote it) reads as an empty field; a value that
// is no number refuses the project in the words every reader of a project refuses it with,
// naming its line; a line the element lacks refuses it too.
TEST_F(qel_sub4_bTest, NumberFieldReadsNotGivenAsEmptyAndRefusesANumberThatIsNone)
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

    const std::string file = test_support::DataFile("numbers_bad.wlp");
    {
        ScriptedUi ui;
        ReadProject(file, [&](CDvisitRead& r) {
            hoehe.Visit(r);
            EXPECT_TRUE(ui.boxes.empty());
            EXPECT_THROW(pegel.Visit(r), CErrProjectRefused);
        });
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text,
                  Format(msg8428f, {file, "Zeile 9: \xA8Pegel\xA8 abc: der 1. Wert ist keine Zahl (eine Zahl hat Ziffern, "
                                          "'.' oder ',' als Dezimalzeichen und sonst nichts; leer heisst: nicht angegeben)"}));
    }
    {
        ScriptedUi ui;
        ReadProject(file, [&](CDvisitRead& r) { EXPECT_THROW(laenge.Visit(r), CErrProjectRefused); });
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "Laenge");
        // The line after the element's line: the first of its fields.
        EXPECT_EQ(ui.boxes[0].text, Format(msg8469f, {"Laenge", 8, file}) + " \n\r\xA8Hoehe\xA8\tNaN");
    }
    // The fields after them, read on their own, read their own lines.
    ScriptedUi ui;
    ReadProject(file, [&](CDvisitRead& r) {
        name.Visit(r);
        dauer.Visit(r);
    });
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(hoehe.Value(), 0.0);
    EXPECT_FALSE(hoehe.Valid());
    EXPECT_TRUE(hoehe.IsEmpty());
    EXPECT_EQ(name.Value(), "Q_1");
    EXPECT_EQ(dauer.Value(), 12.5);
    EXPECT_TRUE(dauer.Valid());
}

TEST_F(qel_sub4_bTest, NumberFieldWritesInvalidWithoutAValueAndReadsItBack)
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
    EXPECT_NE(bytes.find("\xA8R2\xA8\t\r\n"), std::string::npos) << bytes;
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

// ---------------------------------------------------------------------------------------
// Coordinate field.

// A coordinate control on the form as the design places it.
TQelKoor_b* KoorControl(QWidget* form, bool hasZ, int width = 265, const char* key = "Koor")
{
    auto* control = new TQelKoor_b(form);
    control->setObjectName("editKoor");
    control->setGeometry(10, 40, width, 21);
    control->nHasZ = hasZ;
    control->nDanKey = key;
    return control;
}

// A companion edit by its object name.
TQelEdit* EditNamed(QWidget* form, const char* name)
{
    return dynamic_cast<TQelEdit*>(form->findChild<QLineEdit*>(name));
}

void SendMousePress(QWidget* target, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                    QEvent::Type type = QEvent::MouseButtonPress)
{
    const QPointF at(3, 3);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, button, modifiers);
    QApplication::sendEvent(target, &event);
}

TEST_F(qel_sub4_bTest, CoordinateInitPlacesTheCompanionEditsAndRegisters)
{
    TQelKoor_b* control = KoorControl(&mForm, true);
    control->nSetVals = 7;
    CQelSubKoor field(control);
    field.Init();
    auto* y = EditNamed(&mForm, "editKoor_y");
    auto* h = EditNamed(&mForm, "editKoor_h");
    ASSERT_NE(y, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(control->geometry(), QRect(10, 40, 84, 21));
    EXPECT_EQ(y->geometry(), QRect(97, 40, 84, 21));
    EXPECT_EQ(h->geometry(), QRect(184, 40, 84, 21));
    EXPECT_TRUE(field.HasZ());

    // The registry answers with the field shown on the control.
    std::vector<double> out{1.0};
    EXPECT_FALSE(GetCurKoor(7, out));
    EXPECT_EQ(out.size(), 1u);
    field.SetV3(CV3{2600100.5, 1200200.25, 431.0});
    field.Show(true);
    EXPECT_TRUE(GetCurKoor(7, out));
    EXPECT_EQ(out, (std::vector<double>{2600100.5, 1200200.25, 431.0}));
    EXPECT_EQ(control->Text(), "2600100.50");
    EXPECT_EQ(y->Text(), "1200200.25");
    EXPECT_EQ(h->Text(), "431.00");
}

TEST_F(qel_sub4_bTest, CoordinateTypedValuesAndRules)
{
    TQelKoor_b* control = KoorControl(&mForm, false, 141);
    CQelSubKoor field(control);
    field.Init();
    field.SetV4(CV4{1, 2, 3, 4});
    CV3 v3;
    field.GetV3(v3);
    EXPECT_EQ(v3.x, 1.0);
    EXPECT_EQ(v3.y, 2.0);
    EXPECT_EQ(v3.z, 4.0);

    // SetPoly: the numbers stay, but the point is neither drawn, hit nor written.
    field.SetPoly(AV4{});
    AV2 points;
    field.AddMapPoints(points);
    EXPECT_TRUE(points.empty());
    CV2 out;
    EXPECT_FALSE(field.HitTest(CV2{1, 2}, 0.0, out));
    EXPECT_EQ(out.x, 1.0);
    EXPECT_EQ(out.y, 2.0);
    const std::string path = (mTemp.Path() / "koor.wlp").string();
    const std::string bytes = WriteProject(path, [&](CDvisitWrite& w) { field.Visit(w); });
    EXPECT_NE(bytes.find("\xA8Koor\xA8\t\r\n"), std::string::npos) << bytes;
    EXPECT_TRUE(field.IsEmpty());
}

TEST_F(qel_sub4_bTest, CoordinateHitTestComparesTheQuantisedDistanceExactly)
{
    TQelKoor_b* control = KoorControl(&mForm, false);
    CQelSubKoor field(control);
    field.Init();
    field.SetV2(CV2{3, 4});
    CV2 out;
    // 25 square metres: ceil(25 * 1.4) = 35 steps of the literal 0.7142857143.
    EXPECT_TRUE(field.HitTest(CV2{0, 0}, 35 * 0.7142857143, out));
    EXPECT_EQ(QuantisedDistance(CV2{0, 0}, CV2{3, 4}), 35 * 0.7142857143);
    EXPECT_FALSE(field.HitTest(CV2{0, 0}, 25.0, out));
    EXPECT_FALSE(field.HitTest(CV2{0, 0}, 35 / 1.4, out));
    // Any distance within the first step is one step.
    EXPECT_EQ(QuantisedDistance(CV2{3.1, 4}, CV2{3, 4}), 0.7142857143);
    EXPECT_EQ(QuantisedDistance(CV2{3, 4}, CV2{3, 4}), 0.0);
}

TEST_F(qel_sub4_bTest, CoordinateRoundTripsInTwoAndThreeDimensions)
{
    TQelKoor_b* c2 = KoorControl(&mForm, false, 141, "Ziel");
    TQelKoor_b* c3 = KoorControl(&mForm, true, 265, "Koor");
    CQelSubKoor flat(c2);
    CQelSubKoor spatial(c3);
    flat.Init();
    spatial.Init();
    flat.SetV3(CV3{612345.5, 187654.25, 9}); // h is no part of a flat field's file form
    spatial.SetV3(CV3{612000, 188000, 452.5});
    const std::string path = (mTemp.Path() / "koor.wlp").string();
    WriteProject(path, [&](CDvisitWrite& w) {
        flat.Visit(w);
        spatial.Visit(w);
    });
    CQelSubKoor flatBack(c2);
    CQelSubKoor spatialBack(c3);
    flatBack.Init();
    spatialBack.Init();
    ScriptedUi ui;
    ReadProject(path, [&](CDvisitRead& r) {
        flatBack.Visit(r);
        spatialBack.Visit(r);
    });
    CV4 v;
    flatBack.GetV4(v);
    EXPECT_EQ(v.x, 612345.5);
    EXPECT_EQ(v.y, 187654.25);
    EXPECT_EQ(v.z, 0.0);
    EXPECT_EQ(v.w, 0.0);
    EXPECT_TRUE(flatBack.Valid());
    EXPECT_EQ(spatialBack.H(), 452.5);

    // A NaN component is a component not given: the point is incomplete (neither drawn nor
    // hit), but the components given stay on the page; the file written again ends the line
    // at the one not given (a value after it would make every program refuse the file), and a
    // place of one value is written whole with "NaN" for the others, since a field line of one
    // value alone is every program's count line of a polyline.
    test_support::WriteBytes(path, "\xA8Start\xA8\r\n\r\n\xA8\xA8\xA8Quelle\r\n\xA8N\xA8\t1\r\n\r\n\xA8\xA8Quelle\r\n"
                                   "\xA8Koor\xA8\t600000\tNaN\t400\r\n");
    ReadProject(path, [&](CDvisitRead& r) { spatialBack.Visit(r); });
    EXPECT_FALSE(spatialBack.Valid());
    EXPECT_FALSE(spatialBack.IsEmpty());
    EXPECT_EQ(spatialBack.X(), 600000.0);
    EXPECT_EQ(spatialBack.H(), 400.0);
    AV2 points;
    spatialBack.AddMapPoints(points);
    EXPECT_TRUE(points.empty());
    spatialBack.Show(true);
    EXPECT_EQ(c3->Text(), "600000.00");
    EXPECT_EQ(EditNamed(&mForm, "editKoor_y")->Text(), "");
    EXPECT_EQ(EditNamed(&mForm, "editKoor_h")->Text(), "400.00");
    const std::string again = WriteProject(path, [&](CDvisitWrite& w) { spatialBack.Visit(w); });
    EXPECT_NE(again.find("\xA8Koor\xA8\t600000\tNaN\tNaN\r\n"), std::string::npos) << again;
}

// What is typed into the edits of a point is kept component by component: a point given in
// part (a receiver whose height is still empty) is written with what was given up to the
// first value not given, where its line ends, as every program reads a value not given (a
// value missing before a given one would make every program refuse the file, the front
// end's next open included); an emptied edit empties only its component.
TEST_F(qel_sub4_bTest, ACoordinateKeepsTheComponentsTyped)
{
    TQelKoor_b* control = KoorControl(&mForm, true);
    CQelSubKoor field(control);
    field.Init();
    field.Show(true);
    auto* y = EditNamed(&mForm, "editKoor_y");
    auto* h = EditNamed(&mForm, "editKoor_h");
    const struct {
        const char* name;
        const char *x, *y, *h;
        const char* line;
        bool valid;
    } rows[] = {
        {"x and y, height empty", "2612650", "1198650", "", "\t2612650\t1198650", false},
        {"height alone", "", "", "4", "\t", false},
        {"all three", "2612650", "1198650", "4", "\t2612650\t1198650\t 4", true},
        {"none", "", "", "", "\t", false},
    };
    const std::string path = (mTemp.Path() / "koor.wlp").string();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        control->SetText(row.x);
        y->SetText(row.y);
        h->SetText(row.h);
        ScriptedUi ui;
        field.ReadControl();
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(field.Valid(), row.valid);
        const std::string bytes = WriteProject(path, [&](CDvisitWrite& w) { field.Visit(w); });
        EXPECT_NE(bytes.find("\xA8Koor\xA8" + std::string(row.line) + "\r\n"), std::string::npos) << bytes;
    }
}

// A point shown with two decimals and left as it stands keeps the digits it was read with;
// an edited component is kept as typed, the others as they were.
TEST_F(qel_sub4_bTest, APointLookedAtKeepsEveryDigit)
{
    TQelKoor_b* control = KoorControl(&mForm, true);
    CQelSubKoor field(control);
    field.Init();
    auto* y = EditNamed(&mForm, "editKoor_y");
    auto* h = EditNamed(&mForm, "editKoor_h");
    const std::string path = (mTemp.Path() / "koor.wlp").string();
    const std::string written = WriteProject(path, [](CDvisitWrite& w) {
        CV3 p{2612600.126, 1198700.004, 4.125};
        w.VisitV3("Koor", p);
    });
    ReadProject(path, [&](CDvisitRead& r) { field.Visit(r); });
    ScriptedUi ui;
    for (int i = 0; i < 2; ++i) {
        field.Show(true);
        EXPECT_EQ(control->Text(), "2612600.13");
        EXPECT_EQ(y->Text(), "1198700.00");
        // Leaving the edits reads them, as a commit does.
        control->OnExit();
        y->OnExit();
        h->OnExit();
        field.ReadControl();
    }
    EXPECT_EQ(field.X(), 2612600.126);
    EXPECT_EQ(field.Y(), 1198700.004);
    EXPECT_EQ(field.H(), 4.125);
    EXPECT_EQ(WriteProject(path, [&](CDvisitWrite& w) { field.Visit(w); }), written);

    // The height typed with a decimal comma; the place stays as read.
    h->SetText("4,5");
    field.ReadControl();
    EXPECT_EQ(field.X(), 2612600.126);
    EXPECT_EQ(field.Y(), 1198700.004);
    EXPECT_EQ(field.H(), 4.5);
    EXPECT_EQ(h->Text(), "4.50");
    const std::string bytes = WriteProject(path, [&](CDvisitWrite& w) { field.Visit(w); });
    EXPECT_NE(bytes.find("\xA8Koor\xA8\t2612600.126\t1198700.004\t4.5\r\n"), std::string::npos) << bytes;
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(qel_sub4_bTest, CoordinateMapEditingStartsOnAPlainLeftClickOnly)
{
    test_support::RecordingMap map;
    AttachMapMenu();
    TQelKoor_b* control = KoorControl(&mForm, false);
    CQelSubKoor field(control);
    field.Init();
    field.SetV2(CV2{600100, 200200});
    field.Show(true);
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QEvent::Type type;
        bool starts;
    };
    const Case cases[] = {
        {"right click", Qt::RightButton, Qt::NoModifier, QEvent::MouseButtonPress, false},
        {"Ctrl+click", Qt::LeftButton, Qt::ControlModifier, QEvent::MouseButtonPress, false},
        {"Shift+click", Qt::LeftButton, Qt::ShiftModifier, QEvent::MouseButtonPress, false},
        {"double click", Qt::LeftButton, Qt::NoModifier, QEvent::MouseButtonDblClick, false},
        {"plain left click", Qt::LeftButton, Qt::NoModifier, QEvent::MouseButtonPress, true},
        {"left click while edited", Qt::LeftButton, Qt::NoModifier, QEvent::MouseButtonPress, true},
    };
    for (const Case& c : cases) {
        const std::size_t markersBefore = map.markers.size();
        SendMousePress(control, c.button, c.modifiers, c.type);
        EXPECT_EQ(map.markers.size(), markersBefore + (c.starts ? 1 : 0)) << c.name;
        if (c.starts) {
            EXPECT_EQ(gMapEditState.Field(), &field) << c.name;
            EXPECT_EQ(control->Color(), clInfoBk) << c.name;
            EXPECT_EQ(MenuCaptions(), "Punkt setzen|Koordinaten") << c.name;
            EXPECT_EQ(map.markers.back().point.x, 600100.0);
            EXPECT_TRUE(map.markers.back().centre);
        } else {
            EXPECT_NE(gMapEditState.Field(), &field) << c.name;
        }
    }
    // The real mouse path reaches the same handler.
    gMapEditState.End();
    EXPECT_EQ(control->Color(), clWindow);
    EXPECT_EQ(MenuCaptions(), "Koordinaten");
    QTest::mouseClick(EditNamed(&mForm, "editKoor_y"), Qt::LeftButton);
    EXPECT_EQ(gMapEditState.Field(), &field);
    EXPECT_EQ(EditNamed(&mForm, "editKoor_y")->Color(), clInfoBk);
}

TEST_F(qel_sub4_bTest, SetPointTakesTheNearestDecimetreHalvesUpward)
{
    test_support::RecordingMap map;
    AttachMapMenu();
    TQelKoor_b* control = KoorControl(&mForm, true);
    CQelSubKoor field(control);
    field.Init();
    field.SetV3(CV3{0, 0, 12.5});
    field.Show(true);
    SendMousePress(control, Qt::LeftButton, Qt::NoModifier);
    ASSERT_NE(Entry("Punkt setzen"), nullptr);
    Entry("Punkt setzen")->trigger();
    EXPECT_EQ(gTmpMenu.Current().cursor, crDrag);
    struct Case {
        double wx, wy;
        double x, y; // floor(v * 10 + 0.5) / 10 worked out by hand
    };
    const Case cases[] = {
        {123.46, 456.74, 123.5, 456.7}, {10.25, 3.0, 10.3, 3.0},   {0.05, -0.05, 0.1, 0.0},
        {-0.15, -2.25, -0.1, -2.2},     {600123.449, 199999.95, 600123.4, 200000.0},
    };
    for (const Case& c : cases) {
        map.originX = c.wx;
        map.originY = c.wy;
        CallMouseHandler(0, 0, false);
        CallMouseHandler(0, 0, true);
        EXPECT_NEAR(field.X(), c.x, 1e-9) << c.wx;
        EXPECT_NEAR(field.Y(), c.y, 1e-9) << c.wy;
        EXPECT_EQ(field.H(), 12.5);
        EXPECT_TRUE(field.Valid());
        // The mode stays on for the next click, with its entry checked.
        EXPECT_EQ(MenuCaptions(), "Punkt setzen|Koordinaten");
        EXPECT_TRUE(Entry("Punkt setzen")->isChecked());
        EXPECT_EQ(gMapEditState.Field(), &field);
        EXPECT_EQ(map.heights.back(), 12.5);
    }
    EXPECT_EQ(control->Text(), "600123.40");

    SetMapSwitch(false);
    EXPECT_EQ(ErrCodeOf([] { CallMouseHandler(0, 0, false); }), cCodeMapCallback);
    EXPECT_EQ(ErrCodeOf([] { CallMouseHandler(0, 0, true); }), cCodeMapCallback);
}

TEST_F(qel_sub4_bTest, ACoordinateKeepsItsPointWhenAnEditHoldsNoNumber)
{
    struct Row {
        const char* edit;
        const char* typed;
    };
    // A decimal comma is a number ("12,5" reads as the file reads it); "12;5" is none.
    const Row rows[] = {{"editKoor", "12;5"},   {"editKoor", "1.2.3"},   {"editKoor", "abc"},
                        {"editKoor", "11987x0"}, {"editKoor_h", "12;5"}, {"editKoor_h", "1.2.3"},
                        {"editKoor_h", "abc"},   {"editKoor_h", "11987x0"}};
    TQelKoor_b* control = KoorControl(&mForm, true);
    CQelSubKoor field(control);
    field.Init();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.edit) + " " + row.typed);
        field.SetV3(CV3{600175, 200245, 4});
        field.Show(true);
        auto* y = EditNamed(&mForm, "editKoor_y");
        auto* edit = EditNamed(&mForm, row.edit);
        y->SetText("200246");
        edit->SetText(row.typed);
        ScriptedUi ui;
        field.ReadControl();
        // One box; the other edits are read as usual.
        ASSERT_EQ(ui.boxes.size(), 1U);
        EXPECT_EQ(ui.boxes[0].text, msg4001.Text());
        EXPECT_TRUE(field.Valid());
        CV3 point;
        field.GetV3(point);
        EXPECT_EQ(point.x, 600175.0);
        EXPECT_EQ(point.y, 200246.0);
        EXPECT_EQ(point.z, 4.0);
        EXPECT_EQ(edit->Text(), row.edit == std::string("editKoor") ? "600175.00" : "4.00");
        // Shown again later: the numbers, no "###".
        field.Show(true);
        EXPECT_EQ(control->Text(), "600175.00");
        EXPECT_EQ(EditNamed(&mForm, "editKoor_h")->Text(), "4.00");
    }
}

TEST_F(qel_sub4_bTest, TheMarkOfAnInvalidValueLeftAsItIsBringsNoBox)
{
    // A number field whose value is no valid number (a text in the file) shows "###": the
    // program's own mark, not a text the user typed. Left as it is, it stays so, quietly.
    TQelReal_b real(&mForm);
    CQelSubReal number(&real);
    number.SetString("Text");
    number.Show(true);
    ASSERT_EQ(real.Text(), "###");
    {
        ScriptedUi ui;
        ASSERT_TRUE(real.OnExit);
        real.OnExit();
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(real.Text(), "###");
        EXPECT_EQ(real.FontColor(), clRed);
        EXPECT_FALSE(number.Valid());
        EXPECT_FALSE(number.IsEmpty());
    }

    // A point left without its y keeps its x and height, shown as they were when shown
    // again; the y typed then is read without a box and completes the point.
    TQelKoor_b* control = KoorControl(&mForm, true);
    CQelSubKoor field(control);
    field.Init();
    field.SetV3(CV3{600175, 200245, 4});
    field.Show(true);
    auto* y = EditNamed(&mForm, "editKoor_y");
    auto* h = EditNamed(&mForm, "editKoor_h");
    y->SetText("");
    {
        ScriptedUi ui;
        field.ReadControl();
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_FALSE(field.Valid());
    field.Show(true);
    EXPECT_EQ(control->Text(), "600175.00");
    EXPECT_EQ(y->Text(), "");
    EXPECT_EQ(h->Text(), "4.00");
    y->SetText("200246");
    {
        ScriptedUi ui;
        field.ReadControl();
        EXPECT_TRUE(ui.boxes.empty());
    }
    ASSERT_TRUE(field.Valid());
    CV3 point;
    field.GetV3(point);
    EXPECT_EQ(point.x, 600175.0);
    EXPECT_EQ(point.y, 200246.0);
    EXPECT_EQ(point.z, 4.0);
}

TEST_F(qel_sub4_bTest, LeavingTheYEditMovesTheMarkerWhileEdited)
{
    test_support::RecordingMap map;
    AttachMapMenu();
    TQelKoor_b* control = KoorControl(&mForm, false);
    CQelSubKoor field(control);
    field.Init();
    field.SetV2(CV2{600000, 200000});
    field.Show(true);
    auto* editY = EditNamed(&mForm, "editKoor_y");
    // Not edited on the map: the values are read, the map redrawn, no marker.
    editY->SetText("200010");
    editY->OnExit();
    EXPECT_EQ(field.Y(), 200010.0);
    EXPECT_TRUE(map.markers.empty());
    EXPECT_EQ(map.redraws, 1);

    field.BeginMapEdit();
    editY->SetText(" 200050.5 ");
    editY->OnExit();
    ASSERT_FALSE(map.markers.empty());
    EXPECT_EQ(map.markers.back().point.x, 600000.0);
    EXPECT_EQ(map.markers.back().point.y, 200050.5);
    EXPECT_EQ(editY->Text(), "200050.50");

    // A text that is no number: the box, the point stays where it was, and so does the marker.
    ScriptedUi ui;
    editY->SetText("Nord");
    editY->OnExit();
    EXPECT_EQ(ui.boxes.size(), 1U);
    EXPECT_TRUE(field.Valid());
    EXPECT_EQ(field.Y(), 200050.5);
    EXPECT_EQ(editY->Text(), "200050.50");
    EXPECT_EQ(map.markers.back().point.y, 200050.5);
    EXPECT_EQ(field.X(), 600000.0);
}

TEST_F(qel_sub4_bTest, EditingAnotherFieldEndsTheFirst)
{
    test_support::RecordingMap map;
    AttachMapMenu();
    TQelKoor_b* c1 = KoorControl(&mForm, false);
    auto* c2 = new TQelKoor_b(&mForm);
    c2->setObjectName("editZiel");
    c2->setGeometry(10, 80, 141, 21);
    CQelSubKoor first(c1);
    CQelSubKoor second(c2);
    first.Init();
    second.Init();
    first.BeginMapEdit();
    second.BeginMapEdit();
    EXPECT_EQ(c1->Color(), clWindow);
    EXPECT_EQ(c2->Color(), clInfoBk);
    EXPECT_EQ(MenuCaptions(), "Punkt setzen|Koordinaten");
    EXPECT_EQ(gMapEditState.Field(), &second);
    EXPECT_EQ(ErrCodeOf([] { gMapEditState.Begin(nullptr, CV2{}, false); }), cCodeMapEditNoField);
    EXPECT_EQ(gMapEditState.Field(), nullptr);
    EXPECT_EQ(c2->Color(), clWindow);
}

// ---------------------------------------------------------------------------------------
// Polygon field.

TQelPoly_b* PolyControl(QWidget* form, bool hasZ, bool hasH, bool rw = true, bool readOnly = false,
                        const char* key = "Poly")
{
    auto* control = new TQelPoly_b(form);
    control->nHasZ = hasZ;
    control->nHasH = hasH;
    control->nRW = rw;
    control->nRonly = readOnly;
    control->nDanKey = key;
    return control;
}

AV4 PointList(std::initializer_list<CV2> xy)
{
    AV4 points;
    for (const CV2& p : xy)
        points.push_back(CV4{p.x, p.y, 0, 0});
    return points;
}

TEST_F(qel_sub4_bTest, InsertionRuleTakesTheNearestSegmentWithinTolerance)
{
    // Square 0..10 m, open at the edge from the last point back to the first.
    const AV4 square = PointList({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case {
        const char* name;
        AV4 points;
        CV2 t;
        int expected; // worked out by hand: along = v.u / L, across = |v x u| / L
    };
    const Case cases[] = {
        {"empty: appended", AV4{}, {5, 5}, 0},
        {"one point: appended", PointList({{0, 0}}), {50, 50}, 1},
        {"two points: always between", PointList({{0, 0}, {10, 0}}), {500, -300}, 1},
        {"near the first segment", square, {5, 1}, 1},          // across 1 vs 5 and 9
        {"near the second segment", square, {9, 5}, 2},         // across 1 (second) vs 5
        {"tie takes the earlier segment", square, {10, 0}, 1},  // 0 to both the first and second
        // The closing edge (0,10)-(0,0) would be 1 m away but is no candidate; the first and
        // third segments are both 5 m away: the first wins.
        {"closing edge is no candidate", square, {-1, 5}, 1},
        {"4 m beyond the end, in line", PointList({{0, 0}, {10, 0}, {20, 0}}), {24, 0}, 2},
        {"6 m beyond the end: none", PointList({{0, 0}, {10, 0}, {20, 0}}), {26, 0}, -1},
        {"4 m before the start", PointList({{0, 0}, {10, 0}, {20, 0}}), {-4, 0.5}, 1},
        {"all segments short: none", PointList({{0, 0}, {3, 0}, {3, 4.9}}), {1, 0}, -1},
        {"short segment skipped", PointList({{0, 0}, {4, 0}, {4, 20}}), {2, 1}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQelSubPoly::InsertionIndex(c.points, c.t), c.expected) << c.name;
}

TEST_F(qel_sub4_bTest, NearestPointHasNoDistanceLimit)
{
    const AV4 points = PointList({{0, 0}, {10, 0}, {10, 0}, {20, 0}});
    EXPECT_EQ(CQelSubPoly::NearestIndex(points, CV2{9, 1}), 1);   // first of two equal points
    EXPECT_EQ(CQelSubPoly::NearestIndex(points, CV2{1e6, 0}), 3); // any distance
    EXPECT_EQ(CQelSubPoly::NearestIndex(points, CV2{-5, 0}), 0);
    EXPECT_EQ(CQelSubPoly::NearestIndex(AV4{}, CV2{0, 0}), -1);
}

class PolyEditing : public qel_sub4_bTest {
protected:
    // Clicks the map at pixel (px, py) with the mode of the given entry.
    void Click(const char* entry, int px, int py, int releaseX = -1, int releaseY = -1)
    {
        QAction* a = Entry(entry);
        ASSERT_NE(a, nullptr) << entry;
        a->trigger();
        CallMouseHandler(px, py, false);
        CallMouseHandler(releaseX < 0 ? px : releaseX, releaseY < 0 ? py : releaseY, true);
    }

    // World = (1000 + px, 2000 - py).
    test_support::RecordingMap mMap{1000.0, 2000.0, 1.0};
};

TEST_F(PolyEditing, EntriesReadAppendInsertMoveDelete)
{
    AttachMapMenu();
    CQelSubPoly field(PolyControl(&mForm, true, true));
    field.Init();
    field.Show(true);
    EXPECT_EQ(MenuCaptions(), "Punkte anh\xC3\xA4ngen|Punkte einf\xC3\xBCgen|Punkte verschieben|Punkte l\xC3\xB6schen|Koordinaten");
    EXPECT_EQ(gMapEditState.Field(), &field);
    EXPECT_FALSE(gMapEditState.Show()); // no points: no marker
    struct Mode {
        const char* entry;
        TCursor cursor;
    };
    for (const Mode& m : {Mode{"Punkte anh\xC3\xA4ngen", crMultiDrag}, Mode{"Punkte einf\xC3\xBCgen", crDrag},
                          Mode{"Punkte verschieben", crHSplit}, Mode{"Punkte l\xC3\xB6schen", crNoDrop}}) {
        Entry(m.entry)->trigger();
        EXPECT_EQ(gTmpMenu.Current().cursor, m.cursor) << m.entry;
        EXPECT_TRUE(Entry(m.entry)->isChecked()) << m.entry;
    }
}

TEST_F(PolyEditing, InsertBehavesLikeAppendForTheFirstTwoPoints)
{
    AttachMapMenu();
    CQelSubPoly field(PolyControl(&mForm, false, false));
    field.Init();
    field.Show(true);
    Click("Punkte einf\xC3\xBCgen", 0, 0);     // (1000, 2000)
    Click("Punkte einf\xC3\xBCgen", 100, 0);   // (1100, 2000)
    Click("Punkte einf\xC3\xBCgen", 500, 300); // far away: still between the two
    ASSERT_EQ(field.Points().size(), 3u);
    EXPECT_EQ(field.Points()[0].x, 1000.0);
    EXPECT_EQ(field.Points()[1].x, 1500.0);
    EXPECT_EQ(field.Points()[1].y, 1700.0);
    EXPECT_EQ(field.Points()[2].x, 1100.0);
    EXPECT_EQ(field.Selected().x, 1500.0);
    EXPECT_TRUE(field.HasSelection());
    // The marker follows the selected point; the mode stays selected.
    EXPECT_EQ(mMap.markers.back().point.x, 1500.0);
    EXPECT_TRUE(Entry("Punkte einf\xC3\xBCgen")->isChecked());
    EXPECT_GE(mMap.redraws, 3);
}

TEST_F(PolyEditing, AppendMoveAndDelete)
{
    AttachMapMenu();
    CQelSubPoly field(PolyControl(&mForm, true, true));
    field.Init();
    field.SetPoly(AV4{CV4{1000, 2000, 5, 1}, CV4{1010, 2000, 6, 2}, CV4{1010, 1990, 7, 3}});
    field.Show(true);
    EXPECT_EQ(mMap.markers.back().point.x, 1000.0); // the first point without a selection

    Click("Punkte anh\xC3\xA4ngen", 0, 10); // (1000, 1990)
    ASSERT_EQ(field.Points().size(), 4u);
    EXPECT_EQ(field.Points()[3].z, 0.0);
    EXPECT_EQ(field.Selected().y, 1990.0);

    // Press and release on the same pixel: the nearest point lands exactly there; z and h stay.
    Click("Punkte verschieben", 11, 1); // (1011, 1999): nearest is (1010, 2000)
    EXPECT_EQ(field.Points()[1].x, 1011.0);
    EXPECT_EQ(field.Points()[1].y, 1999.0);
    EXPECT_EQ(field.Points()[1].z, 6.0);
    EXPECT_EQ(field.Points()[1].w, 2.0);
    // Press near one point, release elsewhere: the pressed point moves.
    Click("Punkte verschieben", 10, 10, 50, 50); // from near (1010, 1990) to (1050, 1950)
    EXPECT_EQ(field.Points()[2].x, 1050.0);
    EXPECT_EQ(field.Selected().y, 1950.0);

    // Delete: the selection goes to the point before the removed one.
    Click("Punkte l\xC3\xB6schen", 50, 50);
    ASSERT_EQ(field.Points().size(), 3u);
    EXPECT_EQ(field.Selected().x, 1011.0);
    // Removing the first point selects the new first one.
    Click("Punkte l\xC3\xB6schen", -500, 0);
    ASSERT_EQ(field.Points().size(), 2u);
    EXPECT_EQ(field.Selected().x, 1011.0);
    EXPECT_EQ(field.Points()[0].x, 1011.0);
}

TEST_F(PolyEditing, DeletingTheOnlyPointHidesTheMarker)
{
    AttachMapMenu();
    CQelSubPoly field(PolyControl(&mForm, false, false));
    field.Init();
    field.SetV4(CV4{1000, 2000, 0, 0});
    field.Show(true);
    EXPECT_TRUE(mMap.markerShown);
    Click("Punkte l\xC3\xB6schen", 300, 300);
    EXPECT_TRUE(field.Points().empty());
    EXPECT_FALSE(field.HasSelection());
    EXPECT_FALSE(mMap.markerShown);
    // An empty polygon stays empty; a move does nothing at all.
    Click("Punkte l\xC3\xB6schen", 0, 0);
    EXPECT_TRUE(field.Points().empty());
    const int redraws = mMap.redraws;
    Click("Punkte verschieben", 0, 0);
    EXPECT_EQ(mMap.redraws, redraws);
}

TEST_F(PolyEditing, HandlersRefuseWhileTheMapSwitchIsOff)
{
    AttachMapMenu();
    CQelSubPoly field(PolyControl(&mForm, false, false));
    field.Init();
    field.Show(true);
    SetMapSwitch(false);
    for (const char* entry : {"Punkte anh\xC3\xA4ngen", "Punkte einf\xC3\xBCgen", "Punkte verschieben",
                              "Punkte l\xC3\xB6schen"}) {
        Entry(entry)->trigger();
        EXPECT_EQ(ErrCodeOf([] { CallMouseHandler(0, 0, false); }), cCodeMapCallback) << entry;
        EXPECT_EQ(ErrCodeOf([] { CallMouseHandler(0, 0, true); }), cCodeMapCallback) << entry;
    }
    EXPECT_TRUE(field.Points().empty());
}

TEST_F(PolyEditing, ReadOnlyPolygonShowsTheMarkerButOffersNoEntries)
{
    AttachMapMenu();
    test_support::RecordingHeightsDialog dialog;
    TQelPoly_b* control = PolyControl(&mForm, true, false, false, true);
    CQelSubPoly field(control);
    field.Init();
    field.SetV4(CV4{1005, 2005, 3, 0});
    field.Show(true);
    EXPECT_TRUE(mMap.markerShown);
    EXPECT_EQ(MenuCaptions(), "Koordinaten");
    control->click();
    EXPECT_EQ(dialog.made, 1);
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_TRUE(dialog.lastQuiet);
    EXPECT_FALSE(dialog.setShown);
    EXPECT_TRUE(dialog.editZ);
    EXPECT_FALSE(dialog.editH);
}

TEST_F(PolyEditing, DialogEditsThePointsInPlaceAndItsSelectionMovesTheMarker)
{
    AttachMapMenu();
    test_support::RecordingHeightsDialog dialog;
    TQelPoly_b* control = PolyControl(&mForm, true, true);
    CQelSubPoly field(control);
    field.Init();
    field.SetPoly(AV4{CV4{1000, 2000, 1, 0}, CV4{1020, 2000, 2, 0}, CV4{1020, 2030, 3, 0}});
    field.Show(true);
    dialog.onShow = [](std::vector<CV4>& points, const std::function<void(int)>& select) {
        points[1].z = 12.5; // the dialog writes into the field's own list
        select(2);
        select(7); // outside: no selection, the marker stays
    };
    control->click();
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_FALSE(dialog.lastQuiet);
    EXPECT_TRUE(dialog.setShown);
    EXPECT_TRUE(dialog.editZ);
    EXPECT_TRUE(dialog.editH);
    EXPECT_EQ(field.Points()[1].z, 12.5);
    EXPECT_EQ(mMap.markers.back().point.x, 1020.0);
    EXPECT_EQ(mMap.markers.back().point.y, 2030.0);
    EXPECT_FALSE(field.HasSelection());
    // The dialog is made once and kept.
    control->click();
    EXPECT_EQ(dialog.made, 1);
    EXPECT_EQ(dialog.shows, 2);
}

TEST_F(qel_sub4_bTest, PolygonRoundTripsForTheThreeFlagPairs)
{
    struct Case {
        const char* name;
        bool hasZ, hasH;
        CV4 back;         // the second point after writing and reading
    };
    const Case cases[] = {
        {"obstacle: all four", true, true, {600010, 200000, 4.5, 2}},
        {"upper edges only", true, false, {600010, 200000, 4.5, 0}},
        {"noise-map area", false, false, {600010, 200000, 0, 0}},
    };
    for (const Case& c : cases) {
        TQelPoly_b* control = PolyControl(&mForm, c.hasZ, c.hasH, true, false, "P");
        CQelSubPoly field(control);
        field.Init();
        field.SetPoly(AV4{CV4{600000.5, 200000, 3.5, 1}, CV4{600010, 200000, 4.5, 2}});
        const std::string path = (mTemp.Path() / "poly.wlp").string();
        WriteProject(path, [&](CDvisitWrite& w) { field.Visit(w); });
        // Writing sets what the file lacks to 0 in memory too.
        EXPECT_EQ(field.Points()[1].z, c.back.z) << c.name;
        EXPECT_EQ(field.Points()[1].w, c.back.w) << c.name;
        CQelSubPoly back(control);
        back.Init();
        back.SetV4(CV4{1, 1, 1, 1});
        ScriptedUi ui;
        ReadProject(path, [&](CDvisitRead& r) { back.Visit(r); });
        ASSERT_EQ(back.Points().size(), 2u) << c.name;
        EXPECT_EQ(back.Points()[0].x, 600000.5) << c.name;
        EXPECT_EQ(back.Points()[1].x, c.back.x) << c.name;
        EXPECT_EQ(back.Points()[1].y, c.back.y) << c.name;
        EXPECT_EQ(back.Points()[1].z, c.back.z) << c.name;
        EXPECT_EQ(back.Points()[1].w, c.back.w) << c.name;
    }
}

TEST_F(qel_sub4_bTest, PolygonWithoutRWIsNeitherWrittenNorRead)
{
    TQelPoly_b* control = PolyControl(&mForm, true, true, false);
    TQelString_b nameControl(&mForm);
    nameControl.nDanKey = "Name";
    CQelSubPoly field(control);
    CQelSubString name(&nameControl);
    field.Init();
    field.SetV4(CV4{1, 2, 3, 4});
    name.SetString("Wald 1");
    const std::string path = (mTemp.Path() / "norw.wlp").string();
    const std::string bytes = WriteProject(path, [&](CDvisitWrite& w) {
        field.Visit(w);
        name.Visit(w);
    });
    EXPECT_EQ(bytes.find("Poly"), std::string::npos);
    CQelSubPoly back(control);
    back.Init();
    CQelSubString nameBack(&nameControl);
    ScriptedUi ui;
    ReadProject(path, [&](CDvisitRead& r) {
        back.Visit(r);
        nameBack.Visit(r);
    });
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_EQ(nameBack.Value(), "Wald 1");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(qel_sub4_bTest, PolygonHitTestMarksTheFirstPointAtThatDistance)
{
    CQelSubPoly field(PolyControl(&mForm, false, false));
    field.Init();
    field.SetPoly(PointList({{0, 0}, {3, 4}, {4, 3}}));
    CV2 out;
    const double d = QuantisedDistance(CV2{0, 0}, CV2{4, 3});
    EXPECT_TRUE(field.HitTest(CV2{0, 0}, d, out));
    EXPECT_EQ(out.x, 3.0); // (3, 4) and (4, 3) are equally far: the first wins
    EXPECT_TRUE(field.HasSelection());
    EXPECT_EQ(field.Selected().y, 4.0);
    EXPECT_FALSE(field.HitTest(CV2{0, 0}, 1.0, out));
    AV2 points;
    field.AddMapPoints(points);
    EXPECT_EQ(points.size(), 3u);
}

TEST_F(PolyEditing, DestroyedFieldInMapEditingEndsItsEditingFirst)
{
    AttachMapMenu();
    sDefaultPresses = 0;
    TQelPoly_b* button = PolyControl(&mForm, false, false);
    auto field = std::make_unique<CQelSubPoly>(button);
    field->Init();
    field->SetV4(CV4{1000, 2000, 0, 0});
    field->Show(true);
    Entry("Punkte anh\xC3\xA4ngen")->trigger();
    CallMouseHandler(10, 10, false); // pressed with the polygon's tool
    field.reset(); // the element goes without ending map editing
    EXPECT_EQ(gMapEditState.Field(), nullptr);
    EXPECT_EQ(MenuCaptions(), "Koordinaten");
    EXPECT_FALSE(mMap.markerShown);
    // The release of the earlier press is dropped; the next press goes to the default tool.
    CallMouseHandler(10, 10, true);
    CallMouseHandler(20, 20, false);
    EXPECT_EQ(sDefaultPresses, 1);
    gMapEditState.End();
    // The button no longer calls into the destroyed field.
    EXPECT_FALSE(button->OnClick);
}

TEST_F(qel_sub4_bTest, DestroyedCoordinateInMapEditingEndsItsEditingFirst)
{
    test_support::RecordingMap map;
    AttachMapMenu();
    TQelKoor_b* control = KoorControl(&mForm, false);
    auto field = std::make_unique<CQelSubKoor>(control);
    field->Init();
    field->Show(true);
    field->BeginMapEdit();
    Entry("Punkt setzen")->trigger();
    field.reset();
    EXPECT_EQ(gMapEditState.Field(), nullptr);
    EXPECT_EQ(control->Color(), clWindow);
    EXPECT_FALSE(control->OnExit);
    EXPECT_FALSE(control->OnMouseDown);
    std::vector<double> out;
    EXPECT_FALSE(control->GetCur(out));
    CallMouseHandler(1, 1, false); // the default tool again
    gMapEditState.End();
}

} // namespace
