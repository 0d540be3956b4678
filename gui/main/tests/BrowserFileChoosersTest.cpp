// The file choosers of the element browser's global page (terrain, map picture, ground cover,
// buildings) offscreen: after another chooser was used, each opens with its own field's file
// in its name field, or with an empty name when its field names no file, and Return cannot
// take the other chooser's file.
#include "gui/main/Browser.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "formats/WlpConstants.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// One chooser of the page: its button, and the example's file of its kind.
struct RBfcChooser {
    const char* name;
    const char* control;
    const char* exampleFile;
};

const RBfcChooser kBfcChoosers[] = {
    {"terrain", "QelFileN1", "Gelaende.txt"},
    {"map picture", "QelFileN2", "Kartenbild.tif"},
    {"ground cover", "QelFileN5", "Bodenbedeckung.txt"},
    {"buildings", "QelFileN6", "Gebaeude.txt"},
};

// What the user finds in a chooser as it opens.
struct RBfcSeen {
    std::string name;                 // the name field's text
    std::vector<std::string> chosen;  // what Return would take
};

class BrowserFileChoosersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gLang = 0;
        const std::string example =
            (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage/Projekt").lexically_normal().string();
        fs::copy(example, mTemp.File("data"), fs::copy_options::recursive);
        mTemp.Write("Paths.txt", mTemp.File("data/") + "\r\n" + mTemp.File("kernel/") + "\r\n");
        SetPathsFileFolder(mTemp.Folder());
        mMenu = std::make_unique<QMenuBar>();
        mForm = std::make_unique<TBrowser>(nullptr, mMenu.get(), nullptr, mTemp.Folder());
    }
    void TearDown() override
    {
        mForm.reset();
        front_end_test::ResetBrowserModel();
        SetPathsFileFolder("");
    }

    // The example read into the browser; without `files` its four file fields are emptied,
    // as in a project just made.
    void LoadExample(bool files)
    {
        test_support::ScriptedUi quiet;
        CQelBrowser::Instance().Load(mTemp.File("data/Schiessanlage.wlp"));
        ASSERT_TRUE(quiet.boxes.empty());
        if (files)
            return;
        // Emptied as the user's edits reach the element.
        for (const RBfcChooser& c : kBfcChoosers)
            Button(c).SetCaption("");
        CQelGroup* global = CQelBrowser::Instance().FindGroup(std::string(cGroupGlobaleDaten));
        ASSERT_NE(global, nullptr);
        global->CommitCurrent();
    }

    TQelFileN_b& Button(const RBfcChooser& c) const
    {
        auto* button = mForm->findChild<TQelFileN_b*>(QString::fromLatin1(c.control));
        if (button == nullptr)
            throw std::runtime_error(std::string("no control ") + c.control);
        return *button;
    }

    // Clicks the chooser's button and takes `file` of the data folder in it.
    void Choose(const RBfcChooser& c, const std::string& file)
    {
        test_support::AnswerNextModal([this, file](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(ToQString(mTemp.File("data")));
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(ToQString(file));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Button(c).click();
    }

    // Clicks the chooser's button and closes it with what it showed.
    RBfcSeen Look(const RBfcChooser& c)
    {
        RBfcSeen seen;
        test_support::AnswerNextModal([&seen](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            seen.name = FromQString(dialog->findChild<QLineEdit*>("fileNameEdit")->text());
            for (const QString& file : dialog->selectedFiles())
                seen.chosen.push_back(FromQString(QFileInfo(file).fileName()));
            dialog->reject();
        });
        Button(c).click();
        return seen;
    }

    test_support::TempFolder mTemp{"browser-choosers"};
    std::unique_ptr<QMenuBar> mMenu;
    std::unique_ptr<TBrowser> mForm;
};

TEST_F(BrowserFileChoosersTest, EachChooserOpensWithItsOwnFieldsFileOrAnEmptyName)
{
    constexpr size_t count = std::size(kBfcChoosers);
    for (const bool files : {true, false}) {
        for (size_t i = 0; i < count; ++i) {
            // The one before it in the page was used last (the terrain's before the picture's).
            const RBfcChooser& chooser = kBfcChoosers[i];
            const RBfcChooser& other = kBfcChoosers[(i + count - 1) % count];
            {
                SCOPED_TRACE(std::string(chooser.name) + " after " + other.name +
                             (files ? ", fields with the example's files" : ", empty fields"));
                LoadExample(files);
                Choose(other, other.exampleFile);
                ASSERT_EQ(Button(other).Caption(), std::string("./") + other.exampleFile);
                const RBfcSeen seen = Look(chooser);
                const std::string own = files ? chooser.exampleFile : "";
                EXPECT_EQ(seen.name, own);
                EXPECT_EQ(seen.chosen, own.empty() ? std::vector<std::string>{} : std::vector<std::string>{own});
                // Closed without a choice, the field keeps its file.
                EXPECT_EQ(Button(chooser).Caption(), files ? std::string(chooser.exampleFile) : std::string());
            }
        }
    }
}

} // namespace
