// Foliage attenuation after ISO 9613-2, Annex A.

#include "kernel/engine/Foliage.h"

#include "acoustics/Freqs.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileValues.h"
#include "foundation/MathChecks.h"

CFoliage::CFoliage(const CFreqs& freqs, CFileValues& params) : mFreqs(freqs), mParams(params)
{
    if (!mParams.Search("FoliageDistLimit", mFoliageDistLimit))
        throw EInOutError(Format(msgParamLacks, {"FoliageDistLimit"}));
}

void CFoliage::PerMetre(AReal& afol, double length) const
{
    afol.resize(mFreqs.mAfolPerM.size());
    for (std::size_t i = 0; i < afol.size(); ++i)
        afol[i] = length * mFreqs.mAfolPerM[i];
}

void CFoliage::GetAwaldDb(AReal& afol, double df) const
{
    // The tests run in this order, so a limit below 20 m only takes effect from 20 m on.
    if (!(df >= 0))
        ThrowRange("GetAwaldDb");
    if (df < 10) {
        afol.assign(mFreqs.mAfolPerM.size(), 0.0);
        return;
    }
    if (df < 20) {
        afol = mFreqs.mAfolNear;
        return;
    }
    PerMetre(afol, df >= mFoliageDistLimit ? mFoliageDistLimit : df);
}

void CFoliage::GetAwaldDbRefl(AReal& afol, double df) const
{
    if (!(df >= 0))
        ThrowRange("GetAwaldDbRefl");
    PerMetre(afol, df);
}
