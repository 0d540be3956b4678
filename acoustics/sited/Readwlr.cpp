// Reading point-result files.

#include "acoustics/sited/Readwlr.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "formats/TriFormInputs.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "foundation/GetLine.h"
#include "foundation/MathChecks.h"
#include "foundation/WriteLine.h"
#include "foundation/procs.h"
#include "platform/Paths.h"

namespace {

// The columns of the result table (German captions: the reader looks for these).
const std::string cTableDefs = std::string(cFieldEmpfaenger) + " " + std::string(cFieldGebaeude) +
                               " QUELLE WAFFE LAE LAFMAX";
enum Column { cReceiver, cBuilding, cSource, cWeapon, cLae, cLafmax };
// The fields of the receivers of the appended project.
const std::string cReceiverDefs = "NAME " + std::string(cFieldGebaeude) + " KOOR";

// A level of the table by the project's one number rule, within the levels a result can
// hold; refused naming the file, the line and the column otherwise.
float LevelFrom(const std::string& text, const std::string& fileName, int64_t line, const char* column)
{
    double value = 0;
    if (ReadProjectNumber(text, value) != EProjectNumber::Number)
        throw EInOutError(Format(msg7068, {fileName, line, std::string(column), Trim(text)}));
    if (!(value >= kLowestResultLevel && value <= kHighestResultLevel))
        throw EInOutError(Format(msg7069, {fileName, line, std::string(column), Trim(text),
                                           FormatG(kLowestResultLevel), FormatG(kHighestResultLevel)}));
    return static_cast<float>(value);
}

} // namespace

int64_t CutLine(const std::string& fileName)
{
    CGetLine reader(fileName);
    int64_t lineEnds = 0;
    char last = '\n';
    char c = 0;
    while (reader.CharRead(c)) {
        if (c == '\n')
            ++lineEnds;
        last = c;
    }
    return last == '\n' || last == '\r' ? 0 : lineEnds + 1;
}

namespace {

// The text after the field's name in a value of the group reader ("NAME\tA" gives "A").
std::string AfterMarker(const std::string& value)
{
    const std::size_t tab = value.find('\t');
    return tab == std::string::npos ? std::string() : Trim(value.substr(tab + 1));
}

// The first three numbers after the name of a "KOOR" value; EInOutError msg7035 when the
// line holds fewer.
CV3 CoordinatesFrom(const std::string& value, const std::string& fileName)
{
    double c[3] = {};
    for (int32_t k = 0; k < 3; ++k) {
        if (ReadProjectNumber(FieldFrom(value, k + 1, false), c[k]) != EProjectNumber::Number)
            throw EInOutError(msg7035.Text() + fileName);
    }
    return CV3{c[0], c[1], c[2]};
}

// The rows of one receiver as written: the consecutive rows of one name, [Start, End).
struct RReceiverRows {
    std::size_t Start = 0;
    std::size_t End = 0;
};

// Each receiver's rows name every source of the first receiver's rows once, and a receiver's
// rows stand together: the rating puts a receiver's levels onto the operating data by the
// source's name, and a row missing, doubled or standing with another receiver would rate it
// without a source, with one twice or twice over. Receivers compare by ReceiverKey, sources
// in capitals. A receiver whose rows begin again is named first: a row moved away from its
// receiver is what the receiver then lacks.
void RequireWholeReceivers(const AReadWlr& rows, const std::string& fileName)
{
    std::vector<RReceiverRows> receivers;
    std::unordered_map<std::string, int64_t> firstLineOf;
    for (std::size_t start = 0; start < rows.size();) {
        std::size_t end = start + 1;
        while (end < rows.size() && rows[end].Receiver == rows[start].Receiver)
            ++end;
        const RReadWlr& head = rows[start];
        const auto [earlier, isNew] = firstLineOf.emplace(ReceiverKey(head.Receiver), head.Line);
        if (!isNew)
            throw EInOutError(Format(msg7083, {fileName, head.Line, Trim(head.Receiver), head.Source, earlier->second}));
        receivers.push_back({start, end});
        start = end;
    }
    if (receivers.empty())
        return;
    // The first receiver's sources as written, their positions by name, and the line of the
    // row that named each in the receiver walked.
    Astring sources;
    std::unordered_map<std::string, std::size_t> position;
    std::vector<int64_t> lineOf;
    const std::string first = Trim(rows.front().Receiver);
    for (const RReceiverRows& receiver : receivers) {
        const bool isFirst = receiver.Start == 0;
        const RReadWlr& head = rows[receiver.Start];
        std::fill(lineOf.begin(), lineOf.end(), 0);
        for (std::size_t r = receiver.Start; r < receiver.End; ++r) {
            auto found = position.find(UpperCase(rows[r].Source));
            if (found == position.end()) {
                if (!isFirst)
                    throw EInOutError(
                        Format(msg7081, {fileName, rows[r].Line, Trim(head.Receiver), rows[r].Source, first}));
                found = position.emplace(UpperCase(rows[r].Source), sources.size()).first;
                sources.push_back(rows[r].Source);
                lineOf.push_back(0);
            }
            int64_t& seen = lineOf[found->second];
            if (seen != 0)
                throw EInOutError(Format(msg7082, {fileName, rows[r].Line, Trim(head.Receiver), rows[r].Source, seen}));
            seen = rows[r].Line;
        }
        for (std::size_t k = 0; k < sources.size(); ++k) {
            if (lineOf[k] == 0)
                throw EInOutError(Format(msg7080, {fileName, head.Line, Trim(head.Receiver), sources[k], first}));
        }
    }
}

} // namespace

bool IsNoBuilding(std::string_view building)
{
    const std::string_view text = TrimmedView(building);
    if (text.empty())
        return true;
    for (int lang = 0; lang < 3; ++lang) {
        if (SameKey(text, msg4241[lang]))
            return true;
    }
    return false;
}

std::string UpperNameExtension(const std::string& fileName)
{
    const std::string name = platform::NamePart(fileName);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : UpperCase(name.substr(dot));
}

std::string ReceiverKey(std::string_view name)
{
    const std::size_t semicolon = name.find(';');
    if (semicolon == std::string_view::npos)
        return UpperCase(TrimmedView(name)) + ";";
    return UpperCase(TrimmedView(name.substr(0, semicolon))) + ";" +
           UpperCase(TrimmedView(name.substr(semicolon + 1)));
}

bool SameReceiverName(std::string_view a, std::string_view b)
{
    return ReceiverKey(a) == ReceiverKey(b);
}

void CReadWlr::LoadFile(const std::string& fileName)
{
    if (!InputFileExists(fileName))
        throw EInOutError(msgFileNotFound.Text() + fileName);
    if (UpperNameExtension(fileName) != ".WLR")
        throw EInOutError(msg7033.Text() + fileName);
    // A file cut inside its last line may still read as a whole project: a receiver's
    // height "1.5" cut to "1." would be rated at 1 m.
    if (const int64_t cut = CutLine(fileName); cut > 0)
        throw EInOutError(Format(msg7078, {fileName, cut}));
    WriteLnOem(msg7061.Text());
    Rows.clear();
    SourceNames.clear();

    CSimpleInputs table;
    table.SwitchLoggerOff();
    table.DefineEnd(""); // the table ends at its first blank line
    if (!table.ReadInputs(fileName, cTableDefs))
        throw EInOutError(msg7034.Text() + fileName);
    for (const Rinput& record : table.mInputs) {
        const Astring& v = record.Values;
        RReadWlr row;
        row.Receiver = v[cReceiver];
        row.Building = v[cBuilding];
        row.Source = v[cSource];
        row.Weapon = v[cWeapon];
        row.LAE = LevelFrom(v[cLae], fileName, record.Line, "LAE");
        row.LAFmax = LevelFrom(v[cLafmax], fileName, record.Line, "LAFmax");
        row.Line = record.Line;
        Rows.push_back(std::move(row));
    }
    RequireWholeReceivers(Rows, fileName);

    WriteLnOem(Format(msg7062, {platform::NamePart(fileName)}));
    CTriFormInputs receivers{std::string(cGroupEmpfangspunkt)};
    receivers.SwitchLoggerOff();
    if (!receivers.ReadInputs(fileName, cReceiverDefs))
        throw EInOutError(msg7035.Text() + fileName);

    WriteLnOem(msg7063.Text());
    // The first receiver of each name, by the key of the name: a look-up per row that does
    // not grow with the number of receivers.
    std::unordered_map<std::string, std::size_t> firstOfName;
    firstOfName.reserve(receivers.mInputs.size());
    for (std::size_t e = 0; e < receivers.mInputs.size(); ++e)
        firstOfName.emplace(ReceiverKey(AfterMarker(receivers.mInputs[e].Values[0])), e);
    std::vector<std::optional<CV3>> coordinates(receivers.mInputs.size());
    const std::string* lastName = nullptr;
    const CV3* lastPlace = nullptr;
    for (RReadWlr& row : Rows) {
        // A receiver's rows follow each other: its name is looked up once.
        if (lastName == nullptr || *lastName != row.Receiver) {
            lastPlace = nullptr;
            const auto found = firstOfName.find(ReceiverKey(row.Receiver));
            if (found != firstOfName.end()) {
                std::optional<CV3>& place = coordinates[found->second];
                if (!place)
                    place = CoordinatesFrom(receivers.mInputs[found->second].Values[2], fileName);
                lastPlace = &*place;
            }
            lastName = &row.Receiver;
        }
        if (lastPlace != nullptr) {
            row.X = lastPlace->x;
            row.Y = lastPlace->y;
            row.Z = lastPlace->z;
        }
    }
    WriteLnOem(msg7064.Text());
    MakeSouceNamesSequence();
}

void CReadWlr::MakeSouceNamesSequence()
{
    SourceNames.clear();
    if (Rows.empty())
        return;
    for (const RReadWlr& row : Rows) {
        if (row.Receiver != Rows.front().Receiver)
            break;
        SourceNames.push_back(UpperCase(row.Source));
    }
}
