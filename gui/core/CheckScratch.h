// The scratch folder of the save check: the project as a save would write it goes there, and
// the project's reading is asked what it makes of it. The folder lies in the system's
// temporary folder under "quarvel-check-<process id>-XXXXXX" (mode 0700) and goes with what
// was written into it. A front end killed while it checks cannot remove it; the next start
// does (RemoveLeftCheckFolders), by the process id in the name.
#pragma once

#include <string>

class CCheckScratchFolder {
public:
    CCheckScratchFolder();
    ~CCheckScratchFolder();
    CCheckScratchFolder(const CCheckScratchFolder&) = delete;
    CCheckScratchFolder& operator=(const CCheckScratchFolder&) = delete;
    // The folder as a Windows-1252 path with its final "/"; empty when it could not be made.
    std::string Folder() const;

private:
    std::string mPath;
};

// Removes from the system's temporary folder the check folders of this user whose front end
// no longer runs (this process counts as gone: the start has made none yet). A link, a
// folder of another user, and any other name stay; nothing is followed out of a folder.
// Returns how many were removed.
int RemoveLeftCheckFolders();
