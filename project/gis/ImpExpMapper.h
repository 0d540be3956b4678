// The GIS field mapping: a map between the groups and fields of a front-end project and a
// GIS project (both CWlpData, matched through their alternative keys), copies through it in
// both directions, shape points, joined names and heights between relative (front end) and
// absolute (GIS). Text is Windows-1252; heights are texts in metres. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/aku1.h"

class CWlpData;
class CDtmMap;
class CKoordCheck;

class CImpExpMapper {
public:
    // Creates the three data objects.
    CImpExpMapper();
    ~CImpExpMapper();
    CImpExpMapper(const CImpExpMapper&) = delete;
    CImpExpMapper& operator=(const CImpExpMapper&) = delete;

    // The GIS data, the front-end data and the relative/absolute data. Shared because the
    // import and export let several mappers work on one GIS data object; the
    // relative/absolute data may be dropped (null).
    std::shared_ptr<CWlpData> mGISdata;
    std::shared_ptr<CWlpData> mGUIdata;
    std::shared_ptr<CWlpData> mRelAbsData;

    // Set whenever a height conversion had to move a point between LV03 and LV95 to fit
    // the terrain model; callers clear it before a group and report it after.
    bool mKoordSysChanged = false;

    // Stores the terrain model and checker (not owned; both needed by the height
    // conversions) and clears the coordinate-system flag.
    void SetMap(const CDtmMap* map, const CKoordCheck* check);

    // Builds the maps from the alternative keys. False when either data object has no
    // group, or the relative/absolute data has another group count than the front end.
    bool MakeMapping();

    // Map entries: the GIS group of a front-end group (-1 none); the GIS field of a
    // front-end field (-1 none, -2 a point field "*"); the reverse maps; the GIS field that
    // flags absolute heights per front-end group (-1 none). -1 outside the ranges.
    int32_t GisGroupOf(int32_t group) const;
    int32_t GisFieldOf(int32_t group, int32_t field) const;
    int32_t GuiGroupOf(int32_t gisGroup) const;
    int32_t GuiFieldOf(int32_t gisGroup, int32_t gisField) const;
    int32_t AbsFlagFieldOf(int32_t group) const;

    // GIS to front end: the front-end group gets one element per GIS element. Field names
    // are keys of the front-end group (guiName) and of the GIS group (gisName, gisId); when
    // all three exist and the name is mapped, it receives the GIS name and id joined.
    bool CopyGIStoGUIsimple(int32_t group);
    bool CopyGIStoGUI(int32_t group, std::string_view guiName, std::string_view gisName,
                      std::string_view gisId);
    // The front-end field becomes x, y and the GIS field's first text, made relative where
    // the element's heights are absolute. Needs the terrain model and an absolute flag.
    bool CopyGIStoGUIdirect(int32_t group, int32_t guiField, int32_t gisField);

    // Front end to GIS: the GIS group gets one element per front-end element; GIS columns
    // without a front-end counterpart keep their values element by element.
    bool CopyGUItoGISsimple(int32_t group, bool copyPoints);
    bool CopyGUItoGIS(int32_t group, std::string_view guiName, std::string_view gisName,
                      std::string_view gisId, bool copyPoints);
    // The GIS field becomes the height of the front-end point field (or of the GIS field
    // itself when takeHeightFromGis), made absolute where the element's flag says so; a point
    // off the terrain keeps the element's heights above the ground, its flag saying so
    // (FromRelHeightMany).
    bool CopyGUItoGISdirect(int32_t group, int32_t guiField, bool takeHeightFromGis,
                            int32_t gisField);
    // Copies one text per element between positions of two values (a negative field number
    // addresses the given point of the element's points instead).
    bool CopyGUItoGISsub(int32_t group, int32_t guiField, int32_t guiPoint, int32_t guiPos,
                         int32_t gisField, int32_t gisPoint, int32_t gisPos);

    // Height conversions of one point (x, y, height [, lower edge]) at the terrain height
    // of (x, y). False, point unchanged, when no ground height is available.
    bool ToRelHeight(Astring& point);
    bool ToAbsHeight(Astring& point);
    bool ToAbsHeightOnlyM(Astring& point);
    bool ExtendTo4dim(Astring& point, bool absolute);
    bool AbsGroundHeightFrom(const Astring& point, double& height);

    // Percent of the points of the group whose lower edge is plausible (100 without points;
    // 0 without the preconditions); all lower edges put on the ground.
    double Dim4PolyIsPlausiblePercent(int32_t group);
    void Dim4PolyToGround(int32_t group);

    // Relative heights for elements whose GIS flag says absolute: a field (negative: every
    // point) or, with height fields, the height taken from another field.
    bool ToRelHeightMany(int32_t group, int32_t field);
    bool ToRelHeightMany(int32_t group, int32_t field, int32_t heightField, int32_t gisHeightField);
    // Absolute heights in the GIS data for elements flagged absolute (or not flagged). An
    // element with a point off the terrain (x and y given, no ground under them) keeps its
    // heights above the ground and its flag becomes "nein": the import gives back what was
    // written, never a height above the ground taken as one above the sea.
    bool FromRelHeightMany(int32_t group, int32_t field);

    // The first point of the GIS data whose element is flagged absolute ("ja") and that lies
    // off the terrain (x and y given, no ground under them): its GIS group, element and point
    // in the element's points. False when there is none. Its height above the sea cannot be
    // made one above the ground.
    bool FirstAbsoluteOffTheTerrain(int32_t& gisGroup, int32_t& element, int32_t& point);

    // A text report of the map (for inspection); the import and export do not write it.
    void WriteMapping(const std::string& fileName) const;

private:
    // The ground height at the point's x, y (shifted into the terrain's frame); false when
    // there is none.
    bool GroundAt(const Astring& point, double& ground);
    // Whether the point gives x and y and no ground lies under them.
    bool OffTheTerrain(const Astring& point);
    // The element's flag says its heights are above the ground.
    void FlagRelative(int32_t gisGroup, int32_t element, int32_t flagField);
    bool Ready(int32_t group) const;
    int32_t GuiFieldIndex(int32_t group, std::string_view key) const;
    int32_t GisFieldIndex(int32_t gisGroup, std::string_view key) const;
    // The front end's name field and the GIS name and id fields that it joins; all -1 when
    // one of them is missing or the name field has no GIS field.
    struct RNameFields {
        int32_t nameField = -1;
        int32_t gisName = -1;
        int32_t gisId = -1;
    };
    RNameFields NameFieldsOf(int32_t group, std::string_view guiName, std::string_view gisName,
                             std::string_view gisId) const;
    // Whether the group, the terrain, the absolute flag and both fields of a direct height
    // copy exist.
    bool DirectFieldsValid(int32_t group, int32_t guiField, int32_t gisField) const;
    // The point's heights (third and fourth value) converted by `convert` against the ground
    // under the point; false without both.
    bool ConvertHeights(Astring& point, std::string (*convert)(const std::string&, double));
    void CopyGroupToGui(int32_t group, int32_t nameField, int32_t gisName, int32_t gisId);
    void CopyGroupToGis(int32_t group, int32_t nameField, int32_t gisName, int32_t gisId,
                        bool copyPoints);
    // The first text of the element's absolute flag by IsYesTolerant (written back).
    bool FlagTolerant(int32_t gisGroup, int32_t element, int32_t flagField);
    // The same by aku1::IsYes without changing the value.
    bool FlagStrict(int32_t gisGroup, int32_t element, int32_t flagField) const;

    std::vector<int32_t> mGroupToGis;
    std::vector<std::vector<int32_t>> mFieldToGis;
    std::vector<int32_t> mGroupToGui;
    std::vector<std::vector<int32_t>> mFieldToGui;
    std::vector<int32_t> mAbsFlag;
    const CDtmMap* mMap = nullptr;
    const CKoordCheck* mCheck = nullptr;
};

// Without the separator in the text: first := the text unchanged, second := empty.
// Otherwise first := the trimmed text before the first separator, second := the trimmed
// rest.
void SplitStr(std::string_view separator, std::string_view text, std::string& first,
              std::string& second);
// Both trimmed; joined := first, then ";" and second when second is not empty.
void CombineStr(std::string_view first, std::string_view second, std::string& joined);
// A missing flag counts as yes: an empty list gets one text and an empty first text becomes
// "ja"; the result is aku1::IsYes of the first text.
bool IsYesTolerant(Astring& values);
// Every point (negative field) or the field's value of every element of the group cut to at
// most `count` texts. Nothing for an invalid group or field.
void ReduceKoordDimsTo(int32_t group, int32_t field, CWlpData& data, int32_t count);
// The first text of the field of every element becomes "2" (absolute by IsYesTolerant) or
// "1". Nothing for an invalid group or field.
void TranslateAbsRelTo(int32_t group, int32_t field, CWlpData& data);
