// The ballistics library through its C interface, loaded as the programs load it: paths
// compared with closed forms and with physics computed here, the status codes, the table
// beside the library and the message buffer.

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/BallisticsApi.h"
#include "platform/DynamicLibrary.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace {

constexpr double kG = 9.80665;
constexpr double kMilsPerRadian = 3200.0 / std::numbers::pi;

// The nine functions of one loaded copy of the library.
struct Library {
    platform::CDynamicLibrary lib;
    TFlubdsKivo flubds = nullptr;
    TFlumdsKivo flumds = nullptr;
    TFlur1Kivo flur1 = nullptr;
    TFludatKivo fludat = nullptr;
    TMessproc mess = nullptr;
    TFlua1Kivo flua1 = nullptr;
    TKtrafokerd ktrafo = nullptr;
    TRecchKivo recch = nullptr;
    TCopmess copmess = nullptr;

    explicit Library(const std::string& path)
    {
        if (!lib.Load({path}))
            throw std::runtime_error("cannot load " + path + ": " + lib.LastError());
        flubds = lib.Function<TFlubdsKivo>("flubds_kivo");
        flumds = lib.Function<TFlumdsKivo>("flumds_kivo");
        flur1 = lib.Function<TFlur1Kivo>("flur1_kivo");
        fludat = lib.Function<TFludatKivo>("fludat_kivo");
        mess = lib.Function<TMessproc>("messproc");
        flua1 = lib.Function<TFlua1Kivo>("flua1_kivo");
        ktrafo = lib.Function<TKtrafokerd>("ktrafokerd");
        recch = lib.Function<TRecchKivo>("recch_kivo");
        copmess = lib.Function<TCopmess>("copmess");
    }

    std::string Message()
    {
        char buffer[81] = {};
        mess(1, buffer, 80);
        return buffer;
    }

    struct Projectile {
        int32_t status = -99;
        double v0 = 0;
        int32_t handle = -1;
        std::string text;
    };
    Projectile Find(int32_t c1, int32_t c2, int32_t c3)
    {
        Projectile p;
        double d2 = 0, d3 = 0;
        char text[81] = {};
        p.status = flubds(c1, c2, c3, &p.v0, &d2, &d3, &p.handle, text, 4, 0, 0);
        p.text = text;
        return p;
    }

    struct Laying {
        int32_t status = -99;
        double azimuth = 0, elevation = 0, flightTime = 0, speed = 0, apex = 0, fall = 0, vs = 0;
        int32_t rows = 0, group = -1;
    };
    Laying Lay(double v0, int32_t handle, double distance, double dz, double azimuth, int32_t group)
    {
        Laying l;
        l.status = flur1(v0, handle, distance, dz, azimuth, group, &l.azimuth, &l.elevation,
                         &l.flightTime, &l.speed, &l.rows, &l.group, &l.apex, &l.fall, &l.vs);
        return l;
    }

    struct Row {
        double t, x, y, z, v, vs;
    };
    std::vector<Row> Rows(int32_t& status)
    {
        std::vector<double> table(BALLISTICS_MAX_ROWS * BALLISTICS_ROW_SIZE);
        int32_t count = -1;
        status = fludat(&count, table.data(), 0);
        std::vector<Row> rows;
        for (int32_t i = 0; i < count; ++i) {
            const double* r = &table[static_cast<std::size_t>(i) * BALLISTICS_ROW_SIZE];
            rows.push_back({r[0], r[1], r[2], r[3], r[4], r[5]});
        }
        return rows;
    }
};

// A copy of the built library in a folder of its own, with the given table beside it (or
// none), so that the library finds that table.
class LibraryCopy {
public:
    explicit LibraryCopy(const std::string& tableFixture)
    {
        namespace fs = std::filesystem;
        const std::string path = mFolder.File(BALLISTICS_LIBRARY_NAME);
        fs::copy_file(QUARVEL_BALLISTICS_LIBRARY, path);
        if (!tableFixture.empty())
            fs::copy_file(test_support::DataFile(tableFixture), mFolder.File("baldll_kivo.txt"));
        mLibrary = std::make_unique<Library>(path);
    }
    Library& Lib() { return *mLibrary; }
    // A name in the copy's folder.
    std::string File(const std::string& name) const { return mFolder.File(name); }

private:
    test_support::TempFolder mFolder{"baldll"};
    std::unique_ptr<Library> mLibrary;
};

// ICAO standard atmosphere below 11 km, written out here once more.
double IcaoSoundSpeed(double altitude)
{
    return std::sqrt(1.4 * 287.05287 * (288.15 - 0.0065 * altitude));
}

TEST(BaldllKivo, WithoutDragElevationsAndTimesMatchTheParabola)
{
    LibraryCopy copy("TestProjectiles.txt");
    Library& lib = copy.Lib();
    const Library::Projectile p = lib.Find(1, 2, 3);
    ASSERT_EQ(p.status, 0) << lib.Message();
    ASSERT_EQ(p.v0, 800.0);
    ASSERT_EQ(lib.flumds(1, 400.0, 0.0, 0.0), 0);
    struct Case {
        const char* name;
        double distance, dz;
    };
    const Case cases[] = {{"level", 1000, 0}, {"uphill", 800, 50}, {"downhill", 1500, -100}};
    for (const Case& c : cases) {
        for (int32_t group : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " group " + std::to_string(group));
            const double v0 = p.v0, d = c.distance;
            const double root = std::sqrt(v0 * v0 * v0 * v0 - kG * (kG * d * d + 2 * c.dz * v0 * v0));
            const double tanE = (v0 * v0 + (group == 0 ? -root : root)) / (kG * d);
            const double e = std::atan(tanE);
            const Library::Laying l = lib.Lay(v0, p.handle, d, c.dz, 123.0, group);
            ASSERT_LE(l.status, 1) << lib.Message();
            EXPECT_EQ(l.azimuth, 123.0);
            // The solver stops within a millimetre at the target: far below 0.001 mil.
            EXPECT_NEAR(l.elevation, e * kMilsPerRadian, 1e-3);
            EXPECT_NEAR(l.flightTime, d / (v0 * std::cos(e)), 1e-4);
            int32_t status = -1;
            const std::vector<Library::Row> rows = lib.Rows(status);
            ASSERT_EQ(status, 0);
            ASSERT_GE(rows.size(), 2u);
            EXPECT_EQ(static_cast<int32_t>(rows.size()), l.rows);
            // Every row on the vacuum parabola of the returned elevation.
            const double er = l.elevation / kMilsPerRadian;
            for (const Library::Row& r : rows) {
                EXPECT_NEAR(r.x, v0 * std::cos(er) * r.t, 1e-6);
                EXPECT_NEAR(r.y, v0 * std::sin(er) * r.t - kG * r.t * r.t / 2, 1e-6);
            }
            EXPECT_GT(rows.back().x, d);
            EXPECT_LE(rows[rows.size() - 2].x, d);
        }
    }
}

TEST(BaldllKivo, WithDragThePathHitsTheTargetAndLosesEnergy)
{
    Library lib(QUARVEL_BALLISTICS_LIBRARY);
    const Library::Projectile p = lib.Find(7501, 90, 1);
    ASSERT_EQ(p.status, 0) << lib.Message();
    const double altitude = 500.0, distance = 300.0, dz = 10.0;
    ASSERT_EQ(lib.flumds(1, altitude, 0.0, 0.0), 0);
    double lowElevation = 0;
    for (int32_t group : {0, 1}) {
        SCOPED_TRACE(group);
        const Library::Laying l = lib.Lay(p.v0, p.handle, distance, dz, -400.0, group);
        ASSERT_LE(l.status, 1) << lib.Message();
        if (group == 0)
            lowElevation = l.elevation;
        else
            EXPECT_GT(l.elevation, lowElevation + 100.0);
        int32_t status = -1;
        const std::vector<Library::Row> rows = lib.Rows(status);
        ASSERT_EQ(status, 0);
        ASSERT_GE(rows.size(), 2u);
        ASSERT_LE(rows.size(), 2000u);
        EXPECT_EQ(rows[0].t, 0.0);
        EXPECT_EQ(rows[0].v, p.v0);
        const double dt = rows[1].t;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const Library::Row& a = rows[k - 1];
            const Library::Row& b = rows[k];
            EXPECT_NEAR(b.t, k * dt, 1e-9);
            EXPECT_GT(b.x, a.x);
            // Drag only takes energy: kinetic plus potential per kilogram never grows.
            EXPECT_LE(b.v * b.v / 2 + kG * b.y, a.v * a.v / 2 + kG * a.y + 1e-6);
        }
        for (const Library::Row& r : rows) {
            EXPECT_EQ(r.z, 0.0);
            EXPECT_NEAR(r.vs, IcaoSoundSpeed(altitude + r.y), 1e-9);
        }
        // The last row lies past the range, the one before it not; between them the path
        // passes the target (linear interpolation over one step errs by at most
        // g dt^2 / 8, about 0.1 mm here).
        const Library::Row& last = rows.back();
        const Library::Row& before = rows[rows.size() - 2];
        ASSERT_GT(last.x, distance);
        ASSERT_LE(before.x, distance);
        const double y = before.y + (last.y - before.y) * (distance - before.x) / (last.x - before.x);
        EXPECT_NEAR(y, dz, 0.01);
    }
}

TEST(BaldllKivo, MuzzleAltitudeChangesTheAirAndTheSpeedOfSound)
{
    Library lib(QUARVEL_BALLISTICS_LIBRARY);
    const Library::Projectile p = lib.Find(7501, 90, 1);
    ASSERT_EQ(p.status, 0);
    double speeds[2] = {};
    const double altitudes[2] = {0.0, 3000.0};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(lib.flumds(1, altitudes[i], 0.0, 0.0), 0);
        const Library::Laying l = lib.Lay(p.v0, p.handle, 600.0, 0.0, 0.0, 0);
        ASSERT_LE(l.status, 1);
        speeds[i] = l.speed;
        EXPECT_NEAR(l.vs, IcaoSoundSpeed(altitudes[i]), 1e-6);
    }
    // Thinner air at 3000 m brakes less.
    EXPECT_GT(speeds[1], speeds[0]);
}

TEST(BaldllKivo, OutOfReachInBothGroups)
{
    Library lib(QUARVEL_BALLISTICS_LIBRARY);
    const Library::Projectile p = lib.Find(9001, 1, 1);
    ASSERT_EQ(p.status, 0);
    ASSERT_EQ(lib.flumds(1, 0.0, 0.0, 0.0), 0);
    for (int32_t group : {0, 1}) {
        const Library::Laying l = lib.Lay(p.v0, p.handle, 20000.0, 0.0, 0.0, group);
        EXPECT_EQ(l.status, 2);
        EXPECT_EQ(l.elevation, 0.0);
        EXPECT_FALSE(lib.Message().empty());
        int32_t status = 0;
        EXPECT_TRUE(lib.Rows(status).empty());
        EXPECT_NE(status, 0);
    }
}

TEST(BaldllKivo, SubsonicArrivalSucceedsWithANote)
{
    Library lib(QUARVEL_BALLISTICS_LIBRARY);
    const Library::Projectile p = lib.Find(9001, 1, 1);
    ASSERT_EQ(lib.flumds(1, 0.0, 0.0, 0.0), 0);
    const Library::Laying l = lib.Lay(p.v0, p.handle, 200.0, 0.0, 0.0, 0);
    EXPECT_EQ(l.status, 1);
    EXPECT_LT(l.speed, l.vs);
    int32_t status = -1;
    EXPECT_FALSE(lib.Rows(status).empty());
    EXPECT_EQ(status, 0);
}

TEST(BaldllKivo, ProjectileLookUp)
{
    Library lib(QUARVEL_BALLISTICS_LIBRARY);
    const Library::Projectile known = lib.Find(7501, 90, 1);
    EXPECT_EQ(known.status, 0);
    EXPECT_EQ(known.v0, 780.0);
    EXPECT_EQ(known.handle, 1);
    EXPECT_EQ(known.text, "GP90"); // at most four characters of the name
    const Library::Projectile unknown = lib.Find(1, 1, 1);
    EXPECT_NE(unknown.status, 0);
    EXPECT_EQ(unknown.v0, 0.0);
    EXPECT_EQ(unknown.text, "");
    EXPECT_NE(lib.Message().find("1 1 1"), std::string::npos);
}

TEST(BaldllKivo, MissingOrBrokenTableGivesNoProjectile)
{
    for (const char* fixture : {"", "BrokenProjectiles.txt"}) {
        SCOPED_TRACE(fixture);
        LibraryCopy copy(fixture);
        const Library::Projectile p = copy.Lib().Find(1, 2, 3);
        EXPECT_NE(p.status, 0);
        EXPECT_NE(copy.Lib().Message().find("Geschosstabelle"), std::string::npos);
    }
}

// The table is opened as every file of a folder others may write: a pipe under its name is
// refused at once, not waited on, and so is another user's link to a table in the library's
// folder that everyone may write into (kept so: sticky); the user's own link is followed. Each look-up runs in a
// child that the bound ends should it wait.
TEST(BaldllKivo, TheTableIsOpenedByTheRuleOfSharedFolders)
{
    namespace fs = std::filesystem;
    const bool otherUser = test_support::CanActAsAnotherUser();
    const passwd* nobody = getpwnam("nobody");
    struct Row {
        const char* name;
        bool pipe;        // else a link to a good table
        bool foreignLink; // the link is another user's
        bool found;
    };
    const Row rows[] = {
        {"a pipe", true, false, false},
        {"another user's link", false, true, false},
        {"the user's own link", false, false, true},
    };
    for (const Row& row : rows) {
        if (row.foreignLink && !otherUser)
            continue;
        SCOPED_TRACE(row.name);
        LibraryCopy copy("");
        const std::string table = copy.File("baldll_kivo.txt");
        fs::permissions(fs::path(table).parent_path(), fs::perms::all | fs::perms::sticky_bit);
        if (row.pipe) {
            ASSERT_EQ(mkfifo(table.c_str(), 0666), 0);
        } else {
            const std::string good = copy.File("Privat.txt");
            fs::copy_file(test_support::DataFile("TestProjectiles.txt"), good);
            fs::create_symlink(good, table);
            if (row.foreignLink) {
                ASSERT_EQ(lchown(table.c_str(), nobody != nullptr ? nobody->pw_uid : 65534, static_cast<gid_t>(-1)), 0);
            }
        }
        const test_support::RBoundedRun run = test_support::RunRoutineBounded([&copy, &table] {
            const Library::Projectile p = copy.Lib().Find(1, 2, 3);
            if (p.status == 0)
                return 1;
            return copy.Lib().Message() == "Geschosstabelle nicht lesbar: " + table ? 0 : 2;
        });
        EXPECT_FALSE(run.Waited) << "the look-up waited on the pipe";
        EXPECT_EQ(run.ExitCode, row.found ? 1 : 0) << "1: found, 2: another message";
    }
}

// The table decides every level computed with it: it is read only when no other user can have
// put it there or changed it, as the library beside it is loaded. Another user's table in a
// folder everyone may write into, the user's own table that others may write, and one in a
// folder everyone may change give no projectile, and the message names the table and why.
TEST(BaldllKivo, ATableAnotherUserCanHavePutThereIsNotRead)
{
    namespace fs = std::filesystem;
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "another user's table needs root";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    struct Row {
        const char* name;
        fs::perms folder;
        fs::perms table;
        bool nobodys;
        std::string cause; // empty: the table is read
    };
    const fs::perms everyone = fs::perms::all | fs::perms::sticky_bit;
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
        fs::perms::others_read;
    const Row rows[] = {
        {"another user's table in a folder everyone may write into", everyone, readable, true,
         "(die Datei gehoert dem Benutzer nobody): "},
        {"the user's own table that others may write", everyone, readable | fs::perms::others_write, false,
         "(auch andere Benutzer duerfen die Datei aendern): "},
        {"the user's own table in a folder everyone may change", fs::perms::all, readable, false,
         "auf ihrem Weg duerfen auch andere Benutzer schreiben): "},
        {"the user's own table in a folder everyone may write into", everyone, readable, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LibraryCopy copy("TestProjectiles.txt");
        const std::string table = copy.File("baldll_kivo.txt");
        fs::permissions(table, row.table);
        if (row.nobodys) {
            ASSERT_EQ(chown(table.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        fs::permissions(fs::path(table).parent_path(), row.folder);
        const Library::Projectile p = copy.Lib().Find(1, 2, 3);
        char buffer[1024] = {};
        copy.Lib().mess(1, buffer, sizeof buffer - 1);
        const std::string message = buffer;
        if (row.cause.empty()) {
            EXPECT_EQ(p.status, 0) << message;
            EXPECT_EQ(p.v0, 800.0);
            continue;
        }
        EXPECT_NE(p.status, 0);
        EXPECT_EQ(p.v0, 0.0);
        EXPECT_EQ(message.rfind("Geschosstabelle nicht verwendet (", 0), 0U) << message;
        EXPECT_NE(message.find(row.cause + table + ". "), std::string::npos) << message;
    }
}

TEST(BaldllKivo, BadArgumentsAndMissingProjectile)
{
    Library lib(QUARVEL_BALLISTICS_LIBRARY);
    const Library::Projectile p = lib.Find(7501, 90, 1);
    ASSERT_EQ(lib.flumds(1, 0.0, 0.0, 0.0), 0);
    EXPECT_EQ(lib.Lay(p.v0, p.handle, 0.0, 0.0, 0.0, 0).status, 3);
    EXPECT_EQ(lib.Lay(p.v0, p.handle, 100.0, 0.0, 0.0, 2).status, 3);
    EXPECT_EQ(lib.Lay(-1.0, p.handle, 100.0, 0.0, 0.0, 0).status, 3);
    EXPECT_EQ(lib.Lay(p.v0, 99, 100.0, 0.0, 0.0, 0).status, 4);
    EXPECT_EQ(lib.Lay(p.v0, -1, 100.0, 0.0, 0.0, 0).status, 4);
    for (double altitude : {-500.1, 11000.1, std::nan("")})
        EXPECT_NE(lib.flumds(1, altitude, 0.0, 0.0), 0) << altitude;
    EXPECT_NE(lib.flumds(2, 0.0, 0.0, 0.0), 0);
    EXPECT_EQ(lib.flumds(1, -500.0, 0.0, 0.0), 0);
    EXPECT_EQ(lib.flumds(1, 11000.0, 0.0, 0.0), 0);
}

TEST(BaldllKivo, MessageBufferTakesAtMostLengthMinusOneBytes)
{
    Library lib(QUARVEL_BALLISTICS_LIBRARY);
    lib.Find(1, 1, 1); // leaves a message longer than four characters
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(lib.mess(1, buffer, 5), 0);
    EXPECT_EQ(std::string(buffer), lib.Message().substr(0, 4));
    EXPECT_EQ(buffer[5], 'x');
}

TEST(BaldllKivo, TheFourUnusedFunctionsAnswerMinusOne)
{
    Library lib(QUARVEL_BALLISTICS_LIBRARY);
    EXPECT_EQ(lib.flua1(), -1);
    EXPECT_EQ(lib.ktrafo(), -1);
    EXPECT_EQ(lib.recch(), -1);
    EXPECT_EQ(lib.copmess(), -1);
}

TEST(BaldllKivo, LongFlightsKeepAtMostTwoThousandRows)
{
    Library lib(QUARVEL_BALLISTICS_LIBRARY);
    const Library::Projectile p = lib.Find(2001, 5, 1);
    ASSERT_EQ(lib.flumds(1, 0.0, 0.0, 0.0), 0);
    const Library::Laying l = lib.Lay(p.v0, p.handle, 3000.0, 0.0, 0.0, 1);
    ASSERT_LE(l.status, 1) << lib.Message();
    EXPECT_GT(l.flightTime, 20.0);
    int32_t status = -1;
    const std::vector<Library::Row> rows = lib.Rows(status);
    EXPECT_EQ(status, 0);
    EXPECT_GE(rows.size(), 1000u);
    EXPECT_LE(rows.size(), 2000u);
    EXPECT_GT(rows.back().x, 3000.0);
}

} // namespace
