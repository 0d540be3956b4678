// The bundled example (examples/Schiessanlage) as the front end finds it in a run folder:
// the map picture against the terrain grid's own header (origin, extent, 2 m pixels, frame,
// grey relief), the surface types and meteo lists read by the browser's readers without a
// box and holding every identifier the project uses, and the annex-9 operating data naming
// every source of the project, the annex-7 operating data and limits, and the weather
// statistics of the program folder read by the weather dialog's readers. The project's
// values are taken from its bytes here.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/MeteoAreaShape.h"
#include "acoustics/MeteoSituationsList.h"
#include "acoustics/MeteoStatisticsShape.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "formats/OperationData.h"
#include "formats/geotiff/TIFFGraphic.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/BrowserLists.h"
#include "gui/core/FrmVersionState.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/tests/support/TextLines.h"

namespace {

namespace fs = std::filesystem;

std::string ExampleFolder()
{
    return fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").string() + "/";
}

double Number(const std::string& text)
{
    const std::string t = Trim(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == t.data() + t.size()) << text;
    return value;
}

// The values of one field in every element of a group, from the project's tagged text.
std::vector<std::string> FieldValues(const std::string& project, const std::string& group,
                                     const std::string& field)
{
    const std::string m = "\xA8";
    std::vector<std::string> values;
    std::string current;
    for (const std::string& line : test_support::TextLines(project)) {
        if (line.rfind(m + m + m, 0) == 0) {
            current = line.substr(3);
        } else if (current == group && line.rfind(m + field + m + "\t", 0) == 0) {
            std::string value = line.substr(field.size() + 3);
            if (!value.empty() && value.back() == '\xA8')
                value.pop_back();
            values.push_back(value);
        }
    }
    return values;
}

// The header of the ESRI grid: ncols, nrows, xllcorner, yllcorner, cellsize.
std::map<std::string, double> GridHeader(const std::string& file)
{
    std::map<std::string, double> header;
    const std::vector<std::string> lines = test_support::TextLines(test_support::ReadBytes(file));
    for (std::size_t i = 0; i < 6 && i < lines.size(); ++i) {
        const std::size_t blank = lines[i].find(' ');
        header[lines[i].substr(0, blank)] = Number(lines[i].substr(blank));
    }
    return header;
}

class ExampleFrontEndFiles : public testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        // The run folder as the run script makes it: the program folder with the project below.
        fs::copy(ExampleFolder() + "Programm", mTemp.File("run"), fs::copy_options::recursive);
        fs::copy(ExampleFolder() + "Projekt", mTemp.File("run/example"), fs::copy_options::recursive);
        mRun = mTemp.File("run/");
        mState = std::make_unique<CFrmVersionState>(mRun);
        mState->mKernelDir = mRun;
        mProject = test_support::ReadBytes(mRun + "example/Schiessanlage.wlp");
    }
    void TearDown() override { gLang = 0; }

    test_support::TempFolder mTemp{"example-front-end"};
    std::string mRun;
    std::unique_ptr<CFrmVersionState> mState;
    std::string mProject;
};

TEST_F(ExampleFrontEndFiles, MapPictureCoversTheTerrainIn2mPixels)
{
    ASSERT_EQ(FieldValues(mProject, "Globale_Daten", "Kartenbild"), std::vector<std::string>{"Kartenbild.tif"});
    ASSERT_EQ(FieldValues(mProject, "Globale_Daten", "Topo"), std::vector<std::string>{"Gelaende.txt"});
    std::map<std::string, double> grid = GridHeader(mRun + "example/Gelaende.txt");
    const double west = grid["xllcorner"], south = grid["yllcorner"];
    const double east = west + grid["ncols"] * grid["cellsize"];
    const double north = south + grid["nrows"] * grid["cellsize"];

    // The limits of the terrain as the map view hands them over: nothing of the picture
    // lies outside, so nothing is greyed.
    SetMapLimitsGrayed(TMapLimits{west - 10, north + 10, east + 10, south - 10});
    TTIFFGraphic picture;
    picture.LoadFromFile(mRun + "example/Kartenbild.tif");
    EXPECT_EQ(picture.OriginX(), west);
    EXPECT_EQ(picture.OriginY(), south);
    EXPECT_EQ(picture.OriginX(), std::floor(picture.OriginX())) << "whole metres";
    EXPECT_EQ(picture.OriginY(), std::floor(picture.OriginY()));
    EXPECT_EQ(picture.PixelSizeX(), 2.0);
    EXPECT_EQ(picture.PixelSizeY(), 2.0);
    EXPECT_EQ(picture.Width(), (east - west) / 2);
    EXPECT_EQ(picture.Height(), (north - south) / 2);
    EXPECT_FALSE(GeoTiffHasBeenLV95Adapted()) << "the picture is in the terrain's frame";
    // The map view at zoom 1 on a 1600 x 1200 screen: the main window is three browser widths
    // (276 pixels) wide, the picture must fit with room for the frame of the view.
    EXPECT_LE(picture.Width(), 3 * 276 - 20);
    EXPECT_LE(picture.Height(), 640);
    ASSERT_EQ(picture.Format(), TPixelFormat::Rgba32);

    const auto pixel = [&](int32_t c, int32_t r) {
        const uint8_t* p = picture.Row(r) + 4 * c;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> frame{0, 200, 200};
    const int32_t w = picture.Width(), h = picture.Height();
    for (int32_t i : {0, 1}) {
        SCOPED_TRACE(i);
        for (int32_t c : {0, 1, w / 2, w - 2, w - 1}) {
            EXPECT_EQ(pixel(c, i), frame);
            EXPECT_EQ(pixel(c, h - 1 - i), frame);
        }
        for (int32_t r : {0, 1, h / 2, h - 2, h - 1}) {
            EXPECT_EQ(pixel(i, r), frame);
            EXPECT_EQ(pixel(w - 1 - i, r), frame);
        }
    }
    // Inside: greys only. On the flat plain in the south-west the light from 45 degrees up
    // gives 60 + 190 sin 45 = 194.35.
    int32_t flat = 0;
    for (int32_t r = 2; r < h - 2; r += 7) {
        for (int32_t c = 2; c < w - 2; c += 7) {
            const std::vector<int> p = pixel(c, r);
            ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << c << " " << r;
            ASSERT_GE(p[0], 60);
            ASSERT_LE(p[0], 250);
            flat += p[0] == 194 ? 1 : 0;
        }
    }
    EXPECT_GT(flat, 1000) << "most of the plain is flat";
    EXPECT_EQ(pixel(20, h - 20), (std::vector<int>{194, 194, 194}));
}

TEST_F(ExampleFrontEndFiles, FrameColourIsNoPenColour)
{
    // The pens of the browser's groups and the default colour styles, as TColor values
    // (red in the low byte), and the named colours among them.
    const int64_t pens[] = {9402875, 16030987, 0xFF00FF, 8388863, 0x00FFFF, 4219088, 7913976, 4227327,
                            0x00FF00, 0x0000FF, 0xFF0000, 16728073, 255, 16711935, 16711808, 128,
                            9680639, 8421376, 32768, 33023, 16744448, 65280, 8421504, 8454143, 0};
    const int frame[3] = {0, 200, 200};
    for (int64_t pen : pens) {
        SCOPED_TRACE(pen);
        const int rgb[3] = {static_cast<int>(pen & 0xFF), static_cast<int>((pen >> 8) & 0xFF),
                            static_cast<int>((pen >> 16) & 0xFF)};
        int distance = 0;
        for (int i = 0; i < 3; ++i)
            distance = std::max(distance, std::abs(rgb[i] - frame[i]));
        EXPECT_GT(distance, 40) << "a pen too close to the frame colour";
    }
}

TEST_F(ExampleFrontEndFiles, ListsReadWithoutABoxAndHoldWhatTheProjectUses)
{
    test_support::ScriptedUi ui; // any question fails the test; OK boxes are recorded
    const std::vector<std::string> types = FieldValues(mProject, "Hindernis", "Oberfltyp");
    ASSERT_EQ(types.size(), 2u);
    const std::vector<std::string> meteoFiles = FieldValues(mProject, "Meteosituation", "MeteoFile");
    ASSERT_EQ(meteoFiles.size(), 3u);
    for (int32_t lang : {0, 1, 2}) {
        SCOPED_TRACE(lang);
        gLang = lang;
        Astring surfaces;
        EXPECT_TRUE(BrowserLists::LoadSurfaceTypes(mState.get(), surfaces));
        EXPECT_EQ(surfaces.size(), 4u);
        for (const std::string& type : types) {
            const int32_t index = BrowserLists::IndexByName(surfaces, type);
            EXPECT_EQ(BrowserLists::PartBeforeEquals(surfaces[static_cast<std::size_t>(index)]), type);
        }
        Astring meteo;
        EXPECT_TRUE(BrowserLists::LoadMeteoFileList(mState.get(), meteo));
        // The profiles of the project's three situations and of the statistics' fifteen classes.
        ASSERT_EQ(meteo.size(), 18u);
        for (const std::string& file : meteoFiles) {
            const int32_t index = BrowserLists::IndexByName(meteo, file);
            EXPECT_EQ(BrowserLists::PartBeforeEquals(meteo[static_cast<std::size_t>(index)]), file);
        }
        for (const std::string& entry : meteo) {
            EXPECT_FALSE(BrowserLists::PartAfterEquals(entry).empty()) << entry;
            EXPECT_TRUE(fs::exists(mRun + "meteo/" + BrowserLists::PartBeforeEquals(entry))) << entry;
        }
    }
    gLang = 1;
    Astring surfaces;
    BrowserLists::LoadSurfaceTypes(mState.get(), surfaces);
    EXPECT_EQ(surfaces[0], "1=B\xE9ton lisse") << "Windows-1252 bytes";
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
}

TEST_F(ExampleFrontEndFiles, AnnexNineFilesNameEverySource)
{
    COperationDataA9 data;
    data.LoadFile(mRun + "example/Schiessanlage_BetriebA9.txt");
    const std::vector<std::string> sources = FieldValues(mProject, "Quelle", "Name");
    ASSERT_EQ(data.Rows.size(), sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        EXPECT_EQ(data.Rows[i].Name, UpperCase(sources[i]));
        EXPECT_GE(data.Rows[i].Day, data.Rows[i].Evening);
    }
    // Every building of the project has a sensitivity level and a use the limit table knows.
    const std::vector<std::string> limits = test_support::TextLines(test_support::ReadBytes(mRun + "GrenzwerteA9.txt"));
    const std::vector<std::string> buildings = test_support::TextLines(test_support::ReadBytes(mRun + "example/Gebaeude.txt"));
    int32_t checked = 0;
    for (const std::string& line : buildings) {
        std::vector<std::string> f;
        for (std::size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
            tab = line.find('\t', start);
            f.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        }
        if (f.size() != 10 || f[0] == "OBJECTID")
            continue;
        bool known = false;
        for (const std::string& limit : limits)
            known = known || limit.find("\t" + f[6] + "\t" + f[9] + "\t") != std::string::npos;
        EXPECT_TRUE(known) << f[0];
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

TEST_F(ExampleFrontEndFiles, AnnexSevenFilesNameEverySourceAndEveryBuildingUse)
{
    COperationDataA7 data;
    data.LoadFile(mRun + "example/Schiessanlage_BetriebA7.txt");
    const std::vector<std::string> sources = FieldValues(mProject, "Quelle", "Name");
    ASSERT_EQ(data.Sources.size(), sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(data.Sources[i].Name, UpperCase(sources[i]));
    // The rifle shoots in category a, the pistol in b; half-days only where shots are.
    EXPECT_GT(data.Sources[0].Values[0], 0);
    EXPECT_GT(data.Sources[1].Values[1], 0);
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        float shots = 0;
        for (const RCategories& row : data.Sources)
            shots += row.Values[static_cast<std::size_t>(c)];
        EXPECT_EQ(shots > 0, data.WorkingDays.Values[static_cast<std::size_t>(c)] > 0) << c;
    }
    // The annex-7 limits are compared with the buildings' values as written: every building
    // finds its row with the use as the table has it.
    const std::string limits = test_support::ReadBytes(mRun + "GrenzwerteA7.txt");
    int32_t checked = 0;
    for (const std::string& line : test_support::TextLines(test_support::ReadBytes(mRun + "example/Gebaeude.txt"))) {
        std::vector<std::string> f;
        for (std::size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
            tab = line.find('\t', start);
            f.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        }
        if (f.size() != 10 || f[0] == "OBJECTID")
            continue;
        EXPECT_EQ(f[9], UpperCase(f[9])) << f[0];
        EXPECT_NE(limits.find("\t" + f[6] + "\t" + f[9] + "\t"), std::string::npos) << f[0];
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

TEST_F(ExampleFrontEndFiles, WeatherStatisticsFitTheProjectArea)
{
    // The weather dialog's reading order, on the statistics folder beside the front end.
    const std::string folder = mRun + "MeteoStat/";
    CMeteoAreaShape areas;
    CMeteoStatShape statistics;
    ASSERT_TRUE(areas.ReadMeteoAreaShp(folder + "Meteogebiete"));
    ASSERT_TRUE(statistics.ReadTemperatures(folder + "Temperatur.dbf"));
    ASSERT_TRUE(statistics.ReadHumidities(folder + "Feuchte.dbf"));
    ASSERT_TRUE(statistics.ReadWindsDay(folder + "WindDir-Tag.dbf"));
    ASSERT_TRUE(statistics.ReadWindsEve(folder + "WindDir-Abend.dbf"));
    ASSERT_TRUE(statistics.ReadFrequenciesDay(folder + "Haeuf-Tag.dbf"));
    ASSERT_TRUE(statistics.ReadFrequenciesEve(folder + "Haeuf-Abend.dbf"));
    ASSERT_TRUE(areas.MakeSortedIndexFrom(statistics));
    ASSERT_EQ(areas.mAreas.size(), 3U);

    // The terrain's rectangle selects the region of the range and its eastern neighbour.
    const std::map<std::string, double> grid = GridHeader(mRun + "example/Gelaende.txt");
    const double west = grid.at("xllcorner"), south = grid.at("yllcorner");
    areas.SetRectangle(west, south, west + grid.at("ncols") * grid.at("cellsize"),
                       south + grid.at("nrows") * grid.at("cellsize"));
    ASSERT_EQ(areas.mSelected.size(), 2U);
    const RMeteoAreaShape& home = areas.mAreas[static_cast<std::size_t>(areas.mSelected[0])];
    for (const std::string& koor : FieldValues(mProject, "Quelle", "Koor")) {
        const double x = Number(koor.substr(0, koor.find('\t')));
        EXPECT_TRUE(x > home.XMin && x < home.XMax) << koor;
    }
    EXPECT_NEAR(home.SHAPE_Area, (home.XMax - home.XMin) * (home.YMax - home.YMin), 1.0);

    // Every region's day and evening frequencies are shares of one; its situations hold them all.
    for (int32_t n = 0; n < static_cast<int32_t>(areas.mSelected.size()); ++n) {
        CMeteoSituationsList situations;
        ASSERT_TRUE(situations.MakeSituationsTable(n, areas, statistics));
        float day = 0, totalDay = 0, evening = 0, totalEvening = 0;
        int32_t count = 0;
        situations.SetSelections(100);
        situations.GetSums(day, totalDay, evening, totalEvening, count);
        EXPECT_NEAR(totalDay, 1.0, 0.001) << n;
        EXPECT_NEAR(totalEvening, 1.0, 0.001) << n;
        // Taking every situation up to a coverage of 100 % takes the whole day.
        EXPECT_NEAR(day, totalDay, 0.001) << n;
        EXPECT_GT(count, 15) << n;
        for (const RMeteoSituation& s : situations.mSituations) {
            EXPECT_GE(s.WindDir, 0.0f) << s.Name;
            EXPECT_LT(s.WindDir, 360.0f) << s.Name;
            EXPECT_GT(s.Temp, 0.0f) << s.Name;
            EXPECT_GT(s.RF, 50.0f) << s.Name;
            EXPECT_LT(s.RF, 100.0f) << s.Name;
        }
    }
}

} // namespace
