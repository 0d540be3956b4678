/*
 * Forwards element lookups to an installed callback, answering false without one.
 */
#include "gui/dataentry/QelDbEl_b.h"

TQelDbEl_b::TQelDbEl_b(QWidget* parent) : TQelButton(parent)
{
    SetShowHint(true);
}

bool TQelDbEl_b::GetCur(std::string& out)
{
    return nGetCur ? nGetCur(out) : false;
}
