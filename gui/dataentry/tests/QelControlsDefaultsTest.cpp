// The values a new control of each kind has, and GetCur of the button kinds before any field
// was shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <string>

#include "gui/dataentry/QelDbEl_b.h"
#include "gui/dataentry/QelDbPath_b.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelPoly_b.h"
#include "gui/dataentry/QelPrefs_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

// Checks controls built fresh on a form that is never shown: their starting values, their answer
// before a field was shown, and who destroys an element dialog. Member order matters: the
// application reference is initialised before mForm, since Qt needs a QApplication before a widget
// exists. Controls given the form as parent are locals of the test body, so they go first and
// leave its child list, and the form does not delete them again.
class QelControlsDefaultsTest : public ::testing::Test {
protected:
    QApplication& mApp = test_support::TestApp(); // before any widget
    QWidget mForm;
};

TEST_F(QelControlsDefaultsTest, NewControlsCarryTheirDesignDefaults)
{
    TQelReg_b reg(&mForm);
    EXPECT_FALSE(reg.nSinglePage);
    EXPECT_EQ(reg.nPen.Color, clBlack);
    EXPECT_EQ(reg.nPen.Width, 1);
    EXPECT_EQ(reg.nPenH.Style, psSolid);
    EXPECT_EQ(reg.nCharSize, 0);
    EXPECT_EQ(reg.nArrows, 0);
    EXPECT_FALSE(reg.nCycle);
    EXPECT_FALSE(reg.nRW);
    EXPECT_TRUE(reg.nDanKey.empty());
    // Asks whether the button would show once the form does; isVisible() would be false here
    // because the form itself is never shown.
    EXPECT_TRUE(reg.isVisibleTo(&mForm));

    TQelPrefs_b prefs;
    EXPECT_EQ(prefs.Filter, "*.txt|*.TXT");
    EXPECT_EQ(prefs.PageControl, nullptr);
    EXPECT_EQ(prefs.Panel, nullptr);
    EXPECT_TRUE(prefs.DefaultExt.empty());

    TQelReal_b real(&mForm);
    EXPECT_EQ(real.nFormat, ffGeneral);
    EXPECT_EQ(real.nPrecision, 6);
    EXPECT_EQ(real.nDigits, 0);
    EXPECT_EQ(real.nMin, -1000000.0);
    EXPECT_EQ(real.nMax, 1000000.0);

    TQelString_b text(&mForm);
    EXPECT_FALSE(text.nComment);

    TQelPoly_b poly(&mForm);
    EXPECT_FALSE(poly.nHasZ || poly.nHasH || poly.nRW || poly.nRonly);
    EXPECT_FALSE(poly.ShowHint());

    TQelFileN_b file(&mForm);
    EXPECT_EQ(file.nExtension, "*");
    EXPECT_EQ(file.nSetString, 0);
    EXPECT_TRUE(file.ShowHint());

    TQelDbPath_b path(&mForm);
    EXPECT_EQ(path.nGetQelDb, 0);
    EXPECT_FALSE(path.nHasBasePath);
    EXPECT_FALSE(path.nRW);
    EXPECT_EQ(path.ElementDialog(), nullptr);
    EXPECT_TRUE(path.ShowHint());

    TQelDbEl_b element(&mForm);
    EXPECT_EQ(element.nQelDbPath, nullptr);
    EXPECT_TRUE(element.ShowHint());
}

TEST_F(QelControlsDefaultsTest, GetCurBeforeAnyFieldWasShownIsFalse)
{
    TQelString_b text(&mForm);
    TQelFileN_b file(&mForm);
    TQelDbPath_b path(&mForm);
    TQelDbEl_b element(&mForm);
    for (CAnsiStringSource* source : std::initializer_list<CAnsiStringSource*>{&text, &file, &path, &element}) {
        // A fresh non-empty text in each pass shows that a refused GetCur leaves its output alone,
        // rather than clearing it.
        std::string out = "unchanged";
        EXPECT_FALSE(source->GetCur(out));
        EXPECT_EQ(out, "unchanged");
    }
}

// The element dialog a field makes without a parent goes with the button that keeps it; one
// with a parent stays its parent's.
TEST_F(QelControlsDefaultsTest, DatabaseButtonFreesItsParentlessElementDialog)
{
    // The QPointers outlive the inner blocks and turn null when their dialog is destroyed, so the
    // checks after each block never touch a freed object.
    QPointer<QDialog> loose;
    QPointer<QDialog> parented;
    {
        TQelDbPath_b path(&mForm);
        loose = new QDialog;
        path.SetElementDialog(loose);
    }
    EXPECT_TRUE(loose.isNull());
    {
        TQelDbPath_b path(&mForm);
        // Still alive after the button has gone; mForm deletes it when the fixture is destroyed.
        parented = new QDialog(&mForm);
        path.SetElementDialog(parented);
    }
    EXPECT_FALSE(parented.isNull());
}

} // namespace
