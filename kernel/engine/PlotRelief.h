// The terrain-section plot of the engine: the vertical section of a pair and the sound
// paths found over it (direct path and ground reflections), appended as text blocks to the
// run's plot file for checking small cases. Plot level (parameter PlotRelief): 0 off, 1 the
// section only, 2 the section and the paths, 3 the paths only. One object per propagation
// calculator; the file is shared by all jobs, so writing happens under the global lock.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/aku1.h"

class CFreqs;
class CGroundReliefSegmented;

class CPlotRelief {
public:
    // Keeps the section and the band grid (not owned).
    CPlotRelief(int32_t plotLevel, const CGroundReliefSegmented& section, const CFreqs& freqs,
                std::string plotFileName);

    // The names written in the next block's header.
    void SetNames(const std::string& levelLabel, const std::string& sourceName,
                  const std::string& receiverName);

    // Adds the path's lines to the collected text: a reflected entry with its image index
    // and reflector line, or the direct path (k 1000000, sigma 0, a = b = (0, 0)). A reflected entry equal to the last one (same k, same points) repeats only
    // its reflector line.
    void AppendPath(const AV2& path, int32_t k, double sigma, const CV2& a, const CV2& b);

    // Appends one block to the plot file: header lines, the section (levels 1 and 2) and
    // every path collected since construction (levels 2 and 3). A file that cannot be
    // opened is skipped silently.
    void Plot() const;
    // Plot when the level is not 0.
    void PlotIfOn() const;

    int32_t PlotLevel() const { return mPlotLevel; }
    const std::string& Collected() const { return mText; }

private:
    int32_t mPlotLevel;
    std::string mText;
    std::string mLevelLabel;
    std::string mSourceName;
    std::string mReceiverName;
    const CFreqs& mFreqs;
    std::string mPlotFileName;
    const CGroundReliefSegmented& mSection;
    AV2 mLastPath;
    int32_t mLastIndex = 0;
};
