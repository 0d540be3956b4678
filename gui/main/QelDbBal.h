// The weapon catalogue as the database behind the sources' weapon fields: the framework reaches
// it through the database registry (index 1) and picks a weapon in the weapon list dialog, which
// the registration installs as the element dialog of database-file controls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/dataentry/QelDb.h"

class CQelDbBal : public CQelDb {
public:
    // "txt".
    std::string GetExt() override;
    // msg8418 in the language of the first request, kept for the rest of the run: the element
    // dialogs made before a language switch keep their caption.
    std::string GetTitle() override;
    // The catalogue's complete weapons through the front end's catalogue reader (group,
    // identification, name and comment of the user's language, in file order). False, with
    // what was read, when the file cannot be opened or read or the lists differ in length.
    bool FillList(const std::string& file, std::vector<std::string>& idents, std::vector<std::string>& names,
                  std::vector<int32_t>& groups, std::vector<std::string>& comments) override;
    // The 22 group captions by catalogue group number, in the current language; groups without
    // a caption show their number.
    void GetGroupNames(std::vector<std::string>& groupNames) override;

private:
    std::optional<std::string> mTitle;
};

// The one weapon database of the run.
extern CQelDbBal gQelDbBal;

// Puts gQelDbBal at index 1 of the database registry and installs the weapon list dialog as
// the factory of element dialogs. The browser form calls it once while it is built.
void RegisterWeaponDatabase();
