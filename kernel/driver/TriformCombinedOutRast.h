// The combination of raster runs: the receivers are the cells of a regular raster, and per
// weapon source one LAFmax grid and one LAE grid per weather period (tenths of dB, -1000
// where no value) become one layer of the noise-map files (.wlm); with TeskWriteDetailsR a
// text table per period lists every cell's values. Grids are reset before each weapon
// source, so a layer never shows another weapon's level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/driver/TriformCombinedOutputs.h"
#include "terrain/Aku4.h"

using AGridInt = std::vector<int32_t>;

class CTriformCombinedOutRast : public CTriformCombinedOutputs {
public:
    using CTriformCombinedOutputs::CTriformCombinedOutputs;
    // A helper of `main` (see the base's helper constructor) with its raster.
    explicit CTriformCombinedOutRast(const CTriformCombinedOutRast& main, RHelperOf helperOf);
    // A helper of this object, of its own class (a class that combines in its own way makes
    // its own helpers).
    virtual std::unique_ptr<CTriformCombinedOutRast> CreateHelper() const;

    // Groups outer, receivers inner; one layer per group. ERangeError of C2dScale::Init for
    // a raster without cells or with more than 2^31 - 1 of them.
    bool CombineAll() override;
    void WriteRunInfoToOutputs(int32_t entries, int32_t receivers, int32_t situations,
                               const std::string& elapsed) override;
    // The map header (the slot of the table header): `detail` is the map kind, `captions`
    // is not used.
    void WriteTableHeader(const std::string& file, const std::string& detail,
                          const std::string& period, bool captions) override;
    void WriteTableHeaders() override;
    // Raster runs have no detail files.
    void WriteDetails(int32_t entry, int32_t receiver, const RDremoResultPlus& record,
                      const std::string& file) override;
    // Stores LAE and LAFmax (tenths of dB, halves to even) in the grids of the code's period.
    // A receiver outside the raster is warned about (msg4246, counted) and stores nothing.
    void WriteResultLine(int32_t groupStart, int32_t receiver, double elevation, int32_t code,
                         float laeMuzzle, float laeBang, float laeDetonation, float lae,
                         float lafMax) override;
    void AppendInputFilesToOutputs() override;

    // ---- Appended slots, in their order ----

    virtual void WriteMapLayer(const std::string& file, int32_t groupStart, const AGridInt& grid);
    virtual void WriteMapLayers(int32_t groupStart);
    virtual void WriteRasterTableHeader(const std::string& file);
    virtual void WriteRasterTableRows(const std::string& file, int32_t groupStart,
                                      const AGridInt& lae, const AGridInt& lafMax);

    // The map header under its own name.
    void WriteMapHeader(const std::string& file, const std::string& kind,
                        const std::string& period)
    {
        WriteTableHeader(file, kind, period, false);
    }

    const C2dScale& Scale() const { return mNoiseMapAddr; }
    // Grids of a period (cPeriodDay .. cPeriodNight).
    const AGridInt& GridMaxAF(int32_t period) const { return mNoiseMapMaxAF[period]; }
    const AGridInt& GridLAE(int32_t period) const { return mNoiseMapMaxLAE[period]; }

protected:
    std::string TimeFileOf(int32_t code) const override;
    std::string MaxAFFileOf(int32_t code) const;
    std::string LaeFileOf(int32_t code) const;
    std::string TextFileOf(int32_t code) const;
    // Every cell of the six grids -1000.
    void ResetGrids();
    // One layer of the given grids into the files of `code`, and its table rows.
    void WriteLayersOf(int32_t code, int32_t groupStart, const AGridInt& lae,
                       const AGridInt& lafMax);

    // The receivers of the current group, spread over the workers of the thread slots, each
    // with a helper of its own; this object then takes over their cells and warnings in
    // receiver order and steps the progress. The receivers of a raster are independent of
    // each other, and their reading and combining is most of the combination's time.
    void CombineReceiversInParallel(int32_t groupStart,
                                    std::vector<std::unique_ptr<CTriformCombinedOutRast>>& helpers);
    // The receivers of the current group one after the other.
    void CombineReceivers(int32_t groupStart);
    // Takes over the steps a helper left.
    void ApplyDeferred(const ADeferredSteps& steps);
    // Steps the progress by one receiver, with the status and console line now and then.
    void StepReceiver();

    AGridInt mNoiseMapMaxAF[3];
    AGridInt mNoiseMapMaxLAE[3];
    C2dScale mNoiseMapAddr;
};
