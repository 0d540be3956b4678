// One meteo situation derived from a weather statistics: a combination of a day and an
// evening direction sub-class of one weather class (or one of them alone). Frequencies are
// fractions of the period; directions in degrees, temperature in degrees C, humidity in %.
#pragma once

#include <string>
#include <vector>

struct RMeteoSituation {
    std::string Name;
    std::string ClassName;
    float Temp = 0.0F;
    float RF = 0.0F;
    float WindDir = 0.0F;
    float FreqDay = 0.0F;
    float FreqEvening = 0.0F;
    // (3 FreqDay + FreqEvening)/4.
    float FreqWeighted = 0.0F;
    bool Selected = false;
};
using AMeteoSituation = std::vector<RMeteoSituation>;
