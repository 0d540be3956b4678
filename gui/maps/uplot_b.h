// A small x-y plot panel: polylines and markers of metre or frequency data with a frame,
// ticks, tick labels with SI prefixes and axis units, linear or with a logarithmic x axis of
// octave ticks. The terrain profile and the projectile-path plot show it in a modal dialog.
#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "gui/dataentry/QtColors.h"

class QLabel;
class QPushButton;
class QTimer;

// Marker styles: odd values the large variant of the even one below; from 20 on nothing.
enum CPstyle : int32_t {};
// Line series take the VCL pen styles TPenStyle of gui/dataentry/QtColors.h.
// 0 linear axes, 1 logarithmic x axis with octave ticks.
using TPlotType = int32_t;

// Data range and its transform to image pixels.
struct RPlotFrame {
    static constexpr int32_t cLeft = 45, cTop = 30, cRight = 20, cBottom = 30;

    bool dirty = true;
    bool valid = false;
    bool hasRange = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool logX = false;
    bool logY = false;
    int32_t width = 0, height = 0;
    int32_t originX = 0, originY = 0;
    double scaleX = 0, scaleY = 0;

    // Extends the range by a point (the first sets it).
    void Extend(double x, double y);
    // Recomputes the transform when dirty.
    void Update();
    // The pixel of a data point; (0, 0) with an invalid transform.
    void ToPixel(double x, double y, int32_t& px, int32_t& py);
};

// Ticks of a linear axis from vMin to vMax: step 10^e with e = floor(log10((vMax - vMin) / 3)),
// label exponent p = floor(e / 3) * 3; the ticks are k * step for every whole k from
// ceil(vMin / step - 1e-9) to floor(vMax / step + 1e-9), so that a rounding in the quotient
// drops no tick at either end. False, with no ticks, for a range of no width (or not
// finite): such an axis is drawn without ticks.
bool LinearTicks(double vMin, double vMax, std::vector<double>& ticks, int32_t& p);
// The SI prefix of an exponent ("" for 0, "1e" + p for one without a prefix).
std::string SiPrefix(int32_t p);
// v * 10^-p to the nearest whole number, halves upward.
std::string TickLabel(double v, int32_t p);

class TUplot_b : public QWidget {
public:
    struct CLine {
        AV2 points;
        bool markers = false;
        CPstyle marker{};
        TPenStyle pen = psSolid;
        TColor color = clBlack;
    };
    struct CPoint {
        CV2 position;
        CPstyle marker{};
        TColor color = clBlack;
    };

    explicit TUplot_b(QWidget* owner);

    void Clear();
    void Add(const AV2& points, TPenStyle pen, TColor color);
    void Add(const AV2& points, CPstyle marker, TColor color);
    void Add(double x, double y, CPstyle marker, TColor color);
    void Add(const CV2& p, CPstyle marker, TColor color);
    void SetType(TPlotType type);
    void Plot(const std::string& xUnit, const std::string& yUnit);
    // A line of text shown in the middle of the plot area, over whatever is drawn (the
    // reason why there is nothing to show); Clear empties it.
    void SetNote(const std::string& note) { mNote = note; }
    const std::string& Note() const { return mNote; }

    void paint_();
    void CreateDestImage();
    // The repaint timer's tick: bare code 66 when the sender is no timer.
    void start_paint(QObject* sender);
    // Starts the repaint delay; a running delay is not restarted.
    void delay_paint();

    // The picture last painted.
    const QImage& Picture() const { return mPicture; }
    // The texts of the last painting (units, tick labels, note) with the box each covers.
    struct RDrawnText {
        QRect box;
        std::string text;
    };
    const std::vector<RDrawnText>& DrawnTexts() const { return mDrawnTexts; }
    QTimer* Timer() const { return mTimer; }

    std::vector<CLine> mLines;
    std::vector<CPoint> mPoints;
    std::string mXUnit, mYUnit;
    TPlotType mType = 0;
    RPlotFrame mFrame;
    QLabel* mImage = nullptr;
    QTimer* mTimer = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage mPicture;
    std::string mNote;
    std::vector<RDrawnText> mDrawnTexts;
};

// The modal dialog of the terrain profile: the plot covers the whole client area; its cancel
// button only gives the Escape key its meaning.
class TUplotDlg : public QDialog {
public:
    explicit TUplotDlg(QWidget* parent = nullptr);
    TUplot_b* Uplot;
    QPushButton* CancelButton;

    // Escape and closing the window answer 2, as the covered cancel button does.
    void reject() override { done(2); }

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// Created once at start-up; the map's terrain profile shows in it (the map makes one when
// the start-up has not).
extern TUplotDlg* UplotDlg;
