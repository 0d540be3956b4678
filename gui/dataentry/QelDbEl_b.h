// The button of a database-element field: the element comes from the database of its
// database-file control.
#pragma once

#include <string>

#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QelBase_b.h"
#include "gui/dataentry/QelDbPath_b.h"

class TQelDbEl_b : public TQelButton, public CAnsiStringSource {
public:
    explicit TQelDbEl_b(QWidget* parent = nullptr);

    // The shown field's element name; false when no field was shown (out untouched).
    bool GetCur(std::string& out) override;

    TQelDbPath_b* nQelDbPath = nullptr; // the control whose database the element is from
    int nSetString = 0;                 // index in the string registry, 0 = not registered
    CAnsiStringEvent nGetCur;           // installed by the database-element field
    std::string nDanKey;                // field key
};
