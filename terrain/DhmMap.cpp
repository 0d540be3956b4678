// The terrain height model (see DhmMap.h): DHM text grid, geometry, height queries.

#include "terrain/DhmMap.h"

#include <cmath>
#include <limits>

#include "acoustics/GroundList.h"
#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileValues.h"
#include "foundation/GetLine.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/TextFile.h"
#include "terrain/GridCapacity.h"
#include "terrain/Groundmap.h"

namespace {

// The cell as the whole number the extent messages show; 0 for a value that has none.
long long WholeCell(double cell)
{
    if (!(std::fabs(cell) < 9.0e18))
        return 0;
    return RoundHalfEven(cell);
}

[[noreturn]] void ThrowWidthNotMultiple(double cell)
{
    throw EInOutError(Format(msg1038, {WholeCell(cell)}));
}

// A DHM header number "key 0 0 value": the value as T (double or 32-bit integer).
template <class T>
T ReadHeaderEntry(CGetLine& reader, const char* key)
{
    std::string word;
    if (!reader.GetNextWord(word))
        throw CAkuErr(msgErrInProc.Text() + "CDhmMap.LoadDhmFile GetNextWord()");
    if (word != key)
        throw CAkuErr(Format(msg1040, {word, key}));
    T first{};
    T second{};
    T value{};
    if (!reader.GetNextValue(word, first))
        throw CAkuErr(Format(msg1041, {key}));
    if (!reader.GetNextValue(word, second))
        throw CAkuErr(Format(msg1042, {key}));
    if (first != 0 || second != 0)
        throw CAkuErr(Format(msg1043, {key}));
    if (!reader.GetNextValue(word, value))
        throw CAkuErr(Format(msg1044, {key}));
    return value;
}

// A whole number of a computed double (ceil, trunc) as int64, refused when not finite or
// beyond the 64-bit range.
int64_t Int64From(double v, const char* routine)
{
    if (!(v > -9.2e18 && v < 9.2e18))
        ThrowRange(routine);
    return static_cast<int64_t>(v);
}

int32_t Int32From(int64_t v, const char* routine)
{
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        ThrowRange(routine);
    return static_cast<int32_t>(v);
}

// The cell of a point along one axis: the lower grid index and the fraction within the
// cell. The edge line (and a rounding step beyond it) belongs to the last cell with
// fraction 1, so no corner beyond the grid is ever read.
template <class T>
void Locate(T f, int32_t n, int64_t& i, T& frac)
{
    const T lower = std::floor(f);
    i = static_cast<int64_t>(lower);
    frac = f - lower;
    if (i > n - 2) {
        i = n - 2;
        frac = 1;
    } else if (i < 0) {
        i = 0;
        frac = 0;
    }
}

// The triangulated height in a cell: the diagonal whose corners have the larger sum
// splits it, ties the diagonal h00-h11.
double Triangulated(double h00, double h10, double h01, double h11, double fx, double fy)
{
    if (h10 + h01 > h00 + h11) {
        if (fx + fy >= 1)
            return h11 + (1 - fx) * (h01 - h11) + (1 - fy) * (h10 - h11);
        return h00 + fx * (h10 - h00) + fy * (h01 - h00);
    }
    if (fy > fx)
        return h01 + fx * (h11 - h01) + (1 - fy) * (h00 - h01);
    return h10 + (1 - fx) * (h00 - h10) + fy * (h11 - h10);
}

// The DHM form of a coordinate: "%e" with 15 digits, a four-digit exponent and a blank
// in place of the sign of a non-negative value (" 6.00000000000000E+0005").
std::string DhmScientific(double v)
{
    std::string text = FormatE(v, 15);
    const std::size_t e = text.find('E');
    if (e != std::string::npos && e + 2 <= text.size()) {
        const std::string digits = text.substr(e + 2);
        if (digits.size() < 4)
            text = text.substr(0, e + 2) + std::string(4 - digits.size(), '0') + digits;
    }
    return text[0] == '-' ? text : " " + text;
}

std::string DhmLabel(const char* key)
{
    return PadTo(key, 20) + PadTo("0", 10) + PadTo("0", 10);
}

} // namespace

bool CheckDhm(const std::string& fileName)
{
    try {
        CGetLine reader(fileName);
        std::string word;
        return reader.GetNextWord(word) && UpperCase(word) == "KOORD_W";
    } catch (const EInOutError&) {
        return false;
    }
}

CDhmMap::CDhmMap(CFileValues* params) : Params(params)
{
    if (params != nullptr) {
        if (!params->Search("FlowResSigma", FlowResSigma))
            throw EInOutError(Format(msgParamLacks, {"FlowResSigma"}));
        if (!params->Search("TerrainTypeGrid", TerrainTypeGrid))
            throw EInOutError(Format(msgParamLacks, {"TerrainTypeGrid"}));
    }
    SubSteps = SubStepsFor("CDhmMap.Create");
}

CDhmMap& CDhmMap::SwitchLoggerOff()
{
    LoggerOff = true;
    return *this;
}

CDhmMap& CDhmMap::SetToCornerCoordinates()
{
    CellCentre = false;
    return *this;
}

int32_t CDhmMap::SafetyMargin() const
{
    const char* routine = "CDhmMap.SafetyMargin";
    int64_t margin = Cell <= 20 ? 64 : 3 * Int64From(std::ceil(Cell), routine) + 4;
    if (CellCentre)
        margin += Int64From(std::ceil(HalfCell), routine);
    return Int32From(margin, routine);
}

int32_t CDhmMap::SubStepsFor(const char* routine) const
{
    if (!(TerrainTypeGrid > 0))
        ThrowRange(routine);
    return Int32From(Int64From(std::trunc(Cell / TerrainTypeGrid), routine) - 1, routine);
}

void CDhmMap::SetTerrainTypeGrid(double spacing)
{
    if (!(spacing > 0))
        ThrowRange("CDhmMap.SetTerrainTypeGrid");
    TerrainTypeGrid = spacing;
    SubSteps = SubStepsFor("CDhmMap.SetTerrainTypeGrid");
}

void CDhmMap::LogLine(const std::string& text) const
{
    if (!LoggerOff)
        RunLogLine(text);
}

void CDhmMap::OpenForWriting(TextFile& file, const std::string& fileName) const
{
    if (!OpenWrite(file, fileName) && !LoggerOff)
        RunLogWarning(gWarnCountFiles, Format(msg1052, {fileName}));
}

void CDhmMap::SetCell(double cell)
{
    // The original divided by the cell (and by its centimetres) unchecked; a cell that is
    // not positive in whole centimetres is refused before anything divides by it.
    if (!(cell > 0) || !(cell * 100 >= 0.5))
        ThrowWidthNotMultiple(cell);
    CellCm = RoundToInt32(cell * 100);
    Cell = cell;
    HalfCell = cell / 2;
    InvCell = 1 / cell;
}

void CDhmMap::SetShiftedCorners()
{
    Wh = W + HalfCell;
    Sh = S + HalfCell;
    Oh = O + HalfCell;
    Nh = N + HalfCell;
}

void CDhmMap::StopKoordNotOK()
{
    LV95 = W > 2000000.0 && S > 1000000.0 && O > 2000000.0 && N > 1000000.0;
    LogLine(LV95 ? msgLV95.Text() : msgLV03.Text());
    if (!(O - W > 0))
        ThrowWidthNotMultiple(Cell);
    if (!(N - S > 0))
        throw EInOutError(Format(msg1039, {Cell}));
}

void CDhmMap::SetSizesFromCorners(int64_t& nx, int64_t& ny)
{
    // A map cleared by ClearMap has a cell of 0 cm, which the original divided by.
    if (CellCm <= 0)
        ThrowWidthNotMultiple(Cell);
    nx = RoundHalfEven((O - W) * 100) / CellCm + 1;
    ny = RoundHalfEven((N - S) * 100) / CellCm + 1;
    Width = static_cast<double>(nx - 1) * Cell;
    Height = static_cast<double>(ny - 1) * Cell;
    WidthCm = (nx - 1) * CellCm;
    HeightCm = (ny - 1) * CellCm;
}

void CDhmMap::LoadFile(const std::string& fileName)
{
    CellCentre = true;
    CGetLine reader(fileName);
    FileName = fileName;
    W = ReadHeaderEntry<double>(reader, "KOORD_W");
    N = ReadHeaderEntry<double>(reader, "KOORD_N");
    O = ReadHeaderEntry<double>(reader, "KOORD_O");
    S = ReadHeaderEntry<double>(reader, "KOORD_S");
    SetShiftedCorners();
    StopKoordNotOK();
    int64_t nx = 0;
    int64_t ny = 0;
    SetSizesFromCorners(nx, ny);
    ReadHeaderEntry<int32_t>(reader, "PTS/LINE"); // points per line: not used
    Heights = std::make_shared<AReal>();
    ReadDhmMap(reader, "DATA", *Heights);
    for (double& h : *Heights)
        h *= HeightFactor;
    if (nx < 3 || Scale->nx != nx || Scale->ny != ny)
        throw CAkuErr(msg1045.Text() + " MapSizeX = " + std::to_string(nx) + "<>" +
                      std::to_string(Scale->nx) + "?" + " MapSizeY = " + std::to_string(ny) +
                      "<>" + std::to_string(Scale->ny) + "?");
    LogLine(msgHasBeenRead.Text() + fileName);
    if (Heights->size() < 3)
        throw CAkuErr(Format(msg1046, {static_cast<long long>(Heights->size())}));
}

void CDhmMap::ReadDhmMap(CGetLine& reader, const std::string& key, AReal& heights)
{
    std::string word;
    if (!reader.GetNextWord(word))
        throw CAkuErr(msgErrInProc.Text() + "CDhmMap.ReadDhmMap GetNextWord()");
    if (word != key)
        throw CAkuErr(Format(msg1033, {word, key}));
    int32_t nx = 0;
    int32_t ny = 0;
    if (!reader.GetNextValue(word, nx))
        throw CAkuErr(Format(msg1034, {key}));
    if (!reader.GetNextValue(word, ny))
        throw CAkuErr(Format(msg1035, {key}));
    if (nx < 3 || ny < 3)
        throw CAkuErr(Format(msg1036, {key}));
    // The scale refuses a grid beyond 2^31 - 1 points before the heights are sized.
    auto scale = std::make_shared<C2dScale>();
    scale->Init(nx, ny, CellCm);
    const int64_t count = static_cast<int64_t>(nx) * ny;
    // Nor are the heights sized for more values than the file can hold: the message of
    // the missing values, with the number of the first value that cannot be in the file.
    const int64_t most = MostValuesIn(FileName);
    if (count > most)
        throw CAkuErr(Format(msg1037, {static_cast<long long>(count), static_cast<long long>(most),
                                       std::string()}));
    Scale = scale;
    SetLength(heights, count);
    for (int64_t i = 0; i < count; ++i) {
        double value = 0;
        if (!reader.GetNextValue(word, value))
            throw CAkuErr(Format(msg1037, {static_cast<long long>(count),
                                           static_cast<long long>(i), word}));
        heights[i] = value;
    }
}

void CDhmMap::ClearMap()
{
    W = S = N = O = 0;
    Width = Height = 0;
    Cell = 0;
    WidthCm = HeightCm = 0;
    CellCm = 0;
    HalfCell = 0;
    Wh = Sh = Oh = Nh = 0;
    SubSteps = 0;
    InvCell = 1e200;
    CellCentre = true;
    Heights = std::make_shared<AReal>();
}

void CDhmMap::ConvertNoDataValues() {}

void CDhmMap::CopyMapFrom(const CDhmMap& source)
{
    if (source.FileName.empty())
        return;
    Heights = source.Heights;
    W = source.W;
    S = source.S;
    N = source.N;
    O = source.O;
    Width = source.Width;
    Height = source.Height;
    Cell = source.Cell;
    WidthCm = source.WidthCm;
    HeightCm = source.HeightCm;
    CellCm = source.CellCm;
    HalfCell = source.HalfCell;
    Wh = source.Wh;
    Sh = source.Sh;
    Oh = source.Oh;
    Nh = source.Nh;
    LV95 = source.LV95;
    CellCentre = source.CellCentre;
    TerrainTypeGrid = source.TerrainTypeGrid;
    SubSteps = source.SubSteps.load();
    FileName = source.FileName;
    HeightFactor = source.HeightFactor;
    // A cleared source has a cell of 0: its inverse is the cleared map's value, not a
    // division by zero.
    InvCell = Cell > 0 ? 1 / Cell : 1e200;
    Scale = source.Scale;
}

void CDhmMap::WriteDhmFile(const std::string& fileName, int32_t step, bool mean)
{
    if (step < 1)
        ThrowRange("CDhmMap.WriteDhmFile");
    TextFile file;
    OpenForWriting(file, fileName);
    const struct {
        const char* key;
        double value;
    } corners[] = {{"KOORD_W", W}, {"KOORD_N", N}, {"KOORD_O", O}, {"KOORD_S", S}};
    for (const auto& corner : corners) {
        file.WriteLn(DhmLabel(corner.key));
        file.WriteLn("    " + DhmScientific(corner.value));
    }
    const int32_t nx = Nx();
    const int32_t ny = Ny();
    file.WriteLn(DhmLabel("PTS/LINE"));
    file.WriteLn("       " + std::to_string(nx));
    file.WriteLn(PadTo("DATA", 20) + "     " + std::to_string(nx) + "    " + std::to_string(ny));
    const int32_t rowBlocks = (ny + step - 1) / step;
    const int32_t colBlocks = (nx + step - 1) / step;
    for (int32_t r = 0; r < rowBlocks; ++r) {
        std::string line;
        for (int32_t c = 0; c < colBlocks; ++c)
            line += FormatG(SingleValue(c, r, step, ny % step, nx % step, mean) / HeightFactor) + "\t";
        file.WriteLn(line);
    }
    file.Close();
}

std::string CDhmMap::KoordStrShort(const CV3& p) const
{
    return Format("%6.1f\t%6.1f", {p.x + W, p.y + S});
}

std::string CDhmMap::KoordStr(const CV3& p) const
{
    return KoordStr(CV2{p.x, p.y});
}

std::string CDhmMap::KoordStr(const CV2& p) const
{
    return Format("%6.0f\t%6.0f", {p.x + W, p.y + S}) + "\t" +
           Format("%4.15f\t%4.15f", {p.x, p.y});
}

std::string CDhmMap::KoordAbsStr(const CV2& p, int32_t decimals) const
{
    const std::string one = "%6." + std::to_string(decimals) + "f";
    return Format(one + "\t" + one, {p.x + W, p.y + S});
}

CV2 CDhmMap::AbsXYkoord(const CV2& rel) const
{
    return CV2{rel.x + W, rel.y + S};
}

CV2 CDhmMap::RelXYkoord(const CV2& abs) const
{
    return CV2{abs.x - W, abs.y - S};
}

bool CDhmMap::HasCells() const
{
    return Scale->nx >= 2 && Scale->ny >= 2 &&
           static_cast<int64_t>(Heights->size()) >=
               static_cast<int64_t>(Scale->nx) * Scale->ny;
}

void CDhmMap::CheckExactH(float x, float y) const
{
    const auto fail = [x, y](const Alangu& message) {
        throw CAkuErr("CDhmMap.ExactH: " + Format(message, {x, y}));
    };
    if (std::isnan(x) || std::isnan(y) || x < 0)
        fail(msg1047);
    if (x > Width || Scale->nx < 2)
        fail(msg1048);
    if (y < 0)
        fail(msg1049);
    if (y > Height || !HasCells())
        fail(msg1050);
}

float CDhmMap::ExactH(float x, float y) const
{
    if (CellCentre) {
        x = SingleFrom(x - HalfCell, "CDhmMap.ExactH");
        y = SingleFrom(y - HalfCell, "CDhmMap.ExactH");
    }
    CheckExactH(x, y);
    int64_t ix = 0;
    int64_t iy = 0;
    float fx = SingleFrom(x * InvCell, "CDhmMap.ExactH");
    float fy = SingleFrom(y * InvCell, "CDhmMap.ExactH");
    Locate(fx, Scale->nx, ix, fx);
    Locate(fy, Scale->ny, iy, fy);
    const float h00 = SingleFrom(At(ix, iy), "CDhmMap.ExactH");
    const float h10 = SingleFrom(At(ix + 1, iy), "CDhmMap.ExactH");
    const float h01 = SingleFrom(At(ix, iy + 1), "CDhmMap.ExactH");
    const float h11 = SingleFrom(At(ix + 1, iy + 1), "CDhmMap.ExactH");
    return SingleFrom(Triangulated(h00, h10, h01, h11, fx, fy), "CDhmMap.ExactH");
}

bool CDhmMap::ExactHd(const CV2& p, double& height) const
{
    height = 0;
    if (!HasCells())
        return false;
    // The last grid line, not O and N: a remainder the extent's integer division dropped
    // never lets a point past the last grid point.
    const double west = CellCentre ? Wh : W;
    const double south = CellCentre ? Sh : S;
    if (!(p.x >= west && p.x <= west + Width && p.y >= south && p.y <= south + Height))
        return false;
    int64_t ix = 0;
    int64_t iy = 0;
    double fx = (p.x - west) * InvCell;
    double fy = (p.y - south) * InvCell;
    Locate(fx, Scale->nx, ix, fx);
    Locate(fy, Scale->ny, iy, fy);
    height = Triangulated(At(ix, iy), At(ix + 1, iy), At(ix, iy + 1), At(ix + 1, iy + 1), fx, fy);
    return true;
}

float CDhmMap::ExactH_or0(float x, float y) const
{
    try {
        return ExactH(x, y);
    } catch (const CAkuErr&) {
        return 0;
    } catch (const EMathError&) {
        return 0;
    }
}

bool CDhmMap::IsInsideMapAbs(float x, float y, float margin) const
{
    const double west = CellCentre ? Wh : W;
    const double east = CellCentre ? Oh : O;
    const double south = CellCentre ? Sh : S;
    const double north = CellCentre ? Nh : N;
    return west + margin <= x && x <= east - margin && south + margin <= y &&
           y <= north - margin;
}

bool CDhmMap::IsInsideMapRel(float x, float y, float margin) const
{
    return margin <= x && x <= Width - margin && margin <= y && y <= Height - margin;
}

void CDhmMap::CreateMap(double w, double n, double o, double s, double fill, double cell)
{
    SetCell(cell);
    W = w;
    N = n;
    O = o;
    S = s;
    CellCentre = true;
    SubSteps = SubStepsFor("CDhmMap.CreateMap");
    SetShiftedCorners();
    StopKoordNotOK();
    int64_t nx = 0;
    int64_t ny = 0;
    SetSizesFromCorners(nx, ny);
    auto scale = std::make_shared<C2dScale>();
    scale->Init(nx, ny, CellCm);
    Scale = scale;
    auto heights = std::make_shared<AReal>();
    heights->assign(CheckedCount(nx * ny), fill);
    Heights = heights;
}

void CDhmMap::CheckOnGridLine(const char* routine, double x, double y) const
{
    const auto fail = [routine, x, y](const Alangu& message) {
        throw CAkuErr(std::string(routine) + ": " + msgRelief.Text() + ": " +
                      Format(message, {x, y}));
    };
    if (std::isnan(x) || std::isnan(y) || x < Cell)
        fail(msg1047);
    if (x + Cell > Width)
        fail(msg1048);
    if (y < Cell)
        fail(msg1049);
    if (y + Cell > Height || !HasCells())
        fail(msg1050);
}

double CDhmMap::ExactOnGridLine(const char* routine, bool alongRow, double x, double y) const
{
    if (CellCentre) {
        x -= HalfCell;
        y -= HalfCell;
    }
    CheckOnGridLine(routine, x, y);
    int64_t ix = 0;
    int64_t iy = 0;
    double fx = x * InvCell;
    double fy = y * InvCell;
    Locate(fx, Scale->nx, ix, fx);
    Locate(fy, Scale->ny, iy, fy);
    // The point must lie on a grid line across the walk: the fraction across is 0 or 1.
    const double across = alongRow ? fy : fx;
    int64_t line = alongRow ? iy : ix;
    if (across > 0.99)
        line += 1;
    else if (across > 0.01)
        throw CAkuErr(std::string(routine) + ": " + msg1051.Text());
    if (alongRow) {
        const double h0 = At(ix, line);
        return h0 + (At(ix + 1, line) - h0) * fx;
    }
    const double h0 = At(line, iy);
    return h0 + (At(line, iy + 1) - h0) * fy;
}

double CDhmMap::ExactHhor(double x, double y, double) const
{
    return ExactOnGridLine("CDhmMap.ExactHhor", true, x, y);
}

double CDhmMap::ExactHvert(double x, double y, double) const
{
    return ExactOnGridLine("CDhmMap.ExactHvert", false, x, y);
}

double CDhmMap::SingleValue(int32_t c, int32_t r, int32_t step, int32_t lastRows,
                            int32_t lastCols, bool mean) const
{
    const int64_t nx = Scale->nx;
    const int64_t ny = Scale->ny;
    const int64_t s = step;
    const int64_t cols = nx >= s * (c + 1) ? s : lastCols;
    const int64_t rows = (r + 1) * s <= ny ? s : lastRows;
    if (rows <= 0 || cols <= 0)
        return 0;
    const int64_t start = r * s * nx + c * s;
    const int64_t last = start + (rows - 1) * nx + cols - 1;
    if (c < 0 || r < 0 || c * s + cols > nx || last >= static_cast<int64_t>(Heights->size()))
        ThrowRange("CDhmMap.SingleValue");
    double sum = 0;
    double largest = 0;
    for (int64_t i = 0; i < rows; ++i) {
        for (int64_t j = 0; j < cols; ++j) {
            const double h = (*Heights)[start + i * nx + j];
            sum += h;
            if (h > largest)
                largest = h;
        }
    }
    return mean ? sum / static_cast<double>(rows) / static_cast<double>(cols) : largest;
}

// ---------------------------------------------------------------------------------------
// Terrain sections. Several job threads build sections on one grid at once: they read the
// grid, the ground-cover raster and the ground-type list and write only their own profile,
// except the sub-step count, which a section without ground map stores as -1 (atomic).

namespace {

// The fixed lengths of a section: 25 m beyond source and receiver, the distances measured
// from a point 1000 m before the source.
constexpr double cSectionMargin = 25.0;
constexpr double cOriginDistance = 1000.0;

// The ground of a section point: index, flow resistivity and ballast flag, from the
// ground-cover raster, or the default ground without one.
struct SectionGround {
    uint8_t index = 0;
    double sigma = 0;
    bool ballast = false;
};

SectionGround GroundAt(const CGroundMap* map, double x, double y, double defaultSigma)
{
    SectionGround g;
    g.sigma = defaultSigma;
    if (!map)
        return g;
    g.index = static_cast<uint8_t>(map->GndDefNear(x, y));
    const auto& defs = map->mGroundList->mDefs;
    if (g.index < defs.size()) {
        g.sigma = defs[g.index].Sigma;
        g.ballast = defs[g.index].IsBallast;
    }
    return g;
}

} // namespace

// One walk over the grid lines crossed by a section: along the columns (`alongX`, heights
// from ExactHvert) or along the rows (ExactHhor). With `changes` a change of ground type
// between two grid lines adds a point at the first ground sub-step that has the new type.
void CDhmMap::WalkSection(bool alongX, const CV2& start, const CV2& end, const CV2& direction,
                          const CV2& origin, double originDistance, const CGroundMap* groundMap,
                          double passThrough, APtopo& profile, bool pointFlag,
                          bool changes) const
{
    // Along the rows the roles of x and y are exchanged.
    const auto along = [alongX](const CV2& p) { return alongX ? p.x : p.y; };
    const auto across = [alongX](const CV2& p) { return alongX ? p.y : p.x; };
    const auto point = [alongX](double a, double c) { return alongX ? CV2{a, c} : CV2{c, a}; };
    const auto heightAt = [&](const CV2& p) {
        return alongX ? ExactHvert(p.x, p.y, passThrough) : ExactHhor(p.x, p.y, passThrough);
    };
    const double off = CellCentre ? HalfCell : 0.0;
    const double endDist = Distance(end, origin);
    const bool backwards = along(start) >= along(end);
    const double step = backwards ? -Cell : Cell;
    const double groundStep = backwards ? -TerrainTypeGrid : TerrainTypeGrid;
    double a = backwards ? std::ceil(along(start) * InvCell) * Cell + off
                         : std::floor(along(start) * InvCell) * Cell - off;
    const double slope = across(direction) / along(direction);
    const int32_t subSteps = SubSteps.load();

    bool firstChange = true;
    uint8_t prevIndex = 0;
    CV2 prev;
    double prevDist = 0;
    double prevHeight = 0;
    for (;; a += step) {
        const double da = a - along(origin);
        const CV2 p = point(a, across(origin) + da * slope);
        const double dist = Distance(da, da * slope);
        const double height = heightAt(p);
        const SectionGround g = GroundAt(groundMap, p.x, p.y, FlowResSigma);
        if (changes && g.index != prevIndex) {
            if (firstChange) {
                firstChange = false;
            } else {
                for (int32_t j = 1; j <= subSteps; ++j) {
                    const double ds = j * groundStep;
                    const CV2 q = point(along(prev) + ds, across(prev) + ds * slope);
                    if (groundMap->GndDefNear(q.x, q.y) != g.index)
                        continue;
                    const double x = prevDist + Distance(ds, ds * slope) - originDistance;
                    const double y = prevHeight + ds * (height - prevHeight) / step;
                    profile.push_back(
                        std::make_shared<CPtopo>(x, y, g.sigma, g.ballast, g.index, pointFlag));
                    break;
                }
            }
        }
        profile.push_back(std::make_shared<CPtopo>(dist - originDistance, height, g.sigma,
                                                   g.ballast, g.index, pointFlag));
        prevIndex = g.index;
        prev = p;
        prevDist = dist;
        prevHeight = height;
        if (dist > endDist)
            return;
    }
}

double CDhmMap::GetHmean(const CV3& a, const CV3& b) const
{
    float sum = 0;
    // t accumulates in single precision, as the original's loop did (11 samples).
    for (float t = 0; t < 1.05f; t += 0.1f) {
        const double s = t;
        const double x = (1 - s) * b.x + s * a.x;
        const double y = (1 - s) * b.y + s * a.y;
        const double z = (1 - s) * b.z + s * a.z;
        sum = SingleFrom(sum + (z - ExactH(static_cast<float>(x), static_cast<float>(y))),
                         "GetHmean");
    }
    const double mean = sum / 11.0;
    return mean < 0 ? 0.0 : mean;
}

void CDhmMap::ReliefMoreInX(const CV2& start, const CV2& end, const CV2& direction,
                            const CV2& origin, double originDistance,
                            const CGroundMap* groundMap, double passThrough, APtopo& profile,
                            bool pointFlag)
{
    // Without a ground map the grid's sub-step count becomes -1 until it is set again.
    if (!groundMap)
        SubSteps.store(-1);
    WalkSection(true, start, end, direction, origin, originDistance, groundMap, passThrough,
                profile, pointFlag, groundMap != nullptr);
}

void CDhmMap::ReliefMoreInXs(const CV2& start, const CV2& end, const CV2& direction,
                             const CV2& origin, double originDistance,
                             const CGroundMap* /*groundMap: not used*/, double passThrough,
                             APtopo& profile) const
{
    WalkSection(true, start, end, direction, origin, originDistance, nullptr, passThrough,
                profile, true, false);
}

void CDhmMap::ReliefMoreInY(const CV2& start, const CV2& end, const CV2& direction,
                            const CV2& origin, double originDistance,
                            const CGroundMap* groundMap, double passThrough, APtopo& profile,
                            bool pointFlag)
{
    if (!groundMap)
        SubSteps.store(-1);
    WalkSection(false, start, end, direction, origin, originDistance, groundMap, passThrough,
                profile, pointFlag, groundMap != nullptr);
}

void CDhmMap::ReliefMoreInYs(const CV2& start, const CV2& end, const CV2& direction,
                             const CV2& origin, double originDistance,
                             const CGroundMap* /*groundMap: not used*/, double passThrough,
                             APtopo& profile) const
{
    WalkSection(false, start, end, direction, origin, originDistance, nullptr, passThrough,
                profile, true, false);
}

void CDhmMap::CreateSplineRelief(const CV2& a, const CV2& b, const CGroundMap* groundMap,
                                 APtopo& profile, double passThrough)
{
    if (gDebugMark)
        gDebugMark->Increment();
    const double length = Distance(a, b);
    // Also NaN points end here, instead of a walk that never reaches its end.
    if (!(length > 0))
        throw EMathError("Normalize_");
    const CV2 u{(b.x - a.x) / length, (b.y - a.y) / length};
    const CV2 p1{a.x - cSectionMargin * u.x, a.y - cSectionMargin * u.y};
    const CV2 p2{b.x + cSectionMargin * u.x, b.y + cSectionMargin * u.y};
    const CV2 p0{a.x - cOriginDistance * u.x, a.y - cOriginDistance * u.y};
    if (u.x * u.x > 0.5)
        ReliefMoreInX(p1, p2, u, p0, cOriginDistance, groundMap, passThrough, profile, false);
    else
        ReliefMoreInY(p1, p2, u, p0, cOriginDistance, groundMap, passThrough, profile, false);
}

void CDhmMap::ReliefSmoothing(const CV3& a, const CV3& b, APtopo& profile) const
{
    if (profile.size() < 2)
        return;
    const double h0 = GetHeightAt0(profile);
    const double d = Distance(a.x - b.x, a.y - b.y);
    if (d < 1)
        return;
    const double hR = GetHeight(profile, d);
    const CV2 n = Normalize_(CV2{-(hR - h0), d});
    const float l = SingleFrom(h0 + a.z, "ReliefSmoothing");
    const float m = SingleFrom((hR + b.z - l) / d, "ReliefSmoothing");
    for (const PPtopo& p : profile) {
        if (!(l + m * p->x > p->y))
            continue;
        // Signed distance from the chord, pulled in: most at about 1.65 m, little beyond a
        // few metres.
        float u = SingleFrom(-p->x * n.x + (h0 - p->y) * n.y, "ReliefSmoothing");
        u = SingleFrom(7.0 * u / (std::fabs(double(u) * u * u) + 9.0), "ReliefSmoothing");
        p->x += n.x * u;
        p->y += n.y * u;
    }
}

double CDhmMap::Bspline(double y0, double y1, double y2, double y3, double t, double w) const
{
    if (!(t >= 0 && t <= 1))
        throw CAkuErr(msgErrInProc.Text() + "CDhmMap.Bspline.");
    const double u = 1 - t;
    return (y1 + t * (y2 - y1) + w * u * (y1 + t * (y1 - y0)) + w * t * (y2 + u * (y2 - y3))) /
           (1 + w);
}
