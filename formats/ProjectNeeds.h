// Which groups and fields of a project each program and run reads: the one table every
// program asks, so that a file lacking a group or a field gets one verdict from all of them.
//
// The calculation kernel reads "Globale_Daten" (the run's file names), then the sources, the
// receiver points (a point run "P") or the noise map (a raster run "R"), the obstacles, the
// high screens, the shooting houses and, in a run with METEO ("M"), the weather situations.
// The modes BASIC, FOREST and REFLECT ("B", "F", "R") read nothing more of the project. A
// group a run reads must be there, and every element of it must hold the group's required
// fields. The weather situations are judged in runs without weather too when the file holds
// them (their field lines, not their being there), so that every run of a project takes or
// refuses the same situations. The multi-run driver checks a project as its tasks' kernels
// read it: it asks the kernel's table for its run.
//
// The GIS export and the front end read every group of a project, in the order of the front
// end's pages (global data, receiver points, sources, shooting houses, high screens,
// obstacles, noise map, weather situations): a project lacking one of them is refused in
// the front end's words ("Die Projektdatei endet, bevor die Gruppe '...' beginnt").
//
// Group keys and field keys are Windows-1252 bytes; field keys are written in upper case
// (only a to z fold), "*" after a key marks a field an element may lack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ProjectText.h"

class Alangu;

// The groups and their fields as the programs read them.
namespace project_groups {
inline constexpr std::string_view kGlobalData = "Globale_Daten";
inline constexpr std::string_view kDefsGlobalData = "TOPO KARTENBILD PRIM\xE4RFL\xE4" "CHEN GEBAEUDE GENEIGTEFLAECHEN*";
inline constexpr std::string_view kSources = "Quelle";
inline constexpr std::string_view kDefsSources = "NAME KOOR ZIEL WAFFE";
inline constexpr std::string_view kReceivers = "Empfangspunkt";
inline constexpr std::string_view kDefsReceivers = "NAME GEB\xE4UDE KOOR";
inline constexpr std::string_view kNoiseMap = "L\xE4rmkarte";
inline constexpr std::string_view kDefsNoiseMap = "NAME RASTER H\xFC" "BODEN KOOR";
inline constexpr std::string_view kObstacles = "Hindernis";
inline constexpr std::string_view kScreens = "Hochblende";
inline constexpr std::string_view kDefsWalls = "NAME OBERFLTYP KOOR";
inline constexpr std::string_view kHouses = "Sch\xFCtzenhaus";
inline constexpr std::string_view kDefsHouses =
    "NAME BASEL BASER TIEFE FIRSTX FIRSTH BLENDELX BLENDELH BLENDERX BLENDERH "
    "OBERFLTYPHAUS OBERFLTYPBLENDEL OBERFLTYPBLENDER";
inline constexpr std::string_view kWeather = "Meteosituation";
inline constexpr std::string_view kDefsWeather =
    "NAME METEOFILE WINDRICHTUNG HAEUF_TAG HAEUF_ABEND HAEUF_NACHT TEMP_10M RF_10M";
} // namespace project_groups

// The values of a field line, or of each point line after it, as a run reads them: how many
// it reads, which must be given, and the range of each. A value past those read that is given
// is refused (every program would take the first and leave it); an empty value or "NaN" is
// not given.
struct RValueRange {
    double Low = 0.0;
    double High = 0.0;
    bool Whole = false; // a whole number (a count)
};

struct RFieldValues {
    std::string_view Group;
    std::string_view Field; // upper case
    bool PointLines = false; // the rule of its point lines, not of its own line
    std::size_t Read = 0;     // the values read; 0: as many as the line holds
    std::size_t Required = 0; // the first values that must be given
    // The required values are given all or none: a place not given is one the run does
    // without (a source's position or target), one given in part is refused.
    bool AllOrNone = false;
    std::vector<RValueRange> Ranges; // value i's range; past the last, the last
};

// The rules of every value a run reads, group by group in the table's order.
const std::vector<RFieldValues>& ProjectValueRules();
// The rule of a field (its own line, or its point lines); null for a field read as text.
const RFieldValues* ProjectFieldValues(std::string_view groupKey, std::string_view fieldKey, bool pointLines);

// The least elements a run needs of a group it reads, and whether it takes more than that
// (the global data and the noise map are one element): 0 for a group that may be empty.
struct RGroupElements {
    int32_t Least = 0;
    bool Exactly = false;
};
// The program that reads a project.
enum class EProjectReader : uint8_t {
    Kernel,    // quarvel_Kernel
    Driver,    // MultiQuarvel's check before its tasks: the kernel's reading of its run
    GisExport, // the export to a GIS folder: every group
    FrontEnd,  // GUIquarvel's open: every group
};

// One run of a program: for the kernel and the driver the run kind and whether it computes
// the weather situations; the GIS export and the front end read every group whatever is set.
struct RProjectRun {
    EProjectReader Reader = EProjectReader::Kernel;
    bool Raster = false; // "R": the noise map; "P": the receiver points
    bool Meteo = false;  // the mode METEO ("M", or "BASIC"/"STD" with all four) is run
};

// Every program needs the one element of the global data; a run of the kernel (and the
// driver's check of it) needs a source, and a receiver point (run "P") or the one noise map
// (run "R"). The front end and the GIS export take a project being built, whose sources and
// receivers are still to come; the front end shows a global group of another count so that it
// can be mended.
RGroupElements ProjectGroupElements(std::string_view groupKey, const RProjectRun& run);

// The refusal of a group holding `held` elements where the run needs another number, in the
// kernel's words, naming the file where they do: the global data "'Globale_Daten' in Datei
// <file>" (msg4075, msg4076 for more than one), no source msg1488, no receiver point msg4160,
// a noise map of another count msg4189.
std::string GroupElementsRefusal(std::string_view groupKey, int32_t held, const std::string& fileName);

// How a run uses a group.
enum class EProjectGroupUse : uint8_t {
    Required,    // read: a file without it is refused, its elements must hold the fields
    WhenPresent, // judged when the file holds it: its elements must hold the fields
};

struct RProjectGroupNeed {
    std::string_view Key;       // the group key
    std::string_view Fields;    // the definition text: required keys, "*" after optional ones
    EProjectGroupUse Use = EProjectGroupUse::Required;
    const Alangu* Refusal = nullptr; // the kernel's words for the group missing (+ file name)
    // The fields whose values are numbers (blank-separated keys); their point lines hold
    // numbers too.
    std::string_view Numbers;
};

// The groups a run reads, in the order it reads them.
std::vector<RProjectGroupNeed> ProjectNeeds(const RProjectRun& run);

// The definition text of a group's fields (as above); empty for a group no program reads.
std::string_view ProjectGroupFields(std::string_view groupKey);

enum class EProjectLack : uint8_t {
    Start, // the file has no start line (the reading refuses it: Fault() tells where)
    Group,    // a group the run reads is missing
    Field,    // an element lacks a required field line
    Elements, // a group holds fewer elements than the run needs (or more, of a group of one)
};

struct RProjectLack {
    EProjectLack Kind = EProjectLack::Group;
    std::string Group;      // the group's key as the table writes it
    std::string Field;      // Field: the missing key, upper case as the definition writes it
    // Field: the element's line; Elements: the group's count line; Start: the line the fault
    // names.
    int64_t LineNumber = 0;
    // Group: the kernel's message for the missing group (without the file name); the front
    // end's and the GIS export's words are Format(msg8469d, {Group, file}).
    const Alangu* Refusal = nullptr;
    // Field, Elements and Start: the text after "file; " (the line and what is missing there;
    // of a group's elements its count line, as the table's own words say it).
    std::string Fault;
    // The refusal as the program says it, naming the file: for the kernel and the driver the
    // group's message followed by the file, a group's elements in the kernel's words
    // (GroupElementsRefusal), or msgBadErrReading, the file, "; " and Fault; for the GIS
    // export and the front end msg8469d with the group and the file for a group, else as the
    // kernel.
    std::string Text;
};

// The first thing the run reads that the text lacks, in the order the run reads: the start
// line, then group by group the group itself, then element by element its required fields in
// the order of the definition. None when the text holds all. Meant for a text the reading
// took (no Fault() but that of a missing start line); `fileName` is named in Text.
std::optional<RProjectLack> FirstLack(const CProjectText& text, const RProjectRun& run, const std::string& fileName);

// The text after "file; " for an element of `text` that lacks the field line of `key` (upper
// case): its line, the element as its field of `firstKey` names it (its line when that is
// missing too, or when `key` is that field) and the key with its markers.
std::string ElementLacksField(const CProjectText& text, const RProjectElement& element, std::string_view firstKey,
                              std::string_view key);

// The first value the run reads as a number that is none, in the order the run reads: group
// by group, element by element, its number fields in the order of the table with their
// point lines. Every value of such a field or point line is a number by the one rule
// (ReadProjectNumber) or not given (empty, "NaN"); the fault (NotANumber) names the line and
// which value it is. A place whose values are given in part (a doubled TAB before them) is
// refused at its first missing value (MissingValue), so no reader takes its values one field
// late. None when every value reads.
std::optional<RWlpLayoutFault> FirstNumberFault(const CProjectText& text, const RProjectRun& run);

// The first value the run reads that its rule refuses, in the order FirstNumberFault goes:
// a number that is none (as FirstNumberFault), a value the run needs and is not given
// (ValueMissing), a place given in part (ValueMissing at its first value not given), a
// value after those the field holds (ExtraValue), a number outside its range or a count
// that is no whole number (OutOfRange). None when every value is one the run can compute
// with. Every program checks the values of a run with it before it computes.
std::optional<RWlpLayoutFault> FirstValueFault(const CProjectText& text, const RProjectRun& run);
