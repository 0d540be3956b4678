#include "gui/dataentry/QelDbPath_b.h"

TQelDbPath_b::TQelDbPath_b(QWidget* parent) : TQelButton(parent)
{
    SetShowHint(true);
}

bool TQelDbPath_b::GetCur(std::string& out)
{
    return nGetCur ? nGetCur(out) : false;
}
