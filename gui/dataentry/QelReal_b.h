// The edit of a number field with the format it shows the number in.
#pragma once

#include <string>

#include "base/Numbers.h"
#include "gui/dataentry/QelBase_b.h"

class TQelReal_b : public TQelEdit {
public:
    explicit TQelReal_b(QWidget* parent = nullptr);

    TFloatFormat nFormat = ffGeneral;
    int nPrecision = 6;
    int nDigits = 0;
    double nMin = -1000000; // kept with the form; nothing reads it
    double nMax = 1000000;  // kept with the form; nothing reads it
    std::string nDanKey;    // field key
};
