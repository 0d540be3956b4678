// The program quarvelLr run as a process (a copy of the built binary in a scratch folder,
// standard input /dev/null, console output caught): the command line, annex 7 and annex 9
// at receiver points and on rasters with our own small result files, operating data, limit
// and building tables, the levels compared with the ordinance's formulas computed here, and
// every bad input ending with its message and exit code 4.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <csignal>
#include <sys/wait.h>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/ShapeFile.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/TempFiles.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "foundation/tests/support/ReaderNoticePipe.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/FileSizeLimit.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/LeftTemporaries.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/SharedRaces.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/tests/support/ForeignNames.h"

namespace fs = std::filesystem;

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

const std::string M = "\xA8";

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// ---- Our own kernel results ----

struct ResultRow {
    std::string receiver;
    std::string building;
    std::string source;
    double lae;
    double lafmax;
};

struct Receiver {
    std::string name;
    std::string building;
    double x, y, z;
};

// A point-result file as the kernel writes it: its box, its time group ("Zeitgruppe: " and
// `period`), the table and the project with the receivers appended.
std::string Wlr(const std::vector<ResultRow>& rows, const std::vector<Receiver>& receivers,
                const std::string& period = "Tag")
{
    std::vector<std::string> lines = {
        "+------------------------------------------------------------+",
        "| quarvel_Kernel - Berechnungsresultate                      |",
        "+------------------------------------------------------------+",
        "Startzeit: 14.12.2026 08:00:00",
        "Resultatdatei: /projekte/out/test.wlr",
        "+------------------------------------------------------------+",
        "",
        "",
        "--------------------------------------------------------------",
        "Detailgrad: \xDC" "bersicht",
        "Zeitgruppe: " + period,
        "--------------------------------------------------------------",
        "",
        "Empf\xE4nger\tGeb\xE4ude\tQuelle\tWaffe\tElevation\tLAE(MK)\tLAE(GK)\tLAE(Det)\tLAE\tLAFmax"};
    for (const ResultRow& r : rows) {
        lines.push_back(r.receiver + "\t" + r.building + "\t" + r.source + "\tGEW90\t    0.0\t" +
                        FormatFixed(r.lae, 2) + "\t    0.0\t    0.0\t" + FormatFixed(r.lae, 2) + "\t" +
                        FormatFixed(r.lafmax, 2));
    }
    for (const std::string& line :
         {std::string(), std::string("Quarvel Projektdatei"), std::string(), M + "Start" + M, std::string(),
          M + M + M + "Empfangspunkt", M + "N" + M + "\t" + std::to_string(receivers.size())}) {
        lines.push_back(line);
    }
    for (const Receiver& r : receivers) {
        lines.push_back("");
        lines.push_back(M + M + "Empfangspunkt");
        lines.push_back(M + "NAME" + M + "\t" + r.name);
        lines.push_back(M + "GEB\xE4UDE" + M + "\t" + r.building);
        lines.push_back(M + "KOOR" + M + "\t" + FormatG(r.x) + "\t" + FormatG(r.y) + "\t" + FormatG(r.z));
    }
    lines.push_back("");
    return Lines(lines);
}

// A noise-map grid of 3 x 2 cells of 10 m from (600000, 200000) in LV03: one layer per
// source, levels in dB (written in tenths).
struct Layer {
    std::string name;
    std::array<double, 6> levels;
};

// The grid may lie further east (`west`), at another height above ground (`hub`), and name
// its time group (`period`, "Zeitgruppe:" with the kernel's padding; none when empty).
std::string Wlm(const std::string& kind, const std::vector<Layer>& layers, int nx = 3, int ny = 2,
                double west = 600000.0, double hub = 4.0, const std::string& period = "")
{
    std::vector<std::string> lines = {
        "+------------------------------------------------------------+",
        "| quarvel_Kernel - Berechnungsresultate                      |",
        "+------------------------------------------------------------+",
        "",
        "Einzelschusspegel: " + kind};
    if (!period.empty())
        lines.push_back("Zeitgruppe:        " + period);
    for (const std::string& line : std::vector<std::string>{
        "",
        M + "Start" + M,
        "",
        M + M + M + "L\xE4rmkarten",
        M + "N" + M + "\t1",
        "",
        M + M + "L\xE4rmkarten",
        M + "KoordW" + M + "\t" + FormatFixed(west, 1),
        M + "KoordN" + M + "\t" + FormatFixed(200000.0 + 10 * (ny - 1), 1),
        M + "KoordO" + M + "\t" + FormatFixed(west + 10 * (nx - 1), 1),
        M + "KoordS" + M + "\t200000.0",
        M + "SizeX" + M + "\t" + std::to_string(nx),
        M + "SizeY" + M + "\t" + std::to_string(ny),
        M + "Grid" + M + "\t10.00",
        M + "H\xFC" "B" + M + "\t" + FormatFixed(hub, 1),
        M + "Karten" + M + "\t" + std::to_string(layers.size())})
        lines.push_back(line);
    for (const Layer& layer : layers) {
        lines.push_back(M + "Quelle" + M + "\t" + layer.name + M);
        lines.push_back(M + "Karte" + M + "\t" + std::to_string(nx * ny));
        std::string values;
        for (int i = 0; i < nx * ny; ++i)
            values += "\t" + std::to_string(std::lround(layer.levels[static_cast<size_t>(i % 6)] * 10));
        lines.push_back(values);
    }
    lines.push_back("");
    return Lines(lines);
}

// ---- The ordinance's formulas, written out here ----

double Lg(double x, double lowest)
{
    return x > 0 ? std::max(std::log10(x), lowest) : lowest;
}

// Annex 7 correction of one class: 10 lg(dW + 3 dS) + 3 lg M - 44.
double KA7(double workingHalfDays, double sundayHalfDays, double shots)
{
    return 10 * Lg(workingHalfDays + 3 * sundayHalfDays, -20) + 3 * Lg(shots, -60) - 44;
}

// A key of the ESRI grid header: padded to 14 characters, then a TAB.
std::string Key(const std::string& name)
{
    return name + std::string(14 - name.size(), ' ') + "\t";
}

std::string F2(double v)
{
    return FormatFixed(v, 2);
}
std::string Level(double v)
{
    return v > 0 ? F2(v) : "0.00";
}

class QuarvelLrProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(mTemp.File("bin"));
        fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/quarvelLr", mTemp.File("bin/quarvelLr"));
        fs::create_directories(mTemp.File("work"));
    }

    // Runs the copy with the arguments in the folder "work/"; the console text in mConsole
    // (UTF-8 as written), the exit code.
    int Run(const std::vector<std::string>& args, const std::vector<std::string>& environment = {})
    {
        std::vector<std::string> argv = {mTemp.File("bin/quarvelLr")};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = mTemp.File("work");
        options.environment = environment;
        // As the front end starts it: no terminal, the reader notice's pipe.
        const test_support::ReaderNoticePipe notice;
        notice.PassTo(options);
        const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
        close(fd);
        mConsole = ReadBytes(consoleFile);
        mNoticed = notice.Given();
        return result.started ? result.exitCode : -1;
    }

    bool Says(const std::string& cp1252) const
    {
        return mConsole.find(platform::Cp1252ToUtf8(cp1252)) != std::string::npos;
    }

    std::string W(const std::string& name) const { return mTemp.File("work/" + name); }

    // Annex 9 at one receiver of building B1 (limits 30, 35 and 40 dB): S1 at LAE 90 and S2 at
    // 80, by day and in the evening alike, their counts the operating data's `rows` (lines of
    // "QUELLE", "TAG" and "ABEND", each ending in CR LF). The arguments of the point run to
    // "lr9.txt".
    std::vector<std::string> AnnexNineCounts(const std::string& rows)
    {
        const std::vector<Receiver> receivers = {{"R1", "B1", 600100, 200100, 4}};
        const std::vector<ResultRow> results = {{"R1", "B1", "S1", 90, 0}, {"R1", "B1", "S2", 80, 0}};
        mTemp.Write("work/day.wlr", Wlr(results, receivers));
        mTemp.Write("work/eve.wlr", Wlr(results, receivers, "Abend"));
        mTemp.Write("work/gebaeude.txt", "OBJECTID\tES\tNUTZUNG\r\nB1\tII\tWohnen\r\nEND\r\nEND\r\n");
        mTemp.Write("bin/GrenzwerteA9.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\tII\tWohnen\t30\t35\t40\r\nEND\r\n");
        mTemp.Write("work/betrieb9.txt", "QUELLE\tTAG\tABEND\r\n" + rows + "END\r\n");
        return {"A9P", W("gebaeude.txt"), W("betrieb9.txt"), W("day.wlr"), W("eve.wlr"), W("lr9.txt")};
    }

    TempFolder mTemp {"quarvel-lr"};
    std::string mConsole;
    bool mNoticed = false; // the run paused for its reader
};

// ---- The command line ----

TEST_F(QuarvelLrProcess, TitleBoxShowsItsOwnTheKernelsAndTheLibrarysTexts)
{
    EXPECT_EQ(Run({}), 1) << mConsole;
    // Fields of a 60-column box: names from column 6 (based-on names from column 9), versions
    // and dates ending in column 56.
    const auto line = [](const std::string& left, std::size_t indent, const std::string& right) {
        return "|" + std::string(indent, ' ') + left + std::string(55 - indent - left.size() - right.size(), ' ') + right
            + "   |\n";
    };
    const std::string basedOn = platform::Cp1252ToUtf8(msg4251.Text());
    const std::string box = line("quarvelLr", 5, "V3.1.0") + line("", 5, "17-Dez-25") + "|" + std::string(58, ' ')
        + "|\n" + line(basedOn + "quarvel_Kernel", 8, "V6.1.0") + line("", 5, "17.12.2025")
        + line(basedOn + "ZevodiRurade", 8, "V7.1.0") + line("", 5, "17.12.2025");
    EXPECT_NE(mConsole.find(box), std::string::npos) << mConsole;
}

TEST_F(QuarvelLrProcess, CommandLineCases)
{
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        int expected; // least count printed; -1: no count lines
        int lang;
        const Alangu* message; // after acceptance
    };
    const Case cases[] = {
        // Accepted in small letters; its operating data are missing.
        {{"a9r", "b.txt", "d.wlm", "e.wlm", "r.asc"}, 4, -1, 0, nullptr},
        {{"A9R", "b.txt", "d.wlm", "e.wlm"}, 1, 5, 0, nullptr},
        {{"XYZ", "a", "b"}, 1, 0, 0, nullptr},
        {{"A7P"}, 1, -1, 0, nullptr},
        {{}, 1, -1, 0, nullptr},
        {{"A7P", "g", "b", "d", "e", "80", "f"}, 1, 8, 1, nullptr},
        // No limit file beside the program: its path and msg7001, in Italian.
        {{"A9P", "g", "b", "d", "e", "r", "i"}, 4, -1, 2, &msg7001},
        {{"A7R", "b", "d", "e", "80", "20", "r", "I"}, 4, -1, 2, nullptr},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(c.args), c.exitCode) << mConsole;
        const bool accepted = c.exitCode != 1;
        EXPECT_EQ(Says(msg7058[c.lang] + fs::canonical(mTemp.File("work")).string()), accepted);
        EXPECT_EQ(Says(msg1434[c.lang]), !accepted) << "syntax help only on rejection";
        EXPECT_EQ(Says(msg7039[c.lang]), !accepted) << "in the language of the last parameter";
        if (c.expected >= 0) {
            EXPECT_TRUE(Says(msg7059[c.lang] + std::to_string(c.expected)));
            EXPECT_TRUE(Says(msg7060[c.lang] + std::to_string(c.args.size())));
        } else {
            EXPECT_FALSE(Says(msg7059[c.lang]));
        }
        if (c.message != nullptr) {
            EXPECT_TRUE(Says((*c.message)[c.lang])) << mConsole;
        }
        // Without a terminal no key is asked for; a failed run tells the front end instead
        // that its output must stay in view.
        EXPECT_FALSE(Says(msg7036[c.lang])) << mConsole;
        EXPECT_FALSE(Says(msg1025[c.lang])) << mConsole;
        EXPECT_EQ(mNoticed, c.exitCode == 4);
    }
}

// ---- Annex 7 at receiver points ----

// Operating data: 10 working half-days and 1000 shots in class a, 2 and 1 half-days with
// 100 shots in class b; the rows in another order than the results.
const char* const kOperationA7 =
    "// Betriebsdaten\r\nQuelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\n"
    "WerkHalbtage\t10\t2\t0\t0\t0\t0\r\nSonnHalbtage\t0\t1\t0\t0\t0\t0\r\n"
    "stand b\t400\t30\t0\t0\t0\t0\r\nStand A\t600\t70\t0\t0\t0\t0\r\nEND\r\n";

struct PointLevels {
    std::array<double, 6> li, lri;
    double lr;
};

// The annex-7 levels of one receiver: LAFmax of A and B by day and in the evening.
PointLevels A7Levels(double aDay, double bDay, double aEve, double bEve, double wDay, double wEve)
{
    const double shares[2][6] = {{0.6, 0.7, 0, 0, 0, 0}, {0.4, 0.3, 0, 0, 0, 0}};
    const double k[6] = {KA7(10, 0, 1000), KA7(2, 1, 100), KA7(0, 0, 0), KA7(0, 0, 0), KA7(0, 0, 0), KA7(0, 0, 0)};
    PointLevels p{};
    double sum = 0;
    for (int c = 0; c < 6; ++c) {
        const double day = shares[0][c] * std::pow(10, aDay / 10) + shares[1][c] * std::pow(10, bDay / 10);
        const double eve = shares[0][c] * std::pow(10, aEve / 10) + shares[1][c] * std::pow(10, bEve / 10);
        p.li[c] = 10 * Lg(wDay * day + wEve * eve, -20);
        p.lri[c] = p.li[c] + k[c];
        sum += std::pow(10, p.lri[c] / 10);
    }
    p.lr = 10 * Lg(sum, -20);
    return p;
}

class AnnexSevenPoints : public QuarvelLrProcess {
protected:
    void SetUp() override
    {
        QuarvelLrProcess::SetUp();
        const std::vector<Receiver> receivers = {{"E1", "1234;Haus A", 600500, 200300, 4},
                                                 {"E2", "5678", 600550.5, 200310.25, 1.5}};
        const auto rows = [](double a1, double b1, double a2, double b2) {
            return std::vector<ResultRow>{{"E1", "1234;Haus A", "Stand A", 60, a1},
                                          {"E1", "1234;Haus A", "Stand B", 55, b1},
                                          {"E1", "1234;Haus A", "Stand C", 50, 90},
                                          {"E2", "5678", "Stand A", 50, a2},
                                          {"E2", "5678", "Stand B", 45, b2},
                                          {"E2", "5678", "Stand C", 40, 90}};
        };
        mTemp.Write("work/day.wlr", Wlr(rows(80, 74, 70, 66), receivers));
        mTemp.Write("work/eve.wlr", Wlr(rows(78, 72, 68, 64), receivers, "Abend"));
        mTemp.Write("work/betrieb.txt", kOperationA7);
        // Building 1234 has its use in capitals and finds its limits; 5678 in small letters
        // finds none.
        mTemp.Write("work/gebaeude.txt",
                    "OBJECTID\tGEMEINDE\tADRESSE\tES\tPLZ\tORT\tNUTZUNG\r\n"
                    "1234\tTalheim\t Dorfstrasse 1 \tII\t9999\tTalheim\tWOHNEN\r\nEND\r\n"
                    "5678\tTalheim\tFeldweg 2\tII\t9999\tTalheim\twohnen\r\nEND\r\nEND\r\n");
        mE1 = A7Levels(80, 74, 78, 72, 0.8, 0.2);
        mE2 = A7Levels(70, 66, 68, 64, 0.8, 0.2);
        // PW a little below Lr of E1 (its excess is written "0.00"), IGW 5 dB below, AW above.
        mTemp.Write("bin/GrenzwerteA7.txt",
                    "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\tII\tWohnen\t" + FormatFixed(mE1.lr - 0.003, 4) +
                        "\t" + FormatFixed(mE1.lr - 5, 4) + "\t" + FormatFixed(mE1.lr + 5, 4) + "\r\nEND\r\n");
    }

    std::vector<std::string> Args(const std::string& day, const std::string& eve)
    {
        return {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("day.wlr"), W("eve.wlr"), day, eve, W("lr.txt")};
    }

    PointLevels mE1{}, mE2{};
};

std::string RowText(const std::string& name, const std::string& xyh, const std::string& building,
                    const PointLevels& p, const std::vector<std::string>& tail)
{
    std::string row = name + "\t" + xyh + "\t" + building;
    for (double v : p.li)
        row += "\t" + Level(v);
    for (double v : p.lri)
        row += "\t" + Level(v);
    row += "\t" + Level(p.lr);
    for (const std::string& t : tail)
        row += "\t" + t;
    return row;
}

TEST_F(AnnexSevenPoints, TableDbfAndCorrections)
{
    // The corrections of the annex, written out: 10 half-days, none on Sundays, 1000 shots.
    EXPECT_NEAR(KA7(10, 0, 1000), -25.0, 1e-12);
    ASSERT_EQ(Run(Args("80", "20")), 0) << mConsole;
    EXPECT_TRUE(Says(msg7002.Text()));
    EXPECT_TRUE(Says("STAND C "));
    EXPECT_TRUE(Says(msg1024.Text()));
    EXPECT_TRUE(Says(msg4137.Text()));
    EXPECT_FALSE(Says(msg1025.Text())) << "no key asked for without a terminal";
    EXPECT_TRUE(mNoticed) << "the warning is for the user to read";

    const std::string table = ReadBytes(W("lr.txt"));
    const std::string header =
        "Empfangspunkt\tx\ty\th\tGeb\xE4ude\tLi(a)\tLi(b)\tLi(c)\tLi(d)\tLi(e)\tLi(f)\tLri(a)\tLri(b)\tLri(c)"
        "\tLri(d)\tLri(e)\tLri(f)\tLr\tUeberPW\tUeberIGW\tUeberAW\tGebName\tGemeinde\tES\tAdresse\tPlz\tOrt\tNutzung";
    const std::string e1 = RowText("E1", "600500.0\t200300.0\t4.00", "1234;Haus A", mE1,
                                   {"0.00", "5.00", "", "1234", "Talheim", "II", "Dorfstrasse 1", "9999",
                                    "Talheim", "WOHNEN"});
    const std::string e2 = RowText("E2", "600550.5\t200310.3\t1.50", "5678", mE2,
                                   {"", "", "", "5678", "Talheim", "II", "Feldweg 2", "9999", "Talheim", "wohnen"});
    const std::string start = Lines({header, e1, e2, "END", "", msg7016.Text(),
                                     "Gewichtung Tag:          80 %", "Gewichtung Abend:        20 %",
                                     msg7019.Text() + fs::canonical(mTemp.File("work")).string() + "/",
                                     msg7020a.Text() + W("gebaeude.txt"),
                                     msg7020b.Text() + mTemp.File("bin/GrenzwerteA7.txt"),
                                     msg7020.Text() + W("betrieb.txt"), msg7021.Text() + "2",
                                     msg7022.Text() + W("day.wlr"), msg7021.Text() + "3",
                                     msg7023.Text() + W("eve.wlr"), msg7021.Text() + "3",
                                     msg7024.Text() + "V3.1.0 17-Dez-25"});
    EXPECT_EQ(table.substr(0, start.size()), start);
    EXPECT_EQ(table.substr(start.size(), msg7025.Text().size()), msg7025.Text());
    EXPECT_EQ(table.size(), start.size() + msg7025.Text().size() + 19 + 2) << "date dd.mm.yyyy hh:mm:ss";

    // The same table as dBASE.
    CShapeDBF dbf;
    AFieldDef defs;
    ASSERT_TRUE(dbf.ReadDBFfieldDefs(W("lr.dbf"), defs));
    ASSERT_EQ(defs.size(), 28U);
    EXPECT_EQ(defs[17].Name, "Lr");
    dbf.SetFieldDefs(defs);
    ASSERT_TRUE(dbf.ReadDBF(W("lr.dbf")));
    ASSERT_EQ(dbf.Records.size(), 2U);
    EXPECT_EQ(dbf.Records[0][17], Level(mE1.lr));
    EXPECT_EQ(dbf.Records[1][0], "E2");
    EXPECT_EQ(dbf.Records[1][27], "wohnen");

    // One row of corrections beside the result: -25.00, -31.01 and -424.00 for the classes
    // without shots or days.
    CShapeDBF corrections;
    AFieldDef kdefs;
    ASSERT_TRUE(corrections.ReadDBFfieldDefs(W("betrieb_PegelKorr.dbf"), kdefs));
    ASSERT_EQ(kdefs.size(), 7U);
    corrections.SetFieldDefs(kdefs);
    ASSERT_TRUE(corrections.ReadDBF(W("betrieb_PegelKorr.dbf")));
    ASSERT_EQ(corrections.Records.size(), 1U);
    const std::vector<std::string> expected = {F2(KA7(10, 0, 1000)), F2(KA7(2, 1, 100)), "-424.00", "-424.00",
                                               "-424.00", "-424.00", "0.00"};
    EXPECT_EQ(corrections.Records[0], expected);
    // Both tables declare their code page beside them, so that GIS programs read their
    // texts as written.
    EXPECT_EQ(ReadBytes(W("lr.cpg")), "1252");
    EXPECT_EQ(ReadBytes(W("betrieb_PegelKorr.cpg")), "1252");
}

// nobody's shapefile library under the name the program loads ("libshp.so.2") in the folder
// root's run is started in, with a search path for libraries that holds an empty entry (a
// common mistake in a profile, which the system takes for the current folder): the program
// loads the system's library by its full name, never nobody's (it would leave a mark), and
// writes its tables.
TEST_F(AnnexSevenPoints, TheShapefileLibraryIsTheSystemsWhateverTheSearchPathAndTheFolder)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    ASSERT_TRUE(CShapeDynDLL::Process().Available());
    const std::string mark = mTemp.File("geladen.txt");
    fs::create_directories(mTemp.File("Bau"));
    const std::string library = test_support::sweep::BuildForeignLibrary(mTemp.File("Bau"), "libshp.so.2", mark);
    ASSERT_FALSE(library.empty());
    // nobody's file in a folder everyone may write into.
    fs::permissions(mTemp.File("work"), fs::perms(01777));
    ASSERT_TRUE(test_support::WriteBytes(W("libshp.so.2"), library));
    fs::permissions(W("libshp.so.2"), fs::perms(0755));
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(chown(W("libshp.so.2").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    EXPECT_EQ(Run(Args("80", "20"), {"LD_LIBRARY_PATH=:/opt/none"}), 0) << mConsole;
    EXPECT_FALSE(fs::exists(mark)) << "root's run loaded nobody's library: " << ReadBytes(mark);
    EXPECT_TRUE(fs::is_regular_file(W("lr.dbf"))) << mConsole;
}

// nobody's copy of a library the program itself is linked with, in the folder root's run is
// started in, with a search path for libraries that holds an empty entry: the system's loader
// takes that entry for the current folder, and would load nobody's copy (it leaves a mark)
// before the program's first line runs. The program starts with the system's libraries and
// writes its tables, whichever of them nobody put there.
TEST_F(AnnexSevenPoints, TheProgramsOwnLibrariesAreTheSystemsWhateverTheSearchPathAndTheFolder)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::string mark = mTemp.File("geladen.txt");
    fs::create_directories(mTemp.File("Bau"));
    // nobody's files in a folder everyone may write into.
    fs::permissions(mTemp.File("work"), fs::perms(01777));
    for (const char* soname : {"libstdc++.so.6", "libgcc_s.so.1", "libm.so.6"}) {
        SCOPED_TRACE(soname);
        const std::string library = test_support::sweep::BuildForeignLibrary(mTemp.File("Bau"), soname, mark);
        ASSERT_FALSE(library.empty());
        ASSERT_TRUE(test_support::WriteBytes(W(soname), library));
        fs::permissions(W(soname), fs::perms(0755));
        ASSERT_EQ(chown(W(soname).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        fs::remove(W("lr.dbf"));
        EXPECT_EQ(Run(Args("80", "20"), {"LD_LIBRARY_PATH=:/opt/none"}), 0) << mConsole;
        EXPECT_FALSE(fs::exists(mark)) << "root's run loaded nobody's library: " << ReadBytes(mark);
        EXPECT_TRUE(fs::is_regular_file(W("lr.dbf"))) << mConsole;
        fs::remove(mark);
        fs::remove(W(soname));
    }
}

TEST_F(AnnexSevenPoints, TheWarningOfSourcesWithoutInfluenceAsksForNoKeyInEveryLanguage)
{
    for (const test_support::RLanguageArg& row : test_support::kLanguageArgs) {
        SCOPED_TRACE(row.lang);
        ASSERT_EQ(Run(test_support::WithLanguage(Args("80", "20"), row)), 0) << mConsole;
        EXPECT_TRUE(Says(msg7002[row.lang])) << mConsole;
        EXPECT_TRUE(Says(msg1024[row.lang])) << mConsole;
        EXPECT_FALSE(Says(msg1025[row.lang])) << mConsole;
        EXPECT_TRUE(mNoticed);
    }
}

TEST_F(AnnexSevenPoints, DayWeightAloneGivesTheDayLevels)
{
    ASSERT_EQ(Run(Args("100", "0")), 0) << mConsole;
    const PointLevels day = A7Levels(80, 74, 78, 72, 1.0, 0.0);
    const std::string table = ReadBytes(W("lr.txt"));
    EXPECT_NE(table.find("\r\nE1\t600500.0\t200300.0\t4.00\t1234;Haus A\t" + Level(day.li[0]) + "\t"), std::string::npos);
    EXPECT_NE(table.find("Gewichtung Tag:          100 %\r\nGewichtung Abend:        0 %"), std::string::npos);
}

TEST_F(AnnexSevenPoints, BadInputsEndWithTheirMessage)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    mTemp.Write("work/betrieb.csv", kOperationA7);
    // Evening results of other receivers, and of another source.
    mTemp.Write("work/other.wlr", Wlr({{"E1", "", "Stand A", 1, 1}, {"E1", "", "Stand B", 1, 1},
                                       {"E1", "", "Stand C", 1, 1}, {"X9", "", "Stand A", 1, 1},
                                       {"X9", "", "Stand B", 1, 1}, {"X9", "", "Stand C", 1, 1}},
                                      {}, "Abend"));
    mTemp.Write("work/short.wlr", Wlr({{"E1", "", "Stand A", 1, 1}, {"E1", "", "Stand B", 1, 1},
                                       {"E1", "", "Stand C", 1, 1}},
                                      {}, "Abend"));
    // Results of the night, and evening results of a run in French.
    mTemp.Write("work/night.wlr", ReadBytes(W("eve.wlr")).replace(ReadBytes(W("eve.wlr")).find("Abend"), 5, "Nacht"));
    mTemp.Write("work/soir.wlr", ReadBytes(W("eve.wlr")).replace(ReadBytes(W("eve.wlr")).find("Zeitgruppe: Abend"), 17,
                                                                  "Groupe horaire: Soir"));
    mTemp.Write("work/copy.wlr", ReadBytes(W("day.wlr")));
    mTemp.Write("work/betrieb9.txt", "QUELLE\tTAG\tABEND\r\nStand A\t1\t1\r\nEND\r\n");
    mTemp.Write("bin/GrenzwerteA9.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
    // Every receiver's rows hold one source renamed: the file is whole by itself.
    mTemp.Write("work/renamed.wlr", Wlr({{"E1", "", "Stand A", 1, 1}, {"E1", "", "Stand Z", 1, 1},
                                         {"E1", "", "Stand C", 1, 1}, {"E2", "", "Stand A", 1, 1},
                                         {"E2", "", "Stand Z", 1, 1}, {"E2", "", "Stand C", 1, 1}},
                                        {}, "Abend"));
    const Case cases[] = {
        {"weight", {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("day.wlr"), W("eve.wlr"), "8x", "20", W("lr.txt")},
         Format(msg7074, {int64_t{6}, std::string("8x")})},
        {"extension", {"A7P", W("gebaeude.txt"), W("betrieb.csv"), W("day.wlr"), W("eve.wlr"), "80", "20", W("lr.txt")},
         Format(msg7092, {W("betrieb.csv")})},
        // The first receiver that differs is named, with its row.
        {"receivers", {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("day.wlr"), W("other.wlr"), "80", "20", W("lr.txt")},
         Format(msg7034a, {"E2", "X9", 4}) + W("other.wlr")},
        {"rows", {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("day.wlr"), W("short.wlr"), "80", "20", W("lr.txt")},
         Format(msg7034b, {6, 3}) + W("short.wlr")},
        {"swapped", {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("eve.wlr"), W("day.wlr"), "80", "20", W("lr.txt")},
         Format(msg7028b, {"Tag", "Abend"}) + W("eve.wlr")},
        {"swapped in annex 9", {"A9P", W("gebaeude.txt"), W("betrieb9.txt"), W("eve.wlr"), W("day.wlr"), W("lr.txt")},
         Format(msg7028b, {"Tag", "Abend"}) + W("eve.wlr")},
        {"a copy of the day results in the evening's place",
         {"A9P", W("gebaeude.txt"), W("betrieb9.txt"), W("day.wlr"), W("copy.wlr"), W("lr.txt")},
         Format(msg7028b, {"Abend", "Tag"}) + W("copy.wlr")},
        {"night", {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("day.wlr"), W("night.wlr"), "80", "20", W("lr.txt")},
         Format(msg7028b, {"Abend", "Nacht"}) + W("night.wlr")},
        {"evening of a French run by day", {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("soir.wlr"), W("eve.wlr"), "80", "20", W("lr.txt")},
         Format(msg7028b, {"Tag", "Soir"}) + W("soir.wlr")},
        {"source", {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("day.wlr"), W("renamed.wlr"), "80", "20", W("lr.txt")},
         Format(msg7011a, {"STAND B", "STAND Z"}) + W("renamed.wlr")},
        {"missing results", {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("none.wlr"), W("eve.wlr"), "80", "20", W("lr.txt")},
         msgFileNotFound.Text() + W("none.wlr")},
        {"result folder", {"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("day.wlr"), W("eve.wlr"), "80", "20", W("no/lr.txt")},
         msgWriteErr.Text() + W("no/lr.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.args), 4) << mConsole;
        EXPECT_TRUE(Says(c.message)) << mConsole;
        EXPECT_FALSE(Says(msg7036.Text())) << "no key asked for without a terminal";
        EXPECT_TRUE(mNoticed);
        EXPECT_FALSE(Says(msg1024.Text())) << "nothing reported as saved";
        EXPECT_FALSE(fs::exists(W("lr.txt")));
    }
    // The limit file beside the program is missing.
    fs::remove(mTemp.File("bin/GrenzwerteA7.txt"));
    EXPECT_EQ(Run(Args("80", "20")), 4);
    EXPECT_TRUE(Says(mTemp.File("bin/GrenzwerteA7.txt") + msg7001.Text()));
    EXPECT_FALSE(Says(msg4137.Text())) << "no memory lines";
}

// A limit table beside the program that the program cannot take (a limit that is no number by
// the project's one rule or outside 0 to 200 dB, a row with a field less or more than its head)
// ends the run with exit code 4 before anything is written, naming the table, the line as the
// file counts it and the field.
TEST_F(AnnexSevenPoints, ALimitTableItCannotTakeIsRefusedNamingTableLineAndField)
{
    const std::string head = "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n";
    const std::string a7 = mTemp.File("bin/GrenzwerteA7.txt");
    const std::string a9 = mTemp.File("bin/GrenzwerteA9.txt");
    const std::vector<std::string> annex9 = AnnexNineCounts("S1\t1\t0\r\nS2\t10\t2\r\n");
    struct Row {
        const char* name;
        bool annex9;
        std::string table;
        std::string message;
    };
    const Row rows[] = {
        {"a limit that is no number", false, head + "1\tII\tWohnen\t60\tx\t70\r\nEND\r\n",
         Format(msg7068, {a7, int64_t{2}, std::string("IGW"), std::string("x")})},
        {"a limit with a blank between its digits, after a comment and a good row", false,
         "// Grenzwerte\r\n" + head + "1\tII\tWohnen\t60\t65\t70\r\n2\tIII\tGewerbe\t6 5\t70\t75\r\nEND\r\n",
         Format(msg7068, {a7, int64_t{4}, std::string("PW"), std::string("6 5")})},
        {"a negative limit", false, head + "1\tII\tWohnen\t60\t65\t-5\r\nEND\r\n",
         Format(msg7069, {a7, int64_t{2}, std::string("AW"), std::string("-5"), "0", "200"})},
        {"a limit above 200 dB", false, head + "1\tII\tWohnen\t1e3\t65\t70\r\nEND\r\n",
         Format(msg7069, {a7, int64_t{2}, std::string("PW"), std::string("1e3"), "0", "200"})},
        {"a row without its last field", false, head + "1\tII\tWohnen\t60\t65\r\nEND\r\n",
         Format(msg7070, {a7, int64_t{2}, std::string("AW")})},
        {"a row with a field beyond the head, annex 9", true, head + "1\tII\tWohnen\t30\t35\t40\t99\r\nEND\r\n",
         Format(msg7070a, {a9, int64_t{2}, std::string("99"), int64_t{6}})},
        {"a limit of a spreadsheet's n/a, annex 9", true, head + "1\tII\tWohnen\t30\tn/a\t40\r\nEND\r\n",
         Format(msg7068, {a9, int64_t{2}, std::string("IGW"), std::string("n/a")})},
    };
    const std::string goodA7 = ReadBytes(a7);
    const std::string goodA9 = ReadBytes(a9);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mTemp.Write("bin/GrenzwerteA7.txt", row.annex9 ? goodA7 : row.table);
        mTemp.Write("bin/GrenzwerteA9.txt", row.annex9 ? row.table : goodA9);
        EXPECT_EQ(Run(row.annex9 ? annex9 : Args("80", "20")), 4) << mConsole;
        EXPECT_TRUE(Says(row.message)) << mConsole;
        EXPECT_FALSE(Says(msg1024.Text())) << "nothing reported as saved";
        for (const char* file : {"lr.txt", "lr.dbf", "lr9.txt", "lr9.dbf", "betrieb_PegelKorr.dbf"})
            EXPECT_FALSE(fs::exists(W(file))) << file;
    }
}

// A file of the run that the program cannot hold (a character outside Windows-1252 in a
// parameter, a line break, an output name over the file system's limit, the level
// corrections' name that the operating data's name gives included) is refused before
// anything is read, with the cause and the path, and nothing is written.
TEST_F(AnnexSevenPoints, PathsTheProgramCannotHoldAreRefusedBeforeAnythingIsRead)
{
    const std::string polish = std::string(test_support::kPolishName) + "/";
    const std::string greek = std::string(test_support::kGreekName) + "_BetriebA7.txt";
    const std::string japanese = std::string(test_support::kJapaneseName) + "/";
    const std::string longStem(245, 'b');
    mTemp.Write("work/" + polish + "betrieb.txt", kOperationA7);
    mTemp.Write("work/" + greek, kOperationA7);
    mTemp.Write("work/" + longStem + ".txt", kOperationA7);
    fs::create_directories(W(japanese));
    fs::create_directories(W("a\nb"));
    struct Case {
        const char* what;
        std::string operation;
        std::string result;
        std::string message; // as the console shows it (UTF-8): the path with its own letters
    };
    const auto shown = [](const Alangu& words) { return platform::Cp1252ToUtf8(words.Text()); };
    const Case cases[] = {
        {"operating data in a folder of Polish letters", W(polish + "betrieb.txt"), W("lr.txt"),
         shown(msg1101b) + W(polish + "betrieb.txt")},
        {"operating data named in Greek", W(greek), W("lr.txt"), shown(msg1101b) + W(greek)},
        {"results in a folder named in Japanese", W("betrieb.txt"), W(japanese + "lr.txt"),
         shown(msg1101b) + W(japanese + "lr.txt")},
        {"results in a folder with a line break", W("betrieb.txt"), W("a\nb/lr.txt"),
         platform::Cp1252ToUtf8(msg1101a.Text() + W("a\xB6" "b/lr.txt"))},
        {"no room for the level corrections", W(longStem + ".txt"), W("lr.txt"),
         platform::Cp1252ToUtf8(Format(msg1101c, {NAME_MAX}) + W(longStem + "_PegelKorr.dbf"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run({"A7P", W("gebaeude.txt"), c.operation, W("day.wlr"), W("eve.wlr"), "80", "20", c.result}), 4)
            << mConsole;
        EXPECT_NE(mConsole.find(c.message + "\n"), std::string::npos) << c.message << "\n" << mConsole;
        EXPECT_EQ(mConsole.find("?"), std::string::npos) << "no letter shown as \"?\"\n" << mConsole;
        EXPECT_FALSE(fs::exists(W("lr.txt")));
        EXPECT_TRUE(fs::is_empty(W(japanese)));
        EXPECT_TRUE(fs::is_empty(W("a\nb")));
    }
}

// ---- Annex 9 at receiver points ----

TEST_F(QuarvelLrProcess, AnnexNinePoints)
{
    const std::vector<Receiver> receivers = {{"R1", "B1", 600100, 200100, 4}, {"R2", "B2", 600200, 200100, 4},
                                             {"R3", "", 600300, 200100, 4}};
    // S1: one shot by day, none in the evening; S2: ten by day, two in the evening.
    const std::vector<ResultRow> day = {{"R1", "B1", "S1", 90, 0},    {"R1", "B1", "S2", 10, 0},
                                        {"R2", "B2", "S1", 0, 0},     {"R2", "B2", "S2", 45.52, 0},
                                        {"R3", "", "S1", 0, 0},       {"R3", "", "S2", 45.51, 0}};
    const std::vector<ResultRow> evening = {{"R1", "B1", "S1", 95, 0},   {"R1", "B1", "S2", 10, 0},
                                            {"R2", "B2", "S1", 0, 0},    {"R2", "B2", "S2", 0, 0},
                                            {"R3", "", "S1", 0, 0},      {"R3", "", "S2", 47.51, 0}};
    mTemp.Write("work/day.wlr", Wlr(day, receivers));
    mTemp.Write("work/eve.wlr", Wlr(evening, receivers, "Abend"));
    mTemp.Write("work/betrieb9.txt", "QUELLE\tTAG\tABEND\r\ns2\t10\t2\r\nS1\t1\t0\r\nEND\r\n");
    mTemp.Write("work/gebaeude.txt", "OBJECTID\tES\tNUTZUNG\r\nB1\tII\tWohnen\r\nEND\r\nEND\r\n");
    // Limits with case: the row "ii" does not match the building's "II".
    mTemp.Write("bin/GrenzwerteA9.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\tii\tWohnen\t20\t21\t22\r\n"
                                        "2\tII\tWohnen\t30\t35\t40\r\nEND\r\n");
    ASSERT_EQ(Run({"A9P", W("gebaeude.txt"), W("betrieb9.txt"), W("day.wlr"), W("eve.wlr"), W("lr9.txt")}), 0)
        << mConsole;
    // R1: one shot at LAE 90 by day, the evening shot count 0: 90.00, 0.00, 90 - 55.5.
    // R2: 10 lg 10 + 45.52 = 55.52 counts. R3: 55.51 by day and 3.01 + 47.51 + 5 = 55.52
    // in the evening... the latter counts.
    const double r3Evening = 10 * std::log10(2.0) + 47.51 + 5;
    const double r3Lr = 10 * std::log10(std::pow(10, -20.0) + std::pow(10, r3Evening / 10)) - 55.5;
    const std::string expected = Lines(
        {"Empfangspunkt\tx\ty\th\tGeb\xE4ude\tLAE1\tLAE2\tLr\tUeberPW\tUeberIGW\tUeberAW\tGebName\tGemeinde\tES"
         "\tAdresse\tPlz\tOrt\tNutzung",
         "R1\t600100.0\t200100.0\t4.00\tB1\t90.00\t0.00\t34.50\t4.50\t\t\tB1\t\tII\t\t\t\tWohnen",
         "R2\t600200.0\t200100.0\t4.00\tB2\t55.52\t0.00\t0.02\t\t\t\t\t\t\t\t\t\t",
         "R3\t600300.0\t200100.0\t4.00\t\t0.00\t" + F2(r3Evening) + "\t" + Level(r3Lr) + "\t\t\t\t\t\t\t\t\t\t",
         "END", "", msg7026.Text()});
    const std::string table = ReadBytes(W("lr9.txt"));
    EXPECT_EQ(table.substr(0, expected.size()), expected);
    EXPECT_NE(table.find(msg7021.Text() + "2\r\n" + msg7022.Text()), std::string::npos);
    EXPECT_TRUE(fs::exists(W("lr9.dbf")));
    EXPECT_EQ(ReadBytes(W("lr9.cpg")), "1252");
    EXPECT_FALSE(fs::exists(W("betrieb9_PegelKorr.dbf")));
}

TEST_F(QuarvelLrProcess, AnnexNineThresholdFromBothSides)
{
    // 10 lg 10 + 45.51 is 55.51 (as far as the file's single value reaches): nothing; 45.52:
    // it counts.
    const std::vector<Receiver> receivers = {{"R", "", 600100, 200100, 4}};
    for (const double lae : {45.51, 45.52}) {
        SCOPED_TRACE(lae);
        mTemp.Write("work/d.wlr", Wlr({{"R", "", "S", lae, 0}}, receivers));
        mTemp.Write("work/e.wlr", Wlr({{"R", "", "S", 0, 0}}, receivers, "Abend"));
        mTemp.Write("work/b.txt", "QUELLE\tTAG\tABEND\r\nS\t10\t0\r\nEND\r\n");
        mTemp.Write("bin/GrenzwerteA9.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
        mTemp.Write("work/g.txt", "OBJECTID\tES\tNUTZUNG\r\nEND\r\n");
        ASSERT_EQ(Run({"A9P", W("g.txt"), W("b.txt"), W("d.wlr"), W("e.wlr"), W("r.txt")}), 0) << mConsole;
        const std::string row = "R\t600100.0\t200100.0\t4.00\t\t" + std::string(lae > 45.515 ? "55.52" : "0.00");
        EXPECT_NE(ReadBytes(W("r.txt")).find("\r\n" + row + "\t"), std::string::npos) << ReadBytes(W("r.txt"));
    }
}

// ---- Rasters ----

TEST_F(QuarvelLrProcess, AnnexSevenRaster)
{
    // Cell 0: ordinary levels; cell 1: no energy at all; cell 2: class a lands at +0.002 dB
    // (kept as 0.00); cell 3: just below 0 (-100); cells 4, 5: ordinary.
    mTemp.Write("work/day.wlm", Wlm("LAFMAX", {{"Stand A", {80, -100, 25.1, 25.0, 60, 70}},
                                               {"Stand B", {74, -100, -100, -100, 50, 71}}}));
    mTemp.Write("work/eve.wlm", Wlm("LAFMAX", {{"Stand A", {78, -100, 0, 0, 55, 69}},
                                               {"Stand B", {72, -100, 0, 0, 45, 70}}}));
    // Class a: 927.5 shots on 10 half-days: K(a) = 10 + 3 lg 927.5 - 44, about -25.098 dB.
    mTemp.Write("work/betrieb.txt", "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t10\t0\t0\t0\t0\t0\r\n"
                                    "SonnHalbtage\t0\t0\t0\t0\t0\t0\r\nStand A\t927.5\t0\t0\t0\t0\t0\r\n"
                                    "Stand B\t0\t0\t0\t0\t0\t0\r\nEND\r\n");
    ASSERT_EQ(Run({"A7R", W("betrieb.txt"), W("day.wlm"), W("eve.wlm"), "100", "0", W("lr.asc")}), 0) << mConsole;
    const double ka = KA7(10, 0, 927.5);
    std::vector<std::string> cells;
    const double dayA[6] = {80, -100, 25.1, 25.0, 60, 70};
    for (double level : dayA) {
        // Only class a has shots, all of them from Stand A; the other classes give -424 dB
        // corrections on -200 dB levels.
        const double li = 10 * Lg(std::pow(10, level / 10), -20);
        const double lr = 10 * Lg(std::pow(10, (li + ka) / 10) + 5 * std::pow(10, (-200 + KA7(0, 0, 0)) / 10), -20);
        cells.push_back(lr < 0 ? "-100.00" : F2(lr));
    }
    EXPECT_EQ(cells[2], "0.00");
    EXPECT_EQ(cells[3], "-100.00");
    const std::string expected = Lines({Key("ncols") + "3", Key("nrows") + "2", Key("xllcorner") + "600000.0",
                                        Key("yllcorner") + "200000.0", Key("cellsize") + "10.00",
                                        Key("NODATA_value") + "-100",
                                        cells[0] + " " + cells[1] + " " + cells[2] + " ",
                                        cells[3] + " " + cells[4] + " " + cells[5] + " "});
    EXPECT_EQ(ReadBytes(W("lr.asc")), expected);
    EXPECT_TRUE(fs::exists(W("betrieb_PegelKorr.dbf")));

    // An LAE grid by day is refused with its kind and its file.
    mTemp.Write("work/lae.wlm", Wlm("LAE", {{"Stand A", {0, 0, 0, 0, 0, 0}}, {"Stand B", {0, 0, 0, 0, 0, 0}}}));
    EXPECT_EQ(Run({"A7R", W("betrieb.txt"), W("lae.wlm"), W("eve.wlm"), "100", "0", W("lr2.asc")}), 4);
    EXPECT_TRUE(Says(Format(msg7027b, {"LAE"}) + W("lae.wlm"))) << mConsole;
    EXPECT_FALSE(fs::exists(W("lr2.asc")));
}

TEST_F(QuarvelLrProcess, AnnexNineRaster)
{
    // Layer C is not in the operating data: listed, without influence.
    mTemp.Write("work/day.wlm", Wlm("LAE", {{"A", {90, 0, 45.51, 45.52, 0, 0}},
                                            {"C", {99, 99, 99, 99, 99, 99}}}));
    mTemp.Write("work/eve.wlm", Wlm("lae", {{"A", {0, 0, 0, 0, 0, 0}}, {"C", {99, 99, 99, 99, 99, 99}}}));
    mTemp.Write("work/b.txt", "QUELLE\tTAG\tABEND\r\nA\t1\t0\r\nEND\r\n");
    ASSERT_EQ(Run({"A9R", W("b.txt"), W("day.wlm"), W("eve.wlm"), W("lr.asc")}), 0) << mConsole;
    EXPECT_TRUE(Says("C "));
    EXPECT_TRUE(Says(msg7003.Text()));
    // One shot: LAE 90 gives 34.50; 45.5 dB and below count nothing (-100).
    const std::string rows = ReadBytes(W("lr.asc"));
    EXPECT_NE(rows.find(Key("NODATA_value") + "-100\r\n34.50 -100.00 -100.00 \r\n-100.00 -100.00 -100.00 \r\n"),
              std::string::npos)
        << rows;

    // Evening grid of another size.
    mTemp.Write("work/small.wlm", Wlm("LAE", {{"A", {0, 0, 0, 0, 0, 0}}, {"C", {0, 0, 0, 0, 0, 0}}}, 2, 2));
    EXPECT_EQ(Run({"A9R", W("b.txt"), W("day.wlm"), W("small.wlm"), W("lr3.asc")}), 4);
    EXPECT_TRUE(Says(Format(msg7006a, {"SizeX", "2", "3"}) + W("small.wlm"))) << mConsole;
    // Kinds.
    mTemp.Write("work/max.wlm", Wlm("LAFMAX", {{"A", {0, 0, 0, 0, 0, 0}}, {"C", {0, 0, 0, 0, 0, 0}}}));
    EXPECT_EQ(Run({"A9R", W("b.txt"), W("max.wlm"), W("eve.wlm"), W("lr3.asc")}), 4);
    EXPECT_TRUE(Says(msg7027.Text() + "LAFMAX"));
    EXPECT_EQ(Run({"A9R", W("b.txt"), W("day.wlm"), W("max.wlm"), W("lr3.asc")}), 4);
    EXPECT_TRUE(Says(msg7028.Text() + "LAFMAX"));
    EXPECT_FALSE(fs::exists(W("lr3.asc")));
}

// The evening grid is paired with the day grid cell by cell: a grid is taken only on the
// day's nodes, at its height, of the kind and the time group its place asks for; a refusal
// names the difference and the file. A grid of no time group (a run without weather) and one
// grid in both places are taken.
TEST_F(QuarvelLrProcess, GridsThatDoNotBelongTogetherAreRefused)
{
    const std::vector<Layer> layers = {{"A", {90, 80, 70, 60, 50, 40}}};
    const std::string none = msg4250.Text();
    mTemp.Write("work/b7.txt", "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t10\t0\t0\t0\t0\t0\r\n"
                               "SonnHalbtage\t0\t0\t0\t0\t0\t0\r\nA\t100\t0\t0\t0\t0\t0\r\nEND\r\n");
    mTemp.Write("work/b9.txt", "QUELLE\tTAG\tABEND\r\nA\t1\t1\r\nEND\r\n");
    struct Row {
        const char* name;
        bool annex7;
        std::string day, evening; // the grids, "same" for the day grid in both places
        std::string message;      // the refusal followed by its file; empty: the run is taken
    };
    const std::string file = W("2.wlm");
    const Row rows[] = {
        {"100 m further east", true, Wlm("LAFMAX", layers, 3, 2, 600000, 4, "Tag"),
         Wlm("LAFMAX", layers, 3, 2, 600100, 4, "Abend"), Format(msg7006a, {"KoordW", "600100", "600000"}) + file},
        {"100 m further east in annex 9", false, Wlm("LAE", layers), Wlm("LAE", layers, 3, 2, 600100),
         Format(msg7006a, {"KoordW", "600100", "600000"}) + file},
        {"another height above ground", false, Wlm("LAE", layers), Wlm("LAE", layers, 3, 2, 600000, 1.5),
         Format(msg7006a, {"H\xFC" "B", "1.5", "4"}) + file},
        {"LAE in the evening of annex 7", true, Wlm("LAFMAX", layers), Wlm("LAE", layers),
         Format(msg7028a, {"LAE"}) + file},
        {"the night as the evening", true, Wlm("LAFMAX", layers, 3, 2, 600000, 4, "Tag"),
         Wlm("LAFMAX", layers, 3, 2, 600000, 4, "Nacht"), Format(msg7028b, {"Abend", "Nacht"}) + file},
        {"day and evening swapped", false, Wlm("LAE", layers, 3, 2, 600000, 4, "Abend"),
         Wlm("LAE", layers, 3, 2, 600000, 4, "Tag"), Format(msg7028b, {"Tag", "Abend"}) + W("1.wlm")},
        {"no time group", true, Wlm("LAFMAX", layers, 3, 2, 600000, 4, none),
         Wlm("LAFMAX", layers, 3, 2, 600000, 4, none), ""},
        {"one grid in both places", false, Wlm("LAE", layers, 3, 2, 600000, 4, "Tag"), "same", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mTemp.Write("work/1.wlm", row.day);
        mTemp.Write("work/2.wlm", row.evening == "same" ? row.day : row.evening);
        const std::string evening = row.evening == "same" ? W("1.wlm") : file;
        const int code = row.annex7 ? Run({"A7R", W("b7.txt"), W("1.wlm"), evening, "80", "20", W("lr.asc")})
                                    : Run({"A9R", W("b9.txt"), W("1.wlm"), evening, W("lr.asc")});
        EXPECT_EQ(code, row.message.empty() ? 0 : 4) << mConsole;
        EXPECT_EQ(fs::exists(W("lr.asc")), row.message.empty());
        if (!row.message.empty()) {
            EXPECT_TRUE(Says(row.message)) << row.message << "\n" << mConsole;
        }
        fs::remove(W("lr.asc"));
    }
}

// A receiver whose name begins or ends with a blank is found among the project's receivers
// (which hold it trimmed) and keeps its coordinates.
TEST_F(QuarvelLrProcess, ReceiversWithBlanksAtTheirEdgesKeepTheirCoordinates)
{
    const std::vector<Receiver> receivers = {{" R1", "", 600100, 200100, 4}, {"R2 ", "", 600200, 200150, 2.5}};
    const std::vector<ResultRow> rows = {{" R1", "", "S", 90, 0}, {"R2 ", "", "S", 80, 0}};
    mTemp.Write("work/d.wlr", Wlr(rows, receivers));
    mTemp.Write("work/e.wlr", Wlr(rows, receivers, "Abend"));
    mTemp.Write("work/b.txt", "QUELLE\tTAG\tABEND\r\nS\t1\t0\r\nEND\r\n");
    mTemp.Write("bin/GrenzwerteA9.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
    mTemp.Write("work/g.txt", "OBJECTID\tES\tNUTZUNG\r\nEND\r\n");
    ASSERT_EQ(Run({"A9P", W("g.txt"), W("b.txt"), W("d.wlr"), W("e.wlr"), W("r.txt")}), 0) << mConsole;
    const std::string table = ReadBytes(W("r.txt"));
    EXPECT_NE(table.find("\r\n R1\t600100.0\t200100.0\t4.00\t\t90.00\t"), std::string::npos) << table;
    EXPECT_NE(table.find("\r\nR2 \t600200.0\t200150.0\t2.50\t\t80.00\t"), std::string::npos) << table;
}

// A map too large for the memory the run may have ends with one line of the program's own
// in the run's language, naming the grid it was reading, with exit code 4 and no result.
TEST_F(QuarvelLrProcess, AGridLargerThanTheMemoryEndsWithTheProgramsOwnLine)
{
    const std::vector<Layer> layers = {{"A", {90, 80, 70, 60, 50, 40}}, {"B", {90, 80, 70, 60, 50, 40}}};
    mTemp.Write("work/day.wlm", Wlm("LAE", layers, 200, 200));
    mTemp.Write("work/eve.wlm", Wlm("LAE", layers, 200, 200));
    mTemp.Write("work/b.txt", "QUELLE\tTAG\tABEND\r\nA\t1\t1\r\nB\t1\t1\r\nEND\r\n");
    const test_support::LimitedRun run = test_support::RunOutOfResources(
        {mTemp.File("bin/quarvelLr"), "A9R", W("b.txt"), W("day.wlm"), W("eve.wlm"), W("lr.asc"), "f"},
        mTemp.File("work"), 2000, false);
    EXPECT_EQ(run.ExitCode, 4) << run.Console;
    EXPECT_NE(run.Console.find(platform::Cp1252ToUtf8(msg4137a[1] + W("day.wlm")) + "\n"), std::string::npos)
        << run.Console;
    EXPECT_EQ(run.Console.find("bad_alloc"), std::string::npos) << run.Console;
    EXPECT_FALSE(fs::exists(W("lr.asc")));
}

// ---- A result that is one of the run's inputs ----

// Complete inputs of every mode in "work/", run with relative names from there, so that each
// run would get as far as writing its results.
class ResultOverInput : public QuarvelLrProcess {
protected:
    void SetUp() override
    {
        QuarvelLrProcess::SetUp();
        const std::vector<Receiver> receivers = {{"E1", "1234", 600500, 200300, 4}};
        mTemp.Write("work/day.wlr", Wlr({{"E1", "1234", "Stand A", 80, 80}, {"E1", "1234", "Stand B", 70, 70}}, receivers));
        mTemp.Write("work/eve.wlr", Wlr({{"E1", "1234", "Stand A", 78, 78}, {"E1", "1234", "Stand B", 68, 68}}, receivers, "Abend"));
        mTemp.Write("work/betrieb.txt", kOperationA7);
        mTemp.Write("work/betrieb9.txt", "QUELLE\tTAG\tABEND\r\nStand A\t10\t2\r\nStand B\t5\t1\r\nEND\r\n");
        const std::string buildings = "OBJECTID\tES\tNUTZUNG\r\n1234\tII\tWOHNEN\r\nEND\r\nEND\r\n";
        for (const char* name : {"work/gebaeude.txt", "work/tabelle.dbf", "work/betrieb_PegelKorr.dbf"})
            mTemp.Write(name, buildings);
        for (const char* name : {"bin/GrenzwerteA7.txt", "bin/GrenzwerteA9.txt"})
            mTemp.Write(name, "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\tII\tWOHNEN\t50\t55\t60\r\nEND\r\n");
        const std::vector<Layer> layers = {{"Stand A", {80, 70, 60, 50, 40, 30}}, {"Stand B", {70, 60, 50, 40, 30, 20}}};
        mTemp.Write("work/day.wlm", Wlm("LAFMAX", layers));
        mTemp.Write("work/eve.wlm", Wlm("LAFMAX", layers));
        mTemp.Write("work/day9.wlm", Wlm("LAE", layers));
        mTemp.Write("work/eve9.wlm", Wlm("LAE", layers));
        fs::create_symlink("gebaeude.txt", W("link.txt"));
        fs::create_hard_link(W("day.wlr"), W("hard.wlr"));
    }
};

TEST_F(ResultOverInput, EndsWithCodeFourBeforeAnythingIsWritten)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string input;                 // in "work/", must keep its bytes
        std::string named;                 // the output the message names
        std::vector<std::string> unwritten; // other outputs of the run, in "work/"
        // (the level corrections "betrieb_PegelKorr.dbf" are a fixture of one row)
    };
    const Row rows[] = {
        {"result over the operating data as ./",
         {"A9P", "gebaeude.txt", "betrieb9.txt", "day.wlr", "eve.wlr", "./betrieb9.txt"},
         "betrieb9.txt", "./betrieb9.txt", {"betrieb9.dbf"}},
        {"operating data named in other letters",
         {"A9P", "gebaeude.txt", "BETRIEB9.TXT", "day.wlr", "eve.wlr", "betrieb9.txt"},
         "betrieb9.txt", "betrieb9.txt", {"betrieb9.dbf"}},
        {"result through a link to the buildings",
         {"A7P", "gebaeude.txt", "betrieb.txt", "day.wlr", "eve.wlr", "80", "20", "link.txt"},
         "gebaeude.txt", "link.txt", {"link.dbf"}},
        {"result over a hard link of the day results",
         {"A7P", "gebaeude.txt", "betrieb.txt", "day.wlr", "eve.wlr", "80", "20", "hard.wlr"},
         "day.wlr", "hard.wlr", {"hard.dbf"}},
        {"result over the limit values beside the program",
         {"A7P", "gebaeude.txt", "betrieb.txt", "day.wlr", "eve.wlr", "80", "20", "../bin/GrenzwerteA7.txt"},
         "../bin/GrenzwerteA7.txt", "../bin/GrenzwerteA7.txt", {"../bin/GrenzwerteA7.dbf"}},
        {"the table's .dbf twin over the buildings",
         {"A9P", "tabelle.dbf", "betrieb9.txt", "day.wlr", "eve.wlr", "tabelle.txt"},
         "tabelle.dbf", "tabelle.dbf", {"tabelle.txt"}},
        {"the level corrections over the buildings",
         {"A7P", "betrieb_PegelKorr.dbf", "betrieb.txt", "day.wlr", "eve.wlr", "80", "20", "lr.txt"},
         "betrieb_PegelKorr.dbf", "betrieb_PegelKorr.dbf", {"lr.txt", "lr.dbf"}},
        {"annex 7 grid over the day grid",
         {"A7R", "betrieb.txt", "day.wlm", "eve.wlm", "80", "20", "day.wlm"},
         "day.wlm", "day.wlm", {}},
        {"annex 9 grid over the evening grid",
         {"A9R", "betrieb9.txt", "day9.wlm", "eve9.wlm", "./eve9.wlm"},
         "eve9.wlm", "./eve9.wlm", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string before = ReadBytes(W(row.input));
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(Run(row.args), 4) << mConsole;
        EXPECT_EQ(ReadBytes(W(row.input)), before);
        EXPECT_TRUE(Says(Format(msg7067, {row.named}))) << mConsole;
        for (const std::string& output : row.unwritten)
            EXPECT_FALSE(fs::exists(W(output))) << output;
    }
}

TEST_F(ResultOverInput, SameNameInAnotherFolderIsNoInput)
{
    // The example keeps its results beside its inputs: only the same file is refused.
    mTemp.Write("work/out/betrieb9.txt", "an older result");
    const std::string input = ReadBytes(W("betrieb9.txt"));
    ASSERT_EQ(Run({"A9P", "gebaeude.txt", "betrieb9.txt", "day.wlr", "eve.wlr", "out/betrieb9.txt", "f"}), 0)
        << mConsole;
    EXPECT_FALSE(Says(msg7067[1].substr(0, 20)));
    EXPECT_EQ(ReadBytes(W("betrieb9.txt")), input);
    EXPECT_NE(ReadBytes(W("out/betrieb9.txt")).find("END\r\n"), std::string::npos);
}

// A count that is no number is refused naming its file, line and column, in the run's language:
// no level is rated on a count the run did not read.
TEST_F(QuarvelLrProcess, CountsThatAreNoNumberAreRefused)
{
    const std::vector<std::string> args = AnnexNineCounts("S1\t2x0000\t 3 \r\nS2\t1e1\tabc\r\n");
    for (const test_support::RLanguageArg& row : test_support::kLanguageArgs) {
        SCOPED_TRACE(row.lang);
        EXPECT_EQ(Run(test_support::WithLanguage(args, row)), 4) << mConsole;
        const std::string bad = Format(msg7068[row.lang], {W("betrieb9.txt"), int64_t{2}, std::string("TAG"),
                                                           std::string("2x0000")});
        EXPECT_TRUE(Says(bad)) << bad << "\n" << mConsole;
        EXPECT_FALSE(Says(msg1024[row.lang])) << mConsole;
        EXPECT_FALSE(fs::exists(W("lr9.txt")));
    }
}

// A fraction of a shot in annex 9 rates rounded, halves to even, and the run names it with that
// value and waits for its reader; a negative count is refused with its range.
TEST_F(QuarvelLrProcess, CountsThatAreNoWholeShotsAreNamed)
{
    const std::vector<std::string> args = AnnexNineCounts("S1\t2.5\t0\r\nS2\t3.5\t-0\r\n");
    for (const test_support::RLanguageArg& row : test_support::kLanguageArgs) {
        SCOPED_TRACE(row.lang);
        ASSERT_EQ(Run(test_support::WithLanguage(args, row)), 0) << mConsole;
        EXPECT_TRUE(Says(msg7003c[row.lang])) << mConsole;
        for (const std::vector<std::string>& cell : {std::vector<std::string>{"S1", "TAG", "2.5", "2"},
                                                    {"S2", "TAG", "3.5", "4"}}) {
            const std::string line = Format(msg7003d[row.lang], {cell[0], cell[1], cell[2], cell[3]});
            EXPECT_TRUE(Says(line)) << line << "\n" << mConsole;
        }
        // "-0" is a count of 0.
        EXPECT_FALSE(Says("\"-0\"")) << mConsole;
        EXPECT_TRUE(Says(msg1024[row.lang])) << mConsole;
        EXPECT_TRUE(mNoticed) << "the run waits for its reader";
    }
    // By day two shots at 90 and four at 80 as read: 10 lg(2e9 + 4e8).
    const double day = 10.0 * std::log10(2e9 + 4e8);
    char expected[32];
    std::snprintf(expected, sizeof expected, "\t%.2f\t", day);
    const std::string table = ReadBytes(W("lr9.txt"));
    EXPECT_NE(table.find(std::string("\r\nR1\t600100.0\t200100.0\t4.00\tB1") + expected), std::string::npos)
        << expected << "\n" << table;

    fs::remove(W("lr9.txt"));
    EXPECT_EQ(Run(AnnexNineCounts("S1\t2\t-1\r\nS2\t3\t0\r\n")), 4) << mConsole;
    EXPECT_TRUE(Says(Format(msg7069, {W("betrieb9.txt"), int64_t{2}, std::string("ABEND"), std::string("-1"), "0",
                                      "10000000"})))
        << mConsole;
    EXPECT_FALSE(fs::exists(W("lr9.txt")));
}

// ---- Runs that end early ----

// Results of the rating program in "work/" by name (temporaries included) with their sizes.
std::map<std::string, uintmax_t> WorkFiles(const std::string& folder)
{
    std::map<std::string, uintmax_t> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = entry.file_size();
    }
    return files;
}

// Every result under its own name is the whole one: the same lines (text) or bytes (table).
void ExpectWholeResults(const std::string& folder, const std::map<std::string, std::string>& whole)
{
    for (const auto& [name, bytes] : whole) {
        SCOPED_TRACE(name);
        const std::string file = folder + name;
        if (fs::exists(file)) {
            EXPECT_EQ(ReadBytes(file).size(), bytes.size());
        }
    }
}

TEST_F(AnnexSevenPoints, WritesThatFailLeaveNoPartResultAndEndTheRunAsFailed)
{
    ASSERT_EQ(Run(Args("80", "20")), 0) << mConsole;
    std::map<std::string, std::string> whole;
    for (const char* name : {"lr.txt", "lr.dbf", "betrieb_PegelKorr.dbf"}) {
        whole[name] = ReadBytes(W(name));
        ASSERT_FALSE(whole[name].empty()) << name;
    }
    const size_t text = whole["lr.txt"].size();
    ASSERT_GT(whole["lr.dbf"].size(), text + 1024) << "a limit between the text and the table";
    // The limits in blocks of 512 bytes: the text table fails, the .dbf after the whole text.
    for (const uintmax_t blocks : {uintmax_t {1}, text / 512 + 1}) {
        SCOPED_TRACE(blocks);
        for (const auto& [name, bytes] : whole) {
            fs::remove(W(name));
        }
        std::vector<std::string> argv = {mTemp.File("bin/quarvelLr")};
        const std::vector<std::string> args = Args("80", "20");
        argv.insert(argv.end(), args.begin(), args.end());
        const test_support::LimitedRun run = test_support::RunWithFileSizeLimit(argv, mTemp.File("work"), blocks);
        mConsole = run.Console;
        EXPECT_EQ(run.ExitCode, 4) << mConsole;
        EXPECT_TRUE(mConsole.find(blocks == 1 ? "lr.txt" : "lr.dbf") != std::string::npos) << mConsole;
        ExpectWholeResults(W(""), whole);
        // The text table and the .dbf are one result: neither is put in place without the other.
        EXPECT_FALSE(fs::exists(W("lr.txt"))) << "a text table without its .dbf";
        for (const auto& [name, size] : WorkFiles(W(""))) {
            EXPECT_EQ(name.find(".part"), std::string::npos) << name;
        }
    }
}

// Files of the user's own whose names only look like the temporaries of a killed run (a
// number and ".part") stay in the output folder and in the current folder, whether the run
// fails or works; a real temporary that a run which is gone left there goes.
TEST_F(QuarvelLrProcess, TheClearingOfLeftTemporariesSparesTheUsersFiles)
{
    const std::string gone = test_support::GonePid();
    const std::vector<std::string> users = test_support::LookalikeNames(gone);
    mTemp.Write("work/day.wlm", Wlm("LAE", {{"A", {90, 0, 45.51, 45.52, 0, 0}}}));
    mTemp.Write("work/eve.wlm", Wlm("LAE", {{"A", {0, 0, 0, 0, 0, 0}}}));
    mTemp.Write("work/b.txt", "QUELLE\tTAG\tABEND\r\nA\t1\t0\r\nEND\r\n");
    struct Row {
        const char* name;
        std::string result; // as given on the command line, run in work/
        std::string folder; // where it lies
        std::string operation;
        int code;
    };
    const Row rows[] = {
        {"failed run, output folder", W("out/lr.asc"), W("out/"), W("missing.txt"), 4},
        {"working run, output folder", W("out/lr.asc"), W("out/"), W("b.txt"), 0},
        {"failed run, current folder", "lr.asc", W(""), "missing.txt", 4},
        {"working run, current folder", "lr.asc", W(""), "b.txt", 0},
    };
    fs::create_directories(W("out"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_support::WriteUsersFiles(W("out/"), users);
        test_support::WriteUsersFiles(W(""), users);
        const std::string left = row.folder + "lr.asc.~quarvel" + gone + ".part";
        ASSERT_TRUE(test_support::WriteBytes(left, "half a grid"));
        EXPECT_EQ(Run({"A9R", row.operation, W("day.wlm"), W("eve.wlm"), row.result}), row.code) << mConsole;
        if (row.code == 4) {
            EXPECT_TRUE(Says("missing.txt")) << mConsole;
        } else {
            EXPECT_TRUE(fs::exists(row.folder + "lr.asc"));
        }
        EXPECT_FALSE(fs::exists(left)) << "the temporary of the run that is gone";
        test_support::ExpectUsersFilesKept(W("out/"), users);
        test_support::ExpectUsersFilesKept(W(""), users);
    }
}

// A result whose name is a link to a shared file: the file it names gets the new result and
// keeps its permissions; the link stays.
TEST_F(QuarvelLrProcess, AResultThatIsALinkWritesTheFileItNames)
{
    mTemp.Write("work/day.wlm", Wlm("LAE", {{"A", {90, 0, 45.51, 45.52, 0, 0}}}));
    mTemp.Write("work/eve.wlm", Wlm("LAE", {{"A", {0, 0, 0, 0, 0, 0}}}));
    mTemp.Write("work/b.txt", "QUELLE\tTAG\tABEND\r\nA\t1\t0\r\nEND\r\n");
    // A file made anew would have 0644 under this mask.
    struct MaskOfThisTest {
        mode_t previous = umask(022);
        ~MaskOfThisTest() { umask(previous); }
    } mask;
    const std::string shared = mTemp.Write("shared/lr.asc", "old grid");
    ASSERT_EQ(chmod(shared.c_str(), 0664), 0);
    fs::create_symlink("../shared/lr.asc", W("lr.asc"));
    ASSERT_EQ(Run({"A9R", W("b.txt"), W("day.wlm"), W("eve.wlm"), W("lr.asc")}), 0) << mConsole;
    EXPECT_TRUE(fs::is_symlink(W("lr.asc")));
    EXPECT_EQ(fs::read_symlink(W("lr.asc")), fs::path("../shared/lr.asc"));
    const std::string grid = ReadBytes(shared);
    EXPECT_NE(grid.find("34.50 -100.00 -100.00 \r\n"), std::string::npos) << grid;
    struct stat status {};
    ASSERT_EQ(stat(shared.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(std::distance(fs::directory_iterator(mTemp.File("shared")), fs::directory_iterator()), 1)
        << "no temporary left beside it";
}

TEST_F(AnnexSevenPoints, ARunKilledWhileWritingLeavesNoPartResultAndTheNextRunClearsUp)
{
    // Many receivers, so that the table is being written when the kill comes.
    std::vector<Receiver> receivers;
    std::vector<ResultRow> rows;
    for (int i = 0; i < 800; ++i) {
        const std::string name = "E" + std::to_string(i);
        receivers.push_back({name, "1234;Haus A", 600500.0 + i, 200300, 4});
        for (const char* source : {"Stand A", "Stand B", "Stand C"}) {
            rows.push_back({name, "1234;Haus A", source, 60, 80});
        }
    }
    mTemp.Write("work/day.wlr", Wlr(rows, receivers));
    mTemp.Write("work/eve.wlr", Wlr(rows, receivers, "Abend"));
    std::vector<std::string> argv = {mTemp.File("bin/quarvelLr")};
    const std::vector<std::string> args = Args("80", "20");
    argv.insert(argv.end(), args.begin(), args.end());
    platform::SpawnOptions options;
    options.workingFolder = mTemp.File("work");
    options.outputFd = open(mTemp.File("killed.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int error = 0;
    const pid_t program = platform::Spawn(argv, options, error);
    close(options.outputFd);
    ASSERT_GT(program, 0) << error;
    // Killed once the table (or what stands for it) has some rows; at most 120 s.
    bool writing = false;
    for (int i = 0; i < 120000 && !writing; ++i) {
        for (const auto& [name, size] : WorkFiles(W(""))) {
            writing = writing || (name.starts_with("lr.txt") && size > 4096);
        }
        if (!writing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    kill(program, SIGKILL);
    EXPECT_EQ(platform::WaitForChild(program).signal, SIGKILL) << ReadBytes(mTemp.File("killed.txt"));
    ASSERT_TRUE(writing);
    const std::map<std::string, uintmax_t> left = WorkFiles(W(""));

    ASSERT_EQ(Run(args), 0) << mConsole;
    const std::map<std::string, uintmax_t> after = WorkFiles(W(""));
    for (const char* name : {"lr.txt", "lr.dbf"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(after.count(name), 1U);
        if (left.count(name) == 1) {
            EXPECT_EQ(left.at(name), after.at(name)) << "a result the killed run left is whole";
        }
    }
    for (const auto& [name, size] : after) {
        EXPECT_EQ(name.find(".part"), std::string::npos) << name << ": the killed run's temporary is gone";
    }
}

} // namespace

// ---- Day and evening of one receiver ----

// The levels of the day and of the evening are rated at one place: a receiver of the day's
// name that stands elsewhere in the evening's project (a copy in which it was moved) is
// refused with its name, both places and the evening file; the same place written otherwise,
// and the name written as the name rule takes it for the same, are rated.
TEST_F(QuarvelLrProcess, DayAndEveningOfAReceiverAtAnotherPlaceAreRefused)
{
    mTemp.Write("work/betrieb.txt", kOperationA7);
    mTemp.Write("work/betrieb9.txt", "QUELLE\tTAG\tABEND\r\nStand A\t1\t1\r\nStand B\t0\t0\r\nEND\r\n");
    mTemp.Write("work/gebaeude.txt", "OBJECTID\tES\tNUTZUNG\r\nEND\r\nEND\r\n");
    mTemp.Write("bin/GrenzwerteA7.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
    mTemp.Write("bin/GrenzwerteA9.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
    const auto results = [](const std::string& name, double lafA, double lafB, double lae) {
        return std::vector<ResultRow>{{"EP0", "", "Stand A", 50, 60}, {"EP0", "", "Stand B", 50, 60},
                                      {name, "", "Stand A", lae, lafA}, {name, "", "Stand B", 20, lafB}};
    };
    const std::vector<Receiver> day = {{"EP0", "", 2612000, 1256000, 2}, {"EP1 Feld", "", 2612600, 1256100, 4}};
    mTemp.Write("work/day.wlr", Wlr(results("EP1 Feld", 80, 74, 90), day));
    struct Row {
        const char* what;
        std::string eveningName; // the receiver's name in the evening results
        double x, y, z;          // its place in the evening's project
        std::string refusal;     // Windows-1252; empty: rated
    };
    const std::string file = W("eve.wlr");
    const Row rows[] = {
        {"moved 50 m east", "EP1 Feld", 2612650, 1256100, 4,
         Format(msg7034c, {"EP1 Feld", "2612600 / 1256100 / 4", "2612650 / 1256100 / 4"}) + file},
        {"moved 1 cm north", "EP1 Feld", 2612600, 1256100.01, 4,
         Format(msg7034c, {"EP1 Feld", "2612600 / 1256100 / 4", "2612600 / 1256100.01 / 4"}) + file},
        {"raised", "EP1 Feld", 2612600, 1256100, 5.5,
         Format(msg7034c, {"EP1 Feld", "2612600 / 1256100 / 4", "2612600 / 1256100 / 5.5"}) + file},
        {"the same place", "EP1 Feld", 2612600, 1256100, 4, ""},
        {"the name in other letters", "ep1 feld ", 2612600, 1256100, 4, ""},
    };
    for (const bool annex7 : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(annex7 ? "A7P: " : "A9P: ") + row.what);
            const std::vector<Receiver> evening = {{"EP0", "", 2612000, 1256000, 2}, {row.eveningName, "", row.x, row.y, row.z}};
            mTemp.Write("work/eve.wlr", Wlr(results(row.eveningName, 78, 72, 80), evening, "Abend"));
            fs::remove(W("lr.txt"));
            const int code = annex7 ? Run({"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("day.wlr"), W("eve.wlr"), "80",
                                           "20", W("lr.txt")})
                                    : Run({"A9P", W("gebaeude.txt"), W("betrieb9.txt"), W("day.wlr"), W("eve.wlr"),
                                           W("lr.txt")});
            if (!row.refusal.empty()) {
                EXPECT_EQ(code, 4) << mConsole;
                EXPECT_TRUE(Says(row.refusal + "\n")) << row.refusal << "\n" << mConsole;
                EXPECT_FALSE(fs::exists(W("lr.txt")));
                continue;
            }
            ASSERT_EQ(code, 0) << mConsole;
            // The row of the day's name at the day's place, with the levels of both.
            std::string levels;
            if (annex7) {
                levels = RowText("EP1 Feld", "2612600.0\t1256100.0\t4.00", "", A7Levels(80, 74, 78, 72, 0.8, 0.2), {});
            } else {
                // One shot of A by day at LAE 90, one in the evening at 80 + 5 dB.
                const double lr = 10 * std::log10(std::pow(10, 9.0) + std::pow(10, 8.5)) - 55.5;
                levels = "EP1 Feld\t2612600.0\t1256100.0\t4.00\t\t90.00\t85.00\t" + F2(lr);
            }
            EXPECT_NE(ReadBytes(W("lr.txt")).find("\r\n" + levels + "\t"), std::string::npos)
                << levels << "\n" << ReadBytes(W("lr.txt"));
        }
    }
}

// The evening's receiver names pair with the day's by the name rule, in annex 9 as in annex 7:
// a blank before the name in one of them is the same receiver.
TEST_F(QuarvelLrProcess, AnnexNinePairsNamesWithBlanksAtTheirEdges)
{
    mTemp.Write("work/d.wlr", Wlr({{" R1", "", "S", 90, 0}}, {{" R1", "", 600100, 200100, 4}}));
    mTemp.Write("work/e.wlr", Wlr({{"R1", "", "S", 80, 0}}, {{"R1", "", 600100, 200100, 4}}, "Abend"));
    mTemp.Write("work/b.txt", "QUELLE\tTAG\tABEND\r\nS\t1\t1\r\nEND\r\n");
    mTemp.Write("bin/GrenzwerteA9.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
    mTemp.Write("work/g.txt", "OBJECTID\tES\tNUTZUNG\r\nEND\r\n");
    ASSERT_EQ(Run({"A9P", W("g.txt"), W("b.txt"), W("d.wlr"), W("e.wlr"), W("r.txt")}), 0) << mConsole;
    const double lr = 10 * std::log10(std::pow(10, 9.0) + std::pow(10, 8.5)) - 55.5;
    EXPECT_NE(ReadBytes(W("r.txt")).find("\r\n R1\t600100.0\t200100.0\t4.00\t\t90.00\t85.00\t" + F2(lr) + "\t"),
              std::string::npos)
        << ReadBytes(W("r.txt"));
}

// ---- Results that belong together ----

// Every file of `folder` (not its sub-folders) with its bytes.
std::map<std::string, std::string> FilesWithBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

// Starts the rating program with `args` in "work/", held at the stop point `point` of the
// commit of its results, and kills it there. False when it never got there.
bool RunKilledAt(TempFolder& temp, const std::vector<std::string>& args, const char* point)
{
    std::vector<std::string> argv = {temp.File("bin/quarvelLr")};
    argv.insert(argv.end(), args.begin(), args.end());
    const int fd = open(temp.File("killed.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = temp.File("work");
    options.environment = {test_support::StopAt(point)};
    int error = 0;
    const pid_t pid = platform::Spawn(argv, options, error);
    close(fd);
    if (pid <= 0) {
        return false;
    }
    if (!test_support::WaitUntilStopped(pid)) {
        return false;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return true;
}

// RunKilledAt where the first of its results is in place and the others are not.
bool RunKilledBetweenRenames(TempFolder& temp, const std::vector<std::string>& args)
{
    return RunKilledAt(temp, args, platform::kStopSetBetweenRenames);
}

// On a full disk at any point of its writing, a run leaves the earlier results byte for byte
// (the text table, the .dbf and its code-page file, the level corrections), no temporary,
// and names the file and the cause.
TEST_F(AnnexSevenPoints, OnAFullDiskTheEarlierResultsStayByteForByte)
{
    test_support::SmallFileSystem disk(1024 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "a file system of its own needs root";
    }
    std::vector<std::string> args = Args("80", "20");
    args.back() = disk.Folder() + "lr.txt";
    // An earlier set of results, smaller than the new ones (an earlier project with fewer
    // receivers): no new file fits in the room its earlier one leaves.
    const std::map<std::string, std::string> earlier = {{"lr.txt", "Empfangspunkt\r\nEND\r\n"},
                                                        {"lr.dbf", "earlier table"},
                                                        {"lr.cpg", "1252"},
                                                        {"betrieb_PegelKorr.dbf", "earlier corrections"},
                                                        {"betrieb_PegelKorr.cpg", "1252"}};
    for (const auto& [name, bytes] : earlier) {
        ASSERT_TRUE(test_support::WriteBytes(disk.Path() + "/" + name, bytes));
    }
    const std::string noSpace = platform::Cp1252ToUtf8(FileFailureCause(FileAction::Write, ENOSPC));
    // From no page free up to the first run that has room for all it writes.
    bool done = false;
    for (std::uint64_t pages = 0; pages < 16 && !done; ++pages) {
        SCOPED_TRACE(pages);
        fs::remove(disk.Path() + "/Fuellung.bin");
        ASSERT_TRUE(disk.FillLeaving(pages * 4096));
        const int code = Run(args);
        fs::remove(disk.Path() + "/Fuellung.bin");
        if (code == 0) {
            done = true;
            break;
        }
        EXPECT_EQ(code, 4) << mConsole;
        EXPECT_NE(mConsole.find(noSpace), std::string::npos) << pages << mConsole;
        EXPECT_NE(mConsole.find(disk.Path() + "/"), std::string::npos) << mConsole;
        EXPECT_EQ(FilesWithBytes(disk.Path()), earlier);
    }
    ASSERT_TRUE(done) << "no run had room enough";
    const std::map<std::string, std::string> later = FilesWithBytes(disk.Path());
    EXPECT_NE(later.at("lr.txt"), earlier.at("lr.txt"));
    EXPECT_NE(later.at("lr.dbf"), earlier.at("lr.dbf"));
    EXPECT_EQ(later.size(), earlier.size());
}

// A run killed where its text table is in place and its .dbf is not leaves them named as an
// incomplete set (not one result), with its temporaries; the next run sweeps the temporaries,
// replaces the set whole and removes the record.
TEST_F(AnnexSevenPoints, ARunKilledBetweenItsRenamesLeavesItsResultsNamedIncompleteUntilTheNextRun)
{
    ASSERT_EQ(Run(Args("80", "20")), 0) << mConsole;
    const std::map<std::string, std::string> earlier = FilesWithBytes(W(""));
    ASSERT_TRUE(RunKilledBetweenRenames(mTemp, Args("50", "50"))) << ReadBytes(mTemp.File("killed.txt"));

    EXPECT_NE(ReadBytes(W("lr.txt")), earlier.at("lr.txt"));
    const std::string journal = W("lr.txt.~quarvelset");
    ASSERT_TRUE(fs::exists(journal));
    for (const char* name : {"lr.txt", "lr.dbf", "lr.cpg", "betrieb_PegelKorr.dbf"}) {
        if (fs::exists(W(name))) {
            EXPECT_EQ(platform::IncompleteSetOf(W(name)), journal) << name;
        }
    }
    EXPECT_EQ(ReadBytes(W("lr.dbf")), earlier.at("lr.dbf"));
    bool temporaries = false;
    for (const auto& [name, bytes] : FilesWithBytes(W(""))) {
        temporaries = temporaries || (name.find(".~quarvel") != std::string::npos && !name.ends_with("set"));
    }
    EXPECT_TRUE(temporaries) << "the killed run left its temporaries";

    ASSERT_EQ(Run(Args("50", "50")), 0) << mConsole;
    const std::map<std::string, std::string> later = FilesWithBytes(W(""));
    for (const auto& [name, bytes] : later) {
        EXPECT_EQ(name.find(".~quarvel"), std::string::npos) << name;
    }
    EXPECT_NE(later.at("lr.dbf"), earlier.at("lr.dbf"));
    EXPECT_EQ(later.size(), earlier.size());
    EXPECT_EQ(platform::IncompleteSetOf(W("lr.dbf")), "");
}

// Two runs stopped in a row: one killed between its renames, the next one killed before them
// (its record notes the mix as what the results held before it). The first record stays, so
// the mix is still refused, until a run puts the whole set in place.
TEST_F(AnnexSevenPoints, ResultsOfTwoRunsStoppedInARowStayRefusedUntilARunIsWhole)
{
    ASSERT_EQ(Run(Args("80", "20")), 0) << mConsole;
    ASSERT_TRUE(RunKilledBetweenRenames(mTemp, Args("50", "50"))) << ReadBytes(mTemp.File("killed.txt"));
    const std::string journal = W("lr.txt.~quarvelset");
    ASSERT_EQ(platform::IncompleteSetOf(W("lr.dbf")), journal);
    const std::map<std::string, std::string> mixed = FilesWithBytes(W(""));
    ASSERT_TRUE(RunKilledAt(mTemp, Args("60", "40"), platform::kStopSetBeforeRenames))
        << ReadBytes(mTemp.File("killed.txt"));
    for (const char* name : {"lr.txt", "lr.dbf", "lr.cpg"}) {
        EXPECT_EQ(ReadBytes(W(name)), mixed.at(name)) << name;
        EXPECT_EQ(platform::IncompleteSetOf(W(name)), journal) << name;
    }

    ASSERT_EQ(Run(Args("60", "40")), 0) << mConsole;
    for (const auto& [name, bytes] : FilesWithBytes(W(""))) {
        EXPECT_EQ(name.find(".~quarvel"), std::string::npos) << name;
    }
    EXPECT_EQ(platform::IncompleteSetOf(W("lr.dbf")), "");
}

// A raster run's grid and its level corrections are one result as well: on a full disk at any
// point of their writing the earlier results stay byte for byte. The earlier grid is of a run
// that wrote no corrections (annex 9 under the same name).
TEST_F(QuarvelLrProcess, OnAFullDiskARasterRunLeavesTheEarlierResultsByteForByte)
{
    test_support::SmallFileSystem disk(1024 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "a file system of its own needs root";
    }
    mTemp.Write("work/day.wlm", Wlm("LAFMAX", {{"A", {80, 70, 60, 50, 40, 30}}}, 3, 2, 600000, 4, "Tag"));
    mTemp.Write("work/eve.wlm", Wlm("LAFMAX", {{"A", {70, 60, 50, 40, 30, 20}}}, 3, 2, 600000, 4, "Abend"));
    mTemp.Write("work/b7.txt", "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t10\t0\t0\t0\t0\t0\r\n"
                               "SonnHalbtage\t0\t0\t0\t0\t0\t0\r\nA\t100\t0\t0\t0\t0\t0\r\nEND\r\n");
    const std::vector<std::string> args = {"A7R", W("b7.txt"), W("day.wlm"), W("eve.wlm"), "80", "20",
                                           disk.Folder() + "lr.asc"};
    const std::map<std::string, std::string> earlier = {{"lr.asc", "ncols 3\r\nnrows 2\r\n"}};
    ASSERT_TRUE(test_support::WriteBytes(disk.Path() + "/lr.asc", earlier.at("lr.asc")));
    const std::string noSpace = platform::Cp1252ToUtf8(FileFailureCause(FileAction::Write, ENOSPC));
    bool done = false;
    for (std::uint64_t pages = 0; pages < 8 && !done; ++pages) {
        SCOPED_TRACE(pages);
        ASSERT_TRUE(disk.FillLeaving(pages * 4096));
        const int code = Run(args);
        fs::remove(disk.Path() + "/Fuellung.bin");
        if (code == 0) {
            done = true;
            break;
        }
        EXPECT_EQ(code, 4) << mConsole;
        EXPECT_NE(mConsole.find(noSpace), std::string::npos) << mConsole;
        EXPECT_EQ(FilesWithBytes(disk.Path()), earlier);
    }
    ASSERT_TRUE(done) << "no run had room enough";
    const std::map<std::string, std::string> later = FilesWithBytes(disk.Path());
    EXPECT_NE(later.at("lr.asc"), earlier.at("lr.asc"));
    EXPECT_EQ(later.count("b7_PegelKorr.dbf"), 1u);
}

// Day and evening grids of which a killed writer replaced one and not the other are no pair:
// the run is refused, naming the record of the set and the grid, and writes nothing.
TEST_F(QuarvelLrProcess, GridsOfAHalfReplacedSetAreRefused)
{
    const std::vector<Layer> layers = {{"A", {90, 80, 70, 60, 50, 40}}};
    mTemp.Write("work/b9.txt", "QUELLE\tTAG\tABEND\r\nA\t1\t1\r\nEND\r\n");
    mTemp.Write("work/day.wlm", Wlm("LAE", layers, 3, 2, 600000, 4, "Tag"));
    mTemp.Write("work/eve.wlm", Wlm("LAE", layers, 3, 2, 600000, 4, "Abend"));
    ASSERT_EQ(Run({"A9R", W("b9.txt"), W("day.wlm"), W("eve.wlm"), W("lr.asc")}), 0) << mConsole;
    fs::remove(W("lr.asc"));

    // The writer of a new pair (as the merge of a multi-run writes it) is killed between its
    // renames: the new day grid beside the earlier evening grid.
    const std::vector<Layer> newer = {{"A", {91, 81, 71, 61, 51, 41}}};
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(platform::kStopAtVariable, platform::kStopSetBetweenRenames, 1);
        platform::CFileSet grids;
        test_support::WriteBytes(grids.AddFile(W("day.wlm")), Wlm("LAE", newer, 3, 2, 600000, 4, "Tag"));
        test_support::WriteBytes(grids.AddFile(W("eve.wlm")), Wlm("LAE", newer, 3, 2, 600000, 4, "Abend"));
        grids.Commit();
        _exit(0);
    }
    ASSERT_TRUE(test_support::WaitUntilStopped(child));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const std::string journal = W("day.wlm.~quarvelset");
    for (const test_support::RLanguageArg& row : test_support::kLanguageArgs) {
        SCOPED_TRACE(row.lang);
        const std::vector<std::string> args = {"A9R", W("b9.txt"), W("day.wlm"), W("eve.wlm"), W("lr.asc")};
        EXPECT_EQ(Run(test_support::WithLanguage(args, row)), 4) << mConsole;
        const std::string refusal = Format(msg7028d[row.lang], {journal}) + W("day.wlm");
        EXPECT_TRUE(Says(refusal)) << refusal << "\n" << mConsole;
        EXPECT_FALSE(fs::exists(W("lr.asc")));
    }
}

// A record of a set that nobody made beside root's grids in a sticky results folder, read whole
// and showing the grids as a mix (the day grid as the set put it there, the evening grid as
// neither): the run refuses the grids, and names the record as nobody's file, not as a trace of
// a run of root's, in the run's language.
TEST_F(QuarvelLrProcess, ASetRecordOfAnotherUserIsNamedAsTheirFile)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const std::vector<Layer> layers = {{"Stand A", {80, 70, 60, 50, 40, 30}}};
    mTemp.Write("work/day.wlm", Wlm("LAFMAX", layers));
    mTemp.Write("work/eve.wlm", Wlm("LAFMAX", layers));
    mTemp.Write("work/betrieb.txt", "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t10\t0\t0\t0\t0\t0\r\n"
                                    "SonnHalbtage\t0\t0\t0\t0\t0\t0\r\nStand A\t100\t0\t0\t0\t0\t0\r\nEND\r\n");
    fs::permissions(mTemp.File("work"), fs::perms(01777));
    // What the day grid holds, as a record notes it: its size and the 64-bit FNV-1a of its bytes.
    const std::string day = ReadBytes(W("day.wlm"));
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : day) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    const std::string journal = W("day.wlm.~quarvelset");
    mTemp.Write("work/day.wlm.~quarvelset", "Quarvel: unvollstaendig ersetzte Dateien (Lauf abgebrochen)\r\n"
                                            "Dateien: 2\r\n1\t-\t" + std::to_string(day.size()) + "/" + hex +
                                                "\tday.wlm\r\n2\t-\t-\teve.wlm\r\nEnde\r\n");
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(chown(journal.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    for (const test_support::RLanguageArg& row : test_support::kLanguageArgs) {
        SCOPED_TRACE(row.lang);
        const std::vector<std::string> args = {"A7R", W("betrieb.txt"), W("day.wlm"), W("eve.wlm"), "80", "20",
                                               W("lr.asc")};
        EXPECT_EQ(Run(test_support::WithLanguage(args, row)), 4) << mConsole;
        const std::string refusal =
            Format(msgFileFailForeignSetRecord[row.lang], {journal, std::string(nobody->pw_name)}) + W("day.wlm");
        EXPECT_TRUE(Says(refusal)) << refusal << "\n" << mConsole;
        EXPECT_FALSE(Says(Format(msg7028d[row.lang], {journal}))) << mConsole;
        EXPECT_FALSE(fs::exists(W("lr.asc")));
    }
}

// A day or evening grid that does not fit the run or its partner is refused naming the grid,
// in the run's language: a grid of single-shot levels where maxima are wanted by day, an
// evening grid of other sources or of another number of them.
TEST_F(QuarvelLrProcess, AGridThatDoesNotFitIsRefusedNamingItInTheRunsLanguage)
{
    const std::vector<Layer> a = {{"A", {90, 80, 70, 60, 50, 40}}};
    const std::vector<Layer> b = {{"B", {90, 80, 70, 60, 50, 40}}};
    const std::vector<Layer> ab = {{"A", {90, 80, 70, 60, 50, 40}}, {"B", {90, 80, 70, 60, 50, 40}}};
    mTemp.Write("work/b7.txt", "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t10\t0\t0\t0\t0\t0\r\n"
                               "SonnHalbtage\t0\t0\t0\t0\t0\t0\r\nA\t100\t0\t0\t0\t0\t0\r\nEND\r\n");
    mTemp.Write("work/b9.txt", "QUELLE\tTAG\tABEND\r\nA\t1\t1\r\nEND\r\n");
    mTemp.Write("work/lae_day.wlm", Wlm("LAE", a, 3, 2, 600000, 4, "Tag"));
    mTemp.Write("work/lafmax_eve.wlm", Wlm("LAFMAX", a, 3, 2, 600000, 4, "Abend"));
    mTemp.Write("work/eve_b.wlm", Wlm("LAE", b, 3, 2, 600000, 4, "Abend"));
    mTemp.Write("work/eve_ab.wlm", Wlm("LAE", ab, 3, 2, 600000, 4, "Abend"));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // The refusal in the language of that index.
        std::function<std::string(int32_t)> refusal;
    };
    const Case cases[] = {
        {"LAE by day in annex 7", {"A7R", W("b7.txt"), W("lae_day.wlm"), W("lafmax_eve.wlm"), "80", "20", W("lr.asc")},
         [&](int32_t lang) { return Format(msg7027b[lang], {"LAE"}) + W("lae_day.wlm"); }},
        {"another source in the evening", {"A9R", W("b9.txt"), W("lae_day.wlm"), W("eve_b.wlm"), W("lr.asc")},
         [&](int32_t lang) { return Format(msg7011a[lang], {"A", "B"}) + W("eve_b.wlm"); }},
        {"another number of sources in the evening", {"A9R", W("b9.txt"), W("lae_day.wlm"), W("eve_ab.wlm"), W("lr.asc")},
         [&](int32_t lang) { return Format(msg7010a[lang], {1, 2}) + W("eve_ab.wlm"); }},
    };
    for (const Case& c : cases) {
        for (const test_support::RLanguageArg& row : test_support::kLanguageArgs) {
            SCOPED_TRACE(std::string(c.what) + ", " + row.letter);
            EXPECT_EQ(Run(test_support::WithLanguage(c.args, row)), 4) << mConsole;
            const std::string refusal = c.refusal(row.lang);
            EXPECT_TRUE(Says(refusal)) << refusal << "\n" << mConsole;
            EXPECT_FALSE(fs::exists(W("lr.asc")));
        }
    }
}

// A class whose shots sum to none in whole shots has no shares: the run names the operating
// data, the class and why, in points and on rasters, in the run's language, and writes nothing.
TEST_F(QuarvelLrProcess, AClassOfNoWholeShotIsNamedWithItsFile)
{
    const std::vector<Receiver> receivers = {{"E1", "", 600100, 200100, 4}};
    const std::vector<ResultRow> rows = {{"E1", "", "Stand 300m", 60, 80}, {"E1", "", "Stand 50m", 50, 70}};
    mTemp.Write("work/day.wlr", Wlr(rows, receivers));
    mTemp.Write("work/eve.wlr", Wlr(rows, receivers, "Abend"));
    const std::vector<Layer> layers = {{"Stand 300m", {80, 70, 60, 50, 40, 30}}, {"Stand 50m", {70, 60, 50, 40, 30, 20}}};
    mTemp.Write("work/day.wlm", Wlm("LAFMAX", layers));
    mTemp.Write("work/eve.wlm", Wlm("LAFMAX", layers));
    mTemp.Write("work/gebaeude.txt", "OBJECTID\tES\tNUTZUNG\r\nEND\r\nEND\r\n");
    mTemp.Write("bin/GrenzwerteA7.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
    const std::string head = "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t10\t10\t0\t0\t0\t0\r\n"
                             "SonnHalbtage\t0\t0\t0\t0\t0\t0\r\n";
    struct Row {
        const char* what;
        std::string sources; // rows of the operating data
        const char* letter;
    };
    const Row cases[] = {
        {"a tenth of a shot in a", "Stand 300m\t0.1\t5\t0\t0\t0\t0\r\nStand 50m\t0\t5\t0\t0\t0\t0\r\n", "a"},
        // Each running total rounds halves to even: 0.5, then 0 + 0.5, stay 0.
        {"two halves in b", "Stand 300m\t3\t0.5\t0\t0\t0\t0\r\nStand 50m\t3\t0.5\t0\t0\t0\t0\r\n", "b"},
    };
    for (const Row& c : cases) {
        mTemp.Write("work/betrieb.txt", head + c.sources + "END\r\n");
        for (const bool raster : {false, true}) {
            for (const test_support::RLanguageArg& language : test_support::kLanguageArgs) {
                SCOPED_TRACE(std::string(c.what) + (raster ? " on a raster, " : " at points, ") + std::to_string(language.lang));
                const std::vector<std::string> args =
                    raster ? std::vector<std::string>{"A7R", W("betrieb.txt"), W("day.wlm"), W("eve.wlm"), "80", "20",
                                                      W("lr.asc")}
                           : std::vector<std::string>{"A7P", W("gebaeude.txt"), W("betrieb.txt"), W("day.wlr"),
                                                      W("eve.wlr"), "80", "20", W("lr.txt")};
                EXPECT_EQ(Run(test_support::WithLanguage(args, language)), 4) << mConsole;
                const std::string message = Format(msg7029a[language.lang], {c.letter}) + W("betrieb.txt");
                EXPECT_TRUE(Says(message + "\n")) << message << "\n" << mConsole;
                EXPECT_FALSE(fs::exists(W("lr.txt")));
                EXPECT_FALSE(fs::exists(W("lr.asc")));
                EXPECT_FALSE(fs::exists(W("betrieb_PegelKorr.dbf")));
            }
        }
    }
}

// An annex-9 raster of maxima in place of exposure levels is refused with its kind and its
// file, by day and in the evening.
TEST_F(QuarvelLrProcess, AnnexNineRasterOfMaximaNamesItsFile)
{
    const std::vector<Layer> layers = {{"A", {90, 80, 70, 60, 50, 40}}};
    mTemp.Write("work/lae.wlm", Wlm("LAE", layers));
    mTemp.Write("work/max.wlm", Wlm("LAFmax", layers));
    mTemp.Write("work/b.txt", "QUELLE\tTAG\tABEND\r\nA\t1\t1\r\nEND\r\n");
    for (const test_support::RLanguageArg& language : test_support::kLanguageArgs) {
        SCOPED_TRACE(language.lang);
        EXPECT_EQ(Run(test_support::WithLanguage({"A9R", W("b.txt"), W("max.wlm"), W("lae.wlm"), W("lr.asc")}, language)), 4);
        EXPECT_TRUE(Says(Format(msg7027a[language.lang], {"LAFmax"}) + W("max.wlm") + "\n")) << mConsole;
        EXPECT_EQ(Run(test_support::WithLanguage({"A9R", W("b.txt"), W("lae.wlm"), W("max.wlm"), W("lr.asc")}, language)), 4);
        EXPECT_TRUE(Says(Format(msg7028c[language.lang], {"LAFmax"}) + W("max.wlm") + "\n")) << mConsole;
        EXPECT_FALSE(fs::exists(W("lr.asc")));
    }
}

// An evening grid that differs from the day's only further north, or only in its cell size,
// lies on other nodes: refused with the key, both values and the file, in both annexes.
TEST_F(QuarvelLrProcess, GridsFurtherNorthOrOfAnotherCellAreRefused)
{
    const std::vector<Layer> layers = {{"A", {90, 80, 70, 60, 50, 40}}};
    mTemp.Write("work/b7.txt", "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t10\t0\t0\t0\t0\t0\r\n"
                               "SonnHalbtage\t0\t0\t0\t0\t0\t0\r\nA\t100\t0\t0\t0\t0\t0\r\nEND\r\n");
    mTemp.Write("work/b9.txt", "QUELLE\tTAG\tABEND\r\nA\t1\t1\r\nEND\r\n");
    const auto changed = [](std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
        for (const auto& [from, to] : edits) {
            const size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        }
        return text;
    };
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;
        std::array<std::string, 3> difference;
    };
    const Row rows[] = {
        {"100 m further north",
         {{M + "KoordN" + M + "\t200010.0", M + "KoordN" + M + "\t200110.0"},
          {M + "KoordS" + M + "\t200000.0", M + "KoordS" + M + "\t200100.0"}},
         {"KoordN", "200110", "200010"}},
        {"cells of 20 m", {{M + "Grid" + M + "\t10.00", M + "Grid" + M + "\t20.00"}}, {"Grid", "20", "10"}},
    };
    for (const bool annex7 : {true, false}) {
        const std::string day = Wlm(annex7 ? "LAFMAX" : "LAE", layers);
        mTemp.Write("work/1.wlm", day);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(annex7 ? "A7R: " : "A9R: ") + row.what);
            mTemp.Write("work/2.wlm", changed(day, row.edits));
            const int code = annex7 ? Run({"A7R", W("b7.txt"), W("1.wlm"), W("2.wlm"), "80", "20", W("lr.asc")})
                                    : Run({"A9R", W("b9.txt"), W("1.wlm"), W("2.wlm"), W("lr.asc")});
            EXPECT_EQ(code, 4) << mConsole;
            const std::string message =
                Format(msg7006a, {row.difference[0], row.difference[1], row.difference[2]}) + W("2.wlm");
            EXPECT_TRUE(Says(message + "\n")) << message << "\n" << mConsole;
            EXPECT_FALSE(fs::exists(W("lr.asc")));
        }
    }
}

// ---- The current folder ----

// Started inside a folder whose name Windows-1252 cannot hold (or that holds a line break),
// with relative parameters, the program would rate files of another name and write a folder
// of "?" into the result: it refuses as it refuses such a parameter, in the run's language,
// naming the folder with its own letters, before anything is read or written.
TEST_F(QuarvelLrProcess, ACurrentFolderTheProgramCannotHoldIsRefused)
{
    struct Row {
        std::string folder; // in "work/", UTF-8
        int lang;
        const Alangu& words;
        std::string shown; // the folder's name as the message shows it, UTF-8
    };
    const Row rows[] = {
        {test_support::kGreekName, 0, msg1101b, test_support::kGreekName},
        {test_support::kPolishName, 1, msg1101b, test_support::kPolishName},
        {std::string("A7\nLauf"), 2, msg1101a, "A7\xC2\xB6Lauf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        const std::string folder = mTemp.File("work/" + row.folder);
        fs::create_directories(folder);
        const std::vector<Receiver> receivers = {{"R1", "", 600100, 200100, 4}};
        mTemp.Write("work/" + row.folder + "/d.wlr", Wlr({{"R1", "", "S", 90, 0}}, receivers));
        mTemp.Write("work/" + row.folder + "/e.wlr", Wlr({{"R1", "", "S", 80, 0}}, receivers, "Abend"));
        mTemp.Write("work/" + row.folder + "/b.txt", "QUELLE\tTAG\tABEND\r\nS\t1\t1\r\nEND\r\n");
        mTemp.Write("bin/GrenzwerteA9.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
        std::vector<std::string> argv = {mTemp.File("bin/quarvelLr"), "A9P", "g.txt", "b.txt", "d.wlr", "e.wlr", "r.txt"};
        argv = test_support::WithLanguage(argv, test_support::kLanguageArgs[row.lang]);
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = folder;
        const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
        close(fd);
        const std::string console = ReadBytes(consoleFile);
        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 4) << console;
        const std::string shown = fs::canonical(mTemp.File("work")).string() + "/" + row.shown;
        const std::string refusal = platform::Cp1252ToUtf8(row.words[row.lang]) + shown + "\n";
        EXPECT_NE(console.find(refusal), std::string::npos) << refusal << console;
        // The folder line of the start shows it as well, never as "?".
        EXPECT_NE(console.find(platform::Cp1252ToUtf8(msg7058[row.lang]) + fs::canonical(mTemp.File("work")).string()
                               + "/" + row.folder + "\n"),
                  std::string::npos)
            << console;
        EXPECT_EQ(console.find("?"), std::string::npos) << console;
        EXPECT_FALSE(fs::exists(folder + "/r.txt"));
        EXPECT_FALSE(fs::exists(folder + "/r.dbf"));
    }
}

namespace {

// What another user ("nobody") leaves under an input's name in a folder every user may write,
// or, for Unreadable, a file of root's that nobody's own run may not read.
enum class EForeignInput { Pipe, ForeignLink, Unreadable, DeviceLink, DeviceNode };

// The exit code of a run that waited (and was killed after the bound), or did not start.
constexpr int kLrWaited = 125;
constexpr int kLrNotStarted = 124;

class SharedInputs : public AnnexSevenPoints {
protected:
    void SetUp() override
    {
        if (!test_support::CanActAsAnotherUser()) {
            GTEST_SKIP() << "acting as another user needs root";
        }
        AnnexSevenPoints::SetUp();
        // nobody reaches the program and its tables, and the inputs lie in everyone's folder;
        // root's notes lie in a private folder beside them.
        fs::permissions(mTemp.Path(), fs::perms(0755));
        fs::permissions(mTemp.File("bin"), fs::perms(0755));
        for (const auto& entry : fs::directory_iterator(mTemp.File("bin"))) {
            fs::permissions(entry.path(), fs::perms(0755));
        }
        fs::permissions(mTemp.File("work"), fs::perms(0777));
        for (const auto& entry : fs::directory_iterator(mTemp.File("work"))) {
            fs::permissions(entry.path(), fs::perms(0644));
        }
        mTemp.Write("Privat/Notizen.txt", kNotes);
        fs::permissions(mTemp.File("Privat"), fs::perms(0700));
        fs::permissions(mTemp.File("Privat/Notizen.txt"), fs::perms(0600));
    }

    // The run of Run(), under the bound, as root or as nobody.
    int RunBounded(const std::vector<std::string>& args, bool asNobody)
    {
        std::vector<std::string> argv = {mTemp.File("bin/quarvelLr")};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = mTemp.File("work");
        const auto run = [&argv, &options] {
            const test_support::RBoundedRun ended = test_support::RunBounded(argv, options);
            return !ended.Started ? kLrNotStarted : ended.Waited ? kLrWaited : ended.ExitCode;
        };
        const int exitCode = asNobody ? test_support::RunAsNobody(run) : run();
        close(fd);
        mConsole = ReadBytes(consoleFile);
        return exitCode;
    }

    static inline const std::string kNotes = "root's own notes, kept outside the folder\r\n";
};

} // namespace

TEST_F(SharedInputs, NoRunWaitsAndEveryInputThatIsNoFileIsNamedWithItsCause)
{
    struct Row {
        const char* what;
        const char* input; // in "work/"
        EForeignInput entry;
        test_support::RLanguageArg language;
        const Alangu* cause;
    };
    const test_support::RLanguageArg* languages = test_support::kLanguageArgs;
    const Row rows[] = {
        {"the day's results, a pipe", "day.wlr", EForeignInput::Pipe, languages[0], &msgFileFailPipe},
        {"the evening's results, another user's link to root's notes", "eve.wlr", EForeignInput::ForeignLink,
         languages[1], &msgFileFailForeignLink},
        {"the operating data, a pipe", "betrieb.txt", EForeignInput::Pipe, languages[2], &msgFileFailPipe},
        {"the buildings, another user's link to root's notes", "gebaeude.txt", EForeignInput::ForeignLink,
         languages[0], &msgFileFailForeignLink},
        {"the day's results, root's file that nobody's run may not read", "day.wlr", EForeignInput::Unreadable,
         languages[1], &msgFileFailNoPermission},
        {"the evening's results, root's file that nobody's run may not read", "eve.wlr", EForeignInput::Unreadable,
         languages[2], &msgFileFailNoPermission},
        {"the day's results, root's own link to a device", "day.wlr", EForeignInput::DeviceLink, languages[0],
         &msgFileFailNotAFile},
        {"the buildings, a device node", "gebaeude.txt", EForeignInput::DeviceNode, languages[1],
         &msgFileFailNotAFile},
        {"the operating data, root's own link to a device", "betrieb.txt", EForeignInput::DeviceLink, languages[2],
         &msgFileFailNotAFile},
    };
    const std::string notes = mTemp.File("Privat/Notizen.txt");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string input = W(row.input);
        const std::string kept = ReadBytes(input);
        const bool nobodysRun = row.entry == EForeignInput::Unreadable;
        if (nobodysRun) {
            fs::permissions(input, fs::perms(0600));
        } else if (row.entry == EForeignInput::DeviceLink || row.entry == EForeignInput::DeviceNode) {
            // Root's own: a device is no input whoever put it there, and a run reading it would
            // never end (/dev/zero's bytes).
            ASSERT_TRUE(fs::remove(input));
            const int made = row.entry == EForeignInput::DeviceLink
                ? symlink("/dev/zero", input.c_str())
                : mknod(input.c_str(), S_IFCHR | 0666, makedev(1, 5));
            ASSERT_EQ(made, 0) << input;
        } else {
            ASSERT_TRUE(fs::remove(input));
            const int placed = test_support::RunAsNobody([&input, &notes, &row] {
                switch (row.entry) {
                case EForeignInput::Pipe:
                    return mkfifo(input.c_str(), 0666) == 0 ? 0 : 1;
                case EForeignInput::ForeignLink:
                    return symlink(notes.c_str(), input.c_str()) == 0 ? 0 : 1;
                case EForeignInput::Unreadable:
                case EForeignInput::DeviceLink:
                case EForeignInput::DeviceNode:
                    break;
                }
                return 1;
            });
            ASSERT_EQ(placed, 0);
        }

        const int exitCode = RunBounded(test_support::WithLanguage(Args("80", "20"), row.language), nobodysRun);
        // The next row finds the input as the fixture made it.
        const auto restore = [&] {
            if (nobodysRun) {
                fs::permissions(input, fs::perms(0644));
            } else {
                fs::remove_all(input);
                ASSERT_TRUE(test_support::WriteBytes(input, kept));
            }
        };
        if (exitCode == kLrWaited) {
            ADD_FAILURE() << "the run waited on " << input << "\n" << mConsole;
            restore();
            continue;
        }
        EXPECT_EQ(exitCode, 4) << mConsole;
        const int lang = row.language.lang;
        const std::string refusal = platform::Cp1252ToUtf8(msgReadErr[lang]) + input + " (" +
                                    platform::Cp1252ToUtf8((*row.cause)[lang]) + ")";
        EXPECT_NE(mConsole.find(refusal), std::string::npos) << refusal << "\n" << mConsole;
        EXPECT_FALSE(fs::exists(W("lr.txt")));
        EXPECT_EQ(ReadBytes(notes), kNotes);
        if (nobodysRun) {
            EXPECT_EQ(ReadBytes(input), kept) << "root's file stays byte for byte";
        }
        restore();
    }
}

// ---- The tables' numbers: every number by the one rule, in its range, or refused ----

namespace {

// The limits of building B1 (III, WOHNEN) for both annexes, with the planning value `pw`.
std::string LimitTable(const std::string& pw)
{
    return "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\tIII\tWOHNEN\t" + pw + "\t65\t75\r\nEND\r\n";
}

// Annex 7: S1's shots in class a (`s1`), S2's 1000; `work` working and 2 Sunday half-days in
// a. Line 4 holds S1.
std::string OperationA7(const std::string& s1, const std::string& work = "10")
{
    return "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t" + work + "\t0\t0\t0\t0\t0\r\n"
           "SonnHalbtage\t2\t0\t0\t0\t0\t0\r\nS1\t" + s1 + "\t0\t0\t0\t0\t0\r\nS2\t1000\t0\t0\t0\t0\t0\r\nEND\r\n";
}

// Annex 9: S1's day shots (`s1`) and 10 in the evening, S2's 100 by day. Line 2 holds S1.
std::string OperationA9(const std::string& s1)
{
    return "Quelle\tTag\tAbend\r\nS1\t" + s1 + "\t10\r\nS2\t100\t0\r\nEND\r\n";
}

// The annex-7 level of the receiver and of every cell: LAFmax of S1 80 and of S2 70 by day,
// 78 and 68 in the evening, weighted 80 : 20; S1 with n shots in class a, S2 with 1000.
double LrA7(double n, double wDay = 0.8, double wEve = 0.2)
{
    const double total = n + 1000;
    const double s1 = n / total, s2 = 1000 / total;
    const double day = s1 * std::pow(10, 8.0) + s2 * std::pow(10, 7.0);
    const double eve = s1 * std::pow(10, 7.8) + s2 * std::pow(10, 6.8);
    const double lri = 10 * Lg(wDay * day + wEve * eve, -20) + KA7(10, 2, std::nearbyint(total));
    return 10 * Lg(std::pow(10, lri / 10) + 5 * std::pow(10, (-200 + KA7(0, 0, 0)) / 10), -20);
}

// The annex-9 level: S1 with n shots at LAE 90 by day and 10 at 85 in the evening, S2 with
// 100 at 80 by day; a source's level counts above 55.51 dB.
double LrA9(double n)
{
    const double s1 = 10 * Lg(n, -20) + 90;
    const double lae1 = 10 * Lg((s1 > 55.51 ? std::pow(10, s1 / 10) : 0) + 100 * std::pow(10, 8.0), -20);
    const double lae2 = 10 + 85 + 5;
    return 10 * Lg(std::pow(10, lae1 / 10) + std::pow(10, lae2 / 10), -20) - 55.5;
}

class RatingTables : public QuarvelLrProcess {
protected:
    void SetUp() override
    {
        QuarvelLrProcess::SetUp();
        const std::vector<Receiver> receivers = {{"R1", "B1", 600100, 200100, 1.5}};
        mTemp.Write("work/day.wlr", Wlr({{"R1", "B1", "S1", 90, 80}, {"R1", "B1", "S2", 80, 70}}, receivers));
        mTemp.Write("work/eve.wlr", Wlr({{"R1", "B1", "S1", 85, 78}, {"R1", "B1", "S2", 75, 68}}, receivers, "Abend"));
        mTemp.Write("work/gebaeude.txt", "OBJECTID\tES\tNUTZUNG\r\nB1\tIII\tWOHNEN\r\nEND\r\nEND\r\n");
        mTemp.Write("work/day7.wlm", Wlm("LAFMAX", {{"S1", {80, 80, 80, 80, 80, 80}}, {"S2", {70, 70, 70, 70, 70, 70}}}));
        mTemp.Write("work/eve7.wlm", Wlm("LAFMAX", {{"S1", {78, 78, 78, 78, 78, 78}}, {"S2", {68, 68, 68, 68, 68, 68}}}));
        mTemp.Write("work/day9.wlm", Wlm("LAE", {{"S1", {90, 90, 90, 90, 90, 90}}, {"S2", {80, 80, 80, 80, 80, 80}}}));
        mTemp.Write("work/eve9.wlm", Wlm("LAE", {{"S1", {85, 85, 85, 85, 85, 85}}, {"S2", {75, 75, 75, 75, 75, 75}}}));
        WriteTables("20000", "400", "50");
    }

    void WriteTables(const std::string& a7, const std::string& a9, const std::string& pw)
    {
        mTemp.Write("work/b7.txt", OperationA7(a7));
        mTemp.Write("work/b9.txt", OperationA9(a9));
        mTemp.Write("bin/GrenzwerteA7.txt", LimitTable(pw));
        mTemp.Write("bin/GrenzwerteA9.txt", LimitTable(pw));
    }

    // The four modes' arguments; the results "r7.txt", "r9.txt", "r7.asc", "r9.asc".
    std::vector<std::string> A7P(const std::string& day = "80", const std::string& eve = "20")
    {
        return {"A7P", W("gebaeude.txt"), W("b7.txt"), W("day.wlr"), W("eve.wlr"), day, eve, W("r7.txt")};
    }
    std::vector<std::string> A9P() { return {"A9P", W("gebaeude.txt"), W("b9.txt"), W("day.wlr"), W("eve.wlr"), W("r9.txt")}; }
    std::vector<std::string> A7R(const std::string& day = "80", const std::string& eve = "20")
    {
        return {"A7R", W("b7.txt"), W("day7.wlm"), W("eve7.wlm"), day, eve, W("r7.asc")};
    }
    std::vector<std::string> A9R() { return {"A9R", W("b9.txt"), W("day9.wlm"), W("eve9.wlm"), W("r9.asc")}; }

    // The Lr of the receiver (point modes, column `column` of its row) or of the first cell.
    double LevelOf(const std::string& mode, size_t column = 0)
    {
        const bool raster = mode.back() == 'R';
        const std::string file = W(std::string(mode[1] == '7' ? "r7" : "r9") + (raster ? ".asc" : ".txt"));
        const std::string text = ReadBytes(file);
        if (raster) {
            const size_t start = text.find("-100\r\n");
            return start == std::string::npos ? -1e9 : std::stod(text.substr(start + 6));
        }
        const size_t start = text.find("\r\nR1\t");
        if (start == std::string::npos)
            return -1e9;
        const std::string row = text.substr(start + 2, text.find("\r\n", start + 2) - start - 2);
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t tab; (tab = row.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(row.substr(from, tab - from));
        fields.push_back(row.substr(from));
        const size_t lr = column != 0 ? column : mode[1] == '7' ? 17 : 7;
        return lr < fields.size() && !fields[lr].empty() ? std::stod(fields[lr]) : -1e9;
    }

    // A refused run: exit 4, the message, and none of the mode's results.
    void ExpectRefused(const std::vector<std::string>& args, const std::string& message)
    {
        EXPECT_EQ(Run(args), 4) << mConsole;
        EXPECT_TRUE(Says(message)) << message << "\n" << mConsole;
        EXPECT_FALSE(Says(msg1024.Text())) << "nothing said to be saved";
        for (const char* result : {"r7.txt", "r7.dbf", "r9.txt", "r9.dbf", "r7.asc", "r9.asc", "b7_PegelKorr.dbf"})
            EXPECT_FALSE(fs::exists(W(result))) << result;
    }

    void RemoveResults()
    {
        for (const char* result : {"r7.txt", "r7.dbf", "r7.cpg", "r9.txt", "r9.dbf", "r9.cpg", "r7.asc", "r9.asc",
                                   "b7_PegelKorr.dbf", "b7_PegelKorr.cpg"})
            fs::remove(W(result));
    }
};

// A count cell written by hand: a decimal comma is the number, a text without it no count
// (refused with the file, the line and the column), and a count beyond what a range fires in
// a year refused with the range, in all four modes. Levels by the annexes' formulas.
TEST_F(RatingTables, CountCellsAreNumbersByTheOneRuleOrAreRefused)
{
    struct Cell {
        const char* text;
        double value;            // the count it is, when taken
        const Alangu* refusal;   // msg7068 (no number) or msg7069 (out of range); null: taken
    };
    const Cell cells[] = {
        {"20000", 20000, nullptr}, {"20000,0", 20000, nullptr}, {"2e4", 20000, nullptr}, {" 400 ", 400, nullptr},
        {"x", 0, &msg7068},        {"NaN", 0, &msg7068},        {"1 2", 0, &msg7068},   {"20'000", 0, &msg7068},
        {".", 0, &msg7068},        {"e5", 0, &msg7068},         {"-.", 0, &msg7068},    {"1.000,5", 0, &msg7068},
        {"-10", 0, &msg7069},      {"2147483647", 0, &msg7069}, {"1e10", 0, &msg7069},  {"10000001", 0, &msg7069},
        // A cell is its bytes as written: a marker in it is no part of a number, never dropped.
        {"2\xA8" "0000", 0, &msg7068}, {"20000\xA8", 0, &msg7068},
    };
    for (const Cell& cell : cells) {
        for (const char* mode : {"A7P", "A7R", "A9P", "A9R"}) {
            SCOPED_TRACE(std::string(mode) + " \"" + cell.text + "\"");
            const bool a7 = mode[1] == '7';
            WriteTables(a7 ? cell.text : "20000", a7 ? "400" : cell.text, "50");
            const std::string m = mode;
            const std::vector<std::string> args = m == "A7P" ? A7P() : m == "A7R" ? A7R() : m == "A9P" ? A9P() : A9R();
            if (cell.refusal == nullptr) {
                EXPECT_EQ(Run(args), 0) << mConsole;
                EXPECT_NEAR(LevelOf(mode), a7 ? LrA7(cell.value) : LrA9(cell.value), 0.0051) << mConsole;
                EXPECT_FALSE(Says("INF")) << mConsole;
            } else {
                const std::string file = W(a7 ? "b7.txt" : "b9.txt");
                const std::string text = Trim(cell.text);
                const std::string message = cell.refusal == &msg7068
                    ? Format(msg7068, {file, int64_t{a7 ? 4 : 2}, std::string(a7 ? "WKa" : "Tag"), text})
                    : Format(msg7069, {file, int64_t{a7 ? 4 : 2}, std::string(a7 ? "WKa" : "Tag"), text, "0",
                                       "10000000"});
                ExpectRefused(args, message);
            }
            RemoveResults();
        }
    }
}

// The half-days of annex 7 have their range too; a refusal speaks the run's language.
TEST_F(RatingTables, HalfDaysOutsideAYearAreRefusedInTheRunsLanguage)
{
    mTemp.Write("work/b7.txt", OperationA7("20000", "100000"));
    for (const test_support::RLanguageArg& row : test_support::kLanguageArgs) {
        SCOPED_TRACE(row.lang);
        const std::string message =
            Format(msg7069[row.lang], {W("b7.txt"), int64_t{2}, std::string("WKa"), std::string("100000"), "0", "732"});
        ExpectRefused(test_support::WithLanguage(A7P(), row), message);
        ExpectRefused(test_support::WithLanguage(A7R(), row), message);
    }
}

// Limits: "40,0" is 40 and gives its excess; a limit that is no number, or beyond what a level
// can be, is refused with the limit file, its line and its column; a building that matches no
// limit row is named on the console, its excess columns left empty.
TEST_F(RatingTables, LimitCellsAreNumbersByTheOneRuleOrAreRefused)
{
    struct Cell {
        const char* text;
        double value; // < 0: refused
        const Alangu* refusal;
    };
    const Cell cells[] = {{"40", 40, nullptr},      {"40,0", 40, nullptr},   {"40 dB", -1, &msg7068},
                          {".", -1, &msg7068},       {"NaN", -1, &msg7068},   {"x", -1, &msg7068},
                          {"1e30", -1, &msg7069},    {"-5", -1, &msg7069},    {"4\xA8" "0", -1, &msg7068}};
    for (const Cell& cell : cells) {
        for (const char* mode : {"A7P", "A9P"}) {
            SCOPED_TRACE(std::string(mode) + " \"" + cell.text + "\"");
            const bool a7 = mode[1] == '7';
            WriteTables("20000", "400", cell.text);
            const std::vector<std::string> args = a7 ? A7P() : A9P();
            if (cell.refusal == nullptr) {
                EXPECT_EQ(Run(args), 0) << mConsole;
                const double lr = a7 ? LrA7(20000) : LrA9(400);
                // UeberPW: the written Lr less the limit.
                EXPECT_NEAR(LevelOf(mode, a7 ? 18 : 8), std::round(lr * 100) / 100 - cell.value, 0.0051) << mConsole;
            } else {
                const std::string file = mTemp.File(a7 ? "bin/GrenzwerteA7.txt" : "bin/GrenzwerteA9.txt");
                const std::string message = cell.refusal == &msg7068
                    ? Format(msg7068, {file, int64_t{2}, std::string("PW"), std::string(cell.text)})
                    : Format(msg7069, {file, int64_t{2}, std::string("PW"), std::string(cell.text), "0", "200"});
                ExpectRefused(args, message);
            }
            RemoveResults();
        }
    }
    // The building's use in other letters matches no annex-7 row: named, no excess written.
    WriteTables("20000", "400", "40");
    mTemp.Write("work/gebaeude.txt", "OBJECTID\tES\tNUTZUNG\r\nB1\tIII\tWohnen\r\nEND\r\nEND\r\n");
    ASSERT_EQ(Run(A7P()), 0) << mConsole;
    EXPECT_TRUE(Says(msg7073.Text())) << mConsole;
    EXPECT_TRUE(Says(Format(msg7073a, {"R1", "B1", "III", "Wohnen"}))) << mConsole;
    EXPECT_EQ(LevelOf("A7P", 18), -1e9) << "no excess without a limit row";
    EXPECT_TRUE(mNoticed) << "the run waits for its reader";
}

// The weights of annex 7 are whole percent by the one number rule, day and evening adding up to
// 100; a refusal names the parameter in the run's language, the day's first.
TEST_F(RatingTables, WeightsAreWholePercentAddingUpToHundred)
{
    struct Row {
        const char* day;
        const char* eve;
        double wDay;      // taken: the day's share
        int refusedParam; // 0: taken; the parameter of annex 7 points refused (annex 7 raster one less)
        bool sum;         // refused for the sum
    };
    const Row rows[] = {
        {"80", "20", 0.8, 0, false},       {"80,0", "20", 0.8, 0, false},   {"100", "0", 1.0, 0, false},
        {" 80", "20", 0.8, 0, false},      {"80,5", "19,5", 0, 6, false},   {"80", "19,5", 0, 7, false},
        {"-10", "110", 0, 6, false},       {"110", "-10", 0, 6, false},     {"2147483647", "0", 0, 6, false},
        {"x", "20", 0, 6, false},          {"80", "", 0, 7, false},         {"0", "0", 0, 0, true},
        {"80", "80", 0, 0, true},          {"50", "20", 0, 0, true},
    };
    for (const Row& row : rows) {
        for (const bool raster : {false, true}) {
            SCOPED_TRACE(std::string(raster ? "A7R " : "A7P ") + row.day + " / " + row.eve);
            const std::vector<std::string> args = raster ? A7R(row.day, row.eve) : A7P(row.day, row.eve);
            if (row.refusedParam == 0 && !row.sum) {
                EXPECT_EQ(Run(args), 0) << mConsole;
                EXPECT_NEAR(LevelOf(raster ? "A7R" : "A7P"), LrA7(20000, row.wDay, 1 - row.wDay), 0.0051);
            } else if (row.sum) {
                const int day = std::atoi(row.day), eve = std::atoi(row.eve);
                ExpectRefused(args, Format(msg7075, {std::to_string(day), std::to_string(eve), std::to_string(day + eve)}));
            } else {
                const int param = row.refusedParam - (raster ? 1 : 0);
                const bool day = row.refusedParam == 6;
                ExpectRefused(args, Format(day ? msg7074 : msg7074a, {int64_t{param}, std::string(day ? row.day : row.eve)}));
            }
            RemoveResults();
        }
    }
    // In Italian, naming the parameter.
    ExpectRefused(test_support::WithLanguage(A7P("80,5", "19,5"), test_support::kLanguageArgs[2]),
                  Format(msg7074[2], {int64_t{6}, std::string("80,5")}));
}

// After the least count of its mode only the language may follow, f or i: another parameter
// is refused naming it, in every mode.
TEST_F(RatingTables, AParameterAfterTheLastIsRefusedNamingIt)
{
    struct Row {
        std::vector<std::string> args;
        int64_t index;
        const char* text;
    };
    auto with = [](std::vector<std::string> args, std::vector<std::string> more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const Row rows[] = {{with(A7P(), {"x"}), 9, "x"},      {with(A7P(), {"x", "f"}), 9, "x"},
                        {with(A7P(), {"f", "i"}), 9, "f"}, {with(A7R(), {"d"}), 8, "d"},
                        {with(A9P(), {"x"}), 7, "x"},      {with(A9R(), {"fr"}), 6, "fr"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.front() + " " + row.text);
        const std::string last = UpperCase(row.args.back());
        const int lang = last == "F" ? 1 : last == "I" ? 2 : 0;
        ExpectRefused(row.args, Format(msg7076[lang], {row.index, std::string(row.text)}));
    }
    for (const char* letter : {"f", "I"}) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(Run(with(A9R(), {letter})), 0) << mConsole;
        RemoveResults();
    }
}

// A building file that is not there is refused as a missing limit file is, in both point
// modes; nothing is written.
TEST_F(RatingTables, AMissingBuildingFileIsRefused)
{
    std::vector<std::string> a7 = A7P();
    a7[1] = W("Gebaude.txt");
    ExpectRefused(a7, msgFileNotFound.Text() + W("Gebaude.txt"));
    std::vector<std::string> a9 = A9P();
    a9[1] = W("Gebaude.txt");
    ExpectRefused(a9, msgFileNotFound.Text() + W("Gebaude.txt"));
}

// The shares of an annex-7 class add up to the whole: a source's count is divided by the
// class's shots as written, not by their total rounded to whole shots.
TEST_F(RatingTables, SharesOfAClassAddUpToTheWhole)
{
    // One source of 2.5 shots: its share is 1, Li(a) the weighted level of S1 alone.
    const double alone = 10 * std::log10(0.8 * 1e8 + 0.2 * std::pow(10, 7.8));
    // Two sources of 1.4 shots: half each.
    const double half = 10 * std::log10(0.8 * (0.5e8 + 0.5e7) + 0.2 * (0.5 * std::pow(10, 7.8) + 0.5 * std::pow(10, 6.8)));
    const struct {
        const char* s1;
        const char* s2;
        double li;
    } rows[] = {{"2.5", "0", alone}, {"1,4", "1.4", half}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.s1);
        mTemp.Write("work/b7.txt", "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t10\t0\t0\t0\t0\t0\r\n"
                                   "SonnHalbtage\t2\t0\t0\t0\t0\t0\r\nS1\t" + std::string(row.s1) + "\t0\t0\t0\t0\t0\r\n"
                                   "S2\t" + row.s2 + "\t0\t0\t0\t0\t0\r\nEND\r\n");
        ASSERT_EQ(Run(A7P()), 0) << mConsole;
        EXPECT_NEAR(LevelOf("A7P", 5), row.li, 0.0051) << ReadBytes(W("r7.txt"));
        RemoveResults();
    }
}

// A result named like another output of its run (its dBASE twin, the twin's code-page file,
// the level corrections) is refused before anything is written.
TEST_F(RatingTables, AResultNamedLikeAnotherOutputOfItsRunIsRefused)
{
    const struct {
        std::vector<std::string> args;
        std::string named;
    } rows[] = {
        {{"A7P", W("gebaeude.txt"), W("b7.txt"), W("day.wlr"), W("eve.wlr"), "80", "20", W("out.cpg")}, W("out.cpg")},
        {{"A7P", W("gebaeude.txt"), W("b7.txt"), W("day.wlr"), W("eve.wlr"), "80", "20", W("out.dbf")}, W("out.dbf")},
        {{"A9P", W("gebaeude.txt"), W("b9.txt"), W("day.wlr"), W("eve.wlr"), W("out.cpg")}, W("out.cpg")},
        {{"A7P", W("gebaeude.txt"), W("b7.txt"), W("day.wlr"), W("eve.wlr"), "80", "20", W("b7_PegelKorr.txt")},
         W("b7_PegelKorr.dbf")},
        {{"A7R", W("b7.txt"), W("day7.wlm"), W("eve7.wlm"), "80", "20", W("b7_PegelKorr.cpg")}, W("b7_PegelKorr.cpg")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args.back());
        ExpectRefused(row.args, Format(msg7077, {row.named}));
        for (const char* name : {"out.cpg", "out.dbf", "b7_PegelKorr.txt", "b7_PegelKorr.cpg"})
            EXPECT_FALSE(fs::exists(W(name))) << name;
    }
}

// A level outside what a level can be (a .wlr's LAE of 1e30, a .wlm's 99999 tenths) is
// refused naming the file and where; no result holds an infinity.
TEST_F(RatingTables, LevelsBeyondWhatALevelCanBeAreRefused)
{
    const std::vector<Receiver> receivers = {{"R1", "B1", 600100, 200100, 1.5}};
    std::string day = ReadBytes(W("day.wlr"));
    const std::string cell = "\t90.00\t    0.0\t    0.0\t90.00\t80.00";
    ASSERT_NE(day.find(cell), std::string::npos);
    // Line 15 of the file holds S1's row.
    for (const char* text : {"1e30", "."}) {
        SCOPED_TRACE(text);
        mTemp.Write("work/day.wlr", std::string(day).replace(day.find(cell), cell.size(),
                                                              "\t90.00\t    0.0\t    0.0\t" + std::string(text) + "\t80.00"));
        const std::string message = std::string(text) == "."
            ? Format(msg7068, {W("day.wlr"), int64_t{15}, std::string("LAE"), std::string(text)})
            : Format(msg7069, {W("day.wlr"), int64_t{15}, std::string("LAE"), std::string(text), "-1000", "250"});
        ExpectRefused(A9P(), message);
        ExpectRefused(A7P(), message);
    }
    mTemp.Write("work/day.wlr", day);
    mTemp.Write("work/day9.wlm", Wlm("LAE", {{"S1", {9999.9, 90, 90, 90, 90, 90}}, {"S2", {80, 80, 80, 80, 80, 80}}}));
    ExpectRefused(A9R(), Format(msg7069b, {W("day9.wlm"), std::string("S1"), int64_t{1}, std::string("99999"), "-10000",
                                           "2500"}));
    EXPECT_FALSE(Says("INF")) << mConsole;
}

// The tables' structure: each change a row, refused naming the file and the line, or taken.
TEST_F(RatingTables, TableStructureCases)
{
    struct Row {
        const char* name;
        const char* mode;
        std::string a7, a9;  // the operating data ("" the fixture's)
        std::string message; // empty: taken
    };
    const std::string head7 = "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\n";
    const std::string days = "WerkHalbtage\t10\t0\t0\t0\t0\t0\r\nSonnHalbtage\t2\t0\t0\t0\t0\t0\r\n";
    const std::string s2 = "S2\t1000\t0\t0\t0\t0\t0\r\n";
    const Row rows[] = {
        {"annex 9 cut after its last row", "A9P", "", "Quelle\tTag\tAbend\r\nS1\t400\t10\r\nS2\t100\t0\r\n",
         Format(msg7071, {W("b9.txt"), int64_t{3}})},
        {"annex 9 cut inside its last row", "A9R", "", "Quelle\tTag\tAbend\r\nS1\t400\t10\r\nS2\t100\t4",
         Format(msg7071, {W("b9.txt"), int64_t{3}})},
        {"annex 7 cut", "A7R", head7 + days + "S1\t20000\t0\t0\t0\t0\t0\r\n" + s2, "",
         Format(msg7071, {W("b7.txt"), int64_t{5}})},
        {"annex 9 head alone", "A9P", "", "Quelle\tTag\tAbend\r\nEND\r\n", Format(msg7072, {W("b9.txt")})},
        {"annex 9 head alone, raster", "A9R", "", "Quelle\tTag\tAbend\r\nEND\r\n", Format(msg7072, {W("b9.txt")})},
        {"annex 7 half-days alone", "A7P", head7 + days + "END\r\n", "", Format(msg7072, {W("b7.txt")})},
        {"a short annex 9 row", "A9P", "", "Quelle\tTag\tAbend\r\nS1\t400\r\nS2\t100\t0\r\nEND\r\n",
         Format(msg7070, {W("b9.txt"), int64_t{2}, std::string("Abend")})},
        {"a short annex 7 row", "A7R", head7 + days + "S1\t20000\t0\t0\r\n" + s2 + "END\r\n", "",
         Format(msg7070, {W("b7.txt"), int64_t{4}, std::string("WKd")})},
        {"a column Bemerkung left empty in a row", "A9P", "",
         "Quelle\tTag\tAbend\tBemerkung\r\nS1\t400\t10\tneu\r\nS2\t100\t0\r\nEND\r\n", ""},
        {"a field beyond the head", "A9R", "", "Quelle\tTag\tAbend\r\nS1\t400\t10\tneu\r\nS2\t100\t0\r\nEND\r\n",
         Format(msg7070a, {W("b9.txt"), int64_t{2}, std::string("neu"), int64_t{3}})},
        {"an empty field beyond the head", "A9P", "", "Quelle\tTag\tAbend\r\nS1\t400\t10\t\r\nS2\t100\t0\r\nEND\r\n",
         ""},
        {"the shots of a class beyond 32 bits", "A7P",
         head7 + days + [] {
             std::string rows;
             for (int i = 0; i < 250; ++i)
                 rows += "S" + std::to_string(i + 1) + "\t9000000\t0\t0\t0\t0\t0\r\n";
             return rows;
         }() + "END\r\n",
         "", Format(msg7069a, {W("b7.txt"), std::string("WKa"), std::string("2250000000"), std::string("2000000000")})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteTables("20000", "400", "50");
        if (!row.a7.empty())
            mTemp.Write("work/b7.txt", row.a7);
        if (!row.a9.empty())
            mTemp.Write("work/b9.txt", row.a9);
        const std::string m = row.mode;
        const std::vector<std::string> args = m == "A7P" ? A7P() : m == "A7R" ? A7R() : m == "A9P" ? A9P() : A9R();
        if (row.message.empty()) {
            EXPECT_EQ(Run(args), 0) << mConsole;
            EXPECT_NEAR(LevelOf(row.mode), m[1] == '7' ? LrA7(20000) : LrA9(400), 0.0051) << mConsole;
        } else {
            ExpectRefused(args, row.message);
            EXPECT_FALSE(Says(msgWriteErr.Text())) << "no word of a log that is not open";
        }
        RemoveResults();
    }
}

// A point-result file cut inside its last line (a receiver's height "1.5" cut to "1.") is
// refused saying it is cut, whether one or both files are; a point file in a grid's place
// says a noise map was expected.
TEST_F(RatingTables, CutAndMisplacedResultFilesSayWhatTheyAre)
{
    const std::string day = ReadBytes(W("day.wlr"));
    const std::string eve = ReadBytes(W("eve.wlr"));
    const size_t height = day.rfind("\t1.5\r\n");
    ASSERT_NE(height, std::string::npos);
    const int64_t lastLine = static_cast<int64_t>(std::count(day.begin(), day.begin() + static_cast<long>(height), '\n')) + 1;
    const std::string cutDay = day.substr(0, height + 3);
    const std::string cutEve = eve.substr(0, eve.rfind("\t1.5\r\n") + 3);
    mTemp.Write("work/day.wlr", cutDay);
    ExpectRefused(A7P(), Format(msg7078, {W("day.wlr"), lastLine}));
    mTemp.Write("work/eve.wlr", cutEve);
    ExpectRefused(A9P(), Format(msg7078, {W("day.wlr"), lastLine}));
    mTemp.Write("work/day.wlr", day);
    ExpectRefused(A7P(), Format(msg7078, {W("eve.wlr"), lastLine}));
    mTemp.Write("work/eve.wlr", eve);

    mTemp.Write("work/pt_Day.wlm", day);
    ExpectRefused({"A9R", W("b9.txt"), W("pt_Day.wlm"), W("eve9.wlm"), W("r9.asc")}, Format(msg7079, {W("pt_Day.wlm")}));
}

// A receiver whose key names a building the building file lacks is named on the console with
// its building and the file, as a building without a limit row is, its excess columns left
// empty; a receiver the kernel wrote without a building ("-frei-" and its French and Italian
// forms) or whose key matches a building is not named.
TEST_F(RatingTables, AReceiverWhoseBuildingIsNotInTheBuildingFileIsNamed)
{
    const struct {
        const char* key;
        bool named;
    } keys[] = {{"B1", false}, {"b1 ; 7", false}, {"B9", true}, {"Hof B1", true}, {"-frei-", false},
                {"-LIBRE-", false}, {"-libero-", false}};
    for (const auto& key : keys) {
        const std::vector<Receiver> receivers = {{"R1", key.key, 600100, 200100, 1.5}};
        mTemp.Write("work/day.wlr", Wlr({{"R1", key.key, "S1", 90, 80}, {"R1", key.key, "S2", 80, 70}}, receivers));
        mTemp.Write("work/eve.wlr",
                    Wlr({{"R1", key.key, "S1", 85, 78}, {"R1", key.key, "S2", 75, 68}}, receivers, "Abend"));
        for (const char* mode : {"A7P", "A9P"}) {
            SCOPED_TRACE(std::string(mode) + " " + key.key);
            const bool a7 = mode[1] == '7';
            EXPECT_EQ(Run(a7 ? A7P() : A9P()), 0) << mConsole;
            const std::string line = Format(msg7084, {std::string("R1"), Trim(key.key), W("gebaeude.txt")});
            EXPECT_EQ(Says(line), key.named) << line << "\n" << mConsole;
            EXPECT_EQ(Says(msg7073.Text()), key.named) << mConsole;
            EXPECT_EQ(mNoticed, key.named) << "the run waits for its reader";
            // The planning value 50 lies below Lr: an excess is written exactly when a building matched.
            const bool building = std::string(key.key).find("1") != std::string::npos && !key.named;
            EXPECT_EQ(LevelOf(mode, a7 ? 18 : 8) > -1e9, building) << ReadBytes(W(a7 ? "r7.txt" : "r9.txt"));
            EXPECT_NEAR(LevelOf(mode), a7 ? LrA7(20000) : LrA9(400), 0.0051);
            RemoveResults();
        }
    }
}

// Shots in an annex-7 class whose half-days are blank or 0 would rate as nothing (the class's
// correction takes the logarithm of its half-days): refused naming the class, its shots and
// the half-day rows, in both annex-7 modes. Half-days on Sundays alone are half-days.
TEST_F(RatingTables, ShotsInAClassWithoutHalfDaysAreRefused)
{
    const auto operation = [](const std::string& work, const std::string& sunday) {
        return "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t" + work + "\t0\t0\t0\t0\t0\r\n"
               "SonnHalbtage\t" + sunday + "\t0\t0\t0\t0\t0\r\nS1\t20000\t0\t0\t0\t0\t0\r\nS2\t1000\t0\t0\t0\t0\t0\r\nEND\r\n";
    };
    const struct {
        const char* work;
        const char* sunday;
        bool refused;
    } rows[] = {{"", "", true}, {"0", "0", true}, {"0", "", true}, {"", "0,0", true}, {"10", "2", false},
                {"0", "4", false}};
    for (const auto& row : rows) {
        for (const char* mode : {"A7P", "A7R"}) {
            SCOPED_TRACE(std::string(mode) + " '" + row.work + "' '" + row.sunday + "'");
            mTemp.Write("work/b7.txt", operation(row.work, row.sunday));
            const std::vector<std::string> args = mode[2] == 'P' ? A7P() : A7R();
            if (row.refused) {
                ExpectRefused(args, Format(msg7085, {std::string("a"), std::string("21000"), std::string("WerkHalbtage"),
                                                     std::string("SonnHalbtage")}) + W("b7.txt"));
            } else {
                EXPECT_EQ(Run(args), 0) << mConsole;
                // 10 + 3 x 2 and 0 + 3 x 4 half-days: the same correction but for 10 lg(16 / 12).
                const double days = std::atof(row.work) + 3 * std::atof(row.sunday);
                EXPECT_NEAR(LevelOf(mode), LrA7(20000) + 10 * std::log10(days / 16), 0.0051) << mConsole;
            }
            RemoveResults();
        }
    }
}

// A noise-map cell is a whole number of tenths of a decibel: "69.3" is refused naming the
// grid, the layer and the cell, not rated as 6.93 dB, in both raster modes.
TEST_F(RatingTables, AGridCellThatIsNoWholeNumberOfTenthsIsRefused)
{
    for (const char* mode : {"A7R", "A9R"}) {
        SCOPED_TRACE(mode);
        const bool a7 = mode[1] == '7';
        const std::string grid = a7 ? "day7.wlm" : "day9.wlm";
        const std::string text = ReadBytes(W(grid));
        const std::string cell = a7 ? "\t800\t800" : "\t900\t900";
        ASSERT_NE(text.find(cell), std::string::npos);
        mTemp.Write("work/" + grid, std::string(text).replace(text.find(cell), cell.size(), cell.substr(0, 4) + "\t69.3"));
        ExpectRefused(a7 ? A7R() : A9R(), Format(msg7086, {W(grid), std::string("S1"), int64_t{2}, std::string("69.3")}));
        mTemp.Write("work/" + grid, text);
    }
}

// ---- A receiver's result rows: every source once, matched by name ----

// Three receivers R1 to R3 with a row of each of the sources S1 to S3, by day and in the
// evening, as the kernel writes them (their rows from line 15 of the file). The levels differ
// by receiver, source and period, so that a row put onto another source or receiver changes
// the ratings, which are computed here by the annexes' formulas from the levels by name.
class ReceiverRows : public QuarvelLrProcess {
protected:
    static constexpr int kCount = 3;

    static double LafMax(int receiver, int source, bool evening)
    {
        return 86 - 7 * receiver - 5 * source + 0.5 * receiver * source - (evening ? 3 : 0);
    }
    static double Lae(int receiver, int source, bool evening) { return LafMax(receiver, source, evening) - 12; }

    static std::vector<ResultRow> Rows(bool evening)
    {
        std::vector<ResultRow> rows;
        for (int r = 0; r < kCount; ++r)
            for (int s = 0; s < kCount; ++s)
                rows.push_back({"R" + std::to_string(r + 1), "-frei-", "S" + std::to_string(s + 1), Lae(r, s, evening),
                                LafMax(r, s, evening)});
        return rows;
    }

    void SetUp() override
    {
        QuarvelLrProcess::SetUp();
        WriteResults(Rows(false), Rows(true));
        mTemp.Write("work/gebaeude.txt", "OBJECTID\tES\tNUTZUNG\r\nB1\tIII\tWOHNEN\r\nEND\r\nEND\r\n");
        const std::string limits = "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\tIII\tWOHNEN\t50\t55\t60\r\nEND\r\n";
        mTemp.Write("bin/GrenzwerteA7.txt", limits);
        mTemp.Write("bin/GrenzwerteA9.txt", limits);
        mTemp.Write("work/b7.txt", "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t10\t4\t0\t0\t0\t0\r\n"
                                   "SonnHalbtage\t2\t1\t0\t0\t0\t0\r\nS3\t0\t50\t0\t0\t0\t0\r\nS1\t600\t0\t0\t0\t0\t0\r\n"
                                   "S2\t400\t50\t0\t0\t0\t0\r\nEND\r\n");
        mTemp.Write("work/b9.txt", "Quelle\tTag\tAbend\r\nS2\t100\t0\r\nS1\t400\t10\r\nS3\t50\t5\r\nEND\r\n");
    }

    void WriteResults(const std::vector<ResultRow>& day, const std::vector<ResultRow>& evening)
    {
        const std::vector<Receiver> receivers = {{"R1", "-frei-", 600100, 200100, 1.5},
                                                 {"R2", "-frei-", 600200, 200100, 1.5},
                                                 {"R3", "-frei-", 600300, 200100, 1.5}};
        mTemp.Write("work/day.wlr", Wlr(day, receivers));
        mTemp.Write("work/eve.wlr", Wlr(evening, receivers, "Abend"));
    }

    // Annex 7 of receiver r, 80 % day and 20 % evening: Li(a), Li(b) and Lr. Class a: S1 600
    // and S2 400 shots on 10 working and 2 Sunday half-days; class b: S2 and S3 50 each on 4
    // and 1.
    static std::array<double, 3> A7(int r)
    {
        const double shares[2][kCount] = {{0.6, 0.4, 0}, {0, 0.5, 0.5}};
        const double k[2] = {KA7(10, 2, 1000), KA7(4, 1, 100)};
        std::array<double, 3> levels{};
        double sum = 4 * std::pow(10, (-200 + KA7(0, 0, 0)) / 10);
        for (int c = 0; c < 2; ++c) {
            double energy = 0;
            for (int s = 0; s < kCount; ++s)
                energy += shares[c][s] * (0.8 * std::pow(10, LafMax(r, s, false) / 10) +
                                          0.2 * std::pow(10, LafMax(r, s, true) / 10));
            levels[static_cast<size_t>(c)] = 10 * Lg(energy, -20);
            sum += std::pow(10, (levels[static_cast<size_t>(c)] + k[c]) / 10);
        }
        levels[2] = 10 * Lg(sum, -20);
        return levels;
    }

    // Annex 9 of receiver r: LAE1, LAE2 and Lr; S1 400 shots by day and 10 in the evening, S2
    // 100 and none, S3 50 and 5; a source counts above 55.51 dB.
    static std::array<double, 3> A9(int r)
    {
        const double shots[kCount][2] = {{400, 10}, {100, 0}, {50, 5}};
        double day = 0, evening = 0;
        for (int s = 0; s < kCount; ++s) {
            const double l1 = 10 * Lg(shots[s][0], -20) + Lae(r, s, false);
            const double l2 = 10 * Lg(shots[s][1], -20) + Lae(r, s, true) + 5;
            day += l1 > 55.51 ? std::pow(10, l1 / 10) : 0;
            evening += l2 > 55.51 ? std::pow(10, l2 / 10) : 0;
        }
        const double lae1 = 10 * Lg(day, -20), lae2 = 10 * Lg(evening, -20);
        return {lae1, lae2, 10 * Lg(std::pow(10, lae1 / 10) + std::pow(10, lae2 / 10), -20) - 55.5};
    }

    // The rows of the point table before "END", each split at its TABs (the header first).
    std::vector<std::vector<std::string>> Table(const std::string& file) const
    {
        std::vector<std::vector<std::string>> rows;
        const std::string text = ReadBytes(W(file));
        for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            const std::string line = text.substr(start, end - start);
            if (line == "END")
                break;
            std::vector<std::string> fields;
            size_t from = 0;
            for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
                fields.push_back(line.substr(from, tab - from));
            fields.push_back(line.substr(from));
            rows.push_back(fields);
        }
        return rows;
    }
};

// Each row an edit of the rows as the kernel writes them, made in the day's file alone, in
// the evening's alone or in both: rows whose order changed within a receiver in both files
// rate as the intact rows do, by the annexes' formulas; a receiver lacking a source, holding
// one twice or one the first receiver lacks, or whose rows begin a second time (also by
// another spelling of its name) is refused naming the file, the line, the receiver and the
// source; in both point modes, with nothing written.
TEST_F(ReceiverRows, EachReceiverHoldsEverySourceOnceAndIsRatedByTheSourcesNames)
{
    using Edited = std::vector<ResultRow>;
    enum Where { Day, Evening, Both };
    const auto deleted = [](size_t row) { return [row](Edited& rows) { rows.erase(rows.begin() + static_cast<long>(row)); }; };
    const auto swapped = [](size_t a, size_t b) { return [a, b](Edited& rows) { std::swap(rows[a], rows[b]); }; };
    const auto doubled = [](size_t row) {
        return [row](Edited& rows) { rows.insert(rows.begin() + static_cast<long>(row) + 1, rows[row]); };
    };
    const auto movedToTheEnd = [](size_t row) {
        return [row](Edited& rows) {
            const ResultRow moved = rows[row];
            rows.erase(rows.begin() + static_cast<long>(row));
            rows.push_back(moved);
        };
    };
    const auto renamed = [](size_t from, size_t to, const std::string& receiver) {
        return [=](Edited& rows) {
            for (size_t row = from; row <= to; ++row)
                rows[row].receiver = receiver;
        };
    };
    const auto sourceRenamed = [](size_t row, const std::string& source) {
        return [=](Edited& rows) { rows[row].source = source; };
    };
    // The refusal in the file that holds the edit.
    using Refusal = std::function<std::string(const std::string& file)>;
    const auto refusal = [](const Alangu& message, int64_t line, const std::string& receiver, const std::string& source,
                            const std::variant<int64_t, std::string>& last) -> Refusal {
        return [=, &message](const std::string& file) {
            return std::holds_alternative<int64_t>(last)
                ? Format(message, {file, line, receiver, source, std::get<int64_t>(last)})
                : Format(message, {file, line, receiver, source, std::get<std::string>(last)});
        };
    };
    const struct {
        const char* name;
        std::function<void(Edited&)> edit;
        Where where;
        Refusal refused; // empty: rated
    } rows[] = {
        {"as the kernel writes them", [](Edited&) {}, Both, nullptr},
        {"R2's row of S1 deleted", deleted(3), Both, refusal(msg7080, 18, "R2", "S1", std::string("R1"))},
        {"R2's row of S1 deleted", deleted(3), Day, refusal(msg7080, 18, "R2", "S1", std::string("R1"))},
        {"R2's row of S1 deleted", deleted(3), Evening, refusal(msg7080, 18, "R2", "S1", std::string("R1"))},
        {"R1's row of S3 deleted", deleted(2), Both, refusal(msg7081, 19, "R2", "S3", std::string("R1"))},
        {"R1's first two rows swapped", swapped(0, 1), Both, nullptr},
        {"R1's first two rows swapped", swapped(0, 1), Day,
         [](const std::string&) { return Format(msg7011a, {std::string("S2"), std::string("S1")}); }},
        {"R3's first and last rows swapped", swapped(6, 8), Both, nullptr},
        {"R3's rows renamed R2", renamed(6, 8, "R2"), Both, refusal(msg7082, 21, "R2", "S1", int64_t{18})},
        {"R3's rows renamed R2", renamed(6, 8, "R2"), Day, refusal(msg7082, 21, "R2", "S1", int64_t{18})},
        {"R3's rows renamed r1", renamed(6, 8, "r1 "), Both, refusal(msg7083, 21, "r1", "S1", int64_t{15})},
        {"R2's row of S2 moved after R3", movedToTheEnd(4), Both, refusal(msg7083, 23, "R2", "S2", int64_t{18})},
        {"R2's row of S2 moved after R3", movedToTheEnd(4), Day, refusal(msg7083, 23, "R2", "S2", int64_t{18})},
        {"R2's row of S2 doubled", doubled(4), Both, refusal(msg7082, 20, "R2", "S2", int64_t{19})},
        {"R2's row of S2 doubled", doubled(4), Day, refusal(msg7082, 20, "R2", "S2", int64_t{19})},
        {"R2's row of S3 renamed S4", sourceRenamed(5, "S4"), Both, refusal(msg7081, 20, "R2", "S4", std::string("R1"))},
    };
    for (const auto& row : rows) {
        Edited day = Rows(false), evening = Rows(true);
        if (row.where != Evening)
            row.edit(day);
        if (row.where != Day)
            row.edit(evening);
        WriteResults(day, evening);
        for (const bool a7 : {true, false}) {
            SCOPED_TRACE(std::string(a7 ? "A7P, " : "A9P, ") + row.name +
                         (row.where == Day ? ", by day" : row.where == Evening ? ", in the evening" : ", in both"));
            const std::vector<std::string> args =
                a7 ? std::vector<std::string>{"A7P", W("gebaeude.txt"), W("b7.txt"), W("day.wlr"), W("eve.wlr"), "80",
                                              "20", W("r.txt")}
                   : std::vector<std::string>{"A9P", W("gebaeude.txt"), W("b9.txt"), W("day.wlr"), W("eve.wlr"), W("r.txt")};
            if (row.refused) {
                const std::string message = row.refused(W(row.where == Evening ? "eve.wlr" : "day.wlr"));
                EXPECT_EQ(Run(args), 4) << mConsole;
                EXPECT_TRUE(Says(message)) << message << "\n" << mConsole;
                EXPECT_FALSE(Says(msg1024.Text())) << "nothing said to be saved";
                EXPECT_FALSE(fs::exists(W("r.txt")));
                EXPECT_FALSE(fs::exists(W("r.dbf")));
                continue;
            }
            ASSERT_EQ(Run(args), 0) << mConsole;
            const std::vector<std::vector<std::string>> table = Table("r.txt");
            ASSERT_EQ(table.size(), 1u + kCount) << ReadBytes(W("r.txt"));
            for (int r = 0; r < kCount; ++r) {
                const std::vector<std::string>& fields = table[static_cast<size_t>(r) + 1];
                ASSERT_GT(fields.size(), 17u);
                EXPECT_EQ(fields[0], "R" + std::to_string(r + 1));
                const std::array<double, 3> expected = a7 ? A7(r) : A9(r);
                const size_t columns[3] = {5, 6, a7 ? 17u : 7u};
                for (size_t k = 0; k < 3; ++k)
                    EXPECT_NEAR(std::stod(fields[columns[k]]), expected[k], 0.0051)
                        << fields[0] << ", column " << table[0][columns[k]];
            }
            for (const char* file : {"r.txt", "r.dbf", "r.cpg", "b7_PegelKorr.dbf", "b7_PegelKorr.cpg"})
                fs::remove(W(file));
        }
    }
}


// ---- The other inputs of a rating: the building file's rows, the limit tables, the
// operating file's name and columns, the temporaries of other users ----

class RatingInputs : public RatingTables {
protected:
    // The fields of the receiver's row of the point table of `mode`; empty when it has none.
    std::vector<std::string> RowOf(const std::string& mode) const
    {
        const std::string text = ReadBytes(W(mode == "A7P" ? "r7.txt" : "r9.txt"));
        const size_t start = text.find("\r\nR1\t");
        std::vector<std::string> fields;
        if (start == std::string::npos)
            return fields;
        const std::string row = text.substr(start + 2, text.find("\r\n", start + 2) - start - 2);
        size_t from = 0;
        for (size_t tab; (tab = row.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(row.substr(from, tab - from));
        fields.push_back(row.substr(from));
        return fields;
    }

    // The excess of the written level over `limit`, as the table writes it ("" below it).
    static std::string Excess(double lr, double limit)
    {
        const double excess = std::round(lr * 100) / 100 - limit;
        return excess < 0 ? std::string() : F2(excess);
    }

    std::string LimitFileOf(const std::string& mode) const
    {
        return mTemp.File(mode == "A7P" ? "bin/GrenzwerteA7.txt" : "bin/GrenzwerteA9.txt");
    }
};

// A building row whose fields do not stand under its head (ID_BLOCK's empty cell deleted, the
// last three fields missing, a column named in the head alone, a field after the head's last
// column) is refused naming the file and the line, by annex 7 and annex 9; the whole file,
// and one with an empty field after the last column, rate with the building's columns as
// written and its excess over the planning value.
TEST_F(RatingInputs, ABuildingRowThatDoesNotFitItsHeadIsRefusedNamingFileAndLine)
{
    const std::string head = "OBJECTID\tDK_HABS\tDK_OBERFL\tID_BLOCK\tGEMEINDE\tADRESSE\tES\tPLZ\tORT\tNUTZUNG";
    const std::string points = "600090.0\t200090.0\t4.5\r\n600110.0\t200090.0\t4.5\r\n600110.0\t200110.0\t4.5\r\nEND\r\n";
    // Lines 3 to 7: a barn; line 8: the receiver's house.
    const std::string barn = "Scheune\tnein\t1\t\tGugger\tFeldweg 1\tIII\t9999\tGugger\tLANDWIRTSCHAFT\r\n" + points;
    const std::string house = "B1\tnein\t3\t\tGugger\tSonnhalde 3\tIII\t9999\tGugger\tWOHNEN";
    const auto file = [&](const std::string& header, const std::string& row) {
        return "// Geb\xE4ude\r\n" + header + "\r\n" + barn + row + "\r\n" + points + "END\r\n";
    };
    struct Row {
        const char* name;
        std::string text;
        int64_t line, fields, columns; // line 0: taken
    };
    const Row rows[] = {
        {"whole", file(head, house), 0, 0, 0},
        {"an empty field after the last column", file(head, house + "\t"), 0, 0, 0},
        {"ID_BLOCK's empty cell deleted", file(head, "B1\tnein\t3\tGugger\tSonnhalde 3\tIII\t9999\tGugger\tWOHNEN"), 8, 9, 10},
        {"the last three fields missing", file(head, "B1\tnein\t3\t\tGugger\tSonnhalde 3\tIII"), 8, 7, 10},
        {"a column named in the head alone", file(head + "\tBEMERKUNG", house), 3, 10, 11},
        {"a field after the last column", file(head, house + "\tneu"), 8, 11, 10},
    };
    for (const Row& row : rows) {
        for (const std::string mode : {"A7P", "A9P"}) {
            SCOPED_TRACE(mode + " " + row.name);
            mTemp.Write("work/gebaeude.txt", row.text);
            const std::vector<std::string> args = mode == "A7P" ? A7P() : A9P();
            if (row.line != 0) {
                ExpectRefused(args, Format(msg7090, {W("gebaeude.txt"), row.line, row.fields, row.columns}));
                continue;
            }
            ASSERT_EQ(Run(args), 0) << mConsole;
            const std::vector<std::string> fields = RowOf(mode);
            const size_t pw = mode == "A7P" ? 18 : 8;
            ASSERT_EQ(fields.size(), pw + 10) << ReadBytes(W(mode == "A7P" ? "r7.txt" : "r9.txt"));
            EXPECT_EQ(fields[pw], Excess(mode == "A7P" ? LrA7(20000) : LrA9(400), 50));
            const std::vector<std::string> building(fields.begin() + static_cast<long>(pw) + 3, fields.end());
            EXPECT_EQ(building, (std::vector<std::string>{"B1", "Gugger", "III", "Sonnhalde 3", "9999", "Gugger", "WOHNEN"}));
            RemoveResults();
        }
    }
}

// A limit table cut anywhere in its last two lines (a limit 75 cut to 7, its "END" cut or
// missing) is refused as cut, naming the table and the line; only the whole table rates,
// with its excesses. A table without "END" is refused the same, whole or cut.
TEST_F(RatingInputs, ALimitTableCutAnywhereInItsLastLinesIsRefusedAndOnlyTheWholeOneRates)
{
    const std::string whole = LimitTable("50");
    const size_t lastRow = whole.find("1\tIII");
    ASSERT_NE(lastRow, std::string::npos);
    for (const std::string mode : {"A7P", "A9P"}) {
        const std::string table = LimitFileOf(mode);
        const double lr = mode == "A7P" ? LrA7(20000) : LrA9(400);
        for (size_t end = lastRow; end <= whole.size(); ++end) {
            const std::string text = whole.substr(0, end);
            SCOPED_TRACE(mode + " cut after " + std::to_string(end) + " bytes: ..." + text.substr(lastRow));
            mTemp.Write(mode == "A7P" ? "bin/GrenzwerteA7.txt" : "bin/GrenzwerteA9.txt", text);
            const int64_t lineEnds = std::count(text.begin(), text.end(), '\n');
            const char last = text.back();
            if (text.ends_with("END\r\n") || text.ends_with("END\r")) {
                ASSERT_EQ(Run(mode == "A7P" ? A7P() : A9P()), 0) << mConsole;
                const std::vector<std::string> fields = RowOf(mode);
                const size_t pw = mode == "A7P" ? 18 : 8;
                ASSERT_GT(fields.size(), pw + 2);
                EXPECT_EQ(fields[pw], Excess(lr, 50));
                EXPECT_EQ(fields[pw + 1], Excess(lr, 65));
                EXPECT_EQ(fields[pw + 2], Excess(lr, 75));
                RemoveResults();
            } else if (last == '\n' || last == '\r') {
                ExpectRefused(mode == "A7P" ? A7P() : A9P(), Format(msg7071, {table, lineEnds + (last == '\r' ? 1 : 0)}));
            } else {
                ExpectRefused(mode == "A7P" ? A7P() : A9P(), Format(msg7078, {table, lineEnds + 1}));
            }
        }
    }
}

// A limit table another user can have put there or may change is not read, whatever it holds
// (III WOHNEN 20, 25 and 30 dB): nobody's table in a program folder everyone may write, in
// root's own, and root's table that everyone may write, each named with whose it is or who
// may change it, in the words of the kernel's tables, exit 4, nothing written. Root's own
// table in the folder everyone may write rates with its limits.
TEST_F(RatingInputs, ALimitTableAnotherUserCanHavePutThereIsNotRead)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    struct Row {
        const char* name;
        fs::perms folder, file;
        bool nobodys;
        platform::EUntrusted why; // None: read
    };
    const Row rows[] = {
        {"nobody's table in a program folder everyone may write", fs::perms(0777), fs::perms(0644), true,
         platform::EUntrusted::ForeignFile},
        {"nobody's table in root's program folder", fs::perms(0755), fs::perms(0644), true,
         platform::EUntrusted::ForeignFile},
        {"root's table everyone may write", fs::perms(0755), fs::perms(0666), false,
         platform::EUntrusted::OthersWriteFile},
        {"root's table in a program folder everyone may write", fs::perms(0777), fs::perms(0644), false,
         platform::EUntrusted::None},
    };
    const std::string foreign = "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\tIII\tWOHNEN\t20\t25\t30\r\nEND\r\n";
    for (const Row& row : rows) {
        for (const std::string mode : {"A7P", "A9P"}) {
            SCOPED_TRACE(mode + " " + row.name);
            const std::string table = LimitFileOf(mode);
            fs::remove(table);
            ASSERT_TRUE(test_support::WriteBytes(table, foreign));
            fs::permissions(table, row.file);
            if (row.nobodys) {
                ASSERT_EQ(chown(table.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
            }
            fs::permissions(mTemp.File("bin"), row.folder);
            const std::vector<std::string> args = mode == "A7P" ? A7P() : A9P();
            if (row.why == platform::EUntrusted::None) {
                ASSERT_EQ(Run(args), 0) << mConsole;
                const double lr = mode == "A7P" ? LrA7(20000) : LrA9(400);
                const std::vector<std::string> fields = RowOf(mode);
                const size_t pw = mode == "A7P" ? 18 : 8;
                ASSERT_GT(fields.size(), pw + 2);
                EXPECT_EQ(fields[pw], Excess(lr, 20));
                EXPECT_EQ(fields[pw + 2], Excess(lr, 30));
                RemoveResults();
            } else {
                const platform::RUntrusted refused{row.why, {}, row.nobodys ? nobody->pw_uid : 0};
                ExpectRefused(args, UntrustedFileText(table, refused));
                EXPECT_FALSE(Says(msg4137.Text())) << "refused before the run";
            }
            fs::permissions(mTemp.File("bin"), fs::perms(0755));
            WriteTables("20000", "400", "50");
        }
    }
}

// A limit table that cannot be read (a folder under its name) never rates as "no limits"; a
// blank limit cell is no limit, named with the table, the line and the field on the console
// and in the table's footer, and its excess stays empty.
TEST_F(RatingInputs, ALimitTableThatCannotBeReadIsRefusedAndABlankLimitIsNamed)
{
    for (const std::string mode : {"A7P", "A9P"}) {
        SCOPED_TRACE(mode);
        const std::string table = LimitFileOf(mode);
        const std::vector<std::string> args = mode == "A7P" ? A7P() : A9P();
        fs::remove(table);
        fs::create_directory(table);
        ExpectRefused(args, FileFailureText(FileAction::Read, table, EISDIR));
        fs::remove(table);

        mTemp.Write(mode == "A7P" ? "bin/GrenzwerteA7.txt" : "bin/GrenzwerteA9.txt",
                    "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\tIII\tWOHNEN\t50\t65\t\r\nEND\r\n");
        ASSERT_EQ(Run(args), 0) << mConsole;
        const std::string blank = Format(msg7091a, {table, int64_t{2}, std::string("AW")});
        EXPECT_TRUE(Says(msg7091.Text())) << mConsole;
        EXPECT_TRUE(Says(blank)) << mConsole;
        const std::string result = ReadBytes(W(mode == "A7P" ? "r7.txt" : "r9.txt"));
        EXPECT_TRUE(result.ends_with("\r\n" + msg7091.Text() + "\r\n" + blank + "\r\n")) << result;
        const std::vector<std::string> fields = RowOf(mode);
        const size_t pw = mode == "A7P" ? 18 : 8;
        ASSERT_GT(fields.size(), pw + 2);
        EXPECT_EQ(fields[pw], Excess(mode == "A7P" ? LrA7(20000) : LrA9(400), 50));
        EXPECT_EQ(fields[pw + 2], "") << "no limit, no excess";
        RemoveResults();
        WriteTables("20000", "400", "50");
    }
}

// An operating file named ".csv" or without an extension says that a ".txt" table is
// expected; a column the operating data, the limit table or the building file lacks is named
// with the file and the line of its head, in all four modes.
TEST_F(RatingInputs, AnOperatingFileOfAnotherNameOrAMissingColumnIsNamedAsSuch)
{
    for (const std::string mode : {"A7P", "A7R", "A9P", "A9R"}) {
        SCOPED_TRACE(mode);
        const bool a7 = mode[1] == '7';
        const std::string operation = W(a7 ? "b7.txt" : "b9.txt");
        const auto argsWith = [&](const std::string& file) {
            std::vector<std::string> args = mode == "A7P" ? A7P() : mode == "A7R" ? A7R() : mode == "A9P" ? A9P() : A9R();
            args[mode.back() == 'P' ? 2 : 1] = file;
            return args;
        };
        for (const std::string name : {"betrieb.csv", "betrieb"}) {
            mTemp.Write("work/" + name, ReadBytes(operation));
            ExpectRefused(argsWith(W(name)), Format(msg7092, {W(name)}));
        }
        // The operating data with a class or the evening missing from its head, after a comment.
        std::string text = ReadBytes(operation);
        const std::string column = a7 ? "\tWKb" : "\tAbend";
        text.erase(text.find(column), column.size());
        mTemp.Write(a7 ? "work/b7.txt" : "work/b9.txt", "// Betrieb\r\n" + text);
        ExpectRefused(argsWith(operation),
                      Format(msg1155a, {operation, int64_t{2}, std::string(a7 ? "WKB" : "ABEND")}));
        WriteTables("20000", "400", "50");
    }
    mTemp.Write("bin/GrenzwerteA7.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\r\n1\tIII\tWOHNEN\t50\t65\r\nEND\r\n");
    ExpectRefused(A7P(), Format(msg1155a, {mTemp.File("bin/GrenzwerteA7.txt"), int64_t{1}, std::string("AW")}));
    WriteTables("20000", "400", "50");
    mTemp.Write("work/gebaeude.txt", "ES\tNUTZUNG\r\nIII\tWOHNEN\r\nEND\r\nEND\r\n");
    ExpectRefused(A9P(), Format(msg1155a, {W("gebaeude.txt"), int64_t{1}, std::string("OBJECTID")}));
}

// In a sticky folder everyone may write, root's rating in all four modes clears its own
// leftover temporaries of a run that is gone and leaves nobody's files under the names of
// such temporaries as they are.
TEST_F(RatingInputs, TheClearingOfLeftTemporariesInASharedFolderTakesOnlyTheUsersOwn)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    fs::permissions(mTemp.File("work"), fs::perms(01777));
    const std::string gone = test_support::GonePid();
    for (const std::string mode : {"A7P", "A7R", "A9P", "A9R"}) {
        SCOPED_TRACE(mode);
        const std::string result = W(std::string(mode[1] == '7' ? "r7" : "r9") + (mode.back() == 'P' ? ".txt" : ".asc"));
        const std::vector<std::string> theirs = {result + ".~quarvel" + gone + ".part",
                                                 W("r7.dbf.~quarvel" + gone + ".part.dbf"),
                                                 W("r9.dbf.~quarvel" + gone + ".part.dbf")};
        const std::string own = W("eigene.txt.~quarvel" + gone + ".part");
        for (const std::string& name : theirs) {
            ASSERT_TRUE(test_support::WriteBytes(name, "nobody's " + name));
            ASSERT_EQ(chown(name.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        ASSERT_TRUE(test_support::WriteBytes(own, "half a table"));
        const std::vector<std::string> args = mode == "A7P" ? A7P() : mode == "A7R" ? A7R() : mode == "A9P" ? A9P() : A9R();
        EXPECT_EQ(Run(args), 0) << mConsole;
        EXPECT_TRUE(fs::exists(result)) << mConsole;
        EXPECT_FALSE(fs::exists(own)) << "root's own temporary of a run that is gone";
        for (const std::string& name : theirs) {
            EXPECT_EQ(ReadBytes(name), "nobody's " + name) << name;
            struct stat info {};
            EXPECT_EQ(lstat(name.c_str(), &info), 0) << name;
            EXPECT_EQ(info.st_uid, nobody->pw_uid) << name;
            fs::remove(name);
        }
        RemoveResults();
    }
}

} // namespace
