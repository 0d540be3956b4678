// The front end's weapon catalogue reader and ballistics binding: catalogues cut from the
// team's weapon file, a scripted library for the library's answers, and the real library with
// a drag-free projectile against the vacuum parabola.
#include "gui/core/GrBal_b.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "acoustics/tests/ballistlib/ScriptControl.h"
#include "platform/tests/support/TempFolder.h"
#include "gui/core/tests/support/ErrCodeOf.h"

namespace {

using test_support::ErrCodeOf;

namespace fs = std::filesystem;
using test_support::ScriptedUi;
using test_support::TempFolder;

// The tests below rely on this file's content: five weapons, with GEW90 (model 1) first and MG12
// (model 2) second. A change to the file changes their expected numbers.
const std::string kTeamFile =
    std::string(QUARVEL_TEST_DATA) + "/../../../../acoustics/tests/data/Waffen.txt";
const std::string kTestProjectiles =
    std::string(QUARVEL_TEST_DATA) + "/../../../../ballistics/tests/data/TestProjectiles.txt";

// The team's weapon file as lines (CR LF and LF alike).
std::vector<std::string> TeamLines()
{
    std::ifstream in(kTeamFile, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // std::getline splits at LF only, so the CR of a CR LF line would stay on the text and
        // break the whole-line comparisons below, such as with "END" or "BALV\t2". back() needs a
        // line that is not empty.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines of the first n weapons, each with the "END" after it.
std::vector<std::string> FirstWeapons(size_t n)
{
    std::vector<std::string> out;
    size_t ends = 0;
    for (const std::string& line : TeamLines()) {
        // Tested before the line is copied, so the copy stops right after the n-th "END" and that
        // "END" is its last line. With n = 0 nothing is copied.
        if (ends == n)
            break;
        out.push_back(line);
        if (line == "END")
            ++ends;
    }
    return out;
}

// Takes its own copy of the lines and drops every one equal to the whole of exact; a line that
// merely contains it stays.
std::vector<std::string> Without(std::vector<std::string> lines, const std::string& exact)
{
    std::erase(lines, exact);
    return lines;
}

// Fixture for the reader's tests: a temporary folder for catalogues cut from the team's file, and
// the user's language put back after each test.
class BalelTest : public ::testing::Test {
protected:
    // gLang is global to the test program. The language test ends with it at 2, and without the
    // reset the tests after it would start in that language.
    void TearDown() override { gLang = 0; }

    // Joins the lines with CR LF, whatever ends they had in the team's file, and gives the name to
    // open. The counter gives each catalogue of a test its own file, Waffen1.txt, then
    // Waffen2.txt.
    std::string Write(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return mTemp.Write("Waffen" + std::to_string(++mFiles) + ".txt", text);
    }

    TempFolder mTemp;
    int mFiles = 0;
};

TEST_F(BalelTest, ListsInFileOrderInTheUsersLanguage)
{
    for (int32_t lang : {0, 1, 2}) {
        gLang = lang;
        CBalel balel;
        balel.Open(kTeamFile);
        std::vector<int32_t> groups;
        Astring ids, names, comments;
        balel.ReadAll(groups, ids, names, comments);
        // An ASSERT, since the checks below index into the lists.
        ASSERT_EQ(ids.size(), 5u);
        EXPECT_EQ(ids[0], "GEW90");
        EXPECT_EQ(ids[1], "MG12");
        EXPECT_EQ(groups[1], 2);
        const char* name[] = {"Maschinengewehr Q12", "Mitrailleuse Q12", "Mitragliatrice Q12"};
        // The accented letter is written as its single Latin-1 byte, so the comparison does not
        // depend on the encoding of this source file.
        const char* comment[] = {"Nur Geschossknall", "D\xE9tonation balistique seule",
                                 "Solo boato balistico"};
        EXPECT_EQ(names[1], name[lang]);
        EXPECT_EQ(comments[1], comment[lang]);
    }
}

TEST_F(BalelTest, EndLinesAndFaultsOfTheCatalogue)
{
    std::vector<std::string> noEndAtAll = Without(FirstWeapons(2), "END");
    std::vector<std::string> endBetween = FirstWeapons(2);
    // FirstWeapons ends on an "END", so this removes the one after the second weapon and leaves
    // the one between the two.
    endBetween.pop_back();
    std::vector<std::string> noOrigin = TeamLines();
    int origins = 0;
    for (auto it = noOrigin.begin(); it != noOrigin.end(); ++it)
        if (it->rfind("ORIGIN", 0) == 0 && ++origins == 3) {
            // The prefix test comes first in the condition, so only ORIGIN lines are counted and
            // the third is the third weapon's. erase invalidates the iterator, hence the break
            // straight after it.
            noOrigin.erase(it);
            break;
        }
    std::vector<std::string> balv4 = FirstWeapons(2);
    std::vector<std::string> msp2 = FirstWeapons(2);
    for (std::string& line : balv4)
        if (line == "BALV\t2")
            line = "BALV\t4";
    for (std::string& line : msp2)
        if (line == "MSP\t0")
            line = "MSP\t2";
    const struct {
        const char* name;
        std::vector<std::string> lines;
        size_t entries;
        // In each faulty row this is the last weapon that was read whole, not the one at fault: a
        // bad second weapon gives "GEW90". "Beginn" stands for a fault before any weapon.
        std::string box; // "" none
    } rows[] = {
        {"END between and after", FirstWeapons(2), 2, ""},
        {"END only between", endBetween, 2, ""},
        {"no END at all", noEndAtAll, 2, "MG12"},
        {"empty file", {}, 0, "Beginn"},
        {"ORIGIN missing in the third", noOrigin, 2, "MG12"},
        {"model 4", balv4, 1, "GEW90"},
        {"MSP 2", msp2, 1, "GEW90"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUi ui;
        CBalel balel;
        balel.Open(Write(row.lines));
        std::vector<int32_t> groups;
        Astring ids, names, comments;
        balel.ReadAll(groups, ids, names, comments);
        // The weapons read before the fault stay listed, and the faulty one leaves no entry in
        // either list.
        EXPECT_EQ(ids.size(), row.entries);
        EXPECT_EQ(groups.size(), row.entries);
        if (row.box.empty()) {
            EXPECT_TRUE(ui.boxes.empty());
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, msg4305.Text() + "; " + row.box);
            EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
        }
    }
}

TEST_F(BalelTest, FindAndTheRecord)
{
    CBalel balel;
    EXPECT_EQ(ErrCodeOf([&] { balel.Open(mTemp.File("absent.txt")); }), 322);
    balel.Open(kTeamFile);
    bool found = false;
    balel.Find("GEW90", found);
    ASSERT_TRUE(found);
    EXPECT_EQ(balel.GetId(), "GEW90");
    EXPECT_EQ(balel.GetModel(), 1);
    EXPECT_EQ(balel.mBalCodes, (std::array<int32_t, 3>{7501, 90, 1}));
    EXPECT_EQ(balel.mShllws[1], 32.0);
    EXPECT_EQ(balel.mMsp, 1);
    EXPECT_EQ(balel.mB[23], 6.0);
    // The same reader object goes on to the next search. The check of mB[23] below depends on
    // that, because the 6.0 comes from the GEW90 record found before.
    balel.Open(kTeamFile);
    balel.Find("MG12", found);
    ASSERT_TRUE(found);
    EXPECT_EQ(balel.GetModel(), 2);
    EXPECT_EQ(balel.mBalValues[0], 820.0);
    EXPECT_EQ(balel.mB[23], 6.0); // MSP 0 keeps the rows of the weapon before
    balel.Open(kTeamFile);
    // found is still true from MG12, so the check below also shows that a failed search sets it to
    // false.
    balel.Find("NOSUCH", found);
    EXPECT_FALSE(found);
    // Stepping through.
    balel.Open(kTeamFile);
    bool end = true;
    int n = 0;
    while (balel.ReadElement(end))
        ++n;
    EXPECT_EQ(n, 5);
}

// The scripted library's answers: v0 800 and one message throughout.
class Script {
public:
    void Set(int32_t flubds, int32_t flur1, double elevation, int32_t fludat, int32_t count,
             const std::vector<double>& rows)
    {
        mScript.Set(flubds, 800.0, flur1, elevation, fludat, count, rows, "Skriptmeldung");
    }

private:
    test_support::ScriptedBallistics mScript;
};

TEST(GrBalLib, LoadingAndEntryPoints)
{
    TempFolder folder;
    const std::string path = folder.File("baldll_kivo.so");
    // The order matters: the path must be tried while no library is there. The copy made
    // afterwards under the same name then loads, which shows that the failure was not remembered
    // for that path.
    EXPECT_EQ(ErrCodeOf([&] { GetGrBalLib(path); }), 332);
    EXPECT_EQ(ErrCodeOf([&] { GetGrBalLib(QUARVEL_SCRIPTED_BALLISTICS_INCOMPLETE); }), 333);
    fs::copy_file(QUARVEL_SCRIPTED_BALLISTICS, path);
    EXPECT_EQ(ErrCodeOf([&] { GetGrBalLib(path); }), 0); // the next use tries again
}

TEST(GrBalLib, ScriptedAnswers)
{
    Script script;
    CGrBalLib& lib = GetGrBalLib(QUARVEL_SCRIPTED_BALLISTICS);
    // Rows t, x, y, z, v, vs; x passes the 100 m target at row 57.
    std::vector<double> rows;
    // x grows by 1.76 m a row: 98.56 m at row 56 and 100.32 m at row 57, the first beyond the
    // target.
    for (int i = 0; i < 80; ++i)
        rows.insert(rows.end(), {0.01 * i, 1.76 * i, 0.1 * i, 0.0, 800.0 - i, 340.0});
    // The outputs start with values that no result has, so one left unwritten would show.
    AV3 path = {CV3{9, 9, 9}};
    AReal first = {9}, second = {9};
    CV3 dir{9, 9, 9};
    const CV3 muzzle{1000, 2000, 400};
    const CV3 target{1100, 2000, 400};
    script.Set(0, 0, 10.0, 0, 80, rows);
    ASSERT_TRUE(CalcTrajectory(lib, muzzle, target, 1, 2, 3, 0, path, first, second, dir));
    // The path ends with the first point beyond the target, so 58 of the 80 rows are taken. The
    // library's y is the height and arrives in z, added to the muzzle's 400 m.
    ASSERT_EQ(path.size(), 58u); // points 0 to 57
    EXPECT_DOUBLE_EQ(path[57].x, 1000 + 1.76 * 57);
    EXPECT_DOUBLE_EQ(path[57].z, 400 + 0.1 * 57);
    EXPECT_EQ(path[57].y, 2000.0);
    EXPECT_DOUBLE_EQ(first[57], 0.57);
    EXPECT_DOUBLE_EQ(second[57], 800.0 - 57);
    std::string text;
    GetBalLibMessage(lib, text);
    EXPECT_EQ(text.rfind("Azi:  ", 0), 0u);

    // Failures leave the outputs; the library's message is the report.
    const struct {
        // Each row spoils one answer of the successful call above: one of the three codes, or a
        // row count that is too large or negative.
        int32_t flubds, flur1, fludat, count;
    } failures[] = {{1, 0, 0, 80}, {0, 2, 0, 80}, {0, 0, 1, 80}, {0, 0, 0, 2001}, {0, 0, 0, -1}};
    for (const auto& f : failures) {
        script.Set(f.flubds, f.flur1, 10.0, f.fludat, f.count, rows);
        EXPECT_FALSE(CalcTrajectory(lib, muzzle, target, 1, 2, 3, 0, path, first, second, dir));
        // 58 is the size left by the successful call, so that call has to come first.
        EXPECT_EQ(path.size(), 58u);
        GetBalLibMessage(lib, text);
        EXPECT_EQ(text, "Skriptmeldung");
    }
    // Muzzle over the target: no call at all.
    script.Set(0, 0, 10.0, 0, 80, rows);
    // Muzzle and target differ only in height, so there is no horizontal direction to aim in. The
    // script would answer with success, yet the message is the front end's own.
    EXPECT_FALSE(CalcTrajectory(lib, muzzle, CV3{1000, 2000, 300}, 1, 2, 3, 0, path, first, second, dir));
    GetBalLibMessage(lib, text);
    EXPECT_EQ(text, msg4092.Text());
}

TEST(GrBalLib, DragFreeProjectileFollowsTheVacuumParabola)
{
    TempFolder folder;
    // Library and projectile file are put side by side under one base name before the library is
    // loaded.
    fs::copy_file(QUARVEL_BALLISTICS_LIBRARY, folder.File("baldll_kivo.so"));
    fs::copy_file(kTestProjectiles, folder.File("baldll_kivo.txt"));
    CGrBalLib& lib = GetGrBalLib(folder.File("baldll_kivo.so"));
    const double g = 9.80665, v0 = 800.0;
    const struct {
        CV3 target;
        // Counted clockwise from the y axis, 6400 to the full circle: a target along +x lies at
        // 1600, one along -y at 3200.
        double azimuth; // mils
    } targets[] = {{CV3{3000, 0, 520}, 1600}, {CV3{0, 3000, 520}, 0}, {CV3{0, -3000, 520}, 3200}};
    for (const auto& t : targets) {
        for (int32_t variant : {0, 1}) {
            SCOPED_TRACE(std::to_string(t.azimuth) + " variant " + std::to_string(variant));
            const CV3 muzzle{0, 0, 500};
            AV3 path;
            AReal times, speeds;
            CV3 dir;
            ASSERT_TRUE(CalcTrajectory(lib, muzzle, t.target, 1, 2, 3, variant, path, times, speeds, dir));
            // The closed form: dz = D tan e - g D^2 / (2 v0^2 cos^2 e), two roots in tan e.
            const double D = 3000.0, dz = 20.0;
            // With 1/cos^2 e = 1 + tan^2 e the closed form becomes a tan^2 e - D tan e + (a + dz)
            // = 0. Here a is about 68.95, so variant 0 takes the flat root, tan e about 0.030 (1.7
            // degrees), and variant 1 the steep one, about 43.5 (88.7 degrees).
            const double a = g * D * D / (2 * v0 * v0);
            const double disc = D * D - 4 * a * (a + dz);
            const double tanE = (D + (variant == 0 ? -1 : 1) * std::sqrt(disc)) / (2 * a);
            const double e = std::atan(tanE);
            const double alpha = t.azimuth * M_PI / 3200.0;
            // Brings the azimuth into one turn before comparing, so that -3200 and 3200 count as
            // the same direction.
            EXPECT_NEAR(std::fmod(GetBalResult().azimuth + 6400.0, 6400.0), t.azimuth, 1e-6);
            // dir is the unit vector of the departure: x takes the sine of the azimuth and y the
            // cosine, because the angle starts at the y axis.
            EXPECT_NEAR(dir.x, std::sin(alpha) * std::cos(e), 1e-4);
            EXPECT_NEAR(dir.y, std::cos(alpha) * std::cos(e), 1e-4);
            EXPECT_NEAR(dir.z, std::sin(e), 1e-4);
            // Every point on the vertical plane through muzzle and target.
            for (const CV3& p : path)
                EXPECT_NEAR(p.x * std::cos(alpha) - p.y * std::sin(alpha), 0.0, 1e-6);
            // The last point the first beyond the target; the time and height there.
            const double rLast = std::hypot(path.back().x, path.back().y);
            const double rBefore = std::hypot(path[path.size() - 2].x, path[path.size() - 2].y);
            EXPECT_GT(rLast, D);
            EXPECT_LE(rBefore, D);
            // The path has no point exactly at the target, so time and height are interpolated
            // between the last two points. The two checks above put s between 0 and 1.
            const double s = (D - rBefore) / (rLast - rBefore);
            const double tAt = times[times.size() - 2] + s * (times.back() - times[times.size() - 2]);
            const double zAt = path[path.size() - 2].z + s * (path.back().z - path[path.size() - 2].z);
            // The tolerance is relative because the flight times differ widely: about 3.75 s on
            // the flat arc and 163 s on the steep one.
            EXPECT_NEAR(tAt, D / (v0 * std::cos(e)), 2e-3 * tAt);
            EXPECT_NEAR(zAt, 520.0, 0.5);
            // Speeds by the conservation of energy.
            for (size_t i = 0; i < path.size(); ++i)
                EXPECT_NEAR(speeds[i], std::sqrt(v0 * v0 - 2 * g * (path[i].z - 500.0)), 0.5);
        }
    }
}

} // namespace
