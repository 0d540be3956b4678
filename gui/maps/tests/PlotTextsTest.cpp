// The texts of the plot panel lie whole in its picture: tick labels of six and seven digits
// (heights in millimetres) and their unit left of the axis, the x unit right of the area;
// and a charge (target at the muzzle) shows the projectile-path window with its reason.
#include "gui/maps/GrPlotWin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/maps/tests/support/PictureInk.h"
#include "gui/maps/uplot_b.h"
#include "platform/tests/support/TempFolder.h"
#include "terrain/facade/Reliefwrapper.h"
#include "terrain/facade/tests/support/FacadeProject.h"

namespace plot_texts_test {

using test_support::DarkPixels;

bool IsNumber(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-';
    });
}

TEST(PlotTexts, LabelsAndUnitsLieWholeInThePicture)
{
    test_support::TestApp();
    const struct {
        double yLow, yHigh;
        const char* leading; // the first digits of the y labels
        size_t digits;       // and their number
        const char* yUnit;
    } rows[] = {
        // A flat path 0.8 m high: millimetres, six digits.
        {521.1, 521.9, "521", 6, "mm"},
        // Alpine heights in millimetres: seven digits.
        {1500.1, 1500.9, "1500", 7, "mm"},
        // Heights in metres.
        {480, 620, "", 3, "m"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.yLow);
        TUplot_b plot(nullptr);
        plot.resize(428, 294);
        plot.Add(AV2{{0, row.yLow}, {200, (row.yLow + row.yHigh) / 2}, {400, row.yHigh}}, psSolid, clBlue);
        plot.SetType(0);
        plot.Plot("m", "m");
        const QImage& picture = plot.Picture();
        ASSERT_EQ(picture.size(), QSize(428, 294));
        bool labelSeen = false, unitSeen = false;
        for (const auto& text : plot.DrawnTexts()) {
            SCOPED_TRACE(text.text);
            EXPECT_TRUE(picture.rect().contains(text.box)) << text.box.left() << "," << text.box.top();
            // Something is written at the text's first character.
            const int firstChar = text.box.width() / static_cast<int>(text.text.size());
            EXPECT_GT(DarkPixels(picture, text.box.left(), text.box.left() + firstChar, text.box.top(),
                                 text.box.bottom() + 1),
                      0);
            // The y labels stand left of the axis, the unit above them.
            if (text.box.right() < RPlotFrame::cLeft) {
                labelSeen |= text.text.size() == row.digits && text.text.rfind(row.leading, 0) == 0;
                unitSeen |= text.text == row.yUnit;
                EXPECT_TRUE(IsNumber(text.text) || text.text == row.yUnit);
            }
        }
        EXPECT_TRUE(labelSeen);
        EXPECT_TRUE(unitSeen);
    }
}

// The registry entries of the source being edited: muzzle 1, target 2, database 3, weapon 4.
class ChargePoint : public CDoubleVecSource {
public:
    explicit ChargePoint(std::vector<double> value) : mValue(std::move(value)) {}
    bool GetCur(std::vector<double>& out) override
    {
        out = mValue;
        return true;
    }

private:
    std::vector<double> mValue;
};

class ChargeName : public CAnsiStringSource {
public:
    explicit ChargeName(std::string text) : mText(std::move(text)) {}
    bool GetCur(std::string& out) override
    {
        out = mText;
        return true;
    }

private:
    std::string mText;
};

// Puts an entry into a registry for the scope of a test and gives back the one it found.
template <typename Registry, typename Entry>
class ScopedEntry {
public:
    ScopedEntry(Registry& registry, int32_t index, Entry mine) : mRegistry(registry), mIndex(index), mMine(mine)
    {
        try {
            mFormer = registry.Get(index);
        } catch (...) {
            mFormer = nullptr;
        }
        if (mFormer != nullptr)
            registry.Remove(index, mFormer);
        registry.Set(index, mine);
    }
    ~ScopedEntry()
    {
        mRegistry.Remove(mIndex, mMine);
        if (mFormer != nullptr)
            mRegistry.Set(mIndex, mFormer);
    }
    ScopedEntry(const ScopedEntry&) = delete;
    ScopedEntry& operator=(const ScopedEntry&) = delete;

private:
    Registry& mRegistry;
    int32_t mIndex;
    Entry mMine;
    Entry mFormer = nullptr;
};

// A charge lies 0.5 m above the flat 500 m terrain, its target at the same place: the window
// shows, with no series and the reason, in the current language, in the middle of the plot
// area; nothing is asked.
TEST(PlotTexts, ChargeShowsWhyNoPathIsDrawn)
{
    namespace fs = std::filesystem;
    test_support::TestApp();
    gLang = 0;
    test_support::TempFolder temp("plot-charge");
    fs::create_directories(temp.File("prog"));
    fs::create_directories(temp.File("proj"));
    const auto project = facade_test::WriteFacadeProject(temp.File("prog/"), temp.File("proj/"),
                                                         [](int, int) { return 500.0; });
    gQuarvelInputsWrapper = std::make_unique<CReliefWrapper>();
    std::string problem;
    ASSERT_TRUE(gQuarvelInputsWrapper->LoadProject(project.kernel, project.project, problem)) << problem;
    ChargePoint muzzle({600250, 200250, 0.5}), target({600250, 200250, 0.5});
    ChargeName database(test_support::DataFile("Waffen.txt")), weapon("PIST9");
    const ScopedEntry<decltype(gKoorFuns), CDoubleVecSource*> muzzleEntry(gKoorFuns, 1, &muzzle);
    const ScopedEntry<decltype(gKoorFuns), CDoubleVecSource*> targetEntry(gKoorFuns, 2, &target);
    const ScopedEntry<decltype(gStringFuns), CAnsiStringSource*> databaseEntry(gStringFuns, 3, &database);
    const ScopedEntry<decltype(gStringFuns), CAnsiStringSource*> weaponEntry(gStringFuns, 4, &weapon);
    test_support::ScriptedUi ui;

    // The note in each language (Windows-1252), the title too.
    const struct {
        int32_t lang;
        const char* note;
    } rows[] = {
        {0, "Keine Flugbahn: M\xFCndung und Ziel liegen am selben Ort."},
        {1, "Pas de trajectoire: bouche de l'arme et cible se trouvent au m\xEAme endroit."},
        {2, "Nessuna traiettoria: bocca dell'arma e bersaglio si trovano nello stesso punto."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lang);
        gLang = row.lang;
        int shown = 0;
        std::string title, note;
        std::vector<TUplot_b::RDrawnText> texts;
        QImage picture;
        test_support::AnswerNextModal([&](QWidget* modal) {
            ++shown;
            title = FromQString(modal->windowTitle());
            note = GrPlotWin->Uplot->Note();
            texts = GrPlotWin->Uplot->DrawnTexts();
            picture = GrPlotWin->Uplot->Picture();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(modal, &escape);
        });
        PlotProjectilePath();

        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(title, msg8394.Text());
        EXPECT_EQ(note, row.note);
        EXPECT_TRUE(GrPlotWin->Uplot->mLines.empty());
        // The note is the only text, whole inside the plot area, and written there.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, note);
        const QRect area(RPlotFrame::cLeft, RPlotFrame::cTop,
                         picture.width() - RPlotFrame::cLeft - RPlotFrame::cRight,
                         picture.height() - RPlotFrame::cTop - RPlotFrame::cBottom);
        EXPECT_TRUE(area.contains(texts[0].box));
        EXPECT_GT(DarkPixels(picture, area.left(), area.right(), area.top(), area.bottom()), 50);
        // Nothing else is drawn.
        EXPECT_EQ(DarkPixels(picture, 0, picture.width(), 0, area.top()), 0);
    }
    gLang = 0;
    gQuarvelInputsWrapper.reset();
}

} // namespace plot_texts_test
