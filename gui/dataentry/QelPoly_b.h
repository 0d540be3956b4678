// The button of a polygon field: it opens the polygon heights dialog.
#pragma once

#include <string>

#include "gui/dataentry/QelBase_b.h"

class TQelPoly_b : public TQelButton {
public:
    explicit TQelPoly_b(QWidget* parent = nullptr);

    bool nHasZ = false;  // the points have upper-edge heights
    bool nHasH = false;  // the points have lower-edge heights
    bool nRW = false;    // the polygon is written to and read from the project
    bool nRonly = false; // the polygon may not be changed on the map
    std::string nDanKey; // field key
};
