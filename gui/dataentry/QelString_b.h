// The edit of a text field.
#pragma once

#include <string>

#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QelBase_b.h"

class TQelString_b : public TQelEdit, public CAnsiStringSource {
public:
    explicit TQelString_b(QWidget* parent = nullptr);

    // The shown field's text; false when no field was shown (out untouched).
    bool GetCur(std::string& out) override;

    CAnsiStringEvent nGetCur; // installed by the text field
    std::string nDanKey;      // field key
    bool nComment = false;    // the text is a comment line of the project file
};
