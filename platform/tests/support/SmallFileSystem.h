// Test support: a file system of its own, small enough to fill (a tmpfs of a given size on a
// fresh folder), so that a program's writes fail as on a full disk, with ENOSPC and at any
// point of a file. Mounting needs root; elsewhere Mounted() is false and the test skips.
// A tmpfs counts its space in pages of 4,096 bytes.
#pragma once

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/tests/support/TempFolder.h"

namespace test_support {

class SmallFileSystem {
public:
    // Mounts a tmpfs of `bytes` (rounded up to pages) on a fresh folder named `prefix`.
    explicit SmallFileSystem(std::uint64_t bytes, const std::string& prefix = "quarvel-smallfs")
        : mFolder(prefix)
    {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        mMounted = geteuid() == 0 && mount("tmpfs", mFolder.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem()
    {
        if (mMounted) {
            umount2(mFolder.Path().c_str(), MNT_DETACH);
        }
    }

    bool Mounted() const { return mMounted; }
    // The mount point, without a trailing "/".
    std::string Path() const { return mFolder.Path().string(); }
    // The mount point as the programs take a folder: ending in "/".
    std::string Folder() const { return mFolder.Folder(); }

    // Bytes that may still be written.
    std::uint64_t FreeBytes() const
    {
        struct statvfs info {};
        if (statvfs(Path().c_str(), &info) != 0) {
            return 0;
        }
        return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    }

    // Writes the filler file "Fuellung.bin" so that about `freeBytes` stay free (to a page);
    // a second call adds to it. False when the file system holds less than that already.
    bool FillLeaving(std::uint64_t freeBytes) const
    {
        const std::uint64_t available = FreeBytes();
        if (available < freeBytes) {
            return false;
        }
        std::ofstream out(Path() + "/Fuellung.bin", std::ios::binary | std::ios::app);
        const std::string block(4096, '\0');
        for (std::uint64_t left = available - freeBytes; left >= block.size(); left -= block.size()) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        out.close();
        return !out.fail();
    }

private:
    TempFolder mFolder;
    bool mMounted = false;
};

} // namespace test_support
