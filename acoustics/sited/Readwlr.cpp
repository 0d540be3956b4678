// Reading point-result files.

#include "acoustics/sited/Readwlr.h"

#include <optional>
#include <unordered_map>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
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

} // namespace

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
        Rows.push_back(std::move(row));
    }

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
