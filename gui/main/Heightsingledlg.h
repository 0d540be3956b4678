// One point's absolute height ("Absoluthöhe anpassen"): the height above ground read-only,
// the absolute height editable; "Liste ..." closes with Cancel and asks the caller for the
// list of the whole page. Modal results: 1 OK, 2 Cancel.
#pragma once

#include <QDialog>

#include <string>

#include "foundation/aku1.h"

class QLineEdit;
class QPushButton;

class TFormHeightSingleDlg : public QDialog {
public:
    explicit TFormHeightSingleDlg(QWidget* parent = nullptr);

    // Stores the point; inside the terrain model the absolute height is terrain plus
    // relative height. Both edits show "%0.2f".
    void AddPoint(double x, double y, double relHeight);
    bool PointIsInsideMap() const;
    // x, y of the stored point and, as z, the height above ground EditRel shows: the point's
    // own while EditAbs holds what it showed, else the last number typed there less the
    // terrain height.
    void GetRelHeight(CV3& point) const;
    bool ListWanted() const { return mListWanted; }

    void EditAbsChange();
    void ButtonOKClick();
    void ButtonCancelClick();
    void ButtonListClick();

    QLineEdit* EditRel;
    QLineEdit* EditAbs;
    QPushButton* ButtonCancel;
    QPushButton* ButtonOK;
    QPushButton* ButtonList;

protected:
    // Escape and the window's close button answer Cancel (2).
    void reject() override;

private:
    double mX = 0, mY = 0, mRel = 0;
    double mNewRel = 0; // what GetRelHeight gives
    double mTerrain = 0;
    double mAbs = 0;
    std::string mShownAbs; // the text AddPoint put into EditAbs
    bool mOutside = true;
    bool mListWanted = false;
};

// Created once at start-up.
extern TFormHeightSingleDlg* FormHeightSingleDlg;
