// Test support: standard input taken from another file for the life of an object, so that
// code that asks whether a terminal is attached, or waits for a key, can be run without one.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace test_support {

// Standard input reads `fd` (duplicated: the caller still closes its own) until the
// destructor gives back the one that was there before.
class StdinSwap {
public:
    explicit StdinSwap(int fd) : mSaved(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
    ~StdinSwap()
    {
        dup2(mSaved, STDIN_FILENO);
        close(mSaved);
    }
    StdinSwap(const StdinSwap&) = delete;
    StdinSwap& operator=(const StdinSwap&) = delete;

private:
    int mSaved;
};

// Standard input is /dev/null: no terminal, and a read ends at once. Throws
// std::runtime_error when /dev/null cannot be opened; as a fixture member that fails the test.
class StdinFromDevNull {
public:
    StdinFromDevNull() : mSwap(OpenDevNull()) { close(mDevNull); }
    StdinFromDevNull(const StdinFromDevNull&) = delete;
    StdinFromDevNull& operator=(const StdinFromDevNull&) = delete;

private:
    int OpenDevNull()
    {
        mDevNull = open("/dev/null", O_RDONLY);
        if (mDevNull < 0)
            throw std::runtime_error("cannot open /dev/null");
        return mDevNull;
    }

    int mDevNull = -1;
    StdinSwap mSwap;
};

} // namespace test_support
