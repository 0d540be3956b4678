// The projectile table of the ballistics library: a small text file beside the library,
// one projectile per line, found by its three codes. See baldll_kivo.txt for the format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ballistics/ExteriorBallistics.h"

namespace ballistics {

struct ProjectileRow {
    int32_t code1 = 0, code2 = 0, code3 = 0;
    double muzzleVelocity = 0; // m/s
    Projectile projectile;     // mass and calibre in SI units
    std::string name;
};

// The table's rows. ReadProjectileTable fills it and answers "" or the reason why the file
// could not be taken (the table is then empty: a broken table gives no projectile at all).
struct ProjectileTable {
    std::vector<ProjectileRow> rows;
    // The index of the row of the three codes, or -1.
    int32_t Find(int32_t code1, int32_t code2, int32_t code3) const;
};

// Reads a table file: fields separated by blanks or TABs; "code1 code2 code3 V0 mass(g)
// calibre(mm) Cd name..."; lines that are blank or begin with "//" are skipped; CR LF, LF
// and CR end lines. Numbers through std::from_chars (a "." decimal point). A row whose
// codes or values do not convert, or whose V0, mass or calibre is not above 0 or whose Cd
// is negative, rejects the file. The file is opened as every file of a folder others may
// write (platform/SharedFiles.h): "nicht gefunden" when it is missing, "nicht lesbar" when
// it cannot be opened or read (a pipe, a folder, another user's link).
std::string ReadProjectileTable(const std::string& fileName, ProjectileTable& table);

} // namespace ballistics
