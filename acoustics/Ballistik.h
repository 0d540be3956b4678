// The binding of the ballistics library baldll_kivo.so: loads it at run time, asks it for the
// flight path of a projectile from a muzzle to a target, and hands the rows on in the
// library's frame (range along the horizontal firing line, height above the muzzle). Angles
// in mils, 6400 to the circle, azimuth from north (+y) towards east (+x). One object per
// enrichment, used from one thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "platform/BallisticsApi.h"
#include "platform/DynamicLibrary.h"

class CBallist {
public:
    static constexpr double cMilsPerRadian = 3200.0 / 3.14159265358979323846;

    // Loads baldll_kivo.so from the program's folder.
    CBallist();
    // Loads the library of that path (the same behaviour; for tests and other folders).
    explicit CBallist(const std::string& libraryPath);
    CBallist(const CBallist&) = delete;
    CBallist& operator=(const CBallist&) = delete;

    // The library is loaded.
    bool DLLavailable() const { return mLib.IsLoaded(); }
    // Why a library that is there was not loaded: the text naming it, whose it is or which
    // folder on its way others may write, and what to do; "" when it is loaded or missing.
    const std::string& Refusal() const { return mRefusal; }
    // Why the library's projectile table ("baldll_kivo.txt" beside the library's file) is not
    // read although it is there: another user can have put it there (the rule the library
    // reads it by). The text naming it, whose it is and what to do; "" when the library is not
    // loaded, or the table is trusted or missing.
    const std::string& TableRefusal() const { return mTableRefusal; }

    // One trajectory from start to target (absolute heights), codes of the weapon, angle
    // group 0 (lower) or 1 (upper). dir is the unit vector start -> target, replaced by the
    // barrel's direction on success. muzzleVelocity is set only when the library found the
    // projectile. False without the library or when a library call fails (Azimuth and
    // Elevation then 0). start and target must differ (EMathError otherwise).
    bool GrBalCalc(const CV3& start, const CV3& target, int32_t code1, int32_t code2,
                   int32_t code3, int32_t angleGroup, double& muzzleVelocity, AV3& points,
                   AReal& t, AReal& v, AReal& vs, CV3& dir);

    // The four library calls in order; false at the first that fails.
    bool BalCalc(int32_t code1, int32_t code2, int32_t code3, double muzzleHeight,
                 double distance, double dz, double azimuth, int32_t angleGroup,
                 double& muzzleVelocity);

    // Horizontal distance, height difference target - start and azimuth in mils.
    static void P2Mill(const CV3& start, const CV3& target, double& distance, double& dz,
                       double& azimuth);

    // Unit vector of the barrel, (sin a, cos a, tan e) normalised. Throws ERangeError
    // msgErrInProc + "CBallist.NVec" when it has no finite length.
    static CV3 NVec(double azimuth, double elevation);

    // The library's rows as points (x range, y height above the muzzle, z), times, speeds and
    // speeds of sound; a row whose x equals the one kept before is skipped.
    void CopyRes(AV3& points, AReal& t, AReal& v, AReal& vs) const;

    // Rows in the library's frame to map points: start + x * (horizontal unit direction
    // start -> target), height start.z + y; the lists end with the first point beyond the
    // horizontal distance start -> target.
    static void ConvPoints(const CV3& start, const CV3& target, AV3& points, AReal& t, AReal& v,
                           AReal& vs);

    // The library's last message; msg4021 without the library.
    std::string ErrMsg() const;
    // The last calculation as text (CR LF line ends), or ErrMsg after a failure.
    std::string TextOut() const;

    bool LastOk = false;
    double Azimuth = 0;   // mils, of the last successful calculation
    double Elevation = 0; // mils
    int32_t Count = 0;    // valid rows of Table
    std::vector<std::array<double, BALLISTICS_ROW_SIZE>> Table =
        std::vector<std::array<double, BALLISTICS_ROW_SIZE>>(BALLISTICS_MAX_ROWS);

private:
    void Load(const std::string& libraryPath);

    platform::CDynamicLibrary mLib;
    std::string mRefusal;
    std::string mTableRefusal;
    TFlubdsKivo mFlubds = nullptr;
    TFlumdsKivo mFlumds = nullptr;
    TFlua1Kivo mFlua1 = nullptr;
    TFlur1Kivo mFlur1 = nullptr;
    TKtrafokerd mKtrafokerd = nullptr;
    TRecchKivo mRecch = nullptr;
    TMessproc mMessproc = nullptr;
    TFludatKivo mFludat = nullptr;
    TCopmess mCopmess = nullptr;
};
