// Test support for the data-entry framework's seams: a map view with a fixed linear
// transform that records every request, and a polygon heights dialog that records what it
// was asked and lets the test pick lines. Installed for the lifetime of the object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "gui/dataentry/QelHost.h"

namespace test_support {

// World = (originX + scale * px, originY - scale * py): y grows upward on the map.
class RecordingMap : public CQelMapHost {
public:
    struct Marker {
        CV2 point;
        bool centre;
    };

    RecordingMap(double originX = 600000.0, double originY = 200000.0, double scale = 0.5)
        : originX(originX), originY(originY), scale(scale)
    {
        InstallQelMapHost(this);
    }
    ~RecordingMap() override { InstallQelMapHost(nullptr); }
    RecordingMap(const RecordingMap&) = delete;
    RecordingMap& operator=(const RecordingMap&) = delete;

    CV2 PixelToWorld(int x, int y) override
    {
        return CV2{originX + scale * x, originY - scale * y};
    }
    void Redraw() override { ++redraws; }
    void Attach(QWidget* /*panel*/) override { ++attaches; }
    void SetDrawCallback(std::function<void(CQelMapB&)> draw) override { drawCallback = std::move(draw); }
    void SetFrozen(bool isFrozen) override { frozen = isFrozen; }
    void Clear() override { ++clears; }
    void LoadMapFiles() override { ++loads; }
    std::string GetGeoReferenceMessage() override { return geoReferenceMessage; }
    void ResetHeightModel() override { ++heightModelResets; }
    bool HasMap() override { return hasMap; }
    void ShowMarker(const CV2& point, bool centre) override
    {
        markers.push_back({point, centre});
        markerShown = true;
    }
    void SetMarkerHeight(double h) override { heights.push_back(h); }
    void HideMarker() override
    {
        ++hides;
        markerShown = false;
    }

    double originX;
    double originY;
    double scale;
    int redraws = 0;
    int attaches = 0;
    int clears = 0;
    int loads = 0;
    int heightModelResets = 0;
    bool hasMap = false;
    std::string geoReferenceMessage;
    bool frozen = false;
    std::function<void(CQelMapB&)> drawCallback;
    int hides = 0;
    bool markerShown = false;
    std::vector<Marker> markers;
    std::vector<double> heights;
};

// Records the flags and the points it is shown; `onShow` runs while "shown" and may call
// the selection handler as a user's click on a line would.
class RecordingHeightsDialog : public CPolyHeightsHost {
public:
    RecordingHeightsDialog()
    {
        InstallPolyHeightsMaker([this] {
            ++made;
            return this;
        });
    }
    ~RecordingHeightsDialog() override { InstallPolyHeightsMaker(nullptr); }
    RecordingHeightsDialog(const RecordingHeightsDialog&) = delete;
    RecordingHeightsDialog& operator=(const RecordingHeightsDialog&) = delete;

    void SetEditZShown(bool shown) override { editZ = shown; }
    void SetEditHShown(bool shown) override { editH = shown; }
    void SetSetShown(bool shown) override { setShown = shown; }
    void ShowPoints(bool quiet, std::vector<CV4>& points, std::function<void(int)> onSelect) override
    {
        ++shows;
        lastQuiet = quiet;
        shownPoints = &points;
        if (onShow)
            onShow(points, onSelect);
        shownPoints = nullptr;
    }

    int made = 0;
    int shows = 0;
    bool editZ = false;
    bool editH = false;
    bool setShown = false;
    bool lastQuiet = false;
    std::vector<CV4>* shownPoints = nullptr;
    std::function<void(std::vector<CV4>&, const std::function<void(int)>&)> onShow;
};

} // namespace test_support
