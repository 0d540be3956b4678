// The history of the two files used before the current one (terrain: "Topo2"/"Topo3",
// map picture: "Bild2"/"Bild3"), brought up to date when a project is saved or exported.
// Texts are Windows-1252 file names as the project's file fields hold them.
#pragma once

#include <string>

// Brings the history up to date with the current file `cur`: `last` is the file remembered
// from the last update, `t2` and `t3` the two history fields.
// - cur is last: t2 and t3 unchanged.
// - else the first that applies: cur is t2 -> t2 = last; cur is t3 -> t3 = last; t2 holds
//   the empty relative name -> t2 = last; t3 holds it -> t3 = last; otherwise t3 = old t2,
//   t2 = last.
// - last = cur in every case.
// Two names are one file when they differ only in case or in "\" against "/" (older projects
// hold ".\dhm.txt", the browser now stores "./dhm.txt"). The empty relative name is exactly
// ".\" or "./"; an empty text or one with blanks is not free.
void UpdateFileHistory(const std::string& cur, std::string& last, std::string& t2,
                       std::string& t3);
