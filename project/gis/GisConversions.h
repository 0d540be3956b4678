// How a shooting-range project passes between the front-end and the GIS structure, group by
// group: names and ids, point fields and their coordinate counts, heights between relative
// (front end) and absolute (GIS), the lower-edge question for obstacles and buildings, and
// the area and building tables. Lines go to the information window, questions to BoxYesNo.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CImpExpMapper;
class CWlpData;

// Clears the mapper's front-end and relative/absolute data and declares the area
// ("Primärflächen", GIS "Area") and building ("Gebäude", GIS "Bldg") tables.
void CreateProjectStructAreaBuildings(CImpExpMapper& mapper);
// Declares the relative/absolute structure of the area and building tables: the areas have
// no flag, the buildings' flag of absolute heights is their column "DK_Habs".
void CreateRelAbsStructAreaBuildings(CWlpData& relAbs);

// The heights of a shooting house that come from number columns of its GIS table ("Stand")
// and are made heights above the ground at its left base point: the front-end field, the
// value of the field that holds the height, and the GIS column.
struct RHouseHeight {
    const char* Field;
    std::size_t Value;
    const char* Column;
};
inline constexpr RHouseHeight kHouseHeights[] = {
    {"BaseL", 2, "H"}, {"FirstH", 0, "FirstH"}, {"BlendeLH", 0, "BlendeLH"}, {"BlendeRH", 0, "BlendeRH"}};

// GIS project data to the front-end project data. ERangeError (msg8310, msg8311) when the
// front-end structure is not the declared one. Expects MakeMapping and SetMap.
bool GIStoGUI(CImpExpMapper& mapper);
// GIS areas and buildings to the front-end tables; true when both copies succeeded.
bool GISmoreToGUI(CImpExpMapper& mapper);
// Front-end project data to GIS.
bool GUItoGIS(CImpExpMapper& mapper);
// The project's area and building text tables (named by the project mapper's global data,
// relative to the project folder) to GIS. Calls MakeMapping itself.
bool GUImoreToGIS(CImpExpMapper& mapper, const std::string& projectFolder,
                  const CImpExpMapper& projectMapper);
// The rating-level result tables ("A7res", "A9res") to the GIS receiver table (the project's
// receivers, as GUItoGIS wrote them): each row onto the receiver of its name. A receiver that
// a table has no row for gets empty result columns and a line msg8527d; a row whose receiver
// the project lacks gets a line msg8527e; both lines are appended to `lines`.
bool GUIresToGIS(CImpExpMapper& mapper, std::vector<std::string>& lines);
