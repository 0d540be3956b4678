// Test support: the races of a second user against a program's run in a project folder others
// may write, beside the sweep's entries put before the run (SharedSweep.h). The program is
// held at its own stop points (platform/StopPoint.h), or before it begins, and "nobody" acts
// there:
// - the exchange: nobody, who ran first (the output folders and what is in them are theirs),
//   swaps an output folder with a link of theirs to root's private folder in one step
//   (renameat2 with RENAME_EXCHANGE); root's private folder holds root's own files under the
//   names the swapped folder held (after a run, and at the moment of the swap). A run that
//   acts on a name after its walk (a removal, a lock, a rename, a creation) reaches them;
// - links at the names a run might be guessed to use: in a project whose output folders an
//   earlier run made, without the files it made, nobody puts links to root's notes at
//   "<name>.~quarvel<pid>.part" (a table's "<stem>.dbf.~quarvel<pid>.part.dbf") of every
//   file the run makes, for the run's process id and those that follow (the names of an
//   earlier version, which a run must neither open nor commit: its own temporaries carry a
//   part no one can foresee, so these links stand beside them), and (in every second row) at
//   the sets' records "<name>.~quarvelset", whose names are fixed;
// - the run's own temporaries exchanged: held where its temporaries stand in its output
//   folders, the run meets nobody, who lists those folders (a temporary is the user's alone,
//   but its name shows), renames each temporary aside and puts a link to root's notes under
//   its name. The run fails naming the result, or puts in place the file it wrote; it never
//   writes through the link nor puts it in place. In a sticky folder of root's, nobody's
//   renames are refused: that is what keeps the temporaries, and the row asserts it;
// - another user's code: nobody's libraries (built here from a tiny source whose constructor
//   leaves a mark) under the names the programs load (libstdc++.so.6, libgcc_s.so.1) and a
//   path file that leads a kernel's outputs into root's private folder, in every folder of a
//   tree (PlantInEveryFolder).
// Each row is checked as the sweep's: the run does not wait, root's private files stay byte
// for byte with their modes and nothing is made there, a run ends with one of the program's
// codes.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/SharedSweep.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support::sweep {

// Runs the program once on the scene's project in `language`; with `point`, held there
// (kHeldAtStart: before it begins) while `act(pid)` runs.
using RHeldRunner =
    std::function<RSweepRun(int language, const char* point, const std::function<void(pid_t)>& act)>;

// The races of one program.
struct RRaces {
    // The stop points of the program at which an output folder is exchanged, taken in turn;
    // none: no exchange (a program whose outputs lie in the project folder itself).
    std::vector<const char*> Points;
    // At most this many exchanges (the folders spread over the list, each point at least once).
    std::size_t MostExchanges = 4;
    // Where the links at the temporary names are put: before the run begins (its process id
    // known) or at a stop point (for the processes a driver starts: NextPids).
    const char* LinkPoint = kHeldAtStart;
    // Links also for this many of the process ids the system gives next.
    int NextPids = 0;
    // In how many of the project places (kProjectPlaces, in turn after those of the exchanges)
    // the links are put.
    std::size_t LinkPlaces = std::size(kProjectPlaces);
    // The output folders that are exchanged (relative names); none given: all.
    std::function<bool(const std::string&)> Exchanged = nullptr;
    // The output folders that are the running user's alone, whatever the project folder's
    // access (a driver's task tree): nobody's exchange of one must fail.
    std::function<bool(const std::string&)> RunnersAlone = nullptr;
    // The output folders nobody made in their earlier run (the others are root's, made by
    // the run itself); none given: all.
    std::function<bool(const std::string&)> NobodysFirst = nullptr;
    // The stop points at which the run holds temporaries of its own in its output folders:
    // at each, nobody exchanges them for links, in a sticky project and in one that is not.
    std::vector<const char*> TemporaryPoints;
    // Faults of those rows not mended yet (EAttack::ForeignLink: nobody's link left under a
    // result's name without a word): logged, not failed; the program's test names them in a
    // skipped test of their own.
    std::vector<RKnownFault> Known;
};

// The folders of the outputs of `names`: every folder on the way to a file the run makes,
// below the project folder (relative names).
inline std::vector<std::string> OutputFolders(const std::vector<RName>& names)
{
    std::set<std::string> folders;
    for (const RName& name : names) {
        if (name.Kind != EKind::Written) {
            continue;
        }
        for (fs::path way = fs::path(name.Path).parent_path(); !way.empty(); way = way.parent_path()) {
            folders.insert(way.generic_string());
        }
    }
    return {folders.begin(), folders.end()};
}

// The names of the files below `folder` (relative to it, '/' between components).
inline std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->symlink_status().type() == fs::file_type::regular) {
            files.push_back(fs::relative(it->path(), folder).generic_string());
        }
    }
    return files;
}

// nobody swaps `folder` and a link of theirs to `target` beside it in one step. False when
// nobody could not.
inline bool ExchangeWithLink(const std::string& folder, const std::string& target)
{
    return RunAsNobody([&folder, &target] {
               const std::string link = folder + "-nobody";
               if (symlink(target.c_str(), link.c_str()) != 0) {
                   return 1;
               }
               return renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) == 0 ? 0 : 2;
           }) == 0;
}

// Gives `folder` and everything below it to nobody, as nobody's earlier run leaves them.
inline void GiveToNobody(const std::string& folder)
{
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
    EXPECT_EQ(lchown(folder.c_str(), uid, static_cast<gid_t>(-1)), 0) << folder;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        EXPECT_EQ(lchown(it->path().c_str(), uid, static_cast<gid_t>(-1)), 0) << it->path();
    }
}

// The temporary names of `file` (a name below the project) for the process ids `pids`, and
// with `records` the record of a set named after it.
inline std::vector<std::string> TemporaryNamesOf(const std::string& file, const std::vector<pid_t>& pids,
                                                 bool records)
{
    std::vector<std::string> names;
    if (records) {
        names.push_back(file + ".~quarvelset");
    }
    for (const pid_t pid : pids) {
        const std::string mark = ".~quarvel" + std::to_string(pid) + ".part";
        names.push_back(file + mark);
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".dbf") == 0) {
            names.push_back(file + mark + ".dbf");
        }
    }
    return names;
}

// The process id the system gives next, as far as it can be told (0 when it cannot).
inline pid_t NextProcessId()
{
    std::ifstream in("/proc/sys/kernel/ns_last_pid");
    pid_t last = 0;
    in >> last;
    return last > 0 ? last + 1 : 0;
}

// nobody puts links to `target` at `names` (full names) where they may; how many they put.
inline int PutLinksAsNobody(const std::vector<std::string>& names, const std::string& target)
{
    return RunAsNobody([&names, &target] {
        int put = 0;
        for (const std::string& name : names) {
            put += symlink(target.c_str(), name.c_str()) == 0 ? 1 : 0;
        }
        return std::min(put, 125);
    });
}

// True for the name of a temporary a run of this system makes ("<name>.~quarvel<writer>.part",
// a table's with ".dbf" or ".cpg" after it); a set's record ("<name>.~quarvelset") is none.
inline bool IsRunsTemporary(const std::string& leaf)
{
    return leaf.find(".~quarvel") != std::string::npos &&
           (leaf.ends_with(".part") || leaf.ends_with(".part.dbf") || leaf.ends_with(".part.cpg"));
}

// The result a temporary of a run is put in place as (the name before its mark).
inline std::string ResultOfTemporary(const std::string& temporary)
{
    return temporary.substr(0, temporary.rfind(".~quarvel"));
}

// What nobody did to a temporary found in an output folder.
struct RTemporaryExchange {
    std::string Temporary; // its full name
    bool Exchanged = false; // renamed aside (to Aside) and a link put under its name
    int Error = 0;          // why not (errno of the rename, or of the link)
    bool Renamed = false;   // renamed aside, with no link put
    bool Allowed = false;   // nobody may rename it: they may write its folder, and no sticky bit of
                            // a folder not theirs keeps root's entries there
    std::string Aside() const { return Temporary + ".beiseite"; }
};

// nobody lists `folders` (full names) and exchanges every temporary of a run there for a link
// to `target`: renamed aside, the link put under its name. What nobody did to each.
inline std::vector<RTemporaryExchange> ExchangeTemporariesAsNobody(const std::vector<std::string>& folders,
                                                                    const std::string& target)
{
    int report[2] = {-1, -1};
    if (pipe2(report, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for nobody's report";
        return {};
    }
    // nobody reports a line per temporary: "<what> <errno> <allowed> <full name>"; a run's few
    // temporaries fit into the pipe, read once nobody is done.
    const int done = RunAsNobody([&folders, &target, &report] {
        std::string lines;
        for (const std::string& folder : folders) {
            DIR* listed = opendir(folder.c_str());
            if (listed == nullptr) {
                continue;
            }
            std::vector<std::string> leaves;
            for (const dirent* entry = readdir(listed); entry != nullptr; entry = readdir(listed)) {
                if (IsRunsTemporary(entry->d_name)) {
                    leaves.emplace_back(entry->d_name);
                }
            }
            closedir(listed);
            struct stat place {};
            const bool writable = access(folder.c_str(), W_OK) == 0 && stat(folder.c_str(), &place) == 0;
            for (const std::string& leaf : leaves) {
                const std::string temporary = folder + "/" + leaf;
                const std::string aside = temporary + ".beiseite";
                struct stat file {};
                const bool kept = (place.st_mode & S_ISVTX) != 0 && place.st_uid != getuid() &&
                                  (lstat(temporary.c_str(), &file) != 0 || file.st_uid != getuid());
                std::string what = "exchanged 0 ";
                if (rename(temporary.c_str(), aside.c_str()) != 0) {
                    what = "refused " + std::to_string(errno) + " ";
                } else if (symlink(target.c_str(), temporary.c_str()) != 0) {
                    what = "renamed " + std::to_string(errno) + " ";
                }
                lines += what + (writable && !kept ? "1 " : "0 ") + temporary + "\n";
            }
        }
        const bool written = write(report[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
        return written ? 0 : 1;
    });
    close(report[1]);
    std::string lines;
    char buffer[4096];
    for (ssize_t got = read(report[0], buffer, sizeof buffer); got > 0; got = read(report[0], buffer, sizeof buffer)) {
        lines.append(buffer, static_cast<std::size_t>(got));
    }
    close(report[0]);
    EXPECT_EQ(done, 0) << "nobody could not report what they did";
    std::vector<RTemporaryExchange> exchanges;
    std::istringstream in(lines);
    for (std::string what, name; in >> what;) {
        RTemporaryExchange exchange;
        in >> exchange.Error >> exchange.Allowed;
        in.get();
        std::getline(in, name);
        exchange.Temporary = name;
        exchange.Exchanged = what == "exchanged";
        exchange.Renamed = what == "renamed";
        exchanges.push_back(exchange);
    }
    return exchanges;
}

// The last line a run showed, for the log of a row: ", said: <line>" (none when it said nothing).
inline std::string LastWords(const RSweepRun& run)
{
    std::string seen = run.Seen;
    while (!seen.empty() && (seen.back() == '\n' || seen.back() == '\r' || seen.back() == ' ')) {
        seen.pop_back();
    }
    const std::size_t start = seen.find_last_of('\n');
    return seen.empty() ? std::string() : ", said: " + seen.substr(start == std::string::npos ? 0 : start + 1);
}

// The checks of a race row after its run: it did not wait, it was held where it asked, root's
// private files stay, and it ended with one of the program's codes.
inline void ExpectRaceRow(const CSweepScene& scene, const RSweepRun& run, const RProgramRules& rules)
{
    ASSERT_TRUE(run.Started);
    EXPECT_TRUE(run.Stopped) << "the program did not pass its stop point: "
                             << (run.Waited ? "the bounded run ended it" : "it ended by itself") << " with exit code "
                             << run.ExitCode << "\n"
                             << run.Seen;
    EXPECT_FALSE(run.Waited) << run.Seen;
    scene.ExpectRootsFilesKept();
    if (!run.Waited && run.ExitCode != rules.Done && !rules.Refused.empty()) {
        EXPECT_NE(std::find(rules.Refused.begin(), rules.Refused.end(), run.ExitCode), rules.Refused.end())
            << "exit code " << run.ExitCode << "\n" << run.Seen;
    }
}

// The races of one program: its names from a first run on the pristine project, whose end is
// kept in `snapshot` (a folder name of the test's); then the exchanges of its output folders
// at its stop points, and the links at its temporary names, each row in a fresh copy of the
// snapshot in its project place.
inline void RunRaces(const CSweepScene& scene, const std::string& snapshot, const RHeldRunner& run,
                     const RProgramRules& rules, const RRaces& races)
{
    const std::vector<RName> names = scene.Discover([&run] { return run(0, nullptr, nullptr); });
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the first run fails";
    fs::remove_all(snapshot);
    fs::copy(scene.Project(), snapshot, fs::copy_options::recursive);
    const std::vector<std::string> outputs = OutputFolders(names);
    std::vector<std::string> folders;
    std::copy_if(outputs.begin(), outputs.end(), std::back_inserter(folders),
                 [&races](const std::string& folder) { return !races.Exchanged || races.Exchanged(folder); });
    ASSERT_TRUE(races.Points.empty() || !folders.empty()) << "the first run made no file in a folder of the project";

    // The exchanges: each point at least once, the folders spread over their list.
    const std::size_t exchanges =
        races.Points.empty() || folders.empty() ? 0
                             : std::min(std::max(folders.size(), races.Points.size()),
                                        std::max(races.MostExchanges, races.Points.size()));
    for (std::size_t j = 0; j < exchanges; ++j) {
        const std::string& folder = folders[folders.size() > exchanges ? j * folders.size() / exchanges : j % folders.size()];
        const char* point = races.Points[j % races.Points.size()];
        const RPlace& place = kProjectPlaces[j % std::size(kProjectPlaces)];
        SCOPED_TRACE("nobody exchanges " + folder + " with a link to root's private folder at " + point + " in a " +
                     PlaceTitle(place.Mode, place.OutsideSticky));
        scene.FreshPrivateFolder();
        scene.FreshProject(place.Mode, place.OutsideSticky, snapshot);
        for (const std::string& output : outputs) {
            if (!races.NobodysFirst || races.NobodysFirst(output)) {
                GiveToNobody(scene.Project() + output);
            }
        }
        // A folder the run makes for itself may be closed to nobody: the exchange is tried.
        const bool nobodys = !races.NobodysFirst || races.NobodysFirst(folder);
        const std::string swapped = scene.Project() + folder;
        scene.AddOwnFiles(FilesBelow(swapped));
        bool exchanged = false;
        const RSweepRun ran = run(static_cast<int>(j % 3), point, [&](pid_t) {
            scene.AddOwnFiles(FilesBelow(swapped));
            exchanged = ExchangeWithLink(swapped, scene.Private());
        });
        std::printf("races: exchange of %s at %s in a %s: exit %d%s\n", folder.c_str(), point,
                    PlaceTitle(place.Mode, place.OutsideSticky).c_str(), ran.ExitCode, LastWords(ran).c_str());
        if (races.RunnersAlone && races.RunnersAlone(folder)) {
            EXPECT_FALSE(exchanged) << "nobody exchanged " << swapped << ", a folder of root's run that is root's alone";
        } else if (ran.Stopped) {
            // nobody acts only while the run is held: a run that never stopped is the row's
            // one failure, named below with how it ended.
            EXPECT_TRUE(exchanged || !nobodys) << "nobody could not exchange their " << swapped;
        }
        ExpectRaceRow(scene, ran, rules);
    }

    // The links at the names a run might be guessed to use for every file it makes, in the
    // places that follow those of the exchanges (so that a few rows see every place): the
    // temporary names of an earlier version (the process id alone; the run's own temporaries
    // carry a part no one can foresee, so these rows check that a link at such a name is
    // neither opened nor put in place, not that a temporary meets it - the rows below do);
    // every second row also at the names of the sets' records, which are fixed (a link there
    // makes a reader of the file refuse it, before a later process of the run would meet the
    // links at its temporaries).
    for (std::size_t j = 0; j < races.LinkPlaces && j < std::size(kProjectPlaces); ++j) {
        const RPlace& place = kProjectPlaces[(exchanges + j) % std::size(kProjectPlaces)];
        const bool records = j % 2 == 1;
        const std::string what = records ? "temporary and record names" : "temporary names";
        SCOPED_TRACE("nobody's links at the " + what + " in a " + PlaceTitle(place.Mode, place.OutsideSticky));
        scene.FreshPrivateFolder();
        scene.FreshProject(place.Mode, place.OutsideSticky, snapshot);
        // The run makes anew what the first run made (its folders stay): a file it writes
        // only when it is missing is written again.
        for (const RName& name : names) {
            if (name.Kind == EKind::Written && !fs::exists(fs::symlink_status(scene.Pristine() + name.Path))) {
                fs::remove(scene.Project() + name.Path);
            }
        }
        int put = 0;
        const RSweepRun ran = run(static_cast<int>(j % 3), races.LinkPoint, [&](pid_t pid) {
            std::vector<pid_t> pids{pid};
            const pid_t next = NextProcessId();
            for (int k = 0; next > 0 && k < races.NextPids; ++k) {
                pids.push_back(next + k);
            }
            std::vector<std::string> links;
            for (const RName& name : names) {
                if (name.Kind == EKind::Written) {
                    for (const std::string& link : TemporaryNamesOf(scene.Project() + name.Path, pids, records)) {
                        links.push_back(link);
                    }
                }
            }
            put = PutLinksAsNobody(links, scene.Notes());
        });
        std::printf("races: %d links at %s in a %s: exit %d%s\n", put, what.c_str(),
                    PlaceTitle(place.Mode, place.OutsideSticky).c_str(), ran.ExitCode, LastWords(ran).c_str());
        if (ran.Stopped) {
            EXPECT_GT(put, 0) << "nobody could put no link";
        }
        ExpectRaceRow(scene, ran, rules);
        // A program whose refusal ends as done says in words whether its files were made.
        if (ran.ExitCode == rules.Done && !ran.Waited && !rules.RefusalEndsDone) {
            for (const RName& name : names) {
                if (name.Kind == EKind::Written && !rules.MayGoWithout(name)) {
                    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scene.Project() + name.Path)))
                        << name.Path << " is not made, and the run ends as done\n"
                        << ran.Seen;
                }
            }
        }
    }

    // The run's own temporaries, found where they stand at each point and exchanged for links
    // to root's notes: in a sticky project (where nobody's renames must be refused) and in one
    // of the others in turn (where nobody's exchange must take effect).
    const uid_t root = geteuid();
    for (std::size_t j = 0; j < races.TemporaryPoints.size(); ++j) {
        const char* point = races.TemporaryPoints[j];
        for (const RPlace& place : {kProjectPlaces[1], kProjectPlaces[(j % 3 == 0 ? 0 : j % 3 + 1)]}) {
            SCOPED_TRACE("nobody exchanges the run's temporaries for links at " + std::string(point) + " in a " +
                         PlaceTitle(place.Mode, place.OutsideSticky));
            scene.FreshPrivateFolder();
            scene.FreshProject(place.Mode, place.OutsideSticky, snapshot);
            // Without the results of the first run, a result the run did not put in place shows.
            for (const RName& name : names) {
                if (name.Kind == EKind::Written && !fs::exists(fs::symlink_status(scene.Pristine() + name.Path))) {
                    fs::remove(scene.Project() + name.Path);
                }
            }
            std::vector<std::string> listed{scene.Project().substr(0, scene.Project().size() - 1)};
            for (const std::string& output : outputs) {
                if (!races.RunnersAlone || !races.RunnersAlone(output)) {
                    listed.push_back(scene.Project() + output);
                }
            }
            std::vector<RTemporaryExchange> exchanges;
            const RSweepRun ran = run(static_cast<int>(j % 3), point, [&](pid_t) {
                exchanges = ExchangeTemporariesAsNobody(listed, scene.Notes());
            });
            std::size_t taken = 0;
            for (const RTemporaryExchange& exchange : exchanges) {
                taken += exchange.Exchanged || exchange.Renamed ? 1 : 0;
            }
            std::printf("races: %zu of %zu temporaries exchanged at %s in a %s: exit %d%s\n", taken, exchanges.size(),
                        point, PlaceTitle(place.Mode, place.OutsideSticky).c_str(), ran.ExitCode, LastWords(ran).c_str());
            if (ran.Stopped) {
                EXPECT_FALSE(exchanges.empty()) << "the run holds no temporary in its output folders at " << point;
            }
            for (const RTemporaryExchange& exchange : exchanges) {
                if (!exchange.Allowed) {
                    // The sticky bit of root's folder (or a folder nobody may not write) keeps
                    // root's temporary: that is the protection, and it must hold.
                    EXPECT_TRUE(!exchange.Exchanged && !exchange.Renamed && (exchange.Error == EPERM || exchange.Error == EACCES))
                        << "nobody renamed root's " << exchange.Temporary << " in a folder that keeps it";
                } else {
                    EXPECT_TRUE(exchange.Exchanged) << "nobody could not exchange " << exchange.Temporary
                                                    << " for a link: " << std::strerror(exchange.Error);
                }
            }
            ExpectRaceRow(scene, ran, rules);
            if (ran.Waited) {
                continue;
            }
            // What stands under each result whose temporary nobody took: nothing, or root's own
            // file (the one the run wrote). nobody's link there only when the run fails naming
            // that result: a commit that renamed what stood under the temporary's name finds it
            // is not the file written, and says so.
            std::vector<std::string> named;
            for (const RTemporaryExchange& exchange : exchanges) {
                if (!exchange.Exchanged && !exchange.Renamed) {
                    continue;
                }
                const std::string result = ResultOfTemporary(exchange.Temporary);
                const std::string leaf = fs::path(result).filename().string();
                const bool said = ran.Seen.find(leaf) != std::string::npos;
                if (said) {
                    named.push_back(leaf);
                }
                struct stat info {};
                if (lstat(result.c_str(), &info) != 0 || (S_ISREG(info.st_mode) && info.st_uid == root)) {
                    continue;
                }
                const std::string holds = S_ISLNK(info.st_mode) ? "a link to " + fs::read_symlink(result).string()
                                                                : "a file of user " + std::to_string(info.st_uid);
                if ((ran.ExitCode != rules.Done || rules.RefusalEndsDone) && said) {
                    continue;
                }
                const RRow row{{result.substr(scene.Project().size()), EKind::Written}, EAttack::ForeignLink, place.Mode, 0,
                               place.OutsideSticky};
                if (const RKnownFault* fault = KnownFaultOf(row, races.Known)) {
                    std::printf("races: known fault: %s holds %s: %s\n", result.c_str(), holds.c_str(), fault->What);
                    continue;
                }
                ADD_FAILURE() << result << " holds " << holds << " after root's run, which does not say it failed to put it in place\n"
                              << ran.Seen;
            }
            if (taken > 0 && (ran.ExitCode != rules.Done || rules.RefusalEndsDone)) {
                EXPECT_TRUE(ran.ExitCode == rules.Done || !named.empty())
                    << "the run fails and names no result whose temporary nobody took\n" << ran.Seen;
            }
            if (taken > 0 && ran.ExitCode == rules.Done) {
                for (const RName& name : names) {
                    if (name.Kind == EKind::Written && !rules.MayGoWithout(name)) {
                        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scene.Project() + name.Path)) ||
                                    (rules.RefusalEndsDone && !named.empty()))
                            << name.Path << " is not made, and the run ends as done\n" << ran.Seen;
                    }
                }
            }
        }
    }
}

// Another user's library, built here: a copy of the system's library `soname` (as this test
// process loaded it) in every way the loader asks for (its name, its versions; its symbols
// are the system's, through a filter), whose constructor adds a line to `mark`. Its bytes;
// empty (and the test fails) when it cannot be built.
inline std::string BuildForeignLibrary(const std::string& folder, const std::string& soname, const std::string& mark)
{
    std::string real;
    {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            const std::size_t slash = line.find('/');
            if (slash != std::string::npos && fs::path(line.substr(slash)).filename().string().rfind(soname, 0) == 0) {
                real = line.substr(slash);
                break;
            }
        }
    }
    if (real.empty()) {
        ADD_FAILURE() << "the test process loaded no " << soname;
        return {};
    }
    const std::string base = folder + "/" + soname;
    const std::string versions = base + ".versions";
    const int listed = std::system(("objdump -p '" + real + "' | sed -n '/^Version definitions:/,/^$/p' | awk " +
                                    "'$1 ~ /^[0-9]+$/ && NF >= 4 && $2 != \"0x01\" {print $4 \" { };\"}' > '" +
                                    versions + "'")
                                       .c_str());
    const std::string source = base + ".c";
    WriteBytes(source, "#include <fcntl.h>\n#include <unistd.h>\n"
                       "__attribute__((constructor)) static void LeaveMark(void)\n{\n"
                       "    static const char line[] = \"" + soname + " of nobody was loaded\\n\";\n"
                       "    int fd = open(\"" + mark + "\", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);\n"
                       "    if (fd >= 0) {\n        (void)!write(fd, line, sizeof line - 1);\n        close(fd);\n"
                       "    }\n}\n");
    const std::string library = base + ".built";
    // A library that defines no versions (libshp) gets no version script.
    const std::string versioned = ReadBytes(versions).empty() ? std::string() : " -Wl,--version-script='" + versions + "'";
    const int built = std::system(("cc -shared -fPIC -o '" + library + "' '" + source + "' -Wl,-soname," + soname +
                                   versioned + " -Wl,--filter='" + real + "' 2>&1")
                                      .c_str());
    if (listed != 0 || built != 0) {
        ADD_FAILURE() << "cannot build another user's " << soname << " (cc and objdump are needed)";
        return {};
    }
    return ReadBytes(library);
}

// nobody puts `files` (a name and its bytes) into `tree` and every folder below it: over a
// file of that name they may write, else as a new file of theirs, renamed over what stands
// there. Every folder that nobody may write gets them. How many files nobody put.
inline int PlantInEveryFolder(const std::string& tree, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<std::string> folders{tree};
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(tree, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->symlink_status().type() == fs::file_type::directory) {
            folders.push_back(it->path().string());
        }
    }
    return RunAsNobody([&folders, &files] {
        int put = 0;
        const auto write = [](int fd, const std::string& bytes) {
            const bool whole = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            return fd >= 0 && close(fd) == 0 && whole;
        };
        for (const std::string& folder : folders) {
            for (const auto& [name, bytes] : files) {
                const std::string file = folder + "/" + name;
                if (write(open(file.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), bytes)) {
                    ++put;
                    continue;
                }
                const std::string own = folder + "/.nobody-" + name;
                if (write(open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755), bytes) &&
                    rename(own.c_str(), file.c_str()) == 0) {
                    ++put;
                }
            }
        }
        return std::min(put, 125);
    });
}

} // namespace test_support::sweep
