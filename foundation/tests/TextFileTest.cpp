// Tests of the text-file variable: CR LF on writing, every line end on reading (also split
// across read buffers), the UTF-8 byte-order mark, open failures and write errors.
#include "foundation/TextFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "platform/SharedEntries.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using test_support::ReadBytes;

class TextFileTest : public ::testing::Test {
protected:
    std::string WriteBytes(const std::string& name, const std::string& bytes)
    {
        return mTemp.Write(name, bytes);
    }

    // Every line ReadLn delivers until it reports the end.
    static std::vector<std::string> AllLines(TextFile& file)
    {
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadLn(line)) {
            lines.push_back(line);
        }
        EXPECT_TRUE(line.empty());
        EXPECT_TRUE(file.Eof());
        return lines;
    }

    std::vector<std::string> LinesOf(const std::string& bytes)
    {
        TextFile file;
        EXPECT_TRUE(file.Open(WriteBytes("in.txt", bytes), TextFile::Mode::Read));
        return AllLines(file);
    }

    test_support::TempFolder mTemp{"textfile-test"};
    const std::string mRoot = mTemp.Folder();
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(TextFileTest, WriteLnEndsLinesWithCrLf)
{
    TextFile file;
    ASSERT_TRUE(file.Open(mRoot + "out.txt", TextFile::Mode::Write));
    EXPECT_TRUE(file.IsOpen());
    file.Write("a");
    file.Write("b");
    file.WriteLn();
    file.WriteLn("L\xE4rm");
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadBytes(mRoot + "out.txt"), "ab\r\nL\xE4rm\r\n");
}

TEST_F(TextFileTest, ReadLnEndsLinesAtCrLfLfAndCr)
{
    struct Row {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const Row rows[] = {
        {"empty file", "", {}},
        {"CR LF without final end", "a\r\nb", {"a", "b"}},
        {"one CR LF line", "a\r\n", {"a"}},
        {"empty line between", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"bare CR", "a\rb\r", {"a", "b"}},
        {"bare LF", "a\nb\n", {"a", "b"}},
        {"LF then CR are two ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"only line ends", "\r\n\n\r", {"", "", ""}},
        {"other bytes are text", std::string("a\tb\0c\xA0", 6), {std::string("a\tb\0c\xA0", 6)}},
        {"leading letter above 186 is text", "\xC4pfel\r\n", {"\xC4pfel"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LinesOf(row.bytes), row.lines);
    }
}

TEST_F(TextFileTest, CrLfSplitAcrossReadBuffersIsOneLineEnd)
{
    // The CR falls on the last byte of one fill and the LF on the first of the next for
    // one of these lengths whatever the buffer size is (a power of two up to 64 KiB).
    for (const std::size_t length : {4095u, 4096u, 8191u, 32767u, 65535u, 65536u, 131071u}) {
        SCOPED_TRACE(length);
        const std::string longLine(length, 'a');
        EXPECT_EQ(LinesOf(longLine + "\r\nb\r\nc"), (Lines{longLine, "b", "c"}));
        EXPECT_EQ(LinesOf(longLine + "\r"), (Lines{longLine}));
        EXPECT_EQ(LinesOf(longLine + "\r\n\r\n"), (Lines{longLine, ""}));
    }
}

TEST_F(TextFileTest, LongLineIsDeliveredWhole)
{
    const std::string longLine(300000, 'x');
    EXPECT_EQ(LinesOf(longLine), (Lines{longLine}));
}

TEST_F(TextFileTest, Utf8ByteOrderMarkSwitchesToUtf8)
{
    struct Row {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const Row rows[] = {
        {"only the mark", "\xEF\xBB\xBF", {}},
        {"umlauts converted", "\xEF\xBB\xBFL\xC3\xA4rm\r\n\xE2\x82\xAC" "5", {"L\xE4rm", "\x80" "5"}},
        {"character the code page lacks", "\xEF\xBB\xBF\xC4\x80x", {"?x"}},
        {"incomplete mark is text", "\xEF\xBBx\r\n", {"\xEF\xBBx"}},
        {"mark not at the start is text", "a\r\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
        {"no mark: UTF-8 bytes stay bytes", "L\xC3\xA4rm", {"L\xC3\xA4rm"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LinesOf(row.bytes), row.lines);
    }
}

TEST_F(TextFileTest, EofSeesTheLfThatBelongsToTheLastLine)
{
    TextFile file;
    ASSERT_TRUE(file.Open(WriteBytes("in.txt", "a\r\n"), TextFile::Mode::Read));
    EXPECT_FALSE(file.Eof());
    std::string line;
    EXPECT_TRUE(file.ReadLn(line));
    EXPECT_EQ(line, "a");
    EXPECT_TRUE(file.Eof());
    EXPECT_FALSE(file.ReadLn(line));
}

TEST_F(TextFileTest, NameIsWindows1252AndStoredAsUtf8)
{
    TextFile file;
    ASSERT_TRUE(file.Open(mRoot + "L\xE4rm.txt", TextFile::Mode::Write));
    file.WriteLn("x");
    file.Close();
    EXPECT_TRUE(fs::exists(mRoot + "L\xC3\xA4rm.txt"));
    ASSERT_TRUE(file.Open(mRoot + "L\xE4rm.txt", TextFile::Mode::Read));
    EXPECT_EQ(file.Name(), mRoot + "L\xE4rm.txt");
    EXPECT_EQ(AllLines(file), (Lines{"x"}));
}

TEST_F(TextFileTest, AppendWritesAtTheEndOfAnExistingFileOnly)
{
    WriteBytes("log.txt", "one\r\n");
    TextFile file;
    ASSERT_TRUE(file.Open(mRoot + "log.txt", TextFile::Mode::Append));
    file.WriteLn("two");
    file.Close();
    EXPECT_EQ(ReadBytes(mRoot + "log.txt"), "one\r\ntwo\r\n");

    EXPECT_FALSE(file.Open(mRoot + "missing.txt", TextFile::Mode::Append));
    EXPECT_FALSE(fs::exists(mRoot + "missing.txt"));
}

TEST_F(TextFileTest, WriteEmptiesAnExistingFile)
{
    WriteBytes("out.txt", "old contents\r\n");
    TextFile file;
    ASSERT_TRUE(file.Open(mRoot + "out.txt", TextFile::Mode::Write));
    file.WriteLn("new");
    file.Close();
    EXPECT_EQ(ReadBytes(mRoot + "out.txt"), "new\r\n");
}

TEST_F(TextFileTest, FailedOpensLeaveTheVariableClosed)
{
    fs::create_directory(mRoot + "folder");
    struct Row {
        const char* name;
        std::string path;
        TextFile::Mode mode;
    };
    const Row rows[] = {
        {"read missing file", mRoot + "missing.txt", TextFile::Mode::Read},
        {"read a folder", mRoot + "folder", TextFile::Mode::Read},
        {"write into missing folder", mRoot + "nofolder/out.txt", TextFile::Mode::Write},
        {"write a folder", mRoot + "folder", TextFile::Mode::Write},
        {"append a folder", mRoot + "folder", TextFile::Mode::Append},
        {"empty name", "", TextFile::Mode::Read},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextFile file;
        ASSERT_TRUE(file.Open(WriteBytes("other.txt", "x"), TextFile::Mode::Read));
        EXPECT_FALSE(file.Open(row.path, row.mode));
        EXPECT_FALSE(file.IsOpen());
    }
}

TEST_F(TextFileTest, WrongUseThrowsInOutError)
{
    TextFile closed;
    std::string line;
    EXPECT_THROW(closed.Write("x"), EInOutError);
    EXPECT_THROW(closed.WriteLn("x"), EInOutError);
    EXPECT_THROW(closed.Flush(), EInOutError);
    EXPECT_THROW(closed.ReadLn(line), EInOutError);
    EXPECT_THROW(closed.Eof(), EInOutError);
    EXPECT_NO_THROW(closed.Close());

    TextFile input;
    ASSERT_TRUE(input.Open(WriteBytes("in.txt", "a"), TextFile::Mode::Read));
    EXPECT_THROW(input.WriteLn("x"), EInOutError);

    TextFile output;
    ASSERT_TRUE(output.Open(mRoot + "out.txt", TextFile::Mode::Write));
    EXPECT_THROW(output.ReadLn(line), EInOutError);
    EXPECT_THROW(output.Eof(), EInOutError);
}

TEST_F(TextFileTest, FullDeviceRaisesInOutError)
{
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    TextFile file;
    ASSERT_TRUE(file.Open("/dev/full", TextFile::Mode::Write));
    // Small writes stay in the buffer; the error shows at the latest when it is written out.
    EXPECT_THROW(
        {
            for (int i = 0; i < 100000; ++i) {
                file.WriteLn("line");
            }
            file.Flush();
        },
        EInOutError);

    TextFile closing;
    ASSERT_TRUE(closing.Open("/dev/full", TextFile::Mode::Write));
    closing.Write("x");
    EXPECT_THROW(closing.Close(), EInOutError);
    EXPECT_FALSE(closing.IsOpen());
}

// A failed open, write or close names the file and the cause in the run's language, never
// the C library's English; writing to a file whose open failed names that open's cause.
TEST_F(TextFileTest, FailuresNameTheFileAndTheCauseInTheRunsLanguage)
{
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    const std::string missing = mRoot + "fehlt/Schiessanlage_Day.wld";
    const std::string folder = mRoot + "Ordner";
    fs::create_directory(folder);
    struct Row {
        int lang;
        const char* noSpace;
        const char* noFolder;
        const char* isFolder;
    };
    const Row rows[] = {
        {0, "Kann Datei nicht erzeugen: /dev/full (kein Speicherplatz mehr auf dem Datentr\xE4ger)",
         " (Verzeichnis fehlt)", " (ist ein Verzeichnis)"},
        {1, "Erreur de cr\xE9" "ation. Fichier: /dev/full (plus d'espace libre sur le support de donn\xE9" "es)",
         " (le r\xE9pertoire n'existe pas)", " (c'est un r\xE9pertoire)"},
        {2, "Il file non pu\xF2 essere creato: /dev/full (spazio esaurito sul supporto dati)",
         " (la cartella non esiste)", " (\xE8 una cartella)"},
    };
    const auto failure = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const EInOutError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    for (const Row& row : rows) {
        gLang = row.lang;
        SCOPED_TRACE(row.lang);
        TextFile full;
        ASSERT_TRUE(full.Open("/dev/full", TextFile::Mode::Write));
        full.Write("x");
        EXPECT_EQ(failure([&] { full.Close(); }), row.noSpace);
        EXPECT_EQ(full.Error(), ENOSPC);

        TextFile lines;
        ASSERT_TRUE(lines.Open("/dev/full", TextFile::Mode::Write));
        EXPECT_EQ(failure([&] {
                      for (int i = 0; i < 100000; ++i) {
                          lines.WriteLn("line");
                      }
                  }),
                  row.noSpace);

        TextFile nowhere;
        EXPECT_FALSE(nowhere.Open(missing, TextFile::Mode::Write));
        EXPECT_EQ(nowhere.Error(), ENOENT);
        EXPECT_EQ(failure([&] { nowhere.WriteLn("x"); }), msgWriteErr[row.lang] + missing + row.noFolder);

        TextFile onFolder;
        EXPECT_FALSE(onFolder.Open(folder, TextFile::Mode::Read));
        EXPECT_EQ(failure([&] { onFolder.Eof(); }), msgReadErr[row.lang] + folder + row.isFolder);
    }
    gLang = 0;
}

// A write is never led through a link that another user put in a folder others may write,
// nor through the user's own link to such a link: the open is refused, the file it names and
// the links stay as they were, and the failure names the refused link with that cause. The user's own links are followed, over every level.
TEST_F(TextFileTest, AWriteIsNotLedThroughAnotherUsersLinkAtAnyLevel)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    const uid_t otherUser = nobody != nullptr ? nobody->pw_uid : 65534;
    const std::string notes = "the user's notes\r\n";
    struct Row {
        const char* name;
        bool foreignLink;   // the link in everyone's folder is another user's
        bool behindOwnLink; // the run is given the user's own link to that link
        bool refused;
    };
    const Row rows[] = {
        {"another user's link", true, false, true},
        {"the user's own link to another user's link", true, true, true},
        {"the user's own link to the user's own link", false, true, false},
    };
    int place = 0;
    for (const Row& row : rows) {
        for (const TextFile::Mode mode : {TextFile::Mode::Write, TextFile::Mode::Append}) {
            SCOPED_TRACE(std::string(row.name) + (mode == TextFile::Mode::Write ? ", write" : ", append"));
            const std::string root = mRoot + "lauf" + std::to_string(++place) + "/";
            const std::string target = mTemp.Write("lauf" + std::to_string(place) + "/Privat/Notizen.txt", notes);
            ASSERT_EQ(chmod(target.c_str(), 0600), 0);
            fs::create_directories(root + "Ausgabe");
            fs::permissions(root + "Ausgabe", fs::perms::all);
            const std::string link = root + "Ausgabe/SchiessanlageBasisLog.tmp";
            fs::create_symlink(target, link);
            if (row.foreignLink) {
                ASSERT_EQ(lchown(link.c_str(), otherUser, static_cast<gid_t>(-1)), 0);
            }
            std::string name = link;
            if (row.behindOwnLink) {
                name = root + "Log.tmp";
                fs::create_symlink(link, name);
            }
            TextFile file;
            const bool opened = file.Open(name, mode);
            EXPECT_EQ(opened, !row.refused);
            if (opened) {
                file.WriteLn("neu");
                file.Close();
                EXPECT_EQ(ReadBytes(target), mode == TextFile::Mode::Write ? "neu\r\n" : notes + "neu\r\n");
            } else {
                EXPECT_EQ(file.Error(), platform::kForeignLinkError);
                std::string failure = "no failure";
                try {
                    file.WriteLn("x");
                } catch (const EInOutError& error) {
                    failure = error.what();
                }
                // The failure names the link the user must look at, not the name the run was given.
                EXPECT_EQ(failure, msgWriteErr.Text() + link + " (" + msgFileFailForeignLink.Text() + ")");
                EXPECT_EQ(ReadBytes(target), notes);
            }
            EXPECT_TRUE(fs::is_symlink(link));
            EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}

// A write never waits on a pipe under the file's name (another user may put one in a folder
// others may write): without a reader the open is refused at once, and with one the text does
// not go to the pipe's reader either; the failure names the file and the cause in the run's
// language. The opens run in a child that an alarm ends should one wait.
TEST_F(TextFileTest, AWriteIsRefusedAtAPipeWithoutWaiting)
{
    struct Row {
        const char* name;
        TextFile::Mode mode;
        bool reader; // the test holds the pipe open for reading
    };
    const Row rows[] = {
        {"write, no reader", TextFile::Mode::Write, false},
        {"append, no reader", TextFile::Mode::Append, false},
        {"write, a reader", TextFile::Mode::Write, true},
        {"append, a reader", TextFile::Mode::Append, true},
    };
    const std::string pipe = mRoot + "SchiessanlageBasisLog.tmp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int reader = row.reader ? open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        ASSERT_EQ(reader >= 0, row.reader);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            TextFile file;
            const bool opened = file.Open(pipe, row.mode);
            _exit(opened ? 1 : file.Error() == ESPIPE ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the open waited on the pipe";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened, 2: another cause";
        if (reader >= 0) {
            char byte = 0;
            EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the pipe's reader";
            close(reader);
        }
    }
    EXPECT_TRUE(fs::is_fifo(pipe)) << "the pipe stays";
    const char* const causes[] = {"eine Pipe, keine Datei", "un tube, pas un fichier", "una pipe, non un file"};
    for (int lang = 0; lang < 3; ++lang) {
        gLang = lang;
        EXPECT_EQ(FileFailureText(FileAction::Write, pipe, ESPIPE), msgWriteErr[lang] + pipe + " (" + causes[lang] + ")");
    }
    gLang = 0;
}

TEST_F(TextFileTest, MoveHandsOverTheOpenFile)
{
    TextFile first;
    ASSERT_TRUE(first.Open(WriteBytes("in.txt", "a\r\nb\r\nc"), TextFile::Mode::Read));
    std::string line;
    ASSERT_TRUE(first.ReadLn(line));

    TextFile second(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(AllLines(second), (Lines{"b", "c"}));

    TextFile third;
    ASSERT_TRUE(third.Open(WriteBytes("other.txt", "x\ny"), TextFile::Mode::Read));
    ASSERT_TRUE(third.ReadLn(line));
    second = std::move(third);
    EXPECT_FALSE(third.IsOpen());
    EXPECT_EQ(AllLines(second), (Lines{"y"}));
}

TEST_F(TextFileTest, AppendBeyondFourGiB)
{
    // A sparse file just past 4 GiB: appending must use 64-bit offsets. (Writing 9 GB of
    // text would take minutes; the sparse file checks the same limit at no cost.)
    const std::string name = mRoot + "large.txt";
    WriteBytes("large.txt", "");
    const std::uintmax_t size = (std::uintmax_t{1} << 32) + 10;
    std::error_code error;
    fs::resize_file(name, size, error);
    if (error) {
        GTEST_SKIP() << "file system refuses a sparse 4 GiB file: " << error.message();
    }
    TextFile file;
    ASSERT_TRUE(file.Open(name, TextFile::Mode::Append));
    file.WriteLn("end");
    file.Close();
    EXPECT_EQ(fs::file_size(name), size + 5);
    std::ifstream in(name, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(size));
    std::string tail(5, '\0');
    in.read(tail.data(), 5);
    EXPECT_EQ(tail, "end\r\n");
}

// A namespace of its own: the test files of the folder are compiled in batches.
namespace text_file_test {

// The status flags of the one descriptor this process holds open on `name`, as the system
// shows them; -1 when none is open on it.
long OpenFlagsOf(const std::string& name)
{
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error) != fs::path(name)) {
            continue;
        }
        std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
        std::string key;
        std::string value;
        while (info >> key >> value) {
            if (key == "flags:") {
                return std::stol(value, nullptr, 8);
            }
        }
    }
    return -1;
}

// A file is opened without waiting (a pipe under its name must not hold the run), but once
// open it is read and written as every file: a read of a slow disk or device then waits for
// its data instead of failing with "resource temporarily unavailable".
TEST_F(TextFileTest, AnOpenedFileWaitsForItsDataAsEveryFile)
{
    const std::string name = WriteBytes("Schiessanlage.wlp", "[Projekt]\r\n");
    for (const TextFile::Mode mode : {TextFile::Mode::Read, TextFile::Mode::Write, TextFile::Mode::Append}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TextFile file;
        ASSERT_TRUE(file.Open(name, mode));
        const long flags = OpenFlagsOf(name);
        ASSERT_GE(flags, 0);
        EXPECT_EQ(flags & O_NONBLOCK, 0);
    }
}

} // namespace text_file_test
