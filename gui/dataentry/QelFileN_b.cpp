#include "gui/dataentry/QelFileN_b.h"

TQelFileN_b::TQelFileN_b(QWidget* parent) : TQelButton(parent)
{
    SetShowHint(true);
}

bool TQelFileN_b::GetCur(std::string& out)
{
    return nGetCur ? nGetCur(out) : false;
}
