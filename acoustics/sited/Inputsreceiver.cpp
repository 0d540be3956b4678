// The receiver holder and its table reader.

#include "acoustics/sited/Inputsreceiver.h"

#include <algorithm>

#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/aku1.h"
#include "foundation/procs.h"
#include "terrain/DhmMap.h"
#include "terrain/KoordCheck.h"

namespace {

// The least height of a receiver above the terrain, m.
constexpr double cMinHeight = 0.001;
// ExtractRecordFrom parks one of these two in AbsHeight until ReadInputs puts the real height
// there. The exact comparison in ReadInputs works because the same constant is stored and
// compared, so an override has to return exactly 2.0 for an absolute height.
constexpr double cAbsoluteMode = 2.0;
constexpr double cRelativeMode = 1.0;

// Value i of a receiver's point by the one number rule. A point without it, or with a
// value that is no number ("n/a", "4 m"), is a receiver whose place the table does not give:
// taken as 0, it would stand at the map's corner or on the ground.
double PointValue(const Astring& point, std::size_t i, const std::string& fileName)
{
    double value = 0;
    if (i >= point.size() || ReadCellNumber(point[i], value) != EProjectNumber::Number)
        throw EInOutError(msg1157.Text() + fileName);
    return value;
}

} // namespace

CReceivInputs::CReceivInputs(const CFileNameProcessing* fnp) : Fnp(fnp) {}

CReceivInputs::~CReceivInputs() = default;

std::string CReceivInputs::GetHeaderDefinition() const
{
    return cReceiverTableHeader;
}

RReceivInput CReceivInputs::ExtractRecordFrom(const Astring& fields)
{
    RReceivInput r;
    r.Name = fields.empty() ? std::string() : fields[0];
    bool invalid = false;
    const bool absolute = fields.size() > 1 && IsYes(fields[1], invalid);
    r.AbsHeight = absolute ? cAbsoluteMode : cRelativeMode;
    if (invalid)
        RunLogWarning(gWarnCountFiles, Format(msg1482, {r.Name, mReceiverFile}));
    return r;
}

bool CReceivInputs::ReadInputs(const CFileNameProcessing& fnp, const CDhmMap& terrain,
                               CKoordCheck& check)
{
    return ReadInputs(fnp.mReceiversFile, fnp.mValues.get(), terrain, check);
}

bool CReceivInputs::ReadInputs(const std::string& receiverFile, CFileValues* params,
                               const CDhmMap& terrain, CKoordCheck& check)
{
    // Cleared first so that the value of an earlier table does not carry over, and set to 0 again
    // when Search returns false, whatever it left in the member. At 0 the lift is off.
    LiftRcvBelowGround = 0;
    if (params != nullptr && !params->Search("LiftRcvBelowGround", LiftRcvBelowGround))
        LiftRcvBelowGround = 0;
    mReceiverFile = receiverFile;
    CGISinputs table;
    if (!table.ReadInputs(mReceiverFile, GetHeaderDefinition()))
        return false;
    if (table.mInputs.empty())
        throw ERangeError(msg1156.Text());
    // Receivers are appended to what the list already holds, and the rectangle starts afresh only
    // when the list was empty.
    int32_t below = 0, converted = 0;
    bool first = Receivers.empty();
    for (const Rinput& record : table.mInputs) {
        RReceivInput r = ExtractRecordFrom(record.Values);
        if (record.PointLines.empty())
            throw EInOutError(msg1157.Text() + mReceiverFile);
        // Only the first point of a record counts; further ones are ignored.
        const Astring& point = record.PointLines.front();
        double x = PointValue(point, 0, mReceiverFile);
        double y = PointValue(point, 1, mReceiverFile);
        const double z = PointValue(point, 2, mReceiverFile);
        // Taken before AdaptToKoordSystem can change x and y, so that the out-of-map check also
        // gets the coordinates as the table gives them.
        const CV2 written{x, y};
        if (check.AdaptToKoordSystem(x, y))
            ++converted;
        const CV2 rel = terrain.RelXYkoord(CV2{x, y});
        check.CrashOutOfMap_SR(r.Name, static_cast<float>(rel.x), static_cast<float>(rel.y), written);
        UpdateRect(MaxY, MinY, MaxX, MinX, rel.x, rel.y, first);
        first = false;
        r.X = rel.x;
        r.Y = rel.y;
        const double ground = terrain.ExactH(static_cast<float>(rel.x), static_cast<float>(rel.y));
        // Both branches end with both heights set. Over ground at 400 m an absolute 405 gives Z =
        // 5, and a relative 5 gives AbsHeight = 405.
        if (r.AbsHeight == cAbsoluteMode) {
            r.AbsHeight = z;
            r.Z = z - ground;
        } else {
            r.AbsHeight = ground + z;
            r.Z = z;
        }
        // With a limit of -0.5, a receiver at -0.3 over ground at 400 m is lifted by 0.301:
        // AbsHeight goes from 399.7 to 400.001 and Z becomes 0.001. One at -0.6 lies beyond the
        // limit, stays where it is and is counted below.
        if (LiftRcvBelowGround < 0 && r.Z < cMinHeight && r.Z >= LiftRcvBelowGround) {
            const double lift = cMinHeight - r.Z;
            RunLogWarning(gWarnCountFiles, Format(msg1479, {r.Name, lift}));
            r.AbsHeight += lift;
            r.Z = cMinHeight;
        }
        // A lifted receiver has exactly cMinHeight and passes. The others are only counted here,
        // so that every one gets its warning before the error after the loop ends the run; by then
        // the list already holds them all.
        if (r.Z < cMinHeight) {
            RunLogWarning(gWarnCountFiles, Format(msg1158, {r.Name, r.Z}));
            ++below;
        }
        Receivers.push_back(std::move(r));
    }
    if (below > 0)
        throw ERangeError(Format(msg1480, {below, mReceiverFile}));
    if (converted > 0)
        RunLogWarning(gWarnCountFiles, Format(check.LV95 ? msg1498 : msg1499, {converted}));
    return true;
}

void CReceivInputs::DeleteReceiver(int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= Receivers.size())
        return;
    Receivers.erase(Receivers.begin() + index);
}

void CReceivInputs::MarkReceiverForDelete(int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= Receivers.size())
        return;
    // Marking leaves all indices valid, so a caller can mark while it walks the list and remove in
    // one go with DeleteMarkedReceivers.
    Receivers[static_cast<std::size_t>(index)].MarkedForDelete = true;
}

void CReceivInputs::DeleteMarkedReceivers()
{
    std::erase_if(Receivers, [](const RReceivInput& r) { return r.MarkedForDelete; });
}
