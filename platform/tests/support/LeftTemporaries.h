// Test support for the clearing of the temporaries that killed runs left: the id of a
// process that is gone (a writer whose temporaries may go), and files of the user's own whose
// names only look like such temporaries (which must stay), written and checked in a folder.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support {

// The id of a process that ran and ended: a writer that is gone. (The id may come again only
// after the system has run through all the others.)
inline std::string GonePid()
{
    int error = 0;
    const pid_t pid = platform::Spawn({"/bin/true"}, {}, error);
    platform::WaitForChild(pid);
    return std::to_string(pid);
}

// Names of the user's own that only look like temporaries (a number and ".part" without the
// mark, whatever the number, with or without a table's extension after it), `gone` being the
// id of a process that is gone, and one that looks like none.
inline std::vector<std::string> LookalikeNames(const std::string& gone)
{
    return {"Bericht.2023.part", "Offerte.2024.part.dbf", "Vortrag.2025.part", "Plan.12.part",
            "Plan." + gone + ".part", "Messung.part", "Notes.txt"};
}

// Writes each of `names` into `folder` (ending in "/", made where missing) as the user's file
// "user's <name>".
inline void WriteUsersFiles(const std::string& folder, const std::vector<std::string>& names)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (const std::string& name : names) {
        EXPECT_TRUE(WriteBytes(folder + name, "user's " + name)) << folder << name;
    }
}

// Every one of `names` in `folder` is still the user's file that WriteUsersFiles wrote.
inline void ExpectUsersFilesKept(const std::string& folder, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        EXPECT_EQ(ReadBytes(folder + name), "user's " + name) << folder << name;
    }
}

} // namespace test_support
