// The element browser's side of the wall check before a run and of the frame alignment after
// a project was opened: the points and polygons are read from the browser model's fields into
// plain records, checked or converted by the front end's Qt-free rules, and converted values
// are written back into their fields. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "terrain/facade/Reliefwrapper.h"

class CDhmNewMap;
class CQelBrowser;

// Emptied, then every receiver's "Koor", every source's "Koor" (muzzle) and every source's
// "Ziel" (target) as (x, y, height above ground), each list in element order. A coordinate
// field that holds no value gives NaN for all three, so that no check takes it for a place.
void CollectPlanPoints3D(CQelBrowser& browser, std::vector<CV3_A>& muzzles, std::vector<CV3_A>& targets,
                         std::vector<CV3_A>& receivers);

// True when the run may go on: the muzzles and, unless it is a raster run, the receivers are
// checked against the walls the front end's relief facade holds from its last load (none:
// no question); the targets take no part. A point on a wall asks the user (see the rules in
// gui/core/CheckBeforeRun.h).
bool CheckBeforeRun(CQelBrowser& browser, bool rasterRun);

// Brings the coordinates of the named receivers, sources and shooting houses and the
// polygons of screens, obstacles and the noise map into the frame of the map view's terrain
// model (`model`; null when none is loaded: false, empty list, nothing changed). Fields
// without a value and targets at x or y 0 stay. Converted points are written back into their
// fields, and a group whose current element changed shows it again, so that its controls do
// not carry the old values back at the next commit. `list`: the changed groups' names in the
// user's language, in page order, separated by "; ". True when any point moved.
bool AlignCoordinateFrames(CQelBrowser& browser, const CDhmNewMap* model, std::string& list);
