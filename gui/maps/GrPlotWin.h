// The projectile-path plot: for the source being edited, the vertical section between muzzle
// and target with the terrain, the terrain with buildings and the projectile's flight path
// (or the straight line for a weapon without ballistic model), in a modal window.
#pragma once

#include <QDialog>

class QPushButton;
class TUplot_b;

// The modal window: the plot covers the whole client area; its cancel button only gives the
// Escape key its meaning (result 2).
class TGrPlotWin : public QDialog {
public:
    explicit TGrPlotWin(QWidget* parent = nullptr);
    void reject() override { done(2); }

    TUplot_b* Uplot;
    QPushButton* CancelButton;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// Created at start-up, or by the plot on its first use.
extern TGrPlotWin* GrPlotWin;

// Reads muzzle, target, weapon database and weapon of the shown source through the accessor
// registries and shows the plot modally. Any failure ends it silently; an unknown weapon and
// a failed trajectory are reported in boxes. A target at the muzzle's plan position (a
// charge) shows the window with a note in the plot area instead of a path.
void PlotProjectilePath();
