// Test support for file choosers: keys sent to a window as the display sends them, so that an
// open completion list takes them first, as it does on a screen; and the wait for that list.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>

#include "gui/dataentry/FileChooser.h"

namespace test_support {

// Types the text into the window key by key.
inline void TypeKeys(QWidget& window, const std::string& text)
{
    for (const char c : text)
        QTest::keyClick(window.windowHandle(), c);
}

inline void PressKey(QWidget& window, Qt::Key key)
{
    QTest::keyClick(window.windowHandle(), key);
}

// The completion list of the chooser's name field; nullptr when it has none.
inline QAbstractItemView* CompletionList(QFileDialog& dialog)
{
    QLineEdit* edit = FileNameEdit(dialog);
    if (edit == nullptr || edit->completer() == nullptr)
        return nullptr;
    return edit->completer()->popup();
}

// Makes the chooser ready for keys as a user finds it: its window active (the test platform
// activates no window by itself, and a completion list does not show in an inactive one),
// and the files of its folder listed, which it reads in the background (a name typed before
// that finds nothing to complete). False when either does not come within five seconds.
inline bool ReadyForTyping(QFileDialog& dialog)
{
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog, 5000))
        return false;
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model == nullptr)
        return false;
    return QTest::qWaitFor(
        [&dialog, model] {
            const QModelIndex folder = model->index(dialog.directory().absolutePath());
            return !model->canFetchMore(folder) && model->rowCount(folder) > 0;
        },
        5000);
}

// Waits until the completion list is on screen (the chooser reads its folder in the
// background); false when it does not come within five seconds.
inline bool WaitForCompletionList(QFileDialog& dialog)
{
    return QTest::qWaitFor(
        [&dialog] {
            const QAbstractItemView* list = CompletionList(dialog);
            return list != nullptr && list->isVisible();
        },
        5000);
}

} // namespace test_support
