// The edit of a number field with the format it shows the number in.
#pragma once

#include <functional>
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

    // Runs when the focus leaves the edit, before OnExit reads it and under the same
    // conditions: a field that takes only some numbers puts its previous value back there
    // and says why, so that OnExit reads a value the field takes.
    std::function<void()> OnCheckExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
