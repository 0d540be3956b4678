// Source-ground types: the cross-section of a dam or cut on which a line source stands (crest
// width, height, flank slope, sideways shift, surface type). The vertical profile inserts the
// section next to the source and may shift the source towards the receiver. Entry 0 is the
// default type (no section, no shift), which every shooting source uses. Built before the
// calculation; the job threads only read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "terrain/Groundsegrelief.h"

class CFileNameProcessing;
class CGroundList;

// The columns of the source-ground table.
inline constexpr const char* cSrcGroundDefsHeader =
    "OBJECTID TYPE_ID DESCR_DE DK_PFLTYP BREITE HOEHE STEIGUNG HORIZSHIFT";

struct RSrcGroundTypeDef {
    std::string Name;          // "OBJECTID"
    int32_t TypeId = 0;        // "TYPE_ID": the code sources refer to
    std::string DescrDe;       // "DESCR_DE"
    int32_t GroundTypeId = 0;  // "DK_PFLTYP": surface type of the ground-type table
    double Breite = 0;         // "BREITE": crest width, m
    double Hoehe = 0;          // "HOEHE": height of the dam or depth of the cut, m
    double Steigung = 0;       // "STEIGUNG": flank slope; > 0 dam, < 0 cut, never 0 in a table
    double HorizShift = 0;     // "HORIZSHIFT": sideways shift towards the receiver, m
    uint8_t GroundIndex = 0;   // index of GroundTypeId in the ground-type list
    std::string GroundName;    // that type's name, or "<code> not found"
};

class CSrcGroundList {
public:
    // The list with the default entry over the run's ground types (borrowed; the table
    // reader marks the types it uses).
    explicit CSrcGroundList(CGroundList& groundList);

    // A copy of the point source moved sideways towards the receiver by the HorizShift of its
    // source-ground type, stretched by StretchFactor(its direction, source -> receiver).
    // Unmoved for a shift of 0 or a receiver straight above it. ERangeError for a
    // source-ground index outside the list.
    RPointSource GetShiftedSource(const RPointSource& src, const CV3& rcv) const;

    // 1/|sin| of the angle between a and b, at most 5; 1 when either has no length.
    static double StretchFactor(const CV2& a, const CV2& b);

    // Four profile points of the dam or cut of entry typeIndex around the source at `pos`
    // along the profile (terrain height groundHeight, source lift groundLift, stretch the
    // source's StretchFactor). No points for the default entry; a negative or too large index
    // or a zero slope gives a counted warning and no points. Never throws for those.
    APtopo GetSourceRelief(int32_t typeIndex, double pos, double groundHeight, double groundLift,
                           double stretch, double& xFirst, double& xLast, double& hTop,
                           double& hFoot, double& shift) const;

    // The entry whose upper-cased Name equals the upper-cased name / whose TypeId equals
    // typeId, with its ground index; false (outputs unchanged) when there is none.
    bool GetSrcGroundTypeID(const std::string& name, int32_t& index, uint8_t& groundIndex) const;
    bool GetSrcGroundTypeID_ByInt(int32_t typeId, int32_t& index, uint8_t& groundIndex) const;

    // Appends the entries of the source-ground table of the run ("Quellenboden-DB") after the
    // default one. False when the table cannot be read. Throws EInOutError msg1475 for a
    // TYPE_ID that is no whole number, ERangeError msg1420 + file for a slope of 0, and
    // EInOutError msg7068 (file, line, column, cell) for a DK_PFLTYP that is no whole number.
    // An unknown surface type, or one not given, is named "<code> not found" and warned
    // (msg1421) unless quiet.
    bool ReadSrcGroundDefs(const CFileNameProcessing& fnp, bool quiet);
    bool ReadSrcGroundDefs(const std::string& fileName, bool quiet);

    const std::vector<RSrcGroundTypeDef>& Entries() const { return mEntries; }
    const CGroundList& GroundList() const { return mGroundList; }

private:
    // The profile point of a section corner with the entry's surface.
    PPtopo SectionPoint(const RSrcGroundTypeDef& e, double x, double y, bool nearSource) const;

    std::vector<RSrcGroundTypeDef> mEntries;
    CGroundList& mGroundList;
};
