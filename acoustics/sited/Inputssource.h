// The source list of a run: each source's name and geometry, and the fields the line sources
// of track structures use (bridges, galleries, cuttings, tunnels), which shooting sources
// leave at their neutral values. Built once before the calculation by the project readers;
// read-only while the job threads run. The readers of the track tables (line sources with
// their structures, day and night emissions) serve line sources of the track kind; the
// shooting-noise programs fill the list from the project instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class CDhmMap;
class CFileNameProcessing;
class CFreqs;
class CKoordCheck;
class CSrcGroundList;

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

// The columns of the track tables: line sources (with their polylines), the cut look-up
// (cut -> surface type -> absorption class), bridges (with the deck polyline), tunnels and
// galleries (the same columns in both tables, optionally with the axis polyline).
inline constexpr const char* cLineSourceTableHeader =
    "OBJECTID SCHOTTERT BODENANHEB DK_GLEISLA ID_BRUECKE ID_GALERIE ID_EINSCHN ID_TUNNEL "
    "DELTAPLUS DELTAMINUS";
inline constexpr const char* cCutLookupHeader = "OBJECTID DK_OBERFL";
inline constexpr const char* cSurfaceLookupHeader = "DK_SCHAABS TYPE_ID";
inline constexpr const char* cAbsorptionLookupHeader = "VALUE TYPE_ID";
inline constexpr const char* cBridgeTableHeader = "OBJECTID DK_BRUETYP DK_FESTEFB BREITE";
inline constexpr const char* cTunnelTableHeader =
    "OBJECTID DK_ABSPOR1 DK_ABSPOR2 DK_ISPORT1 DK_ISPORT2 DK_TUNTYP HOEHE1 HOEHE2 BREITE1 "
    "BREITE2";

// The files of the track tables ("Quellen", "Einschnitte", "Oberflaechentypen",
// "Schallabsorption", "Bruecken", "Tunnels", "Galerien" of the run's list file).
struct RSourceTableFiles {
    std::string Sources;
    std::string Cuttings;
    std::string SurfaceTypes;
    std::string Absorption;
    std::string Bridges;
    std::string Tunnels;
    std::string Galleries;
};

// What a polyline point holds in place of a coordinate the table did not give, and the two
// further components, which no table gives.
inline constexpr double cMissingX = -3333.0;
inline constexpr double cMissingY = -2222.0;
inline constexpr double cMissingZ = -3333.0;
inline constexpr double cPolyMarkW = -4444.0;
inline constexpr double cPolyMarkV = -5555.0;

// The absorption of a cut's absorption class: "A1" 0, "A2" 5, "A3" 9, "A4" 12 dB (blanks
// around the class ignored). Any other text: 0 dB and false.
bool DBfromAbsorptionStr(const std::string& text, double& dB);

// A polyline point from the fields of a point line: x, y, z from fields 0 to 2, each missing
// or non-numeric one replaced by its marker (cMissingX, cMissingY, cMissingZ); w and v are
// cPolyMarkW and cPolyMarkV. True when x, y and z were all numbers.
bool FromPolyStr(const Astring& fields, CV5& point);

class CSourceInputs {
public:
    // An empty list over the run's band grid (borrowed; it must outlive the list).
    explicit CSourceInputs(const CFreqs& freqs);
    virtual ~CSourceInputs();
    CSourceInputs(const CSourceInputs&) = delete;
    CSourceInputs& operator=(const CSourceInputs&) = delete;

    const CFreqs& Freqs() const { return mFreqs; }

    // Appends the line sources of the run's track tables (see ReadSources below).
    bool ReadSources(const CFileNameProcessing& fnp, const CSrcGroundList& srcGround,
                     const CDhmMap& terrain, const CKoordCheck& check);
    // Appends one source per record of the line-source table: its name, ballast depth
    // ("SCHOTTERT"), lift ("BODENANHEB"), source-ground code ("DK_GLEISLA", its entry in
    // srcGround; an unknown code warns msg1160 and takes the default entry), the four
    // structure identifiers, the two corrections and the polyline with its segment
    // directions, x and y made relative to the terrain (coordinates of the other Swiss frame
    // moved over first). Identifiers: a field that is no whole number counts 0; when none of
    // the four is a number the source is an open track (0, 0, 0, 0), with the warning msg1159
    // unless all four are empty or all "null". Points with a missing coordinate keep its
    // marker; msg1161 once for the table when there were any. A source with a cut takes the
    // absorption of its cut through the cut, surface-type and absorption tables (0 dB for an
    // unknown class), one with a bridge the bridge's type, fixed-track flag, width and deck
    // polyline, one with a tunnel or gallery the portal values of the tunnel or gallery table
    // and its axis polyline (msg1162 / msg1163 once for incomplete bridge / tunnel points).
    // The structure tables are read only when a source refers to them.
    // False when the line-source table cannot be read. EInOutError msgFileNotFound + file for
    // a structure table that is needed but cannot be read; ERangeError for an identifier that
    // its table does not hold ("Brücke <id> nicht gefunden: <file>", likewise "Tunnel");
    // EInOutError msg7068 (file, line, column, cell) for a depth, lift, correction, width or
    // portal height that is no number, or a source-ground code or bridge type that is no
    // whole number (one left empty is 0).
    bool ReadSources(const RSourceTableFiles& files, const CSrcGroundList& srcGround,
                     const CDhmMap& terrain, const CKoordCheck& check);

    // The definition text of an emission table: "OBJECTID ", per height class (METEO: L05,
    // L30; otherwise L00, L05, L20, L30, L40) its prefix ("L00_T_", night "L00_N_") and each
    // band's nominal frequency, rounded, as four digits and a blank, then "ID_QUELLE".
    std::string EmissionHeader(bool night, bool meteo) const;
    // Reads the day and the night emission tables of the run in its calculation mode.
    bool ReadEmissions(const CFileNameProcessing& fnp);
    // Reads both tables into EmissionsDay and EmissionsNight, entry i for source i (the
    // source whose name is the record's ID_QUELLE); Levels[height class][band] in dB. False
    // when a table cannot be read. EInOutError msgNumberExpected + file for a level that is
    // no number; ERangeError msg1165 for an ID_QUELLE no source has, msg1164 when the
    // records do not give each source exactly one entry.
    bool ReadEmissions(const std::string& dayFile, const std::string& nightFile, bool meteo);

    // Per source the lines "BrokenRockDepth: ", "VertShift:       ", "CutAbsorption:   " with
    // the value (15 decimals), then its points and its segment directions, to the run log.
    void DebugSources() const;

    // Removes / marks entry `index` (the emission entries of a source go with it); an index
    // outside the list does nothing.
    void DeleteSource(int32_t index);
    void MarkSourceForDelete(int32_t index);
    // Removes every marked entry, keeping the order of the others.
    void DeleteMarkedSources();

    ASourceInput Sources;
    // Day and night emission tables of the track sources (empty for shooting sources).
    ASourceEmission EmissionsDay;
    ASourceEmission EmissionsNight;
    // The text writers mark results by relevance when this is set.
    bool MarkRelevance = false;
    // Bounding rectangle of all source points (relative coordinates).
    double West = 0, East = 0, South = 0, North = 0;

private:
    // One emission table: one entry per source, in source order.
    ASourceEmission ReadEmissionTable(const std::string& fileName, bool night, bool meteo,
                                      bool& ok) const;

    const CFreqs& mFreqs;
    std::string mSourceFile; // the line-source table last read, for the emission messages
};
