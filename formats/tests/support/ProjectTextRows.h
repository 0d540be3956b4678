// The project texts that every reader of a project must judge alike: the kernel's group
// reader and its whole input check, the multi-run driver, the reader under the GIS export and
// the front end. Each row is a small project (written below, modelled on a range with three
// stands) edited as a user or a broken copy would: stray, doubled and deleted field lines,
// lines of dashes, a doubled group or start line, control characters, commented-out markers,
// byte-order marks, and the file cut at every byte of its last two groups and after every
// line elsewhere. Each row says by hand what every reader must do with it: accept it (and
// which elements with which values it holds), or refuse it naming the line and what was
// expected there. The refusal is the text that follows "file; " in the calculation programs'
// words.
//
// Usable from any test target: it needs the message catalogue and the formats library.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/WlpCountLine.h"
#include "formats/tests/support/CountLineRows.h"
#include "platform/CodePage.h"

namespace test_support {

struct RProjectTextRow {
    std::string Name;
    std::string Bytes; // the file
    // Empty: accepted. Else the refusal's text after "file; ".
    std::string Refusal;
    // Who refuses: every reader, or only those that know the groups' fields (the kernel's
    // group reader with its definitions, its input check, the driver's check before its
    // tasks, the front end); the generic readers (the GIS export's) take the file then.
    enum class EBy { All, FieldReaders } RefusedBy = EBy::All;
    // The kernel names a refused count line "Integer erwartet" instead of "Fehler beim Lesen".
    bool CountLine = false;
    // Refused by the field readers only: the group of the element at fault (its key).
    std::string Group;
    // Accepted: the names of the sources, their places (the "Koor" values, blanks dropped,
    // joined by blanks), the names of the obstacles and of the weather situations.
    std::vector<std::string> Sources;
    std::vector<std::string> Places;
    std::vector<std::string> Obstacles;
    std::vector<std::string> Weather;
    // The reading takes the row, but the groups after its cut are gone (their keys, in the
    // order of the file): the row is no accepted project. A run refuses it for the first group
    // it reads that is missing (LackedGroupRefusal), the front end for the first group of its
    // pages; the generic readers take what is there.
    std::vector<std::string> Lacks;

    bool Accepted() const { return Refusal.empty() && Lacks.empty(); }
};

// The message (followed by the project file) with which a kernel run, and the driver's check
// before its tasks that asks the kernel's reading, refuses a row lacking groups: the first
// group missing in the order the run reads them, as the table of what each run reads says.
// Null when the run reads every group the row holds.
inline const Alangu* LackedGroupRefusal(const RProjectTextRow& row, bool raster, bool weather)
{
    if (row.Lacks.empty()) {
        return nullptr;
    }
    const std::optional<RProjectLack> lack =
        FirstLack(CProjectText::FromBytes(row.Bytes), RProjectRun{EProjectReader::Kernel, raster, weather}, "");
    return lack && lack->Kind == EProjectLack::Group ? lack->Refusal : nullptr;
}

namespace project_text {

const std::string M = "\xA8";

inline RProjectTextRow Row(const std::string& name, const std::string& bytes, const std::string& refusal)
{
    RProjectTextRow row;
    row.Name = name;
    row.Bytes = bytes;
    row.Refusal = refusal;
    return row;
}

inline std::string Field(const std::string& key, const std::string& value)
{
    return M + key + M + "\t" + value;
}

inline std::string Shown(const std::string& line)
{
    return ShownCountLine(line);
}

// The base project, one entry per line (without line ends).
inline std::vector<std::string> BaseLines()
{
    return {
        "// Projektdatei",
        "// Gespeichert von: Testtabelle",
        "",
        M + "Start" + M,
        "",
        "",
        M + M + M + "Globale_Daten",
        M + "N" + M + "\t1",
        "",
        M + M + "Globale_Daten",
        Field("Topo", "Gelaende.txt" + M),
        "#" + Field("Topo2", M),
        Field("Kartenbild", "Kartenbild.tif" + M),
        Field("Prim\xE4rfl\xE4" "chen", "Bodenbedeckung.txt" + M),
        Field("Gebaeude", "Gebaeude.txt" + M),
        "",
        "",
        M + M + M + "Empfangspunkt",
        M + "N" + M + "\t2",
        "",
        M + M + "Empfangspunkt",
        Field("Name", "EP1 Feld" + M),
        "#" + Field("Bemerkung", M),
        Field("Geb\xE4ude", M),
        Field("Koor", "2612600\t1198700\t 4"),
        "",
        M + M + "Empfangspunkt",
        Field("Name", "EP2 Hof" + M),
        "#" + Field("Bemerkung", M),
        Field("Geb\xE4ude", "Hof Sonnhalde" + M),
        Field("Koor", "2612376\t1198227\t 4"),
        "",
        "",
        M + M + M + "L\xE4rmkarte",
        M + "N" + M + "\t1",
        "",
        M + M + "L\xE4rmkarte",
        Field("Name", "Karte" + M),
        Field("Raster", "10"),
        Field("H\xFC" "Boden", "4"),
        Field("Koor", "4"),
        "\t2612300\t1198100",
        "\t2612900\t1198100",
        "\t2612900\t1198800",
        "\t2612300\t1198800",
        "",
        "",
        M + M + M + "Quelle",
        M + "N" + M + "\t3",
        "",
        M + M + "Quelle",
        Field("Name", "Stand 300m" + M),
        "#" + Field("Bemerkung", M),
        Field("Koor", "2612595\t1198500\t1.2"),
        Field("Ziel", "2612895\t1198500\t 1"),
        Field("Waffe", "GP90" + M),
        "",
        M + M + "Quelle",
        Field("Name", "Pistolenstand" + M),
        "#" + Field("Bemerkung", M),
        Field("Koor", "2612600\t1198450\t1.2"),
        Field("Ziel", "2612650\t1198450\t 1"),
        Field("Waffe", "P75" + M),
        "",
        M + M + "Quelle",
        Field("Name", "Sprengplatz" + M),
        "#" + Field("Bemerkung", M),
        Field("Koor", "2612700\t1198600\t0.5"),
        Field("Ziel", "2612700\t1198600\t0.5"),
        Field("Waffe", "HG85" + M),
        "",
        "",
        M + M + M + "Hochblende",
        M + "N" + M + "\t0",
        "",
        "",
        M + M + M + "Sch\xFCtzenhaus",
        M + "N" + M + "\t0",
        "",
        "",
        M + M + M + "Meteosituation",
        M + "N" + M + "\t2",
        "",
        M + M + "Meteosituation",
        Field("Name", "Sommer" + M),
        Field("MeteoFile", "Sommer.txt" + M),
        Field("Windrichtung", "270"),
        Field("Haeuf_Tag", "0.6"),
        Field("Haeuf_Abend", "0.3"),
        Field("Haeuf_Nacht", "0.1"),
        Field("Temp_10m", "18"),
        Field("RF_10m", "65"),
        "",
        M + M + "Meteosituation",
        Field("Name", "Winter" + M),
        Field("MeteoFile", "Winter.txt" + M),
        Field("Windrichtung", "90"),
        Field("Haeuf_Tag", "0.4"),
        Field("Haeuf_Abend", "0.4"),
        Field("Haeuf_Nacht", "0.2"),
        Field("Temp_10m", "2"),
        Field("RF_10m", "80"),
        "",
        "",
        M + M + M + "Hindernis",
        M + "N" + M + "\t1",
        "",
        M + M + "Hindernis",
        Field("Name", "Kugelfangwand" + M),
        Field("Oberfltyp", "3" + M),
        Field("Koor", "2"),
        "\t2612570\t1198380\t 4\t 0",
        "\t2612640\t1198380\t 4\t 0",
        "",
    };
}

inline const std::vector<std::string> kSources = {"Stand 300m", "Pistolenstand", "Sprengplatz"};
inline const std::vector<std::string> kPlaces = {"2612595 1198500 1.2", "2612600 1198450 1.2", "2612700 1198600 0.5"};
inline const std::vector<std::string> kObstacles = {"Kugelfangwand"};
inline const std::vector<std::string> kWeather = {"Sommer", "Winter"};

// The index (0-based) of the `nth` line equal to `line`.
inline std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line, int nth = 0)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line && nth-- == 0) {
            return i;
        }
    }
    throw std::string("no such line: ") + line;
}

// The line number (1-based) of the `nth` line equal to `line`.
inline int64_t NumberOf(const std::vector<std::string>& lines, const std::string& line, int nth = 0)
{
    return static_cast<int64_t>(IndexOf(lines, line, nth)) + 1;
}

inline std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n")
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// The model of the base project for the cut rows: for each line what it is.
struct RBaseLine {
    enum class EKind { Other, Group, Count, Element, Field, Point } Kind = EKind::Other;
    int32_t Count = 0; // a count line's count; a field line's announced points (-1: none)
};

inline std::vector<RBaseLine> BaseModel(const std::vector<std::string>& lines)
{
    std::vector<RBaseLine> model(lines.size());
    bool body = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l == M + "Start" + M) {
            body = true;
            continue;
        }
        if (!body || l.empty() || l[0] == '#' || l.starts_with("//")) {
            continue;
        }
        if (l.starts_with(M + M + M)) {
            model[i].Kind = RBaseLine::EKind::Group;
        } else if (l.starts_with(M + "N" + M)) {
            model[i] = {RBaseLine::EKind::Count, std::stoi(l.substr(4))};
        } else if (l.starts_with(M + M)) {
            model[i].Kind = RBaseLine::EKind::Element;
        } else if (l.starts_with(M)) {
            const std::string value = l.substr(l.find('\t') + 1);
            const bool count = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
            model[i] = {RBaseLine::EKind::Field, count ? std::stoi(value) : -1};
        } else if (l.starts_with("\t")) {
            model[i].Kind = RBaseLine::EKind::Point;
        }
    }
    return model;
}

// The required fields of each group the rows read, as the kernel's definitions name them.
inline std::vector<std::string> RequiredFields(const std::string& groupLine)
{
    if (groupLine == M + M + M + "Quelle")
        return {"NAME", "KOOR", "ZIEL", "WAFFE"};
    if (groupLine == M + M + M + "Empfangspunkt")
        return {"NAME", "GEB\xE4UDE", "KOOR"};
    if (groupLine == M + M + M + "Meteosituation")
        return {"NAME", "METEOFILE", "WINDRICHTUNG", "HAEUF_TAG", "HAEUF_ABEND", "HAEUF_NACHT", "TEMP_10M", "RF_10M"};
    if (groupLine == M + M + M + "L\xE4rmkarte")
        return {"NAME", "RASTER", "H\xFC" "BODEN", "KOOR"};
    if (groupLine == M + M + M + "Hindernis")
        return {"NAME", "OBERFLTYP", "KOOR"};
    return {"TOPO", "KARTENBILD", "PRIM\xE4RFL\xE4" "CHEN", "GEBAEUDE"};
}

inline std::string Upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// The key of a field line ("\xA8Key\xA8\t...") in upper case (a to z).
inline std::string KeyOf(const std::string& line)
{
    const std::size_t tab = line.find('\t');
    std::string key = line.substr(0, tab);
    std::string bare;
    for (char c : key) {
        if (c != M[0]) {
            bare += c;
        }
    }
    return Upper(bare);
}

// The value of a field line after its key, without markers.
inline std::string ValueOf(const std::string& line)
{
    std::string value = line.substr(line.find('\t') + 1);
    std::string bare;
    for (char c : value) {
        if (c != M[0]) {
            bare += c;
        }
    }
    return bare;
}

// The verdict on the base project cut after its complete line `last` (0-based index, the
// lines after it gone): what the rule of the groups says, told from the model.
inline RProjectTextRow CutAfterLine(const std::vector<std::string>& lines, std::size_t last)
{
    const std::vector<RBaseLine> model = BaseModel(lines);
    const std::vector<std::string> kept(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    RProjectTextRow row = Row("cut after line " + std::to_string(last + 1), Join(kept), "");
    // Cut before its start line: no project at all.
    if (std::find(kept.begin(), kept.end(), M + "Start" + M) == kept.end()) {
        row.Refusal = msg4101s.Text();
        return row;
    }
    // The last group begun, its count line and the elements it holds.
    std::ptrdiff_t group = -1, count = -1, element = -1;
    int32_t elements = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        switch (model[i].Kind) {
        case RBaseLine::EKind::Group:
            group = static_cast<std::ptrdiff_t>(i);
            count = -1;
            element = -1;
            elements = 0;
            break;
        case RBaseLine::EKind::Count:
            count = static_cast<std::ptrdiff_t>(i);
            break;
        case RBaseLine::EKind::Element:
            element = static_cast<std::ptrdiff_t>(i);
            ++elements;
            break;
        default:
            break;
        }
    }
    if (group >= 0 && count < 0) {
        row.Refusal = Format(msg4101a, {static_cast<int64_t>(last) + 2, std::string()});
        return row;
    }
    // An element line without a field line after it is named before the count it falls
    // short of: the element is seen to end first.
    bool fields = false;
    for (std::size_t i = element >= 0 ? static_cast<std::size_t>(element) + 1 : last + 1; i <= last; ++i) {
        fields = fields || model[i].Kind == RBaseLine::EKind::Field;
    }
    if (element >= 0 && !fields) {
        row.Refusal = Format(msg4101f, {static_cast<int64_t>(element) + 1, Shown(lines[static_cast<std::size_t>(element)])});
        return row;
    }
    if (group >= 0 && elements < model[static_cast<std::size_t>(count)].Count) {
        row.Refusal = Format(msg4101b, {static_cast<int64_t>(count) + 1, Shown(lines[static_cast<std::size_t>(count)])});
        return row;
    }
    if (element >= 0) {
        // The keys of the element's field lines with their lines.
        std::vector<std::pair<std::string, std::size_t>> present;
        std::ptrdiff_t polyline = -1;
        int32_t points = 0;
        for (std::size_t i = static_cast<std::size_t>(element) + 1; i <= last; ++i) {
            if (model[i].Kind == RBaseLine::EKind::Field) {
                present.emplace_back(KeyOf(lines[i]), i);
                polyline = model[i].Count > 0 ? static_cast<std::ptrdiff_t>(i) : -1;
                points = 0;
            } else if (model[i].Kind == RBaseLine::EKind::Point) {
                ++points;
            }
        }
        if (present.empty()) {
            row.Refusal = Format(msg4101f, {static_cast<int64_t>(element) + 1, Shown(lines[static_cast<std::size_t>(element)])});
            return row;
        }
        // A place of one whole number is a polyline's count: its points may not be cut away.
        const bool placeCount = polyline >= 0 && KeyOf(lines[static_cast<std::size_t>(polyline)]) == "KOOR";
        if (polyline >= 0 && (points > 0 || placeCount) && points != model[static_cast<std::size_t>(polyline)].Count) {
            row.Refusal = Format(msg4101o, {static_cast<int64_t>(polyline) + 1, Shown(lines[static_cast<std::size_t>(polyline)]),
                                            static_cast<int64_t>(model[static_cast<std::size_t>(polyline)].Count),
                                            static_cast<int64_t>(points)});
            return row;
        }
        const std::vector<std::string> required = RequiredFields(lines[static_cast<std::size_t>(group)]);
        const auto lineOf = [&](const std::string& key) -> std::ptrdiff_t {
            for (const auto& [k, i] : present) {
                if (k == key) {
                    return static_cast<std::ptrdiff_t>(i);
                }
            }
            return -1;
        };
        for (const std::string& key : required) {
            if (lineOf(key) < 0) {
                // The element as its first field names it (its line when that is missing).
                const std::ptrdiff_t first = lineOf(required.front());
                const std::string name = first >= 0 ? ValueOf(lines[static_cast<std::size_t>(first)])
                                                    : lines[static_cast<std::size_t>(element)];
                row.Refusal = Format(msg4101g, {static_cast<int64_t>(element) + 1, Shown(name), M + key + M});
                row.RefusedBy = RProjectTextRow::EBy::FieldReaders;
                row.Group = lines[static_cast<std::size_t>(group)].substr(3);
                return row;
            }
        }
    }
    // Taken by the reading: the groups after the cut are gone.
    for (std::size_t i = last + 1; i < lines.size(); ++i) {
        if (model[i].Kind == RBaseLine::EKind::Group) {
            row.Lacks.push_back(lines[i].substr(3));
        }
    }
    return row;
}

} // namespace project_text

inline std::vector<RProjectTextRow> ProjectTextRows()
{
    using namespace project_text;
    const std::vector<std::string> base = BaseLines();
    std::vector<RProjectTextRow> rows;
    const auto accepted = [&](const std::string& name, const std::vector<std::string>& lines) {
        RProjectTextRow row = Row(name, Join(lines), "");
        row.Sources = kSources;
        row.Places = kPlaces;
        row.Obstacles = kObstacles;
        row.Weather = kWeather;
        return row;
    };
    const auto refused = [&](const std::string& name, const std::vector<std::string>& lines, const std::string& refusal) {
        return Row(name, Join(lines), refusal);
    };
    const auto insert = [&](std::vector<std::string> lines, std::size_t at, const std::vector<std::string>& added) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
        return lines;
    };
    const auto erase = [&](std::vector<std::string> lines, std::size_t at) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        return lines;
    };
    const std::string quelle = M + M + "Quelle";
    const std::size_t waffe300 = IndexOf(base, Field("Waffe", "GP90" + M));
    const std::size_t koor300 = IndexOf(base, Field("Koor", "2612595\t1198500\t1.2"));

    rows.push_back(accepted("the project as written", base));
    {
        RProjectTextRow lf = accepted("the project with LF line ends", base);
        lf.Bytes = Join(base, "\n");
        rows.push_back(lf);
        RProjectTextRow utf8 = accepted("the project in UTF-8 with its byte-order mark", base);
        utf8.Bytes = "\xEF\xBB\xBF" + platform::Cp1252ToUtf8(Join(base));
        rows.push_back(utf8);
        // The start line is the first line with a byte that is no UTF-8.
        rows.push_back(Row("a byte-order mark before Windows-1252 text", "\xEF\xBB\xBF" + Join(base),
                           Format(msg4101h, {NumberOf(base, M + "Start" + M)})));
    }
    // The start line missing or written otherwise: the file is no project.
    {
        const std::size_t start = IndexOf(base, M + "Start" + M);
        const std::size_t globals = IndexOf(base, M + M + M + "Globale_Daten");
        rows.push_back(refused("the start line deleted", erase(base, start),
                               Format(msg4101r, {static_cast<int64_t>(globals), Shown(base[globals])})));
        auto lines = base;
        lines[start] = M + "START" + M;
        rows.push_back(refused("the start line in capitals", lines,
                               Format(msg4101t, {static_cast<int64_t>(start) + 1, Shown(lines[start])})));
        RProjectTextRow utf8 = Row("the project in UTF-8 without its byte-order mark", platform::Cp1252ToUtf8(Join(base)),
                                   Format(msg4101u, {static_cast<int64_t>(start) + 1, Shown(platform::Cp1252ToUtf8(base[start]))}));
        rows.push_back(utf8);
        rows.push_back(Row("an empty file", "", msg4101s.Text()));
    }
    // Values as hand edits leave them: blanks after a value and its closing marker are no
    // part of it, "NaN" is not given, and a number field holding no number is refused by
    // every reader that reads it as a number, naming its line and which value it is.
    {
        auto lines = base;
        lines[IndexOf(lines, Field("Name", "Stand 300m" + M))] = Field("Name", "Stand 300m" + M + " ");
        lines[waffe300] = Field("Waffe", "GP90" + M + " ");
        rows.push_back(accepted("blanks after the closing markers of a source's name and weapon", lines));
        lines = base;
        lines[IndexOf(lines, Field("RF_10m", "80"))] = Field("RF_10m", "NaN");
        lines[IndexOf(lines, Field("Temp_10m", "2"))] = Field("Temp_10m", "");
        rows.push_back(accepted("a humidity NaN and an empty temperature", lines));
        const struct {
            const char* name;
            std::string line, edited;
            int64_t value; // which value (from 1)
            const char* group;
            const Alangu& message; // no number, or a value missing before given ones
        } numbers[] = {
            {"a source's height written 1 2", Field("Koor", "2612595\t1198500\t1.2"), Field("Koor", "2612595\t1198500\t1 2"), 3, "Quelle", msg4101q},
            {"a humidity written x", Field("RF_10m", "65"), Field("RF_10m", "x"), 1, "Meteosituation", msg4101q},
            {"a wall point's bottom written 0x10", "\t2612640\t1198380\t 4\t 0", "\t2612640\t1198380\t 4\t0x10", 4, "Hindernis", msg4101q},
            {"a doubled TAB before the place of a source", Field("Koor", "2612595\t1198500\t1.2"),
             Field("Koor", "\t2612595\t1198500\t1.2"), 1, "Quelle", msg4101x},
            {"a doubled TAB before the place of a receiver", Field("Koor", "2612600\t1198700\t 4"),
             Field("Koor", "\t2612600\t1198700\t 4"), 1, "Empfangspunkt", msg4101x},
        };
        for (const auto& edit : numbers) {
            lines = base;
            const std::size_t at = IndexOf(lines, edit.line);
            lines[at] = edit.edited;
            RProjectTextRow row = refused(edit.name, lines, Format(edit.message, {static_cast<int64_t>(at) + 1, Shown(edit.edited), edit.value}));
            row.RefusedBy = RProjectTextRow::EBy::FieldReaders;
            row.Group = edit.group;
            rows.push_back(row);
        }
    }
    // A TAB inside a key: the key does not close with its marker before the first TAB.
    {
        const std::size_t at = IndexOf(base, Field("Name", "EP1 Feld" + M));
        auto lines = base;
        lines[at] = M + "Name\t" + M + "\tEP1 Feld" + M;
        rows.push_back(refused("a TAB inside the key of a receiver's name", lines,
                               Format(msg4101w, {static_cast<int64_t>(at) + 1, M + "Name<TAB>" + M + "<TAB>EP1 Feld" + M})));
    }
    // Field lines stray, doubled and deleted.
    {
        const std::string stray = Field("Koor", "2612300\t1198400\t1.2");
        auto lines = insert(base, waffe300 + 1, {"", stray});
        rows.push_back(refused("a second place line below the weapon of a source", lines,
                               Format(msg4101k, {static_cast<int64_t>(waffe300) + 3, Shown(stray), static_cast<int64_t>(koor300) + 1})));
        const std::string name2 = Field("Name", "n2");
        lines = insert(base, waffe300 + 1, {name2});
        rows.push_back(refused("a second name line in a source", lines,
                               Format(msg4101k, {static_cast<int64_t>(waffe300) + 2, Shown(name2), NumberOf(base, Field("Name", "Stand 300m" + M))})));
        const std::size_t at = IndexOf(base, Field("Oberfltyp", "3" + M));
        const std::string stray2 = Field("Oberfltyp", "4" + M);
        lines = insert(base, at + 1, {stray2});
        rows.push_back(refused("a second surface line in an obstacle", lines,
                               Format(msg4101k, {static_cast<int64_t>(at) + 2, Shown(stray2), static_cast<int64_t>(at) + 1})));
        const std::size_t rf = IndexOf(base, Field("RF_10m", "65"));
        lines = insert(base, rf + 1, {Field("Temp_10m", "19")});
        rows.push_back(refused("a second temperature line in a weather situation", lines,
                               Format(msg4101k, {static_cast<int64_t>(rf) + 2, Shown(Field("Temp_10m", "19")), static_cast<int64_t>(rf)})));
        const std::size_t koorEp = IndexOf(base, Field("Koor", "2612600\t1198700\t 4"));
        lines = insert(base, koorEp + 1, {"\tx"});
        rows.push_back(refused("a point line after the place of a receiver", lines,
                               Format(msg4101j, {static_cast<int64_t>(koorEp) + 2, Shown("\tx")})));
    }
    {
        const auto deleted = [&](const std::string& name, const std::string& line, int nth, const std::string& element,
                                 int64_t elementLine, const std::string& key) {
            RProjectTextRow row = refused(name, erase(base, IndexOf(base, line, nth)),
                                          Format(msg4101g, {elementLine, Shown(element), M + key + M}));
            row.RefusedBy = RProjectTextRow::EBy::FieldReaders;
            // The group of the element: the last group line before it.
            for (std::size_t i = static_cast<std::size_t>(elementLine); i-- > 0;) {
                if (base[i].starts_with(M + M + M)) {
                    row.Group = base[i].substr(3);
                    break;
                }
            }
            rows.push_back(row);
        };
        deleted("the name line of a source deleted", Field("Name", "Pistolenstand" + M), 0, quelle,
                NumberOf(base, quelle, 1), "NAME");
        deleted("the name line of the last source deleted", Field("Name", "Sprengplatz" + M), 0, quelle,
                NumberOf(base, quelle, 2), "NAME");
        deleted("the weapon line of a source deleted", Field("Waffe", "GP90" + M), 0, "Stand 300m",
                NumberOf(base, quelle, 0), "WAFFE");
        deleted("the target line of a source deleted", Field("Ziel", "2612650\t1198450\t 1"), 0, "Pistolenstand",
                NumberOf(base, quelle, 1), "ZIEL");
        deleted("the place line of a source deleted", Field("Koor", "2612700\t1198600\t0.5"), 0, "Sprengplatz",
                NumberOf(base, quelle, 2), "KOOR");
        deleted("the humidity line of the last weather situation deleted", Field("RF_10m", "80"), 0, "Winter",
                NumberOf(base, M + M + "Meteosituation", 1), "RF_10M");
        deleted("the building line of a receiver deleted", Field("Geb\xE4ude", "Hof Sonnhalde" + M), 0, "EP2 Hof",
                NumberOf(base, M + M + "Empfangspunkt", 1), "GEB\xE4UDE");
        deleted("the surface line of an obstacle deleted", Field("Oberfltyp", "3" + M), 0, "Kugelfangwand",
                NumberOf(base, M + M + "Hindernis"), "OBERFLTYP");
    }
    {
        // The sources' fields in another order are the same sources.
        auto lines = base;
        std::swap(lines[koor300], lines[waffe300]);
        rows.push_back(accepted("the fields of a source in another order", lines));
        // A field no reader knows is no field of another definition.
        rows.push_back(accepted("a field of its own in a source", insert(base, waffe300 + 1, {Field("Kaliber", "7.5")})));
    }
    // Lines of dashes.
    {
        const std::string dashes(60, '-');
        const std::size_t start = IndexOf(base, M + "Start" + M);
        rows.push_back(accepted("a line of dashes before the start line", insert(base, start, {dashes})));
        auto lines = insert(base, start + 1, {dashes});
        rows.push_back(refused("a line of dashes after the start line", lines,
                               Format(msg4101j, {static_cast<int64_t>(start) + 2, Shown(dashes)})));
        // The sources counted 2 and the marker of the third commented out, its lines left.
        auto hidden = base;
        hidden[IndexOf(hidden, M + "N" + M + "\t3")] = M + "N" + M + "\t2";
        const std::size_t third = IndexOf(hidden, quelle, 2);
        hidden[third] = "#" + quelle;
        rows.push_back(refused("a commented-out source marker whose lines stay", hidden,
                               Format(msg4101e, {static_cast<int64_t>(third) + 1, Shown("#" + quelle)})));
        rows.push_back(refused("a line of dashes, then a commented-out source marker whose lines stay",
                               insert(hidden, start + 1, {dashes}),
                               Format(msg4101j, {static_cast<int64_t>(start) + 2, Shown(dashes)})));
        const std::size_t hoch = IndexOf(base, M + M + M + "Hochblende");
        lines = insert(base, hoch, {M + M + "Hindernis", Field("Name", "Extra" + M), Field("Oberfltyp", "3" + M), ""});
        rows.push_back(refused("an obstacle among the sources after the counted ones", lines,
                               Format(msg4101c, {static_cast<int64_t>(hoch) + 1, Shown(M + M + "Hindernis"), "Quelle"})));
    }
    // Doubled groups and start lines.
    {
        const std::size_t hind = IndexOf(base, M + M + M + "Hindernis");
        auto lines = insert(base, hind, {M + M + M + "Quelle", M + "N" + M + "\t1", "", quelle, Field("Name", "Extra" + M),
                                         Field("Koor", "2612300\t1198400\t1.2"), Field("Ziel", "2612400\t1198400\t1"),
                                         Field("Waffe", "GP90" + M), ""});
        RProjectTextRow row = refused("a second group of sources after the weather situations", lines,
                                      Format(msg4101l, {static_cast<int64_t>(hind) + 1, "Quelle", NumberOf(base, M + M + M + "Quelle")}));
        rows.push_back(row);
        const std::size_t last = base.size() - 1;
        lines = insert(base, last, {M + "Start" + M});
        rows.push_back(refused("a second start line after the points of the wall", lines,
                               Format(msg4101m, {static_cast<int64_t>(last) + 1, Shown(M + "Start" + M), NumberOf(base, M + "Start" + M)})));
    }
    // Control characters and stray lines.
    {
        const std::size_t wall = IndexOf(base, M + M + "Hindernis");
        auto lines = base;
        lines[wall] = "\f" + lines[wall];
        rows.push_back(refused("a form feed before an element line", lines,
                               Format(msg4101i, {static_cast<int64_t>(wall) + 1, Shown(lines[wall]), int64_t{12}})));
        lines = base;
        lines[waffe300] += "\x01";
        rows.push_back(refused("a control character after a value", lines,
                               Format(msg4101i, {static_cast<int64_t>(waffe300) + 1, Shown(lines[waffe300]), int64_t{1}})));
        lines = insert(base, waffe300 + 1, {std::string("\0", 1)});
        rows.push_back(refused("a line of a zero byte", lines,
                               Format(msg4101i, {static_cast<int64_t>(waffe300) + 2, Shown(std::string("\0", 1)), int64_t{0}})));
        lines = insert(base, waffe300 + 1, {"\x1A"});
        rows.push_back(refused("an end-of-file character on a line of its own", lines,
                               Format(msg4101i, {static_cast<int64_t>(waffe300) + 2, Shown("\x1A"), int64_t{26}})));
        rows.push_back(accepted("a form feed before the start line", insert(base, 1, {"\f"})));
        rows.push_back(refused("a marker after a letter between sources", insert(base, waffe300 + 1, {"x" + quelle}),
                               Format(msg4101j, {static_cast<int64_t>(waffe300) + 2, Shown("x" + quelle)})));
        rows.push_back(refused("a marker after a TAB between sources", insert(base, waffe300 + 1, {"\t" + quelle}),
                               Format(msg4101j, {static_cast<int64_t>(waffe300) + 2, Shown("\t" + quelle)})));
        rows.push_back(refused("a line of a byte-order mark between sources", insert(base, waffe300 + 1, {"\xEF\xBB\xBF"}),
                               Format(msg4101j, {static_cast<int64_t>(waffe300) + 2, Shown("\xEF\xBB\xBF")})));
        RProjectTextRow mark = refused("a line of a byte-order mark in a UTF-8 project", {}, Format(msg4101h, {static_cast<int64_t>(waffe300) + 2}));
        mark.Bytes = "\xEF\xBB\xBF" + platform::Cp1252ToUtf8(Join(insert(base, waffe300 + 1, {"@@"})));
        mark.Bytes.replace(mark.Bytes.find("@@"), 2, "\xEF\xBB\xBF");
        rows.push_back(mark);
        rows.push_back(refused("free text inside an element", insert(base, waffe300, {"Bemerkung ohne Marker"}),
                               Format(msg4101j, {static_cast<int64_t>(waffe300) + 1, Shown("Bemerkung ohne Marker")})));
        const std::size_t globals = IndexOf(base, M + M + M + "Globale_Daten");
        rows.push_back(refused("free text before the first group", insert(base, globals, {"Freier Text"}),
                               Format(msg4101j, {static_cast<int64_t>(globals) + 1, Shown("Freier Text")})));
        const std::size_t firstSource = IndexOf(base, quelle);
        rows.push_back(refused("a point line before the first element", insert(base, firstSource, {"\t1\t2\t3"}),
                               Format(msg4101d, {static_cast<int64_t>(firstSource) + 1, Shown("\t1\t2\t3"), "Quelle"})));
        const std::size_t koorWall = IndexOf(base, Field("Koor", "2"));
        lines = base;
        lines[koorWall] = Field("Koor", "3");
        rows.push_back(refused("a wall announcing more points than follow", lines,
                               Format(msg4101o, {static_cast<int64_t>(koorWall) + 1, Shown(lines[koorWall]), int64_t{3}, int64_t{2}})));
        // A polyline whose point lines are gone, in the middle of the file.
        const std::size_t koorMap = IndexOf(base, Field("Koor", "4"));
        lines = base;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(koorMap) + 1, lines.begin() + static_cast<std::ptrdiff_t>(koorMap) + 5);
        rows.push_back(refused("the point lines of the noise map deleted", lines,
                               Format(msg4101o, {static_cast<int64_t>(koorMap) + 1, Shown(lines[koorMap]), int64_t{4}, int64_t{0}})));
    }
    // Field lines without their value: the key alone, or a blank where the TAB belongs.
    {
        const struct {
            const char* name;
            std::string line, edited;
        } cases[] = {
            {"the humidity of a weather situation without its value", Field("RF_10m", "65"), M + "RF_10m" + M},
            {"the humidity without its value, blanks after the key", Field("RF_10m", "80"), M + "RF_10m" + M + "  "},
            {"the name of a source without its value", Field("Name", "Pistolenstand" + M), M + "Name" + M},
            {"the count of a wall after a blank instead of a TAB", Field("Koor", "2"), M + "Koor" + M + " 2"},
        };
        for (const auto& edit : cases) {
            auto lines = base;
            const std::size_t at = IndexOf(lines, edit.line);
            lines[at] = edit.edited;
            rows.push_back(refused(edit.name, lines, Format(msg4101p, {static_cast<int64_t>(at) + 1, Shown(edit.edited)})));
        }
    }
    // Commented-out markers.
    {
        const auto commented = [&](const std::string& prefix) {
            std::vector<std::string> hidden = {prefix + quelle, "#" + Field("Name", "Alt" + M), "#" + Field("Koor", "1\t2\t3"), ""};
            return insert(base, IndexOf(base, quelle, 1), hidden);
        };
        rows.push_back(accepted("a source commented out with its lines", commented("#")));
        rows.push_back(accepted("a source commented out by two signs", commented("##")));
        rows.push_back(accepted("a source commented out by a sign and a blank", commented("# ")));
        // A commented-out group with its lines, then a group whose lines are not commented.
        const std::size_t hoch = IndexOf(base, M + M + M + "Hochblende");
        auto lines = insert(base, hoch, {"#" + M + M + M + "Waldelement", "#" + M + "N" + M + "\t1", "#" + M + M + "Waldelement",
                                         "#" + Field("Name", "Alt" + M), ""});
        rows.push_back(accepted("a group commented out with its lines before a group", lines));
        auto leftover = commented("#");
        const std::size_t hidden = IndexOf(leftover, "#" + quelle);
        leftover[hidden + 1] = Field("Name", "Alt" + M);
        rows.push_back(refused("a commented-out source whose name line stays", leftover,
                               Format(msg4101e, {static_cast<int64_t>(hidden) + 1, Shown("#" + quelle)})));
    }
    // A file cut inside its last value: 65 % humidity is no 6 %.
    {
        std::string text = Join(base);
        RProjectTextRow row = Row("the file without the last bytes of its last point", text.substr(0, text.size() - 2 - 2 - 3), "");
        const std::size_t lastLine = base.size() - 2;
        row.Refusal = Format(msg4101n, {static_cast<int64_t>(lastLine) + 1, Shown(base[lastLine].substr(0, base[lastLine].size() - 3))});
        rows.push_back(row);
    }
    // Cuts at every byte of the last two groups and after every line elsewhere.
    {
        const std::size_t meteo = IndexOf(base, M + M + M + "Meteosituation");
        std::size_t offset = 0;
        for (std::size_t i = 0; i < base.size(); ++i) {
            const std::size_t lineStart = offset;
            offset += base[i].size() + 2;
            if (i >= meteo) {
                // Inside the line and between its CR and LF: a line without its line end.
                for (std::size_t cut = 1; cut <= base[i].size(); ++cut) {
                    RProjectTextRow row = Row("cut inside line " + std::to_string(i + 1) + " after byte " + std::to_string(cut),
                                              Join(base).substr(0, lineStart + cut), "");
                    row.Refusal = Format(msg4101n, {static_cast<int64_t>(i) + 1, Shown(base[i].substr(0, cut))});
                    rows.push_back(row);
                }
                // Between its CR and LF: a whole line that ends with a bare CR.
                if (i + 1 < base.size()) {
                    RProjectTextRow row = CutAfterLine(base, i);
                    row.Name = "cut between CR and LF of line " + std::to_string(i + 1);
                    row.Bytes.pop_back();
                    if (row.Refusal.empty()) {
                        row.Sources = kSources;
                        row.Places = kPlaces;
                        row.Weather = kWeather;
                        row.Obstacles = i < IndexOf(base, M + M + M + "Hindernis") ? std::vector<std::string>{} : kObstacles;
                    }
                    rows.push_back(row);
                }
            }
            if (i + 1 < base.size()) {
                RProjectTextRow row = CutAfterLine(base, i);
                if (row.Refusal.empty()) {
                    // What is left of the groups: those cut away are missing, not refused.
                    row.Sources = kSources;
                    row.Places = kPlaces;
                    row.Obstacles = kObstacles;
                    row.Weather = kWeather;
                    if (i < IndexOf(base, M + M + M + "Hindernis")) {
                        row.Obstacles.clear();
                    }
                    if (i < meteo) {
                        row.Weather.clear();
                    }
                    if (i < IndexOf(base, M + M + M + "Quelle")) {
                        row.Sources.clear();
                        row.Places.clear();
                    }
                }
                rows.push_back(row);
            }
        }
    }
    // The sources' group as edits leave it: the lines after its group line replaced by the
    // row's (its count line first), each source written as the front end writes it.
    {
        const std::size_t groupAt = IndexOf(base, M + M + M + "Quelle");
        const std::size_t after = IndexOf(base, M + M + M + "Hochblende") - 2;
        const int64_t countLine = static_cast<int64_t>(groupAt) + 2;
        // Each source takes seven lines: a blank line, then the six of `source`.
        const auto elementLine = [&](int32_t index) { return countLine + 2 + 7 * index; };
        const auto source = [&](const std::string& name, const std::string& group = "Quelle", const std::string& prefix = "") {
            return std::vector<std::string>{prefix + M + M + group,
                                            prefix + Field("Name", name + M),
                                            "#" + Field("Bemerkung", M),
                                            prefix + Field("Koor", "2612595\t1198500\t1.2"),
                                            prefix + Field("Ziel", "2612895\t1198500\t 1"),
                                            prefix + Field("Waffe", "GP90" + M)};
        };
        const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
            std::vector<std::string> lines;
            for (const auto& part : parts) {
                lines.insert(lines.end(), part.begin(), part.end());
            }
            return lines;
        };
        const auto count = [&](int32_t n) { return M + "N" + M + "\t" + std::to_string(n); };
        const auto sources = [&](const std::string& name, const std::vector<std::string>& group,
                                 const std::vector<std::string>& names, const std::string& refusal) {
            std::vector<std::string> lines(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(groupAt) + 1);
            lines.insert(lines.end(), group.begin(), group.end());
            lines.insert(lines.end(), base.begin() + static_cast<std::ptrdiff_t>(after), base.end());
            RProjectTextRow row = Row("sources: " + name, Join(lines), refusal);
            if (refusal.empty()) {
                row.Sources = names;
                row.Places.assign(names.size(), "2612595 1198500 1.2");
                row.Obstacles = kObstacles;
                row.Weather = kWeather;
            }
            return row;
        };
        const std::vector<std::string> three =
            join({{""}, source(kSources[0]), {""}, source(kSources[1]), {""}, source(kSources[2])});
        rows.push_back(sources("three counted sources", join({{count(3)}, three}), kSources, ""));
        // The element that an edit left behind the counted three, marked as an obstacle.
        std::vector<std::string> extra = source("Extra", "Hindernis");
        extra[3] = Field("Koor", "2612700\t1198700\t1.2");
        extra[4] = Field("Ziel", "2612900\t1198700\t1");
        rows.push_back(sources("an element of another group after the counted ones", join({{count(3)}, three, {""}, extra}), {},
                               Format(msg4101c, {elementLine(3), Shown(M + M + "Hindernis"), "Quelle"})));
        rows.push_back(sources("an element of another group in place of a counted one",
                               join({{count(3), ""}, source(kSources[0]), {""}, source(kSources[1]), {""}, extra}), {},
                               Format(msg4101c, {elementLine(2), Shown(M + M + "Hindernis"), "Quelle"})));
        rows.push_back(sources("an element line straight after an element line",
                               join({{count(3), "", M + M + "Quelle"}, source(kSources[0]), {""}, source(kSources[1])}), {},
                               Format(msg4101f, {elementLine(0), Shown(M + M + "Quelle")})));
        rows.push_back(sources("an element without fields before the next group",
                               join({{count(3), ""}, source(kSources[0]), {""}, source(kSources[1]), {"", M + M + "Quelle"}}), {},
                               Format(msg4101f, {elementLine(2), Shown(M + M + "Quelle")})));
        rows.push_back(sources("a group that ends before its count", join({{count(4)}, three}), {},
                               Format(msg4101b, {countLine, Shown(count(4))})));
        // A counted element commented out by its marker only: its fields would be read as
        // those of the element before it.
        std::vector<std::string> hidden = source("Extra");
        hidden[0] = "#" + hidden[0];
        rows.push_back(sources("a commented-out element line whose fields stay", join({{count(3)}, three, {""}, hidden}), {},
                               Format(msg4101e, {elementLine(3), Shown("#" + M + M + "Quelle")})));
        rows.push_back(sources("an element commented out with its fields",
                               join({{count(3), ""}, source(kSources[0]), {""}, source("Alt", "Quelle", "#"), {""},
                                     source(kSources[1]), {""}, source(kSources[2])}),
                               kSources, ""));
        // The fields of the first source without its marker.
        std::vector<std::string> first = source(kSources[0]);
        first.erase(first.begin());
        rows.push_back(sources("fields before the first element",
                               join({{count(3), ""}, first, {""}, source(kSources[1]), {""}, source(kSources[2])}), {},
                               Format(msg4101d, {countLine + 2, Shown(Field("Name", kSources[0] + M)), "Quelle"})));
        // The count lines, each before the three sources.
        for (const RCountLineRow& line : CountLineRows()) {
            RProjectTextRow row = sources(std::string("count line: ") + line.Name, join({{line.Line}, three}),
                                          line.Accepted ? kSources : std::vector<std::string>{},
                                          line.Accepted ? "" : CountLineRefusal(line, countLine));
            row.CountLine = !line.Accepted && !line.Mismatch;
            rows.push_back(row);
        }
    }
    return rows;
}

// The rows of the sources' group as edits leave it, with those of a byte-order mark: what
// the tests of a group's layout run, each with CR LF and with LF line ends.
inline std::vector<RProjectTextRow> SourceGroupRows()
{
    std::vector<RProjectTextRow> rows;
    for (RProjectTextRow& row : ProjectTextRows()) {
        if (row.Name.starts_with("sources: ") || row.Name.find("byte-order mark") != std::string::npos) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The line ends every reader accepts: CR LF as the programs write them, LF as an editor on
// Linux may save a project.
// The values of a run by the table of needs: each row edits a value of the base project (or a
// group's elements) and says which runs refuse it and in which words; a run that does not read
// the group at fault (the noise map in a point run, the receivers in a raster run) takes it.
struct RValueRow {
    std::string Name;
    std::string Bytes;
    // The refusal's text after "file; " (the line, the field, the value and what is wrong);
    // empty: every run takes the row.
    std::string Refusal;
    bool Point = true;  // refused by a point run ("P", with and without the weather)
    bool Raster = true; // refused by a raster run ("R")
    // Refused by the reading itself, so by every program whatever it reads.
    bool Reading = false;
    // A group without the elements a run needs: the table's words for it stay in Refusal,
    // and every program refuses it in the kernel's words, given here naming the file (%s).
    const Alangu* Words = nullptr;
    // Refused by the GIS export too (a global group it cannot draw the map of).
    bool Export = false;

    // The refusal as a run says it of the file `file`.
    std::string Said(const std::string& file) const
    {
        if (Words == nullptr) {
            return file + "; " + Refusal;
        }
        const std::string words = Words->Text();
        if (words.find("%d") != std::string::npos) {
            return Format(*Words, {int64_t{0}, file});
        }
        return words.ends_with(' ') ? words + file : words;
    }
};

inline std::vector<RValueRow> ValueRows()
{
    using namespace project_text;
    const std::vector<std::string> base = BaseLines();
    std::vector<RValueRow> rows;
    // The value at line `line` (as written in the base) edited to `edited`.
    const auto edit = [&](const std::string& name, const std::string& line, const std::string& edited, bool point,
                          bool raster, const auto& refusal) {
        std::vector<std::string> lines = base;
        const std::size_t at = IndexOf(lines, line);
        lines[at] = edited;
        rows.push_back({name, Join(lines), refusal(static_cast<int64_t>(at) + 1, Shown(edited)), point, raster});
    };
    const auto range = [](int64_t index, const std::string& key, const std::string& value, const std::string& low,
                          const std::string& high, bool whole = false) {
        return [=](int64_t number, const std::string& shown) {
            return Format(whole ? msg4101zb : msg4101za, {number, shown, index, M + key + M, value, low, high});
        };
    };
    const auto missing = [](int64_t index, const std::string& key) {
        return [=](int64_t number, const std::string& shown) { return Format(msg4101y, {number, shown, index, M + key + M}); };
    };
    const auto extra = [](const std::string& key, const std::string& value) {
        return [=](int64_t number, const std::string& shown) {
            return Format(msg4101z, {number, shown, M + key + M, int64_t{1}, int64_t{2}, value});
        };
    };
    // A fourth value after a place's three.
    const auto fourth = [](const std::string& key, const std::string& value) {
        return [=](int64_t number, const std::string& shown) {
            return Format(msg4101zg, {number, shown, M + key + M, int64_t{3}, int64_t{4}, value});
        };
    };
    const auto none = [](int64_t, const std::string&) { return std::string(); };
    const std::string day = Field("Haeuf_Tag", "0.6");
    for (const char* share : {"-0,5", "-0.1", "1.2", "-1"}) {
        edit(std::string("a day share ") + share, day, Field("Haeuf_Tag", share), true, true,
             range(1, "Haeuf_Tag", share, "0", "1"));
    }
    edit("a day share NaN", day, Field("Haeuf_Tag", "NaN"), true, true, missing(1, "Haeuf_Tag"));
    edit("a day share empty", day, Field("Haeuf_Tag", ""), true, true, missing(1, "Haeuf_Tag"));
    edit("a day share 0", day, Field("Haeuf_Tag", "0"), true, true, none);
    edit("a day share 1", day, Field("Haeuf_Tag", "1"), true, true, none);
    edit("a day share and a second value", day, Field("Haeuf_Tag", "0.5\t0.7"), true, true,
         extra("Haeuf_Tag", "0.7"));
    edit("an evening share and a second value", Field("Haeuf_Abend", "0.3"), Field("Haeuf_Abend", "0.3\t0.2"), true,
         true, extra("Haeuf_Abend", "0.2"));
    edit("a day share, an empty value and a TAB", day, Field("Haeuf_Tag", "0.6\t\t"), true, true, none);
    edit("a wind direction 1e308", Field("Windrichtung", "270"), Field("Windrichtung", "1e308"), true, true,
         range(1, "Windrichtung", "1e308", "-360", "360"));
    edit("a wind direction and a second value", Field("Windrichtung", "270"), Field("Windrichtung", "270\t90"), true,
         true, extra("Windrichtung", "90"));
    edit("a temperature -1e308", Field("Temp_10m", "18"), Field("Temp_10m", "-1e308"), true, true,
         range(1, "Temp_10m", "-1e308", "-100", "100"));
    edit("a temperature -300", Field("Temp_10m", "18"), Field("Temp_10m", "-300"), true, true,
         range(1, "Temp_10m", "-300", "-100", "100"));
    edit("a temperature NaN", Field("Temp_10m", "18"), Field("Temp_10m", "NaN"), true, true, none);
    edit("a humidity 150", Field("RF_10m", "65"), Field("RF_10m", "150"), true, true,
         range(1, "RF_10m", "150", "0", "100"));
    edit("a humidity and a second value", Field("RF_10m", "65"), Field("RF_10m", "65\t70"), true, true,
         extra("RF_10m", "70"));
    edit("a noise map's height above ground 1e39", Field("H\xFC" "Boden", "4"), Field("H\xFC" "Boden", "1e39"), false,
         true, range(1, "H\xFC" "Boden", "1e39", "0", "1000"));
    edit("a noise map's spacing 0", Field("Raster", "10"), Field("Raster", "0"), false, true,
         range(1, "Raster", "0", "0.01", "10000"));
    edit("a noise map's spacing and a second value", Field("Raster", "10"), Field("Raster", "20\t10"), false, true,
         extra("Raster", "10"));
    edit("a target without its height", Field("Ziel", "2612700\t1198600\t0.5"), Field("Ziel", "2612700\t1198600\tNaN"),
         true, true, missing(3, "Ziel"));
    edit("a target with its height empty", Field("Ziel", "2612700\t1198600\t0.5"), Field("Ziel", "2612700\t1198600\t"),
         true, true, missing(3, "Ziel"));
    edit("a source's height 1e39", Field("Koor", "2612595\t1198500\t1.2"), Field("Koor", "2612595\t1198500\t1e39"),
         true, true, range(3, "Koor", "1e39", "0", "1000"));
    edit("a source's place and a fourth value", Field("Koor", "2612595\t1198500\t1.2"),
         Field("Koor", "2612595\t1198500\t1.2\t7"), true, true, fourth("Koor", "7"));
    edit("a target and a fourth value", Field("Ziel", "2612895\t1198500\t 1"), Field("Ziel", "2612895\t1198500\t 1\t5"),
         true, true, fourth("Ziel", "5"));
    edit("a receiver's place and a fourth value", Field("Koor", "2612600\t1198700\t 4"),
         Field("Koor", "2612600\t1198700\t 4\t0"), true, false, fourth("Koor", "0"));
    edit("a receiver without its height", Field("Koor", "2612600\t1198700\t 4"), Field("Koor", "2612600\t1198700"),
         true, false, missing(3, "Koor"));
    {
        // A noise map of one point: its area needs three.
        std::vector<std::string> lines = base;
        const std::size_t at = IndexOf(lines, Field("Koor", "4"));
        lines[at] = Field("Koor", "1");
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at) + 2, lines.begin() + static_cast<std::ptrdiff_t>(at) + 5);
        rows.push_back({"a noise map of one point", Join(lines),
                        range(1, "Koor", "1", "3", "1000000", true)(static_cast<int64_t>(at) + 1, Shown(lines[at])),
                        false, true});
    }
    for (const char* count : {"0", "0.5", "2,0", "1e0"}) {
        // A wall of no point, of half a point, or of a count that is no whole number by the
        // rule every table's count is read with ("2,0", "1e0"), without point lines.
        std::vector<std::string> lines = base;
        const std::size_t at = IndexOf(lines, Field("Koor", "2"));
        lines[at] = Field("Koor", count);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, lines.begin() + static_cast<std::ptrdiff_t>(at) + 3);
        rows.push_back({std::string("a wall's point count ") + count + " without points", Join(lines),
                        range(1, "Koor", count, "1", "1000000", true)(static_cast<int64_t>(at) + 1, Shown(lines[at])),
                        true, true});
    }
    for (const char* count : {"2,0", "-1", "0x2", "99999999999"}) {
        // A wall's point count that is none, before its point lines: refused at the count.
        std::vector<std::string> lines = base;
        const std::size_t at = IndexOf(lines, Field("Koor", "2"));
        lines[at] = Field("Koor", count);
        rows.push_back({std::string("a wall's point count ") + count, Join(lines),
                        range(1, "Koor", count, "0", "2147483647", true)(static_cast<int64_t>(at) + 1, Shown(lines[at])),
                        true, true, true});
    }
    // Groups whose elements a run needs, with none: every run refuses them in the words the
    // kernel has always said them with.
    const auto emptied = [&](const std::string& name, const std::string& group, bool point, bool raster,
                             const Alangu& needs, const Alangu& words) {
        std::vector<std::string> lines = base;
        const std::size_t at = IndexOf(lines, M + M + M + group);
        std::size_t end = at + 2;
        while (end < lines.size() && !lines[end].starts_with(M + M + M)) {
            ++end;
        }
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at) + 2, lines.begin() + static_cast<std::ptrdiff_t>(end));
        lines[at + 1] = M + "N" + M + "\t0";
        rows.push_back({name, Join(lines),
                        Format(msg4101zc, {static_cast<int64_t>(at) + 2, Shown(lines[at + 1]), group, int64_t{0}, needs.Text()}),
                        point, raster, false, &words, group == "Globale_Daten"});
    };
    emptied("no global data", "Globale_Daten", true, true, msg4101ze, msg4075);
    emptied("no source", "Quelle", true, true, msg4101zd, msg1488);
    emptied("no receiver", "Empfangspunkt", true, false, msg4101zd, msg4160);
    emptied("no noise map", "L\xE4rmkarte", false, true, msg4101ze, msg4189);
    return rows;
}

inline const char* const kLineEnds[] = {"\r\n", "\n"};

// A row's bytes with its CR LF line ends written as `lineEnd`.
inline std::string WithLineEnds(const RProjectTextRow& row, const std::string& lineEnd)
{
    std::string bytes;
    for (std::size_t i = 0; i < row.Bytes.size(); ++i) {
        if (row.Bytes.compare(i, 2, "\r\n") == 0) {
            bytes += lineEnd;
            ++i;
        } else {
            bytes += row.Bytes[i];
        }
    }
    return bytes;
}

} // namespace test_support
