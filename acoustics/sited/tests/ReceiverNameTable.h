// Test support: pairs of receiver names as the kernel writes them ("name;id") and whether they
// name one receiver. The point-result reader, the rating program and the GIS export's join
// of result rows to receivers are all checked against this one table.
#pragma once

#include <string>
#include <vector>

namespace sited_test {

struct ReceiverNamePair {
    std::string a;
    std::string b;
    bool same;
};

inline const std::vector<ReceiverNamePair>& ReceiverNamePairs()
{
    static const std::vector<ReceiverNamePair> pairs = {
        {"E1;7", "E1;7", true},
        {"E1;7", "e1;7", true},             // a to z folded
        {"E1 ; 7", "E1;7", true},           // blanks around the parts
        {" E1;7 ", "E1;7", true},
        {"E1;", "E1", true},                // an empty id is no id
        {"E1 ;  ", "e1", true},
        {"Sch\xFCtzenhaus;2", "SCH\xFCTZENHAUS;2", true}, // umlauts as they stand
        {"Sch\xFCtzenhaus;2", "Sch\xDCtzenhaus;2", false},
        {"Haus A;1", "Haus A;2", false},    // the id counts
        {"Haus A;1", "Haus B;1", false},    // and the name
        {"E1;7", "E1", false},
        {"E1;7", "7", false},
        {"E1", "E10", false},
        {"A;B;1", "a;b;1", true},           // the id runs to the end
        {"A;B;1", "A;B", false},
    };
    return pairs;
}

} // namespace sited_test
