// The output and log folders of the path file by what they hold, in the run's language: the
// keys of the path file ("Logdateipfad", "OutBasicPfad", ...) are German words in every
// language, so a French or Italian line that names a folder by its key alone reads as German.
// The key stays in the line, since it is what the user looks for in the path file.
#pragma once

#include <string>
#include <vector>

#include "catalogues/Language.h"

// The folder of the path-file key `key` as the line of a folder that cannot be made names
// it: the key itself in German (as before), the folder's kind with the key in parentheses
// in French and Italian; a key of no output or log folder stands as it is.
std::string PathKeyFolderName(const std::string& key);

// "<folder> konnte nicht erstellt werden: " for the key, in the run's language (msg1108 after
// the key in German; the key's folder named in French and Italian).
std::string PathKeyFolderNotMade(const std::string& key);

// The rows of this unit, for the checks over whole tables.
const std::vector<MsgRow>& PathKeyNameRows();
