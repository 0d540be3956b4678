// Test support: another user ("nobody") exchanges two entries of a folder others may write
// (a folder of theirs and their link to root's private folder, say) as fast as they can, with
// renameat2(RENAME_EXCHANGE), while the test's own process works on the names. The exchanging
// child runs from the object's making to its end (killed and reaped there); it ends by itself
// after a bound too, and with the test's process.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <grp.h>
#include <signal.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace test_support {

class CExchangeRace {
public:
    // Starts exchanging `a` and `b` (system names) as nobody.
    CExchangeRace(const std::string& a, const std::string& b)
    {
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
        const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
        std::fflush(nullptr);
        mChild = fork();
        if (mChild == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0) {
                _exit(126);
            }
            for (long round = 0; round < 100000000L; ++round) {
                renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
            }
            _exit(0);
        }
    }
    CExchangeRace(const CExchangeRace&) = delete;
    CExchangeRace& operator=(const CExchangeRace&) = delete;
    ~CExchangeRace()
    {
        if (mChild > 0) {
            kill(mChild, SIGKILL);
            int status = 0;
            waitpid(mChild, &status, 0);
        }
    }

    bool Started() const { return mChild > 0; }

private:
    pid_t mChild = -1;
};

} // namespace test_support
