// Tests of the receiver holder: the table reader on flat terrain (height modes, lifting below
// ground, the minimum height, coordinates in the other frame, missing points, empty tables)
// and the delete routines.

#include "acoustics/sited/Inputsreceiver.h"

#include <string>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "terrain/DtmMap.h"
#include "terrain/KoordCheck.h"

namespace {

using namespace acoustics_test;

constexpr double kFlatGround = 400.0;

// The receiver table: records "name TAB DK_HABS TAB OIDDS", each with one point.
std::string Table(const std::string& records)
{
    return "OBJECTID\tDK_HABS\tOIDDS\r\n" + records + "END\r\n";
}

std::string Record(const std::string& name, const std::string& mode, const std::string& point)
{
    return name + "\t" + mode + "\t7\r\n" + point + "\r\nEND\r\n";
}

class InputsreceiverTest : public ::testing::Test {
protected:
    InputsreceiverTest()
    {
        mTerrain.CreateMap(600000, 201000, 601000, 200000, kFlatGround, 10.0);
        mCheck.SetArea(1000, 1000, false, 600000, 200000, 0);
    }

    // Reads the table with the parameter text through a run's file names.
    bool Read(CReceivInputs& r, const std::string& table, const std::string& params = "")
    {
        mFile = mScratch.Write("receivers.txt", table);
        mParams = MakeParams(mScratch, params);
        return r.ReadInputs(mFile, mParams.get(), mTerrain, mCheck);
    }

    ScratchLog mScratch;
    CDtmMap mTerrain;
    CKoordCheck mCheck;
    std::unique_ptr<CFileValues> mParams;
    std::string mFile;
};

TEST_F(InputsreceiverTest, ReadsRelativeAndAbsoluteHeights)
{
    CReceivInputs r;
    ASSERT_TRUE(Read(r, Table(Record("E1", "NEIN", "600500\t200300\t4.0") +
                              Record("E2", "JA", "600550\t200310\t412.5") +
                              // LV95 coordinates on an LV03 map are moved over.
                              Record("E3", "0", "2600100\t1200200\t2"))));
    ASSERT_EQ(r.Receivers.size(), 3u);
    const RReceivInput& e1 = r.Receivers[0];
    EXPECT_EQ(e1.Name, "E1");
    EXPECT_EQ(e1.X, 500.0);
    EXPECT_EQ(e1.Y, 300.0);
    EXPECT_EQ(e1.Z, 4.0);
    EXPECT_EQ(e1.AbsHeight, kFlatGround + 4.0);
    EXPECT_EQ(r.Receivers[1].Z, 12.5);
    EXPECT_EQ(r.Receivers[1].AbsHeight, 412.5);
    EXPECT_EQ(r.Receivers[2].X, 100.0);
    EXPECT_EQ(r.MinX, 100.0);
    EXPECT_EQ(r.MaxX, 550.0);
    EXPECT_EQ(r.MinY, 200.0);
    EXPECT_EQ(r.MaxY, 310.0);
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_NE(mScratch.Text().find(Format(msg1499, {1})), std::string::npos);
}

TEST_F(InputsreceiverTest, LiftBelowGroundAndTheMinimumHeight)
{
    CReceivInputs r;
    try {
        Read(r, Table(Record("Hoch", "NEIN", "600500\t200300\t-0.2") +
                      Record("Tief", "NEIN", "600500\t200350\t-0.7")),
             "LiftRcvBelowGround -0.5\r\n");
        FAIL() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), Format(msg1480, {1, mFile}));
    }
    ASSERT_EQ(r.Receivers.size(), 2u);
    EXPECT_EQ(r.Receivers[0].Z, 0.001);
    EXPECT_NEAR(r.Receivers[0].AbsHeight, kFlatGround + 0.001, 1e-9);
    EXPECT_EQ(r.Receivers[1].Z, -0.7);
    const std::string log = mScratch.Text();
    EXPECT_NE(log.find(Format(msg1479, {"Hoch", 0.201})), std::string::npos);
    EXPECT_NE(log.find(Format(msg1158, {"Tief", -0.7})), std::string::npos);
    // Without a lift a receiver on the ground lies below 1 mm.
    CReceivInputs ground;
    EXPECT_THROW(Read(ground, Table(Record("Boden", "NEIN", "600500\t200300\t0"))), ERangeError);
}

TEST_F(InputsreceiverTest, TableFaults)
{
    CReceivInputs invalid;
    ASSERT_TRUE(Read(invalid, Table(Record("E1", "vielleicht", "600500\t200300\t4.0"))));
    EXPECT_EQ(invalid.Receivers[0].Z, 4.0); // taken as relative
    EXPECT_NE(mScratch.Text().find(Format(msg1482, {"E1", mFile})), std::string::npos);

    CReceivInputs empty;
    EXPECT_THROW(Read(empty, "OBJECTID\tDK_HABS\tOIDDS\r\nEND\r\n"), ERangeError);
    CReceivInputs noPoint;
    try {
        Read(noPoint, Table("E1\tNEIN\t7\r\nEND\r\n"));
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg1157.Text() + mFile);
    }
    CReceivInputs outside;
    EXPECT_THROW(Read(outside, Table(Record("Weit", "NEIN", "605000\t200300\t4"))), ERangeError);
    CReceivInputs missing;
    EXPECT_FALSE(missing.ReadInputs(mScratch.File("nichtda.txt"), nullptr, mTerrain, mCheck));
}

// A point's values by the one number rule: a decimal comma is a decimal point; a value that
// is no number or is missing is refused as missing coordinates, never a receiver at 0.
TEST_F(InputsreceiverTest, PointValuesReadByTheOneNumberRule)
{
    const struct {
        const char* point;
        bool refused;
        double z;
    } rows[] = {
        {"600500\t200300\t4,5", false, 4.5},
        {" 600500 \t200300\t4", false, 4.0},
        {"600500\t200300\tn/a", true, 0.0},
        {"600500\t200300\t", true, 0.0},
        {"600500\t200300", true, 0.0},
        {"600500\t200300\tNaN", true, 0.0},
        {"600500\t200300x\t4", true, 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.point);
        CReceivInputs r;
        try {
            Read(r, Table(Record("E1", "NEIN", row.point)));
            EXPECT_FALSE(row.refused);
            ASSERT_EQ(r.Receivers.size(), 1u);
            EXPECT_EQ(r.Receivers[0].Z, row.z);
        } catch (const EInOutError& e) {
            EXPECT_TRUE(row.refused) << e.what();
            EXPECT_EQ(e.what(), msg1157.Text() + mFile);
        }
    }
}

TEST_F(InputsreceiverTest, DeleteRoutines)
{
    CReceivInputs r;
    for (const char* name : {"A", "B", "C", "D"})
        r.Receivers.push_back(RReceivInput{name, "", 0, 0, 0, 0, false});
    r.MarkReceiverForDelete(1);
    r.MarkReceiverForDelete(3);
    r.MarkReceiverForDelete(7);
    r.DeleteMarkedReceivers();
    ASSERT_EQ(r.Receivers.size(), 2u);
    EXPECT_EQ(r.Receivers[0].Name, "A");
    EXPECT_EQ(r.Receivers[1].Name, "C");
    r.DeleteReceiver(0);
    r.DeleteReceiver(-1);
    r.DeleteReceiver(5);
    ASSERT_EQ(r.Receivers.size(), 1u);
    EXPECT_EQ(r.Receivers[0].Name, "C");
    EXPECT_EQ(r.GetHeaderDefinition(), "OBJECTID DK_HABS OIDDS");
}

} // namespace
