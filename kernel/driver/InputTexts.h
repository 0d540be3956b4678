// The input files that a run's results carry after their results (the project, the kernel's
// path file, the parameter file), as the run read them at its start: a project saved anew
// while a long calculation runs (by another user, whose own calculation is refused) must not
// be appended to results computed from the text that was read first.
#pragma once

#include <string>
#include <vector>

class CInputTexts {
public:
    // A file the run has read already, with the lines it read (a file judged before it was
    // read, which is never read by its name again).
    struct RRead {
        std::string FileName;
        std::vector<std::string> Lines;
    };

    // Reads every named file (empty names are skipped) in full, in the given order, but for
    // `read`'s file, which keeps the lines given. A file that cannot be read is kept as
    // unreadable: the results carry no section for it.
    explicit CInputTexts(const std::vector<std::string>& files, const RRead& read = {});

    // Appends a section per readable file, in order, to the end of the existing file
    // `target`: CR LF, the title block with the file's name, every line with CR LF, then CR LF
    // three times (as AppendSmallToLargeFile does with a file on disk). False, with nothing
    // written, when `target` does not exist; EInOutError when it exists but cannot be written.
    bool AppendTo(const std::string& target) const;

private:
    struct RText {
        std::string FileName;
        std::vector<std::string> Lines;
    };
    std::vector<RText> mTexts;
};
