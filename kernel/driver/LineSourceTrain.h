// The track-source jobs of the base driver: train lines on open track, bridges, cuts and in
// tunnels. A train emits at several heights above the track (five in BASIC, two in METEO),
// each a calculation step with its own label; a tunnel radiates from its two portals, each
// with an inner term from the tunnel's length and lining and a directivity term. Lengths in
// m, angles in radians, attenuations in dB.
#pragma once

#include <cstdint>
#include <string>

class COperationMode;

namespace LineSourceTrain {

// Number of emission heights of a train in the current mode: 2 with METEO, else 5.
int32_t HeightCount(const COperationMode& mode);
// Label and height above the track of height index `index` ("D00_" 0.15 m .. "D40_" 4.15 m
// in BASIC; "D05_" 0.65 m and "D30_" 3.15 m in METEO). ERangeError msg1189 for another index.
std::string LevelLabel(const COperationMode& mode, int32_t index);
double SourceHeight(const COperationMode& mode, int32_t index);

// Number of inner points of a tunnel: the length used (at most 200 m) divided by the point
// spacing, to the nearest integer. ERangeError naming LineSourcePointsDistTunnel for a
// spacing not above 0.
int32_t TunnelInnerPointCount(double tunnelLength, double spacing);

// Inner term of a portal: 199 when the portal is not in use; otherwise
// -10 lg(s sum_i 10^((-3 - c m_i / 100) / 10) w h / (m_i^2 + h^2/4 + w^2/4)) over the n inner
// points m_i = s/2 + i s, with c = 10 dB per 100 m for an absorbent lining and 4 otherwise;
// the logarithm is held at -19.9 or above (so at most 199 dB). ERangeError as above.
double PortalInnerTerm(bool inUse, bool absorbent, double height, double width, double spacing,
                       int32_t innerPoints);

// Directivity term of a portal for the horizontal angle phi between its tunnel axis and the
// direction to the receiver: 199 beyond 90 degrees either way, else
// -10 lg((2.5 cos phi + 1)^2 / 5.6).
double PortalDirectivityTerm(double phi);

} // namespace LineSourceTrain
