/*
 * Draws a vertical section along the line from muzzle to target: height over horizontal distance.
 * PlotProjectilePath runs Plot, which collects its input step by step and gives up at the first
 * piece that is absent. Terrain profiles come from the map, ballistic codes from the weapon
 * catalogue, and the finished curves go to the plot of one window that is kept for later calls.
 * The profile's end heights replace the heights read with the points, so it has to be fetched
 * before the trajectory is calculated.
 */
#include "gui/maps/GrPlotWin.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <cmath>
#include <string>
#include <vector>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/core/CheckedMath.h"
#include "gui/core/GrBal_b.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/WindowTitleWidth.h"
#include "gui/maps/QelMap.h"
#include "gui/maps/uplot_b.h"

TGrPlotWin* GrPlotWin = nullptr;

TGrPlotWin::TGrPlotWin(QWidget* parent) : QDialog(parent)
{
    setObjectName("GrPlotWin");
    resize(428, 294);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Created before Uplot, so the plot, a later sibling of the same parent, is stacked above it
    // and hides it.
    CancelButton = new QPushButton(ToQString("(wird \xFC" "berdeckt, nur f\xFCr ESC Taste)"), this);
    CancelButton->setObjectName("CancelButton");
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });
    Uplot = new TUplot_b(this);
    Uplot->setGeometry(rect());
    // Its title is the plot's legend: shown whole in every language.
    KeepTitleWhole(*this);
}

void TGrPlotWin::resizeEvent(QResizeEvent* event)
{
    // Qt delays the resize event of a hidden widget until it is shown, so the resize in the
    // constructor does not reach this before Uplot exists.
    QDialog::resizeEvent(event);
    Uplot->setGeometry(rect());
}

namespace {

// A coordinate accessor's point with its height; false without one.
bool PointAt(int32_t index, CV3& point)
{
    std::vector<double> v;
    if (!GetCurKoor(index, v) || v.size() != 3)
        return false;
    point = CV3{v[0], v[1], v[2]};
    return true;
}

void Plot()
{
    if (GrPlotWin == nullptr)
        GrPlotWin = new TGrPlotWin(nullptr);
    CV3 muzzle, target;
    if (!PointAt(1, muzzle) || !PointAt(2, target))
        return;
    std::string database, weapon;
    if (!GetCurString(3, database) || !GetCurString(4, weapon))
        return;
    if (database.empty() || weapon.empty())
        return;
    HandObstaclesToRelief();
    // A source whose target lies at its muzzle (a charge) has no section to show.
    const bool charge = muzzle.x == target.x && muzzle.y == target.y;
    // For a charge these stay empty, and its branch returns before any of them is read.
    AV2 sourceReceiver, bare, optimized, withBuildings;
    if (!charge)
        CQelMap::Instance().GetReliefs(muzzle, target, sourceReceiver, bare, optimized, withBuildings, false);
    // Looked up before the charge is handled, so an unknown weapon gives its box for a charge too.
    CBalel catalogue;
    catalogue.Open(database);
    bool found = false;
    catalogue.Find(weapon, found);
    if (!found) {
        BoxOK(weapon + " " + msg8392.Text(), msg8393.Text());
        return;
    }
    TUplot_b& plot = *GrPlotWin->Uplot;
    if (charge) {
        // The window says so instead of showing an empty picture.
        plot.Clear();
        plot.SetNote(msg8394a.Text());
        plot.SetType(0);
        plot.Plot("m", "m");
        GrPlotWin->setWindowTitle(ToQString(msg8394.Text()));
        GrPlotWin->exec();
        return;
    }
    // The two ends' absolute heights; a profile without them ends the plot.
    if (sourceReceiver.size() < 2)
        return;
    // The profile runs from muzzle to target with the height in y, so its first and last points
    // give the two ends.
    muzzle.z = sourceReceiver.front().y;
    target.z = sourceReceiver.back().y;
    const double d = checked::Hypot(target.x - muzzle.x, target.y - muzzle.y);
    AV2 section;
    if (catalogue.GetModel() == 1) {
        AV3 path;
        AReal times, speeds;
        CV3 direction;
        const auto& codes = catalogue.mBalCodes;
        // The first three codes go in unchanged both times; only when the call with 0 fails is it
        // repeated with 1.
        bool ok = CalcTrajectory(muzzle, target, codes[0], codes[1], codes[2], 0, path, times, speeds, direction);
        if (!ok)
            ok = CalcTrajectory(muzzle, target, codes[0], codes[1], codes[2], 1, path, times, speeds, direction);
        if (!ok) {
            std::string text;
            GetBalLibMessage(text);
            BoxOK(text, msg8393.Text());
            return;
        }
        if (path.size() < 2)
            return;
        // Path points at or beyond the target distance are dropped and the target itself closes
        // the curve. With d = 100 and points at 0, 40, 80 and 120, the section has 0, 40, 80 and
        // then 100 at the target's height.
        for (const CV3& p : path) {
            const double r = checked::Hypot(p.x - muzzle.x, p.y - muzzle.y);
            if (r >= d)
                break;
            section.push_back(CV2{r, p.z});
        }
        section.push_back(CV2{d, target.z});
    } else {
        section = {CV2{0, muzzle.z}, CV2{d, target.z}};
    }
    // The window is reused, so the curves of the previous call have to go first.
    plot.Clear();
    plot.Add(withBuildings, psSolid, clRed);
    plot.Add(bare, psSolid, clMaroon);
    plot.Add(section, psSolid, clBlue);
    plot.SetType(0);
    plot.Plot("m", "m");
    GrPlotWin->setWindowTitle(ToQString(msg8394.Text()));
    GrPlotWin->exec();
}

} // namespace

void PlotProjectilePath()
{
    try {
        Plot();
    } catch (...) {
        // Every failure ends the plot without a message.
    }
}
