// Every text the user reads on the element browser's pages and on the dialogs fits its
// control in German, French and Italian (offscreen platform): the text's extent by the
// control's font metrics, word-wrapped in the control's width where the control wraps,
// against the room the control gives it. Coordinates and numbers of the browser's fields are
// filled with values of the national grid. Every dialog is as wide as its title needs in
// openbox's title bar at its first showing (on a display of its own). The shooting-house page
// pairs every measure with its row and column label, and no two controls of a browser page
// overlap.
#include "gui/main/Browser.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/core/BrowserSchema.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelDb.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelDbEl_b.h"
#include "gui/dataentry/QelDbPath_b.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/AboutBox.h"
#include "gui/main/BalDlg.h"
#include "gui/main/FolderDialog.h"
#include "gui/main/FormProcessOutput.h"
#include "gui/main/Msgboxfields.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/Myinputquery.h"
#include "gui/maps/GrPlotWin.h"
#include "gui/maps/PolyHdlg.h"
#include "gui/maps/liso_b.h"
#include "gui/maps/uplot_b.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/ImportDlg.h"
#include "gui/main/LanguageTexts.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/ViewKoord.h"
#include "gui/main/Weatherdlg.h"
#include "gui/dataentry/WrapButton.h"
#include "platform/tests/support/TempFolder.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/OpenboxTitleBar.h"

namespace text_fit_test {

constexpr const char* kTitleChildVariable = "QUARVEL_DIALOG_TITLE_CHILD";

// A button's or buddy label's text as shown: "&x" shows "x", "&&" shows "&".
QString WithoutAccessKeys(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The extent of `text` in `font`: on one line (lines split at line breaks) or word-wrapped
// in `width`.
QSize Extent(const QFont& font, const QString& text, bool wrap, int width)
{
    const QFontMetrics fm(font);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
    return fm.boundingRect(QRect(0, 0, wrap ? width : 100000, 100000), flags, text).size();
}

std::string Name(const QWidget* w)
{
    return w->window()->objectName().toStdString() + "." + w->objectName().toStdString() + " (" +
           w->metaObject()->className() + ")";
}

std::string Describe(const QString& text, QSize need, QSize room)
{
    return " \"" + text.toStdString() + "\" needs " + std::to_string(need.width()) + "x" +
           std::to_string(need.height()) + ", has " + std::to_string(room.width()) + "x" +
           std::to_string(room.height());
}

// The controls whose text is data of the user (names, files, lists) are not measured: they
// scroll or show what fits, as any edit does.
bool ShowsUserData(const QWidget* w)
{
    return dynamic_cast<const TQelFileN_b*>(w) != nullptr || dynamic_cast<const TQelDbPath_b*>(w) != nullptr ||
           dynamic_cast<const TQelDbEl_b*>(w) != nullptr;
}

// The misfit of one visible control, empty when its text fits.
std::string Misfit(QWidget* w, const std::set<std::string>& hintMemos)
{
    const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        QString text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return {};
        if (label->buddy() != nullptr)
            text = WithoutAccessKeys(text);
        const int m = label->margin();
        const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
        const QSize need = Extent(label->font(), text, label->wordWrap(), room.width());
        if (need.width() > room.width() || need.height() > room.height())
            return Name(w) + Describe(text, need, room.size());
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const QString text = WithoutAccessKeys(button->text());
        const bool measured = qobject_cast<QPushButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr ||
                              qobject_cast<QRadioButton*>(w) != nullptr;
        if (text.isEmpty() || ShowsUserData(w) || !measured)
            return {};
        QSize need;
        QSize room = button->size();
        if (qobject_cast<QPushButton*>(w) != nullptr) {
            // The room of a push button's caption: its size less the style's margin and frame.
            const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) + 2 * frame;
            room -= QSize(margin, 2 * frame);
            auto* wrapping = dynamic_cast<TWrapButton*>(w);
            need = Extent(button->font(), text, wrapping != nullptr, room.width());
        } else {
            // Check boxes and radio buttons: the indicator and its spacing, then the caption.
            need = Extent(button->font(), text, false, 0);
            need.rwidth() = button->sizeHint().width();
        }
        if (need.width() > room.width() || need.height() > room.height())
            return Name(w) + Describe(text, need, room);
        return {};
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The browser's numbers; the dialogs' edits hold paths and names of the user.
        const QString text = edit->text();
        if (text.isEmpty() || w->window()->objectName() != "Browser")
            return {};
        // The edit's frame, its two-pixel text margins and the cursor behind the last digit.
        const QMargins margins = edit->textMargins();
        const QSize room(edit->width() - 2 * frame - 4 - margins.left() - margins.right() - 1,
                         edit->height() - 2 * frame);
        // The edit scrolls as soon as the text's advance (and the cursor) exceed its room.
        const QSize need(QFontMetrics(edit->font()).horizontalAdvance(text), QFontMetrics(edit->font()).ascent());
        if (need.width() > room.width() || need.height() > room.height())
            return Name(w) + Describe(text, need, room);
        return {};
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        if (hintMemos.count(memo->window()->objectName().toStdString() + "." + memo->objectName().toStdString()) == 0)
            return {};
        const QString text = memo->toPlainText();
        const int m = static_cast<int>(memo->document()->documentMargin());
        const QSize room = memo->viewport()->size() - QSize(2 * m, 2 * m);
        const QSize need = Extent(memo->font(), text, true, room.width());
        if (text.isEmpty())
            return {};
        if (need.width() > room.width() || need.height() > room.height())
            return Name(w) + Describe(text, need, room);
    }
    return {};
}

// The misfits one per line, for a failure message.
std::string MisfitReport(const std::set<std::string>& misfits)
{
    std::string all = std::to_string(misfits.size()) + " misfits:\n";
    for (const std::string& misfit : misfits)
        all += misfit + "\n";
    return all;
}

// The misfits of every visible control of the form, on every page of its tab controls.
void CollectMisfits(QWidget* form, const std::set<std::string>& hintMemos, std::set<std::string>& misfits)
{
    const auto collect = [&] {
        QApplication::processEvents();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            const std::string misfit = Misfit(w, hintMemos);
            if (!misfit.empty())
                misfits.insert(misfit);
        }
    };
    collect();
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            collect();
        }
}

// The forms besides the browser, each as the start-up makes it, with its German texts.
std::vector<std::unique_ptr<QWidget>> MakeDialogs(const std::string& folder)
{
    std::vector<std::unique_ptr<QWidget>> forms;
    forms.emplace_back(new TAboutBox);
    forms.emplace_back(new TViewKoord);
    forms.emplace_back(new TOperationPagesDlg);
    forms.emplace_back(new TEditOpDlg);
    forms.emplace_back(new TRunKernelDlg);
    forms.emplace_back(new TExportDlg);
    forms.emplace_back(new TFormHeightDlg);
    forms.emplace_back(new TFormHeightSingleDlg);
    forms.emplace_back(new TImportDlg);
    forms.emplace_back(new TFormWeatherDlg);
    forms.emplace_back(new TFormUserInformation);
    forms.emplace_back(new TFrmVersion(folder, nullptr));
    forms.emplace_back(new TFormParameterCheck);
    forms.emplace_back(new TFormMoreInfo);
    // The forms outside the language tables: their texts are set as they show.
    forms.emplace_back(new TBalDlg);
    forms.emplace_back(new TFormMsgBoxFields);
    forms.emplace_back(new TFormMsgBoxYesNoCancel);
    forms.emplace_back(new TFormInputQuery);
    forms.emplace_back(new TFolderDialog);
    forms.emplace_back(new TFormProcessOutput);
    forms.emplace_back(new TIsoDlg);
    forms.emplace_back(new TPolyHdlg);
    forms.emplace_back(new TGrPlotWin);
    forms.emplace_back(new TUplotDlg);
    return forms;
}

class FormTextFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gLang = 0;
        mMenu = std::make_unique<QMenuBar>();
        mForms.emplace_back(new TBrowser(nullptr, mMenu.get(), nullptr, mTemp.Folder()));
        for (std::unique_ptr<QWidget>& form : MakeDialogs(mTemp.Folder()))
            mForms.push_back(std::move(form));
        Browser().hide();
    }
    void TearDown() override
    {
        gLang = 0;
        mForms.clear();
        front_end_test::ResetBrowserModel();
    }

    TBrowser& Browser() const { return *static_cast<TBrowser*>(mForms[0].get()); }

    // The browser's numbers as a project of the national grid shows them: coordinates of
    // seven digits before the point, heights and measures of four.
    void FillBrowserFields() const
    {
        // The controls' classes carry no meta-object of their own: told apart by their type.
        for (QLineEdit* edit : Browser().findChildren<QLineEdit*>()) {
            if (auto* koor = dynamic_cast<TQelKoor_b*>(edit)) {
                koor->setText("2612600.00");
                for (const char* companion : {"_y", "_h"})
                    if (auto* part = Browser().findChild<QLineEdit*>(koor->objectName() + companion))
                        part->setText(companion[1] == 'y' ? "1266500.00" : "1234.50");
            } else if (auto* real = dynamic_cast<TQelReal_b*>(edit)) {
                real->setText(real->nDigits == 2 ? "1234.50" : "1234.5");
            }
        }
    }

    // The memos that show a hint of the language tables (not data).
    static std::set<std::string> HintMemos()
    {
        std::set<std::string> memos;
        for (const RLanguageForm& table : LanguageTables())
            for (const RLanguageRow& row : table.rows)
                if (row.target == ELanguageTarget::Text)
                    memos.insert(std::string(table.form) + "." + row.name);
        return memos;
    }

    // The misfits `misfitsOf` finds on each form, shown in each of the three languages in turn.
    std::set<std::string> MisfitsInEveryLanguage(const std::function<std::set<std::string>(QWidget& form)>& misfitsOf)
    {
        std::set<std::string> misfits;
        for (int lang : {0, 1, 2}) {
            gLang = lang;
            ApplyLanguageTexts();
            for (const auto& form : mForms) {
                form->show();
                QApplication::processEvents();
                for (const std::string& misfit : misfitsOf(*form))
                    misfits.insert("language " + std::to_string(lang) + ": " + misfit);
                form->hide();
            }
        }
        return misfits;
    }

    test_support::TempFolder mTemp{"textfit"};
    std::unique_ptr<QMenuBar> mMenu;
    std::vector<std::unique_ptr<QWidget>> mForms;
};

TEST_F(FormTextFit, EveryTextFitsItsControlInEveryLanguage)
{
    FillBrowserFields();
    const std::set<std::string> misfits = MisfitsInEveryLanguage([](QWidget& form) {
        std::set<std::string> found;
        CollectMisfits(&form, HintMemos(), found);
        return found;
    });
    EXPECT_TRUE(misfits.empty()) << MisfitReport(misfits);
}

// Every dialog is wide enough for its whole title in the window manager's title bar at its
// first showing, in every language (a title bar cuts a longer title in its middle:
// "Immissions… l berechnen"). Run in a fresh process on a display with openbox, where the
// client width the window manager reports is held against the width openbox's bar needs for
// the title in openbox's own title font. The additional-information window, no dialog, is
// placed at the element browser's width and is never narrower than its title either; the
// information window is as wide as the browser beside it.
TEST(DialogTitleFit, EveryDialogTitleFitsItsWindowInEveryLanguage)
{
    test_support::RunChildCaseUnderWindowManager("dialog-titles", "DialogTitleFit.DISABLED_ChildOnTheDisplay",
                                                 kTitleChildVariable, 1280, 1024);
}

// The titles that the dialogs outside the language tables take when the program shows them
// (the boxes, the folder dialog and the process output show their caller's captions).
std::vector<std::pair<const char*, const Alangu*>> TitlesSetAtShowing()
{
    return {{"BalDlg", &msg8418}, {"FolderDialog", &msg8391}, {"IsoDlg", &msg8496},
            {"PolyHdlg", &msg8396}, {"GrPlotWin", &msg8394}, {"UplotDlg", &msg8406},
            // The heights dialogs take the longest of the titles the browser gives them.
            {"FormHeightDlg", &msg8097}, {"FormHeightSingleDlg", &msg8098}};
}

TEST(DialogTitleFit, DISABLED_ChildOnTheDisplay)
{
    ASSERT_NE(std::getenv(kTitleChildVariable), nullptr) << "run by EveryDialogTitleFitsItsWindowInEveryLanguage only";
    const std::unique_ptr<QApplication> application = test_support::StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    std::set<std::string> misfits;
    for (int lang : {0, 1, 2}) {
        // As the program starts in the language: the forms made with their German texts, the
        // language's texts applied, then each shown for the first time.
        gLang = 0;
        test_support::TempFolder temp("titlefit");
        const std::vector<std::unique_ptr<QWidget>> forms = MakeDialogs(temp.Folder());
        gLang = lang;
        ApplyLanguageTexts();
        for (const std::unique_ptr<QWidget>& form : forms) {
            const bool moreInfo = form->objectName() == QLatin1String("FormMoreInfo");
            if (qobject_cast<QDialog*>(form.get()) == nullptr && !moreInfo)
                continue;
            // As the main window places it: below a browser narrower than the title.
            if (moreInfo)
                static_cast<TFormMoreInfo*>(form.get())->SetFormPosition(10, 10, 200);
            for (const auto& [dialog, title] : TitlesSetAtShowing())
                if (form->objectName() == QLatin1String(dialog))
                    form->setWindowTitle(ToQString(title->Text()));
            const std::string name = "language " + std::to_string(lang) + ": " + form->objectName().toStdString() +
                                     " \"" + form->windowTitle().toStdString() + "\" ";
            form->show();
            const std::optional<test_support::RTitleRoom> room = test_support::OpenboxTitleRoom(*form);
            if (!room.has_value())
                misfits.insert(name + "not framed by the window manager");
            else if (room->clientWidth < room->needed)
                misfits.insert(name + room->detail);
            form->hide();
        }
    }
    gLang = 0;
    EXPECT_TRUE(misfits.empty()) << MisfitReport(misfits);
}

// The measured controls exist: a walk that found none would pass on any layout.
TEST_F(FormTextFit, TheWalkMeetsTheBrowsersControls)
{
    FillBrowserFields();
    Browser().show();
    Browser().PageControl1->setCurrentIndex(BrowserSchema::cPageShootingHouses);
    QApplication::processEvents();
    int labels = 0, edits = 0, buttons = 0;
    for (QWidget* w : Browser().findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        labels += qobject_cast<QLabel*>(w) != nullptr;
        edits += qobject_cast<QLineEdit*>(w) != nullptr && !qobject_cast<QLineEdit*>(w)->text().isEmpty();
        buttons += qobject_cast<QPushButton*>(w) != nullptr;
    }
    // Name, caption and eleven labels; the corners' five edits and the seven measures; "Zeichnen".
    EXPECT_GE(labels, 12);
    EXPECT_EQ(edits, 12);
    EXPECT_GE(buttons, 1);
    // A field too narrow for its number is found.
    auto* depth = Browser().findChild<QLineEdit*>("qelSh3");
    ASSERT_NE(depth, nullptr);
    const int width = depth->width();
    depth->resize(QFontMetrics(depth->font()).horizontalAdvance("1234.50"), depth->height());
    EXPECT_NE(Misfit(depth, {}), "");
    depth->resize(width, depth->height());
    EXPECT_EQ(Misfit(depth, {}), "");
}

// The shooting-house measures form a grid: every measure lies in the row of its row label
// and below its column label, each label beside or above its own field.
TEST_F(FormTextFit, ShootingHouseMeasuresStandInTheirRowsAndColumns)
{
    QWidget* page = Browser().Sheet(BrowserSchema::cPageShootingHouses)->widget();
    const auto geometry = [&](const char* name) {
        QWidget* w = page->findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w != nullptr ? w->geometry() : QRect();
    };
    const struct {
        const char* row;
        const char* offset;
        const char* height;
    } rows[] = {
        {"Label16", "qelSh3", nullptr},
        {"Label17", "qelSh4", "qelSh5"},
        {"Label24", "qelSh8", "qelSh9"},
        {"Label48", "qelSh10", "qelSh11"},
    };
    const QRect offsetColumn = geometry("Label14");
    const QRect heightColumn = geometry("Label13");
    int lastTop = offsetColumn.bottom();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        const QRect label = geometry(row.row);
        for (const char* field : {row.offset, row.height}) {
            if (field == nullptr)
                continue;
            const QRect f = geometry(field);
            // Beside its row label: the same band of the page, to the label's right.
            EXPECT_GT(f.left(), label.right());
            EXPECT_LT(f.top(), label.bottom());
            EXPECT_GT(f.bottom(), label.top());
            // Below its column label, in the column's band.
            const QRect& column = field == row.offset ? offsetColumn : heightColumn;
            EXPECT_GT(f.top(), column.bottom());
            EXPECT_LT(f.left(), column.right());
            EXPECT_GT(f.right(), column.left());
        }
        // The rows follow one another downwards.
        EXPECT_GT(label.top(), lastTop);
        lastTop = label.top();
    }
    // The offsets stand left of the heights.
    EXPECT_LT(offsetColumn.right(), heightColumn.left());
}

// No two visible controls of a browser page cover each other.
TEST_F(FormTextFit, NoTwoControlsOfABrowserPageOverlap)
{
    Browser().show();
    std::vector<std::string> overlaps;
    for (int i = 0; i < Browser().PageControl1->count(); ++i) {
        Browser().PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget* page = Browser().Sheet(i)->widget();
        std::vector<QWidget*> controls;
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                controls.push_back(w);
        for (size_t a = 0; a < controls.size(); ++a)
            for (size_t b = a + 1; b < controls.size(); ++b)
                if (controls[a]->geometry().intersects(controls[b]->geometry()))
                    overlaps.push_back(Name(controls[a]) + " / " + Name(controls[b]));
    }
    EXPECT_EQ(overlaps, std::vector<std::string>{});
}

} // namespace text_fit_test
