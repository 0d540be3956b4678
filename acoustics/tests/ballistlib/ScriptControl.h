// Test support: the scripted ballistics library opened a second time by a test to set the
// answers of its next calls (see ScriptedBallistics.cpp).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/DynamicLibrary.h"

namespace test_support {

class ScriptedBallistics {
public:
    using ConfigureFn = void (*)(int32_t, double, int32_t, double, int32_t, int32_t,
                                 const double*, int32_t, const char*);

    ScriptedBallistics()
    {
        if (!mLib.Load({QUARVEL_SCRIPTED_BALLISTICS}))
            throw std::runtime_error(mLib.LastError());
        mConfigure = mLib.Function<ConfigureFn>("scripted_configure");
    }

    // Statuses of flubds_kivo, flur1_kivo and fludat_kivo, the muzzle velocity, the
    // elevation, the row count reported, the rows (t, x, y, z, v, vs each) and the message.
    void Set(int32_t flubds, double v0, int32_t flur1, double elevation, int32_t fludat,
             int32_t count, const std::vector<double>& rows, const char* message = "Skript")
    {
        mConfigure(flubds, v0, flur1, elevation, fludat, count, rows.data(),
                   static_cast<int32_t>(rows.size() / 6), message);
    }

private:
    platform::CDynamicLibrary mLib;
    ConfigureFn mConfigure = nullptr;
};

} // namespace test_support
