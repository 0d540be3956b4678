/*
 * Holds the registries, and looks controls up through Get, which throws before an unset entry
 * could be called.
 */
#include "gui/dataentry/GlobFuns.h"

CGlobFuns<CDoubleVecSource*> gKoorFuns;
CGlobFuns<CAnsiStringSource*> gStringFuns;
CGlobFuns<CQelDb*> gQelDbFuns;

bool GetCurKoor(int32_t index, std::vector<double>& out)
{
    return gKoorFuns.Get(index)->GetCur(out);
}

bool GetCurString(int32_t index, std::string& out)
{
    return gStringFuns.Get(index)->GetCur(out);
}
