// The barrier limits of one propagation job: read once per job from the parameter file and
// handed by address to the barrier diffraction, the meteo ray tracing and the lateral, bottom
// and transmission paths, which only read them.
#pragma once

struct RBarrierLimits {
    // Largest attenuation of one edge and of several edges, dB.
    float SingleBarrierMaxAtt = 0;
    float MultiBarrierMaxAtt = 0;
    // The knife-edge (Fresnel integral) model may replace the Maekawa model.
    bool BarrierUsePierce = false;
};
