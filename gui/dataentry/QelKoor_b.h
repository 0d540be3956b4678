// The x edit of a coordinate field. It places the edits of y and, for three-dimensional
// fields, h beside itself in its parent the first time the field asks for them.
#pragma once

#include <QPointer>

#include <string>
#include <vector>

#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QelBase_b.h"

class TQelKoor_b : public TQelEdit, public CDoubleVecSource {
public:
    explicit TQelKoor_b(QWidget* parent = nullptr);
    ~TQelKoor_b() override;

    // The shown field's coordinate; false when no field was shown (out untouched).
    bool GetCur(std::vector<double>& out) override;

    // The companion edits, made on the first call (the control then shares its width with
    // them); later calls return the same edits. editH is none without nHasZ. CErrCode 98
    // when an h edit exists without a y edit.
    void GetCtrls(TQelEdit*& editY, TQelEdit*& editH);
    // The y edit; when none exists it is made alone, beside the control.
    TQelEdit* GetCtrlY();

    int nSetVals = 0;         // index in the coordinate registry, 0 = not registered
    bool nHasZ = false;       // a third edit for the height
    CDoubleVecEvent nGetCur;  // installed by the coordinate field
    std::string nDanKey;      // field key

private:
    TQelEdit* MakeCompanion(const char* suffix, int width, int shift);

    QPointer<TQelEdit> mEditY;
    QPointer<TQelEdit> mEditH;
};
