// The captions of the browser's buttons as the user sees them (offscreen platform, rendered
// pixels): a command's caption wraps onto as many lines as it needs, a file field's path
// stays on one line, elided in its middle, with the whole path in its hint.
#include "gui/dataentry/WrapButton.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <string>

#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

// The rows and columns where the caption puts ink: the button rendered with and without it.
struct RWrapButtonInk {
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
    int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};

RWrapButtonInk WrapButtonInk(TWrapButton& button)
{
    const QString caption = button.text();
    const QImage with = button.grab().toImage();
    button.setText(QString());
    const QImage without = button.grab().toImage();
    button.setText(caption);
    RWrapButtonInk ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

bool WrapButtonElided(const QString& shown)
{
    return shown.contains(QChar(0x2026)) || shown.contains("...");
}

// A file field shows the path it holds, through its field object as the browser does.
TEST(WrapButton, AFileFieldShowsItsPathOnOneLineElidedInTheMiddle)
{
    test_support::TestApp();
    const struct {
        const char* name;
        std::string path; // Windows-1252
        const char* fileName;
        bool fits;
    } rows[] = {
        {"long folder, short name", "/home/anna/Projekte/Schiessanlage Nord 2025/Gelaende und Karten/Gelaende.txt",
         "Gelaende.txt", false},
        {"umlauts and an ampersand", "/srv/daten/L\xE4rm & Schall/B\xFCrgerbeteiligung Oberdorf 2024/Karte.tif",
         "Karte.tif", false},
        {"a name that fits", "Gelaende.txt", "Gelaende.txt", true},
    };
    QWidget form;
    // The browser's row is one line high; this button leaves room for two, which a wrapped
    // path would fill.
    auto* button = new TQelFileN_b(&form);
    button->setGeometry(0, 0, 240, 64);
    CQelSubFileN field(button);
    field.Init();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = ToQString(row.path);
        button->SetCaption(row.path);
        field.ReadControl();
        field.Show(true);
        EXPECT_EQ(field.Value(), row.path);
        EXPECT_EQ(button->toolTip(), path);

        const QFontMetrics fm(button->font());
        const int room = button->CaptionRoom(button->size()).width();
        const RWrapButtonInk ink = WrapButtonInk(*button);
        ASSERT_GT(ink.Height(), 0) << "no caption painted";
        EXPECT_LE(ink.Height(), fm.height()) << "the caption takes more than one line";
        EXPECT_GE(ink.left, (button->width() - room) / 2 - 1);
        EXPECT_LE(ink.right, (button->width() + room) / 2 + 1);

        const QString shown = button->ShownCaption();
        EXPECT_FALSE(shown.contains('\n'));
        EXPECT_LE(fm.horizontalAdvance(shown), room);
        if (row.fits) {
            EXPECT_EQ(shown, path);
            continue;
        }
        EXPECT_TRUE(WrapButtonElided(shown)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QString(row.fileName))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(path.left(4))) << shown.toStdString();
        // The elided caption is what is painted: the full path would need more room.
        EXPECT_GT(fm.horizontalAdvance(path), room);
    }
    // One line is all the field's row needs.
    EXPECT_EQ(button->HeightFor(ToQString(rows[0].path), 240), button->HeightFor("X", 240));
}

// A path is data: every "&" in it shows as written, none marks an access key, and the field
// reads back the path it holds.
TEST(WrapButton, AnAmpersandInAPathShowsAsWrittenAndTakesNoKey)
{
    test_support::TestApp();
    const std::string path = "/srv/L\xE4rm & Schall/M&S/x.tif"; // Windows-1252
    QWidget form;
    auto* button = new TQelFileN_b(&form);
    // Room for the whole path: nothing is elided.
    button->setGeometry(0, 0, 600, 30);
    CQelSubFileN field(button);
    field.Init();
    button->SetCaption(path);
    field.ReadControl();
    field.Show(true);
    EXPECT_EQ(field.Value(), path);
    EXPECT_EQ(button->Caption(), path);

    // Painted: as wide as the path with both "&" (each is some pixels wide), not as the
    // path without them.
    const QString shown = ToQString(path);
    QString withoutAmpersands = shown;
    withoutAmpersands.remove('&');
    const QFontMetrics fm(button->font());
    ASSERT_GT(fm.horizontalAdvance(shown) - fm.horizontalAdvance(withoutAmpersands), 6);
    const RWrapButtonInk ink = WrapButtonInk(*button);
    ASSERT_GT(ink.Height(), 0) << "no caption painted";
    // A glyph's ink may start or end a pixel or two inside its advance.
    EXPECT_NEAR(ink.right - ink.left + 1, fm.horizontalAdvance(shown), 3);

    // No access key: the first "&" made Alt+Space the button's shortcut.
    EXPECT_TRUE(button->shortcut().isEmpty()) << button->shortcut().toString().toStdString();
}

// A command's caption (not data) still wraps whole onto the lines it needs.
TEST(WrapButton, ACommandCaptionWrapsWhole)
{
    test_support::TestApp();
    QWidget form;
    TWrapButton button(QString::fromUtf8("Alle Geb\u00E4ude an die Fassade verschieben"), &form);
    button.setGeometry(0, 0, 130, 80);
    const QFontMetrics fm(button.font());
    EXPECT_GT(WrapButtonInk(button).Height(), fm.height());
    EXPECT_EQ(button.ShownCaption(), button.text());
    EXPECT_GT(button.HeightFor(button.text(), 130), button.HeightFor("Alle", 130));
}

} // namespace
