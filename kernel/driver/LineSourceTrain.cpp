// The track-source jobs of the base driver (see LineSourceTrain.h).

#include "kernel/driver/LineSourceTrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"

namespace LineSourceTrain {

namespace {

struct REmissionHeight {
    const char* label;
    double height;
};
constexpr std::array<REmissionHeight, 5> cBasicHeights = {
    {{"D00_", 0.15}, {"D05_", 0.65}, {"D20_", 2.15}, {"D30_", 3.15}, {"D40_", 4.15}}};
constexpr std::array<REmissionHeight, 2> cMeteoHeights = {{{"D05_", 0.65}, {"D30_", 3.15}}};

const REmissionHeight& HeightOf(const COperationMode& mode, int32_t index)
{
    if (index < 0 || index >= HeightCount(mode))
        throw ERangeError(msg1189.Text());
    return mode.mMeteo ? cMeteoHeights[std::size_t(index)] : cBasicHeights[std::size_t(index)];
}

// The longest stretch of tunnel that radiates from a portal.
constexpr double cMaxTunnelLength = 200.0;
// The attenuation that stands for "nothing arrives".
constexpr double cNoSound = 199.0;

void CheckSpacing(double spacing)
{
    // The inner points are counted by dividing by the spacing.
    if (!(spacing > 0.0))
        throw ERangeError(msgErrInProc.Text() + "CLineSourceTrainTunnel: LineSourcePointsDistTunnel");
}

} // namespace

int32_t HeightCount(const COperationMode& mode)
{
    return mode.mMeteo ? int32_t(cMeteoHeights.size()) : int32_t(cBasicHeights.size());
}

std::string LevelLabel(const COperationMode& mode, int32_t index)
{
    return HeightOf(mode, index).label;
}

double SourceHeight(const COperationMode& mode, int32_t index)
{
    return HeightOf(mode, index).height;
}

int32_t TunnelInnerPointCount(double tunnelLength, double spacing)
{
    CheckSpacing(spacing);
    const double used = std::clamp(tunnelLength, 0.0, cMaxTunnelLength);
    return int32_t(std::lround(used / spacing));
}

double PortalInnerTerm(bool inUse, bool absorbent, double height, double width, double spacing,
                       int32_t innerPoints)
{
    CheckSpacing(spacing);
    if (!inUse)
        return cNoSound;
    const double c = absorbent ? 10.0 : 4.0;
    double sum = 0.0;
    for (int32_t i = 0; i < innerPoints; ++i) {
        const double m = spacing / 2.0 + double(i) * spacing;
        const double spread = m * m + height * height / 4.0 + width * width / 4.0;
        sum += std::pow(10.0, (-3.0 - c * m / 100.0) / 10.0) * width * height /
               spread; // spread >= (s/2)^2 > 0
    }
    const double x = spacing * sum;
    const double lg = x > 0.0 ? std::max(std::log10(x), -19.9) : -19.9;
    return -10.0 * lg;
}

double PortalDirectivityTerm(double phi)
{
    if (std::isnan(phi) || std::fabs(phi) > std::numbers::pi / 2.0)
        return cNoSound;
    const double g = 2.5 * std::cos(phi) + 1.0;
    return -10.0 * std::log10(g * g / 5.6);
}

} // namespace LineSourceTrain
