/*
 * Turns the form's pages and controls into the browser's groups, prototype elements and fields.
 * gRegistration carries the page control, the prefs and the newest prototype from call to call:
 * the begin call fills it, a page replaces the prototype, field registrations append to that
 * prototype, and the end call reads the page control and prefs back. The groups themselves live in
 * the browser singleton, where the end call completes them and connects them to the menus.
 */
#include "gui/dataentry/QelRegister.h"

#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

#include <filesystem>
#include <memory>
#include <system_error>

#include "catalogues/LanguageGUI.h"
#include "gui/core/base_b.h"
#include "gui/dataentry/ColorStyle.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelPrefs_b.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "platform/CodePage.h"

namespace {

// Borrowed pointers only; the prototype belongs to the group that QelRegisterPage creates.
struct RRegistration {
    QTabWidget* pageControl = nullptr;
    TQelPrefs_b* prefs = nullptr;
    CQel* prototype = nullptr;
};

RRegistration gRegistration;

// The error_code overload makes an unreadable path count as missing instead of throwing.
bool FileExists(const std::string& file)
{
    std::error_code ignored;
    return !file.empty() && std::filesystem::is_regular_file(platform::Cp1252ToUtf8(file), ignored);
}

template <typename Field, typename Control>
void RegisterField(Control* control)
{
    if (gRegistration.prototype == nullptr)
        ThrowCode(cCodeNoRegistration);
    auto field = std::make_unique<Field>(control);
    // Init runs before the prototype holds the field, so if it throws, the field is freed and the
    // prototype stays unchanged.
    field->Init();
    gRegistration.prototype->AddField(std::move(field));
}

} // namespace

void QelRegisterBegin(QTabWidget* pageControl, TQelPrefs_b* prefs)
{
    if (prefs == nullptr || pageControl == nullptr || prefs->MainMenu == nullptr)
        ThrowCode(cCodeRegistration);
    CQelBrowser& browser = CQelBrowser::Instance();
    // Resets the prototype too, so a field registered before the first page throws instead of
    // joining a prototype of an earlier registration.
    gRegistration = RRegistration{pageControl, prefs, nullptr};
    // The element drawing the view runs after each paint (CQelBrowser::DrawAll) is handed to
    // the view here with MapSetDrawCallback, right after MapAttach, once the browser has it.
    if (prefs->Panel != nullptr) {
        MapAttach(prefs->Panel);
        MapSetDrawCallback([&browser](CQelMapB& map) { CQelBrowser::DrawAll(&browser, map); });
    } else {
        SetMapSwitch(false);
    }
    browser.BeginRegistration(pageControl, prefs);
    browser.SetCaption("");
}

void QelRegisterPage(QWidget* /*sheet*/, TQelReg_b* label)
{
    // The nothrow form gives null when memory runs out, which becomes an error code here instead
    // of std::bad_alloc.
    auto prototype = std::unique_ptr<CQel>(new (std::nothrow) CQel);
    if (prototype == nullptr)
        ThrowCode(cCodeNoCurrent);
    // Taken before the move, which empties the unique_ptr but leaves the element at its address.
    gRegistration.prototype = prototype.get();
    CQelBrowser::Instance().Groups().emplace_back(label, std::move(prototype));
}

void QelRegisterReal(TQelReal_b* control) { RegisterField<CQelSubReal>(control); }
void QelRegisterString(TQelString_b* control) { RegisterField<CQelSubString>(control); }
void QelRegisterKoor(TQelKoor_b* control) { RegisterField<CQelSubKoor>(control); }
void QelRegisterPoly(TQelPoly_b* control) { RegisterField<CQelSubPoly>(control); }
void QelRegisterFileN(TQelFileN_b* control) { RegisterField<CQelSubFileN>(control); }
void QelRegisterDbPath(TQelDbPath_b* control) { RegisterField<CQelSubDbPath>(control); }
void QelRegisterDbEl(TQelDbEl_b* control) { RegisterField<CQelSubDbEl>(control); }

void QelRegisterEnd()
{
    CQelBrowser& browser = CQelBrowser::Instance();
    std::vector<CQelGroup>& groups = browser.Groups();
    QTabWidget* pages = gRegistration.pageControl;
    // Groups find their pages by index, so surplus pages are accepted but missing ones are not: 3
    // groups pass with 4 pages and throw with 2.
    if (pages == nullptr || static_cast<std::size_t>(pages->count()) < groups.size())
        ThrowCode(cCodeNoCurrent);
    // The layer colours serve every group through its page; then their file (or the default
    // pens) sets the groups' pens.
    CColorStyle& colours = CColorStyle::Instance();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i].AppendFirstElement();
        // The address handed over is that of a vector element and holds only while the vector does
        // not grow, so this waits until the last page is registered.
        colours.AddGroup(pages->widget(static_cast<int>(i)), &CQelGroup::PenStyle, &groups[i]);
    }
    colours.Load();
    // Pages change only through the browser (buttons, menus, map).
    pages->tabBar()->hide();
    QMenuBar* bar = gRegistration.prefs->MainMenu;
    QMenu* pageMenu = CreateMenuItem(bar, nullptr, msg8115.Text(), 3);
    browser.PageMenu().Bind(pageMenu, [&browser](uint32_t i) { browser.ChangePage(i); });
    QMenu* elementMenu = CreateMenuItem(bar, [&browser] { browser.ElementMenuClick(); }, msg8116.Text(), 4);
    browser.ElementMenu().Bind(elementMenu, [&browser](uint32_t i) { browser.SelectElementAt(i); });
    for (CQelGroup& group : groups) {
        browser.PageMenu().AddEntry(group.Label() != nullptr ? FromQString(group.Label()->text()) : "", false);
        // front() relies on the loop above having given every group its first element.
        CQel* first = group.Elements().front().get();
        first->ClearControl();
        first->ReadControl();
        first->Show(true);
        group.SetMenuBinding(&browser.ElementMenu());
    }
    gTmpMenu.RemoveItems();
    // The page is selected even without groups; only the element selection below needs one, as
    // front() on an empty vector is undefined.
    browser.SelectPage(0);
    if (!groups.empty())
        groups.front().SelectElement(0, false);
    browser.ElementMenuClick();
    const std::string& testPath = gRegistration.prefs->TestPath;
    // A test path that names no regular file is passed over without an error.
    if (!testPath.empty() && FileExists(testPath)) {
        // LoadFromDialog takes no path, so the project file is set first.
        browser.SetProjectFile(testPath);
        browser.LoadFromDialog();
        if (gRegistration.prefs->OnTest)
            gRegistration.prefs->OnTest(nullptr);
    }
}
