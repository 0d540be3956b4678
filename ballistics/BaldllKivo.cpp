// The nine exported functions of baldll_kivo.so. The library keeps one state (projectile
// table, muzzle altitude, last trajectory, last message) under one mutex, so callers in
// several threads see whole calls; no exception leaves a function. Every failure leaves a
// message for messproc.

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <mutex>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include "ballistics/ExteriorBallistics.h"
#include "ballistics/ProjectileTable.h"
#include "platform/BallisticsApi.h"

// Serves the C entry points of a trajectory calculator, with the physics left to the ballistics
// functions. A caller first looks up a projectile with flubds_kivo, which loads the table, and may
// set the altitude with flumds_kivo. It then passes the returned row index to flur1_kivo, which
// solves the elevation and stores the trajectory that fludat_kivo copies out. The lock covers a
// single call, not this sequence, so threads that need matching altitude, rows and message must
// serialize the whole sequence themselves.
#define BALLISTICS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace ballistics;

// A full circle is 6400 mils, so pi radians are 3200; an elevation of pi/4 becomes 800 mils.
constexpr double kMilsPerRadian = 3200.0 / std::numbers::pi;
constexpr const char* kTableName = "baldll_kivo.txt";

// Both 0 and 1 mean that results were delivered; from 2 upwards the call failed.
enum Status : int32_t {
    kOk = 0,
    kOkWithNote = 1,
    kOutOfReach = 2,
    kBadArguments = 3,
    kNoProjectile = 4,
    kInternal = 5,
};

struct LibraryState {
    std::mutex lock;
    ProjectileTable table;
    // Set once and never reset: after a successful read the table stays as it is while the library
    // is loaded, even if the file changes.
    bool tableRead = false;
    // Keeps its value between calls, so it applies to every later flur1_kivo until flumds_kivo
    // replaces it; sea level until then.
    double muzzleAltitude = 0.0;
    std::vector<double> rows; // rows of the last success, six doubles each
    std::string message;
};

LibraryState& State()
{
    static LibraryState state;
    return state;
}

// The folder of this library's file (dladdr on one of its own functions), with "/".
std::string LibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return "";
    std::string file = info.dli_fname;
    // Loaded from the descriptor its loader opened and checked: the file that descriptor
    // names (the loader holds it while the library is loaded).
    if (file.rfind("/proc/self/fd/", 0) == 0) {
        char target[4096];
        // readlink writes no terminating zero, so the string below is built from the returned
        // length; a failed call gives an empty path.
        const ssize_t length = readlink(file.c_str(), target, sizeof target - 1);
        file = length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
    }
    // The slash is kept, so "/a/b/lib.so" gives "/a/b/". Without any slash the result is empty,
    // and the table name is then resolved against the working directory.
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

// Reads the table beside the library on first use; a missing or broken table is tried
// again at the next call, so that a table put in place later is found.
bool EnsureTable(LibraryState& s)
{
    if (s.tableRead)
        return true;
    const std::string error = ReadProjectileTable(LibraryFolder() + kTableName, s.table);
    if (!error.empty()) {
        s.message = error;
        return false;
    }
    s.tableRead = true;
    return true;
}

bool Finite(double v)
{
    return std::isfinite(v);
}

// Runs a function body under the lock; anything thrown becomes status 5 with a message.
template <typename Body>
int32_t Guarded(Body body)
{
    // The lock is taken before the try block, so the handlers still hold it when they write the
    // message.
    LibraryState& s = State();
    std::lock_guard guard(s.lock);
    try {
        return body(s);
    } catch (const std::exception& e) {
        s.message = std::string("Interner Fehler der Ballistik: ") + e.what();
    } catch (...) {
        s.message = "Interner Fehler der Ballistik.";
    }
    return kInternal;
}

// The laying for one solved elevation: rows and the further outputs.
struct Laying {
    double elevation = 0;
    RangeCrossing crossing;
    std::vector<double> rows;
};

int32_t Solve(LibraryState& s, const Shot& shot, double distance, double dz, int32_t group,
              Laying& laying)
{
    const std::optional<double> elevation = SolveElevation(shot, distance, dz, group);
    if (!elevation) {
        s.message = "Ziel ausser Reichweite in Winkelgruppe " + std::to_string(group) + ".";
        return kOutOfReach;
    }
    // The elevation search treats a path that sinks below the target height before the range as a
    // miss and returns a placeholder crossing for it. The accepted elevation may pass a fraction
    // of a millimetre under the target and so trigger that exit. A floor a million metres lower
    // lets this run reach the range and yield real time, speed and angle.
    const std::optional<RangeCrossing> crossing =
        CrossRange(shot, *elevation, distance, dz - 1.0e6);
    if (!crossing) {
        s.message = "Ziel ausser Reichweite in Winkelgruppe " + std::to_string(group) + ".";
        return kOutOfReach;
    }
    laying.elevation = *elevation;
    laying.crossing = *crossing;
    laying.rows = TrajectoryRows(shot, *elevation, distance, crossing->time, BALLISTICS_MAX_ROWS);
    // An empty table means that no row came to lie past the range within the permitted number of
    // rows, or that the flight time was not positive.
    if (laying.rows.empty()) {
        s.message = "Flugbahn zu lang fuer die Tabelle.";
        return kOutOfReach;
    }
    return kOk;
}

void SetIfGiven(double* cell, double value)
{
    if (cell != nullptr)
        *cell = value;
}

void SetIfGiven(int32_t* cell, int32_t value)
{
    if (cell != nullptr)
        *cell = value;
}

} // namespace

BALLISTICS_EXPORT int32_t flubds_kivo(int32_t code1, int32_t code2, int32_t code3, double* d1,
                                      double* d2, double* d3, int32_t* i4, char* text,
                                      int32_t textLength, int32_t, int32_t)
{
    return Guarded([&](LibraryState& s) -> int32_t {
        if (d1 == nullptr || d2 == nullptr || d3 == nullptr || i4 == nullptr || text == nullptr) {
            s.message = "flubds_kivo: Ausgabe fehlt.";
            return kBadArguments;
        }
        *d1 = *d2 = *d3 = 0.0;
        *i4 = -1;
        text[0] = '\0';
        if (!EnsureTable(s))
            return kNoProjectile;
        // A missing table is reported as kNoProjectile, but codes that the table does not contain
        // as kBadArguments.
        const int32_t row = s.table.Find(code1, code2, code3);
        if (row < 0) {
            s.message = "Unbekanntes Geschoss: " + std::to_string(code1) + " " +
                        std::to_string(code2) + " " + std::to_string(code3) + ".";
            return kBadArguments;
        }
        const ProjectileRow& p = s.table.rows[static_cast<std::size_t>(row)];
        *d1 = p.muzzleVelocity;
        *d2 = p.projectile.massKg;
        *d3 = p.projectile.calibreM;
        *i4 = row;
        // At most four characters are copied, fewer if textLength is smaller; a negative length
        // counts as 0. A name "ABCDEF" with length 10 arrives as "ABCD".
        const std::size_t n =
            std::min<std::size_t>(p.name.size(), static_cast<std::size_t>(std::clamp(textLength, 0, 4)));
        std::memcpy(text, p.name.data(), n);
        text[n] = '\0';
        s.message = "Geschoss " + p.name + ".";
        return kOk;
    });
}

BALLISTICS_EXPORT int32_t flumds_kivo(int32_t kind, double altitude, double, double)
{
    return Guarded([&](LibraryState& s) -> int32_t {
        // The finite test is needed because NaN makes both range comparisons false and would be
        // stored. A rejected value leaves the previous altitude in force.
        if (kind != 1 || !Finite(altitude) || altitude < -500.0 || altitude > 11000.0) {
            s.message = "Muendungshoehe ausserhalb -500 bis 11000 m.";
            return kBadArguments;
        }
        s.muzzleAltitude = altitude;
        return kOk;
    });
}

BALLISTICS_EXPORT int32_t flur1_kivo(double d1, int32_t i4, double distance, double dz,
                                     double azimuth, int32_t group, double* azimuthOut,
                                     double* elevationOut, double* flightTime, double* targetSpeed,
                                     int32_t* rowCount, int32_t* groupOut, double* apexHeight,
                                     double* fallAngle, double* targetSoundSpeed)
{
    return Guarded([&](LibraryState& s) -> int32_t {
        if (azimuthOut == nullptr || elevationOut == nullptr) {
            s.message = "flur1_kivo: Ausgabe fehlt.";
            return kBadArguments;
        }
        *azimuthOut = 0.0;
        *elevationOut = 0.0;
        // These outputs and the two integers below are optional: null means not wanted. Clearing
        // them first means that a later failure leaves zeros, not results of an earlier call.
        for (double* cell : {flightTime, targetSpeed, apexHeight, fallAngle, targetSoundSpeed})
            SetIfGiven(cell, 0.0);
        SetIfGiven(rowCount, 0);
        SetIfGiven(groupOut, 0);
        // Dropped before the arguments are checked, so that after a failed solution fludat_kivo
        // reports no trajectory instead of handing out the previous one.
        s.rows.clear();
        if (!Finite(d1) || d1 <= 0.0 || d1 > 5000.0 || !Finite(distance) || distance <= 0.0 ||
            !Finite(dz) || !Finite(azimuth) || (group != 0 && group != 1)) {
            s.message = "flur1_kivo: ungueltige Argumente.";
            return kBadArguments;
        }
        // Only flubds_kivo loads the table, so it must have succeeded in doing so before; i4 is
        // the row index it returned.
        if (!s.tableRead || i4 < 0 || static_cast<std::size_t>(i4) >= s.table.rows.size()) {
            s.message = "flur1_kivo: kein Geschoss gewaehlt.";
            return kNoProjectile;
        }
        const Shot shot{s.table.rows[static_cast<std::size_t>(i4)].projectile, d1, s.muzzleAltitude};
        Laying laying;
        const int32_t status = Solve(s, shot, distance, dz, group, laying);
        if (status != kOk)
            return status;
        const RangeCrossing& c = laying.crossing;
        // The crossing height is relative to the muzzle, so the muzzle altitude is added to get
        // the air at the target.
        const double soundSpeed = StandardAtmosphere(s.muzzleAltitude + c.height).soundSpeed;
        *azimuthOut = azimuth;
        *elevationOut = laying.elevation * kMilsPerRadian;
        SetIfGiven(flightTime, c.time);
        SetIfGiven(targetSpeed, c.speed);
        // Must be read before the rows are moved into the state below, which empties this vector.
        SetIfGiven(rowCount, static_cast<int32_t>(laying.rows.size() / BALLISTICS_ROW_SIZE));
        SetIfGiven(groupOut, group);
        SetIfGiven(apexHeight, c.apex);
        // The sign is turned so that a descending projectile has a positive angle: vx = 300 and vy
        // = -300 give 800 mils.
        SetIfGiven(fallAngle, -std::atan2(c.vy, c.vx) * kMilsPerRadian);
        SetIfGiven(targetSoundSpeed, soundSpeed);
        s.rows = std::move(laying.rows);
        // A subsonic arrival is still a full result: the rows are already stored, and only status
        // and message differ.
        if (c.speed < soundSpeed) {
            s.message = "Hinweis: Geschoss erreicht das Ziel mit Unterschall.";
            return kOkWithNote;
        }
        s.message = "Flugbahn berechnet.";
        return kOk;
    });
}

BALLISTICS_EXPORT int32_t fludat_kivo(int32_t* count, double* table, unsigned char)
{
    return Guarded([&](LibraryState& s) -> int32_t {
        if (count == nullptr || table == nullptr) {
            s.message = "fludat_kivo: Ausgabe fehlt.";
            return kBadArguments;
        }
        *count = 0;
        if (s.rows.empty()) {
            s.message = "fludat_kivo: keine Flugbahn berechnet.";
            return kNoProjectile;
        }
        // The caller's table must have room for BALLISTICS_MAX_ROWS rows, the cap used when they
        // were computed. The rows stay stored, so the call can be repeated, and the message of
        // flur1_kivo stays readable.
        std::copy(s.rows.begin(), s.rows.end(), table);
        *count = static_cast<int32_t>(s.rows.size() / BALLISTICS_ROW_SIZE);
        return kOk;
    });
}

BALLISTICS_EXPORT int32_t messproc(int32_t kind, char* text, int32_t length)
{
    return Guarded([&](LibraryState& s) -> int32_t {
        if (text == nullptr || length <= 0)
            return kBadArguments;
        // The conditional yields a temporary string, whose life the const reference extends to the
        // end of the body. Any kind but 1 gives an empty text and a failure status.
        const std::string& message = kind == 1 ? s.message : std::string();
        // One byte is reserved for the terminator: length 10 passes at most 9 characters, length 1
        // only the zero.
        const std::size_t n = std::min<std::size_t>(message.size(), static_cast<std::size_t>(length) - 1);
        std::memcpy(text, message.data(), n);
        text[n] = '\0';
        return kind == 1 ? kOk : kBadArguments;
    });
}

// Returns a value outside Status and touches no state, so it needs no lock and leaves the stored
// message alone.
BALLISTICS_EXPORT int32_t flua1_kivo()
{
    return -1;
}

// The exported functions have exactly the prototypes the callers resolve.
static_assert(std::is_same_v<decltype(&flubds_kivo), TFlubdsKivo>);
static_assert(std::is_same_v<decltype(&flumds_kivo), TFlumdsKivo>);
static_assert(std::is_same_v<decltype(&flur1_kivo), TFlur1Kivo>);
static_assert(std::is_same_v<decltype(&fludat_kivo), TFludatKivo>);
static_assert(std::is_same_v<decltype(&messproc), TMessproc>);
static_assert(std::is_same_v<decltype(&flua1_kivo), TFlua1Kivo>);

BALLISTICS_EXPORT int32_t ktrafokerd()
{
    return -1;
}

BALLISTICS_EXPORT int32_t recch_kivo()
{
    return -1;
}

BALLISTICS_EXPORT int32_t copmess()
{
    return -1;
}

// Symbols exported as extern "C" carry no parameter types, so a differing prototype would still
// resolve by name; these checks turn it into a compile error.
static_assert(std::is_same_v<decltype(&ktrafokerd), TKtrafokerd>);
static_assert(std::is_same_v<decltype(&recch_kivo), TRecchKivo>);
static_assert(std::is_same_v<decltype(&copmess), TCopmess>);
