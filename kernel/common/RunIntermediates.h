// The intermediates a calculation writes and reads again later in the same run (each mode's
// binary results, in one file or split into parts, and their indexes): which file each name
// led to when the run wrote it, so that a reopen reads, or adds to, the file the run wrote and
// nothing else. In a folder others may write, another user can move a file of theirs, or of
// another run, under such a name between two of the run's opens: the run would compute with
// it. A file put there so, or a noted one gone, is refused (platform::kTemporaryLostError).
// Names are the run's own (Windows-1252) as it writes and reads them. Any thread.
#pragma once

#include <string>

// Notes that `name` is the file open as `fd` (its device and inode), which the run has just
// written under that name or made there. Nothing is noted when `fd` cannot be examined.
void NoteIntermediate(const std::string& name, int fd);

// Forgets what was noted for `name`: the run removed that file.
void ForgetIntermediate(const std::string& name);

// 0 when nothing is noted for `name`, or when `fd` (opened by that name) is the file noted;
// platform::kTemporaryLostError when it is another file; the system's error number when `fd`
// cannot be examined.
int JudgeIntermediate(const std::string& name, int fd);

// Whether a file is noted for `name`: one the run wrote, so that finding none there is a loss
// rather than a mode the run did not compute.
bool IsNotedIntermediate(const std::string& name);
