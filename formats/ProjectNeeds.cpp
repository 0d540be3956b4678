// The table of what each program and run reads of a project (see ProjectNeeds.h).
#include "formats/ProjectNeeds.h"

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

} // namespace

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

} // namespace

std::optional<RWlpLayoutFault> FirstNumberFault(const CProjectText& text, const RProjectRun& run)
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
                if (auto fault = LineNumberFault(text, field->Line)) {
                    return fault;
                }
                for (const std::size_t point : field->Points) {
                    if (auto fault = LineNumberFault(text, point)) {
                        return fault;
                    }
                }
            }
        }
    }
    return std::nullopt;
}
