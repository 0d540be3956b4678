// The layouts of a group's elements that every reader of a project must judge alike: the
// kernel's group reader, the multi-run driver's generic reader, the front end's check and
// reading and the reader under the GIS export. Each row is a small project (global data,
// the group "Quelle" as the row writes it, one obstacle, no screen); an accepted row names
// the sources every reader takes, a refused one the line it is refused for. The count lines
// of CountLineRows.h stand here as rows too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpCountLine.h"
#include "formats/tests/support/CountLineRows.h"
#include "platform/CodePage.h"

namespace test_support {

struct RGroupLayoutRow {
    std::string Name;
    std::vector<std::string> Sources; // the lines after the group line "\xA8\xA8\xA8Quelle"
    // Accepted: the names of the sources every reader takes. Refused: empty.
    std::vector<std::string> Names;
    // The text after "file; " of the refusal (the calculation programs' words).
    std::string Refusal;
    // The count line is refused as such (the kernel names it "Integer erwartet").
    bool CountLine = false;
    // Only the readers that know the group's fields refuse it (the kernel and the front end's
    // reading): the elements follow the rule, but the last one ends before its required
    // fields. The generic readers take it with its name alone.
    bool FieldsOnly = false;
    // How the whole file is written: as it is, with a UTF-8 byte-order mark before its
    // Windows-1252 bytes, or as UTF-8 with the mark.
    enum class EBytes { Plain, MarkBeforeCp1252, Utf8WithMark } Bytes = EBytes::Plain;
};

namespace group_layout {

const std::string M = "\xA8";

inline std::string Field(const std::string& key, const std::string& value)
{
    return M + key + M + "\t" + value;
}

// One source as the front end writes it: its marker, name, a commented-out remark, place,
// target and weapon.
inline std::vector<std::string> Source(const std::string& name, const std::string& group = "Quelle",
                                       const std::string& prefix = "")
{
    return {prefix + M + M + group,
            prefix + Field("Name", name + M),
            "#" + Field("Bemerkung", M),
            prefix + Field("Koor", "2612595\t1198500\t1.2"),
            prefix + Field("Ziel", "2612895\t1198500\t 1"),
            prefix + Field("Waffe", "GP90" + M)};
}

inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> lines;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// The lines before the sources' group line; the group line is line kGroupLine.
inline std::vector<std::string> Head()
{
    return {"// Projektdatei",
            "",
            M + "Start" + M,
            "",
            M + M + M + "Globale_Daten",
            M + "N" + M + "\t1",
            "",
            M + M + "Globale_Daten",
            Field("Topo", "Gelaende.txt" + M),
            Field("Kartenbild", M),
            Field("Prim\xE4rfl\xE4" "chen", M),
            Field("Gebaeude", M),
            "",
            M + M + M + "Quelle"};
}
constexpr int64_t kGroupLine = 14;

inline std::vector<std::string> Tail()
{
    return {"",
            M + M + M + "Hindernis",
            M + "N" + M + "\t1",
            "",
            M + M + "Hindernis",
            Field("Name", "Wand" + M),
            Field("Oberfltyp", "3" + M),
            Field("Koor", "2"),
            "\t2612570\t1198380\t 4\t 0",
            "\t2612640\t1198380\t 4\t 0",
            "",
            M + M + M + "Hochblende",
            M + "N" + M + "\t0"};
}

} // namespace group_layout

// The line ends every reader accepts: CR LF as the programs write them, LF as an editor on
// Linux may save a project.
inline const char* const kGroupLayoutLineEnds[] = {"\r\n", "\n"};

// The project of the row as the bytes of its file, lines ended by `lineEnd`.
inline std::string GroupLayoutProject(const RGroupLayoutRow& row, const std::string& lineEnd = "\r\n")
{
    using namespace group_layout;
    std::string text;
    for (const auto& part : {Head(), row.Sources, Tail()})
        for (const std::string& line : part)
            text += line + lineEnd;
    switch (row.Bytes) {
    case RGroupLayoutRow::EBytes::Plain:
        return text;
    case RGroupLayoutRow::EBytes::MarkBeforeCp1252:
        return "\xEF\xBB\xBF" + text;
    case RGroupLayoutRow::EBytes::Utf8WithMark:
        return "\xEF\xBB\xBF" + platform::Cp1252ToUtf8(text);
    }
    return text;
}

inline std::vector<RGroupLayoutRow> GroupLayoutRows()
{
    using namespace group_layout;
    const auto count = [](int32_t n) { return M + "N" + M + "\t" + std::to_string(n); };
    // Line numbers: the count line follows the group line; each source takes seven lines
    // (an empty line, then the six of Source).
    const int64_t countLine = kGroupLine + 1;
    const auto elementLine = [&](int32_t index) { return countLine + 2 + 7 * index; };
    const std::vector<std::string> abc = {"Stand 300m", "Pistolenstand", "Sprengplatz"};
    const std::vector<std::string> three =
        Join({{""}, Source(abc[0]), {""}, Source(abc[1]), {""}, Source(abc[2])});

    std::vector<RGroupLayoutRow> rows;
    rows.push_back({"three counted sources", Join({{count(3)}, three}), abc, ""});
    {
        // The element that an edit left behind the counted three, marked as an obstacle.
        std::vector<std::string> extra = Source("Extra", "Hindernis");
        extra[3] = Field("Koor", "2612700\t1198700\t1.2");
        extra[4] = Field("Ziel", "2612900\t1198700\t1");
        rows.push_back({"an element of another group after the counted ones", Join({{count(3)}, three, {""}, extra}),
                        {}, Format(msg4101c, {elementLine(3), ShownCountLine(M + M + "Hindernis"), "Quelle"})});
        rows.push_back({"an element of another group in place of a counted one",
                        Join({{count(3), ""}, Source(abc[0]), {""}, Source(abc[1]), {""}, extra}), {},
                        Format(msg4101c, {elementLine(2), ShownCountLine(M + M + "Hindernis"), "Quelle"})});
    }
    rows.push_back({"an element line straight after an element line",
                    Join({{count(3), "", M + M + "Quelle"}, Source(abc[0]), {""}, Source(abc[1])}), {},
                    Format(msg4101f, {elementLine(0), ShownCountLine(M + M + "Quelle")})});
    rows.push_back({"an element without fields before the next group",
                    Join({{count(3), ""}, Source(abc[0]), {""}, Source(abc[1]), {"", M + M + "Quelle"}}), {},
                    Format(msg4101f, {elementLine(2), ShownCountLine(M + M + "Quelle")})});
    rows.push_back({"a group that ends before its count", Join({{count(4)}, three}), {},
                    Format(msg4101b, {countLine, ShownCountLine(count(4))})});
    {
        // A counted element commented out by its marker only: its fields would be read as
        // those of the element before it.
        std::vector<std::string> hidden = Source("Extra");
        hidden[0] = "#" + hidden[0];
        rows.push_back({"a commented-out element line whose fields stay", Join({{count(3)}, three, {""}, hidden}), {},
                        Format(msg4101e, {elementLine(3), ShownCountLine("#" + M + M + "Quelle")})});
    }
    rows.push_back({"an element commented out with its fields",
                    Join({{count(3), ""}, Source(abc[0]), {""}, Source("Alt", "Quelle", "#"), {""}, Source(abc[1]), {""},
                          Source(abc[2])}),
                    abc, ""});
    {
        // The fields of the first source without its marker.
        std::vector<std::string> first = Source(abc[0]);
        first.erase(first.begin());
        rows.push_back({"fields before the first element",
                        Join({{count(3), ""}, first, {""}, Source(abc[1]), {""}, Source(abc[2])}), {},
                        Format(msg4101d, {countLine + 2, ShownCountLine(Field("Name", abc[0] + M)), "Quelle"})});
    }
    {
        RGroupLayoutRow row{"a byte-order mark before a Windows-1252 project", Join({{count(3)}, three}), {},
                            Format(msg4101h, {3})};
        row.Bytes = RGroupLayoutRow::EBytes::MarkBeforeCp1252;
        rows.push_back(row);
        RGroupLayoutRow utf8{"a UTF-8 project with its byte-order mark", Join({{count(3)}, three}), abc, ""};
        utf8.Bytes = RGroupLayoutRow::EBytes::Utf8WithMark;
        rows.push_back(utf8);
    }
    // The count lines, each before the three sources.
    for (const RCountLineRow& line : CountLineRows()) {
        RGroupLayoutRow row{std::string("count line: ") + line.Name, Join({{line.Line}, three}), {}, ""};
        if (line.Accepted) {
            row.Names = abc;
        } else {
            row.Refusal = CountLineRefusal(line, countLine);
            row.CountLine = !line.Mismatch;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace test_support
