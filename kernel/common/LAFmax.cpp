// Time response, LAFmax and the time-response table.
#include "kernel/common/LAFmax.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "acoustics/Freqs.h"
#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/TextFile.h"
#include "platform/Paths.h"

namespace {

// Square of the reference sound pressure, Pa^2.
constexpr double cP0Squared = 4e-10;
// Fast time weighting: time constant 1/8 s.
constexpr double cFastRate = 8.0;
// Smoothing of forest series: time constant 0.15 s.
constexpr double cSmoothTime = 0.15;
// Levels the unit reports for rows outside the table.
constexpr float cRowBeyond = -221.0F;
// Kept apart from cRowBeyond so that the returned number tells a negative row from one past the
// end.
constexpr float cRowNegative = -222.0F;

// Supplies the position mark for the warnings below; 0 when no mark exists.
int64_t DebugCounter()
{
    return gDebugMark ? gDebugMark->Counter() : 0;
}

// Builds the format from the number of decimals: 3 gives "%0.3f".
std::string Fixed(double value, int decimals)
{
    return Format("%0." + std::to_string(decimals) + "f", {value});
}

// Opens the time-response file: appended to when `append` and it exists, else anew.
void OpenTable(TextFile& file, const std::string& fileName, bool append)
{
    const bool exists = platform::EntryExists(fileName);
    const bool opened = append && exists ? OpenAppend(file, fileName) : OpenWrite(file, fileName);
    if (!opened) {
        throw EInOutError(FileFailureText(FileAction::Write, fileName, file.Error()));
    }
}

} // namespace

// Smooths in place with a first-order low-pass that starts at 0. With a step of 0.015 s the rate
// is 0.1, so two bins of 1 become 0.1 and 0.19. The result is the number of bins, not a level.
int32_t SmoothSeries(Asingle& series, double step)
{
    float y = 0.0F;
    const double rate = step / cSmoothTime;
    for (float& v : series) {
        y = SingleFrom(y + rate * (v - y), "SmoothSeries");
        v = y;
    }
    return static_cast<int32_t>(series.size());
}

// Runs the fast time weighting over the bins, keeps the highest filtered value and turns it into a
// level. It returns 0 for an empty or all-zero series, so 0 can mean no energy at all.
float FastMaxLevel(const Asingle& series, double step)
{
    const float rate = SingleFrom(cFastRate * step, "FastMaxLevel");
    // The filter runs bin after bin and cannot be spread; most bins of a series are zero.
    // Before the first non-zero bin y stays exactly 0. After the last one, with a rate of
    // at most 1, y only moves towards 0 and never raises the maximum (which is at least
    // 0); a larger rate overshoots, so there the zeros are filtered all the same.
    const auto nonZero = [](float v) { return v != 0.0F; };
    const auto first = std::find_if(series.begin(), series.end(), nonZero);
    const auto last = rate <= 1.0F
                          ? std::find_if(series.rbegin(), series.rend(), nonZero).base()
                          : series.end();
    float y = 0.0F;
    float m = 0.0F;
    // In an all-zero series first is the end and, at a rate of at most 1, last is the beginning.
    // The comparison must therefore be "less than"; a test for inequality would run past the end.
    for (auto it = first; it < last; ++it) {
        // Each bin moves y towards its value by the share rate: at 0.5, the bins 4 and 0 give 2
        // and then 1, so the maximum is 2.
        y = y + rate * (*it - y);
        m = std::max(m, y);
    }
    // Keeps a zero maximum away from the logarithm.
    if (!(m > 0.0F)) {
        return 0.0F;
    }
    // A maximum of 4e-4 is a million times the reference, which gives 60 dB, less the fixed 0.05:
    // 59.95.
    return SingleFrom(10.0 * std::log10(m / cP0Squared) - 0.05, "FastMaxLevel");
}

// All three keys are required, and the first missing one is named. The range checks come after the
// reading, so every method may rely on a positive step and at least one bin.
CLAFmax::CLAFmax(const CFreqs& freqs, CFileValues& params) : mFreqs(freqs)
{
    if (!params.Search("TeskTimeResponseStep", mStep)) {
        throw EInOutError(Format(msgParamLacks, {"TeskTimeResponseStep"}));
    }
    if (!params.Search("TeskTimeResponseLength", mLength)) {
        throw EInOutError(Format(msgParamLacks, {"TeskTimeResponseLength"}));
    }
    if (!params.Search("TeskWriteTimeResponse", mWriteSwitch)) {
        throw EInOutError(Format(msgParamLacks, {"TeskWriteTimeResponse"}));
    }
    // A step of 0 would divide every level by zero, a length of 0 leaves no bin to add to:
    // the run stops here, naming the key to mend.
    if (!(mStep > 0.0)) {
        // The negated comparison above also stops a step that is not a number.
        ThrowRange("CLAFmax: TeskTimeResponseStep");
    }
    if (mLength <= 0) {
        ThrowRange("CLAFmax: TeskTimeResponseLength");
    }
}

// Starts a new table of zeroed rows, each mLength bins long and with Index -1 until InitImpulse
// sets it. A negative count gives an empty table. Clearing mLevelCount makes the next AddLevel the
// first one again.
void CLAFmax::ResetImpulses(int32_t rows)
{
    mImpulses.assign(static_cast<std::size_t>(std::max(rows, 0)),
                     RImpulse{Asingle(static_cast<std::size_t>(mLength), 0.0F), -1});
    mLevelCount = 0;
}

// A row outside the table only causes a warning here and changes nothing, whereas AddLevel and
// AddSpectrum throw for it.
void CLAFmax::InitImpulse(int32_t row, int32_t index)
{
    const int32_t rows = static_cast<int32_t>(mImpulses.size());
    if (row < 0 || row >= rows) {
        RunLogWarning(gWarnCountRemaining,
                      Format(msg4108, {row, rows - 1, DebugCounter()}));
        return;
    }
    mImpulses[static_cast<std::size_t>(row)].Index = index;
}

// Appends a finished series as a new row. A series longer than mLength is kept whole, which is why
// other methods compare sizes before they index; a shorter one is not taken over, and the row
// keeps mLength zeros with the given Index.
void CLAFmax::AddImpulse(const RImpulse& series)
{
    RImpulse row{Asingle(static_cast<std::size_t>(mLength), 0.0F), series.Index};
    if (series.Impulse.size() >= static_cast<std::size_t>(mLength)) {
        row.Impulse = series.Impulse;
    }
    mImpulses.push_back(std::move(row));
    // Any count other than 1 keeps GetFastMaxLevel from answering with a single stored level,
    // which would not cover this series.
    mLevelCount = 3000;
}

// Returns true only for a time inside the table. With a step of 0.5 s and 10 bins, 1.3 s falls in
// bin 2, while 5.0 s returns false with bin 9. A negative time, or one that is not a number,
// returns false with bin 0.
bool CLAFmax::TimeToBin(int32_t& bin, double time) const
{
    bin = 0;
    if (!(time >= 0.0)) {
        return false;
    }
    const double position = std::floor(time / mStep);
    // Compared as a double before the conversion, because a position too large for 32 bits has no
    // defined integer value.
    if (position < static_cast<double>(mLength)) {
        bin = static_cast<int32_t>(position);
        return true;
    }
    bin = mLength - 1;
    return false;
}

// The row is added before the time is checked, so a time outside the table leaves a row of zeros
// with this index.
void CLAFmax::AddLevelRow(int32_t index, float level, double time)
{
    mImpulses.push_back(RImpulse{Asingle(static_cast<std::size_t>(mLength), 0.0F), index});
    AddLevel(static_cast<int32_t>(mImpulses.size()) - 1, level, time);
}

// Adds the level as energy, so several levels in one bin sum up correctly. A time outside the
// table drops the level without counting it.
void CLAFmax::AddLevel(int32_t row, float level, double time)
{
    RImpulse& target = Row(row, "CLAFmax.AddLevel");
    int32_t bin = 0;
    if (!TimeToBin(bin, time)) {
        return;
    }
    if (level > 0.0F && static_cast<std::size_t>(bin) < target.Impulse.size()) {
        float& cell = target.Impulse[static_cast<std::size_t>(bin)];
        // Dividing by the step spreads the energy over the bin, and BinLevel multiplies by it
        // again. With a step of 0.5 s, 60 dB adds 8e-4 to the bin, which BinLevel turns back into
        // 60.
        cell = SingleFrom(cell + std::pow(10.0, level / 10.0) * cP0Squared / mStep,
                          "CLAFmax.AddLevel");
    }
    // The first level is remembered as given, also when it is not above 0 and added nothing to the
    // bins.
    if (mLevelCount == 0) {
        mFirstLevel = level;
    }
    ++mLevelCount;
}

// Sums the bands into one energy, with the correction mAw added to each band level first, and puts
// it into a single bin. Bands present in only one of the two arrays are ignored.
void CLAFmax::AddSpectrum(int32_t row, const AReal& levels, double time)
{
    RImpulse& target = Row(row, "CLAFmax.AddSpectrum");
    int32_t bin = 0;
    if (!TimeToBin(bin, time)) {
        return;
    }
    double energy = 0.0;
    const std::size_t bands = std::min(levels.size(), mFreqs.mAw.size());
    for (std::size_t b = 0; b < bands; ++b) {
        energy += std::pow(10.0, (levels[b] + mFreqs.mAw[b]) / 10.0);
    }
    if (static_cast<std::size_t>(bin) < target.Impulse.size()) {
        float& cell = target.Impulse[static_cast<std::size_t>(bin)];
        cell = SingleFrom(cell + energy * cP0Squared / mStep, "CLAFmax.AddSpectrum");
    }
    // As in AddImpulse, the count only has to differ from 1, so that the level is found by
    // filtering the bins.
    mLevelCount = 1111;
}

// Returns a copy, which the caller can smooth or change without touching the table.
RImpulse CLAFmax::CopyImpulse(int32_t row) const
{
    return Row(row, "CLAFmax.CopyImpulse");
}

// Rebuilds the sum from the rows present now; it does not follow later additions. Call it after
// the last row is filled and before GetImpulsesSum, GetSumFastMaxLevel or WriteTimeResponse.
void CLAFmax::SumImpulses()
{
    mSum.clear();
    mSumIndex = -1;
    if (mImpulses.empty()) {
        return;
    }
    mSum.assign(static_cast<std::size_t>(mLength), 0.0F);
    mSumIndex = mImpulses.front().Index;
    for (const RImpulse& row : mImpulses) {
        // The sum keeps an index only if all rows share it: rows 2 and 2 give 2, rows 2 and 0 give
        // -1.
        if (row.Index != mSumIndex) {
            mSumIndex = -1;
        }
    }
    for (const RImpulse& row : mImpulses) {
        // Bins of a row beyond mLength do not enter the sum.
        const std::size_t bins = std::min(row.Impulse.size(), mSum.size());
        for (std::size_t i = 0; i < bins; ++i) {
            mSum[i] += row.Impulse[i];
        }
    }
}

RImpulse CLAFmax::GetImpulsesSum() const
{
    if (mSum.size() > static_cast<std::size_t>(mLength)) {
        RunLogWarning(gWarnCountRemaining,
                      Format(msg4109, {mLength, static_cast<int64_t>(mSum.size()),
                                       DebugCounter()}));
    }
    return RImpulse{mSum, mSumIndex};
}

// With exactly one counted level, row 0 is answered from that level plus mOffset, without any
// filtering. In every other case the row's bins are filtered and mOffset plays no part. A row
// outside the table gives a warning and one of the two marker levels instead of an exception.
float CLAFmax::GetFastMaxLevel(int32_t row) const
{
    if (mLevelCount == 1 && row == 0) {
        return mFirstLevel > 0.0F ? mFirstLevel + mOffset : 0.0F;
    }
    const int32_t rows = static_cast<int32_t>(mImpulses.size());
    if (row >= rows) {
        RunLogWarning(gWarnCountRemaining, Format(msg4110, {row, rows - 1, DebugCounter()}));
        return cRowBeyond;
    }
    if (row < 0) {
        RunLogWarning(gWarnCountRemaining, Format(msg4111, {row, DebugCounter()}));
        return cRowNegative;
    }
    const Asingle& bins = mImpulses[static_cast<std::size_t>(row)].Impulse;
    if (bins.size() > static_cast<std::size_t>(mLength)) {
        RunLogWarning(gWarnCountRemaining,
                      Format(msg4112, {mLength, static_cast<int64_t>(bins.size()),
                                       DebugCounter()}));
    }
    return FastMaxLevel(bins, mStep);
}

// Filters the sum as SumImpulses last left it; there is no shortcut for a single level here.
float CLAFmax::GetSumFastMaxLevel() const
{
    return FastMaxLevel(GetImpulsesSum().Impulse, mStep);
}

void CLAFmax::WriteTimeResponseHeader(const std::string& fileName, bool append,
                                      const std::string& title) const
{
    if (!mWriteSwitch || fileName.empty()) {
        return;
    }
    TextFile file;
    // As the original: the flag false appends to an existing file.
    OpenTable(file, fileName, !append);
    const std::string rule(45, '-');
    file.WriteLn(rule);
    file.WriteLn();
    file.WriteLn(title);
    file.WriteLn();
    file.WriteLn(msg4113.Text() + Fixed(mStep, 3));
    file.WriteLn(msg4114.Text() + std::to_string(mLength));
    file.WriteLn(msg4115.Text() + Fixed(mLength * mStep, 3));
    file.WriteLn();
    file.WriteLn(rule);
    file.Close();
}

// Undoes the division by the step made when the energy was added. The value must be above 0.
double CLAFmax::BinLevel(double value) const
{
    return 10.0 * std::log10(value * mStep / cP0Squared);
}

// Appends one table for a receiver and then empties the rows, so anything still needed from them
// must be fetched first. With the switch off or no file name it returns at once and the rows stay.
void CLAFmax::WriteTimeResponse(const std::string& fileName, const std::string& sourceName,
                                const std::string& building, const std::string& receiverName,
                                const std::string& weaponID, float lae)
{
    if (!mWriteSwitch || fileName.empty()) {
        return;
    }
    TextFile file;
    OpenTable(file, fileName, true);
    file.WriteLn();
    file.WriteLn(msg4116.Text() + "\t" + receiverName);
    file.WriteLn(msg4117.Text() + "\t" + building);
    file.WriteLn(msg4118.Text() + "\t" + sourceName);
    file.WriteLn(msg4119.Text() + "\t" + weaponID);
    file.WriteLn(std::string(43, '-'));
    file.WriteLn(msg4122.Text());
    // An empty bin gets blanks in place of a number, which keeps the columns aligned and the zero
    // out of the logarithm.
    const auto cell = [this](double value) {
        return value != 0.0 ? "\t" + Fixed(BinLevel(value), 1) : std::string("\t      ");
    };
    for (int32_t i = 0; i < mLength; ++i) {
        const auto bin = static_cast<std::size_t>(i);
        double kinds[3] = {0.0, 0.0, 0.0};
        double sum = 0.0;
        bool energy = false;
        for (const RImpulse& row : mImpulses) {
            const double value = bin < row.Impulse.size() ? row.Impulse[bin] : 0.0;
            // Rows with an index outside 0 to 2 have no column of their own and show up in the sum
            // only.
            if (row.Index >= 0 && row.Index <= 2) {
                kinds[row.Index] = value;
            }
            if (value > 0.0) {
                sum += value;
                energy = true;
            }
        }
        // Bins without energy in any row get no line, so the times in the table may jump.
        if (!energy) {
            continue;
        }
        file.WriteLn(Fixed(i * mStep, 2) + cell(kinds[0]) + cell(kinds[1]) + cell(kinds[2]) +
                     cell(sum));
    }
    file.WriteLn(std::string(46, '-'));
    file.WriteLn("      LAE:\t" + Fixed(lae, 1));
    // Comes from the stored sum, not from the sum column above, so SumImpulses must have run on
    // these same rows.
    file.WriteLn("   LAFmax:\t" + Fixed(GetSumFastMaxLevel(), 1));
    file.WriteLn(std::string(46, '='));
    file.Close();
    mImpulses.clear();
}

// Checked access for the methods that treat a wrong row as an error; the routine name goes into
// the exception to show which of them was called.
RImpulse& CLAFmax::Row(int32_t row, const char* routine)
{
    if (row < 0 || static_cast<std::size_t>(row) >= mImpulses.size()) {
        ThrowRange(routine);
    }
    return mImpulses[static_cast<std::size_t>(row)];
}

const RImpulse& CLAFmax::Row(int32_t row, const char* routine) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= mImpulses.size()) {
        ThrowRange(routine);
    }
    return mImpulses[static_cast<std::size_t>(row)];
}
