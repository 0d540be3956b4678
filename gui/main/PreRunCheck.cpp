/*
 * Reads coordinates from the element browser's fields into plain vectors and records, hands them
 * to the rule functions and, for the frame alignment, writes converted values back. The wall check
 * changes no field: it collects muzzles, targets and receivers and passes all but the targets on,
 * together with the element names. The alignment works in three passes: read the groups named by
 * the frame rules, convert the records, write back. Records and elements are matched by position
 * alone, so a group's elements must not be added, removed or reordered between the first pass and
 * the last.
 */
#include "gui/main/PreRunCheck.h"

#include <limits>

#include "formats/WlpConstants.h"
#include "gui/core/AlignCoordinateFrames.h"
#include "gui/core/CheckBeforeRun.h"
#include "gui/dataentry/FrameRecords.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/qel_sub4_b.h"

namespace {

const std::string kName = "Name";

// A missing field and a field of another type both come out as null, so callers need a single test
// before use.
CQelSubKoor* KoorField(const CQel& element, std::string_view key)
{
    return dynamic_cast<CQelSubKoor*>(CQelBrowser::FindField(&element, std::string(key)));
}

// x, y and the height above ground of a coordinate field; NaN for a field without a value.
CV3_A PlanPoint(const CQel& element, std::string_view key)
{
    const CQelSubKoor* field = KoorField(element, key);
    if (!field || !field->Valid()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return CV3_A{nan, nan, nan};
    }
    return CV3_A{field->X(), field->Y(), field->H()};
}

// Gives one point per element even where the field has no value, so index i here and in
// ElementNames means the same element. An unknown group gives an empty list.
std::vector<CV3_A> PlanPoints(CQelBrowser& browser, std::string_view group, std::string_view key)
{
    std::vector<CV3_A> points;
    if (CQelGroup* g = browser.FindGroup(std::string(group)))
        for (const auto& element : g->Elements())
            points.push_back(PlanPoint(*element, key));
    return points;
}

std::string NameOf(const CQel& element)
{
    std::string name;
    if (CQelSub* field = CQelBrowser::FindField(&element, kName))
        field->GetString(name);
    return name;
}

// The names of a group's elements in element order (the order of PlanPoints).
std::vector<std::string> ElementNames(CQelBrowser& browser, std::string_view group)
{
    std::vector<std::string> names;
    if (CQelGroup* g = browser.FindGroup(std::string(group)))
        for (const auto& element : g->Elements())
            names.push_back(NameOf(*element));
    return names;
}

// Writes the converted values of one element back; true when any was.
bool WriteFrameElement(const CQel& element, const RFrameGroupRule& rule, const RFrameElement& record)
{
    bool written = false;
    // Points and keys are paired by index and the shorter list ends the loop: with two keys and
    // one point, just the first key's field is written.
    for (std::size_t i = 0; i < rule.pointKeys.size() && i < record.points.size(); ++i) {
        const RFramePoint& point = record.points[i];
        CQelSubKoor* field = KoorField(element, rule.pointKeys[i]);
        if (!point.converted || !field)
            continue;
        // The height stays as it is; SetV4 takes x, y and the fourth component.
        field->SetV4(CV4{point.x, point.y, 0, field->H()});
        written = true;
    }
    if (record.polygonConverted)
        if (CQelSub* field = CQelBrowser::FindField(&element, std::string(rule.polygonKey))) {
            field->SetPoly(record.polygon);
            written = true;
        }
    return written;
}

} // namespace

void CollectPlanPoints3D(CQelBrowser& browser, std::vector<CV3_A>& muzzles, std::vector<CV3_A>& targets,
                         std::vector<CV3_A>& receivers)
{
    receivers = PlanPoints(browser, cGroupEmpfangspunkt, "Koor");
    muzzles = PlanPoints(browser, cGroupQuelle, "Koor");
    targets = PlanPoints(browser, cGroupQuelle, "Ziel");
}

bool CheckBeforeRun(CQelBrowser& browser, bool rasterRun)
{
    std::vector<CV3_A> muzzles, targets, receivers;
    CollectPlanPoints3D(browser, muzzles, targets, receivers);
    // Names are matched to points by index, which holds because both lists walk the same group in
    // the same order.
    return CheckBeforeRun(muzzles, receivers, rasterRun, gQuarvelInputsWrapper.get(),
                          ElementNames(browser, cGroupQuelle), ElementNames(browser, cGroupEmpfangspunkt));
}

bool AlignCoordinateFrames(CQelBrowser& browser, const CDhmNewMap* model, std::string& list)
{
    list.clear();
    if (!model)
        return false;
    std::vector<RFrameGroup> groups;
    for (const RFrameGroupRule& rule : FrameGroupRules()) {
        CQelGroup* group = browser.FindGroup(std::string(rule.key));
        if (!group)
            continue;
        RFrameGroup record{std::string(rule.key), {}};
        for (const auto& element : group->Elements())
            record.elements.push_back(ReadFrameElement(*element, rule));
        groups.push_back(std::move(record));
    }
    const bool any = AlignCoordinateFrames(model, groups, list);
    for (const RFrameGroup& record : groups) {
        // A record exists only for a group found in the first pass under a rule's key, so neither
        // the group nor the rule is tested for null.
        CQelGroup* group = browser.FindGroup(record.key);
        const RFrameGroupRule* rule = nullptr;
        for (const RFrameGroupRule& r : FrameGroupRules())
            if (r.key == record.key)
                rule = &r;
        const auto& elements = group->Elements();
        bool currentWritten = false;
        // The write stands left of the && so that it runs for every element; with the operands
        // swapped, only the current element would be written.
        for (std::size_t i = 0; i < elements.size() && i < record.elements.size(); ++i)
            if (WriteFrameElement(*elements[i], *rule, record.elements[i]) && i == group->CurrentIndex())
                currentWritten = true;
        if (currentWritten)
            group->ShowCurrent();
    }
    return any;
}
