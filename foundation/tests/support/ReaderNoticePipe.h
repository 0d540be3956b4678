// Test support: a pipe standing in for a front end's reader notice (foundation/ReaderPause.h).
// A program started with PassTo gets its write end and the variable naming it; Given tells
// whether the program wrote the notice.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "foundation/ReaderPause.h"
#include "platform/Spawn.h"

namespace test_support {

class ReaderNoticePipe {
public:
    ReaderNoticePipe()
    {
        if (pipe2(mFds, O_CLOEXEC) != 0) {
            mFds[0] = mFds[1] = -1;
            return;
        }
        fcntl(mFds[0], F_SETFL, fcntl(mFds[0], F_GETFL) | O_NONBLOCK);
    }
    ~ReaderNoticePipe()
    {
        for (const int fd : mFds)
            if (fd >= 0)
                close(fd);
    }
    ReaderNoticePipe(const ReaderNoticePipe&) = delete;
    ReaderNoticePipe& operator=(const ReaderNoticePipe&) = delete;

    bool Valid() const { return mFds[0] >= 0; }

    // The program that `options` start gets the write end and the variable.
    void PassTo(platform::SpawnOptions& options) const
    {
        options.inheritedFds = {mFds[1]};
        options.environment.push_back(std::string(kReaderNoticeVariable) + "=" + std::to_string(mFds[1]));
    }

    // True when a notice arrived since the last call; asked after the program has ended.
    bool Given() const
    {
        char buffer[16];
        bool any = false;
        while (read(mFds[0], buffer, sizeof(buffer)) > 0)
            any = true;
        return any;
    }

private:
    int mFds[2] = {-1, -1};
};

} // namespace test_support
