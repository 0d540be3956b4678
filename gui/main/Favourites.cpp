#include "gui/main/Favourites.h"

#include <QAction>
#include <QMenu>

#include <exception>
#include <vector>

#include "base/TextRules.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/TextFile.h"
#include "foundation/UiServices.h"
#include "gui/core/FrmVersionState.h"
#include "gui/core/PathsFile.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/QtText.h"
#include "platform/Paths.h"

namespace {

bool gLoadPending = true;

std::vector<QAction*> Entries(QMenu* menu)
{
    std::vector<QAction*> entries;
    if (menu == nullptr)
        return entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->menu() == nullptr)
            entries.push_back(action);
    return entries;
}

// The caption is kept as the action's data; the text shown doubles "&", which a menu would
// otherwise take for an access key. A free place is not shown: an empty line in the menu
// offered a click that closed the project and opened nothing.
void SetCaption(QAction* action, const std::string& caption)
{
    action->setData(ToQString(caption));
    action->setText(ToMenuText(caption));
    action->setVisible(!caption.empty());
}

std::string Caption(const QAction* action)
{
    return FromQString(action->data().toString());
}

} // namespace

std::string FavouritesFile()
{
    return GetExeDir() + GetExeBaseName() + "_fav.txt";
}

std::string FavouriteCaption(QMenu* menu, int i)
{
    const std::vector<QAction*> entries = Entries(menu);
    if (i < 0 || static_cast<size_t>(i) >= entries.size())
        return "";
    return Caption(entries[static_cast<size_t>(i)]);
}

void LoadFavourites(QMenu* menu, const std::string& file, bool force)
{
    if (!force && !gLoadPending)
        return;
    gLoadPending = false;
    const std::vector<QAction*> entries = Entries(menu);
    // The menu is made with ten free places; without a file they stay hidden.
    for (QAction* entry : entries)
        entry->setVisible(!Caption(entry).empty());
    TextFile in;
    if (!in.Open(platform::FindInputFile(file), TextFile::Mode::Read))
        return;
    size_t slot = 0;
    try {
        std::string line;
        for (size_t i = 0; i < entries.size() && in.ReadLn(line); ++i) {
            const std::string path = Trim(line);
            if (!path.empty() && platform::EntryExists(platform::FindInputFile(path)))
                SetCaption(entries[slot++], path);
        }
    } catch (const std::exception&) {
        // A file that cannot be read to its end gives what was read.
    }
}

void LoadFavourites(QMenu* menu)
{
    LoadFavourites(menu, FavouritesFile(), false);
}

void SaveFavourites(QMenu* menu, const std::string& file)
{
    try {
        TextFile out;
        if (!out.Open(file, TextFile::Mode::Write))
            return;
        for (QAction* action : Entries(menu))
            out.WriteLn(Caption(action));
        out.WriteLn();
        out.Close();
    } catch (const std::exception&) {
        // A list that cannot be kept is lost silently, as it always was.
    }
}

void SaveFavourites(QMenu* menu)
{
    SaveFavourites(menu, FavouritesFile());
}

void MoveFavouriteToTop(QMenu* menu, const std::string& path)
{
    const std::vector<QAction*> entries = Entries(menu);
    if (entries.empty() || Caption(entries[0]) == path)
        return;
    std::string carried = Caption(entries[0]);
    for (size_t i = 1; i < entries.size() && carried != path; ++i) {
        const std::string former = Caption(entries[i]);
        SetCaption(entries[i], carried);
        carried = former;
    }
    SetCaption(entries[0], path);
}

void RemoveFavourite(QMenu* menu, const std::string& path)
{
    const std::vector<QAction*> entries = Entries(menu);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!SameKey(Caption(entries[i]), path))
            continue;
        for (size_t k = i; k + 1 < entries.size(); ++k)
            SetCaption(entries[k], Caption(entries[k + 1]));
        SetCaption(entries.back(), "");
        return;
    }
}

void FavouriteClick(QMenu* menu, QAction* clicked, CFavouritesHost& host)
{
    // A free place (hidden, but still an action that code or a shortcut could trigger) names
    // nothing to open, so it has no reason to ask for or close the project shown.
    const std::string path = clicked != nullptr ? Caption(clicked) : std::string();
    if (path.empty())
        return;
    if (host.ProjectOpen() && BoxYesNo(msg8211.Text(), msg8212.Text()) != mrYes)
        return;
    // The file is checked before the project shown goes: one that cannot be opened would
    // leave no project at all, and the edits of the one shown lost.
    if (!platform::EntryExists(platform::FindInputFile(path))) {
        BoxOK(msg8213.Text() + "\n" + path, "");
        RemoveFavourite(menu, path);
        return;
    }
    if (!host.ProjectCountsReadable(path))
        return;
    CFrmVersionState& state = host.PathState();
    std::string kernel;
    if (!state.GetKernelExePath(kernel)) {
        MoveFavouriteToTop(menu, path);
        host.SetProjectClosed();
        host.ClearMapAndRepaint();
        return;
    }
    InfoClear();
    InfoShow();
    ProcessEvents();
    // The opening closes the project shown only once the new one has been read whole: a
    // file that fails late keeps it, edits included. A refused file is neither the newest
    // favourite nor the project the path file remembers.
    if (!host.OpenProjectInGui(kernel, path))
        return;
    MoveFavouriteToTop(menu, path);
    WritePathsFile(state.GetGuiDir(), path, kernel);
}
