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

// The name of the point at `index`; empty where none was given.
std::string NameAt(const std::vector<std::string>& names, std::size_t index)
{
    return index < names.size() ? names[index] : std::string();
}

// Appends the block of one point when it lies on a wall; `head` names the point.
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
                           bool rasterRun, const CReliefWrapper* wrapper,
                           const std::vector<std::string>& muzzleNames,
                           const std::vector<std::string>& receiverNames)
{
    std::string text;
    if (!wrapper)
        return text;
    for (std::size_t i = 0; i < muzzles.size(); ++i)
        CheckPoint(muzzles[i], msg8088.Text() + NameAt(muzzleNames, i), *wrapper, text);
    if (rasterRun)
        return text;
    for (std::size_t i = 0; i < receivers.size(); ++i)
        CheckPoint(receivers[i], msg8091.Text() + NameAt(receiverNames, i), *wrapper, text);
    return text;
}

bool CheckBeforeRun(const std::vector<CV3_A>& muzzles, const std::vector<CV3_A>& receivers,
                    bool rasterRun, const CReliefWrapper* wrapper,
                    const std::vector<std::string>& muzzleNames,
                    const std::vector<std::string>& receiverNames)
{
    const std::string lines = WallCheckLines(muzzles, receivers, rasterRun, wrapper, muzzleNames, receiverNames);
    if (lines.empty())
        return true;
    return BoxYesNo(msg8092.Text() + kLineEnd + lines, msg8486.Text()) == mrYes;
}
