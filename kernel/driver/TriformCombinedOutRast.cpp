/*
 * Turns the results of a raster run into noise-map files, one weapon source after the other.
 * CombineAll fixes the raster scale first, because the grids, the map headers and the cell lookup
 * depend on it; then each group fills the period grids through WriteResultLine, and WriteMapLayers
 * appends them to the files. With several threads, helpers combine blocks of receivers and leave
 * their values as deferred steps, which the main object writes into its own grids in receiver
 * order. The input files are appended and the results committed after the last group.
 */
#include "kernel/driver/TriformCombinedOutRast.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <typeinfo>

#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpConstants.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/ThreadMachine.h"
#include "foundation/WriteLine.h"
#include "kernel/common/ProgressCounter.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "terrain/DtmMap.h"

namespace {

const std::string cRule62(62, '-');
// Counts in tenths of a decibel like the stored levels, so a cell without a value appears as -1000
// in a map layer and as -100.0 in the raster table.
constexpr int32_t cNoValue = -1000;

// A marked tag ("¨name¨").
std::string Tag(const std::string& name)
{
    return std::string(cWlpMarkerText) + name + std::string(cWlpMarkerText);
}

// Tenths of a decibel, halves to even, kept inside 32 bits.
int32_t Tenths(float level)
{
    // The limits lie just inside the int32_t range, so the cast below stays defined for huge or
    // infinite levels. 45.25 dB becomes 452.5 and then 452, while 45.75 dB becomes 457.5 and then
    // 458.
    const double v = std::clamp(static_cast<double>(level) * 10.0, -2147483000.0, 2147483000.0);
    return static_cast<int32_t>(RoundHalfEven(v));
}

} // namespace

std::string CTriformCombinedOutRast::TimeFileOf(int32_t /*code*/) const
{
    return std::string();
}

// The names go to PeriodFile in the order day, evening, night and last the one without a period.
// The LAE and text-table lookups below keep the same order, so one code leads to matching files.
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

// Sizes the grids from mNoiseMapAddr, so the scale must be initialised before the first call.
// Period codes index the grid arrays directly, which ties cPeriodDay to cPeriodNight to the range
// 0 to 2.
void CTriformCombinedOutRast::ResetGrids()
{
    const auto cells = static_cast<std::size_t>(mNoiseMapAddr.nx) *
                       static_cast<std::size_t>(mNoiseMapAddr.ny);
    for (int p = 0; p < 3; ++p) {
        mNoiseMapMaxAF[p].assign(cells, cNoValue);
        mNoiseMapMaxLAE[p].assign(cells, cNoValue);
    }
}

// Takes over the scale but not the grids, which stay empty in a helper. A helper may therefore
// reach WriteResultLine only while mDeferred is set; without it the values would be written into
// empty vectors.
CTriformCombinedOutRast::CTriformCombinedOutRast(const CTriformCombinedOutRast& main,
                                                 RHelperOf helperOf)
    : CTriformCombinedOutputs(helperOf)
{
    mNoiseMapAddr = main.mNoiseMapAddr;
}

std::unique_ptr<CTriformCombinedOutRast> CTriformCombinedOutRast::CreateHelper() const
{
    return std::make_unique<CTriformCombinedOutRast>(*this, RHelperOf{*this});
}

bool CTriformCombinedOutRast::CombineAll()
{
    if (gDebugMark) {
        gDebugMark->Increment();
    }
    DeleteUnusedModeFiles();
    OpenIndexes();
    const int32_t cell = mReceivers.RasterSpacingCm;
    // Counts grid points, not gaps, hence the + 1: 0 to 100 m at a spacing of 1000 cm gives 10000
    // / 1000 + 1 = 11. A remainder is dropped, so 105 m also gives 11. A spacing of zero or less
    // yields 0 cells, which Init refuses with an ERangeError.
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
    // The kernel's job threads combine the receivers when there are several; the internal
    // data file wants its rows in the order of a single thread.
    std::vector<std::unique_ptr<CTriformCombinedOutRast>> helpers;
    if (gThreadsOn && gThreads && gThreads->mThreadCount > 1 && !mWriteInternalData) {
        for (int32_t i = 0; i < gThreads->mThreadCount; ++i) {
            std::unique_ptr<CTriformCombinedOutRast> helper = CreateHelper();
            // A class without helpers of its own kind combines on this thread.
            if (!helper || typeid(*helper) != typeid(*this)) {
                helpers.clear();
                break;
            }
            // Runs here on the calling thread, before any worker starts. The helpers are then kept
            // for all groups, so this is done once per helper and not once per weapon source.
            helper->OpenIndexes();
            helpers.push_back(std::move(helper));
        }
    }
    int32_t position = -1;
    mGroupLength = 1;
    mCurrentGroup = -1;
    // NextGroup has to move position off its starting value of -1, because position is used
    // afterwards as the index of the group's first source.
    while (NextGroup(position, mGroupLength)) {
        ++mCurrentGroup;
        mProgress.WriteStatusRunning();
        // A cell that gets no value from this weapon must not keep the previous one's.
        ResetGrids();
        if (helpers.empty()) {
            CombineReceivers(position);
        } else {
            CombineReceiversInParallel(position, helpers);
        }
        // Both ways of combining return normally only when all receivers of the group are in this
        // object's grids, so the layer can be written here without further waiting.
        WriteMapLayers(position);
    }
    helpers.clear();
    // Must follow the last layer, since the files are written by appending. An exception in any
    // group skips this step and CommitResults.
    AppendInputFilesToOutputs();
    CommitResults();
    mProgress.RequireStatusFinished();
    mProgress.ShowRemainingInPlace();
    WriteLnOem("");
    FreeIndexes();
    // From here on Scale() describes an empty default raster, while the grids still hold the
    // values of the last group.
    mNoiseMapAddr = C2dScale();
    return true;
}

// Called once per receiver by the main object, in the parallel case while it takes over finished
// blocks. The interval check keeps a large raster from writing the status for each cell.
void CTriformCombinedOutRast::StepReceiver()
{
    mProgress.Step();
    if (mProgress.IntervalPassed(3)) {
        mProgress.WriteStatusRunning();
        mProgress.ShowRemainingInPlace();
    }
}

void CTriformCombinedOutRast::CombineReceivers(int32_t groupStart)
{
    const int32_t receivers = ReceiverCount();
    for (int32_t r = 0; r < receivers; ++r) {
        CombineGroup(groupStart, r);
        StepReceiver();
    }
}

void CTriformCombinedOutRast::ApplyDeferred(const ADeferredSteps& steps)
{
    // A step with a Counter is a warning, one without is a cell value. Keeping the order matters
    // when two receivers fall into the same cell: the later one overwrites the earlier one, as in
    // a serial run.
    for (const RDeferredStep& step : steps) {
        if (step.Counter != nullptr) {
            LogWarning(*step.Counter, step.Text);
        } else {
            mNoiseMapMaxLAE[step.Period][step.Index] = step.Lae;
            mNoiseMapMaxAF[step.Period][step.Index] = step.LafMax;
        }
    }
}

void CTriformCombinedOutRast::CombineReceiversInParallel(
    int32_t groupStart, std::vector<std::unique_ptr<CTriformCombinedOutRast>>& helpers)
{
    const int32_t receivers = ReceiverCount();
    // Blocks of receivers, taken in order by the workers and taken over in order here.
    constexpr int32_t cBlock = 16;
    // Rounds up so that a partial block counts: 100 receivers give 115 / 16 = 7 blocks, the last
    // one holding receivers 96 to 99. No receivers give no blocks, and the workers end at once.
    const int32_t blocks = (receivers + cBlock - 1) / cBlock;
    // All three vectors get their full size now, so no element moves while workers hold
    // references. A worker fills steps and errors of its own block without the lock; setting
    // finished under the mutex then hands them to this thread.
    std::vector<ADeferredSteps> steps(static_cast<std::size_t>(blocks));
    std::vector<char> finished(static_cast<std::size_t>(blocks), 0);
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(blocks));
    std::mutex mutex;
    std::condition_variable changed;
    int32_t next = 0;
    bool failed = false;

    std::vector<RThreadSlot>& slots = gThreads->mThreads;
    const std::size_t workers = std::min(slots.size(), helpers.size());
    std::size_t started = 0;
    const auto work = [&](CTriformCombinedOutRast& helper) {
        // The helpers were made before the first group and live through all of them, so the
        // group's state has to be copied again on each call.
        helper.mGroupLength = mGroupLength;
        helper.mCurrentGroup = mCurrentGroup;
        for (;;) {
            int32_t block = 0;
            {
                const std::lock_guard<std::mutex> guard(mutex);
                // After a failure no new block is handed out, but blocks already taken run to
                // their end. As blocks go out in ascending order, those before a failing one have
                // all been taken, so an earlier error still comes to light.
                if (failed || next >= blocks) {
                    break;
                }
                block = next++;
            }
            const auto b = static_cast<std::size_t>(block);
            helper.mDeferred = &steps[b];
            try {
                const int32_t last = std::min(receivers, (block + 1) * cBlock);
                for (int32_t r = block * cBlock; r < last; ++r) {
                    helper.CombineGroup(groupStart, r);
                }
            } catch (...) {
                // An exception must not leave the thread function, so it is kept per block and
                // rethrown on the calling thread after the join.
                errors[b] = std::current_exception();
            }
            // The steps belong to this call and are gone when it returns, whereas the helper lives
            // on; the pointer must not outlast the block.
            helper.mDeferred = nullptr;
            {
                const std::lock_guard<std::mutex> guard(mutex);
                finished[b] = 1;
                failed = failed || errors[b] != nullptr;
            }
            changed.notify_all();
        }
        return 0;
    };
    const auto joinAll = [&] {
        for (std::size_t i = 0; i < started; ++i) {
            slots[i].Join();
        }
    };
    try {
        for (std::size_t i = 0; i < workers; ++i) {
            CTriformCombinedOutRast& helper = *helpers[i];
            slots[i].Start([&work, &helper] { return work(helper); }, 1);
            ++started;
        }
    } catch (...) {
        {
            const std::lock_guard<std::mutex> guard(mutex);
            failed = true;
        }
        // Workers already started use locals of this function by reference, so they are joined
        // before the exception leaves. Setting failed first keeps them from taking further blocks.
        joinAll();
        throw;
    }

    // The blocks are taken over in order as they finish, so the progress moves on meanwhile.
    for (int32_t block = 0; block < blocks; ++block) {
        const auto b = static_cast<std::size_t>(block);
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The second condition covers a block that will never be handed out. If a failure
            // stops the workers with next at 6, blocks 0 to 5 still finish, and waiting for block
            // 6 ends because next <= 6.
            changed.wait(lock, [&] { return finished[b] != 0 || (failed && next <= block); });
            if (finished[b] == 0 || errors[b] != nullptr) {
                break;
            }
        }
        // Needs no lock: the worker is done with a finished block and does not touch its steps
        // again. Clearing them afterwards keeps memory down to the blocks not yet taken over.
        ApplyDeferred(steps[b]);
        steps[b] = ADeferredSteps();
        const int32_t last = std::min(receivers, (block + 1) * cBlock);
        for (int32_t r = block * cBlock; r < last; ++r) {
            StepReceiver();
        }
    }
    joinAll();
    // The first failing block is the one a single thread would have failed in.
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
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
    // The text tables get their header here and not in WriteTableHeaders. It has to come before
    // the first group, because WriteRasterTableRows appends its rows below it.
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
    // Corners are rounded to whole metres before the terrain origin is added: MinX = 12.5 with an
    // origin of 600000 gives 600012.0, as the half goes to the even number.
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
    // The height of the first receiver stands for the whole raster; an empty receiver list gives
    // 0.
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
    // Cells per metre, as cellSize is in centimetres: with 1000 cm the factor is 0.1, and a
    // receiver 30 m east of MinX lands in column 3.
    const double unit = 100.0 / static_cast<double>(s.cellSize);
    const double fx = (r.X - mReceivers.MinX) * unit;
    const double fy = (r.Y - mReceivers.MinY) * unit;
    // The bound of 4e18 stays below the int64_t limit of about 9.2e18, so the rounding cannot
    // overflow. Coordinates that fail the test get index -1 and end in the warning branch below.
    const bool finite = std::isfinite(fx) && std::isfinite(fy) && std::fabs(fx) < 4e18 &&
                        std::fabs(fy) < 4e18;
    const int64_t ix = finite ? RoundHalfEven(fx) : -1;
    const int64_t iy = finite ? RoundHalfEven(fy) : -1;
    if (ix < 0 || ix >= s.nx || iy < 0 || iy >= s.ny) {
        // Outside the raster nothing is stored: cell 0 or a neighbouring row would get it.
        const int64_t index = finite ? s.Index1d(ix, iy) : -1;
        Warn(gWarnCountRemaining, Format(msg4246, {index}));
        return;
    }
    const auto index = static_cast<std::size_t>(s.Index1d(ix, iy));
    // A result without a period goes into the day grid and so appears in the day layer. Other
    // codes outside day to night are dropped without a warning.
    const int32_t period = code == cPeriodNone ? cPeriodDay : code;
    if (period < cPeriodDay || period > cPeriodNight) {
        return;
    }
    // A helper records the value instead of storing it. Counter must remain null in this step,
    // because ApplyDeferred would otherwise take it for a warning.
    if (mDeferred != nullptr) {
        RDeferredStep step;
        step.Period = period;
        step.Index = index;
        step.Lae = Tenths(lae);
        step.LafMax = Tenths(lafMax);
        mDeferred->push_back(std::move(step));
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
        // Ten values per line, with the last line closed early: 23 cells give lines of 10, 10 and
        // 3. An empty grid writes just its count of 0.
        if (i % 10 == 9 || i + 1 == grid.size()) {
            t += "\r\n";
        }
    }
    AppendText(file, t);
}

// Takes lae before lafMax although LAFmax is written first. Both have the same type, so swapped
// arguments would compile and exchange the two maps unnoticed.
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
    // The four captions followed by LAE and LAFmax must match the column order of
    // WriteRasterTableRows. With a language other than 0, its captions come first on a line marked
    // with //, and the language 0 line follows.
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
    // Writes to the staged name, while the error text names the final file that the user knows.
    if (!OpenWrite(out, Staged(file))) {
        throw EInOutError(FileFailureText(FileAction::Write, file, out.Error()));
    }
    try {
        out.Write(t);
        // Closing stays inside the try, so an error that shows up only on closing is reported like
        // a failed write.
        out.Close();
    } catch (const EInOutError&) {
        throw EInOutError(FileFailureText(FileAction::Write, file, out.Error()));
    }
}

void CTriformCombinedOutRast::WriteRasterTableRows(const std::string& file, int32_t groupStart,
                                                   const AGridInt& lae, const AGridInt& lafMax)
{
    const std::string& name = mSources.Sources.at(static_cast<std::size_t>(groupStart)).Name;
    // Unequal grids cause a warning but do not stop the table; each value is checked against its
    // own grid below, and a missing one leaves its column blank.
    if (lae.size() != lafMax.size()) {
        LogWarning(gWarnCountRemaining, msg4249.Text() + name);
    }
    const C2dScale& s = mNoiseMapAddr;
    const double unit = 100.0 / static_cast<double>(s.cellSize);
    const std::string weapon = WeaponIdOf(groupStart);
    std::string t;
    // One row per receiver, not per cell: receivers that share a cell show the same levels. The
    // cell is worked out as in WriteResultLine, and both places must change together. A stored 452
    // is printed as 45.2.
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
