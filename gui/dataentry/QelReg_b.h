// The label of a register page: it describes the page's element group (single element, map
// pens, drawing form, project key).
#pragma once

#include <QLabel>

#include <string>

#include "gui/dataentry/QtColors.h"

class TQelReg_b : public QLabel {
public:
    explicit TQelReg_b(QWidget* parent = nullptr);

    bool nSinglePage = false; // the group holds exactly one element
    TPen nPen;                // pen of the group's elements on the map
    TPen nPenH;               // pen of the current element
    int nCharSize = 0;        // size of the cross drawn for a one-point element
    int nArrows = 0;          // arrows on drawn lines: 0 none, 1 at the end, 2 along the line
    bool nCycle = false;      // outlines are drawn closed
    bool nRW = false;         // the group is written to and read from the project
    std::string nDanKey;      // group key in the project file
};
