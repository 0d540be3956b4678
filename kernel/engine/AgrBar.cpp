// Ground and barrier attenuation over a terrain profile. A profile segment i runs from
// point i to point i + 1 and takes its flow resistivity and flags from its start point; a
// ballast bed's flow resistivity holds the bed's depth, which becomes the layer thickness of
// the reflection.

#include "kernel/engine/AgrBar.h"

#include <algorithm>
#include <cmath>

#include "acoustics/Freqs.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileValues.h"
#include "kernel/engine/PlotRelief.h"
#include "kernel/engine/dbcalcp.h"

namespace {

CV2 PointOf(const CPtopo& p)
{
    return CV2{p.x, p.y};
}

// The point may reflect: it belongs to the ground, is marked as ground and is no road way.
bool Reflects(const CPtopo& p)
{
    return p.Sigma >= -0.5 && p.IsTerrainPoint && !p.IsRoadWay;
}

// The layer thickness of the ground that starts at p: its depth on a ballast bed, else 0.
double LayerOf(const CPtopo& p)
{
    return p.IsBallastBed ? p.Sigma : 0;
}

// The sum over bands of 10^((Aw - A)/10): the A-weighted level of a flat spectrum.
double WeightedSum(const AReal& aw, const AReal& a, int32_t first, int32_t last)
{
    double sum = 0;
    for (int32_t b = first; b <= last; ++b)
        sum += std::pow(10.0, (aw[b] - a[b]) / 10);
    return sum;
}

} // namespace

CAgrBar::CAgrBar(const CFreqs& freqs, CPlotRelief* plot, CDbCalcPnew& summer,
                 const CFileNameProcessing* fnp, CFileValues& params)
    : mFreqs(freqs),
      mFnp(fnp),
      mSummer(summer),
      mPathFinder(std::make_unique<CPathFinder>(params, freqs)),
      mPlot(plot),
      mPlotPaths(plot != nullptr && (plot->PlotLevel() == 2 || plot->PlotLevel() == 3))
{
    if (!params.Search("AdditionalGroundReflections", mAdditionalGroundReflections))
        throw EInOutError(Format(msgParamLacks, {"AdditionalGroundReflections"}));
}

void CAgrBar::CalcAgrBar(APtopo& profile, int32_t minDetour, AReal& agrBar, const AV2& topPath)
{
    const int32_t nBands = static_cast<int32_t>(mFreqs.mF.size());
    if (!mSummer.Limits().BarrierUsePierce) {
        CalcAgrBarRange(profile, minDetour, agrBar, 1000, 0, topPath, true);
        return;
    }
    // The model with the lower A-weighted level of a flat spectrum over the seven bands
    // from 250 Hz to 1 kHz wins, the knife edge on a tie. The range is cut to the bands that
    // exist: without a 1 kHz band (index -1) or in a short grid it may be empty, a tie.
    const int32_t k = std::min(mFreqs.mNdx1k, nBands - 1);
    const int32_t first = std::max(k - 6, 0);
    double sumMaekawa = 0, sumPierce = 0;
    if (k >= 0) {
        AReal am, ap;
        CalcAgrBarRange(profile, minDetour, am, k, first, topPath, true);
        CalcAgrBarRange(profile, minDetour, ap, k, first, topPath, false);
        sumMaekawa = WeightedSum(mFreqs.mAw, am, first, k);
        sumPierce = WeightedSum(mFreqs.mAw, ap, first, k);
    }
    CalcAgrBarRange(profile, minDetour, agrBar, 1000, 0, topPath, sumMaekawa < sumPierce);
}

void CAgrBar::CalcAgrBarRange(APtopo& profile, int32_t minDetour, AReal& agrBar,
                              int32_t lastBand, int32_t firstBand, const AV2& topPath,
                              bool maekawa)
{
    if (topPath.size() < 2)
        ThrowRange("CAgrBar.CalcAgrBarRange");
    mPathFinder->SetPoints(topPath.front(), topPath.back(), profile);
    const bool viaGround = minDetour >= 0 && minDetour < static_cast<int32_t>(profile.size());
    const CV2 g = viaGround ? PointOf(*profile[minDetour]) : CV2{0, -5000};
    mSummer.SetDirectPath(topPath, viaGround, g);
    mSummer.SetModel(maekawa);
    const int32_t nf = static_cast<int32_t>(mFreqs.mF27.size());
    const int32_t first = std::max<int64_t>(0, 9LL * firstBand);
    const int32_t last = static_cast<int32_t>(std::min<int64_t>(9LL * lastBand + 8, nf - 1));
    mSummer.SetupBands(first, last);
    if (mPlotPaths)
        mPlot->AppendPath(topPath, 1000000, 0, CV2{0, 0}, CV2{0, 0});
    AddSingleReflections(profile, first, last);
    if (mAdditionalGroundReflections > 0 && topPath.size() > 2)
        AddDoubleReflections(profile, first, last, topPath);
    mSummer.SumToBands(agrBar);
}

void CAgrBar::AddSingleReflections(APtopo& profile, int32_t first, int32_t last)
{
    AV2 path;
    for (int32_t i = 1; i < static_cast<int32_t>(profile.size()); ++i) {
        const CPtopo& b = *profile[i - 1];
        const CV2 a = PointOf(*profile[i]);
        int32_t k = 0;
        if (!Reflects(b) || !mPathFinder->SingleReflectionPath(i - 1, path, k))
            continue;
        mSummer.AddPath(first, last, LayerOf(b), b.Sigma, a, PointOf(b), k, path);
        if (mPlotPaths)
            mPlot->AppendPath(path, k, b.Sigma, a, PointOf(b));
    }
}

void CAgrBar::AddDoubleReflections(APtopo& profile, int32_t first, int32_t last,
                                   const AV2& topPath)
{
    const double e1x = topPath[1].x;
    const double elx = topPath[topPath.size() - 2].x;
    const int32_t lastIndex = static_cast<int32_t>(profile.size()) - 1;
    const auto ground = [](const CPtopo& p) { return p.IsTerrainPoint && p.Sigma >= -0.5; };
    AV2 image;
    for (int32_t i = 0; i < lastIndex; ++i) {
        const CPtopo& pi = *profile[i];
        if (!ground(pi))
            continue;
        if (pi.x >= e1x)
            break;
        for (int32_t j = lastIndex - 1; j > i; --j) {
            const CPtopo& pj = *profile[j];
            if (!ground(pj))
                continue;
            if (pj.x < elx)
                break;
            if (!mPathFinder->DoubleReflectionPath(i, j, image, topPath))
                continue;
            mSummer.AddDoubleReflection(first, last, LayerOf(pi), LayerOf(pj), pj.Sigma,
                                        PointOf(*profile[j + 1]), PointOf(pj), pi.Sigma,
                                        PointOf(*profile[i + 1]), PointOf(pi), image, topPath);
        }
    }
}
