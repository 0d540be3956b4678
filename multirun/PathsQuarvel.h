// The kernel folder's path file "PathsQuarvel.txt" as a list of name=value entries, so that
// the multi-run driver can point the log, status and output folders and the settings of
// each task's kernel at the task tree and write the file into the task's "Bin/" folder.
#pragma once

#include <memory>
#include <string>

#include "foundation/aku1.h"

class CStrList;

class CPathsQuarvel {
public:
    CPathsQuarvel();
    ~CPathsQuarvel();
    CPathsQuarvel(const CPathsQuarvel&) = delete;
    CPathsQuarvel& operator=(const CPathsQuarvel&) = delete;

    // False when <folder>"PathsQuarvel.txt" does not exist (looked up as every input file);
    // else loads its entries (comment and empty lines are not kept). Throws EListError when
    // the file holds no entry.
    bool LoadPathsFile(const std::string& folder);
    // Writes <folder>"PathsQuarvel.txt": one line per entry, name, a blank, value, in the
    // list's order, CR LF. False when nothing was loaded or the file cannot be written.
    bool SavePathsFile(const std::string& folder) const;
    // The lines SavePathsFile writes, without their line ends.
    Astring Lines() const;

    bool Loaded() const { return mList != nullptr; }
    // The value of the entry (a to z folded); empty when absent.
    std::string Value(const std::string& name) const;
    // The entry's value := `value`; an absent entry is appended. Nothing before loading.
    void SetValue(const std::string& name, const std::string& value);

private:
    std::unique_ptr<CStrList> mList;
};
