// The tables a program takes from its installation (the weapons, frequency, ground and surface
// tables and the weather profiles a kernel's path file names): read only when the file opened
// is the running user's own or root's and no one else may write it, by the rule OpenOwnFile
// applies to the path file that names them. The program registers them once that path file is
// judged; from then on every OpenSharedFile(..., ESharedOpen::Read, ...) that reaches one judges
// the file it opened (never a name before the open) and refuses it with kUntrustedTableError.
// Fill the registry before threads start; it is only read afterwards (a lock guards it all the
// same, for the front end, which looks up path files while its workers read).
#pragma once

#include <string>

#include "platform/DynamicLibrary.h"
#include "platform/SharedFiles.h"

namespace platform {

// From now on the file `file` (Windows-1252; a relative name from the current folder) is read
// only when it is the user's own or root's and no one else may write it: by the name as given
// and by the place it reaches now (its folders without links, and, where its last name is a
// link, the file that link leads to), letters compared without regard to case, as input files
// are looked up. False, with nothing registered, when the name is too long for the system
// (`error` ENAMETOOLONG) or no memory is left (ENOMEM). An empty name registers nothing.
bool ReadOnlyWhenOwn(const std::string& file, int& error);

// The same for every file in the folder `folder` and in the folders below it (the weather
// profiles, which a project names by their names in that folder).
bool ReadOnlyWhenOwnBelow(const std::string& folder, int& error);

// Whether `name`, reached at `place` (OpenFolderOf's, or where a link at its leaf led), is a
// table registered above: what OpenSharedFile asks before and after it follows a link there.
// False at once while nothing is registered.
bool IsReadOnlyWhenOwn(const std::string& name, const RSharedPlace& place);

// The judgement of the table opened as `fd` in the folder `folderFd` (JudgeOwnFile with its
// folder: on a share of one owner an entry of that owner is this user's own): 0 when it may be
// read, else kUntrustedTableError, with LastRefusedTable() then telling why.
int JudgeReadOnlyWhenOwn(int fd, int folderFd);

// Why this thread's last table was refused with kUntrustedTableError: whose it is, or that
// others may write it (Entry stays empty: the caller names the file it asked for).
RUntrusted LastRefusedTable();

// Test seam: forgets every registered table.
void ForgetReadOnlyWhenOwnForTests();

} // namespace platform
