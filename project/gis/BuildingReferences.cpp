/*
 * Splits each building's reference once into name and id and keeps them in separate sets, where a
 * receiver's reference, split the same way, is looked up.
 */
#include "project/gis/BuildingReferences.h"

#include "base/TextRules.h"

CBuildingReferences::CBuildingReferences(const std::vector<std::string>& buildings)
{
    for (const std::string& building : buildings) {
        std::string name, id;
        if (!NameAndIdParts(building, name, id))
            continue;
        // An empty part matches nothing.
        if (!name.empty())
            mNames.insert(name);
        if (!id.empty())
            mIds.insert(id);
    }
}

bool CBuildingReferences::Names(std::string_view reference) const
{
    std::string name, id;
    if (!NameAndIdParts(reference, name, id))
        return false;
    // One hit is enough, and name and id may belong to different buildings.
    return (!name.empty() && mNames.contains(name)) || (!id.empty() && mIds.contains(id));
}
