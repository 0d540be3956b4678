// The weapon database: per weapon its names, ballistics mode and codes, the projectile data of
// the bang model, the muzzle-blast and detonation spectra and the muzzle-blast directivity.
// Read once by the main thread (ReadTesk); afterwards only read, so the job threads may call
// PhiSpectr and PhiA concurrently. Spectra are dB per band of the run's band grid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class CGetLine;

struct RTeskInput {
    int32_t CatNr = 0;
    std::string ID; // upper-cased: the key by which sources name their weapon
    // The identification as the catalogue writes it: the front end's weapon list and its
    // look-up, which tell "gp90" from "GP90", take this one.
    std::string IDAsWritten;
    std::string NameGe, NameFr, NameIt;
    std::string Origin;
    std::string CommentGe, CommentFr, CommentIt;
    // 0 no trajectory, 1 trajectory from the ballistics library, 2 straight trajectory
    // with constant deceleration.
    int32_t Balv = 0;
    int32_t BalId1 = 0, BalId2 = 0, BalId3 = 0; // modes 0 and 1: the library's codes
    double V0 = 0;    // m/s; mode 1: replaced by the library's muzzle velocity
    double Decel = 0; // mode 2: speed lost per metre of flight, m/s per m
    AReal Shllws;     // projectile data of the bang model (the first three values)
    AReal Freq;       // centre frequencies of the spectra
    int32_t Msp = 0;  // 1: muzzle-blast spectrum and directivity present
    AReal Le;         // muzzle-blast spectrum
    AReal CoefA, CoefB, CoefC, CoefD, CoefE; // directivity polynomial per band
    AReal Dsp;        // detonation spectrum
};
using ATeskInput = std::vector<RTeskInput>;

// The band rows of the weapon file as the standard band grid has them (25 Hz to 5 kHz, 1 kHz
// at index 16): readers without a run's band grid (the front end) read it with these.
inline constexpr int32_t cTeskBands = 24;
inline constexpr int32_t cTeskIdx1k = 16;

class CTeskDatabase {
public:
    CTeskDatabase();
    ~CTeskDatabase();
    CTeskDatabase(const CTeskDatabase&) = delete;
    CTeskDatabase& operator=(const CTeskDatabase&) = delete;

    // Reads the whole file into the list, replacing it. nBands is the run's band count,
    // idx1k the index of its 1 kHz band. Throws EInOutError msg4002 + file when the file is
    // missing, msg4003/msg4004/msg4005/msg4337 for format faults, ERangeError msg4006 for a
    // row of the wrong length (and for an empty FREQ row), msg4007 for a failed 1 kHz test
    // (also when idx1k lies outside the FREQ row). The list keeps the weapons read so far.
    void ReadTesk(const std::string& fileName, int32_t nBands, int32_t idx1k);

    // One line of the file, which must begin with `key`. False with `err` = msg4000 at the
    // end of the file, the upper-cased keyword found when it differs (the END flag then
    // tells whether it was "END"), or msg4001 for a value that is no number. Numeric outputs
    // are 0 unless the line converted.
    bool ReadTo(int32_t& value, const std::string& key, std::string& err);
    bool ReadTo(int32_t& a, int32_t& b, int32_t& c, const std::string& key, std::string& err);
    bool ReadTo(double& x, double& y, const std::string& key, std::string& err);
    bool ReadTo(std::string& text, const std::string& key, std::string& err);
    bool ReadTo(AReal& values, const std::string& key, std::string& err);

    // Index of the first weapon whose ID equals the upper-cased name; false when none does.
    bool ArmIDfrom(const std::string& name, int32_t& index) const;

    // The directivity correction per band, A + B x + C x^2 + D x^3 + E x^4, x the cosine of
    // the angle to the muzzle direction; empty for a weapon without muzzle blast (Msp != 1).
    // Throws ERangeError for a weapon index outside the list and msg4006 for a coefficient
    // row shorter than the others.
    AReal PhiSpectr(int32_t weapon, float x) const;
    // The same polynomial for one band in single precision. Throws ERangeError for a weapon
    // or band outside, msg4006 for a coefficient row too short for the band.
    float PhiA(int32_t weapon, float x, int32_t band) const;

    // The 1 kHz test of one weapon: Freq[idx1k] must be exactly 1000. Throws ERangeError
    // msg4006 ("FREQ") for an empty row, msg4007 for an index outside it or another value.
    void CrashFreqIndex(int32_t weapon, int32_t idx1k) const;

    // The bang model divides by the first three SHLLWS values: throws ERangeError msg4006
    // ("SHLLWS") when the row holds fewer than three or one of them is not above 0.
    void CheckShllws(int32_t weapon) const;

    // The weapons of the last ReadTesk that were read and checked completely; after a
    // failure the list may hold one more, read only in part.
    int32_t CompleteCount() const { return mComplete; }
    const ATeskInput& Weapons() const { return mWeapons; }
    ATeskInput& Weapons() { return mWeapons; }
    // The weapon of that index; throws ERangeError when it lies outside the list.
    const RTeskInput& Weapon(int32_t index) const;
    RTeskInput& Weapon(int32_t index);

private:
    // The next non-comment line split into `count` fields (all fields when count < 0);
    // false with err set when there is none or its keyword differs from `key`.
    bool ReadFields(const std::string& key, int32_t count, Astring& fields, std::string& err);
    // Reads one weapon's lines 2 to 12 into the last entry.
    void ReadWeapon();
    // The length tests of the last entry.
    void CheckLengths(const RTeskInput& w, int32_t nBands) const;

    ATeskInput mWeapons;
    std::unique_ptr<CGetLine> mLine; // exists only while ReadTesk runs
    bool mEndMet = false;            // the last keyword mismatch met "END"
    int32_t mComplete = 0;
};
