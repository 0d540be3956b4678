#include "gui/dataentry/QelFileN_b.h"

TQelFileN_b::TQelFileN_b(QWidget* parent) : TQelButton(parent)
{
    // A long path wrapped onto a second line that the field's row cuts off, file name and
    // all: the path shows on one line, elided in its middle, and whole in the hint.
    SetElideMiddle(true);
    SetShowHint(true);
}

bool TQelFileN_b::GetCur(std::string& out)
{
    return nGetCur ? nGetCur(out) : false;
}
