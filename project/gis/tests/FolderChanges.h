// Test support of the GIS exchange tests: what changed in a folder between two listings of
// its entries (each entry's path with its bytes), so that a refused run is seen to leave the
// folder as it found it, entry for entry, and a failure names only the entries that differ.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gis_test {

// The entries of `after` that are new or changed against `before`, and those of `before`
// that are gone (with " (gone)"): none when the folder is as it was.
inline std::vector<std::string> ChangedEntries(const std::map<std::string, std::string>& before,
                                               const std::map<std::string, std::string>& after)
{
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name) || before.at(name) != bytes)
            changed.push_back(name);
    }
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name))
            changed.push_back(name + " (gone)");
    }
    return changed;
}

} // namespace gis_test
