// What the programs make inside a folder that several users write (a project folder of a
// group, or of everyone) serves each of them: a folder or file made there takes the folder's
// write access for its group and for others, so that the next user's run can write, replace
// and clear what the first user's run made. A private folder keeps what is made in it as the
// process's umask gives it. A sticky folder shares no file made in it (but with its group
// where it is set-group-ID): there each user keeps their own, and its folders stay sticky.
// In such a folder any of its users may also put a link under a result's name or a folder's:
// how such links are judged is platform/SharedFiles.h's rule.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/SharedFiles.h"

namespace platform {

// Gives the file or folder open as `fd`, just made by this process under the system name
// `osName` (UTF-8 bytes), what the folder it lies in shares: for the group and for others
// whose write bit the folder has, read and write (and search, for a folder); the folder's
// group where the folder is writable for its group and the maker may give it that group.
// In a sticky folder a folder made there takes the sticky bit too, and a file takes nothing
// (the group's access only where the folder is set-group-ID). Only adds bits, and only to
// what this process's user owns; failures are ignored (the entry then serves its maker
// alone, as before).
void ShareAsItsFolder(int fd, const std::string& osName);

// The same with the folder the entry lies in open as `folderFd` (O_PATH is enough), so that
// the folder judged is the one the entry was made in, whatever its name leads to meanwhile.
void ShareAsItsFolder(int fd, int folderFd);

// The same for the entry `name` (Windows-1252) that this process just made; a link, and what
// another user owns, stay as they are.
void ShareAsItsFolder(const std::string& name);

// The permission bits a file new to its folder gets when it is put in place: 0666 less the
// process's umask, as a file made under its final name would have. A temporary is made the
// user's alone while it is written (another user who could open it then would keep a
// descriptor to what becomes the user's file) and gets these bits, with what its folder
// shares (GiveNewFileMode), only just before it takes its name.
mode_t NewFileMode();

// Gives the file open as `fd`, a temporary about to be put in place in the folder open as
// `folderFd` where no file stood, NewFileMode() and then what that folder shares
// (ShareAsItsFolder). Failures are ignored: on a file system that refuses the change the file
// stays the user's alone, which loses no one anything but access.
void GiveNewFileMode(int fd, int folderFd);

// Makes the folder `folder` (Windows-1252) and every folder missing above it, each one
// sharing as the folder it is made in, walking the name by the rule of SharedFiles.h (another
// user's link on the way is refused with kForeignLinkError). True when `folder` is a folder
// at the end (also when it was one before); otherwise false with `error` holding the system's
// error number of the step that failed (ENOTDIR where a file stands in the way). The folders
// this call made are recorded in `made` when one is given.
bool MakeSharedFolders(const std::string& folder, int& error, CMadeFolders* made = nullptr);

// True when `name` (Windows-1252), or a link on the way to it, is a link that the rule of
// SharedFiles.h does not follow: another user's link below a folder others may write.
// Another user could have put it there to make this user's run overwrite a file of theirs
// elsewhere. The system's own protection of such links (fs.protected_symlinks) covers sticky
// folders only, and is often off.
bool IsForeignLink(const std::string& name);

} // namespace platform
