// Source-ground types: the default entry, the dam or cut section beside a source, the table
// reader.

#include "acoustics/sited/Sourcegroundlist.h"

#include <algorithm>
#include <cmath>

#include "acoustics/GroundList.h"
#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/procs.h"

namespace {

constexpr double cMaxStretch = 5.0;

// The order must be that of the captions in cSrcGroundDefsHeader: the values index both a record's
// cells and, in NumberOf, the header itself.
enum Column { cObjectId, cTypeId, cDescr, cGroundType, cBreite, cHoehe, cSteigung, cShift };

// A number of the table by the one rule; an empty cell is 0 as before, a cell that is no
// number ("n/a", "2 000") is refused naming the file, its line, the column and the cell, not
// computed as 0.
double NumberOf(const Rinput& record, Column column, const std::string& fileName)
{
    // The header's blanks become tabs so that FieldFrom can pick the column's caption, which is
    // needed only to name the cell in a refusal.
    const std::string header = ReplaceIn(cSrcGroundDefsHeader, ' ', "\t");
    return TableCellNumberOr0(fileName, record.Line, FieldFrom(header, column, false), record.Values[column]);
}

} // namespace

// Puts the default entry at index 0, so rows read from a table start at index 1 and
// GetSourceRelief can take index 0 as "no section". With an empty ground list the entry keeps its
// initial ground fields.
CSrcGroundList::CSrcGroundList(CGroundList& groundList) : mGroundList(groundList)
{
    RSrcGroundTypeDef def;
    def.Name = "Default";
    def.TypeId = 0;
    def.DescrDe = msg1419.Text();
    if (!groundList.mDefs.empty()) {
        def.GroundTypeId = groundList.mDefs.front().TypeID;
        def.GroundName = groundList.mDefs.front().Name;
    }
    mEntries.push_back(def);
}

// One over the sine of the angle between the two directions: how much longer a crosswise width
// becomes when cut obliquely. At 90 degrees it is 1, at 30 degrees 2, for parallel directions
// cMaxStretch. A zero vector has no angle and gives 1.
double CSrcGroundList::StretchFactor(const CV2& a, const CV2& b)
{
    const double la = std::sqrt(a.x * a.x + a.y * a.y);
    const double lb = std::sqrt(b.x * b.x + b.y * b.y);
    if (la * lb == 0.0)
        return 1.0;
    // Rounding can push the quotient just past 1, and the square root below would then give NaN.
    const double cosine = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0, 1.0);
    const double sine = std::sqrt(1.0 - cosine * cosine);
    if (sine == 0.0)
        return cMaxStretch;
    return std::min(1.0 / sine, cMaxStretch);
}

// Returns a copy of the source moved horizontally towards the receiver by the entry's shift times
// the stretch; a negative shift moves it away, and the height stays. A shift of 0.5 seen at 30
// degrees moves it by 1.
RPointSource CSrcGroundList::GetShiftedSource(const RPointSource& src, const CV3& rcv) const
{
    // The index comes from the source records; one outside the list cannot be read.
    if (src.SrcGroundIndex < 0 || static_cast<std::size_t>(src.SrcGroundIndex) >= mEntries.size())
        ThrowRange("CSrcGroundList.GetShiftedSource");
    const CV2 p{rcv.x - src.Position.x, rcv.y - src.Position.y};
    const double shift = StretchFactor(src.Direction, p) *
                         mEntries[static_cast<std::size_t>(src.SrcGroundIndex)].HorizShift;
    RPointSource moved = src;
    if (shift == 0.0 || (p.x == 0.0 && p.y == 0.0))
        return moved;
    const double n = std::sqrt(p.x * p.x + p.y * p.y);
    // Catches offsets so small that their squares underflow to 0, and NaN, before the division.
    if (!(n > 0.0))
        throw EMathError("Normalize_");
    moved.Position.x += shift * p.x / n;
    moved.Position.y += shift * p.y / n;
    return moved;
}

// A ground index outside the ground list gives sigma 0 and no ballast instead of an error.
PPtopo CSrcGroundList::SectionPoint(const RSrcGroundTypeDef& e, double x, double y,
                                    bool nearSource) const
{
    double sigma = 0;
    bool ballast = false;
    if (e.GroundIndex < mGroundList.mDefs.size()) {
        const RGroundTypeDef& g = mGroundList.mDefs[e.GroundIndex];
        sigma = g.Sigma;
        ballast = g.IsBallast;
    }
    auto p = std::make_shared<CPtopo>(x, y, sigma, ballast, e.GroundIndex, false);
    p->IsNearSource = nearSource;
    return p;
}

// Builds the four-point trapezoid of a dam (positive Steigung) or cut (negative), ordered by x for
// a positive stretch. With no section the result is empty, both x values equal pos, both heights
// equal groundHeight and shift is 0; groundLift is then not applied.
APtopo CSrcGroundList::GetSourceRelief(int32_t typeIndex, double pos, double groundHeight,
                                       double groundLift, double stretch, double& xFirst,
                                       double& xLast, double& hTop, double& hFoot,
                                       double& shift) const
{
    APtopo points;
    xFirst = xLast = pos;
    hTop = hFoot = groundHeight;
    shift = 0;
    if (typeIndex == 0)
        return points;
    if (typeIndex < 0) {
        RunLogWarning(gWarnCountRemaining, Format(msg1422, {typeIndex}));
        return points;
    }
    if (gDebugMark != nullptr)
        gDebugMark->Increment();
    const int32_t last = static_cast<int32_t>(mEntries.size()) - 1;
    if (typeIndex > last) {
        RunLogWarning(gWarnCountRemaining, Format(msg1423, {typeIndex, last}));
        return points;
    }
    const RSrcGroundTypeDef& e = mEntries[static_cast<std::size_t>(typeIndex)];
    if (e.Steigung == 0.0) {
        RunLogWarning(gWarnCountRemaining, Format(msg1424, {typeIndex}));
        return points;
    }
    shift = stretch * e.HorizShift;
    hTop = groundHeight + groundLift;
    hFoot = e.Steigung > 0 ? hTop - e.Hoehe : hTop + e.Hoehe;
    const double crest = stretch * e.Breite / 2;
    // Half the crest plus the slope's run, height over steepness. Breite 4, Hoehe 2, Steigung 0.5
    // and stretch 1 give crest 2 and foot 6, so the points lie at -6, -2, 2 and 6 around the
    // centre.
    const double foot = stretch * (e.Hoehe / std::fabs(e.Steigung) + e.Breite / 2);
    // Only a section at exactly 0 is set back by the shift, the counterpart of GetShiftedSource
    // moving the source forward; elsewhere shift is still returned but not applied.
    const double offset = pos == 0.0 ? shift : 0.0;
    const double xs[4] = {pos - foot - offset, pos - crest - offset, pos + crest - offset,
                          pos + foot - offset};
    const double ys[4] = {hFoot, hTop, hTop, hFoot};
    // The last foot point is the only one not marked as near the source.
    for (int k = 0; k < 4; ++k)
        points.push_back(SectionPoint(e, xs[k], ys[k], k < 3));
    xFirst = xs[0];
    xLast = xs[3];
    return points;
}

// The first match wins, compared in capitals but untrimmed; on false both outputs keep their old
// values.
bool CSrcGroundList::GetSrcGroundTypeID(const std::string& name, int32_t& index,
                                        uint8_t& groundIndex) const
{
    const std::string key = UpperCase(name);
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (UpperCase(mEntries[i].Name) == key) {
            index = static_cast<int32_t>(i);
            groundIndex = mEntries[i].GroundIndex;
            return true;
        }
    }
    return false;
}

// The default entry has id 0 and stands first, so a table row with id 0 is not found here.
bool CSrcGroundList::GetSrcGroundTypeID_ByInt(int32_t typeId, int32_t& index,
                                              uint8_t& groundIndex) const
{
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].TypeId == typeId) {
            index = static_cast<int32_t>(i);
            groundIndex = mEntries[i].GroundIndex;
            return true;
        }
    }
    return false;
}

bool CSrcGroundList::ReadSrcGroundDefs(const CFileNameProcessing& fnp, bool quiet)
{
    return ReadSrcGroundDefs(fnp.mSourceGroundDbFile, quiet);
}

// Appends to the list without clearing it, so a repeated read adds the rows again. A refused cell
// throws and leaves the rows before it in place. Quiet silences the reader's log and the
// unknown-ground warning, not the exceptions.
bool CSrcGroundList::ReadSrcGroundDefs(const std::string& fileName, bool quiet)
{
    CGISinputs reader;
    if (quiet)
        reader.SwitchLoggerOff();
    if (!reader.ReadInputs(fileName, cSrcGroundDefsHeader))
        return false;
    for (const Rinput& record : reader.mInputs) {
        const Astring& v = record.Values;
        RSrcGroundTypeDef e;
        e.Name = v[cObjectId];
        // Stricter than the ground type below: any result but a number is refused, as the id is
        // what entries are looked up by.
        if (ReadCellWhole(v[cTypeId], e.TypeId) != EProjectNumber::Number)
            throw EInOutError(Format(msg1475, {v[cTypeId], fileName}));
        e.DescrDe = v[cDescr];
        // A ground type that is no whole number ("n/a", "2,0") is refused naming its cell: read
        // as 0 it would give the section a ground type no one wrote. One not given is a code
        // the list does not find: warned below.
        if (ReadCellWhole(v[cGroundType], e.GroundTypeId) == EProjectNumber::NotANumber)
            throw EInOutError(TableCellRefusal(fileName, record.Line, "DK_PFLTYP", v[cGroundType]));
        e.Breite = NumberOf(record, cBreite, fileName);
        e.Hoehe = NumberOf(record, cHoehe, fileName);
        e.Steigung = NumberOf(record, cSteigung, fileName);
        e.HorizShift = NumberOf(record, cShift, fileName);
        // GetSourceRelief divides by the slope. An empty cell reads as 0 and is refused here too.
        if (e.Steigung == 0.0)
            throw ERangeError(msg1420.Text() + fileName);
        uint8_t groundIndex = 0;
        // A ground type that is found is also marked as used in the shared ground list, provided
        // mUsed reaches that far.
        if (mGroundList.GetGroundTypeID_ByInt(e.GroundTypeId, groundIndex)) {
            e.GroundIndex = groundIndex;
            e.GroundName = mGroundList.mDefs[groundIndex].Name;
            if (groundIndex < mGroundList.mUsed.size())
                mGroundList.mUsed[groundIndex] = true;
        } else {
            // The row is kept with ground index 0, while its name records the missing code: 42
            // gives "42 not found".
            e.GroundIndex = 0;
            e.GroundName = Format("%d not found", {e.GroundTypeId});
            if (!quiet)
                RunLogWarning(gWarnCountRemaining, Format(msg1421, {e.GroundTypeId}));
        }
        mEntries.push_back(e);
    }
    return true;
}
