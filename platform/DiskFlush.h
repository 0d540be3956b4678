// Flushing to the disk what is put in place by a rename. A rename is only as safe as the
// data behind it: a file system may write the new name before the file's blocks, so that a
// power loss a few seconds after a run leaves the result files empty and the earlier ones
// gone. Whatever replaces a file therefore flushes the new file first (its data and size),
// renames, and then flushes the folder (the rename itself), as careful tools do.
// Names are Windows-1252.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// Flushes the data of the file `name` to the disk. False when the file cannot be opened or
// the flush fails (errno tells why: a delayed write error, such as a full disk, shows here).
bool FlushFileToDisk(const std::string& name);

// Flushes the data of the file open as `fd` (any descriptor but an O_PATH one), which the
// caller opened as `name`: what was checked is what is flushed, whatever the name leads to
// meanwhile. False when the flush fails (errno tells why). The descriptor stays open.
bool FlushOpenFileToDisk(int fd, const std::string& name);

// Flushes the folder open as `fd` (O_PATH is enough), which the caller reached as `folder`.
bool FlushOpenFolderToDisk(int fd, const std::string& folder);

// Flushes the folder `folder` (its entries: a rename done in it). False on a failure
// (errno tells why); a file system that cannot flush folders counts as done.
bool FlushFolderToDisk(const std::string& folder);

// Test seam: the flushes above and the renames and removals of the commit routines are
// reported, in their order, as ("flush", file), ("rename", target), ("remove", file) and
// ("flush folder", folder). Null (the default) reports nothing. Set while single-threaded.
using DiskEventObserver = void (*)(std::string_view event, const std::string& name);
void SetDiskEventObserverForTests(DiskEventObserver observer);

// Test seam: calls that fail only on some file systems or at a lost connection fail as a
// test chooses: the close of a written file (CloseWritten), a change of a file's access
// (ChangeModeOf), the flush of a file (FlushOpenFileToDisk: a write the disk held back and
// now refuses) and the flush of a folder (FlushOpenFolderToDisk, FlushFolderToDisk). The
// choice gives the error number a call fails with (0: it runs as always); null (the default)
// lets every call run. Returns the one used before. Set while single-threaded.
enum class EFaultyCall { Close, ChangeMode, FlushFile, FlushFolder };
using FaultChoice = int (*)(EFaultyCall call);
FaultChoice SetFaultChoiceForTests(FaultChoice choice);

// close() of a file that was written: -1 with errno when the system (or the seam) reports a
// failure; the descriptor is gone either way.
int CloseWritten(int fd);

// fchmod() of the file open as `fd`: -1 with errno on failure.
int ChangeModeOf(int fd, mode_t mode);

// Reports a rename to the observer (the commit routines call it once a rename is done).
void NoteRenameForTests(const std::string& target);

// Reports a removal to the observer (the commit routines call it once a file is removed).
void NoteRemovalForTests(const std::string& file);

} // namespace platform
