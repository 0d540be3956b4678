#include "kernel/driver/TriformCombinedOutRast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpConstants.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/WriteLine.h"
#include "kernel/common/ProgressCounter.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "terrain/DtmMap.h"

namespace {

const std::string cRule62(62, '-');
constexpr int32_t cNoValue = -1000;

// A marked tag ("¨name¨").
std::string Tag(const std::string& name)
{
    return std::string(cWlpMarkerText) + name + std::string(cWlpMarkerText);
}

// Tenths of a decibel, halves to even, kept inside 32 bits.
int32_t Tenths(float level)
{
    const double v = std::clamp(static_cast<double>(level) * 10.0, -2147483000.0, 2147483000.0);
    return static_cast<int32_t>(RoundHalfEven(v));
}

} // namespace

std::string CTriformCombinedOutRast::TimeFileOf(int32_t /*code*/) const
{
    return std::string();
}

std::string CTriformCombinedOutRast::MaxAFFileOf(int32_t code) const
{
    return PeriodFile(code, mFnp.mDayResultFile, mFnp.mEveResultFile, mFnp.mNigResultFile, mFnp.mResultFile);
}

std::string CTriformCombinedOutRast::LaeFileOf(int32_t code) const
{
    return PeriodFile(code, mFnp.mLaeDayFile, mFnp.mLaeEveFile, mFnp.mLaeNigFile, mFnp.mLaeFile);
}

std::string CTriformCombinedOutRast::TextFileOf(int32_t code) const
{
    return PeriodFile(code, mFnp.mRasterTxtDayFile, mFnp.mRasterTxtEveFile, mFnp.mRasterTxtNigFile, mFnp.mRasterTxtFile);
}

void CTriformCombinedOutRast::ResetGrids()
{
    const auto cells = static_cast<std::size_t>(mNoiseMapAddr.nx) *
                       static_cast<std::size_t>(mNoiseMapAddr.ny);
    for (int p = 0; p < 3; ++p) {
        mNoiseMapMaxAF[p].assign(cells, cNoValue);
        mNoiseMapMaxLAE[p].assign(cells, cNoValue);
    }
}

bool CTriformCombinedOutRast::CombineAll()
{
    if (gDebugMark) {
        gDebugMark->Increment();
    }
    DeleteUnusedModeFiles();
    OpenIndexes();
    const int32_t cell = mReceivers.RasterSpacingCm;
    const auto cells = [cell](double from, double to) -> int64_t {
        if (cell <= 0) {
            return 0;
        }
        return RoundHalfEven((to - from) * 100.0) / cell + 1;
    };
    mNoiseMapAddr.Init(cells(mReceivers.MinX, mReceivers.MaxX),
                       cells(mReceivers.MinY, mReceivers.MaxY), cell);
    ResetGrids();
    StartOutputs();
    WriteTableHeaders();
    AnnounceCounts();
    const int32_t receivers = ReceiverCount();
    int32_t position = -1;
    mGroupLength = 1;
    mCurrentGroup = -1;
    while (NextGroup(position, mGroupLength)) {
        ++mCurrentGroup;
        mProgress.WriteStatusRunning();
        // A cell that gets no value from this weapon must not keep the previous one's.
        ResetGrids();
        for (int32_t r = 0; r < receivers; ++r) {
            CombineGroup(position, r);
            mProgress.Step();
            if (mProgress.IntervalPassed(3)) {
                mProgress.WriteStatusRunning();
                mProgress.ShowRemainingInPlace();
            }
        }
        WriteMapLayers(position);
    }
    AppendInputFilesToOutputs();
    mProgress.WriteStatusFinished();
    mProgress.ShowRemainingInPlace();
    WriteLnOem("");
    FreeIndexes();
    mNoiseMapAddr = C2dScale();
    return true;
}

void CTriformCombinedOutRast::WriteRunInfoToOutputs(int32_t /*entries*/, int32_t receivers,
                                                    int32_t situations,
                                                    const std::string& elapsed)
{
    const int32_t sources = mSources.ProjectSourceCount;
    for (int32_t p = cPeriodDay; p <= cPeriodNight; ++p) {
        WriteRunInfo(MaxAFFileOf(p), sources, receivers, situations, elapsed);
        WriteRunInfo(LaeFileOf(p), sources, receivers, situations, elapsed);
    }
    if (mWriteDetailsR) {
        for (int32_t p = cPeriodDay; p <= cPeriodNight; ++p) {
            WriteRasterTableHeader(TextFileOf(p));
        }
    }
}

void CTriformCombinedOutRast::WriteTableHeader(const std::string& file, const std::string& detail,
                                               const std::string& period, bool /*captions*/)
{
    const C2dScale& s = mNoiseMapAddr;
    const double x0 = mTerrain.W;
    const double y0 = mTerrain.S;
    const auto metre = [](double v) { return static_cast<double>(RoundHalfEven(v)); };
    std::string t = cRule62 + "\r\n" + msg4244.Text() + detail + "\r\n" + msg4245.Text() +
                    period + "\r\n" + cRule62 + "\r\n";
    if (gLang != 0) {
        t += msg4244[0] + detail + "\r\n";
    }
    t += "\r\n" + std::string(cWlpStart) + "\r\n\r\n\r\n";
    t += std::string(cWlpGroupPrefix) + std::string(cGroupLaermkarten) + "\r\n";
    t += std::string(cWlpCountField) + "\t1\r\n\r\n";
    t += std::string(cWlpElementPrefix) + std::string(cGroupLaermkarten) + "\r\n";
    t += Tag("KoordW") + "\t" + FormatFixed(metre(mReceivers.MinX) + x0, 1) + "\r\n";
    t += Tag("KoordN") + "\t" + FormatFixed(metre(mReceivers.MaxY) + y0, 1) + "\r\n";
    t += Tag("KoordO") + "\t" + FormatFixed(metre(mReceivers.MaxX) + x0, 1) + "\r\n";
    t += Tag("KoordS") + "\t" + FormatFixed(metre(mReceivers.MinY) + y0, 1) + "\r\n";
    t += Tag("SizeX") + "\t" + std::to_string(s.nx) + "\r\n";
    t += Tag("SizeY") + "\t" + std::to_string(s.ny) + "\r\n";
    t += Tag("Grid") + "\t" + FormatFixed(mReceivers.RasterSpacing, 2) + "\r\n";
    const double hub = mReceivers.Receivers.empty() ? 0.0 : mReceivers.Receivers[0].Z;
    t += Tag(std::string(cFieldHuB)) + "\t" + FormatFixed(hub, 1) + "\r\n";
    // The readers take this count as the number of layers that follow: one per group.
    t += Tag("Karten") + "\t" + std::to_string(GroupCount()) + "\r\n";
    AppendText(file, t);
}

void CTriformCombinedOutRast::WriteTableHeaders()
{
    for (int32_t p = cPeriodDay; p <= cPeriodNight; ++p) {
        WriteMapHeader(MaxAFFileOf(p), "LAFmax", PeriodText(p));
        WriteMapHeader(LaeFileOf(p), "LAE", PeriodText(p));
    }
}

void CTriformCombinedOutRast::WriteDetails(int32_t /*entry*/, int32_t /*receiver*/,
                                           const RDremoResultPlus& /*record*/,
                                           const std::string& /*file*/)
{
}

void CTriformCombinedOutRast::WriteResultLine(int32_t /*groupStart*/, int32_t receiver,
                                              double /*elevation*/, int32_t code,
                                              float /*laeMuzzle*/, float /*laeBang*/,
                                              float /*laeDetonation*/, float lae, float lafMax)
{
    const RReceivInput& r = mReceivers.Receivers.at(static_cast<std::size_t>(receiver));
    const C2dScale& s = mNoiseMapAddr;
    const double unit = 100.0 / static_cast<double>(s.cellSize);
    const double fx = (r.X - mReceivers.MinX) * unit;
    const double fy = (r.Y - mReceivers.MinY) * unit;
    const bool finite = std::isfinite(fx) && std::isfinite(fy) && std::fabs(fx) < 4e18 &&
                        std::fabs(fy) < 4e18;
    const int64_t ix = finite ? RoundHalfEven(fx) : -1;
    const int64_t iy = finite ? RoundHalfEven(fy) : -1;
    if (ix < 0 || ix >= s.nx || iy < 0 || iy >= s.ny) {
        // Outside the raster nothing is stored: cell 0 or a neighbouring row would get it.
        const int64_t index = finite ? s.Index1d(ix, iy) : -1;
        LogWarning(gWarnCountRemaining, Format(msg4246, {index}));
        return;
    }
    const auto index = static_cast<std::size_t>(s.Index1d(ix, iy));
    const int32_t period = code == cPeriodNone ? cPeriodDay : code;
    if (period < cPeriodDay || period > cPeriodNight) {
        return;
    }
    mNoiseMapMaxLAE[period][index] = Tenths(lae);
    mNoiseMapMaxAF[period][index] = Tenths(lafMax);
}

void CTriformCombinedOutRast::AppendInputFilesToOutputs()
{
    for (int32_t p = cPeriodDay; p <= cPeriodNight; ++p) {
        AppendInputFiles(MaxAFFileOf(p));
        AppendInputFiles(LaeFileOf(p));
    }
}

void CTriformCombinedOutRast::WriteMapLayer(const std::string& file, int32_t groupStart,
                                            const AGridInt& grid)
{
    std::string t = Tag("Quelle") + "\t" +
                    mSources.Sources.at(static_cast<std::size_t>(groupStart)).Name +
                    std::string(cWlpMarkerText) + "\r\n";
    t += Tag("Karte") + "\t" + std::to_string(grid.size()) + "\r\n";
    for (std::size_t i = 0; i < grid.size(); ++i) {
        t += "\t" + std::to_string(grid[i]);
        if (i % 10 == 9 || i + 1 == grid.size()) {
            t += "\r\n";
        }
    }
    AppendText(file, t);
}

void CTriformCombinedOutRast::WriteLayersOf(int32_t code, int32_t groupStart, const AGridInt& lae,
                                            const AGridInt& lafMax)
{
    WriteMapLayer(MaxAFFileOf(code), groupStart, lafMax);
    WriteMapLayer(LaeFileOf(code), groupStart, lae);
    if (mWriteDetailsR) {
        WriteRasterTableRows(TextFileOf(code), groupStart, lae, lafMax);
    }
}

void CTriformCombinedOutRast::WriteMapLayers(int32_t groupStart)
{
    for (int32_t p = cPeriodDay; p <= cPeriodNight; ++p) {
        WriteLayersOf(p, groupStart, mNoiseMapMaxLAE[p], mNoiseMapMaxAF[p]);
    }
}

void CTriformCombinedOutRast::WriteRasterTableHeader(const std::string& file)
{
    const Alangu* rows[4] = {&msg4247, &msg4248, &msgSource, &msgArm};
    const auto line = [&rows](int lang) {
        std::string l;
        for (const Alangu* row : rows) {
            l += (*row)[lang] + "\t";
        }
        return l + "LAE\tLAFmax";
    };
    std::string t;
    if (gLang != 0) {
        t += "//" + line(gLang) + "\r\n";
    }
    t += line(0) + "\r\n";
    TextFile out;
    if (!OpenWrite(out, file)) {
        throw EInOutError(msgWriteErr.Text() + file);
    }
    try {
        out.Write(t);
        out.Close();
    } catch (const EInOutError&) {
        throw EInOutError(msgWriteErr.Text() + file);
    }
}

void CTriformCombinedOutRast::WriteRasterTableRows(const std::string& file, int32_t groupStart,
                                                   const AGridInt& lae, const AGridInt& lafMax)
{
    const std::string& name = mSources.Sources.at(static_cast<std::size_t>(groupStart)).Name;
    if (lae.size() != lafMax.size()) {
        LogWarning(gWarnCountRemaining, msg4249.Text() + name);
    }
    const C2dScale& s = mNoiseMapAddr;
    const double unit = 100.0 / static_cast<double>(s.cellSize);
    const std::string weapon = WeaponIdOf(groupStart);
    std::string t;
    for (const RReceivInput& r : mReceivers.Receivers) {
        const CV2 abs = mTerrain.AbsXYkoord(CV2{r.X, r.Y});
        // The row shows the cell the receiver's value went to; outside cells show nothing.
        const double fx = (r.X - mReceivers.MinX) * unit;
        const double fy = (r.Y - mReceivers.MinY) * unit;
        std::string laeText;
        std::string maxText;
        if (std::isfinite(fx) && std::isfinite(fy) && std::fabs(fx) < 4e18 &&
            std::fabs(fy) < 4e18) {
            const int64_t ix = RoundHalfEven(fx);
            const int64_t iy = RoundHalfEven(fy);
            if (ix >= 0 && ix < s.nx && iy >= 0 && iy < s.ny) {
                const auto i = static_cast<std::size_t>(s.Index1d(ix, iy));
                if (i < lae.size()) laeText = FormatFixed(lae[i] / 10.0, 1);
                if (i < lafMax.size()) maxText = FormatFixed(lafMax[i] / 10.0, 1);
            }
        }
        t += FormatFixed(abs.x, 1) + "\t" + FormatFixed(abs.y, 1) + "\t" + name + "\t" + weapon +
             "\t" + laeText + "\t" + maxText + "\r\n";
    }
    AppendText(file, t);
}
