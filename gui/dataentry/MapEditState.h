// The one record of the field being edited on the map: at most one field of the whole
// browser is edited there at a time; starting another ends the previous one.
#pragma once

#include "foundation/aku1.h"

class CQelSub;

class CMapEditState {
public:
    // Ends the editing of the previous field, then records this one (CErrCode 47 for none);
    // with `show` the map shows its marker at the point and centres on it.
    void Begin(CQelSub* field, const CV2& point, bool show);
    // The height shown beside the marker.
    void SetHeight(double h);
    // The edited field's EndMapEdit; then no field is edited and the marker is hidden.
    void End();

    CQelSub* Field() const { return mField; }
    const CV2& Point() const { return mPoint; }
    bool Show() const { return mShow; }

private:
    CQelSub* mField = nullptr;
    CV2 mPoint;
    bool mShow = false;
};

extern CMapEditState gMapEditState;
