// The meteo range of one propagation job: read once per job from the parameter file and
// copied by the meteo ray tracing.
#pragma once

struct RMeteoRange {
    // Lower and upper limit of the meteo gain per band, dB.
    double MeteoDmin = 0;
    double MeteoDmax = 0;
    // The simple variant of the meteo terms.
    bool SimpleMeteo = false;
};
