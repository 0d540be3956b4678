// The source list of a run: each source's name and geometry, and the fields the line sources
// of track structures use (bridges, galleries, cuttings, tunnels), which shooting sources
// leave at their neutral values. Built once before the calculation by the project readers;
// read-only while the job threads run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class CFreqs;

struct RSourceInput {
    std::string Name; // table column "OBJECTID"; a shooting source's project name
    // Geometry x, y, z and two further components; a shooting source has one point, the
    // firing position, with its height above terrain as z.
    AV5 Polypoints;
    int32_t SrcGroundIndex = 0; // into CSrcGroundList; 0 the default type
    AV3 PolySegDirs;            // unit direction of each polyline segment
    double VertShift = 0;       // "BODENANHEB": lift of the source above the terrain
    int32_t SrcGroundCode = 0;  // "DK_GLEISLA"
    double BrokenRockDepth = 0; // "SCHOTTERT", m
    // Track structures: the identifier of the structure, 0 for a track without it, -1 for a
    // source without track-structure data.
    int32_t BridgeID = -1;  // "ID_BRUECKE"
    int32_t GalleryID = -1; // "ID_GALERIE"
    int32_t CutID = -1;     // "ID_EINSCHN"
    int32_t TunnelID = -1;  // "ID_TUNNEL"
    int32_t BridgeType = 0;
    AV5 BridgePoly; // bridge deck
    double BridgeWidth = 0;
    bool FixedTrack = false;
    AV5 TunnelPoly; // tunnel or gallery axis
    AV3 TunnelDirs;
    double CutAbsorption = 0; // dB
    float DeltaPlus = 0;      // "DELTAPLUS"
    float DeltaMinus = 0;     // "DELTAMINUS"
    // Bridge, cut, tunnel and gallery identifiers packed one byte each from the most
    // significant; negative when the bridge identifier is negative.
    int32_t PackedIDs = -1;
    // Tunnel portals 1 and 2 of the tunnel table: in use ("DK_ISPORT"), absorbent
    // ("DK_ABSPOR"), height ("HOEHE") and width ("BREITE") in metres.
    bool IsPort1 = false, IsPort2 = false;
    bool AbsPor1 = false, AbsPor2 = false;
    double PortalHeight1 = 0, PortalHeight2 = 0;
    double PortalWidth1 = 0, PortalWidth2 = 0;
    // Per-source corrections of the relevance marking (dB).
    double K1 = 0, K2 = 0;
    bool PlotSection = false; // the job writes the source's sections as text plots
    bool MarkedForDelete = false;
    bool Valid = true;
};
using ASourceInput = std::vector<RSourceInput>;

// Emissions of one source of the track kind: per height class (L00, L05, L20, L30, L40) a
// band spectrum in dB.
struct RSourceEmission {
    std::string ObjectID;
    std::string SourceID; // "ID_QUELLE"
    A2Real Levels;
};
using ASourceEmission = std::vector<RSourceEmission>;

class CSourceInputs {
public:
    // An empty list over the run's band grid (borrowed; it must outlive the list).
    explicit CSourceInputs(const CFreqs& freqs);
    virtual ~CSourceInputs();
    CSourceInputs(const CSourceInputs&) = delete;
    CSourceInputs& operator=(const CSourceInputs&) = delete;

    const CFreqs& Freqs() const { return mFreqs; }

    ASourceInput Sources;
    // Day and night emission tables of the track sources (empty for shooting sources).
    ASourceEmission EmissionsDay;
    ASourceEmission EmissionsNight;
    // The text writers mark results by relevance when this is set.
    bool MarkRelevance = false;
    // Bounding rectangle of all source points (relative coordinates).
    double West = 0, East = 0, South = 0, North = 0;

private:
    const CFreqs& mFreqs;
};
