/*
 * Reads one browser element into a plain record by looking up each field that the rule names, so
 * the alignment needs no access to the fields themselves.
 */
#include "gui/dataentry/FrameRecords.h"

#include <string>

#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/qel_sub4_b.h"

RFrameElement ReadFrameElement(const CQel& element, const RFrameGroupRule& rule)
{
    RFrameElement record;
    if (CQelSub* name = CQelBrowser::FindField(&element, "Name"))
        name->GetString(record.name);
    for (std::string_view key : rule.pointKeys) {
        // A missing field and one of another type both come out of the cast as null and add a
        // default point. Each key thus adds exactly one point, and positions match rule.pointKeys.
        const auto* field = dynamic_cast<const CQelSubKoor*>(CQelBrowser::FindField(&element, std::string(key)));
        record.points.push_back(field ? RFramePoint{field->X(), field->Y(), field->Valid(), false} : RFramePoint{});
    }
    if (!rule.polygonKey.empty())
        if (CQelSub* field = CQelBrowser::FindField(&element, std::string(rule.polygonKey)))
            field->GetPoly(record.polygon);
    return record;
}
