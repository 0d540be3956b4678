// ESRI ASCII grids, NODATA cells and the ESRI writers of the height model (see DtmMap.h).

#include "terrain/DtmMap.h"

#include <algorithm>
#include <cstdio>

#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/GetLine.h"
#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "platform/Terminal.h"
#include "terrain/GridCapacity.h"

namespace {

// Console texts of the interactive writer (Windows-1252 bytes: "\xFC" u-umlaut, "\xE4"
// a-umlaut).
constexpr const char* kFactorIs = "Der Reduktionsfaktor f\xFCr die Kartenerstellung ist = ";
constexpr const char* kFactorOdd = "Gut: Der Reduktionsfaktor ist ungeradzahlig -> genaue Karte.";
constexpr const char* kFactorEven = "Naja: Der Reduktionsfaktor ist geradzahlig -> ungenaue Karte.";
constexpr const char* kGoOn = "Weiter mit Entertaste.";
constexpr const char* kCounted = "Gez\xE4hlte = ";

// A person at a terminal reads the console before going on; a program started from a
// script or by the multi-run driver must not block here.
void WaitForEnterAtTerminal()
{
    if (!platform::StdinIsTerminal())
        return;
    // The variable is an int so that EOF stays distinct from a character with byte value 0xFF. The
    // loop swallows the whole typed line, so leftover characters do not answer the next prompt,
    // and closed input ends the wait as well.
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
}

// "ncols         " and so on: the key padded with blanks to 14 characters.
std::string EsriKey(const char* key)
{
    return PadTo(key, 14, true);
}

// The next ESRI header entry: the key word (exact case) and its number.
template <class T>
T ReadEsriEntry(CGetLine& reader, const std::string& fileName, const char* key)
{
    std::string word;
    if (!reader.GetNextWord(word))
        throw CAkuErr("CDtmMap.LoadFile " + msgReadErr.Text() + fileName);
    // The comparison is exact, so a header starting with "NCOLS" passes CheckDtm but is refused
    // here.
    if (word != key)
        throw CAkuErr(fileName + ": " + word + "<>" + key);
    T value{};
    std::string number;
    // The message is chosen at compile time by the wanted type: msg1057 for the integer entries
    // ncols and nrows, msg1058 for the floating-point ones. It names the key in `word`, not the
    // text that failed to convert.
    if (!reader.GetNextValue(number, value))
        throw CAkuErr(Format(std::is_integral_v<T> ? msg1057 : msg1058, {word, fileName}));
    return value;
}

} // namespace

bool CheckDtm(const std::string& fileName)
{
    try {
        CGetLine reader(fileName);
        std::string word;
        // An empty file has no first word, and the && then returns false before the comparison.
        // Upper-casing makes this test independent of case, unlike the key check while loading.
        return reader.GetNextWord(word) && UpperCase(word) == "NCOLS";
    } catch (const EInOutError&) {
        return false;
    }
}

void CDtmMap::LoadFile(const std::string& fileName)
{
    // Set ahead of the branch, so it holds for both kinds of grid before any reading starts.
    CellCentre = true;
    if (CheckDhm(fileName)) {
        CDhmMap::LoadFile(fileName);
        // The base class knows nothing of Columns and Rows, so they are taken from the index scale
        // it has just built. The ESRI path sets them in ReadDtmMap instead.
        Columns = Scale->nx;
        Rows = Scale->ny;
        return;
    }
    CGetLine reader(fileName);
    // Must be stored before ReadDtmMap runs, because ThrowWhenFileTooSmall takes the file's
    // capacity from FileName.
    FileName = fileName;
    double cellsize = 0;
    ReadEsriHeader(reader, fileName, cellsize);
    // The geometry has to be known before the values are read: ReadDtmMap initialises the index
    // scale with CellCm.
    SetGeometryFromHeader(cellsize);
    // A new array replaces the pointer instead of refilling the old one, so a holder of the
    // previous array keeps its heights unchanged.
    Heights = std::make_shared<AReal>();
    ReadDtmMap(reader, "NODATA_value", *Heights);
    // ReadDtmMap is virtual, so the shape is checked again here against the header: one point more
    // than cells in both directions. The additions are done in 64 bits because ncols or nrows may
    // be close to the 32-bit limit.
    if (mNcols + 1 <= 2 || Scale->nx != static_cast<int64_t>(mNcols) + 1 ||
        Scale->ny != static_cast<int64_t>(mNrows) + 1)
        throw CAkuErr(msg1059.Text());
    LogLine(msgHasBeenRead.Text() + fileName);
    if (Heights->size() < 3)
        throw CAkuErr(Format(msg1060, {static_cast<long long>(Heights->size())}));
}

void CDtmMap::ReadEsriHeader(CGetLine& reader, const std::string& fileName, double& cellsize)
{
    // The reader moves forward word by word, so the order of these five calls is the order the
    // file must have. A key in another position fails the comparison in ReadEsriEntry.
    mNcols = ReadEsriEntry<int32_t>(reader, fileName, "ncols");
    mNrows = ReadEsriEntry<int32_t>(reader, fileName, "nrows");
    W = ReadEsriEntry<double>(reader, fileName, "xllcorner");
    S = ReadEsriEntry<double>(reader, fileName, "yllcorner");
    cellsize = ReadEsriEntry<double>(reader, fileName, "cellsize");
}

void CDtmMap::SetGeometryFromHeader(double cellsize)
{
    // Comes first because the extents below are multiples of the cell, in metres (Cell) and in
    // centimetres (CellCm). With 100 columns of 25 m the width is 2500 m, or 250000 cm.
    SetCell(cellsize);
    SubSteps = SubStepsFor("CDtmMap.LoadFile");
    Width = mNcols * Cell;
    Height = mNrows * Cell;
    // Widened before multiplying, since the product in centimetres can exceed 32 bits long before
    // the cell count does.
    WidthCm = static_cast<int64_t>(mNcols) * CellCm;
    HeightCm = static_cast<int64_t>(mNrows) * CellCm;
    // The header gives the outer south-west corner, so adding the extents gives the outer east and
    // north edges. The shifted corners and the coordinate check follow once all four edges are
    // set.
    O = W + Width;
    N = S + Height;
    SetShiftedCorners();
    StopKoordNotOK();
}

// Stores the file's rows from north to south, starting at row 1 of the array, and leaves row 0
// free for the repeated northern row. With 4 x 3 cells there are 5 x 4 = 20 points: the first file
// row goes to indices 5 to 8, index 9 repeats index 8, and 5 to 9 are finally copied to 0 to 4.
void CDtmMap::ReadDtmMap(CGetLine& reader, const std::string& key, AReal& heights)
{
    std::string word;
    if (!reader.GetNextWord(word))
        throw CAkuErr(msgErrInProc.Text() + "CDtmMap.ReadMap GetNextWord()");
    if (word != key)
        throw CAkuErr(Format(msg1053, {word, key}));
    if (!reader.GetNextValue(word, NoDataValue))
        throw CAkuErr(msg1054.Text());
    // Fewer than three cells either way are refused. This also keeps the divisions by mNcols in
    // ThrowWhenFileTooSmall away from zero.
    if (mNcols < 3 || mNrows < 3)
        throw CAkuErr(msg1055.Text());
    const int64_t columns = static_cast<int64_t>(mNcols) + 1;
    const int64_t rows = static_cast<int64_t>(mNrows) + 1;
    // The scale refuses a grid beyond 2^31 - 1 points before the heights are sized.
    auto scale = std::make_shared<C2dScale>();
    scale->Init(columns, rows, CellCm);
    ThrowWhenFileTooSmall(columns * rows);
    // Assigned after both size checks have passed, so a grid refused by them leaves the previous
    // scale in place.
    Scale = scale;
    Columns = scale->nx;
    Rows = scale->ny;
    SetLength(heights, columns * rows);
    // Inverted starting values let the first valid cell replace both. A grid made up of NODATA
    // cells keeps them as they are.
    MinHeight = 1000000.0;
    MaxHeight = -1000000.0;
    for (int64_t r = 1; r < rows; ++r) {
        const int64_t rowStart = r * columns;
        for (int64_t c = 0; c < mNcols; ++c) {
            double value = 0;
            if (!reader.GetNextValue(word, value))
                throw CAkuErr(Format(msg1056, {static_cast<long long>(heights.size()),
                                               static_cast<long long>(rowStart + c), word}));
            // NODATA cells stay in the heights with their marker value but do not touch the
            // extremes. Otherwise -9999 would become the minimum that ConvertNoDataValues fills
            // in.
            if (value != NoDataValue) {
                MinHeight = std::min(MinHeight, value);
                MaxHeight = std::max(MaxHeight, value);
            }
            heights[rowStart + c] = value;
        }
        // The extra eastern point repeats the row's last value.
        heights[rowStart + mNcols] = heights[rowStart + mNcols - 1];
    }
    // The extra northern row repeats the first row of the file.
    std::copy(heights.begin() + columns, heights.begin() + 2 * columns, heights.begin());
}

void CDtmMap::ThrowWhenFileTooSmall(int64_t points) const
{
    // Nor are the heights sized for more values than the file can hold: the message of the
    // missing values, at the point of the first value that cannot be in the file.
    const int64_t values = static_cast<int64_t>(mNcols) * mNrows;
    const int64_t most = MostValuesIn(FileName);
    // MostValuesIn is an upper bound, so passing this test does not prove that the values are
    // there; the reading loop still checks each of them.
    if (values <= most)
        return;
    // Turns the count of values that fit into the array index of the first one that cannot. With 4
    // columns and room for 6 values, value 6 (from 0) is the third of the second file row: (6 / 4
    // + 1) * 5 + 6 % 4 = 12. The + 1 after the division skips the repeated northern row.
    const int64_t index = (most / mNcols + 1) * (static_cast<int64_t>(mNcols) + 1) + most % mNcols;
    throw CAkuErr(Format(msg1056, {static_cast<long long>(points), static_cast<long long>(index),
                                   std::string()}));
}

void CDtmMap::ConvertNoDataValues()
{
    long long replaced = 0;
    // The walk covers the repeated points too, so the count is in points, not cells. One NODATA
    // cell in the north-east corner counts four times: itself, its eastern and northern copies and
    // the corner point.
    for (double& h : *Heights) {
        if (h == NoDataValue) {
            h = MinHeight;
            ++replaced;
        }
    }
    if (replaced > 0 && !LoggerOff)
        RunLogWarning(gWarnCountFiles, Format(msg1061, {replaced, MinHeight}));
}

void CDtmMap::CopyMapFrom(const CDhmMap& source)
{
    // A source without a file name counts as not loaded, and this map keeps what it has.
    if (source.FileName.empty())
        return;
    CDhmMap::CopyMapFrom(source);
    // Columns and Rows belong to this class. For a plain height model they come from the scale,
    // which the base copy above has to set first.
    if (const auto* dtm = dynamic_cast<const CDtmMap*>(&source)) {
        Columns = dtm->Columns;
        Rows = dtm->Rows;
    } else {
        Columns = Scale->nx;
        Rows = Scale->ny;
    }
}

void CDtmMap::WriteDtmFile(const std::string& fileName, int32_t decimals, int32_t step,
                           bool mean)
{
    // Refused before the file is opened, so an existing file survives; a step of 0 would also
    // divide by zero below.
    if (step < 1)
        ThrowRange("CDtmMap.WriteDtmFile");
    TextFile file;
    OpenForWriting(file, fileName);
    // The scale's sizes, not Columns and Rows: only the loaders set those, and a grid
    // shaped otherwise (CreateMap, the noise-map reader) would be written empty.
    const int32_t nx = Nx();
    const int32_t ny = Ny();
    // Rounded up so that a partial block at the edge gets its own cell. 10 points with step 3 give
    // (10 + 2) / 3 = 4 blocks, and the remainder 10 % 3 = 1 passed to SingleValue is the size of
    // the partial one; it is 0 when the step divides evenly.
    const int32_t colBlocks = (nx + step - 1) / step;
    const int32_t rowBlocks = (ny + step - 1) / step;
    file.WriteLn(EsriKey("ncols") + "\t" + std::to_string(colBlocks));
    file.WriteLn(EsriKey("nrows") + "\t" + std::to_string(rowBlocks));
    file.WriteLn(EsriKey("xllcorner") + "\t" + FormatFixed(W, 1));
    file.WriteLn(EsriKey("yllcorner") + "\t" + FormatFixed(S, 1));
    file.WriteLn(EsriKey("cellsize") + "\t" + FormatFixed(step * Cell, 2));
    file.WriteLn(EsriKey("NODATA_value") + "\t" + std::to_string(NoDataValue));
    for (int32_t r = 0; r < rowBlocks; ++r) {
        std::string line;
        for (int32_t c = 0; c < colBlocks; ++c)
            line += FormatFixed(SingleValue(c, r, step, ny % step, nx % step, mean), decimals) + " ";
        file.WriteLn(line);
    }
    file.Close();
}

void CDtmMap::WriteDtmFile2(const std::string& fileName, int32_t factor)
{
    if (factor < 1)
        ThrowRange("CDtmMap.WriteDtmFile2");
    const int32_t nx = Nx();
    const int32_t ny = Ny();
    // Makes sure that the heights cover the whole scale before At is called for its points, and
    // before anything is shown or written.
    if (static_cast<int64_t>(Heights->size()) < static_cast<int64_t>(nx) * ny)
        ThrowRange("CDtmMap.WriteDtmFile2");
    WriteLnOem("");
    WriteLnOem(kFactorIs + std::to_string(factor));
    WriteLnOem(factor % 2 == 1 ? kFactorOdd : kFactorEven);
    WriteLnOem(kGoOn);
    WaitForEnterAtTerminal();

    TextFile file;
    OpenForWriting(file, fileName);
    // Cells are counted without the repeated eastern column and northern row, hence ny - 1, and
    // the quotient is rounded down.
    const int32_t rowsOut = (ny - 1) / factor;
    file.WriteLn(EsriKey("ncols") + std::to_string((nx - 1) / factor));
    file.WriteLn(EsriKey("nrows") + std::to_string(rowsOut));
    file.WriteLn(EsriKey("xllcorner") + FormatFixed(W, 1));
    file.WriteLn(EsriKey("yllcorner") + FormatFixed(S, 1));
    file.WriteLn(EsriKey("cellsize") + FormatFixed(factor * Cell, 2));
    file.WriteLn(EsriKey("NODATA_value") + std::to_string(NoDataValue));
    // Shifts the selection: factor 3 gives h = 1 and picks columns 2, 5 and 8, while factor 1
    // gives h = 0 and picks every column. Rows use the same rule. A skipped column still writes
    // its tab, and a skipped row an empty line.
    const int32_t h = factor / 2;
    int32_t written = 0;
    // The repeated northern row (ny - 1) is skipped.
    for (int32_t r = ny - 2; r >= 0; --r) {
        std::string line;
        if ((r + h) % factor == 0) {
            for (int32_t i = 0; i <= nx - 2; ++i)
                line += (i + h) % factor == 0 ? FormatFixed(At(i, r), 2) + "\t" : "\t";
            ++written;
        }
        file.WriteLn(line);
    }
    file.Close();
    // The header was written before the rows were counted, so the two are compared afterwards.
    // With 7 rows and factor 4 the header says 1, but rows 6 and 2 are picked, so 2 are reported.
    // The file is closed by then and stays.
    if (written != rowsOut) {
        WriteLnOem("Fehler:");
        WriteLnOem("nrows    = " + std::to_string(rowsOut));
        WriteLnOem(kCounted + std::to_string(written));
        WriteLnOem(kGoOn);
        WaitForEnterAtTerminal();
    }
}

void CDtmMap::WriteDtmFileFine(const std::string& fileName, int32_t decimals, int32_t fineCm,
                               int32_t columns, int32_t rows)
{
    // Checked before the file is opened, so that a refused call leaves an existing file
    // as it was.
    if (fineCm <= 0 || CellCm / fineCm == 0 || CellCm % fineCm != 0)
        throw CAkuErr(Format(
            "Das bestehende Raster (%d cm) und das neue Raster (%d cm) passen nicht zusammen.",
            {CellCm, fineCm}));
    // The check above makes this exact and at least 1: a 2500 cm grid refined to 500 cm gives 5
    // fine steps per cell.
    const int64_t d = CellCm / fineCm;
    TextFile file;
    OpenForWriting(file, fileName);
    double smallest = 1000000.0;
    // Goes over the stored heights as they are, so a grid with NODATA cells should pass through
    // ConvertNoDataValues first, or the marker value becomes the smallest.
    for (double h : *Heights)
        smallest = std::min(smallest, h);
    // n points span n - 1 cells, so 4 points with d = 5 give 5 * 3 + 1 = 16 fine points. The
    // caller's limit applies when it is smaller.
    const int64_t cols = std::min<int64_t>(columns, d * (Nx() - 1) + 1);
    const int64_t rws = std::min<int64_t>(rows, d * (Ny() - 1) + 1);
    file.WriteLn(EsriKey("ncols") + std::to_string(cols));
    file.WriteLn(EsriKey("nrows") + std::to_string(rws));
    file.WriteLn(EsriKey("xllcorner") + FormatFixed(W, 1));
    file.WriteLn(EsriKey("yllcorner") + FormatFixed(S, 1));
    file.WriteLn(EsriKey("cellsize") + FormatFixed(fineCm / 100.0, 2));
    file.WriteLn(EsriKey("NODATA_value") + std::to_string(NoDataValue));
    // Row 0 is the southern edge, while the ESRI layout starts in the north, so the rows run
    // downwards.
    for (int64_t r = rws - 1; r >= 0; --r) {
        std::string line;
        for (int64_t c = 0; c < cols; ++c) {
            // Offsets in metres from the south-west corner, not map coordinates: column 3 at 500
            // cm is 15.0.
            double h = ExactH_or0(static_cast<float>(c * fineCm / 100.0),
                                  static_cast<float>(r * fineCm / 100.0));
            if (h == 0)
                h = smallest;
            line += FormatFixed(h, decimals) + " ";
        }
        file.WriteLn(line);
    }
    file.Close();
}
