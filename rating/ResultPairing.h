// Whether the day and evening results of a rating run belong together as the places they
// are given in: the time group their header names ("Zeitgruppe: Tag", in the language the
// kernel ran in). The geometry of noise-map grids is compared where the layers are paired.
#pragma once

#include <string>

// The time group a result file's header names.
enum class ETimeGroup {
    Unnamed, // no time-group line, or a text that is no time group
    None,    // "Keine Tages-/Meteoabhängigkeit": a run without weather periods
    Day,
    Evening,
    Night,
};

// The time group of the point-result or noise-map file and, in `written`, the text after the
// label as the file holds it. Only the header is read: the lines up to the result table's
// caption or the appended project. A missing file is Unnamed (its reader reports it).
ETimeGroup TimeGroupOf(const std::string& fileName, std::string& written);

// The day file must be of the day and the evening file of the evening; a file of no time
// group (a run without weather) fits either place, and one file given for both places is
// taken as given. Throws EInOutError msg7028b (the group the place asks for, the group the
// file names) followed by the file; first msg7028d (the journal) followed by the file when
// either belongs to a set of results that a killed run replaced in part (IncompleteSetOf).
void RequireTimeGroups(const std::string& dayFile, const std::string& eveningFile);
