// The layer colour styles on real register pages and labels: the preferences file (defaults,
// reading, short and damaged files, gaps), the style menu on the pages, the one-digit input
// and the edits through the menu with the colour dialog and the input form.
#include "gui/dataentry/ColorStyle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/LanguageGUI.h"
#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/tests/support/BrowserPagesForm.h"
#include "gui/dataentry/tests/support/QelTestHosts.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ErrCodeOf;
using test_support::ReadBytes;
using test_support::WriteBytes;

// The pens of the browser form's labels before the styles are applied (the road page's as
// the form registers it; the others plain).
TQelReg_b* NewLabel(QWidget* page, int index)
{
    auto* label = new TQelReg_b(page);
    if (index == 14) {
        label->nPen = TPen{7913976, 2, psSolid};
        label->nPenH = TPen{4227327, 2, psSolid};
    }
    return label;
}

// A page control with `count` pages, each with its register label; the style serves every
// page listed in `registered`.
class StyledPages {
public:
    StyledPages(const std::string& folder, int count) : style(folder)
    {
        tabs = std::make_unique<QTabWidget>();
        for (int i = 0; i < count; ++i) {
            auto* page = new QWidget;
            tabs->addTab(page, QString::number(i));
            pages.push_back(page);
            labels.push_back(NewLabel(page, i));
        }
    }

    void Register(int i)
    {
        TQelReg_b* label = labels[static_cast<std::size_t>(i)];
        style.AddGroup(
            pages[static_cast<std::size_t>(i)],
            [label](CQelGroup*, TColor& ac, TColor& pc, int& aw, int& pw, int& s, bool set) {
                LabelPenStyle(*label, ac, pc, aw, pw, s, set);
            },
            nullptr);
    }
    void RegisterAll()
    {
        for (int i = 0; i < static_cast<int>(pages.size()); ++i)
            Register(i);
    }

    // The five values of a label in file order.
    std::vector<int> Values(int i) const
    {
        const TQelReg_b* l = labels[static_cast<std::size_t>(i)];
        return {l->nPenH.Color, l->nPen.Color, l->nPenH.Width, l->nPen.Width, l->nCharSize};
    }

    CColorStyle style;
    std::unique_ptr<QTabWidget> tabs;
    std::vector<QWidget*> pages;
    std::vector<TQelReg_b*> labels;
};

// Lines joined with CR LF, each ended.
std::string Lines(const std::vector<int>& values)
{
    std::string s;
    for (const int v : values)
        s += std::to_string(v) + "\r\n";
    return s;
}

// The one-field input form as the user answers it: records what it showed, then types the
// text and confirms, or cancels.
struct ScriptedInput {
    explicit ScriptedInput(std::string typed, bool confirm = true) : typed(std::move(typed)), confirm(confirm)
    {
        SetInputFieldForm([this](const std::string& c, const std::string& l, std::string& value) {
            caption = c;
            label = l;
            shown = value;
            ++calls;
            if (this->confirm)
                value = this->typed;
            return this->confirm;
        });
    }
    ~ScriptedInput() { SetInputFieldForm(nullptr); }

    std::string typed;
    bool confirm;
    std::string caption;
    std::string label;
    std::string shown;
    int calls = 0;
};

class ColorStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gLang = 0;
    }
    std::string Folder() const { return mFolder.Path().string() + "/"; }
    std::filesystem::path Prefs() const { return mFolder.Path() / "prefs.txt"; }

    test_support::TempFolder mFolder{"colorstyle"};
};

TEST_F(ColorStyleTest, WithoutFileTheDefaultPensAreAppliedAndWritten)
{
    // 14 pages without the road marker file, 15 with it: the road keeps its own pens.
    const struct {
        int pages;
        const char* fixture;
    } cases[] = {{14, "prefs_default_14pages.txt"}, {15, "prefs_default_15pages.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        std::filesystem::remove(Prefs());
        StyledPages p(Folder(), c.pages);
        p.RegisterAll();
        p.style.Load();
        EXPECT_EQ(ReadBytes(Prefs()), ReadBytes(test_support::DataFile(c.fixture)));
        // A few labels against the table as the user sees it.
        EXPECT_EQ(p.Values(0), (std::vector<int>{0, 0, 1, 1, 0}));
        EXPECT_EQ(p.Values(1), (std::vector<int>{16728073, 16728073, 3, 2, 6}));
        EXPECT_EQ(p.Values(6), (std::vector<int>{4227327, 9680639, 2, 2, 0}));
        EXPECT_EQ(p.Values(13), (std::vector<int>{8388863, 16711808, 5, 3, 0}));
        EXPECT_EQ(ToQColor(p.labels[6]->nPen.Color), QColor(0xFF, 0xB6, 0x93));
        if (c.pages == 15) {
            EXPECT_EQ(p.Values(14), (std::vector<int>{4227327, 7913976, 2, 2, 0}));
        }
    }
}

TEST_F(ColorStyleTest, FewerPagesThanTheTableGetTheirDefaultsOnly)
{
    StyledPages p(Folder(), 3);
    p.RegisterAll();
    p.style.Load();
    EXPECT_EQ(p.Values(2), (std::vector<int>{255, 255, 3, 2, 0}));
    EXPECT_EQ(ReadBytes(Prefs()), Lines({0, 0, 1, 1, 0, 16728073, 16728073, 3, 2, 6, 255, 255, 3, 2, 0}));
}

TEST_F(ColorStyleTest, TheFileSetsTheLabelsAtTheNextRegistration)
{
    // Values as a user's edits leave them, one integer per line, with blanks and LF only
    // lines that any reader of the file must take; a system colour is negative.
    ASSERT_TRUE(WriteBytes(Prefs(), "0\r\n0\r\n1\r\n1\r\n0\r\n"
                                    "255 65280\n 4\t1\r\n9\r\n"
                                    "-16777211\r\n16711680\r\n5\r\n5\r\n0\r\n"));
    StyledPages p(Folder(), 3);
    p.RegisterAll();
    p.style.Load();
    EXPECT_EQ(p.Values(1), (std::vector<int>{255, 65280, 4, 1, 9}));
    EXPECT_EQ(p.Values(2), (std::vector<int>{clWindow, clBlue, 5, 5, 0}));
    EXPECT_EQ(ToQColor(p.labels[1]->nPen.Color), QColor(0, 255, 0));
    // Reading rewrites nothing; saving writes the values back in the program's own form.
    p.style.Save();
    EXPECT_EQ(ReadBytes(Prefs()), Lines({0, 0, 1, 1, 0, 255, 65280, 4, 1, 9, -16777211, 16711680, 5, 5, 0}));
}

TEST_F(ColorStyleTest, AnEntryNotReadWholeKeepsItsValuesAndReadingStops)
{
    const std::vector<int> before{111, 222, 3, 4, 5};
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short file", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"},
        {"letter", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nx\r\n8\r\n9\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n"},
        {"number with decimals", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7.5\r\n8\r\n9\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n"},
        {"beyond 32 bits", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n99999999999\r\n8\r\n9\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n"},
        {"hexadecimal", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n$FF\r\n8\r\n9\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBytes(Prefs(), c.bytes));
        StyledPages p(Folder(), 3);
        p.RegisterAll();
        for (int i = 1; i < 3; ++i) {
            TColor ac = before[0], pc = before[1];
            int aw = before[2], pw = before[3], s = before[4];
            LabelPenStyle(*p.labels[static_cast<std::size_t>(i)], ac, pc, aw, pw, s, true);
        }
        p.style.Load();
        EXPECT_EQ(p.Values(0), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(p.Values(1), before);
        EXPECT_EQ(p.Values(2), before);
        EXPECT_EQ(ReadBytes(Prefs()), c.bytes); // a file that is there is only read
    }
}

TEST_F(ColorStyleTest, GapsAreSkippedWhenWritingAndReading)
{
    StyledPages p(Folder(), 4);
    p.Register(0);
    p.Register(1);
    p.Register(3);
    EXPECT_EQ(p.style.Count(), 4u);
    p.style.Load();
    // Page 2 has no entry: no lines for it, and its label is not touched.
    EXPECT_EQ(ReadBytes(Prefs()), Lines({0, 0, 1, 1, 0, 16728073, 16728073, 3, 2, 6, 16711935, 16711935, 3, 2, 0}));
    EXPECT_EQ(p.Values(2), (std::vector<int>{clBlack, clBlack, 1, 1, 0}));

    ASSERT_TRUE(WriteBytes(Prefs(), Lines({1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 12, 3, 3, 3})));
    p.style.Load();
    EXPECT_EQ(p.Values(1), (std::vector<int>{6, 7, 8, 9, 1}));
    EXPECT_EQ(p.Values(3), (std::vector<int>{11, 12, 3, 3, 3}));
}

TEST_F(ColorStyleTest, TheProgramsFileLiesInTheProgramsFolder)
{
    EXPECT_EQ(CColorStyle::Instance().FileName(), GetExeDir() + "prefs.txt");
    // Tests give the program's files a folder of their own.
    SetPathsFileFolder(Folder());
    EXPECT_EQ(CColorStyle::Instance().FileName(), Folder() + "prefs.txt");
    EXPECT_EQ(CColorStyle("").FileName(), Folder() + "prefs.txt");
    SetPathsFileFolder("");
    EXPECT_EQ(&CColorStyle::Instance(), &CColorStyle::Instance());
}

TEST_F(ColorStyleTest, TheBrowsersRegistrationReadsThePensOfTheFile)
{
    // The file as a user's earlier run left it: page 2's pens changed.
    std::string bytes = ReadBytes(test_support::DataFile("prefs_default_14pages.txt"));
    const std::string quelle = Lines({255, 255, 3, 2, 0});
    const std::size_t at = bytes.find(quelle, Lines({0, 0, 1, 1, 0, 16728073, 16728073, 3, 2, 6}).size());
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, quelle.size(), Lines({0x00FF00, 0x808080, 4, 1, 5}));
    ASSERT_TRUE(WriteBytes(Prefs(), bytes));
    SetPathsFileFolder(Folder());
    {
        test_support::BrowserPagesForm form(14);
        form.Register();
        const TQelReg_b& label = *form.mPages[2].label;
        EXPECT_EQ(label.nPenH.Color, 0x00FF00);
        EXPECT_EQ(label.nPen.Color, 0x808080);
        EXPECT_EQ(label.nPenH.Width, 4);
        EXPECT_EQ(label.nPen.Width, 1);
        EXPECT_EQ(label.nCharSize, 5);
        EXPECT_EQ(form.mPages[1].label->nCharSize, 6);
        // The file is only read.
        EXPECT_EQ(ReadBytes(Prefs()), bytes);
        CQelBrowser::Instance().Groups().clear();
    }
    SetPathsFileFolder("");
}

TEST_F(ColorStyleTest, AnEmptyStyleNeitherReadsNorWrites)
{
    CColorStyle style(Folder());
    style.Load();
    style.Save();
    EXPECT_FALSE(std::filesystem::exists(Prefs()));
}

TEST_F(ColorStyleTest, AnUnwritableFileEndsTheSaveSilently)
{
    // The folder does not exist: neither the defaults' file nor an edit's can be written.
    StyledPages p(Folder() + "missing/", 2);
    p.RegisterAll();
    EXPECT_NO_THROW(p.style.Load());
    EXPECT_EQ(p.Values(1), (std::vector<int>{16728073, 16728073, 3, 2, 6}));
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path() / "missing"));
}

TEST_F(ColorStyleTest, PagesOfAnotherPageControlAreRefused)
{
    StyledPages p(Folder(), 2);
    p.RegisterAll();
    StyledPages other(Folder(), 2);
    EXPECT_EQ(ErrCodeOf([&] { p.style.AddGroup(other.pages[1], nullptr, nullptr); }), 9);
    QWidget loose;
    EXPECT_EQ(ErrCodeOf([&] { p.style.AddGroup(&loose, nullptr, nullptr); }), 9);
    EXPECT_EQ(p.style.Count(), 2u);
    EXPECT_EQ(p.style.PageControl(), p.tabs.get());
}

TEST_F(ColorStyleTest, ANewRegistrationReplacesTheEntries)
{
    const auto serve = [](CColorStyle& style, QWidget* page, TQelReg_b* label) {
        style.AddGroup(
            page,
            [label](CQelGroup*, TColor& ac, TColor& pc, int& aw, int& pw, int& s, bool set) {
                LabelPenStyle(*label, ac, pc, aw, pw, s, set);
            },
            nullptr);
    };
    // The same form registered again with fewer groups: only they are served.
    StyledPages p(Folder(), 3);
    p.RegisterAll();
    serve(p.style, p.pages[0], p.labels[0]);
    serve(p.style, p.pages[1], p.labels[1]);
    EXPECT_EQ(p.style.Count(), 2u);
    p.style.Save();
    EXPECT_EQ(ReadBytes(Prefs()), Lines({0, 0, 1, 1, 0, clBlack, clBlack, 1, 1, 0}));

    // A form that is gone: the next form's pages start a new list, whatever page comes first.
    CColorStyle style(Folder());
    auto first = std::make_unique<StyledPages>(Folder(), 3);
    serve(style, first->pages[0], first->labels[0]);
    serve(style, first->pages[2], first->labels[2]);
    first.reset();
    StyledPages second(Folder(), 2);
    serve(style, second.pages[1], second.labels[1]);
    EXPECT_EQ(style.Count(), 2u);
    EXPECT_EQ(style.PageControl(), second.tabs.get());
    style.Save();
    EXPECT_EQ(ReadBytes(Prefs()), Lines({clBlack, clBlack, 1, 1, 0}));
}

TEST_F(ColorStyleTest, EveryPageButTheFirstHasTheStyleMenu)
{
    StyledPages p(Folder(), 3);
    p.tabs->show();
    p.RegisterAll();
    QMenu* menu = p.style.PopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), p.tabs.get());
    std::vector<std::string> captions;
    for (QAction* a : menu->actions())
        captions.push_back(FromQString(a->text()));
    EXPECT_EQ(captions, (std::vector<std::string>{msg8443.Text(), msg8444.Text(), msg8445.Text(), msg8446.Text(),
                                                  msg8447.Text()}));

    // A right click on each page, as the user makes it.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        p.tabs->setCurrentIndex(i);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), p.pages[static_cast<std::size_t>(i)]->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(p.pages[static_cast<std::size_t>(i)], &click);
        EXPECT_EQ(menu->isVisible(), i != 0);
        menu->hide();
    }
}

TEST_F(ColorStyleTest, InputIntTakesOneDigitWithinItsRange)
{
    const struct {
        const char* typed;
        bool confirm;
        int min;
        int max;
        int expected;
    } cases[] = {
        {"7", true, 0, 20, 7},     // a symbol size
        {"12", true, 0, 20, 4},    // two digits: unchanged, although within the range
        {"a", true, 0, 20, 4},     // no digit
        {" 7 ", true, 0, 20, 7},   // blanks around it are trimmed
        {"\t3\r\n", true, 1, 5, 3},
        {"0", true, 1, 5, 4},      // no width of 0
        {"0", true, 0, 20, 0},     // a symbol size of 0
        {"6", true, 1, 5, 4},      // above the widths' range
        {"", true, 0, 20, 4},
        {"-1", true, 0, 20, 4},
        {"7", false, 0, 20, 4},    // cancelled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        ScriptedInput form(c.typed, c.confirm);
        int value = 4;
        InputInt(value, "Caption", "Label:", c.min, c.max);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(form.shown, "4");
        EXPECT_EQ(form.caption, "Caption");
        EXPECT_EQ(form.label, "Label:");
    }
    // Without an input form nothing can be entered.
    int value = 4;
    InputInt(value, "Caption", "Label:", 0, 20);
    EXPECT_EQ(value, 4);
}

TEST_F(ColorStyleTest, MenuEntriesEditTheActivePagesGroupSaveAndRedraw)
{
    test_support::RecordingMap map;
    StyledPages p(Folder(), 3);
    p.RegisterAll();
    p.style.Load();
    p.tabs->setCurrentIndex(2);
    const std::vector<int> quelle{255, 255, 3, 2, 0};
    ASSERT_EQ(p.Values(2), quelle);

    // entry of the menu, typed text, the form's caption and label, the values after it
    const struct {
        int entry;
        const char* typed;
        const Alangu* caption;
        const Alangu* label;
        std::vector<int> after;
    } cases[] = {
        {1, "4", &msg8487, &msg8441, {255, 255, 3, 4, 0}},
        {3, "1", &msg8488, &msg8441, {255, 255, 1, 4, 0}},
        {4, "9", &msg8489, &msg8442, {255, 255, 1, 4, 9}},
        {4, "12", &msg8489, &msg8442, {255, 255, 1, 4, 9}},
    };
    int redraws = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ScriptedInput form(c.typed);
        p.style.PopupMenu()->actions()[c.entry]->trigger();
        EXPECT_EQ(form.caption, c.caption->Text());
        EXPECT_EQ(form.label, c.label->Text());
        EXPECT_EQ(p.Values(2), c.after);
        EXPECT_EQ(p.Values(1), (std::vector<int>{16728073, 16728073, 3, 2, 6}));
        const std::string file = ReadBytes(Prefs());
        EXPECT_EQ(file.substr(file.size() - Lines(c.after).size()), Lines(c.after));
        EXPECT_EQ(map.redraws, ++redraws);
    }

    // An unknown kind changes nothing but still saves and redraws.
    std::filesystem::remove(Prefs());
    p.style.Edit(6);
    EXPECT_EQ(p.Values(2), (std::vector<int>{255, 255, 1, 4, 9}));
    EXPECT_TRUE(std::filesystem::exists(Prefs()));
    EXPECT_EQ(map.redraws, ++redraws);
}

TEST_F(ColorStyleTest, APageWithoutEntryIsNotEdited)
{
    test_support::RecordingMap map;
    StyledPages p(Folder(), 3);
    p.Register(0);
    p.Register(1);
    p.style.Load();
    std::filesystem::remove(Prefs());
    ScriptedInput form("3");
    p.tabs->setCurrentIndex(2);
    p.style.Edit(CColorStyle::ekActiveWidth);
    EXPECT_EQ(form.calls, 0);
    EXPECT_FALSE(std::filesystem::exists(Prefs()));
    EXPECT_EQ(map.redraws, 0);
}

TEST_F(ColorStyleTest, TheColourDialogIsMadeOnceAndACancelStillRewritesTheFile)
{
    test_support::RecordingMap map;
    StyledPages p(Folder(), 3);
    p.RegisterAll();
    const std::string original = Lines({0, 0, 1, 1, 0, 1, 2, 3, 4, 5, 0x123456, 0xABCDEF, 2, 1, 0});
    ASSERT_TRUE(WriteBytes(Prefs(), original));
    p.style.Load();
    p.tabs->setCurrentIndex(2);

    // Cancelled: the values are set back unchanged and written.
    ASSERT_TRUE(WriteBytes(Prefs(), ""));
    QColor offered;
    test_support::AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->currentColor();
        dialog->reject();
    });
    p.style.Edit(CColorStyle::ekActiveColour);
    EXPECT_EQ(offered, QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(ReadBytes(Prefs()), original);
    EXPECT_EQ(map.redraws, 1);
    QColorDialog* dialog = p.style.ColorDialog();
    ASSERT_NE(dialog, nullptr);

    // Confirmed: the passive colour takes the chosen one, in the same dialog.
    test_support::AnswerNextModal([&](QWidget* modal) {
        EXPECT_EQ(modal, dialog);
        auto* d = static_cast<QColorDialog*>(modal);
        offered = d->currentColor();
        d->setCurrentColor(QColor(0x10, 0x20, 0x30));
        d->accept();
    });
    p.style.PopupMenu()->actions()[0]->trigger();
    EXPECT_EQ(offered, QColor(0xEF, 0xCD, 0xAB));
    EXPECT_EQ(p.Values(2), (std::vector<int>{0x123456, 0x302010, 2, 1, 0}));
    EXPECT_EQ(ReadBytes(Prefs()), Lines({0, 0, 1, 1, 0, 1, 2, 3, 4, 5, 0x123456, 0x302010, 2, 1, 0}));
    EXPECT_EQ(p.style.ColorDialog(), dialog);
}

} // namespace
