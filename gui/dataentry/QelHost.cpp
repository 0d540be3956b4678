/*
 * Holds the installed map view, the heights dialog and the map switch as globals and forwards
 * requests to them. Each map request goes through ActiveMap, which gives no view while the switch
 * is off, so the callers need no check of their own. Requests made meanwhile are dropped, not
 * queued.
 */
#include "gui/dataentry/QelHost.h"

#include <utility>

#include "gui/core/base_b.h"

namespace {

CQelMapHost* gMapHost = nullptr;
std::function<CPolyHeightsHost*()> gPolyHeightsMaker;
CPolyHeightsHost* gPolyHeights = nullptr;
bool gMapSwitch = true;

// The installed view when map requests may be made.
CQelMapHost* ActiveMap()
{
    return gMapSwitch ? gMapHost : nullptr;
}

} // namespace

void InstallQelMapHost(CQelMapHost* host)
{
    gMapHost = host;
}

// Forgetting the old dialog makes the next PolyHeightsDialog call use the new maker.
void InstallPolyHeightsMaker(std::function<CPolyHeightsHost*()> make)
{
    gPolyHeightsMaker = std::move(make);
    gPolyHeights = nullptr;
}

// A maker that returns null is asked again on the next call, since only a real dialog is kept.
CPolyHeightsHost& PolyHeightsDialog()
{
    if (gPolyHeights == nullptr && gPolyHeightsMaker)
        gPolyHeights = gPolyHeightsMaker();
    if (gPolyHeights == nullptr)
        ThrowCode(cCodeMapCallback);
    return *gPolyHeights;
}

bool MapSwitchOn()
{
    return gMapSwitch;
}

void SetMapSwitch(bool on)
{
    gMapSwitch = on;
}

void MapRedraw()
{
    if (CQelMapHost* map = ActiveMap())
        map->Redraw();
}

void MapShowMarker(const CV2& point, bool centre)
{
    if (CQelMapHost* map = ActiveMap())
        map->ShowMarker(point, centre);
}

void MapSetMarkerHeight(double h)
{
    if (CQelMapHost* map = ActiveMap())
        map->SetMarkerHeight(h);
}

void MapHideMarker()
{
    if (CQelMapHost* map = ActiveMap())
        map->HideMarker();
}

// Throws instead of returning a default, because a made-up point could not be told from a real
// one.
CV2 MapPixelToWorld(int x, int y)
{
    CQelMapHost* map = ActiveMap();
    if (map == nullptr)
        ThrowCode(cCodeMapCallback);
    return map->PixelToWorld(x, y);
}

void MapAttach(QWidget* panel)
{
    if (CQelMapHost* map = ActiveMap())
        map->Attach(panel);
}

// A callback passed without an active view is lost and must be set again once there is one.
void MapSetDrawCallback(std::function<void(CQelMapB&)> draw)
{
    if (CQelMapHost* map = ActiveMap())
        map->SetDrawCallback(std::move(draw));
}

void MapSetFrozen(bool frozen)
{
    if (CQelMapHost* map = ActiveMap())
        map->SetFrozen(frozen);
}

void MapClear()
{
    if (CQelMapHost* map = ActiveMap())
        map->Clear();
}

void MapLoadFiles()
{
    if (CQelMapHost* map = ActiveMap())
        map->LoadMapFiles();
}

std::string MapGeoReferenceMessage()
{
    CQelMapHost* map = ActiveMap();
    return map != nullptr ? map->GetGeoReferenceMessage() : std::string();
}

void MapResetHeightModel()
{
    if (CQelMapHost* map = ActiveMap())
        map->ResetHeightModel();
}

bool MapHasMap()
{
    CQelMapHost* map = ActiveMap();
    return map != nullptr && map->HasMap();
}
