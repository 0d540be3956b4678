#include "gui/dataentry/MapEditState.h"

#include "gui/core/base_b.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/qel_sub4_b.h"

CMapEditState gMapEditState;

void CMapEditState::Begin(CQelSub* field, const CV2& point, bool show)
{
    End();
    if (field == nullptr)
        ThrowCode(cCodeMapEditNoField);
    mField = field;
    mPoint = point;
    mShow = show;
    if (show)
        MapShowMarker(point, true);
}

void CMapEditState::SetHeight(double h)
{
    MapSetMarkerHeight(h);
}

void CMapEditState::End()
{
    // The record is cleared before the field is told, so that a failing EndMapEdit leaves
    // no field behind that might be gone by the next call.
    CQelSub* field = mField;
    mField = nullptr;
    mShow = false;
    if (field != nullptr)
        field->EndMapEdit();
    MapHideMarker();
}
