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

    // False when <folder>"PathsQuarvel.txt" (looked up as every input file) is not there or
    // cannot be read; also when another user can have put it there or changed it (platform::
    // JudgeTrust): its values name the folders and settings the run's kernels take, so
    // Refusal() then names the file, whose it is and what to do. Else loads its entries from
    // the very file that was judged (comment and empty lines are not kept). Throws EListError
    // when the file holds no entry.
    bool LoadPathsFile(const std::string& folder);
    // The refusal of the file the last LoadPathsFile found there and did not trust; empty when
    // none was refused so.
    const std::string& Refusal() const { return mRefusal; }
    // Writes <folder>"PathsQuarvel.txt": one line per entry, name, a blank, value, in the
    // list's order, CR LF; made anew under a name no one can foresee and put in place whole in
    // the folder it was made in (platform::CKeptTemporary). False when nothing was loaded or
    // the file cannot be written; what stood under the name then stays as it was.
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
    std::string mRefusal;
};
