// The internal-data file (".wli"): every intermediate band result of a pair as a text block,
// for checking a calculation by hand. Each write opens the file for appending and closes it;
// the row writers hold the global lock from opening to closing, so blocks written by job
// threads never interleave. Text is Windows-1252 with CR LF, numbers with a point.
#pragma once

#include <cstdint>
#include <string>

#include "acoustics/DremoRecords.h"
#include "foundation/aku1.h"
#include "runservices/RunOutputNames.h"

class CFileNameProcessingQuarvel;
class CFreqs;
class TextFile;

// The shot event and weapon values of a row block, besides the band result.
template <class Array>
struct RInternalRowValues {
    int32_t ModeIndex = -1;   // 0 BASIC .. 3 REFLECT; -1 the current mode
    int32_t EventKind = 0;    // 0 muzzle blast, 1 projectile bang, 2 detonation
    Array Abuild;
    Array Atransm;
    Array Abottom;
    Array Alateral;
    Array Dc;
    bool Shadow = false;      // acoustic shadow: Afol meteo was copied
    int32_t TrajectoryIndex = -1;
    float CharFreq = 0.0F;
    float Lesbb = 0.0F;
    float EmissionAngle = 0.0F;   // degrees
};

// The file's name (InternalFileName) is in runservices/RunOutputNames.h, with every other
// name a run writes.
// Opens the file for appending (created when missing); EInOutError (msgWriteErr) on failure.
void OpenInternalFile(TextFile& file, const CFileNameProcessingQuarvel& fileNames);
// The frequency header of a mode (nominal and effective frequencies), under the global lock;
// true when both lines were written.
bool WriteInternalHeader(const CFileNameProcessingQuarvel& fileNames, const CFreqs& freqs);
// One row block of a band result (without the situation line). EInOutError when the file
// cannot be opened or written; the lock is released first.
void WriteInternalRow(const CFileNameProcessingQuarvel& fileNames,
                      const RInternalRowValues<Asingle>& values, const RDremoResult& result,
                      const std::string& receiverName, const std::string& sourceName,
                      const std::string& title);
// The same for a situation entry: its name line, then the values of its first record.
void WriteInternalRowMeteo(const CFileNameProcessingQuarvel& fileNames,
                           const RInternalRowValues<Asingle>& values,
                           const RDremoResultMeteo& entry, const std::string& receiverName,
                           const std::string& sourceName, const std::string& title);
// WriteInternalRow with the five arrays in double precision.
void WriteInternalRowD(const CFileNameProcessingQuarvel& fileNames,
                       const RInternalRowValues<AReal>& values, const RDremoResult& result,
                       const std::string& receiverName, const std::string& sourceName,
                       const std::string& title);
