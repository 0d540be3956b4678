// The records in which one source-receiver result travels through the kernel: the band
// results of one path, their grouping per weather situation, named level rows and the result
// object of one source at one receiver, with the routines that initialise, copy and combine
// them. Band arrays hold one value per band (dB); the routines keep no state (any thread).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/OpMode.h"
#include "foundation/aku1.h"

// Band result of one calculation path (one source point, one receiver, one situation).
struct RDremoResult {
    // Auxiliary value the engine stores with the pair; the initialisers leave it alone.
    float Aux = 0.0F;
    bool Flag = false;
    // Not calculated: beyond the maximum distance (combined line record: no point contributed).
    bool OutOfRange = false;
    // Combined line record: at least one point source was left out.
    bool Partial = false;
    std::string RcvName;
    std::string SrcName;
    // Name of the mirrored source in reflection calculations; empty otherwise.
    std::string SubSrcName;
    AReal L1m;
    AReal Adiv;
    AReal Aatm;
    AReal AatmMeteo;
    AReal AgrBa;
    AReal AgrBaMeteo;
    AReal Afol;
    AReal AfolMeteo;
    AReal Ages;
    AReal AgesMeteo;
    // Seconds from source to receiver.
    double PropagationTime = 0.0;
};
using ADremoResult = std::vector<RDremoResult>;

// The results of one weather situation, one record per point source.
struct RDremoResultMeteo {
    std::string Name;
    ADremoResult Results;
};
using ADremoResultMeteo = std::vector<RDremoResultMeteo>;

struct RlevelResult {
    std::string Name;
    AReal Levels;
};
using AlevelResult = std::vector<RlevelResult>;

// Weather-weighted levels of the three periods of the day. The plain numeric fields after
// the rows belong to the kernel; no routine here reads or copies them.
struct RlevelResultMeteo {
    std::string Name;
    AReal Day;
    AReal Evening;
    AReal Night;
    double Value1 = 0.0;
    double Value2 = 0.0;
    double Value3 = 0.0;
};
using AlevelResultMeteo = std::vector<RlevelResultMeteo>;

// Every flag false, names and band arrays empty, propagation time 0.
RDremoResult MakeEmptyDremoResult();
// Flag and OutOfRange false (Partial and Aux untouched), names empty, the six basic arrays
// nBands zeros; the four weather arrays likewise when the mode's current METEO switch is on,
// else empty; propagation time 0. ERangeError for a negative nBands.
void InitDremoResult(const COperationMode& mode, RDremoResult& r, int64_t nBands);

// Deep copies. The record form copies Flag, OutOfRange, the names, the ten arrays and the
// propagation time; Aux and Partial of the copy stay 0 and false.
RDremoResult CopyDremoResult(const RDremoResult& a);
ADremoResult CopyDremoResult(const ADremoResult& a);
ADremoResultMeteo CopyDremoResult(const ADremoResultMeteo& a);
// The same with x added to every element of the nine attenuation arrays (L1m unchanged);
// these forms do not carry Flag. Each array is shifted over its own length.
RDremoResult CopyDremoResult(const RDremoResult& a, double x);
ADremoResult CopyDremoResult(const ADremoResult& a, double x);
ADremoResultMeteo CopyDremoResult(const ADremoResultMeteo& a, double x);

RlevelResult CopyLevelResult(const RlevelResult& a);
AlevelResult CopyLevelResult(const AlevelResult& a);
// Name and the three rows; the plain numeric fields of the copy stay 0.
RlevelResultMeteo CopyLevelResult(const RlevelResultMeteo& a);
AlevelResultMeteo CopyLevelResult(const AlevelResultMeteo& a);

// Adiv + Aatm + AgrBa + Afol per band; EMathError "jstd" when two operands differ in length.
AReal Atotal(const RDremoResult& r);
// Adiv + AatmMeteo + AgrBaMeteo + AfolMeteo per band; EMathError "jstd" likewise (so a
// record initialised outside METEO with bands fails).
AReal AtotalMeteo(const RDremoResult& r);

// Level of one band under a weather situation: ldir the direct level of the basic
// calculation, s1..s3 the lateral, bottom and transmission attenuations after KeepMinimum,
// agesMeteo and ages the situation's and the basic total attenuation. A weather loss lowers
// the level; a weather gain raises it unless a screening gain at least as large is kept.
double LdirWithMeteoFrom(double ldir, float s1, float s2, float s3, double agesMeteo, double ages);

// Copy of d in which a negative element becomes 0 where a or b is smaller than it; c is not
// used. EMathError "jstd" when a or b differs from d in length.
AReal MeteoEffectFrom(const Asingle& a, const Asingle& b, const Asingle& c, const AReal& d);

// Keeps the smallest value and sets the others to 0; of equal values the earlier one
// stays. The element-wise forms need arrays of one length (EMathError "jstd").
void KeepMinimum(float& a, float& b, float& c);
void KeepMinimum(float& a, float& b, float& c, float& d);
void KeepMinimum(double& a, double& b, double& c);
void KeepMinimum(double& a, double& b, double& c, double& d);
void KeepMinimum(Asingle& a, Asingle& b, Asingle& c);
void KeepMinimum(Asingle& a, Asingle& b, Asingle& c, Asingle& d);
void KeepMinimum(AReal& a, AReal& b, AReal& c);
void KeepMinimum(AReal& a, AReal& b, AReal& c, AReal& d);

// d + a + b + c per element (in double); EMathError "jstd" when a length differs from d's.
AReal SumUp(const AReal& d, const Asingle& a, const Asingle& b, const Asingle& c);

// Result of one source at one receiver. The kernel derives its weapon result from it and
// overrides both virtual operations (calling the inherited MiniumInit first).
class CLineResult {
public:
    CLineResult() = default;
    virtual ~CLineResult() = default;
    CLineResult(const CLineResult&) = delete;
    CLineResult& operator=(const CLineResult&) = delete;

    // Resets every field to its initial state with n situation entries, each named "NOP"
    // with one empty record. ERangeError for a negative n.
    virtual void MiniumInit(int64_t n);
    // A new object with Aux, the flags and the names copied and the situation entries and
    // level lists deep-copied; the three indices keep the new object's 0.
    virtual std::unique_ptr<CLineResult> CopyLineResult() const;

    float Aux = 0.0F;
    bool Flag = false;
    // The source is out of range of the receiver.
    bool OutOfRange = false;
    // Every point source contributed (a combined result with some point left out has it
    // false); false after MiniumInit.
    bool Complete = false;
    std::string RcvName;
    std::string SrcName;
    std::string GroundTypeName;
    int32_t SrcIndex = 0;
    int32_t RcvIndex = 0;
    int32_t ThreadSlot = 0;
    ADremoResultMeteo Meteo;
    AlevelResult Levels;
    AlevelResultMeteo LevelsMeteo;
    AlevelResult Levels2;
    AlevelResult Levels3;
    AlevelResult Levels4;

protected:
    // Copies the base fields of CopyLineResult into `target` (for the overrides).
    void CopyBaseInto(CLineResult& target) const;
};
