/*
 * An edit that fetches its text through an installed callback.
 */
#include "gui/dataentry/QelString_b.h"

TQelString_b::TQelString_b(QWidget* parent) : TQelEdit(parent) {}

bool TQelString_b::GetCur(std::string& out)
{
    return nGetCur ? nGetCur(out) : false;
}
