// The table of what each program and run reads of a project (see ProjectNeeds.h).
#include "formats/ProjectNeeds.h"

#include <algorithm>

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"

namespace {

using namespace project_groups;

struct RGroupRow {
    std::string_view Key;
    std::string_view Fields;
    const Alangu* Refusal;
    std::string_view Numbers;
};

const RGroupRow kGlobalRow{kGlobalData, kDefsGlobalData, &msg4075, ""};
const RGroupRow kSourcesRow{kSources, kDefsSources, &msg4152, "KOOR ZIEL"};
const RGroupRow kReceiversRow{kReceivers, kDefsReceivers, &msg4159, "KOOR"};
const RGroupRow kNoiseMapRow{kNoiseMap, kDefsNoiseMap, &msg4188, "RASTER H\xFC" "BODEN KOOR"};
const RGroupRow kObstaclesRow{kObstacles, kDefsWalls, &msg4163, "KOOR"};
const RGroupRow kScreensRow{kScreens, kDefsWalls, &msg4199, "KOOR"};
const RGroupRow kHousesRow{kHouses, kDefsHouses, &msg4219,
                           "BASEL BASER TIEFE FIRSTX FIRSTH BLENDELX BLENDELH BLENDERX BLENDERH"};
const RGroupRow kWeatherRow{kWeather, kDefsWeather, &msg4174,
                            "WINDRICHTUNG HAEUF_TAG HAEUF_ABEND HAEUF_NACHT TEMP_10M RF_10M"};

RProjectGroupNeed Need(const RGroupRow& row, EProjectGroupUse use = EProjectGroupUse::Required)
{
    return RProjectGroupNeed{row.Key, row.Fields, use, row.Refusal, row.Numbers};
}

// The keys of a definition text, each with whether an element may lack it.
std::vector<std::pair<std::string_view, bool>> Definitions(std::string_view fields)
{
    std::vector<std::pair<std::string_view, bool>> keys;
    while (!fields.empty()) {
        const std::size_t blank = fields.find(' ');
        std::string_view key = fields.substr(0, blank);
        fields = blank == std::string_view::npos ? std::string_view() : fields.substr(blank + 1);
        if (key.empty()) {
            continue;
        }
        const bool optional = key.ends_with('*');
        if (optional) {
            key.remove_suffix(1);
        }
        keys.emplace_back(key, optional);
    }
    return keys;
}

bool KernelReads(EProjectReader reader)
{
    return reader == EProjectReader::Kernel || reader == EProjectReader::Driver;
}

// The ranges of the values a run reads. Coordinates are those of a national grid in metres
// (the map check then says whether a point lies on the map); heights above the ground are
// those a receiver, a source or a wall can stand at; a share of the hours is a part of one;
// a wind direction is given in degrees of one turn either way; temperatures and humidities
// are those of air at 10 m. Each bound is one a single float holds, so no value of the
// user's reaches a conversion that cannot hold it.
constexpr RValueRange kCoordinate{-1.0e9, 1.0e9};
constexpr RValueRange kHeight{0.0, 1000.0};
constexpr RValueRange kWallHeight{-1000.0, 1000.0};
constexpr RValueRange kHouseLength{-1000.0, 1000.0};
constexpr RValueRange kShare{0.0, 1.0};
constexpr RValueRange kDirection{-360.0, 360.0};
constexpr RValueRange kTemperature{-100.0, 100.0};
constexpr RValueRange kHumidity{0.0, 100.0};
constexpr RValueRange kSpacing{0.01, 10000.0};
// A polyline's count: a wall needs a point, the noise map's area a polygon of three.
constexpr RValueRange kWallPoints{1.0, 1.0e6, true};
constexpr RValueRange kAreaPoints{3.0, 1.0e6, true};

const std::vector<RFieldValues> kValueRules = {
    // A place is x, y and the height above the ground: a fourth value would be taken by no
    // program, whatever the user meant by it.
    {kSources, "KOOR", false, 3, 3, true, {kCoordinate, kCoordinate, kHeight}},
    {kSources, "ZIEL", false, 3, 3, true, {kCoordinate, kCoordinate, kHeight}},
    {kReceivers, "KOOR", false, 3, 3, false, {kCoordinate, kCoordinate, kHeight}},
    {kNoiseMap, "RASTER", false, 1, 1, false, {kSpacing}},
    {kNoiseMap, "H\xFC" "BODEN", false, 1, 1, false, {kHeight}},
    {kNoiseMap, "KOOR", false, 1, 1, false, {kAreaPoints}},
    {kNoiseMap, "KOOR", true, 0, 2, false, {kCoordinate}},
    {kObstacles, "KOOR", false, 1, 1, false, {kWallPoints}},
    {kObstacles, "KOOR", true, 0, 3, false, {kCoordinate, kCoordinate, kWallHeight}},
    {kScreens, "KOOR", false, 1, 1, false, {kWallPoints}},
    {kScreens, "KOOR", true, 0, 3, false, {kCoordinate, kCoordinate, kWallHeight}},
    {kHouses, "BASEL", false, 3, 3, false, {kCoordinate, kCoordinate, kHeight}},
    {kHouses, "BASER", false, 2, 2, false, {kCoordinate, kCoordinate}},
    {kHouses, "TIEFE", false, 1, 1, false, {kHouseLength}},
    {kHouses, "FIRSTX", false, 1, 1, false, {kHouseLength}},
    {kHouses, "FIRSTH", false, 1, 1, false, {kHouseLength}},
    {kHouses, "BLENDELX", false, 1, 0, false, {kHouseLength}},
    {kHouses, "BLENDELH", false, 1, 0, false, {kHouseLength}},
    {kHouses, "BLENDERX", false, 1, 0, false, {kHouseLength}},
    {kHouses, "BLENDERH", false, 1, 0, false, {kHouseLength}},
    {kWeather, "WINDRICHTUNG", false, 1, 0, false, {kDirection}},
    {kWeather, "HAEUF_TAG", false, 1, 1, false, {kShare}},
    {kWeather, "HAEUF_ABEND", false, 1, 1, false, {kShare}},
    {kWeather, "HAEUF_NACHT", false, 1, 1, false, {kShare}},
    {kWeather, "TEMP_10M", false, 1, 0, false, {kTemperature}},
    {kWeather, "RF_10M", false, 1, 0, false, {kHumidity}},
};

} // namespace

const std::vector<RFieldValues>& ProjectValueRules()
{
    return kValueRules;
}

const RFieldValues* ProjectFieldValues(std::string_view groupKey, std::string_view fieldKey, bool pointLines)
{
    for (const RFieldValues& rule : kValueRules) {
        if (rule.PointLines == pointLines && SameKey(rule.Group, groupKey) && SameKey(rule.Field, fieldKey)) {
            return &rule;
        }
    }
    return nullptr;
}

RGroupElements ProjectGroupElements(std::string_view groupKey, const RProjectRun& run)
{
    // The front end opens a global group of another count to mend it (it says so in the
    // kernel's words); the GIS export draws on the map that group names.
    if (SameKey(groupKey, kGlobalData)) {
        return run.Reader == EProjectReader::FrontEnd ? RGroupElements{} : RGroupElements{1, true};
    }
    if (!KernelReads(run.Reader)) {
        return {};
    }
    if (SameKey(groupKey, kSources) || (SameKey(groupKey, kReceivers) && !run.Raster)) {
        return {1, false};
    }
    if (SameKey(groupKey, kNoiseMap) && run.Raster) {
        return {1, true};
    }
    return {};
}

std::string GroupElementsRefusal(std::string_view groupKey, int32_t held, const std::string& fileName)
{
    if (SameKey(groupKey, kGlobalData)) {
        return (held > 1 ? msg4076 : msg4075).Text() + fileName;
    }
    if (SameKey(groupKey, kSources)) {
        return msg1488.Text();
    }
    if (SameKey(groupKey, kReceivers)) {
        return msg4160.Text();
    }
    return Format(msg4189, {held, fileName});
}

std::vector<RProjectGroupNeed> ProjectNeeds(const RProjectRun& run)
{
    if (KernelReads(run.Reader)) {
        return {Need(kGlobalRow),
                Need(kSourcesRow),
                Need(run.Raster ? kNoiseMapRow : kReceiversRow),
                Need(kObstaclesRow),
                Need(kScreensRow),
                Need(kHousesRow),
                Need(kWeatherRow, run.Meteo ? EProjectGroupUse::Required : EProjectGroupUse::WhenPresent)};
    }
    // The front end's pages, in their order.
    return {Need(kGlobalRow),    Need(kReceiversRow), Need(kSourcesRow),  Need(kHousesRow),
            Need(kScreensRow),   Need(kObstaclesRow), Need(kNoiseMapRow), Need(kWeatherRow)};
}

std::string_view ProjectGroupFields(std::string_view groupKey)
{
    for (const RGroupRow* row : {&kGlobalRow, &kSourcesRow, &kReceiversRow, &kNoiseMapRow, &kObstaclesRow,
                                 &kScreensRow, &kHousesRow, &kWeatherRow}) {
        if (SameKey(row->Key, groupKey)) {
            return row->Fields;
        }
    }
    return {};
}

std::string ElementLacksField(const CProjectText& text, const RProjectElement& element, std::string_view firstKey,
                              std::string_view key)
{
    std::string shown = text.LineAt(element.Line).Text;
    if (const RProjectField* first = element.Find(firstKey); first != nullptr && !SameKey(firstKey, key)) {
        shown = text.Value(first->Line, 0);
    }
    return Format(msg4101g, {text.LineAt(element.Line).Number, ShownCountLine(shown),
                             std::string(cWlpMarkerText) + std::string(key) + std::string(cWlpMarkerText)});
}

std::optional<RProjectLack> FirstLack(const CProjectText& text, const RProjectRun& run, const std::string& fileName)
{
    const std::string faulty = msgBadErrReading.Text() + fileName + "; ";
    if (!text.HasStart()) {
        RProjectLack lack;
        lack.Kind = EProjectLack::Start;
        if (const std::optional<RWlpLayoutFault>& fault = text.Fault()) {
            lack.LineNumber = fault->LineNumber;
            lack.Fault = fault->Text();
        }
        lack.Text = faulty + lack.Fault;
        return lack;
    }
    for (const RProjectGroupNeed& need : ProjectNeeds(run)) {
        const RProjectGroup* group = text.Group(need.Key);
        if (group == nullptr) {
            if (need.Use != EProjectGroupUse::Required) {
                continue;
            }
            RProjectLack lack;
            lack.Kind = EProjectLack::Group;
            lack.Group = std::string(need.Key);
            lack.Refusal = need.Refusal;
            lack.Text = KernelReads(run.Reader) ? need.Refusal->Text() + fileName
                                                : Format(msg8469d, {lack.Group, fileName});
            return lack;
        }
        const RGroupElements least = ProjectGroupElements(need.Key, run);
        const auto held = static_cast<int32_t>(group->Elements.size());
        if (held < least.Least || (least.Exactly && held != least.Least)) {
            RProjectLack lack;
            lack.Kind = EProjectLack::Elements;
            lack.Group = std::string(need.Key);
            const RProjectLine& count = text.LineAt(group->CountLine);
            lack.LineNumber = count.Number;
            lack.Fault = Format(msg4101zc, {count.Number, ShownCountLine(count.Text), lack.Group, held,
                                            (least.Exactly ? msg4101ze : msg4101zd).Text()});
            // The words every run of the kernel has refused such a project with.
            lack.Text = GroupElementsRefusal(need.Key, held, fileName);
            return lack;
        }
        const auto definitions = Definitions(need.Fields);
        for (const RProjectElement& element : group->Elements) {
            for (const auto& [key, optional] : definitions) {
                if (optional || element.Find(key) != nullptr) {
                    continue;
                }
                RProjectLack lack;
                lack.Kind = EProjectLack::Field;
                lack.Group = std::string(need.Key);
                lack.Field = std::string(key);
                lack.LineNumber = text.LineAt(element.Line).Number;
                lack.Fault = ElementLacksField(text, element, definitions.front().first, key);
                lack.Text = faulty + lack.Fault;
                return lack;
            }
        }
    }
    return std::nullopt;
}

namespace {

// The first value of line `line` that is no number, or a value missing before a given one.
std::optional<RWlpLayoutFault> LineNumberFault(const CProjectText& text, std::size_t line)
{
    std::optional<std::size_t> missing;
    for (std::size_t i = 0; i < text.ValueCount(line); ++i) {
        double value = 0.0;
        switch (text.Number(line, i, value)) {
        case EProjectNumber::NotANumber:
            return text.NumberFault(line, i);
        case EProjectNumber::NotGiven:
            if (!missing) {
                missing = i;
            }
            break;
        case EProjectNumber::Number:
            if (missing) {
                RWlpLayoutFault fault = text.NumberFault(line, *missing);
                fault.Kind = EWlpLayoutFault::MissingValue;
                return fault;
            }
            break;
        }
    }
    return std::nullopt;
}

// The first fault `visit` finds in the number fields the run reads, in the order the run
// reads them: group by group, element by element, its number fields in the order of the
// table. `visit` takes the group's key, the field's key as the table has it and the field.
template <typename Visit>
std::optional<RWlpLayoutFault> FirstFaultOfNumberFields(const CProjectText& text, const RProjectRun& run, Visit visit)
{
    for (const RProjectGroupNeed& need : ProjectNeeds(run)) {
        const RProjectGroup* group = text.Group(need.Key);
        if (group == nullptr) {
            continue;
        }
        const auto numbers = Definitions(need.Numbers);
        for (const RProjectElement& element : group->Elements) {
            for (const auto& [key, optional] : numbers) {
                const RProjectField* field = element.Find(key);
                if (field == nullptr) {
                    continue;
                }
                if (auto fault = visit(need.Key, key, *field)) {
                    return fault;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<RWlpLayoutFault> FirstNumberFault(const CProjectText& text, const RProjectRun& run)
{
    return FirstFaultOfNumberFields(text, run, [&](const auto&, const auto&, const RProjectField& field) {
        if (auto fault = LineNumberFault(text, field.Line)) {
            return fault;
        }
        for (const std::size_t point : field.Points) {
            if (auto fault = LineNumberFault(text, point)) {
                return fault;
            }
        }
        return std::optional<RWlpLayoutFault>();
    });
}

namespace {

// A bound as the message shows it.
std::string Bound(double bound)
{
    return Format("%.10g", {bound});
}

// The value `index` of line `line` by the rule: given or not, and within its range.
std::optional<RWlpLayoutFault> LineValueFault(const CProjectText& text, std::size_t line, const RFieldValues& rule,
                                              std::string_view key)
{
    const std::string field = std::string(cWlpMarkerText) + std::string(key) + std::string(cWlpMarkerText);
    const auto fault = [&](EWlpLayoutFault kind, std::size_t index) {
        RWlpLayoutFault f = text.NumberFault(line, index);
        f.Kind = kind;
        f.Field = field;
        f.Value = text.Value(line, index);
        return f;
    };
    const std::size_t count = text.ValueCount(line);
    std::size_t given = 0;
    std::optional<std::size_t> firstMissing;
    for (std::size_t i = 0; i < rule.Required; ++i) {
        double value = 0.0;
        if (text.Number(line, i, value) == EProjectNumber::Number) {
            ++given;
        } else if (!firstMissing) {
            firstMissing = i;
        }
    }
    if (firstMissing && !(rule.AllOrNone && given == 0)) {
        return fault(EWlpLayoutFault::ValueMissing, *firstMissing);
    }
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0.0;
        if (text.Number(line, i, value) != EProjectNumber::Number) {
            continue;
        }
        if (rule.Read > 0 && i >= rule.Read) {
            RWlpLayoutFault f = fault(EWlpLayoutFault::ExtraValue, i);
            f.Found = static_cast<int64_t>(rule.Read);
            return f;
        }
        if (rule.Ranges.empty()) {
            continue;
        }
        const RValueRange& range = rule.Ranges[std::min(i, rule.Ranges.size() - 1)];
        // A count is a whole number by the rule every table's count is read with: "2,0" or
        // "1e3" is none, though its value has no fraction.
        int32_t whole = 0;
        if (!(value >= range.Low && value <= range.High) ||
            (range.Whole && ReadCellWhole(text.Value(line, i), whole) != EProjectNumber::Number)) {
            RWlpLayoutFault f = fault(EWlpLayoutFault::OutOfRange, i);
            f.Low = Bound(range.Low);
            f.High = Bound(range.High);
            f.Whole = range.Whole;
            return f;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<RWlpLayoutFault> FirstValueFault(const CProjectText& text, const RProjectRun& run)
{
    if (auto fault = FirstNumberFault(text, run)) {
        return fault;
    }
    return FirstFaultOfNumberFields(text, run, [&](const auto& group, const auto& key, const RProjectField& field) {
        if (const RFieldValues* rule = ProjectFieldValues(group, key, false)) {
            if (auto fault = LineValueFault(text, field.Line, *rule, field.Key)) {
                return fault;
            }
        }
        if (const RFieldValues* rule = ProjectFieldValues(group, key, true)) {
            for (const std::size_t point : field.Points) {
                if (auto fault = LineValueFault(text, point, *rule, field.Key)) {
                    return fault;
                }
            }
        }
        return std::optional<RWlpLayoutFault>();
    });
}
