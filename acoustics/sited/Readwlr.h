// The reader of the kernel's point-result files (".wlr"): the result rows of the receivers
// with the receivers' coordinates from the file's appended project, and the order of the
// sources that every receiver's block of rows repeats. Used by the rating program in its one
// thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/aku1.h"

struct RReadWlr {
    std::string Receiver;  // column "EMPFäNGER"
    double X = 0, Y = 0, Z = 0; // from the receiver group; 0 when the receiver is not there
    std::string Building;  // column "GEBäUDE"
    std::string Source;    // column "QUELLE"
    std::string Weapon;    // column "WAFFE"
    float LAE = 0;         // dB
    float LAFmax = 0;      // dB
};
using AReadWlr = std::vector<RReadWlr>;

// The extension of the file name's last component (from its last "."), upper-cased; empty
// when that component has none (a dot in a folder name is no extension).
std::string UpperNameExtension(const std::string& fileName);

// Whether two texts name one receiver: the names compare with their blanks at either end
// trimmed, as the appended project stores them. The coordinates of a row are joined by this
// rule, and the rating program pairs day and evening rows by it.
bool SameReceiverName(const std::string& a, const std::string& b);

class CReadWlr {
public:
    // Reads the file. EInOutError msgFileNotFound + name when it is missing, msg7033 + name
    // when its extension is not ".WLR", msg7034 + name for a result table that cannot be read
    // or a level that is no number, msg7035 + name for a receiver group that cannot be read
    // or a receiver coordinate with fewer than three numbers. Four progress lines go to the
    // console.
    void LoadFile(const std::string& fileName);
    // SourceNames := the upper-cased sources of the rows of the first receiver's block.
    void MakeSouceNamesSequence();

    AReadWlr Rows;
    Astring SourceNames;
};
