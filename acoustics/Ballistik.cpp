// The ballistics library binding: loading, the four calls of one trajectory, the row table
// and its texts.

#include "acoustics/Ballistik.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/MathChecks.h"
#include "foundation/aku5.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace {

// Every text buffer handed to the library: 80 characters and a guard zero.
constexpr std::size_t cTextBuffer = 81;

// The library's projectile table, beside the library's file.
constexpr const char* cProjectileTable = "baldll_kivo.txt";

} // namespace

CBallist::CBallist()
{
    // A kernel that the multi-run driver started in a task folder others may write is told
    // which library to load: the one beside it there could be another user's by then.
    const char* given = std::getenv(BALLISTICS_LIBRARY_VARIABLE);
    if (given != nullptr && *given != '\0') {
        Load(platform::Utf8ToCp1252(given));
        return;
    }
    Load(platform::ProgramFolder() + BALLISTICS_LIBRARY_NAME);
}

CBallist::CBallist(const std::string& libraryPath)
{
    Load(libraryPath);
}

void CBallist::Load(const std::string& libraryPath)
{
    LastOk = false;
    mRefusal.clear();
    mTableRefusal.clear();
    if (!mLib.Load({libraryPath})) {
        // Without the library only straight trajectories can be computed: say so in a box;
        // a library that is there but that another user can have put there is named with
        // whose it is and what to do, not taken for a missing one.
        mRefusal = UntrustedFileText(libraryPath, mLib.Refused());
        for (const Alangu* row : {&msg4017, &msg4018, &msg4019, &msg4018, &msg4017})
            RunLogLine(row->Text());
        if (!mRefusal.empty())
            RunLogLine(mRefusal);
        return;
    }
    mFlubds = mLib.Function<TFlubdsKivo>("flubds_kivo");
    mFlumds = mLib.Function<TFlumdsKivo>("flumds_kivo");
    mFlua1 = mLib.Function<TFlua1Kivo>("flua1_kivo");
    mFlur1 = mLib.Function<TFlur1Kivo>("flur1_kivo");
    mKtrafokerd = mLib.Function<TKtrafokerd>("ktrafokerd");
    mRecch = mLib.Function<TRecchKivo>("recch_kivo");
    mMessproc = mLib.Function<TMessproc>("messproc");
    mFludat = mLib.Function<TFludatKivo>("fludat_kivo");
    mCopmess = mLib.Function<TCopmess>("copmess");
    if (mFlubds == nullptr || mFlumds == nullptr || mFlua1 == nullptr || mFlur1 == nullptr ||
        mKtrafokerd == nullptr || mRecch == nullptr || mMessproc == nullptr ||
        mFludat == nullptr || mCopmess == nullptr)
        throw EInOutError(msg4020.Text() + BALLISTICS_LIBRARY_NAME);
    // The library reads its table beside its own file by the rule it was loaded by, and gives
    // no projectile from a table another user can have put there: such a table is named as a
    // refused library is, for the calculation must not go on with approximated paths. Judged
    // by the same rule, it cannot become trusted meanwhile.
    const std::string table = platform::FolderPart(mLib.LoadedFile()) + cProjectileTable;
    int error = 0;
    platform::RUntrusted refused;
    platform::OpenTrustedFile(table, error, refused);
    mTableRefusal = UntrustedFileText(table, refused);
}

bool CBallist::GrBalCalc(const CV3& start, const CV3& target, int32_t code1, int32_t code2,
                         int32_t code3, int32_t angleGroup, double& muzzleVelocity, AV3& points,
                         AReal& t, AReal& v, AReal& vs, CV3& dir)
{
    dir = UnitVector(start, target);
    if (!DLLavailable()) {
        LastOk = false;
        return false;
    }
    double distance = 0, dz = 0, azimuth = 0;
    P2Mill(start, target, distance, dz, azimuth);
    LastOk = BalCalc(code1, code2, code3, start.z, distance, dz, azimuth, angleGroup,
                     muzzleVelocity);
    if (!LastOk) {
        Azimuth = 0;
        Elevation = 0;
        return false;
    }
    dir = NVec(Azimuth, Elevation);
    CopyRes(points, t, v, vs);
    return true;
}

bool CBallist::BalCalc(int32_t code1, int32_t code2, int32_t code3, double muzzleHeight,
                       double distance, double dz, double azimuth, int32_t angleGroup,
                       double& muzzleVelocity)
{
    if (!DLLavailable())
        return false;
    double d1 = 0, d2 = 0, d3 = 0;
    int32_t i4 = 0;
    char text[cTextBuffer] = {};
    // The library hands out its muzzle velocity only for a projectile it found: a failed
    // look-up must not overwrite the weapon's own value.
    if (mFlubds(code1, code2, code3, &d1, &d2, &d3, &i4, text, 4, 0, 0) != 0)
        return false;
    muzzleVelocity = d1;
    if (mFlumds(1, muzzleHeight, 0.0, 0.0) != 0)
        return false;
    double c1 = 0, c2 = 0, c5 = 0, c6 = 0, c7 = 0;
    int32_t c3 = 0, c4 = 0;
    if (mFlur1(d1, i4, distance, dz, azimuth, angleGroup, &Azimuth, &Elevation, &c1, &c2, &c3,
               &c4, &c5, &c6, &c7) > 1)
        return false;
    Count = 0;
    if (mFludat(&Count, Table.front().data(), 0) != 0)
        return false;
    // A count the table cannot hold is no result.
    if (Count < 0 || Count > BALLISTICS_MAX_ROWS) {
        Count = 0;
        return false;
    }
    return true;
}

void CBallist::P2Mill(const CV3& start, const CV3& target, double& distance, double& dz,
                      double& azimuth)
{
    const double dx = target.x - start.x;
    const double dy = target.y - start.y;
    distance = std::sqrt(dx * dx + dy * dy);
    dz = target.z - start.z;
    azimuth = std::atan2(dx, dy) * cMilsPerRadian;
}

CV3 CBallist::NVec(double azimuth, double elevation)
{
    const double a = azimuth / cMilsPerRadian;
    const double e = elevation / cMilsPerRadian;
    const CV3 w{std::sin(a), std::cos(a), std::tan(e)};
    const double n = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    if (!(n > 0.0) || !std::isfinite(n))
        ThrowRange("CBallist.NVec");
    return CV3{w.x / n, w.y / n, w.z / n};
}

void CBallist::CopyRes(AV3& points, AReal& t, AReal& v, AReal& vs) const
{
    points.clear();
    t.clear();
    v.clear();
    vs.clear();
    double lastX = -1000.0;
    for (int32_t i = 0; i < Count; ++i) {
        const auto& row = Table[static_cast<std::size_t>(i)];
        if (row[1] == lastX)
            continue;
        lastX = row[1];
        points.push_back(CV3{row[1], row[2], row[3]});
        t.push_back(row[0]);
        v.push_back(row[4]);
        vs.push_back(row[5]);
    }
}

void CBallist::ConvPoints(const CV3& start, const CV3& target, AV3& points, AReal& t, AReal& v,
                          AReal& vs)
{
    double distance = 0, dz = 0, azimuth = 0;
    P2Mill(start, target, distance, dz, azimuth);
    const CV2 u = UnitVector(CV2{start.x, start.y}, CV2{target.x, target.y});
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double range = points[i].x;
        points[i] = CV3{start.x + range * u.x, start.y + range * u.y, start.z + points[i].y};
        if (range > distance) {
            const std::size_t keep = i + 1;
            points.resize(keep);
            t.resize(std::min(t.size(), keep));
            v.resize(std::min(v.size(), keep));
            vs.resize(std::min(vs.size(), keep));
            return;
        }
    }
}

std::string CBallist::ErrMsg() const
{
    if (!DLLavailable())
        return msg4021.Text();
    char text[cTextBuffer] = {};
    mMessproc(1, text, static_cast<int32_t>(cTextBuffer) - 1);
    return std::string(text, strnlen(text, cTextBuffer));
}

std::string CBallist::TextOut() const
{
    if (!LastOk)
        return ErrMsg();
    std::string out = Format("Azi:\t%10.5f\tEle:\t%10.5f", {Azimuth, Elevation}) + "\r\n";
    out += "t\tx\ty\tz\tv\tvs\r\n";
    for (int32_t i = 0; i < Count; ++i) {
        for (double value : Table[static_cast<std::size_t>(i)])
            out += Format("%15.10f", {value}) + "\t";
        out += "\r\n";
    }
    return out;
}
