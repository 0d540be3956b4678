// The check before every kernel run: a muzzle or a receiver closer than 11 cm to a wall of a
// building or an obstacle makes the kernel's results at that point meaningless, so the user
// is asked whether to go on. The walls are those the relief facade holds from its last load.
// Points are absolute Swiss coordinates (x, y) with the height above ground.
#pragma once

#include <string>
#include <vector>

#include "terrain/facade/Reliefwrapper.h"

// How close to a wall a muzzle or a receiver may lie, in metres.
inline constexpr double cWallTolerance = 0.11;

// The lines of the question, one block per point on a wall: for each muzzle msg8088, for
// each receiver (not in a raster run, where the receivers are the raster's) msg8091, each
// followed by " \n\r"; then msg8089 + building name + " \n\r" and msg8090 + wall name +
// " \n\r" for the names found. The head line names the source or receiver it is about
// (`muzzleNames` and `receiverNames` in the points' order, after the message text) where a
// name is given: a project with many points near the shooting house otherwise shows many
// equal lines. Each point is shifted into the facade's frame (its west and south origin)
// first. Empty when no point lies on a wall, when there is no facade, and for points that
// are not finite (an unset coordinate has no place to be checked).
std::string WallCheckLines(const std::vector<CV3_A>& muzzles, const std::vector<CV3_A>& receivers,
                           bool rasterRun, const CReliefWrapper* wrapper,
                           const std::vector<std::string>& muzzleNames = {},
                           const std::vector<std::string>& receiverNames = {});

// True when the run may go on: no point on a wall, or the user answered Yes to BoxYesNo with
// msg8092 + " \n\r" + the lines under the caption msg8486.
bool CheckBeforeRun(const std::vector<CV3_A>& muzzles, const std::vector<CV3_A>& receivers,
                    bool rasterRun, const CReliefWrapper* wrapper,
                    const std::vector<std::string>& muzzleNames = {},
                    const std::vector<std::string>& receiverNames = {});
