// Time response of a shot at a receiver and the maximum level with Fast time weighting
// (LAFmax) derived from it. A series holds, per time bin of width `step` seconds, the mean
// square sound pressure of the bin in Pa^2; a level L (dB) of one arrival adds
// 10^(L/10) * p0^2 / step to its bin, p0^2 = 4e-10 Pa^2. One owner, one thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class CFileValues;
class CFreqs;

// One row of the time-response table: the bins and the event kind of the row (0 muzzle
// blast, 1 projectile bang, 2 detonation; -1 none or several).
struct RImpulse {
    Asingle Impulse;
    int32_t Index = -1;
};
using AImpulse = std::vector<RImpulse>;

// First-order running average in place, time constant 0.15 s; the number of values.
int32_t SmoothSeries(Asingle& series, double step);
// LAFmax of a series (dB): Fast exponential weighting (1/8 s) in single precision, its
// maximum as a level less 0.05 dB; 0 for an empty series or one without energy.
float FastMaxLevel(const Asingle& series, double step);

class CLAFmax {
public:
    // Reads TeskTimeResponseStep, TeskTimeResponseLength and TeskWriteTimeResponse; the first
    // missing key throws EInOutError msgParamLacks. A step or a length not above 0 throws
    // ERangeError naming the key (no time grid can be built on them). `freqs` is not owned.
    CLAFmax(const CFreqs& freqs, CFileValues& params);

    // The table gets `rows` rows, each with index -1 and `length` zero bins; no level added.
    void ResetImpulses(int32_t rows);
    // Sets a row's index; a row outside the table is warned about (msg4108), nothing set.
    void InitImpulse(int32_t row, int32_t index);
    // Appends a row with the series' index: a copy of its bins when it holds at least
    // `length` values, else `length` zero bins.
    void AddImpulse(const RImpulse& series);
    // The bin of a time: false (bin 0) for a time not >= 0, false (the last bin) beyond the
    // grid, true inside it.
    bool TimeToBin(int32_t& bin, double time) const;
    // Appends a zero row with that index and adds the level to it.
    void AddLevelRow(int32_t index, float level, double time);
    // Adds a level (dB) arriving at `time` to a row; a level not above 0 adds no energy but
    // counts. Times off the grid are dropped. ERangeError for a row outside the table.
    void AddLevel(int32_t row, float level, double time);
    // Adds the A-weighted energy of band levels arriving at `time` to a row. ERangeError for
    // a row outside the table.
    void AddSpectrum(int32_t row, const AReal& levels, double time);
    // A copy of a row. ERangeError for a row outside the table.
    RImpulse CopyImpulse(int32_t row) const;
    // The sum series over all rows (index: the common index of the rows, else -1).
    void SumImpulses();
    // A copy of the sum series (warned about when it is longer than the grid, msg4109).
    RImpulse GetImpulsesSum() const;
    // LAFmax of a row; a single AddLevel since the last reset gives its level + 9 dB. A row
    // beyond the table gives -221, a negative row -222 (each with a warning).
    float GetFastMaxLevel(int32_t row) const;
    // LAFmax of the sum series.
    float GetSumFastMaxLevel() const;

    // The head of the time-response file (only with the write switch and a file name):
    // appended when `append` is false and the file exists, otherwise written anew. Throws
    // EInOutError (msgWriteErr) when the file cannot be opened or written.
    void WriteTimeResponseHeader(const std::string& fileName, bool append,
                                 const std::string& title) const;
    // One block of the time-response table (only with the write switch and a file name):
    // the bins with energy per event kind and their sum, then LAE and LAFmax; the table is
    // emptied afterwards. Throws EInOutError as above.
    void WriteTimeResponse(const std::string& fileName, const std::string& sourceName,
                           const std::string& building, const std::string& receiverName,
                           const std::string& weaponID, float lae);

    double Step() const { return mStep; }
    int32_t Length() const { return mLength; }
    bool WriteSwitch() const { return mWriteSwitch; }
    const AImpulse& Impulses() const { return mImpulses; }
    int32_t LevelCount() const { return mLevelCount; }

private:
    RImpulse& Row(int32_t row, const char* routine);
    const RImpulse& Row(int32_t row, const char* routine) const;
    // Level shown for a bin value: 10 lg(v * step / p0^2).
    double BinLevel(double value) const;

    double mStep = 0.0;
    int32_t mLength = 0;
    bool mWriteSwitch = false;
    float mOffset = 9.0F;
    const CFreqs& mFreqs;
    AImpulse mImpulses;
    Asingle mSum;
    int32_t mSumIndex = -1;
    int32_t mLevelCount = 0;
    float mFirstLevel = 0.0F;
};
