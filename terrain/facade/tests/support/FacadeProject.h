// Test support: the small fictional project of the front end's relief facade, written as
// files: a program folder with a kernel stand-in, its path file and tables, and a project
// folder with a 500 m x 500 m terrain (10 m cells, flat at 400 m unless a height function is
// given), a forest area, two buildings (one inside the shooting house, which a load removes),
// an obstacle ("Mauer" across x = 300, "Hecke" beside building A) and a shooting house.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Numbers.h"
#include "platform/tests/support/TempFolder.h"

namespace facade_test {

inline const std::string M = "\xA8";
constexpr double kWest = 600000;
constexpr double kSouth = 200000;
constexpr double kGround = 400;

// One element of a project group: field lines "NAME\tvalue", point lines beginning with TAB.
using Element = std::vector<std::string>;

inline std::string Group(const std::string& key, const std::vector<Element>& elements)
{
    std::string text = "\r\n" + M + M + M + key + "\r\n" + M + "N" + M + "\t" +
                       std::to_string(elements.size()) + "\r\n";
    for (const Element& element : elements) {
        text += "\r\n" + M + M + key + "\r\n";
        for (const std::string& line : element) {
            if (!line.empty() && line[0] == '\t') {
                text += line + "\r\n";
                continue;
            }
            const std::size_t tab = line.find('\t');
            text += M + line.substr(0, tab) + M + line.substr(tab) + "\r\n";
        }
    }
    return text;
}

inline std::string Abs(double x, double y)
{
    return FormatG(kWest + x) + "\t" + FormatG(kSouth + y);
}

// A wall's or hedge's point line: the position and a height of 3 m.
inline std::string VertexLine(double x, double y)
{
    std::string line = "\t";
    line += Abs(x, y);
    line += "\t3";
    return line;
}

// Point lines of a square (x, y the south-west corner) with a height.
inline std::string Square(double x, double y, double size, const std::string& height)
{
    std::string text;
    for (const auto& [px, py] : {std::pair{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}})
        text += Abs(px, py) + "\t" + height + "\r\n";
    return text;
}

inline std::string Write(const std::string& name, const std::string& bytes)
{
    test_support::WriteBytes(name, bytes);
    return name;
}

struct FacadeProject {
    std::string kernel;
    std::string project;
};

// The heights of the terrain grid: column c from the west, row r from the north.
using HeightOf = std::function<double(int c, int r)>;

// Writes the program folder `prog` and the project folder `proj` (both ending in "/").
inline FacadeProject WriteFacadeProject(const std::string& prog, const std::string& proj,
                                        const HeightOf& height = {})
{
    FacadeProject project;
    project.kernel = Write(prog + "quarvel_Kernel", "");
    Write(prog + "PathsQuarvel.txt",
          "Parameter param.txt\r\nWaffen Waffen.txt\r\nFrequenztabellen freqs.txt\r\n"
          "Flaechen-DB grounds.txt\r\nOberflaechentypen surf.txt\r\n"
          "Schallabsorption absorption.txt\r\nSchalldaemmung insulation.txt\r\n"
          "Oberflaechenstrukturen structures.txt\r\n");
    Write(prog + "Waffen.txt", "END\r\n");
    Write(prog + "freqs.txt", "END\r\n");
    Write(prog + "grounds.txt",
          "VALUE\tDESCR_DE\tSIGMA\tALBEDO\tHR\tA\tALPHA\tRHO_V\tHV\tS\tKAT\tTYPE_ID\r\n"
          "Wiese\tGras\t200\t0.2\t0.25\t0.15\t0.5\t0\t0\t0\tP\t3\r\nEND\r\n"
          "Wald\tMischwald\t100\t0.1\t0.3\t0.2\t0.6\t0.05\t20\t1\tW\t7\r\nEND\r\nEND\r\n");
    Write(prog + "surf.txt", "OBJECTID\tDK_SCHAABS\tDK_SCHADAE\tDK_OBFLST\tVALUE\tTYPE_ID\r\n"
                              "1\t10\t20\t30\tBeton\t101\r\nEND\r\nEND\r\n");
    Write(prog + "absorption.txt", "VALUE\tTYPE_ID\r\nA1\t10\r\nEND\r\nEND\r\n");
    Write(prog + "insulation.txt", "VALUE\tTYPE_ID\r\nB3\t20\r\nEND\r\nEND\r\n");
    Write(prog + "structures.txt", "VALUE\tTYPE_ID\r\nglatt\t30\r\nEND\r\nEND\r\n");
    Write(proj + "param.txt",
          "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nForestGrid 10\r\n"
          "RockGrid 10\r\nDxfMaxHeightGnd 100\r\nDxfMinHeightGnd 0\r\nInputTriage 0\r\n"
          "DxfMaxHeightEdges 50\r\nDxfMinHeightEdges 0\r\nMaxWarnPercent 10\r\n"
          "RtDeltaX 2\r\nMinDistRecBarr 0\r\nForestHeight 20\r\nReliefSmoothing 0\r\n"
          "OptimizeGndSeg 1\r\nHarmonoiseDist1Rmax 50\r\nHarmonoiseDist2Rmax 500\r\n"
          "HarmonoiseR1 0.1\r\nHarmonoiseR2 1\r\nHarmonoiseDist1Dsegm 20\r\n"
          "HarmonoiseDist2Dsegm 200\r\nHarmonoiseD1 1\r\nHarmonoiseD2 10\r\n"
          "NegZobstacles 1\r\nDeltaSlope 0.01\r\n");
    // 500 m x 500 m at 400 m, 10 m cells.
    std::string grid = "ncols 51\r\nnrows 51\r\nxllcorner 600000\r\nyllcorner 200000\r\n"
                       "cellsize 10\r\nNODATA_value -9999\r\n";
    for (int r = 0; r < 51; ++r) {
        for (int c = 0; c < 51; ++c) {
            if (c != 0)
                grid += ' ';
            grid += FormatG(height ? height(c, r) : kGround);
        }
        grid += "\r\n";
    }
    Write(proj + "dtm.asc", grid);
    Write(proj + "areas.txt", "OBJECTID\tDK_PFLTYP\r\nWald1\t7\r\n" + Square(300, 300, 50, "") +
                                   "END\r\nEND\r\n");
    // Building A beside the path; building B inside the shooting house.
    Write(proj + "bldg.txt",
          "OBJECTID\tDK_HABS\tDK_OBERFL\tGEMEINDE\tADRESSE\tES\tPLZ\tORT\tNUTZUNG\r\n"
          "A\tNO\t101\tDorf\tHauptstrasse 1\tII\t9999\tWeiler\tWohnen\r\n" +
          Square(200, 240, 10, "10") + "END\r\n"
          "B\tNO\t101\tDorf\tSchiessweg 2\tIII\t9999\tWeiler\tLager\r\n" +
          Square(305, 192, 6, "4") + "END\r\nEND\r\n");
    project.project = proj + "site.wlp";

    const std::string global = Group("Globale_Daten", {{"TOPO\tdtm.asc", "KARTENBILD\tmap.tif",
                                                         "PRIM\xE4RFL\xE4" "CHEN\tareas.txt",
                                                         "GEBAEUDE\tbldg.txt", "GENEIGTEFLAECHEN\t"}});
    // A wall across the path at x = 300 and one along building A's west side.
    const Element mauer{"NAME\tMauer", "OBERFLTYP\t101", "KOOR\t2", VertexLine(300, 230),
                        VertexLine(300, 260)};
    const Element hecke{"NAME\tHecke", "OBERFLTYP\t101", "KOOR\t2", VertexLine(199.5, 240),
                        VertexLine(199.5, 250)};
    const Element house{"NAME\tStand",    "BASEL\t" + Abs(300, 200) + "\t3",
                        "BASER\t" + Abs(320, 200), "TIEFE\t10",
                        "FIRSTX\t5",      "FIRSTH\t5",
                        "BLENDELX\t0",    "BLENDELH\t0",
                        "BLENDERX\t0",    "BLENDERH\t0",
                        "OBERFLTYPHAUS\t101", "OBERFLTYPBLENDEL\t101",
                        "OBERFLTYPBLENDER\t101"};
    Write(project.project, "Quarvel Projektdatei\r\n" + M + "Start" + M + "\r\n" + global +
                        Group("Hindernis", {mauer, hecke}) + Group("Hochblende", {}) +
                        Group("Sch\xFC" "tzenhaus", {house}) + Group("Kartenbild", {}));
    return project;
}

} // namespace facade_test
