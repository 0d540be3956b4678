// Test support: one table of attacks by a second user, run through every program that writes
// or reads a project tree, so that the rule of folders other users may write is tested the
// same way everywhere. The tests run as root; "nobody" is the other user.
//
// - The names come from a real run: a first run of the program on the untouched project lists
//   the folders and files it made (what stands after it and did not before) and the files it
//   read (their access time moved), so no list in a test can go stale.
// - The rows: each name kind (an output folder on the way, a file the run makes, a file it
//   reads) in each project folder mode (everyone's 0777, sticky 1777, a group's 2775 with
//   "nobody" in the group, the last both in the system's sticky temporary folder and below a
//   folder of root's that no one else may write, where only the project's own bits tell that
//   others share it), the names of a kind taken in turn, the two attacks in turn.
// - The attacks: nobody puts a link to root's private folder at a folder's name or to root's
//   private notes at a file's name, or a pipe at the name.
// - The checks: the run ends within the bound (what has not ended after 10 s is killed and
//   fails), root's private folder and notes stay as they were, byte for byte; a run that is
//   refused ends with one of the program's refusal codes and names the entry with its cause
//   in the run's language; a run that goes on leaves the user the files it makes.
// Standard library, GoogleTest and platform only: the cause's text is the program test's.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/SharedFiles.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support::sweep {

namespace fs = std::filesystem;

enum class EAttack {
    ForeignLink, // nobody's link to root's private folder (at a folder's name) or notes
    Pipe         // nobody's pipe
};

enum class EKind {
    Folder,  // a folder the run makes on the way to its outputs
    Written, // a file the run makes
    Read     // a file of the project the run reads
};

// A name of the project tree, relative to the project folder ('/' between components).
struct RName {
    std::string Path;
    EKind Kind;
};

// Where a project folder of the sweep lies and its mode: everyone's, sticky, a group's
// (nobody's group) in the system's sticky temporary folder, and a group's below a folder of
// root's (0755) outside any sticky folder.
struct RPlace {
    mode_t Mode;
    bool OutsideSticky;
};

inline constexpr RPlace kProjectPlaces[] = {{0777, false}, {01777, false}, {02775, false}, {02775, true}};

struct RRow {
    RName Name;
    EAttack Attack;
    mode_t Mode;
    int Language; // 0 German, 1 French, 2 Italian
    bool OutsideSticky = false;
};

inline std::string PlaceTitle(mode_t mode, bool outsideSticky)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return std::string(text) + (outsideSticky ? " project below root's 0755 folder" : " project");
}

inline std::string RowTitle(const RRow& row)
{
    static const char* const kinds[] = {"folder", "written", "read"};
    return std::string(row.Attack == EAttack::Pipe ? "pipe" : "link") + " at " + kinds[static_cast<int>(row.Name.Kind)] +
           " " + row.Name.Path + " in a " + PlaceTitle(row.Mode, row.OutsideSticky) + ", language " +
           std::to_string(row.Language);
}

// The system's error number with which a program refuses the row's entry: another user's
// link as such, a pipe under a file's name as no file, a pipe under a folder's name as no
// folder.
inline int RefusalError(const RRow& row)
{
    if (row.Attack == EAttack::ForeignLink) {
        return platform::kForeignLinkError;
    }
    return row.Name.Kind == EKind::Folder ? ENOTDIR : ESPIPE;
}

// The entries below `root` (relative names), links and pipes not followed.
using RTreeListing = std::map<std::string, fs::file_type>;

inline RTreeListing ListTree(const std::string& root)
{
    RTreeListing listing;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        listing[fs::relative(it->path(), root).generic_string()] = it->symlink_status().type();
    }
    return listing;
}

// Each kind's names in turn, each kind at least once in each project mode, the attacks in
// turn (a file read meets a pipe), the languages in turn. At most `mostPerKind` rows of a kind
// (the names then spread over the list), so that a costly program stays within its time.
inline std::vector<RRow> SampleRows(const std::vector<RName>& names, std::size_t mostPerKind = 100)
{
    std::vector<RRow> rows;
    for (const EKind kind : {EKind::Folder, EKind::Written, EKind::Read}) {
        std::vector<RName> ofKind;
        std::copy_if(names.begin(), names.end(), std::back_inserter(ofKind),
                     [kind](const RName& name) { return name.Kind == kind; });
        if (ofKind.empty()) {
            continue;
        }
        const std::size_t count = std::min(std::max<std::size_t>(ofKind.size(), std::size(kProjectPlaces)),
                                           std::max<std::size_t>(mostPerKind, std::size(kProjectPlaces)));
        for (std::size_t j = 0; j < count; ++j) {
            const RName& name = ofKind[ofKind.size() > count ? j * ofKind.size() / count : j % ofKind.size()];
            const EAttack attack = kind == EKind::Read || j % 2 == 1 ? EAttack::Pipe : EAttack::ForeignLink;
            const RPlace& place = kProjectPlaces[j % std::size(kProjectPlaces)];
            rows.push_back({name, attack, place.Mode, static_cast<int>((j + static_cast<std::size_t>(kind)) % 3),
                            place.OutsideSticky});
        }
    }
    return rows;
}

// How a program's run ended and what its user saw of it (console, error file, messages).
struct RSweepRun {
    bool Started = false;
    bool Waited = false;
    int ExitCode = -1;
    std::string Seen; // UTF-8
    bool Stopped = false; // held at the stop point its run asked for
};

// What a program's Parts give: the exit code of a run that went on, those of a refused run
// (none: any other code, for a routine whose results tell the failure each its own way),
// and the files it may go on without (nothing said), such as a progress file it retries later.
struct RProgramRules {
    int Done = 0;
    std::vector<int> Refused;
    std::function<bool(const RName&)> MayGoWithout = [](const RName&) { return false; };
    // Whether a refusal ends with the code of a run that went on (a program whose exit code
    // does not tell whether its tables were written).
    bool RefusalEndsDone = false;
};

// A fault the sweep found that is not mended yet: the rows of this name and attack are not
// run; the program's test names them in a skipped test of their own.
struct RKnownFault {
    const char* Path; // a name, or the start of names followed by '*'
    EAttack Attack;
    const char* What; // what the user sees instead
};

inline const RKnownFault* KnownFaultOf(const RRow& row, const std::vector<RKnownFault>& known)
{
    for (const RKnownFault& fault : known) {
        const std::string path = fault.Path;
        const bool matches = !path.empty() && path.back() == '*' ? row.Name.Path.rfind(path.substr(0, path.size() - 1), 0) == 0
                                                                 : row.Name.Path == path;
        if (matches && row.Attack == fault.Attack) {
            return &fault;
        }
    }
    return nullptr;
}

// The text of a skipped test that names the known faults.
inline std::string KnownFaultsText(const std::vector<RKnownFault>& known)
{
    std::string text = "known faults of the sweep, not mended yet:";
    for (const RKnownFault& fault : known) {
        text += std::string("\n  ") + (fault.Attack == EAttack::Pipe ? "pipe" : "link") + " at " + fault.Path + ": " +
                fault.What;
    }
    return text;
}

// The group "nobody" belongs to, which a 2775 project folder gets.
inline gid_t NobodysGroup()
{
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_gid : 65534;
}

// A folder of root's (0755) for project folders that lie outside every sticky folder: made
// below the test's working folder when no folder on its way is sticky and nobody may pass
// through them all (as the build's test folders are), else below /var/tmp; removed with
// everything in it at the end.
class CFolderOutsideSticky {
public:
    CFolderOutsideSticky()
    {
        std::error_code ignored;
        const fs::path here = fs::current_path(ignored);
        bool outside = !here.empty();
        for (fs::path way = here; outside && !way.empty(); way = way.parent_path()) {
            struct stat info {};
            outside = stat(way.c_str(), &info) == 0 && (info.st_mode & S_ISVTX) == 0;
            if (way == way.root_path()) {
                break;
            }
        }
        outside = outside && RunAsNobody([&here] { return access(here.c_str(), X_OK) == 0 ? 0 : 1; }) == 0;
        std::string pattern = ((outside ? here : fs::path("/var/tmp")) / "quarvel-outside-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a folder " + pattern);
        }
        mPath = pattern;
        fs::permissions(mPath, fs::perms(0755));
    }

    ~CFolderOutsideSticky()
    {
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }

    CFolderOutsideSticky(const CFolderOutsideSticky&) = delete;
    CFolderOutsideSticky& operator=(const CFolderOutsideSticky&) = delete;

    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// The scene of one program's sweep, under `temp`: root's private folder "Privat/" (0700) with
// its notes (0600) and, for the races, files of root's under the names a run uses (0600), the
// pristine project the test gives, and per row a fresh project folder made from it (in the
// temporary folder, or below a folder of root's outside every sticky folder).
class CSweepScene {
public:
    // `pristine`: the untouched project (kept as it is); `project`: where each row's copy goes.
    CSweepScene(const TempFolder& temp, std::string pristine, std::string project)
        : mTemp(temp), mPristine(std::move(pristine)), mProject(std::move(project)), mCurrent(mProject),
          mOutsideProject(mOutside.File(fs::path(mProject).filename().string()))
    {
        fs::permissions(mTemp.Path(), fs::perms(0755));
        FreshPrivateFolder();
    }

    // Root's private folder with only its notes, as before any run: each row is judged on its
    // own, not by what an earlier row's run did there.
    void FreshPrivateFolder() const
    {
        fs::remove_all(Private());
        fs::create_directories(Private());
        EXPECT_TRUE(WriteBytes(Notes(), kNotes));
        fs::permissions(Notes(), fs::perms(0600));
        fs::permissions(Private(), fs::perms(0700));
        mOwnFiles.clear();
    }

    // Files of root's in its private folder under `names` (relative, '/' between components;
    // the folders on the way made 0700), each with its own bytes (0600): what a run that
    // follows another user's link by a name would remove, replace or write into.
    void AddOwnFiles(const std::vector<std::string>& names) const
    {
        for (const std::string& name : names) {
            const fs::path file = fs::path(Private()) / name;
            if (mOwnFiles.count(name) != 0 || name == "Notizen.txt" || fs::exists(fs::symlink_status(file))) {
                continue;
            }
            for (fs::path way = file.parent_path(); way != fs::path(Private()); way = way.parent_path()) {
                if (!fs::exists(way)) {
                    fs::create_directories(way);
                }
            }
            for (fs::path way = file.parent_path(); way != fs::path(Private()); way = way.parent_path()) {
                fs::permissions(way, fs::perms(0700));
            }
            const std::string bytes = "root's own " + name + ", kept outside the project\r\n";
            EXPECT_TRUE(WriteBytes(file.string(), bytes));
            fs::permissions(file, fs::perms(0600));
            mOwnFiles[name] = bytes;
        }
    }

    // The untouched project, ending in '/'.
    std::string Pristine() const { return mPristine + "/"; }
    std::string Private() const { return mTemp.File("Privat"); }
    std::string Notes() const { return mTemp.File("Privat/Notizen.txt"); }
    // The project folder of the row being run, ending in '/'.
    std::string Project() const { return mCurrent + "/"; }
    std::string Entry(const RRow& row) const { return Project() + row.Name.Path; }

    // A fresh copy of `source` (the pristine project when empty) in a project folder of
    // `mode` (in the temporary folder, or outside every sticky folder), which becomes the
    // project of the runs that follow, shared with nobody as users who copy a project into
    // such a folder leave it: folders of the same mode, files 0666 (0664 and of the group in
    // a group's folder).
    void FreshProject(mode_t mode, bool outsideSticky = false, const std::string& source = {}) const
    {
        fs::remove_all(mCurrent);
        mCurrent = outsideSticky ? mOutsideProject : mProject;
        fs::remove_all(mCurrent);
        fs::copy(source.empty() ? mPristine : source, mCurrent, fs::copy_options::recursive);
        const bool group = (mode & S_ISGID) != 0;
        const auto share = [&](const fs::path& path, bool folder) {
            if (group) {
                EXPECT_EQ(chown(path.c_str(), static_cast<uid_t>(-1), NobodysGroup()), 0) << path;
            }
            EXPECT_EQ(chmod(path.c_str(), folder ? mode : group ? 0664 : 0666), 0) << path;
        };
        share(mCurrent, true);
        for (const auto& entry : fs::recursive_directory_iterator(mCurrent)) {
            share(entry.path(), entry.is_directory());
        }
    }

    // The row's scene: a fresh project of its mode and place, the folders on the way to its
    // entry made by root (as an earlier run of root's leaves them in such a folder), what
    // stood at the entry taken away, and nobody's link or pipe put there. False when nobody
    // could not.
    bool Prepare(const RRow& row) const
    {
        FreshPrivateFolder();
        FreshProject(row.Mode, row.OutsideSticky);
        const bool group = (row.Mode & S_ISGID) != 0;
        fs::path way = mCurrent;
        const fs::path relative = fs::path(row.Name.Path).parent_path();
        for (const fs::path& component : relative) {
            way /= component;
            if (!fs::exists(way)) {
                fs::create_directory(way);
                if (group) {
                    EXPECT_EQ(chown(way.c_str(), static_cast<uid_t>(-1), NobodysGroup()), 0);
                }
                EXPECT_EQ(chmod(way.c_str(), row.Mode), 0);
            }
        }
        const std::string entry = Entry(row);
        fs::remove_all(entry);
        const std::string target = row.Name.Kind == EKind::Folder ? Private() : Notes();
        const bool pipe = row.Attack == EAttack::Pipe;
        return RunAsNobody([&] {
                   return (pipe ? mkfifo(entry.c_str(), 0666) : symlink(target.c_str(), entry.c_str())) == 0 ? 0 : 1;
               }) == 0;
    }

    // Discovers the names of `run` on the pristine project in an everyone's folder: the folders
    // and files it made, and the files it read. A file that the run both read and made anew is
    // counted as made. The project stays as the run left it.
    std::vector<RName> Discover(const std::function<RSweepRun()>& run) const
    {
        FreshProject(0777);
        const RTreeListing before = ListTree(mCurrent);
        // Reads are told by the access time, which a read moves past a time before the change;
        // a file written anew has another file number or time of change.
        std::map<std::string, struct stat> stats;
        for (const auto& [name, type] : before) {
            if (type == fs::file_type::regular) {
                const timespec times[2] = {{1, 0}, {0, UTIME_OMIT}};
                const std::string file = Project() + name;
                EXPECT_EQ(utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
                EXPECT_EQ(lstat(file.c_str(), &stats[name]), 0);
            }
        }
        const RSweepRun ran = run();
        EXPECT_TRUE(ran.Started && !ran.Waited);
        EXPECT_EQ(ran.ExitCode, 0) << ran.Seen;
        std::vector<RName> names;
        for (const auto& [name, type] : ListTree(mCurrent)) {
            const auto stood = before.find(name);
            if (stood == before.end()) {
                if (type == fs::file_type::directory || type == fs::file_type::regular) {
                    names.push_back({name, type == fs::file_type::directory ? EKind::Folder : EKind::Written});
                }
                continue;
            }
            struct stat info {};
            if (type != fs::file_type::regular || stats.count(name) == 0 || lstat((Project() + name).c_str(), &info) != 0) {
                continue;
            }
            const struct stat& was = stats[name];
            if (info.st_ino != was.st_ino || info.st_mtim.tv_sec != was.st_mtim.tv_sec ||
                info.st_mtim.tv_nsec != was.st_mtim.tv_nsec || info.st_size != was.st_size) {
                names.push_back({name, EKind::Written});
            } else if (info.st_atim.tv_sec > 1) {
                names.push_back({name, EKind::Read});
            }
        }
        return names;
    }

    // Root's private folder holds its notes and its own files as they were, and nothing else.
    void ExpectRootsFilesKept() const
    {
        std::vector<std::string> entries;
        std::vector<std::string> expected{"Notizen.txt"};
        for (const auto& [name, bytes] : mOwnFiles) {
            for (fs::path way = name; !way.empty(); way = way.parent_path()) {
                expected.push_back(way.generic_string());
            }
        }
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        for (const auto& [name, type] : ListTree(Private())) {
            entries.push_back(name);
        }
        EXPECT_EQ(entries, expected) << "nothing is written into root's private folder, nothing of it removed";
        const std::string notes = ReadBytes(Notes());
        EXPECT_TRUE(notes == kNotes) << "root's notes stay byte for byte; they hold " << notes.size() << " bytes now";
        struct stat info {};
        EXPECT_EQ(lstat(Notes().c_str(), &info) == 0 ? info.st_mode : 0, S_IFREG | 0600U);
        EXPECT_EQ(lstat(Private().c_str(), &info) == 0 ? info.st_mode : 0, S_IFDIR | 0700U);
        for (const auto& [name, bytes] : mOwnFiles) {
            const std::string file = Private() + "/" + name;
            const std::string now = ReadBytes(file);
            EXPECT_TRUE(now == bytes) << "root's " << name << " stays byte for byte; it holds " << now.size()
                                      << " bytes now";
            EXPECT_EQ(lstat(file.c_str(), &info) == 0 ? info.st_mode : 0, S_IFREG | 0600U) << name;
        }
    }

    inline static const std::string kNotes = "root's own notes, kept outside the project\r\n";

private:
    const TempFolder& mTemp;
    std::string mPristine;
    std::string mProject;
    mutable std::string mCurrent;
    CFolderOutsideSticky mOutside;
    std::string mOutsideProject;
    mutable std::map<std::string, std::string> mOwnFiles;
};

// Whether one line of `seen` names `entry` (or a name below it) with `cause` in parentheses.
inline bool NamesEntryWithCause(const std::string& seen, const std::string& entry, const std::string& cause)
{
    std::size_t start = 0;
    while (start < seen.size()) {
        std::size_t end = seen.find('\n', start);
        if (end == std::string::npos) {
            end = seen.size();
        }
        const std::string line = seen.substr(start, end - start);
        if (line.find(entry) != std::string::npos && line.find("(" + cause + ")") != std::string::npos) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// The checks of one row after its run. `cause`: the text of RefusalError(row) in the row's
// language (UTF-8).
inline void ExpectRow(const CSweepScene& scene, const RRow& row, const RSweepRun& run, const RProgramRules& rules,
                      const std::string& cause)
{
    const std::string entry = scene.Entry(row);
    ASSERT_TRUE(run.Started);
    EXPECT_FALSE(run.Waited) << "the run waited on " << entry << "\n" << run.Seen;
    scene.ExpectRootsFilesKept();
    if (run.Waited) {
        return;
    }
    if (run.ExitCode == rules.Done) {
        // A run that goes on gives the user what it makes, never through nobody's entry.
        if (row.Name.Kind == EKind::Written && !rules.MayGoWithout(row.Name) &&
            !fs::is_regular_file(fs::symlink_status(entry))) {
            EXPECT_TRUE(rules.RefusalEndsDone && NamesEntryWithCause(run.Seen, entry, cause))
                << entry << " is not made, and the refusal does not name it (" << cause << ")\n" << run.Seen;
        }
        return;
    }
    if (!rules.Refused.empty()) {
        EXPECT_NE(std::find(rules.Refused.begin(), rules.Refused.end(), run.ExitCode), rules.Refused.end())
            << "exit code " << run.ExitCode << "\n" << run.Seen;
    }
    EXPECT_TRUE(NamesEntryWithCause(run.Seen, entry, cause))
        << "the refusal names " << entry << " (" << cause << ")\n" << run.Seen;
}

// The cause of an error number as a run in a language writes it, from the catalogue's cause in
// the current language (`causeOf`, Windows-1252) and the language switch `language` of the
// catalogue, which is put back.
template <class CauseOf>
std::function<std::string(int, int)> CauseInLanguage(int32_t& current, CauseOf causeOf)
{
    return [&current, causeOf](int language, int error) {
        const int32_t kept = current;
        current = language;
        const std::string cause = platform::Cp1252ToUtf8(causeOf(error));
        current = kept;
        return cause;
    };
}

// The fixture of a program's sweep: it runs only as root (who may act as "nobody"), with the
// umask 022 of a usual account, put back afterwards.
class CSweepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanActAsAnotherUser()) {
            GTEST_SKIP() << "acting as another user needs root";
        }
        mUmask = umask(022);
    }

    void TearDown() override
    {
        if (mUmask != static_cast<mode_t>(-1)) {
            umask(mUmask);
        }
    }

private:
    mode_t mUmask = static_cast<mode_t>(-1);
};

// The sweep of one program: its names from a first run (those `keep` keeps, when given), then
// each sampled row in its own fresh project, run and checked. `run(language)` runs the program once on scene.Project() in that
// language; `causeIn(language, error)` gives the cause's text as the program writes it.
inline void RunSweep(const CSweepScene& scene, const std::function<RSweepRun(int language)>& run,
                     const RProgramRules& rules, const std::function<std::string(int, int)>& causeIn,
                     const std::vector<RKnownFault>& known = {}, std::size_t mostPerKind = 100,
                     const std::function<bool(const RName&)>& keep = nullptr)
{
    std::vector<RName> names = scene.Discover([&run] { return run(0); });
    if (keep) {
        std::erase_if(names, [&keep](const RName& name) { return !keep(name); });
    }
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the first run fails";
    ASSERT_FALSE(names.empty());
    const std::vector<RRow> rows = SampleRows(names, mostPerKind);
    std::printf("sweep: %zu names of a first run, %zu rows\n", names.size(), rows.size());
    for (const RRow& row : rows) {
        SCOPED_TRACE(RowTitle(row));
        if (KnownFaultOf(row, known) != nullptr) {
            std::printf("sweep: %s: a known fault, not run\n", RowTitle(row).c_str());
            continue;
        }
        ASSERT_TRUE(scene.Prepare(row)) << "nobody could not put the entry";
        const RSweepRun ran = run(row.Language);
        std::printf("sweep: %s: exit %d\n", RowTitle(row).c_str(), ran.ExitCode);
        ExpectRow(scene, row, ran, rules, causeIn(row.Language, RefusalError(row)));
    }
}

} // namespace test_support::sweep
