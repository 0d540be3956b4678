// The calculation modes of the shooting-noise kernel: the modes of COperationMode plus the
// run kind, receiver points ("P") or raster ("R"). The kernel accepts only the four mode
// words or sets of the letters B, M, F, R; run-kind texts come from the catalogue.
#pragma once

#include <string>

#include "foundation/OpMode.h"

class COpModeQuarvel : public COperationMode {
public:
    // `runKind` "P" or "R" (any case) sets the run kind; any other kind gives false at once
    // and leaves the modes as they were. Then the base rules select the modes of `modeText`;
    // the text must also be a mode word or consist of the letters B, F, M, R alone ("STD" and
    // other characters give false, the base selection staying set).
    bool SetOperationMode(const std::string& runKind, const std::string& modeText) override;
    // The base condition and exactly one run kind.
    bool CurrentOpModeOK() const override;
    // The run-kind text (msg4123 "Punkt", msg4124 "Raster", msg4125 when the two flags are
    // equal) directly followed by the base text: "PunktBASIC".
    std::string CurrentOpModeStr() const override;
    // The base list with the run-kind text in front of every entry.
    Astring AllOpModeStr() const override;

    // The run kind is raster ("R").
    bool mRaster = false;
    // The run kind is receiver points ("P").
    bool mPoint = false;

private:
    std::string RunKindText() const;
};
