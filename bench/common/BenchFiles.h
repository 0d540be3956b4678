// Input files the benchmarks write into their temporary folder: a text file written whole,
// and a band table of the 27 third octaves from 25 Hz, every band on in every mode.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The receiver counts a benchmark runs: its arguments, or 4,000 and 40,000 without any.
inline std::vector<int> CountsFromArguments(int argc, char** argv)
{
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {4000, 40000};
    return counts;
}

// A fresh folder "/tmp/<prefix>-XXXXXX"; empty (after a line on stderr) when it cannot be made.
inline std::string MakeBenchFolder(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return std::string();
    }
    return pattern;
}

// Seconds since `start` on the steady clock.
inline double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline bool WriteText(const std::string& name, const std::string& text)
{
    FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

inline std::string BandTable()
{
    const char* nominal[27] = {"25",   "31.5", "40",   "50",   "63",   "80",   "100",
                               "125",  "160",  "200",  "250",  "315",  "400",  "500",
                               "630",  "800",  "1000", "1250", "1600", "2000", "2500",
                               "3150", "4000", "5000", "6300", "8000", "10000"};
    std::string t = "NORMFREQ\tSWITCHBASIC\tSWITCHMETEO\tSWITCHFOREST\tSWITCHREFLECT\tAGRROCK\t"
                    "SCATCOEFROCK\tSCATCOEFROCK10M\tSCATCOEFROCK5M\tAGRFOREST\t"
                    "SOUNDINSULATION_B1\tSOUNDINSULATION_B2\tSOUNDINSULATION_B3\r\n";
    for (const char* f : nominal)
        t += std::string(f) + "\t1\t1\t1\t1\t-2\t0.1\t0.2\t0.3\t5\t30\t40\t50\r\n";
    return t + "END\r\n";
}

} // namespace bench
