// Reading noise-map grids.

#include "acoustics/sited/Dtmmapnoise.h"

#include <cmath>
#include <memory>

#include "acoustics/sited/Inputstriformmap.h"
#include "acoustics/sited/Readwlr.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "foundation/GetLine.h"
#include "foundation/procs.h"
#include "terrain/Aku4.h"
#include "terrain/GridCapacity.h"

namespace {

const std::string cMapDefs = "KOORDW KOORDN KOORDO KOORDS SIZEX SIZEY GRID " +
                             std::string(cFieldHuB) + " KARTEN QUELLE KARTE";
enum Field { cW, cN, cO, cS, cSizeX, cSizeY, cGrid, cHub, cKarten, cQuelle, cKarte };
constexpr int32_t cRepeater = cKarten;
// Maps in LV95 coordinates (W beyond this) give the corners of the cells, not their centres.
constexpr double cLv95West = 2000000.0;

[[noreturn]] void Broken(const std::string& fileName)
{
    throw EInOutError(msg7006.Text() + fileName);
}

// The second TAB field of a field value as a number by the one rule; msg7006 when it is none.
double NumberOf(const std::string& value, const std::string& fileName)
{
    double number = 0;
    if (ReadCellNumber(FieldFrom(value, 1, false), number) != EProjectNumber::Number || !std::isfinite(number))
        Broken(fileName);
    return number;
}

// The second TAB field as a whole number by the one rule ("200.0" or "2e2" cells are none);
// msg7006 when it is none.
int32_t IntegerOf(const std::string& value, const std::string& fileName)
{
    int32_t number = 0;
    if (ReadCellWhole(FieldFrom(value, 1, false), number) != EProjectNumber::Number)
        Broken(fileName);
    return number;
}

} // namespace

bool CheckNoiseMap(const std::string& fileName, std::string& kind)
{
    if (!InputFileExists(fileName))
        return false;
    CGetLine reader(fileName);
    std::string word;
    if (reader.SearchLineStart("Einzelschusspegel:") && reader.GetNextWord(word)) {
        const std::string upper = UpperCase(word);
        if (upper == "LAE" || upper == "LAFMAX") {
            kind = word;
            return true;
        }
    }
    kind = msg7004.Text();
    return false;
}

void CDtmMapNoise::LoadFile(const std::string& fileName)
{
    if (!InputFileExists(fileName))
        throw EInOutError(msgFileNotFound.Text() + fileName);
    if (UpperNameExtension(fileName) != ".WLM")
        throw EInOutError(msg7005.Text() + fileName);
    if (!CheckNoiseMap(fileName, Kind)) {
        CDtmMap::LoadFile(fileName);
        return;
    }
    CTriFormInputsMap reader{std::string(cGroupLaermkarten)};
    if (LoggerOff)
        reader.SwitchLoggerOff();
    reader.SetRepeaterField(cRepeater);
    if (!reader.ReadInputs(fileName, cMapDefs) || reader.mInputs.empty())
        Broken(fileName);
    const Astring& v = reader.mInputs.front().Values;
    double w = NumberOf(v[cW], fileName);
    double n = NumberOf(v[cN], fileName);
    double o = NumberOf(v[cO], fileName);
    double s = NumberOf(v[cS], fileName);
    const int32_t nx = IntegerOf(v[cSizeX], fileName);
    const int32_t ny = IntegerOf(v[cSizeY], fileName);
    const double cell = NumberOf(v[cGrid], fileName);
    const double hub = NumberOf(v[cHub], fileName);
    // A grid without nodes or cells would be a half-set map that every later reader of a
    // layer runs past.
    if (nx < 1 || ny < 1 || !(cell > 0.0))
        Broken(fileName);
    const int64_t nodes = int64_t(nx) * ny;
    // The grid is sized from SIZEX and SIZEY also when the file has no layer to check them
    // against: a file that cannot hold one value per node does not describe its grid.
    if (nodes > MostValuesIn(fileName))
        Broken(fileName);
    const std::vector<Astring> noTables;
    const std::vector<Astring>& tables = reader.Tables.empty() ? noTables : reader.Tables.front();
    if (static_cast<int64_t>(reader.Repetitions.size()) != reader.RepeatCount ||
        tables.size() < reader.Repetitions.size())
        Broken(fileName);

    ASrcMap layers;
    for (std::size_t r = 0; r < reader.Repetitions.size(); ++r) {
        const Astring& table = tables[tables.size() - reader.Repetitions.size() + r];
        RSrcMap layer;
        const std::string& quelle = reader.Repetitions[r].front();
        const std::size_t tab = quelle.find('\t');
        layer.Name = tab == std::string::npos ? std::string() : Trim(quelle.substr(tab + 1));
        // A layer short of a line of values (or with one too many) is named with its counts:
        // the user mends that layer, not the file's structure.
        if (static_cast<int64_t>(table.size()) != nodes)
            throw EInOutError(Format(msg7087, {fileName, layer.Name, static_cast<int64_t>(table.size()), nodes}));
        layer.Values.reserve(table.size());
        for (const std::string& text : table) {
            // Each value a whole number of tenths of a decibel, as the kernel writes them, by
            // the one rule ("69.3" in a grid of tenths would be taken as 6.93 dB, "." as
            // nothing), within the levels a result can hold: 99999 would rate as infinite.
            int32_t tenths = 0;
            if (ReadCellWhole(text, tenths) != EProjectNumber::Number)
                throw EInOutError(Format(msg7086, {fileName, layer.Name,
                                                   static_cast<int64_t>(layer.Values.size() + 1), Trim(text)}));
            const double level = tenths / 10.0;
            if (!(level >= kLowestResultLevel && level <= kHighestResultLevel))
                throw EInOutError(Format(msg7069b, {fileName, layer.Name,
                                                    static_cast<int64_t>(layer.Values.size() + 1), Trim(text),
                                                    FormatG(kLowestResultLevel * 10),
                                                    FormatG(kHighestResultLevel * 10)}));
            layer.Values.push_back(level);
        }
        layers.push_back(std::move(layer));
    }

    if (w > cLv95West) {
        w -= cell / 2;
        s -= cell / 2;
        o -= cell / 2;
        n -= cell / 2;
    }
    auto scale = std::make_shared<C2dScale>();
    SetCell(cell);
    scale->Init(nx, ny, CellCm);
    W = w;
    S = s;
    O = o;
    N = n;
    Width = std::nearbyint(o - w);
    Height = std::nearbyint(n - s);
    SetShiftedCorners();
    LV95 = w > cLv95West;
    FileName = fileName;
    Scale = scale;
    Heights = std::make_shared<AReal>(static_cast<std::size_t>(nodes), 0.0);
    HeightAboveGround = hub;
    Layers = std::move(layers);
}

void CDtmMapNoise::WriteDtmFile(const std::string& fileName, int32_t decimals, int32_t step,
                                bool flag)
{
    // The flag is the grid writer's mean switch; the message formats it as a number.
    if (!flag)
        throw CAkuErr(Format(msg7007, {flag ? 1 : 0}));
    CDtmMap::WriteDtmFile(fileName, decimals, step, flag);
}
