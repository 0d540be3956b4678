// The bundled example in the element browser offscreen: every file its project names is
// offered by the chooser of its field, the real open-file dialog that the field's button
// opens, so that a user who opens the chooser finds the project's own file there.
#include "gui/main/Browser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QMenuBar>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "gui/core/BrowserSchema.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The name filters of the chooser the button opens (the chooser is cancelled); nothing when
// no file chooser opened.
std::optional<QStringList> ExampleChooserFilters(TQelFileN_b& button)
{
    // Shared with the answer: one that finds no dialog now must not write here later.
    auto filters = std::make_shared<std::optional<QStringList>>();
    test_support::AnswerNextModal([filters](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            *filters = dialog->nameFilters();
        static_cast<QDialog*>(modal)->reject();
    });
    button.click();
    return *filters;
}

// Whether a file of that name is offered by one of the filters "description (pattern ...)",
// matched without regard to case as the front end's choosers do.
bool ExampleChooserOffers(const QStringList& filters, const std::string& name)
{
    for (const QString& filter : filters) {
        const qsizetype open = filter.lastIndexOf('(');
        const qsizetype close = filter.lastIndexOf(')');
        const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
        if (QDir::match(patterns.split(' ', Qt::SkipEmptyParts), ToQString(name)))
            return true;
    }
    return false;
}

class ExampleFileChoosers : public testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gLang = 0;
        const fs::path example =
            (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal();
        mData = mTemp.File("data/");
        fs::copy(example / "Projekt", mData, fs::copy_options::recursive);
        // The project's folder in the path file beside the program, as opening it leaves it.
        mTemp.Write("gui/Paths.txt", mData + "\r\n" + mTemp.File("gui/quarvel_Kernel") + "\r\n");
        SetPathsFileFolder(mTemp.File("gui/"));
        mMenu = std::make_unique<QMenuBar>();
        mForm = std::make_unique<TBrowser>(nullptr, mMenu.get(), nullptr, mTemp.File("gui/"));
    }
    void TearDown() override
    {
        mForm.reset();
        front_end_test::ResetBrowserModel();
        SetPathsFileFolder("");
    }

    test_support::TempFolder mTemp{"example-choosers"};
    std::string mData;
    std::unique_ptr<QMenuBar> mMenu;
    std::unique_ptr<TBrowser> mForm;
};

TEST_F(ExampleFileChoosers, EveryFileOfTheProjectIsOfferedByItsFieldsChooser)
{
    CQelBrowser& model = CQelBrowser::Instance();
    model.Load(mData + "Schiessanlage.wlp");
    int32_t checked = 0;
    const auto pages = BrowserSchema::Pages();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const BrowserSchema::RField& field : pages[p].Fields) {
            if (field.Kind != BrowserSchema::EFieldKind::FileN)
                continue;
            const std::string key(field.Key);
            SCOPED_TRACE(key);
            model.SelectPage(static_cast<uint32_t>(p));
            CQelGroup* group = model.GetGroup(static_cast<uint32_t>(p));
            ASSERT_NE(group, nullptr);
            ASSERT_FALSE(group->Elements().empty());
            auto* sub = dynamic_cast<CQelSubFileN*>(CQelBrowser::FindField(group->Elements().front().get(), key));
            ASSERT_NE(sub, nullptr);
            const std::string value = sub->Value();
            // The example fills every file field, with a file beside the project.
            ASSERT_FALSE(value.empty());
            const std::string file = (fs::path(mData) / value).lexically_normal().string();
            ASSERT_TRUE(fs::is_regular_file(file)) << file;

            auto* button = mForm->findChild<TQelFileN_b*>(ToQString(std::string(field.Control)));
            ASSERT_NE(button, nullptr);
            const std::optional<QStringList> filters = ExampleChooserFilters(*button);
            ASSERT_TRUE(filters) << "no file chooser opened";
            EXPECT_TRUE(ExampleChooserOffers(*filters, fs::path(file).filename().string()))
                << value << " is not offered by " << FromQString(filters->join(" | "));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4) << "terrain, map picture, ground cover and buildings";
}

} // namespace
