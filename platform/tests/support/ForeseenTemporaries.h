// Test support: another user who foresees the name of a writer's temporary. In a folder every
// user may write (0777, below a folder of root's, 0755, under the system's temporary folder),
// "nobody" puts links to root's notes (0600, in root's private folder, 0700) at the names a
// writer of a known process would use when its temporaries were named "<file>.~quarvel<pid>.part".
// A writer that makes its temporaries under names no one can foresee writes its file all the
// same, and the notes stay as they were. The tests run as root.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support {

// The name another user foresees for the temporary of `file` written by the process `pid`.
inline std::string ForeseenTemporary(const std::string& file, pid_t pid = getpid())
{
    return file + ".~quarvel" + std::to_string(pid) + ".part";
}

class ForeseenTemporaryLinks {
public:
    inline static const std::string kNotes = "root's own notes, kept outside the shared folder\r\n";

    ForeseenTemporaryLinks()
        : mTemp("quarvel-foreseen")
    {
        namespace fs = std::filesystem;
        fs::permissions(mTemp.Path(), fs::perms(0755));
        fs::create_directories(mTemp.Path() / "Privat");
        WriteBytes(Notes(), kNotes);
        fs::permissions(Notes(), fs::perms(0600));
        fs::permissions(mTemp.Path() / "Privat", fs::perms(0700));
        fs::create_directories(mTemp.Path() / "Gemeinsam");
        fs::permissions(mTemp.Path() / "Gemeinsam", fs::perms(0777));
    }

    // The folder every user may write, with its final "/".
    std::string Shared() const { return (mTemp.Path() / "Gemeinsam").string() + "/"; }
    std::string Notes() const { return (mTemp.Path() / "Privat" / "Notizen.txt").string(); }

    // nobody puts a link to root's notes at each of `names`; false when one could not be made.
    bool LinkAs(const std::vector<std::string>& names)
    {
        const std::string notes = Notes();
        mLinks.insert(mLinks.end(), names.begin(), names.end());
        return RunAsNobody([&names, &notes] {
                   for (const std::string& name : names) {
                       if (symlink(notes.c_str(), name.c_str()) != 0) {
                           return 1;
                       }
                   }
                   return 0;
               }) == 0;
    }

    // The notes hold what they held with their mode, and nothing else is in the private folder.
    bool Untouched() const
    {
        namespace fs = std::filesystem;
        struct stat info {};
        if (lstat(Notes().c_str(), &info) != 0 || (info.st_mode & 07777) != 0600 || ReadBytes(Notes()) != kNotes) {
            return false;
        }
        return std::distance(fs::directory_iterator(mTemp.Path() / "Privat"), fs::directory_iterator()) == 1;
    }

    // Every link nobody made is still there (a writer that first clears away the temporaries
    // left beside its file takes such a link with them).
    bool LinksStay() const
    {
        namespace fs = std::filesystem;
        for (const std::string& link : mLinks) {
            if (!fs::is_symlink(fs::symlink_status(link))) {
                return false;
            }
        }
        return true;
    }

private:
    TempFolder mTemp;
    std::vector<std::string> mLinks;
};

} // namespace test_support
