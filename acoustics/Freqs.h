// The band grid of one calculation run: the third-octave calculation bands of the current
// calculation mode with their per-band values from the frequency-table file, the sub-band
// grids, the foliage and forest-scattering tables, the speed of sound with its derived
// constants and the air absorption of the standard atmosphere. Frequencies in Hz, levels in
// dB. Built in the main thread; read-only while calculation threads run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/aku1.h"

class CFileNameProcessing;
class CFileValues;
class COperationMode;
class TextFile;

// Forest scattering of trunks (as cylinders) and of foliage (as spheres): 27 third-octave
// bands (25 Hz .. 10 kHz) by 10 angle classes.
using TRhoTable = std::array<std::array<double, 10>, 27>;
extern const TRhoTable constRhoZyl;
extern const TRhoTable constRhoSph;

// The header of the frequency-table file.
inline constexpr const char* cFreqTableHeader =
    "NORMFREQ SWITCHBASIC SWITCHMETEO SWITCHFOREST SWITCHREFLECT AGRROCK SCATCOEFROCK "
    "SCATCOEFROCK10M SCATCOEFROCK5M AGRFOREST SOUNDINSULATION_B1 SOUNDINSULATION_B2 "
    "SOUNDINSULATION_B3";

// What ReLoad takes from the run: the frequency-table file, the calculation mode whose
// switch column applies, and the parameter file with the standard atmosphere.
struct RFreqsSources {
    std::string freqTableFile;
    const COperationMode* opMode = nullptr;
    CFileValues* params = nullptr;
};

class CFreqs {
public:
    // Runs ReLoad.
    CFreqs(const CFileNameProcessing& fnp, int32_t resolution);
    CFreqs(const RFreqsSources& sources, int32_t resolution);

    // ReLoad with the run's frequency table ("Frequenztabellen"), operation mode and
    // parameter file.
    void ReLoad(const CFileNameProcessing& fnp, int32_t resolution);

    // Builds everything from the full grids and the file: the bands switched on for the
    // current mode remain. `resolution` (cm) picks the rock scattering column: 1600 and
    // more SCATCOEFROCK, 800 .. 1599 SCATCOEFROCK10M, below SCATCOEFROCK5M. Throws
    // EInOutError msg1121 (file unreadable), msg1122 (record count), msgParamLacks (an air
    // parameter), EMathError for a scattering coefficient that is not positive, CAkuErr
    // from the air absorption; the object is then partly built. A cell that is no number
    // throws EInOutError naming the file, its line, the column and the cell (msg7068); an
    // empty one is not given, stored as 0 with the warning msg1123. With no mode current, no
    // band is on.
    void ReLoad(const RFreqsSources& sources, int32_t resolution);

    // Removes the switched-off bands from every per-band and sub-band array, and the
    // octaves whose top third is switched off from the octave arrays.
    void CleanTables();

    // A fixed test spectrum of the 27 bands; ERangeError "Fehler GetQsource" unless the
    // full grid (27 bands from 25 Hz) is on.
    AReal GetQSource() const;

    // The title, then per band a TAB and the nominal frequency without decimals (resp. the
    // exact frequency with 2 decimals), then the line end. False when writing failed.
    bool WriteLnNormFreqs(TextFile& t, const std::string& title) const;
    bool WriteLnEffFreqs(TextFile& t, const std::string& title) const;

    // Diagnostic file "ForestTables.txt" in the current folder: AGRFOREST per band and the
    // two constant scattering tables. Throws EInOutError when it cannot be written.
    void WriteForestTables() const;

    int32_t mNoct = 0;
    int32_t mNbands = 0;
    int32_t mNbands9 = 0;
    int32_t mNbands27 = 0;
    AReal mFoct;
    AReal mFoctNorm;
    AReal mAwOct;
    Aboolean mBandOn;
    // Exact third-octave centre frequencies: the calculation frequencies.
    AReal mF;
    AReal mF2;
    AReal mFnorm;
    AReal mAw;
    // Band number relative to 1 kHz (25 Hz is -16).
    AInteger mBandNo;
    int32_t mNbandsExt = 0;
    // The third-octave grid from 12.5 Hz.
    AReal mFext;
    // Index in mFext of the first calculation band (3 for 25 Hz).
    int32_t mExtOffset = 0;
    // Band i owns the ninth-octave entries 3i .. 3i+2 and the 27th-octave entries 9i .. 9i+8.
    AReal mF9;
    AReal mF9sq;
    AReal mF27;
    AReal mF27sq;
    AReal mAgrRock;
    AReal mScatRock;
    AReal mScatRockDb;
    AReal mAgrForest;
    AReal mInsulB1;
    AReal mInsulB2;
    AReal mInsulB3;
    // Copies of constRhoZyl and constRhoSph, one row per band.
    A2Real mRhoZyl;
    A2Real mRhoSph;
    // Wave numbers 2 pi f / c on the 27th-octave grid.
    AReal mK27;
    // Foliage attenuation for 10 m up to 20 m (dB) and from 20 m on (dB per metre).
    AReal mAfolNear;
    AReal mAfolPerM;
    // Air absorption of the standard atmosphere, dB per metre.
    AReal mAatm1m;
    double mC = 0;
    // Running time of sound per metre of the standard atmosphere, seconds.
    double mDelay1m = 0;
    double mInvC = 0;
    double m4InvC = 0;
    double m2PiInvC = 0;
    double mCquarter = 0;
    double mChalf = 0;
    double mC2Pi = 0;
    double mC4Pi = 0;
    double mC2 = 0;
    double mInvC2 = 0;
    double mSqrtPi = 0;
    // Weights of the trunk and foliage scattering terms per band.
    Asingle mWeightZyl;
    Asingle mWeightSph;
    // Index of the 1 kHz band in mFnorm, and that index - 3 and + 3. All three are -1 when
    // the 1 kHz band is switched off: users must check before indexing.
    int32_t mNdx1k = 0;
    int32_t mNdx1kLo = 0;
    int32_t mNdx1kHi = 0;

private:
    void BuildGrids();
    void ReadFreqTable(const RFreqsSources& sources, int32_t resolution);
    void FillFixedTables();
    void DeriveFromRemainingBands();
    void ReadStandardAtmosphere(CFileValues& params);
    void SetSoundSpeedConstants();
    void LogBands() const;
    void DeleteBand(std::size_t i);
};
