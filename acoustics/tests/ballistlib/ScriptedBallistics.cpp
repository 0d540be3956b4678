// A ballistics library for the binding's tests: the nine functions of the library's
// interface answer what the test scripted through scripted_configure, so that the binding's
// handling of statuses, row tables and messages can be driven case by case. Built twice: once
// complete, once without copmess (a library that lacks an entry point).

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/BallisticsApi.h"

#define SCRIPTED_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Script {
    int32_t flubdsStatus = 0;
    double v0 = 0;
    int32_t flur1Status = 0;
    double elevation = 0;
    int32_t fludatStatus = 0;
    int32_t count = 0;
    std::vector<double> rows;
    std::string message;
    int32_t flur1Calls = 0;
    double lastMuzzleHeight = 0, lastDistance = 0, lastDz = 0, lastAzimuth = 0;
    int32_t lastGroup = -1;
};

Script& TheScript()
{
    static Script script;
    return script;
}

} // namespace

// The answers of the following calls: statuses of flubds_kivo, flur1_kivo and fludat_kivo,
// the muzzle velocity (written even on failure), the elevation in mils, the row count that
// fludat_kivo reports and the rows it copies (at most 2000), the message. Resets the counters.
SCRIPTED_EXPORT void scripted_configure(int32_t flubdsStatus, double v0, int32_t flur1Status,
                                        double elevation, int32_t fludatStatus, int32_t count,
                                        const double* rows, int32_t rowCount, const char* message)
{
    Script& s = TheScript();
    s = Script();
    s.flubdsStatus = flubdsStatus;
    s.v0 = v0;
    s.flur1Status = flur1Status;
    s.elevation = elevation;
    s.fludatStatus = fludatStatus;
    s.count = count;
    const int32_t n = std::clamp(rowCount, 0, BALLISTICS_MAX_ROWS);
    s.rows.assign(rows, rows + static_cast<std::size_t>(n) * BALLISTICS_ROW_SIZE);
    s.message = message;
}

// How often flur1_kivo was called since the last configuration, and its last arguments.
SCRIPTED_EXPORT int32_t scripted_flur1_calls(double* muzzleHeight, double* distance, double* dz,
                                             double* azimuth, int32_t* group)
{
    const Script& s = TheScript();
    *muzzleHeight = s.lastMuzzleHeight;
    *distance = s.lastDistance;
    *dz = s.lastDz;
    *azimuth = s.lastAzimuth;
    *group = s.lastGroup;
    return s.flur1Calls;
}

SCRIPTED_EXPORT int32_t flubds_kivo(int32_t, int32_t, int32_t, double* d1, double* d2, double* d3,
                                    int32_t* i4, char* text, int32_t textLength, int32_t, int32_t)
{
    const Script& s = TheScript();
    *d1 = s.v0;
    *d2 = 0.01;
    *d3 = 0.0075;
    *i4 = 7;
    const std::size_t n = static_cast<std::size_t>(std::clamp(textLength, 0, 4));
    std::memcpy(text, "TEST", n);
    text[n] = '\0';
    return s.flubdsStatus;
}

SCRIPTED_EXPORT int32_t flumds_kivo(int32_t, double altitude, double, double)
{
    TheScript().lastMuzzleHeight = altitude;
    return 0;
}

SCRIPTED_EXPORT int32_t flur1_kivo(double, int32_t, double distance, double dz, double azimuth,
                                   int32_t group, double* azimuthOut, double* elevationOut,
                                   double* c1, double* c2, int32_t* c3, int32_t* c4, double* c5,
                                   double* c6, double* c7)
{
    Script& s = TheScript();
    ++s.flur1Calls;
    s.lastDistance = distance;
    s.lastDz = dz;
    s.lastAzimuth = azimuth;
    s.lastGroup = group;
    *azimuthOut = azimuth;
    *elevationOut = s.elevation;
    *c1 = *c2 = *c5 = *c6 = *c7 = 1.0;
    *c3 = *c4 = 1;
    return s.flur1Status;
}

SCRIPTED_EXPORT int32_t fludat_kivo(int32_t* count, double* table, unsigned char)
{
    const Script& s = TheScript();
    *count = s.count;
    std::copy(s.rows.begin(), s.rows.end(), table);
    return s.fludatStatus;
}

SCRIPTED_EXPORT int32_t messproc(int32_t, char* text, int32_t length)
{
    const std::string& m = TheScript().message;
    const std::size_t n = std::min<std::size_t>(m.size(), static_cast<std::size_t>(length) - 1);
    std::memcpy(text, m.data(), n);
    text[n] = '\0';
    return 0;
}

SCRIPTED_EXPORT int32_t flua1_kivo()
{
    return -1;
}

SCRIPTED_EXPORT int32_t ktrafokerd()
{
    return -1;
}

SCRIPTED_EXPORT int32_t recch_kivo()
{
    return -1;
}

#ifndef SCRIPTED_WITHOUT_COPMESS
SCRIPTED_EXPORT int32_t copmess()
{
    return -1;
}
#endif
