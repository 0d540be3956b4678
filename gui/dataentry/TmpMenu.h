// The map's run-time tool menu: the map view's permanent tools and the temporary tools of a
// field being edited on the map, each an entry of the map's popup menu with a radio-style
// check mark, a cursor and a mouse handler. It knows the selected tool, sets the cursor of
// the map's controls and forwards mouse presses and releases to the tool's handler.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "gui/dataentry/QtCursors.h"

// A tool's mouse handler: called with its data, the view pixel and whether this is the
// release (false: the press). A handler is the pair (function, data); null is none.
using TMapMouseHandler = void (*)(void* data, int x, int y, bool release);

// One selection: the tool's menu entry, handler, data and cursor.
struct CTmpMenuSelection {
    QPointer<QAction> item;
    TMapMouseHandler handler = nullptr;
    void* data = nullptr;
    TCursor cursor = crArrow;
};

class CTmpMenu {
public:
    // The menu whose entries are the tools; the cursor targets are emptied.
    void Attach(QMenu* parent);
    // The widgets that show the tool's cursor (a copy of the list); then ApplyCursor.
    // CErrCode 76 for a null target.
    void SetCursors(const std::vector<QWidget*>& targets);
    // A permanent entry at the end. With a key it has the shortcut Ctrl+key (modifier 1:
    // Ctrl+Shift, 2: Ctrl+Alt), also active while the menu is closed. With a selection
    // handler it becomes the default tool and is selected at once. Nothing without a menu.
    void AddItem(std::function<void()> onClick, const std::string& caption, char key, int modifier,
                 TMapMouseHandler handler, void* data, TCursor cursor);
    // The caption of the menu's entry at index (language change); EListError outside.
    void SetCaption(int index, const std::string& caption);
    // A temporary entry at the top of the menu. Nothing without a menu.
    void AddTempItem(std::function<void()> onClick, const std::string& caption);
    // Removes the temporary entries (last first) and restores the last permanent tool.
    void RemoveItems();
    // Selects a tool: the targets take the cursor; the entry with that caption (ignoring
    // "&" and case) gets the only check mark and becomes the current tool; without such an
    // entry only the cursors change. A permanent tool is also kept as the one to restore.
    void Select(const std::string& caption, TCursor cursor, TMapMouseHandler handler, void* data);
    // Every cursor target takes the current tool's cursor; CErrCode 76 for a null target.
    void ApplyCursor();
    // Selects the default tool; CErrCode 67 when there is none.
    void SelectDefault();
    // Selects the last permanent tool, or the default one when there is none.
    void RestoreSelection();
    // Passes a left-button press (release false) or the following release to the current
    // tool. CErrCode 90 when the current tool has no handler. A release reaches the handler
    // only when it is the one that received the press.
    void CallMouseHandler(int x, int y, bool release);

    QMenu* Parent() const { return mParent.data(); }
    const CTmpMenuSelection& Current() const { return mCurrent; }
    const std::vector<QAction*>& TempItems() const { return mTempItems; }

private:
    QAction* NewEntry(std::function<void()> onClick, const std::string& caption);
    QAction* FindCaption(const std::string& caption) const;
    bool IsTemporary(const QAction* item) const;

    QPointer<QMenu> mParent;
    std::vector<QPointer<QWidget>> mCursorTargets;
    CTmpMenuSelection mCurrent;
    CTmpMenuSelection mDefault;
    CTmpMenuSelection mSaved;
    std::vector<QAction*> mTempItems;
};

// The map's one tool menu.
extern CTmpMenu gTmpMenu;

// gTmpMenu.CallMouseHandler.
void CallMouseHandler(int x, int y, bool release);
