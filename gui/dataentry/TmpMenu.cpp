/*
 * Treats the entries of a popup menu as map tools, one of them current, and routes mouse events to
 * the current one. Selections go through Select, which sets the cursors, the check mark and
 * mCurrent, and for a permanent entry mSaved as well; mDefault comes from AddItem. When
 * RemoveItems drops the temporary entries, RestoreSelection falls back to mSaved and then to
 * mDefault. Attach has to come first, since adding, renaming and removing entries do nothing
 * without a menu.
 */
#include "gui/dataentry/TmpMenu.h"

#include <QKeySequence>

#include <algorithm>
#include <cctype>

#include "base/Exceptions.h"
#include "gui/core/base_b.h"
#include "gui/dataentry/CommandRunner.h"
#include "gui/dataentry/QtText.h"

CTmpMenu gTmpMenu;

namespace {

// The handler and data that received the last press, shared by every menu: a release after
// a change of tool during the press is dropped.
TMapMouseHandler gPressedHandler = nullptr;
// Compared along with the function, since one function can serve several tools that differ only in
// their data.
void* gPressedData = nullptr;

// A caption as the menu compares it: without the accelerator marks, case folded.
QString CaptionKey(const QString& caption)
{
    // "&Zoom" and "ZOOM" both give "zoom"; doubled marks vanish too, so "A&&B" matches "AB".
    QString key = caption;
    key.replace(QLatin1Char('&'), QString());
    return key.toCaseFolded();
}

} // namespace

void CTmpMenu::Attach(QMenu* parent)
{
    mParent = parent;
    mCursorTargets.clear();
}

void CTmpMenu::SetCursors(const std::vector<QWidget*>& targets)
{
    // Kept as QPointers, so a widget destroyed later reads as null and is reported instead of
    // being used.
    mCursorTargets.assign(targets.begin(), targets.end());
    ApplyCursor();
}

QAction* CTmpMenu::NewEntry(std::function<void()> onClick, const std::string& caption)
{
    // The menu is the action's parent and so owns it, but the entry appears only once the caller
    // adds it.
    auto* item = new QAction(ToQString(caption), mParent.data());
    item->setCheckable(true);
    item->setChecked(false);
    // The check marks follow Select alone: a click must not toggle its own entry.
    QObject::connect(item, &QAction::triggered, item, [item, onClick](bool checked) {
        // Qt has already toggled the entry when triggered arrives, so the inverse restores its
        // mark. This comes before the handler, whose own Select would otherwise be undone.
        item->setChecked(!checked);
        if (onClick)
            RunCommand(onClick);
    });
    return item;
}

void CTmpMenu::AddItem(std::function<void()> onClick, const std::string& caption, char key, int modifier,
                       TMapMouseHandler handler, void* data, TCursor cursor)
{
    if (!mParent)
        return;
    QAction* item = NewEntry(std::move(onClick), caption);
    if (key != 0) {
        Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
        if (modifier == 1)
            modifiers |= Qt::ShiftModifier;
        else if (modifier == 2)
            modifiers |= Qt::AltModifier;
        // Qt's letter keys have the codes of capitals, so 'p' becomes 'P'; the unsigned cast is
        // needed because toupper is undefined for negative values.
        const auto code = static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(key)));
        item->setShortcut(QKeySequence(QKeyCombination(modifiers, code)));
    }
    mParent->addAction(item);
    if (key != 0) {
        // A closed menu takes no keys: the widget that owns it carries the shortcut too.
        if (QWidget* owner = mParent->parentWidget())
            owner->addAction(item);
    }
    if (handler != nullptr) {
        // The last tool added with a handler is the default. It must already be in the menu,
        // because Select finds it by caption.
        mDefault = CTmpMenuSelection{item, handler, data, cursor};
        SelectDefault();
    }
}

void CTmpMenu::SetCaption(int index, const std::string& caption)
{
    if (!mParent)
        return;
    const QList<QAction*> items = mParent->actions();
    if (index < 0 || index >= items.size())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    items[index]->setText(ToQString(caption));
}

void CTmpMenu::AddTempItem(std::function<void()> onClick, const std::string& caption)
{
    if (!mParent)
        return;
    QAction* item = NewEntry(std::move(onClick), caption);
    const QList<QAction*> items = mParent->actions();
    // Inserting before null appends, which covers an empty menu. Otherwise the newest entry comes
    // first: adding A, then B gives B, A.
    mParent->insertAction(items.isEmpty() ? nullptr : items.first(), item);
    mTempItems.push_back(item);
}

void CTmpMenu::RemoveItems()
{
    if (!mParent)
        return;
    while (!mTempItems.empty()) {
        QAction* item = mTempItems.back();
        mTempItems.pop_back();
        // Deletion is deferred, so the QPointer would not become null by itself yet.
        if (mCurrent.item == item)
            mCurrent.item = nullptr;
        // Taken out at once, so the caption search in RestoreSelection cannot find it any more.
        mParent->removeAction(item);
        // The entry may be the one whose click is running: it goes once control is back
        // in the event loop.
        item->deleteLater();
    }
    // Runs even when there was nothing to remove, and throws when there is neither a saved nor a
    // default tool.
    RestoreSelection();
}

QAction* CTmpMenu::FindCaption(const std::string& caption) const
{
    if (!mParent)
        return nullptr;
    const QString key = CaptionKey(ToQString(caption));
    // The first match wins, so a temporary entry at the top hides a permanent one with the same
    // caption.
    for (QAction* item : mParent->actions())
        if (!item->isSeparator() && CaptionKey(item->text()) == key)
            return item;
    return nullptr;
}

bool CTmpMenu::IsTemporary(const QAction* item) const
{
    return std::find(mTempItems.begin(), mTempItems.end(), item) != mTempItems.end();
}

void CTmpMenu::Select(const std::string& caption, TCursor cursor, TMapMouseHandler handler, void* data)
{
    for (const QPointer<QWidget>& target : mCursorTargets) {
        if (!target)
            ThrowCode(cCodeMenuEntryEmpty);
        target->setCursor(ToQtCursorShape(cursor));
    }
    QAction* found = FindCaption(caption);
    if (found == nullptr)
        return;
    for (QAction* item : mParent->actions())
        item->setChecked(false);
    found->setChecked(true);
    mCurrent = CTmpMenuSelection{found, handler, data, cursor};
    // Temporary tools are not saved, so RemoveItems has a permanent one to return to.
    if (!IsTemporary(found))
        mSaved = mCurrent;
}

void CTmpMenu::ApplyCursor()
{
    for (const QPointer<QWidget>& target : mCursorTargets) {
        if (!target)
            ThrowCode(cCodeMenuEntryEmpty);
        target->setCursor(ToQtCursorShape(mCurrent.cursor));
    }
}

void CTmpMenu::SelectDefault()
{
    if (mDefault.item.isNull())
        ThrowCode(cCodeNoPopup);
    // The entry's present text is passed, so the search still succeeds after SetCaption has
    // renamed it.
    Select(FromQString(mDefault.item->text()), mDefault.cursor, mDefault.handler, mDefault.data);
}

void CTmpMenu::RestoreSelection()
{
    // Null when no permanent tool was selected yet or when its entry has been destroyed.
    if (mSaved.item.isNull()) {
        SelectDefault();
        return;
    }
    Select(FromQString(mSaved.item->text()), mSaved.cursor, mSaved.handler, mSaved.data);
}

void CTmpMenu::CallMouseHandler(int x, int y, bool release)
{
    if (mCurrent.handler == nullptr)
        ThrowCode(cCodeNoCallback);
    if (!release) {
        // Stored before the call, because the handler may select another tool; the release then no
        // longer matches and is dropped.
        gPressedHandler = mCurrent.handler;
        gPressedData = mCurrent.data;
        mCurrent.handler(mCurrent.data, x, y, false);
        return;
    }
    if (mCurrent.handler == gPressedHandler && mCurrent.data == gPressedData)
        mCurrent.handler(mCurrent.data, x, y, true);
}

void CallMouseHandler(int x, int y, bool release)
{
    gTmpMenu.CallMouseHandler(x, y, release);
}
