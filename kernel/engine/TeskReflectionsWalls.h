// Wall reflections of weapon sources (calculation mode REFLECT): the wall-reflection model
// with a shot event as its emission. A weapon source is one point; its emission is the
// muzzle blast (weapon spectrum and directivity), the projectile bang (emitted from the
// trajectory point whose bang reaches each surface first) or the detonation (its spectrum).
// Above the transition band the calculation runs in octaves, three bands at a time; the
// transition band is moved down to an octave boundary. Every result carries the arrival
// time of its reflection as the event time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/sited/InputsSourceQuarvel.h"
#include "kernel/engine/ReflectionsWalls.h"

class CTeskDatabase;
struct RTeskInput;

class CTeskReflectionsWalls : public CReflectionsWalls {
public:
    // The base's parameters, then LogDominantReflector (EInOutError msgParamLacks when
    // missing); a transition band that is not a multiple of 3 is moved down to one, with one
    // counted warning line (msg4139 + msg4140). The point spacing is 1 m; the key
    // LineSourcePointsDistREFLECT is not read.
    CTeskReflectionsWalls(CProgressCounter& progress, const CFreqs& freqs,
                          const CFileNameProcessing& names, CDhmMap& terrain, CdxfMap& buildings,
                          CdxfMapWalls& walls, CGroundMap& groundMap, const CKoordCheck& check,
                          CSourceInputsQuarvel& sources, CReceivInputs& receivers,
                          const CTeskDatabase& database);
    ~CTeskReflectionsWalls() override;

    // ---- Overridden operations, in the base's slot order ----
    // 1.0 m; no parameter is read.
    void ReadPointSpacing() override;
    // Also near the event position of a projectile or a placed detonation.
    bool PointIsRelevant(double x, double y, double z) const override;
    // From the source's emission in the reference band (500 Hz muzzle blast and detonation,
    // 2 kHz projectile bang); 4e-20 without spectrum, trajectory or reference band.
    void SetEnergyThreshold(int32_t source) override;
    // Per-surface factors from the muzzle spectrum and directivity or the detonation
    // spectrum. A projectile bang has no coherent band: ERangeError.
    void DirectFieldCoherent(int32_t source, int32_t band, const AReal& factors, double o,
                             double k) override;
    // The octave around `band`: muzzle blast and detonation as factors; a projectile bang
    // from each surface's bang point.
    void DirectFieldIncoherent(int32_t source, int32_t band, const AReal& factors, double o,
                               double k) override;
    // The current record; per surface the muzzle directivity cosine or the bang point.
    // ERangeError msg4006 for a spectrum or directivity row that does not have the run's
    // band count, ERangeError for a source outside the records.
    void PrepareSource(int32_t source) override;
    // A weapon source is one point: index 2 or more raises EInOutError msg4141. A projectile
    // bang moves the point to the surface's bang point (false when it has none).
    bool MoveSrcOK(int32_t point, int32_t surface, RPointSourceEntry& entry) override;
    // The bang point's position (height above terrain) for a projectile bang.
    void GetSourcePosition(int32_t surface, const CV5& position, CV5& out) override;
    // Copies the entry (no surface is named, so no bang point can be chosen).
    void CopyPointSourceEntry(const RPointSourceEntry& entry, RPointSourceEntry& out) override;
    // Coherent bands, then octaves (the level in the middle band, 0 in the outer two), or the
    // detonation spectrum shifted to the computed transition band.
    void CalcAllBands(int32_t source) override;
    // A weapon result record.
    std::unique_ptr<CLineResult> CreateResult() override;
    // The arrival time into the result's event time; the dominant reflector's line when
    // LogDominantReflector is set; then the base's visibility lists.
    void LogVisibility(int32_t source, int32_t receiver, CLineResult& result) override;
    // Counts octaves above the transition band.
    int64_t ProgressTotal() const override;

    // ---- Added ----
    // Arrival time (s) of the reflection of `source` at receiver `receiver` (from 1) over its
    // shortest path: -1001 without surfaces; the path over no surface at the speed of sound.
    virtual float ReflectionArrivalTime(int32_t source, int32_t receiver);

protected:
    struct RSurfaceEvent {
        int32_t BangIndex = -1; // trajectory point of the bang heard at the surface
        float Cosine = -1.0F;   // muzzle direction to the surface midpoint
    };

    // Bang point index of surface `surface`, -1 when it has none.
    int32_t BangIndexOf(int32_t surface) const;
    // Absolute position of trajectory point `index` of the current record.
    CV3s BangPoint(int32_t index) const;
    // The current record's weapon.
    const RTeskInput& Weapon() const;
    // Muzzle-blast energy factor 10^((directivity + spectrum) / 10) of one band for a surface.
    double MuzzleFactor(int32_t surface, int32_t band) const;
    // Detonation energy factor of one band (0 without spectrum).
    double DetonationFactor(int32_t band) const;
    // The projectile bang's incoherent energy on the patches of every surface it reaches.
    void BangFieldIncoherent(int32_t band);

    bool mLogDominantReflector = false;
    const CTeskDatabase& mDatabase;
    const ASourceInputQuarvel& mShots;
    RSourceInputQuarvel mShot;
    std::vector<RSurfaceEvent> mSurfaceEvents; // index as the surface list
};
