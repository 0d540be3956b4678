// The buildings a receiver may name, held for look-up: a receiver's reference ("name;id")
// names a building when their names or their ids are equal (SameNameOrId), found through a
// hash of the buildings' names and one of their ids instead of a walk over all buildings, so
// that checking every receiver grows with the receivers and the buildings, not their product.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class CBuildingReferences {
public:
    // The buildings' references as their tables hold them ("name;id", or a name alone).
    explicit CBuildingReferences(const std::vector<std::string>& buildings);

    // Whether `reference` names one of the buildings by the rule of SameNameOrId.
    bool Names(std::string_view reference) const;

private:
    std::unordered_set<std::string> mNames;
    std::unordered_set<std::string> mIds;
};
