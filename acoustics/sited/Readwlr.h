// The reader of the kernel's point-result files (".wlr"): the result rows of the receivers
// with the receivers' coordinates from the file's appended project, and the order of the
// sources that every receiver's block of rows repeats. Used by the rating program in its one
// thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/aku1.h"

// The levels a result file of the kernel can hold, in dB: from far below the floor of an
// empty energy sum to beyond any sound in air. A level outside them is no level but a broken
// or hand-edited file, and would turn a rating into an infinity.
constexpr double kLowestResultLevel = -1000;
constexpr double kHighestResultLevel = 250;

struct RReadWlr {
    std::string Receiver;  // column "EMPFäNGER"
    double X = 0, Y = 0, Z = 0; // from the receiver group; 0 when the receiver is not there
    std::string Building;  // column "GEBäUDE"
    std::string Source;    // column "QUELLE"
    std::string Weapon;    // column "WAFFE"
    float LAE = 0;         // dB
    float LAFmax = 0;      // dB
    int64_t Line = 0;      // the row's line in its file
};
using AReadWlr = std::vector<RReadWlr>;

// The extension of the file name's last component (from its last "."), upper-cased; empty
// when that component has none (a dot in a folder name is no extension).
std::string UpperNameExtension(const std::string& fileName);

// Whether two texts name one receiver. A receiver's name is its name and its id joined by
// ";" ("Haus A;7", or "Haus A" without an id): the two parts around the first ";" compare
// trimmed and with a to z folded, and a missing id equals an empty one ("E1;" is "E1",
// "e1 ; 7" is "E1;7"). The coordinates of a row are joined by this rule, the rating program
// pairs day and evening rows by it, and the GIS export puts result rows onto its receivers
// by it.
bool SameReceiverName(std::string_view a, std::string_view b);
// Whether a row's building text names no building: empty, or the text the kernel writes for a
// receiver without one ("-frei-" and its French and Italian forms, in any letters).
bool IsNoBuilding(std::string_view building);
// The text two names share exactly when SameReceiverName holds: the trimmed, folded name
// and id joined by ";". For look-ups by name in a hash.
std::string ReceiverKey(std::string_view name);

// The number of the file's last line when it lacks its line end (the file was cut inside it);
// 0 when the file ends with a line end or is empty. Every table the programs write ends each
// line, so a last line without its end is a file cut short. Throws EInOutError naming the
// file and the cause when it cannot be read (a folder, another user's table, ...).
int64_t CutLine(const std::string& fileName);

class CReadWlr {
public:
    // Reads the file. EInOutError msgFileNotFound + name when it is missing, msg7033 + name
    // when its extension is not ".WLR", msg7078 (file, last line) for a file whose last line
    // lacks its line end (cut short: the kernel ends every line), msg7034 + name for a result
    // table that cannot be read, msg7068 (file, line, column, text) for a level that is no
    // number by the project's one rule, msg7069 for one outside kLowestResultLevel to
    // kHighestResultLevel; for a receiver whose rows do not name each source of the first
    // receiver's rows once (file, line, receiver, source): msg7080 for a source it lacks,
    // msg7081 for one the first receiver lacks, msg7082 for a source named twice, msg7083
    // for a receiver whose rows begin a second time after another's (names by ReceiverKey,
    // sources in capitals); msg7035 + name for a receiver group that cannot be read
    // or a receiver coordinate with fewer than three numbers. Four progress lines go to the
    // console. Each row takes the coordinates of the first receiver of its name
    // (SameReceiverName), found through a hash of the names.
    void LoadFile(const std::string& fileName);
    // SourceNames := the upper-cased sources of the rows of the first receiver's block.
    void MakeSouceNamesSequence();

    AReadWlr Rows;
    Astring SourceNames;
};
