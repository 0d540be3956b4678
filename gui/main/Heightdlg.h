// The list of absolute heights ("Absoluthöhen anpassen"): for the points of a browser page,
// name, height above ground and terrain height plus that height; the user sets an absolute
// height for the selected lines and the heights above ground follow. Points where the terrain
// model knows no height are shown "ohne Karte" and are never changed. Modal results: 1 OK,
// 2 Cancel; the caller sets the caption before each use.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class TFormHeightDlg : public QDialog {
public:
    explicit TFormHeightDlg(QWidget* parent = nullptr);

    void ClearPoints();
    // Appends the point; without a loaded terrain or outside it the absolute height is the
    // relative one and the point is outside.
    void AddPoint(const std::string& name, double x, double y, double relHeight);
    // No point, or a single point without a name.
    bool NoPointsAdded() const;
    bool PointsAreInsideMap() const;
    // The line selected when shown; -1 none.
    void SetSelectedItem(int32_t index);
    void GetRelHeights(AReal& heights) const;

    void FormShow();
    void ButtonModifyHeightsClick();

    QListWidget* ListBoxHeights;
    QLineEdit* EditHeight;
    QPushButton* ButtonModifyHeights;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

protected:
    // Escape and the window's close button answer Cancel (2).
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    struct Point {
        std::string name;
        double x = 0, y = 0;
        double absHeight = 0;
        double relHeight = 0;
        double terrain = 0;
        bool outside = false;
    };
    std::string LineOf(const Point& p) const;

    std::vector<Point> mPoints;
    double mMaxAbsHeight = 0;
    int32_t mSelected = -1;
};

// The terrain height at (x, y) from the front end's relief facade; false without a facade
// or outside its terrain model.
bool TerrainHeightAt(double x, double y, double& h);

// The height above ground of a point at `absolute` over terrain at `terrain`: of the numbers
// that give `absolute` back when the terrain height is added, the one of fewest digits (524.5
// over 520.1 is 4.4, not the 4.3999999999999773 of the subtraction).
double RelativeHeightFor(double absolute, double terrain);

// Created once at start-up.
extern TFormHeightDlg* FormHeightDlg;
