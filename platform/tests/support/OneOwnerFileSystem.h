// Test support: a file system that reports one owner for every file, as a Samba or NFS share
// mounted with a fixed owner or with root squashed does. Two ways: the platform's seam that
// reports "nobody" for every entry (always there), and a bindfs mount with --force-user=nobody
// on a fresh folder (where bindfs and FUSE are there and the test runs as root; else
// Mounted() is false and that row skips).
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/SharedFiles.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support {

// While it lives, every entry is reported as nobody's (uid 65534).
class CEveryFileReportedAsNobodys {
public:
    CEveryFileReportedAsNobodys() : mBefore(platform::SetOwnerReportForTests(&Nobody)) {}
    ~CEveryFileReportedAsNobodys() { platform::SetOwnerReportForTests(mBefore); }
    CEveryFileReportedAsNobodys(const CEveryFileReportedAsNobodys&) = delete;
    CEveryFileReportedAsNobodys& operator=(const CEveryFileReportedAsNobodys&) = delete;

private:
    static uid_t Nobody(const struct stat& /*info*/) { return 65534; }
    platform::OwnerReport mBefore;
};

// A bindfs view of a fresh folder (Source()) with the access bindfs is told to show by
// `options` (one owner, one mode for all, changes of access ignored or refused). Mounted() is
// false where no view can be mounted (bindfs, FUSE and root needed).
class CBindfsView {
public:
    explicit CBindfsView(const std::vector<std::string>& options) : mSource("bindfs-src"), mView("bindfs-view")
    {
        struct stat fuse {};
        if (geteuid() != 0 || stat("/dev/fuse", &fuse) != 0) {
            return;
        }
        chmod(mSource.Path().c_str(), 0777);
        std::vector<std::string> argv = {"bindfs"};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.insert(argv.end(), {mSource.Path().string(), mView.Path().string()});
        // The daemon that serves the view must not hold the test's output open.
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        platform::SpawnOptions spawn;
        spawn.outputFd = quiet;
        const platform::SpawnResult run = platform::SpawnAndWait(argv, spawn);
        if (quiet >= 0) {
            close(quiet);
        }
        struct stat source {};
        struct stat view {};
        mMounted = run.started && run.exitCode == 0 && stat(mSource.Path().c_str(), &source) == 0
            && stat(mView.Path().c_str(), &view) == 0 && source.st_dev != view.st_dev;
    }
    ~CBindfsView()
    {
        if (mMounted) {
            umount2(mView.Path().c_str(), MNT_DETACH);
        }
    }
    CBindfsView(const CBindfsView&) = delete;
    CBindfsView& operator=(const CBindfsView&) = delete;

    bool Mounted() const { return mMounted; }
    // The folder seen through the view, and the folder itself, both ending in "/".
    std::string Folder() const { return mView.Folder(); }
    std::string Source() const { return mSource.Folder(); }

private:
    TempFolder mSource;
    TempFolder mView;
    bool mMounted = false;
};

// A bindfs view of a fresh folder in which every file is nobody's.
class CNobodysMount : public CBindfsView {
public:
    CNobodysMount() : CBindfsView({"--force-user=nobody"}) {}
};

} // namespace test_support
