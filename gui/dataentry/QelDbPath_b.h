// The button of a database-file field. It keeps the element dialog that the field makes and,
// when that dialog has no parent, frees it with itself (nothing else would: the program's
// forms go before its end, and the dialog with them).
#pragma once

#include <QDialog>
#include <QPointer>

#include <string>

#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QelBase_b.h"

class TQelDbPath_b : public TQelButton, public CAnsiStringSource {
public:
    explicit TQelDbPath_b(QWidget* parent = nullptr);
    ~TQelDbPath_b() override;

    // The shown field's file name; false when no field was shown (out untouched).
    bool GetCur(std::string& out) override;

    // The element dialog, none until the field gives it one.
    QDialog* ElementDialog() const { return mElementDialog.data(); }
    void SetElementDialog(QDialog* dialog) { mElementDialog = dialog; }

    int nSetString = 0;         // index in the string registry, 0 = not registered
    int nGetQelDb = 0;          // index in the database registry
    bool nHasBasePath = false;  // the file name is stored relative to the project folder
    bool nRW = false;           // written to and read from the project
    CAnsiStringEvent nGetCur;   // installed by the database-file field
    CAnsiStringEvent nSelectEl; // the element choice the element buttons call
    std::string nDanKey;        // field key

private:
    QPointer<QDialog> mElementDialog;
};
