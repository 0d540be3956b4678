#include "gui/core/CheckBeforeRun.h"

#include <cmath>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"

namespace {

// Blank, line feed, carriage return: the order the question box has always shown, kept so
// that the texts match what users know.
constexpr const char* kLineEnd = " \n\r";

bool IsFinite(const CV3_A& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Appends the block of one point when it lies on a wall.
void CheckPoint(const CV3_A& point, const std::string& head, const CReliefWrapper& wrapper,
                std::string& text)
{
    if (!IsFinite(point))
        return;
    const CV3_A local{point.x - wrapper.mWest, point.y - wrapper.mSouth, point.z};
    std::string building, wall;
    if (!wrapper.CheckPointOnWall(local, cWallTolerance, building, wall))
        return;
    text += head + kLineEnd;
    if (!building.empty())
        text += msg8089.Text() + building + kLineEnd;
    if (!wall.empty())
        text += msg8090.Text() + wall + kLineEnd;
}

} // namespace

std::string WallCheckLines(const std::vector<CV3_A>& muzzles, const std::vector<CV3_A>& receivers,
                           bool rasterRun, const CReliefWrapper* wrapper)
{
    std::string text;
    if (!wrapper)
        return text;
    for (const CV3_A& muzzle : muzzles)
        CheckPoint(muzzle, msg8088.Text(), *wrapper, text);
    if (rasterRun)
        return text;
    for (const CV3_A& receiver : receivers)
        CheckPoint(receiver, msg8091.Text(), *wrapper, text);
    return text;
}

bool CheckBeforeRun(const std::vector<CV3_A>& muzzles, const std::vector<CV3_A>& receivers,
                    bool rasterRun, const CReliefWrapper* wrapper)
{
    const std::string lines = WallCheckLines(muzzles, receivers, rasterRun, wrapper);
    if (lines.empty())
        return true;
    return BoxYesNo(msg8092.Text() + kLineEnd + lines, msg8486.Text()) == mrYes;
}
