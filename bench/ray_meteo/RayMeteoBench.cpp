// Time per meteo correction of one 2 km pair at RtDeltaX 2 m (1001 relief samples) over a
// hilly section with a ridge, once under a downward-refracting (favourable) and once under
// an upward-refracting (shadow-zone) profile; the gradient tables have 600 height layers,
// so that a look-up walking from the start of the table instead of the previous index
// would show. Prints microseconds per call. Usage: ray_meteo_bench [calls per case]

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/MeteoList.h"
#include "bench/common/BenchFiles.h"
#include "foundation/AkuFastTrig.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/OpMode.h"
#include "foundation/TextFile.h"
#include "kernel/engine/ray_imp.h"

namespace {

using bench::BandTable;
using bench::WriteText;

// Every wind-angle table: layers of 50 cm up to 100 m, then of 5 m up to 300 m, with a
// gradient falling off with height like a logarithmic profile's (sign +1 favourable).
void FillTables(CMeteoList& list, int sign)
{
    // Heights are int16_t centimetres, so entries of -32767 and 32767 enclose the real layers and
    // some entry covers whatever height is looked up. Between them lie 199 layers from 0.5 m to
    // 99.5 m and 40 from 100 m to 295 m.
    std::vector<RLayerPair> layers{RLayerPair{-32767, static_cast<int16_t>(sign * 400)}};
    for (int cm = 50; cm < 30000; cm += cm < 10000 ? 50 : 500) {
        const double z = cm / 100.0;
        // The sign is applied after rounding, so the two tables mirror each other exactly: at 0.5
        // m the value is 20 + 200 / 1 = 220 or -220, at 100 m it is 22 or -22.
        layers.push_back(RLayerPair{static_cast<int16_t>(cm),
                                    static_cast<int16_t>(sign * std::lround(20 + 200 / (z + 0.5)))});
    }
    layers.push_back(RLayerPair{32767, 0});
    list.mProfiles.resize(1);
    list.mProfiles[0].TopZ = 300;
    // All 72 entries get the same layers, so the result does not depend on which of them the
    // direction of the pair selects.
    list.mProfiles[0].Rt.assign(72, RrtMeteo{layers, static_cast<uint8_t>(sign > 0 ? 2 : 1)});
}

// The ridge is a bell 25 m high centred on x = 900, down to 1/e of its height 60 m to either side.
// At x = 0 it adds practically nothing and the height is 400; at x = 900 it is about 416.6.
double Terrain(double x)
{
    const double ridge = (x - 900) / 60;
    return 400 + 10 * std::sin(x / 170) + 25 * std::exp(-ridge * ridge);
}

// Returns the mean over calls, which must be at least 1 because it is the divisor. The first
// correction runs before the clock starts, so one-time work such as growing out is not counted.
double MicrosecondsPerCall(CMeteoRaytracingImp& imp, const CMeteoList& list, int calls,
                           double& check)
{
    AReal out;
    imp.CalcMeteoEffect(list, CV3{0, 0, 0}, CV3{2000, 0, 0}, out);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        imp.CalcMeteoEffect(list, CV3{0, 0, 0}, CV3{2000, 0, 0}, out);
    const auto end = std::chrono::steady_clock::now();
    // Handing one value of the last result to the caller, who prints it, keeps the work observable
    // and shows whether the two profiles really gave different corrections.
    check = out.empty() ? 0 : out[out.size() / 2];
    return std::chrono::duration<double, std::micro>(end - start).count() / calls;
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, and the lower bound of 1 keeps the later division
    // valid.
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char folderTemplate[] = "/tmp/ray_meteo_bench.XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = folderTemplate;
    const std::string paramFile = folder + "/params.txt";
    const std::string tableFile = folder + "/Frequenztabellen.txt";
    int code = 0;
    try {
        // The chain stops at the first failure, and the exception leads to the clean-up below
        // instead of leaving the folder behind.
        if (!OpenWrite(gLogFile, folder + "/run.log") ||
            !WriteText(paramFile, "AatmMilliBar 1013.25\r\nAatmGradCelsius 15\r\n"
                                  "AatmHumidityPercent 70\r\nFlowResSigma 200\r\nRtDeltaX 2\r\n"
                                  "MeteoModify 0\r\nWriteAbsMeteoProfiles 0\r\nAatmMaxHeight 300\r\n"
                                  "AatmDelta 10\r\nLinLogProfilesHeight 50\r\nLogSize 0\r\n") ||
            !WriteText(tableFile, BandTable()))
            throw std::runtime_error("cannot write into " + folder);
        bool anyRead = false;
        CFileValues params(paramFile, anyRead);
        COperationMode mode;
        mode.SetOperationMode("M", "");
        RFreqsSources sources;
        sources.freqTableFile = tableFile;
        // The sources hold plain pointers, so mode and params are declared before freqs and
        // outlive it.
        sources.opMode = &mode;
        sources.params = &params;
        CFreqs freqs(sources, 2500);
        gTrig = std::make_unique<Ctrigonom>(16384);
        gTrig->MakeTable();

        CGroundRelief relief(params);
        relief.SetRelief(CV5{0, 0, Terrain(0) + 2, 0, 0}, CV3{2000, 0, Terrain(2000) + 4});
        // SetRelief comes first because the loop relies on the count and step found in relief
        // afterwards. With a step of 2 m, sample 450 lies at x = 900, on the centre of the ridge.
        for (int32_t i = 0; i < relief.mCount; ++i) {
            relief.mH[i] = Terrain(i * relief.mStep);
            relief.mSigma[i] = 200;
            relief.mGnd[i] = 0;
        }
        CMeteoList favourable(freqs, params), unfavourable(freqs, params);
        FillTables(favourable, +1);
        FillTables(unfavourable, -1);
        RBarrierLimits limits;
        limits.SingleBarrierMaxAtt = 20;
        limits.MultiBarrierMaxAtt = 25;
        CMeteoRaytracingImp imp(freqs, 0, limits, RMeteoRange{-10, 20, false}, 0, relief);

        double down = 0, up = 0;
        const double tDown = MicrosecondsPerCall(imp, favourable, calls, down);
        const double tUp = MicrosecondsPerCall(imp, unfavourable, calls, up);
        std::printf("pair 2000 m, RtDeltaX %g m, %d samples, %d calls per case\n", relief.mStep,
                    relief.mCount, calls);
        std::printf("favourable:   %10.1f us per CalcMeteoEffect (mid-band correction %.2f dB)\n",
                    tDown, down);
        std::printf("unfavourable: %10.1f us per CalcMeteoEffect (mid-band correction %.2f dB)\n",
                    tUp, up);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ray_meteo_bench: %s\n", e.what());
        code = 1;
    }
    // The log lies inside the folder, so it is closed before the folder is removed. A failing
    // close must neither prevent the removal nor change the exit code.
    try {
        gLogFile.Close();
    } catch (const std::exception&) {
    }
    ForceRemoveDir(folder);
    return code;
}
