// Flushing files and folders to the disk with fsync.
#include "platform/DiskFlush.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"

namespace platform {
namespace {

DiskEventObserver gObserver = nullptr;
FaultChoice gFaultChoice = nullptr;

// The error a test chose for `call`; 0 when it runs.
int ChosenFault(EFaultyCall call)
{
    return gFaultChoice != nullptr ? gFaultChoice(call) : 0;
}

void Note(std::string_view event, const std::string& name)
{
    if (gObserver != nullptr) {
        const int saved = errno;
        gObserver(event, name);
        errno = saved;
    }
}

// fsync of an open descriptor, closed afterwards; errno of the flush kept.
bool FlushAndClose(int fd, bool folder)
{
    int result = fsync(fd);
    // Some file systems cannot flush a folder; their renames are as safe as they can be.
    if (result != 0 && folder && (errno == EINVAL || errno == ENOTSUP)) {
        result = 0;
    }
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return result == 0;
}

} // namespace

bool FlushFileToDisk(const std::string& name)
{
    // By the rule of files in folders others may write: without waiting (a pipe under the
    // name is no file to flush, and must not hold the run), a regular file only.
    int error = 0;
    CFileDescriptor file = OpenSharedFile(name, ESharedOpen::Read, error);
    if (!file && error == EACCES) {
        // A file only its writer may write: the flush works through that descriptor as well.
        file = OpenSharedFile(name, ESharedOpen::Append, error);
    }
    if (!file) {
        errno = error;
        return false;
    }
    return FlushOpenFileToDisk(file.Get(), name);
}

bool FlushOpenFileToDisk(int fd, const std::string& name)
{
    if (const int fault = ChosenFault(EFaultyCall::FlushFile); fault != 0) {
        errno = fault;
        return false;
    }
    if (fsync(fd) != 0) {
        return false;
    }
    Note("flush", name);
    return true;
}

bool FlushOpenFolderToDisk(int fd, const std::string& folder)
{
    if (const int fault = ChosenFault(EFaultyCall::FlushFolder); fault != 0) {
        errno = fault;
        return false;
    }
    // fsync needs a descriptor that is no O_PATH one: the very folder, opened anew through it.
    const int opened = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        return false;
    }
    const bool flushed = FlushAndClose(opened, true);
    if (flushed) {
        Note("flush folder", folder);
    }
    return flushed;
}

bool FlushFolderToDisk(const std::string& folder)
{
    if (const int fault = ChosenFault(EFaultyCall::FlushFolder); fault != 0) {
        errno = fault;
        return false;
    }
    const std::string os = Cp1252ToUtf8(NormalizePath(folder.empty() ? std::string("./") : folder));
    const int fd = ::open(os.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool flushed = FlushAndClose(fd, true);
    if (flushed) {
        Note("flush folder", folder);
    }
    return flushed;
}

void SetDiskEventObserverForTests(DiskEventObserver observer)
{
    gObserver = observer;
}

FaultChoice SetFaultChoiceForTests(FaultChoice choice)
{
    const FaultChoice before = gFaultChoice;
    gFaultChoice = choice;
    return before;
}

int CloseWritten(int fd)
{
    const int result = ::close(fd);
    if (const int fault = ChosenFault(EFaultyCall::Close); fault != 0 && result == 0) {
        errno = fault;
        return -1;
    }
    return result;
}

int ChangeModeOf(int fd, mode_t mode)
{
    if (const int fault = ChosenFault(EFaultyCall::ChangeMode); fault != 0) {
        errno = fault;
        return -1;
    }
    return fchmod(fd, mode);
}

void NoteRenameForTests(const std::string& target)
{
    Note("rename", target);
}

void NoteRemovalForTests(const std::string& file)
{
    Note("remove", file);
}

} // namespace platform
