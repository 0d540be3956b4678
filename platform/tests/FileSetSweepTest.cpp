// Sets that share members, committed one after the other, each whole or killed at any moment
// of its commit: after every step a reader refuses a member exactly when a set it belongs to
// is left mixed. What the files hold and which sets are in doubt are modelled here, apart
// from the code under test, and compared with what IncompleteSetOf tells.
#include "platform/TempFiles.h"

#include "platform/DiskFlush.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

// The sets, as the rating program's two kinds of results or a GIS import of other tables
// share their first member.
const std::vector<std::vector<char>> kSets = {{'A', 'B'}, {'A', 'B', 'C'}, {'A', 'C'}};

// How a commit ends: whole, or killed before its renames, after its `renames`-th rename, or
// with every member in place and its record left.
struct ROutcome {
    enum class EKind { Whole, Before, After, RecordLeft } kind = EKind::Whole;
    std::size_t renames = 0;
};

std::vector<ROutcome> OutcomesOf(std::size_t members)
{
    std::vector<ROutcome> outcomes = {{ROutcome::EKind::Whole, members}, {ROutcome::EKind::Before, 0}};
    for (std::size_t r = 1; r < members; ++r) {
        outcomes.push_back({ROutcome::EKind::After, r});
    }
    outcomes.push_back({ROutcome::EKind::RecordLeft, members});
    return outcomes;
}

// The model: which commit (1, 2, ...; 0 for the files' first contents) wrote each file, and
// the sets a killed commit left in doubt. A set in doubt is mixed unless its members hold
// all what they held before its commit, all what it wrote, or all what later commits wrote;
// a commit settles every set in doubt beside its members that it finds whole, before it moves
// anything, and, once whole itself, every one whose members it all wrote.
struct RDoubt {
    std::vector<char> set;
    std::map<char, int> before;
    int commit = 0;
};

struct RModel {
    std::map<char, int> writer = {{'A', 0}, {'B', 0}, {'C', 0}};
    std::vector<RDoubt> doubts;

    bool Mixed(const RDoubt& doubt) const
    {
        bool allBefore = true, allItsOwn = true, allLater = true;
        for (const char member : doubt.set) {
            const int by = writer.at(member);
            allBefore = allBefore && by == doubt.before.at(member);
            allItsOwn = allItsOwn && by == doubt.commit;
            allLater = allLater && by > doubt.commit;
        }
        return !(allBefore || allItsOwn || allLater);
    }

    static bool Shares(const std::vector<char>& a, const std::vector<char>& b)
    {
        for (const char m : a) {
            if (std::find(b.begin(), b.end(), m) != b.end()) {
                return true;
            }
        }
        return false;
    }

    void Commit(int commit, const std::vector<char>& set, const ROutcome& outcome)
    {
        std::vector<RDoubt> kept;
        std::vector<bool> found;
        for (const RDoubt& doubt : doubts) {
            if (Shares(doubt.set, set) && !Mixed(doubt)) {
                continue;
            }
            kept.push_back(doubt);
            found.push_back(Shares(doubt.set, set));
        }
        RDoubt own{set, {}, commit};
        for (const char member : set) {
            own.before[member] = writer[member];
        }
        for (std::size_t r = 0; r < outcome.renames; ++r) {
            writer[set[r]] = commit;
        }
        doubts.clear();
        for (std::size_t d = 0; d < kept.size(); ++d) {
            const bool covered = std::all_of(kept[d].set.begin(), kept[d].set.end(), [&set](char m) {
                return std::find(set.begin(), set.end(), m) != set.end();
            });
            if (!(outcome.kind == ROutcome::EKind::Whole && found[d] && covered)) {
                doubts.push_back(kept[d]);
            }
        }
        if (outcome.kind != ROutcome::EKind::Whole) {
            doubts.push_back(own);
        }
    }

    bool Refused(char member) const
    {
        return std::any_of(doubts.begin(), doubts.end(), [&](const RDoubt& doubt) {
            return std::find(doubt.set.begin(), doubt.set.end(), member) != doubt.set.end() && Mixed(doubt);
        });
    }
};

std::string ContentOf(char member, int commit)
{
    return std::string(1, member) + " as commit " + std::to_string(commit) + " wrote it\r\n";
}

// The files of the folder with their bytes, without the temporaries of a writer (the next
// run's sweep takes those).
using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const fs::path& folder)
{
    Snapshot files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!(name.find(".~quarvel") != std::string::npos && name.ends_with(".part"))) {
            files[name] = ReadBytes(entry.path());
        }
    }
    return files;
}

void Restore(const fs::path& folder, const Snapshot& files)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::remove(entry.path());
    }
    for (const auto& [name, bytes] : files) {
        WriteBytes(folder / name, bytes);
    }
}

// What a commit leaves at each of its stop points, taken in this process at the moments the
// commit reports (platform/DiskFlush.h): the first member's flush comes right after the stop
// before the renames, each member's rename right before the stop that follows it. A kill at a
// stop point changes no file, so these are the files a commit killed there leaves; the sweep
// over two commits compares them with real kills.
struct RPassage {
    std::string folder;
    std::vector<std::string> members;
    bool beforeTaken = false;
    Snapshot before;
    std::vector<Snapshot> afterRenames;
};
RPassage* gPassage = nullptr;

void NotePassage(std::string_view event, const std::string& name)
{
    RPassage& passage = *gPassage;
    if (event == "flush" && !passage.beforeTaken && name.ends_with(".part")
        && name.find(".~quarvelset") == std::string::npos) {
        passage.before = Take(passage.folder);
        passage.beforeTaken = true;
    }
    if (event == "rename" && std::find(passage.members.begin(), passage.members.end(), name) != passage.members.end()) {
        passage.afterRenames.push_back(Take(passage.folder));
    }
}

// Writes `set` as commit `commit` in `folder`; true when it was put in place.
bool CommitWhole(const std::string& folder, int commit, const std::vector<char>& set)
{
    platform::CFileSet files;
    for (const char member : set) {
        if (!WriteBytes(files.AddFile(folder + member), ContentOf(member, commit))) {
            return false;
        }
    }
    return files.Commit();
}

// Commits `set` whole in this process and gives the files it leaves for each outcome.
std::map<std::pair<int, std::size_t>, Snapshot> Passage(const std::string& folder, int commit,
                                                        const std::vector<char>& set)
{
    RPassage passage;
    passage.folder = folder;
    for (const char member : set) {
        passage.members.push_back(folder + member);
    }
    gPassage = &passage;
    platform::SetDiskEventObserverForTests(&NotePassage);
    const bool whole = CommitWhole(folder, commit, set);
    platform::SetDiskEventObserverForTests(nullptr);
    gPassage = nullptr;
    std::map<std::pair<int, std::size_t>, Snapshot> left;
    EXPECT_TRUE(whole && passage.beforeTaken && passage.afterRenames.size() == set.size());
    if (testing::Test::HasFailure()) {
        return left;
    }
    left[{static_cast<int>(ROutcome::EKind::Whole), set.size()}] = Take(folder);
    left[{static_cast<int>(ROutcome::EKind::Before), 0}] = passage.before;
    for (std::size_t r = 1; r < set.size(); ++r) {
        left[{static_cast<int>(ROutcome::EKind::After), r}] = passage.afterRenames[r - 1];
    }
    left[{static_cast<int>(ROutcome::EKind::RecordLeft), set.size()}] = passage.afterRenames.back();
    return left;
}

// Commits `set` as commit `commit` over `folder` in a child killed at the outcome's stop
// point; false when it never got there.
bool CommitKilled(const std::string& folder, int commit, const std::vector<char>& set, const ROutcome& outcome)
{
    const std::string point = outcome.kind == ROutcome::EKind::Before  ? platform::kStopSetBeforeRenames
                              : outcome.kind == ROutcome::EKind::After ? platform::SetStopAfterRename(outcome.renames)
                                                                       : platform::kStopSetRecordsLeft;
    return test_support::RunKilledAt(point.c_str(), [&] { CommitWhole(folder, commit, set); });
}

std::string Describe(int commit, const std::vector<char>& set, const ROutcome& outcome)
{
    std::string text = std::to_string(commit) + ": {" + std::string(set.begin(), set.end()) + "} ";
    switch (outcome.kind) {
    case ROutcome::EKind::Whole: return text + "whole";
    case ROutcome::EKind::Before: return text + "killed before its renames";
    case ROutcome::EKind::After: return text + "killed after " + std::to_string(outcome.renames) + " renames";
    case ROutcome::EKind::RecordLeft: return text + "killed with its record left";
    }
    return text;
}

class SetSweep {
public:
    // The files lie on a file system in memory where one can be had: a commit flushes each
    // file it puts in place. What a killed commit leaves is taken in this process; with `kill`,
    // a commit is also killed for real at each stop point (each fork costs a fraction of a
    // second under the sanitizers), and what it left must be the same.
    SetSweep(int depth, bool kill) : mDepth(depth), mKill(kill), mMemory(16 << 20)
    {
        mFolder = mMemory.Mounted() ? mMemory.Folder() : mTemp.Folder();
        for (const char member : {'A', 'B', 'C'}) {
            WriteBytes(mFolder + member, ContentOf(member, 0));
        }
    }

    void Run() { Step(1, RModel{}, Take(mFolder), "", true); }
    int Steps() const { return mSteps; }

private:
    // `killHere`: this commit's kills run for real (with `kill`, the first commit and one that
    // follows a commit killed between its renames: two stopped runs in a row).
    void Step(int commit, const RModel& model, const Snapshot& start, const std::string& history, bool killHere)
    {
        for (const std::vector<char>& set : kSets) {
            Restore(mFolder, start);
            const auto passage = Passage(mFolder, commit, set);
            ASSERT_FALSE(passage.empty()) << history;
            for (const ROutcome& outcome : OutcomesOf(set.size())) {
                const std::string path = history + Describe(commit, set, outcome) + "; ";
                SCOPED_TRACE(path);
                const Snapshot& left = passage.at({static_cast<int>(outcome.kind), outcome.renames});
                if (mKill && killHere && outcome.kind != ROutcome::EKind::Whole) {
                    Restore(mFolder, start);
                    ASSERT_TRUE(CommitKilled(mFolder, commit, set, outcome));
                    ASSERT_EQ(Take(mFolder), left);
                }
                Restore(mFolder, left);
                RModel next = model;
                next.Commit(commit, set, outcome);
                Check(next);
                if (testing::Test::HasFailure()) {
                    return;
                }
                ++mSteps;
                if (commit < mDepth) {
                    Step(commit + 1, next, left, path, outcome.kind == ROutcome::EKind::After);
                }
            }
        }
    }

    void Check(const RModel& model)
    {
        int records = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(mFolder)) {
            const std::string name = entry.path().filename().string();
            records += name.ends_with(".~quarvelset") ? 1 : 0;
            EXPECT_TRUE(name.size() == 1 || name.ends_with(".~quarvelset")) << name;
        }
        for (const char member : {'A', 'B', 'C'}) {
            const std::string file = mFolder + member;
            EXPECT_EQ(ReadBytes(file), ContentOf(member, model.writer.at(member))) << member;
            EXPECT_EQ(!platform::IncompleteSetOf(file).empty(), model.Refused(member)) << member;
        }
        // No record of a set in doubt is lost, and none is left of a set settled.
        EXPECT_EQ(records, static_cast<int>(model.doubts.size()));
    }

    int mDepth;
    bool mKill;
    int mSteps = 0;
    TempFolder mTemp;
    test_support::SmallFileSystem mMemory;
    std::string mFolder;
};

// {A, B}, {A, B, C} and {A, C} in two successive commits, each whole or killed at each of its
// stop points, in every combination.
TEST(FileSetSweep, TwoCommitsOfSetsThatShareMembersAreRefusedExactlyWhileMixed)
{
    SetSweep sweep(2, true);
    sweep.Run();

    EXPECT_EQ(sweep.Steps(), 13 + 13 * 13);
}

// The same in three successive commits; what each killed commit leaves is taken in this
// process, at the moments the sweep over two commits holds equal to real kills.
TEST(FileSetSweep, ThreeCommitsOfSetsThatShareMembersAreRefusedExactlyWhileMixed)
{
    SetSweep sweep(3, false);
    sweep.Run();
    EXPECT_EQ(sweep.Steps(), 13 + 13 * 13 + 13 * 13 * 13);
}

} // namespace
