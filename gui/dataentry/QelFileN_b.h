// The button of a file-name field: the path on one line, elided in its middle, and whole in
// the hint.
#pragma once

#include <string>

#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QelBase_b.h"

class TQelFileN_b : public TQelButton, public CAnsiStringSource {
public:
    explicit TQelFileN_b(QWidget* parent = nullptr);

    // The shown field's file name; false when no field was shown (out untouched).
    bool GetCur(std::string& out) override;

    std::string nExtension = "*"; // extension offered by the open-file dialog
    int nSetString = 0;           // index in the string registry, 0 = not registered
    CAnsiStringEvent nGetCur;     // installed by the file-name field
    std::string nDanKey;          // field key
};
