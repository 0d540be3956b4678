/*
 * Serves the weapon catalogue to the data-entry framework through its database interface: file
 * extension, title, entries and group captions. Registration links the one instance to its index
 * and installs the dialog factory, so it must come before either is used.
 */
#include "gui/main/QelDbBal.h"

#include "catalogues/LanguageGUI.h"
#include "foundation/aku1.h"
#include "gui/core/GrBal_b.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/main/BalDlg.h"

CQelDbBal gQelDbBal;

namespace {

// The registry index that database fields of weapons name.
constexpr int32_t kWeaponDatabaseIndex = 1;

} // namespace

std::string CQelDbBal::GetExt()
{
    return "txt";
}

std::string CQelDbBal::GetTitle()
{
    if (!mTitle)
        mTitle = msg8418.Text();
    return *mTitle;
}

bool CQelDbBal::FillList(const std::string& file, std::vector<std::string>& idents, std::vector<std::string>& names,
                         std::vector<int32_t>& groups, std::vector<std::string>& comments)
{
    idents.clear();
    names.clear();
    groups.clear();
    comments.clear();
    try {
        CBalel reader;
        reader.Open(file);
        reader.ReadAll(groups, idents, names, comments);
    } catch (...) {
        // Every failure of the reader counts alike: the caller only needs to know.
        return false;
    }
    // Row i of the four lists describes one weapon, so unequal lengths are refused: four groups
    // with three names give false. An empty catalogue still gives true.
    return idents.size() == groups.size() && names.size() == groups.size() && comments.size() == groups.size();
}

void CQelDbBal::GetGroupNames(std::vector<std::string>& groupNames)
{
    // The position is the group number, so entries must not shift: group 11 shows msg8457, while
    // group 7 has no caption and shows "7".
    const Alangu* const captions[22] = {nullptr,  &msg8452, &msg8453, &msg8454, &msg8455, &msg8456,
                                        &msg8456a, nullptr, nullptr,  nullptr,  nullptr,  &msg8457,
                                        &msg8458, &msg8459, &msg8460, &msg8461, &msg8462, nullptr,
                                        nullptr,  nullptr,  nullptr,  &msg8463};
    groupNames.clear();
    for (int32_t group = 0; group < 22; ++group) {
        const Alangu* caption = captions[group];
        groupNames.push_back(caption != nullptr ? caption->Text() : std::to_string(group));
    }
}

void RegisterWeaponDatabase()
{
    gQelDbFuns.Set(kWeaponDatabaseIndex, &gQelDbBal);
    SetQelDbDialogFactory([] { return new TBalDlg; });
}
