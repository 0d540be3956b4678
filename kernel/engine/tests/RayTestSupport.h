// Hand-made inputs of the ray-tracing tests: meteo lists whose every wind-angle table holds
// one constant gradient (so the rays are circles), and flat reliefs.
#pragma once

#include <cstdint>
#include <memory>

#include "acoustics/Ground.h"
#include "acoustics/MeteoList.h"
#include "kernel/engine/tests/EngineTestSupport.h"

namespace engine_test {

inline const char* cMeteoKeys = "MeteoModify 0\r\nWriteAbsMeteoProfiles 0\r\nAatmMaxHeight 300\r\n"
                                "AatmDelta 10\r\nLinLogProfilesHeight 50\r\nLogSize 0\r\n";

// A list with one profile whose every wind-angle table holds the gradient g everywhere,
// with the propagation type `type` (1 unfavourable, 2 favourable).
inline std::unique_ptr<CMeteoList> ConstantGradient(Fixture& fx, int16_t g, uint8_t type = 0)
{
    auto list = std::make_unique<CMeteoList>(*fx.freqs, *fx.params);
    list->mProfiles.resize(1);
    list->mProfiles[0].TopZ = 300;
    list->mProfiles[0].Rt.resize(72);
    for (RrtMeteo& t : list->mProfiles[0].Rt) {
        t.Layers = {RLayerPair{-32767, g}, RLayerPair{32767, 0}};
        t.PropagType = type;
    }
    return list;
}

// The same gradient in a table of many layers (a long table).
inline std::unique_ptr<CMeteoList> LongConstantGradient(Fixture& fx, int16_t g)
{
    auto list = ConstantGradient(fx, g);
    for (RrtMeteo& t : list->mProfiles[0].Rt) {
        t.Layers.clear();
        for (int16_t z = -32767; z < 30000; z = static_cast<int16_t>(z + 3000))
            t.Layers.push_back(RLayerPair{z, g});
        t.Layers.push_back(RLayerPair{32767, 0});
    }
    return list;
}

// Flat relief at height 0, no forest, ground type 0; source and receiver heights absolute.
inline void FlatRelief(CGroundRelief& relief, double d, double zs, double zr)
{
    relief.SetRelief(CV5{0, 0, zs, 0, 0}, CV3{d, 0, zr});
    for (int32_t i = 0; i < relief.mCount; ++i) {
        relief.mH[i] = 0;
        relief.mSigma[i] = 200;
        relief.mForest[i] = -1000;
        relief.mGnd[i] = 0;
    }
}

} // namespace engine_test
