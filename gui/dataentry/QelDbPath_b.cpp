/*
 * Answers GetCur through the installed handler and, when destroyed, deletes an element dialog that
 * still exists without a parent.
 */
#include "gui/dataentry/QelDbPath_b.h"

TQelDbPath_b::TQelDbPath_b(QWidget* parent) : TQelButton(parent)
{
    SetShowHint(true);
}

TQelDbPath_b::~TQelDbPath_b()
{
    if (mElementDialog != nullptr && mElementDialog->parent() == nullptr)
        delete mElementDialog.data();
}

bool TQelDbPath_b::GetCur(std::string& out)
{
    return nGetCur ? nGetCur(out) : false;
}
