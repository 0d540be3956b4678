// Terrain-section plot: text blocks with TAB-separated numbers (decimal point) and CR LF
// line ends, appended under the global lock because every job writes to the one file.

#include "kernel/engine/PlotRelief.h"

#include <utility>

#include "acoustics/Ground.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/Log.h"
#include "foundation/Points.h"
#include "foundation/TextFile.h"
#include "foundation/ThreadMachine.h"
#include "terrain/DhmMap.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

// Collects the sound paths of a pair as text and writes them as one block to the shared plot file.
// AppendPath extends mText and remembers the last path and index, so that a further reflector on
// the same path adds just its own line. Plot then writes the header, the section and the collected
// text as the plot level asks. SetNames has to run before Plot for the header to carry the names.
// Plot leaves the collected text in place, so a second call writes the same paths again.
const char* cCrLf = "\r\n";

// Compares coordinates exactly, without tolerance: a path that differs in the last bit is written
// out in full.
bool SamePath(const AV2& a, const AV2& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

std::string PointText(const CV2& p)
{
    return Format("%0:1.2f\t/\t%1:1.2f", {p.x, p.y});
}

std::string ReflectorText(const CV2& p)
{
    return Format("%0:7.2f\t/\t%1:7.2f\t;\t", {p.x, p.y});
}

// Position, height and name: at least 4 characters and 15 decimals per number.
std::string PlaceText(const CV2& abs, double height, const std::string& name)
{
    return Format("%0:4.15f\t%1:4.15f\t%2:4.15f\t", {abs.x, abs.y, height}) + name;
}

} // namespace

CPlotRelief::CPlotRelief(int32_t plotLevel, const CGroundReliefSegmented& section,
                         const CFreqs& freqs, std::string plotFileName)
    : mPlotLevel(plotLevel), mFreqs(freqs), mPlotFileName(std::move(plotFileName)), mSection(section)
{
}

void CPlotRelief::SetNames(const std::string& levelLabel, const std::string& sourceName,
                           const std::string& receiverName)
{
    mLevelLabel = levelLabel;
    mSourceName = sourceName;
    mReceiverName = receiverName;
}

void CPlotRelief::AppendPath(const AV2& path, int32_t k, double sigma, const CV2& a, const CV2& b)
{
    // Told apart by the index, not by the reflector's height: a reflector starting at height
    // 0 is still a reflection.
    const bool reflected = k != 1000000;
    const bool same = reflected && k == mLastIndex && SamePath(path, mLastPath);
    if (!same && !path.empty()) {
        mText += cCrLf;
        mText += (reflected ? msg1293 : msg1294).Text();
        mText += "\t" + PointText(path[0]);
        for (std::size_t i = 1; i < path.size(); ++i) {
            // The reflection lies between points k and k + 1, so the second half starts on a new
            // line at point k + 1. With k = 1 the break comes before path[2]. The direct path's k
            // of 1000000 lies beyond the indices of a normal path, so it stays on one line.
            if (static_cast<int64_t>(i) - 1 == k)
                mText += std::string(cCrLf) + msg1295.Text() + "\t";
            else
                mText += "\t;\t";
            mText += "\t" + PointText(path[i]);
        }
        mText += cCrLf;
        if (reflected)
            mText += "Imirr:\t" + Format("%d", {k}) + cCrLf;
    }
    // Stands outside the block above, so the reflector line is written for a repeated path too.
    if (reflected) {
        mText += msgReflector.Text() + ":\t" + ReflectorText(b) + ReflectorText(a) +
                 Format("Sigma:\t%7.2f", {sigma}) + cCrLf;
    }
    // The direct path is remembered as well, so a reflected entry that follows it is written in
    // full.
    mLastPath = path;
    mLastIndex = k;
}

void CPlotRelief::Plot() const
{
    // Declared before the file object, so it is destroyed after it: the lock is still held when
    // `t` goes away, on the early returns too.
    CGlobalLock lock;
    TextFile t;
    // A section that was never attached to a terrain has nothing to draw.
    if (mSection.mRelief == nullptr || mSection.mDhm == nullptr)
        return;
    if (!OpenGeneral(t, mPlotFileName))
        return;
    const CPoints& pair = mSection.mRelief->mPoints;
    const CDhmMap& dhm = *mSection.mDhm;
    const CV2 source = dhm.AbsXYkoord(CV2{pair.mSource.x, pair.mSource.y});
    const CV2 receiver = dhm.AbsXYkoord(CV2{pair.mReceiver.x, pair.mReceiver.y});
    // The receiver's z is absolute, so the ground below it is taken off to print a height above
    // ground. The source already has its relative height stored.
    const double ground = dhm.ExactH(static_cast<float>(pair.mReceiver.x),
                                     static_cast<float>(pair.mReceiver.y));
    t.WriteLn(msg1273.Text() + "\t" + mLevelLabel + "\t" + mSourceName + "_" + mReceiverName);
    t.WriteLn(msg1296.Text() + "\t" + PlaceText(source, pair.mRelSourceHeight, mSourceName));
    t.WriteLn(msg1297.Text() + "\t" +
              PlaceText(receiver, pair.mReceiver.z - ground, mReceiverName));
    if (mPlotLevel == 1 || mPlotLevel == 2)
        t.WriteLn(mSection.PlotStlRelief());
    if (mPlotLevel == 2 || mPlotLevel == 3)
        t.Write(mText);
    t.Close();
}

void CPlotRelief::PlotIfOn() const
{
    if (mPlotLevel != 0)
        Plot();
}
