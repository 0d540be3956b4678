// Pairs per second of the propagation calculation over a 2 km section, in BASIC and in METEO,
// with 1 and with 8 jobs, each job in its own thread with its own section and calculator
// (the run's band grid, parameters, maps and meteo list shared, as in the kernel). Each pair
// goes through the job's steps: section, both top paths, the pair. With the global lock
// switched on, the ratio of the two rates shows whether anything in the inner loops
// serialises the jobs. Usage: dremo_pairs_bench [pairs per job]

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "acoustics/MeteoList.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "bench/common/BenchFiles.h"
#include "foundation/AkuFastTrig.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/OpMode.h"
#include "foundation/TextFile.h"
#include "foundation/ThreadMachine.h"
#include "foundation/WriteLine.h"
#include "kernel/engine/DremoCalcs.h"
#include "terrain/DhmMap.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

// Added where the area and the height map are set up in Measure. The pairs in Compute carry small
// coordinates (x from 200 to 2200) without these offsets.
constexpr double cW = 600000;
constexpr double cS = 200000;

using bench::BandTable;
using bench::WriteText;

// Written as param.txt, which site.lst names. TerrainTypeGrid 5 is tied to the column arithmetic
// in Measure: 2500 m at 5 m makes 501 columns, so a change here needs one there.
const char* cParams =
    "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nForestGrid 5\r\nRockGrid 10\r\n"
    "RtDeltaX 2\r\nMinDistRecBarr 0\r\nForestHeight 20\r\nReliefSmoothing 0\r\n"
    "OptimizeGndSeg 0\r\nHarmonoiseDist1Rmax 50\r\nHarmonoiseDist2Rmax 500\r\n"
    "HarmonoiseR1 0.1\r\nHarmonoiseR2 1\r\nHarmonoiseDist1Dsegm 20\r\n"
    "HarmonoiseDist2Dsegm 200\r\nHarmonoiseD1 1\r\nHarmonoiseD2 10\r\nNegZobstacles 1\r\n"
    "DeltaSlope 0.01\r\nAatmMilliBar 1013.25\r\nAatmGradCelsius 15\r\nAatmHumidityPercent 70\r\n"
    "CoherenceLoss 0\r\nAdditionalGroundReflections 1\r\nFoliageDistLimit 200\r\n"
    "WriteAbsMeteoProfiles 0\r\nLinLogProfilesHeight 50\r\nMeteoModify 0\r\nAatmMaxHeight 300\r\n"
    "PlotRelief 0\r\nPathDmin 0\r\nMaxDistance 5000\r\nMeteoDmin -10\r\nMeteoDmax 20\r\n"
    "SimpleMeteo 0\r\nSingleBarrierMaxAtt 20\r\nMultiBarrierMaxAtt 25\r\nBarrierUsePierce 0\r\n"
    "AatmMorePrecision 1\r\nAatmDelta 10\r\nAatmCorrBroadBand 1\r\nAatmOnlyBASIC 0\r\nLogSize 0\r\n";

// An upward-refracting situation (shadow zones behind the forest edge) with one air table
// per ground type.
std::unique_ptr<CMeteoList> Situation(const CFreqs& freqs, CFileValues& params)
{
    auto list = std::make_unique<CMeteoList>(freqs, params);
    std::vector<RLayerPair> layers{RLayerPair{-32767, -400}};
    // Steps of 50 up to 10000, then of 500; the last height is 29500, which still fits int16_t.
    // The value falls off with height: cm 50 gives -(20 + 200 / 1) = -220, cm 100 gives -153, cm
    // 29500 gives -21. The entries at -32767 and 32767 close the list at both ends, and the
    // heights stay in ascending order.
    for (int cm = 50; cm < 30000; cm += cm < 10000 ? 50 : 500)
        layers.push_back(RLayerPair{static_cast<int16_t>(cm),
                                    static_cast<int16_t>(-std::lround(20 + 200 / (cm / 100.0 + 0.5)))});
    layers.push_back(RLayerPair{32767, 0});
    list->mProfiles.resize(1);
    list->mProfiles[0].TopZ = 300;
    // All 72 entries hold the same layers, so it makes no difference to the load which of them a
    // pair uses.
    list->mProfiles[0].Rt.assign(72, RrtMeteo{layers, 1});
    list->MakeAirLookupBasic();
    // The ground map in Measure holds the values 0 and 1, hence a second table, equal to the
    // first.
    list->mAirLookup.push_back(list->mAirLookup.front());
    return list;
}

// What all jobs share. The members stand in the order Measure builds them, since later ones are
// constructed from earlier ones; destruction runs in reverse, so a user goes before what it refers
// to.
struct Run {
    std::unique_ptr<CFileNameProcessing> names;
    std::unique_ptr<CFreqs> freqs;
    std::unique_ptr<CGroundList> groundList;
    CKoordCheck area;
    std::unique_ptr<CGroundMap> map;
    std::unique_ptr<CDhmMap> dhm;
    std::unique_ptr<CMeteoListMulti> meteo;
};

// What one thread has to itself. The section is built on the relief and the calculator on the
// section, so this order matters for destruction too. The sum in check puts the results to use and
// lets runs be compared.
struct Job {
    std::unique_ptr<CGroundRelief> relief;
    std::unique_ptr<CGroundReliefSegmented> section;
    std::unique_ptr<CDremoCalcs> calcs;
    double check = 0;
};

// Pairs of one job: a source in the west, receivers 2 km east spread over 200 m.
void Compute(Job& job, const CMeteoList* meteo, int pairs, int jobIndex)
{
    for (int i = 0; i < pairs; ++i) {
        // Job 1, pair 2: (37 + 26) % 200 = 63, so the source lies at y 463 and the receiver at
        // 537. As 13 and 200 share no factor, 200 successive pairs take each y from 400 to 599
        // once, whatever the job index.
        const double y = 400 + (jobIndex * 37 + i * 13) % 200;
        job.section->SetSource(CV5{200, y, 2, 0, 0}, CV3{2200, 1000 - y, 4});
        // A null meteo means BASIC. The calculator was built on this section, so the relief of the
        // new pair has to be in place before the view paths are asked for.
        if (meteo)
            job.section->SetTheReliefMeteo();
        else
            job.section->SetTheReliefBasic();
        job.section->SaveTheRelief();
        job.calcs->GetDirectViewPath();
        job.calcs->GetDirectViewPathSave();
        CV5 s;
        CV3 r;
        // The calculation takes the end points as the section gives them back, not the coordinates
        // passed to SetSource.
        job.section->GetSrcRec(s, r);
        RDremoResult out;
        job.calcs->Calculate("", "Q", "E", meteo, CV3{s.x, s.y, s.z}, r, true, out, out);
        // One band from the middle is enough for the check; an empty result adds 0 instead of
        // being indexed.
        job.check += out.AgrBa.empty() ? 0 : out.AgrBa[out.AgrBa.size() / 2];
    }
}

// Builds the jobs one after another, then times only the threads, from before the first start to
// after the last join. The sum is added to check, so the caller starts it at 0. Eight jobs of 200
// pairs in 4 s give 1600 / 4 = 400.
double PairsPerSecond(Run& run, const CMeteoList* meteo, int jobs, int pairs, double& check)
{
    // Sized once and not grown afterwards, because the threads work on its elements by reference.
    std::vector<Job> all(static_cast<std::size_t>(jobs));
    for (Job& job : all) {
        job.relief = std::make_unique<CGroundRelief>(*run.names->mValues);
        job.section = std::make_unique<CGroundReliefSegmented>(
            *run.names->mValues, *run.dhm, nullptr, nullptr, *run.map, nullptr, *job.relief);
        job.calcs = std::make_unique<CDremoCalcs>(*run.freqs, false, *run.meteo, *job.section,
                                                  *run.names);
        // Runs on the calling thread before the clock starts, so first-use costs stay out of the
        // rate. Its one pair still counts in the job's check.
        Compute(job, meteo, 1, 0); // warm-up
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    // j is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&, j] { Compute(all[static_cast<std::size_t>(j)], meteo, pairs, j); });
    for (std::thread& t : threads)
        t.join();
    const auto end = std::chrono::steady_clock::now();
    for (const Job& job : all)
        check += job.check;
    return jobs * pairs / std::chrono::duration<double>(end - start).count();
}

// Sets up the shared data for one mode and prints one line of rates. The input files, the
// trigonometric table and the thread object must exist before the call.
void Measure(const std::string& folder, const char* mode, int pairs)
{
    Run run;
    COperationMode opMode;
    opMode.SetOperationMode(mode, "");
    run.names = std::make_unique<CFileNameProcessing>(nullptr, &opMode, folder + "/kernel",
                                                      folder + "/site.lst");
    RFreqsSources sources;
    sources.freqTableFile = folder + "/Frequenztabellen.txt";
    sources.opMode = &opMode;
    sources.params = run.names->mValues.get();
    run.freqs = std::make_unique<CFreqs>(sources, 2500);
    run.groundList = std::make_unique<CGroundList>(*run.names->mValues, "");
    RGroundTypeDef forest;
    forest.Name = "Wald";
    forest.TypeID = 7;
    forest.RhoV = 0.5;
    forest.Sigma = 100;
    // Pushed together with the definition to keep an entry in both lists.
    run.groundList->mDefs.push_back(forest);
    run.groundList->mUsed.push_back(true);
    run.area.SetArea(2500, 1000, false, cW, cS, 0);
    run.map = std::make_unique<CGroundMap>(*run.names, *run.groundList, run.area, run.area);
    run.map->InitMap(250000, 100000);
    // A forest block from 1200 m to 1500 m.
    for (std::size_t i = 0; i < run.map->mMap.size(); ++i) {
        // Cells lie row by row, 501 to a row. Columns 240 to 299 at 5 m are 1200 m to 1500 m; cell
        // 741, for instance, is column 240 of the second row and so forest.
        const std::size_t column = i % 501;
        run.map->mMap[i] = static_cast<uint8_t>(column >= 240 && column < 300 ? 1 : 0);
    }
    run.dhm = std::make_unique<CDhmMap>();
    run.dhm->CreateMap(cW, cS + 1000, cW + 2500, cS, 400, 25);
    run.dhm->SetToCornerCoordinates();
    run.meteo = std::make_unique<CMeteoListMulti>(*run.freqs, *run.names);
    const CMeteoList* meteo = nullptr;
    if (opMode.mMeteo) {
        // Cleared first so that front() is the situation made here. The list keeps ownership;
        // meteo only points into it and is valid as long as run.meteo is.
        run.meteo->mLists.clear();
        run.meteo->mLists.push_back(Situation(*run.freqs, *run.names->mValues));
        meteo = run.meteo->mLists.front().get();
    }
    double check1 = 0, check8 = 0;
    const double one = PairsPerSecond(run, meteo, 1, pairs, check1);
    const double eight = PairsPerSecond(run, meteo, 8, pairs, check8);
    // A ratio near 8 means the jobs do not hold each other up, given enough processors; near 1
    // they run in turn. With a multiple of 200 pairs both checks cover the same y values, warm-up
    // included, so they should agree.
    std::printf("%-6s 1 job: %9.1f pairs/s   8 jobs: %9.1f pairs/s   ratio %.2f   (check %.3f %.3f)\n",
                opMode.mMeteo ? "METEO" : "BASIC", one, eight, eight / one, check1 / pairs,
                check8 / (8.0 * pairs));
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is no number gives 0 and is raised to 1, as are negative counts.
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // A writable array, since mkdtemp puts the real name in place of the X's.
    char folderTemplate[] = "/tmp/dremo_pairs_bench.XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = folderTemplate;
    int code = 0;
    try {
        // After the first failure ok stays false and the remaining writes are skipped.
        bool ok = OpenWrite(gLogFile, folder + "/run.log");
        for (const char* input : {"/kernel", "/dtm.asc", "/sources.txt", "/receivers.txt"})
            ok = ok && WriteText(folder + input, "x\r\n");
        ok = ok && WriteText(folder + "/param.txt", cParams) &&
             WriteText(folder + "/site.lst",
                       "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                       "Empfaenger receivers.txt\r\n") &&
             WriteText(folder + "/Frequenztabellen.txt", BandTable());
        if (!ok)
            throw std::runtime_error("cannot write into " + folder);
        // Collects console output so that it does not mix with the printed rates.
        std::ostringstream console;
        SetConsoleStream(&console);
        gTrig = std::make_unique<Ctrigonom>(16384);
        gTrig->MakeTable();
        // The kernel's job threads run with the global lock live.
        gThreadsOn = true;
        gThreads = std::make_unique<CThreads>(8);
        std::printf("2 km pairs, RtDeltaX 2 m, %d pairs per job, %d processors\n", pairs,
                    ProcessorCount());
        Measure(folder, "B", pairs);
        Measure(folder, "M", pairs);
        // Every job thread has been joined inside Measure by now, so none can still be using the
        // lock.
        gThreads.reset();
        gThreadsOn = false;
        SetConsoleStream(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dremo_pairs_bench: %s\n", e.what());
        code = 1;
    }
    // The log lies in the folder, so it is closed before the removal, after a failed run too. An
    // error in closing is dropped and leaves the exit code as the measurement set it.
    try {
        gLogFile.Close();
    } catch (const std::exception&) {
    }
    ForceRemoveDir(folder);
    return code;
}
