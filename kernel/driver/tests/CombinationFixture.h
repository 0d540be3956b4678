// Test support of the combination units: a kernel folder with its path file and a band table
// of nine bands (200 Hz .. 1.25 kHz), a project with receivers, the run's names, a flat
// terrain, two weapons (a rifle with muzzle blast, projectile bang and detonation, a pistol),
// four source entries in two groups, two receivers and two weather situations; per-mode
// results are made by hand and written through the binary collector and its index.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/Freqs.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/meteo/MeteoLink.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "catalogues/Language.h"
#include "foundation/VersionInfo.h"
#include "foundation/tests/support/ScratchLog.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/OutputResultsBin.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/common/TeskFunc.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"
#include "runservices/VersionInfoQuarvel.h"
#include "terrain/DtmMap.h"

namespace combination_test {

namespace fs = std::filesystem;
using test_support::DataFile;

inline constexpr int kBands = 9;
inline const double kNominal[kBands] = {200, 250, 315, 400, 500, 630, 800, 1000, 1250};
// A-weighting of these bands as the standard tabulates it (IEC 61672-1).
inline const double kAw[kBands] = {-10.9, -8.6, -6.6, -4.8, -3.2, -1.9, -0.8, 0.0, 0.6};
inline constexpr double kStep = 0.005;
inline constexpr int kLength = 400;
inline constexpr double kX0 = 2600000.0;
inline constexpr double kY0 = 1200000.0;
// The rule line above and below the title block of the result files.
inline const std::string kRule62(62, '-');

// The values one mode stores for one pair; a missing pair has no entry.
struct RPair {
    double adiv = 40, aatm = 1, agr = -2, afol = 0;
    float lateral = 3, bottom = 5, transm = 4;   // one value for every band
    bool emptyBuild = false;                      // mAbuild left empty
    float cosEmission = 0.5F;
    float lesbb = 110.0F, charFreq = 500.0F;
    int32_t trajectory = -1;
    float eventTime = 0.2F;
    float lateralTime1 = -1.0F, lateralTime2 = -1.0F;
    float top = 0.0F, left = 0.0F, right = 0.0F;
    // METEO: the weather's extra attenuation per situation (AgesMeteo - Ages).
    std::vector<double> meteoDelta{2.0, -2.0};
    // When not empty: the weather's extra attenuation outside the 1 kHz band.
    std::vector<double> meteoDeltaOther;
    // FOREST: forest and rock levels (one value per band, 0 none); REFLECT: level.
    double forest = 0, rock = 0, reflect = 0;
};

inline double Energy(double level) { return std::pow(10.0, level / 10.0); }
inline double Level(double energy) { return 10.0 * std::log10(energy); }

// The A-weighted sum of band levels as the tests compute it: 0 when no band is above 0.
inline double ASum(const std::vector<double>& levels)
{
    bool any = false;
    double e = 0;
    for (int k = 0; k < kBands; ++k) {
        any = any || levels[k] + kAw[k] > 0.0;
        e += Energy(levels[k] + kAw[k]);
    }
    return any ? Level(e) : 0.0;
}

// Fast time weighting (1/8 s) over bins of mean square pressure, single precision as the
// sound level meter's recursion is defined; LAFmax less 0.05 dB.
inline double FastMax(const std::vector<float>& bins)
{
    float y = 0, m = 0;
    const float k = static_cast<float>(8.0 * kStep);
    for (float v : bins) {
        y = y + k * (v - y);
        m = std::max(m, y);
    }
    return m == 0 ? 0.0 : 10.0 * std::log10(m / 4e-10) - 0.05;
}

// The bin of a level arriving at t: 10^(L/10) p0^2 / step.
inline void AddArrival(std::vector<float>& bins, double level, float t)
{
    const double bin = std::floor(static_cast<double>(t) / kStep);
    if (bin < 0 || bin >= kLength) return;
    if (level > 0) bins[static_cast<std::size_t>(bin)] += static_cast<float>(Energy(level) * 4e-10 / kStep);
}

inline std::string Fmt71(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%7.1f", v);
    return buf;
}

inline std::string ReadAll(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The levels the tests expect for one event in one period, computed from the hand-made
// inputs without the code under test.
struct Expected {
    std::vector<double> ls, dc, ldir, ameteo, ltot;
    double aLdir = 0, aLtot = 0;
};

class CombinationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mProg = mLog.Folder() + "prog/";
        mProj = mLog.Folder() + "proj/";
        fs::create_directories(mProg + "data");
        fs::create_directories(mProj + "out");
        mKernel = mLog.Write("prog/quarvel_Kernel", "");
        for (const char* table : {"data/surf.txt", "data/absorption.txt", "data/insulation.txt",
                                  "data/structures.txt", "weapons.txt"}) {
            mLog.Write(std::string("prog/") + table, "x\r\n");
        }
        fs::copy_file(DataFile("freqs_9bands.txt"), mProg + "data/freq.txt");
        mLog.Write("prog/PathsQuarvel.txt",
                   "Parameter = param.txt\r\nFrequenztabellen = data\\freq.txt\r\n"
                   "Oberflaechentypen = data\\surf.txt\r\nSchallabsorption = data\\absorption.txt\r\n"
                   "Schalldaemmung = data\\insulation.txt\r\n"
                   "Oberflaechenstrukturen = data\\structures.txt\r\nWaffen = weapons.txt\r\n"
                   "OutDetailsPfad = out\r\n");
        for (const char* input : {"dtm.asc", "map.tif", "areas.txt", "bldg.txt", "slopes.txt"}) {
            mLog.Write(std::string("proj/") + input, "x\r\n");
        }
        const std::string m = "\xA8";
        const auto field = [&m](const std::string& name, const std::string& value) {
            return m + name + m + "\t" + value + "\r\n";
        };
        mLog.Write("proj/site.wlp",
                   "quarvel project\r\n" + m + "Start" + m + "\r\n\r\n" + m + m + m +
                       "Globale_Daten\r\n" + field("N", "1") + "\r\n" + m + m +
                       "Globale_Daten\r\n" + field("TOPO", "dtm.asc") +
                       field("KARTENBILD", "map.tif") +
                       field("PRIM\xE4RFL\xE4" "CHEN", "areas.txt") + field("GEBAEUDE", "bldg.txt") +
                       field("GENEIGTEFLAECHEN", "slopes.txt") + "\r\n" + m + m + m +
                       "Quelle\r\n" + field("N", "0") + "\r\n" + m + m + m + "Empfangspunkt\r\n" +
                       field("N", "2") + "\r\n" + m + m + "Empfangspunkt\r\n" + field("NAME", "E1") +
                       field("GEB\xE4UDE", "Haus 7") + field("KOOR", "2600300\t1200250\t4") +
                       "\r\n" + m + m + "Empfangspunkt\r\n" + field("NAME", "E2") +
                       field("GEB\xE4UDE", "") + field("KOOR", "2600500\t1200500\t1.5") + "\r\n");
        WriteParams("");
    }

    void TearDown() override { gLang = 0; }

    // The parameter file: the combination's switches, the time grid, and `extra` lines.
    void WriteParams(const std::string& extra)
    {
        mLog.Write("proj/param.txt",
                   "FileNameNumbers 0\r\nAatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\n"
                   "AatmHumidityPercent 70\r\nTeskTimeResponseStep 0.005\r\n"
                   "TeskTimeResponseLength 400\r\n" + extra);
    }
    std::string Switches(int details, int timeResponse, int reflectWithMeteo, int minMax) const
    {
        return "TeskWriteDetailsP " + std::to_string(details) + "\r\nTeskWriteDetailsR 1\r\n" +
               "TeskWriteTimeResponse " + std::to_string(timeResponse) + "\r\nREFLECTwithMETEO " +
               std::to_string(reflectWithMeteo) + "\r\nTeskWriteInternalData 0\r\nResMeteoMinMax " +
               std::to_string(minMax) + "\r\n";
    }

    // The run's names for run kind and modes (the first mode current), the band grid, the
    // weapons, the sources, the receivers and the terrain.
    void Start(const std::string& kind, const std::string& modes)
    {
        ASSERT_TRUE(mOpMode.SetOperationMode(kind, modes));
        mNames = std::make_unique<CFileNameProcessingQuarvel>(nullptr, &mOpMode, mKernel,
                                                              mProj + "site.wlp");
        std::string error;
        ASSERT_TRUE(mNames->Check(error)) << error;
        mNames->mVersionInfo = &mInfo;
        mFreqs = std::make_unique<CFreqs>(*mNames, 2500);
        ASSERT_EQ(mFreqs->mNbands, kBands);
        mProgress = std::make_unique<CProgressCounter>(*mNames);
        mTerrain.CreateMap(kX0, kY0 + 600, kX0 + 600, kY0, 450.0, 10.0);

        RTeskInput rifle;
        rifle.ID = "G90";
        rifle.Msp = 1;
        rifle.Le.assign(kBands, 100.0);
        rifle.CoefA.assign(kBands, 2.0);
        rifle.CoefB.assign(kBands, 1.0);
        rifle.CoefC.assign(kBands, 0.0);
        rifle.CoefD.assign(kBands, 0.0);
        rifle.CoefE.assign(kBands, 0.0);
        rifle.Dsp.assign(kBands, 90.0);
        RTeskInput pistol = rifle;
        pistol.ID = "P75";
        pistol.Le.assign(kBands, 95.0);
        pistol.CoefA.assign(kBands, 0.0);
        pistol.CoefB.assign(kBands, 0.0);
        mWeapons.Weapons() = {rifle, pistol};

        mSources = std::make_unique<CSourceInputsQuarvel>(*mFreqs);
        const double r2 = std::sqrt(0.5);
        AddEntry("Stand A", 0, 0, {100, 200, 1.5}, {r2, 0, r2});
        AddEntry("Stand A", 0, 1, {100, 200, 1.5}, {r2, 0, r2});
        AddEntry("Stand A", 0, 2, {400, 200, 0.0}, {r2, 0, r2});
        AddEntry("Stand B", 1, 0, {150, 300, 1.2}, {0, 1, 0});
        RBallistPoint p;
        for (int i = 0; i < 4; ++i) {
            p.Px = 100 + 50 * i;
            p.Py = 200;
            p.Pz = 1.5 + i;
            p.GroundHeight = 450;
            mSources->Shots[1].Trajectory.push_back(p);
        }
        mSources->ProjectSourceCount = 2;

        mReceivers = std::make_unique<CReceivInputs>();
        mReceivers->Receivers = {{"E1", "Haus 7", 454, 300, 250, 4, false},
                                 {"E2", "", 451.5, 500, 500, 1.5, false}};
        mLinks = {Link("Mit", 0.6, 0.5, 0.0), Link("Gegen", 0.4, 0.5, 0.0)};
    }

    // A new run on the parameter file as it stands now.
    void Restart(const std::string& kind, const std::string& modes)
    {
        mProgress.reset();
        mNames.reset();
        mOpMode = COpModeQuarvel();
        Start(kind, modes);
    }

    static RMeteoLinkData Link(const std::string& name, double day, double eve, double night)
    {
        RMeteoLinkData l;
        l.Name = name;
        l.FreqDay = day;
        l.FreqEvening = eve;
        l.FreqNight = night;
        return l;
    }

    void AddEntry(const std::string& name, int32_t weapon, int32_t kind, CV5 at, CV3 dir)
    {
        RSourceInput s;
        s.Name = name;
        s.Polypoints = {at};
        mSources->Sources.push_back(s);
        RSourceInputQuarvel q;
        q.WeaponIndex = weapon;
        q.ReportType = kind;
        q.MuzzleDir = dir;
        mSources->Shots.push_back(q);
    }

    // One mode's record of a pair.
    std::unique_ptr<CLineResultTesk> Record(int32_t mode, int32_t entry, int32_t receiver,
                                            const RPair& v) const
    {
        auto r = std::make_unique<CLineResultTesk>();
        const int situations = mode == 1 ? static_cast<int>(v.meteoDelta.size()) : 1;
        r->MiniumInit(situations);
        r->SrcName = mSources->Sources[static_cast<std::size_t>(entry)].Name;
        r->RcvName = mReceivers->Receivers[static_cast<std::size_t>(receiver)].Name;
        r->SrcIndex = entry;
        r->RcvIndex = receiver;
        r->Complete = true;
        r->mCosEmission = v.cosEmission;
        r->mLesbb = v.lesbb;
        r->mCharFreq = v.charFreq;
        r->mTrajectoryIndex = v.trajectory;
        r->mEventTime = v.eventTime;
        r->mLateralTime1 = v.lateralTime1;
        r->mLateralTime2 = v.lateralTime2;
        r->mLateralValue1 = v.top;
        r->mLateralValue2 = v.left;
        r->mLateralValue3 = v.right;
        r->mAlateral.assign(kBands, v.lateral);
        r->mAbottom.assign(kBands, v.bottom);
        r->mAtransm.assign(kBands, v.transm);
        if (!v.emptyBuild) r->mAbuild.assign(kBands, 0.0F);
        for (int s = 0; s < situations; ++s) {
            RDremoResultMeteo& entryS = r->Meteo[static_cast<std::size_t>(s)];
            entryS.Name = s < static_cast<int>(mLinks.size()) ? mLinks[static_cast<std::size_t>(s)].Name
                                                              : "S" + std::to_string(s);
            RDremoResult& rec = entryS.Results[0];
            const AReal n(kBands, 0.0);
            rec.L1m = n;
            rec.Adiv.assign(kBands, v.adiv);
            rec.Aatm.assign(kBands, v.aatm);
            rec.AgrBa.assign(kBands, v.agr);
            rec.Afol.assign(kBands, v.afol);
            rec.Ages.assign(kBands, v.adiv + v.aatm + v.agr + v.afol);
            rec.AatmMeteo = n;
            rec.AgrBaMeteo = n;
            rec.AfolMeteo = n;
            rec.AgesMeteo = n;
            if (mode == 1) {
                const auto si = static_cast<std::size_t>(s);
                for (int k = 0; k < kBands; ++k) {
                    const bool other = k != 7 && !v.meteoDeltaOther.empty();
                    rec.AgesMeteo[static_cast<std::size_t>(k)] =
                        v.adiv + v.aatm + v.agr + v.afol + (other ? v.meteoDeltaOther[si] : v.meteoDelta[si]);
                }
            }
            if (mode == 2) {
                rec.Afol.assign(kBands, v.forest);
                rec.Ages.assign(kBands, v.rock);
            }
            if (mode == 3) {
                rec.Ages.assign(kBands, -v.reflect);
            }
        }
        return r;
    }

    // Writes every selected mode's results of the pairs through the collector and its index,
    // mode by mode as the kernel does, and leaves the names in their final state.
    void WriteModes(const std::map<std::pair<int, int>, RPair>& pairs)
    {
        const int32_t entries = static_cast<int32_t>(mSources->Sources.size());
        const int32_t receivers = static_cast<int32_t>(mReceivers->Receivers.size());
        do {
            const int32_t mode = mOpMode.mBasic ? 0 : mOpMode.mMeteo ? 1 : mOpMode.mForest ? 2 : 3;
            COutputResultsNdx index(entries, receivers);
            CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
            collector.AttachIndex(index);
            for (const auto& [key, values] : pairs) {
                collector.AddResult(Record(mode, key.first, key.second, values));
            }
            collector.WriteAll();
            collector.WriteIndex(mNames->mNdxFile);
            mOpMode.SetNextMode();
            mNames->ConvertRunModeToOutFileNames();
        } while (mOpMode.mBasic || mOpMode.mMeteo || mOpMode.mForest || mOpMode.mReflect);
    }

    // The expected levels of entry e at receiver r in a period with situation weights w.
    // No weights: a run without weather periods (Ldir is the level without weather).
    // `reflect`: the reflected level v.reflect joins Ltot.
    Expected Expect(int e, const RPair& v, const std::vector<double>& w, bool reflect = false) const
    {
        Expected x;
        const int kind = mSources->Shots[static_cast<std::size_t>(e)].ReportType;
        const int weapon = mSources->Shots[static_cast<std::size_t>(e)].WeaponIndex;
        x.dc.assign(kBands, 0.0);
        if (kind == 1) {
            AReal bang;
            TeskFunc::BangSpectrum(*mFreqs, bang, v.lesbb, v.charFreq);
            x.ls.assign(bang.begin(), bang.end());
        } else {
            x.ls.assign(kBands, kind == 2 ? 90.0 : weapon == 0 ? 100.0 : 95.0);
            if (kind == 0 && weapon == 0) x.dc.assign(kBands, 2.0 + 1.0 * v.cosEmission);
        }
        const double screen = std::min({v.lateral, v.bottom, v.transm});
        double total = 0;
        for (double s : w) total += s;
        for (int k = 0; k < kBands; ++k) {
            const double q = x.ls[k] + x.dc[k] - v.adiv - v.aatm - v.agr - v.afol - screen;
            double e2 = 0;
            for (std::size_t l = 0; l < w.size(); ++l) e2 += w[l] / total * Energy(q - v.meteoDelta[l]);
            const double ldir = w.empty() ? q : Level(e2);
            x.ldir.push_back(ldir);
            x.ameteo.push_back(w.empty() ? 0.0 : q - ldir);
            const double refl = reflect ? v.reflect : 0.0;
            x.ltot.push_back(ldir > 0 || refl > 0 ? Level(Energy(ldir) + 2.0 + Energy(refl)) : 0.0);
        }
        x.aLdir = ASum(x.ldir);
        x.aLtot = ASum(x.ltot);
        return x;
    }

    static double Lin(const std::vector<double>& v)
    {
        double e = 0;
        bool any = false;
        for (double x : v) {
            e += Energy(x);
            any = any || x > 0;
        }
        return any ? Level(e) : 0.0;
    }

    // LAE of the three kinds, the weapon's LAE and LAFmax of a group at a receiver.
    struct GroupLevels {
        double lae[3] = {0, 0, 0};
        double total = 0, lafMax = 0, elevation = 0;
    };
    GroupLevels Group(const std::vector<int>& entries, const std::vector<RPair>& values,
                      const std::vector<double>& w, bool reflect = false) const
    {
        GroupLevels g;
        std::vector<float> bins(kLength, 0.0F);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int e = entries[i];
            const RPair& v = values[i];
            const Expected x = Expect(e, v, w, reflect);
            const int kind = mSources->Shots[static_cast<std::size_t>(e)].ReportType;
            g.lae[kind] = x.aLtot;
            if (kind <= 1) {
                const CV3& d = mSources->Shots[static_cast<std::size_t>(e)].MuzzleDir;
                g.elevation = std::atan2(d.z, std::hypot(d.x, d.y)) * 180.0 / M_PI;
            }
            AddArrival(bins, x.aLdir, v.eventTime);
            if (reflect) AddArrival(bins, ASum(std::vector<double>(kBands, v.reflect)), v.eventTime);
        }
        g.total = Level(Energy(g.lae[0]) + Energy(g.lae[1]) + Energy(g.lae[2]));
        g.lafMax = FastMax(bins);
        return g;
    }

    test_support::ScratchLog mLog{"kernel-driver"};
    std::string mProg, mProj, mKernel;
    CVersionInfoQuarvel mInfo;
    COpModeQuarvel mOpMode;
    std::unique_ptr<CFileNameProcessingQuarvel> mNames;
    std::unique_ptr<CFreqs> mFreqs;
    std::unique_ptr<CProgressCounter> mProgress;
    CDtmMap mTerrain;
    CTeskDatabase mWeapons;
    std::unique_ptr<CSourceInputsQuarvel> mSources;
    std::unique_ptr<CReceivInputs> mReceivers;
    AMeteoLinkData mLinks;
};

} // namespace combination_test
