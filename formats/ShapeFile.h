// Shapefiles and their dBASE attribute tables through shapelib (Debian's libshp), which
// is loaded at run time: nothing else in the system calls shapelib. Names and string
// values are Windows-1252 (file names are converted to UTF-8 for the system only); every
// table written gets a code-page file (".cpg") that says so, and a table read is converted
// from the code page it declares (its code-page file, as GIS programs write it, else its
// header's language driver: UTF-8, CP850, CP437, CP1250, ...) into Windows-1252. Main thread
// only: the binding and its hooks are not meant for threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ProjectText.h"
#include "platform/DynamicLibrary.h"

// Field types of an attribute table. Not shapelib's numbering (libshp puts the date type
// before the invalid one): shapelib's types are mapped by name, a date column is invalid, and
// so is every column of a type shapelib reads as a string but that holds no text (a memo).
enum TFieldType : uint8_t {
    ftString = 0,
    ftInteger = 1,
    ftDouble = 2,
    ftLogical = 3,
    ftInvalid = 4,
};

// One column of a dBASE table: name (at most 11 characters in the file), type, width in
// characters and decimals.
struct RFieldDef {
    std::string Name;
    TFieldType FieldType = ftString;
    int32_t Width = 0;
    int32_t Decimals = 0;
};
using AFieldDef = std::vector<RFieldDef>;

// Shape types of the shapefile standard.
enum : int32_t {
    shpNull = 0,
    shpPoint = 1,
    shpPolyLine = 3,
    shpPolygon = 5,
    shpMultiPoint = 8,
    shpPointZ = 11,
    shpPolyLineZ = 13,
    shpPolygonZ = 15,
    shpMultiPointZ = 18,
    shpPointM = 21,
    shpPolyLineM = 23,
    shpPolygonM = 25,
    shpMultiPointM = 28,
    shpMultiPatch = 31,
};

// The binding of shapelib's functions. The process keeps one (`Process()`), made by the
// first table or shape object and kept to the end of the run. When the library cannot be
// loaded, or lacks one of the functions, the binding is unavailable and every operation
// of the tables and shape objects answers false without calling anything.
class CShapeDynDLL {
public:
    // Loads the first of the library names that loads ("libshp.so.2", then "libshp.so"
    // for the process binding) and resolves the functions by name.
    explicit CShapeDynDLL(const std::vector<std::string>& libraryNames);
    ~CShapeDynDLL();
    CShapeDynDLL(const CShapeDynDLL&) = delete;
    CShapeDynDLL& operator=(const CShapeDynDLL&) = delete;

    // The process-wide binding, made on first use.
    static CShapeDynDLL& Process();

    // The library is loaded and every function resolved.
    bool Available() const { return mAvailable; }
    // Why the binding is unavailable ("" when it is available).
    const std::string& Problem() const { return mProblem; }

    // The resolved functions (shapelib's types; defined where they are called, so that no
    // other unit can reach shapelib); null when unavailable.
    struct Functions;
    const Functions* Fn() const { return mAvailable ? mFn.get() : nullptr; }

private:
    platform::CDynamicLibrary mLibrary;
    std::unique_ptr<Functions> mFn;
    bool mAvailable = false;
    std::string mProblem;
};

// One point of a polyline: x, y, z, m.
struct RShapePoint {
    double X = 0;
    double Y = 0;
    double Z = 0;
    double M = 0;
};
using AShapePoints = std::vector<RShapePoint>;

// A file of a read that could not be opened: the file (as found, a Windows-1252 name) and
// the system's error number of its open (ESPIPE for a pipe, platform::kForeignLinkError for
// another user's link on its way, ...). Error 0: every file opened.
struct RShapeOpenFailure {
    std::string File;
    int Error = 0;
};

// The geometry of a shapefile: one polyline per object of the file (the parts of a
// multi-part object joined), in file order, and one mark per polyline.
class CShapePoly {
public:
    // Binds to the process-wide shapelib binding (made here when it does not exist yet).
    CShapePoly() : CShapePoly(CShapeDynDLL::Process()) {}
    // Uses that binding (it must outlive the object).
    explicit CShapePoly(const CShapeDynDLL& binding) : mBinding(&binding) {}

    std::vector<AShapePoints> Polylines;
    std::vector<bool> Marks;
    // After a read that failed because the shapefile or its index could not be opened: which
    // and why (the first of them).
    RShapeOpenFailure OpenFailure;

    // Empties the polylines (and their marks).
    void ClearSegData();

    // Reads the areas of a shapefile for a map of that rectangle: vertices in the other
    // Swiss frame (LV03/LV95, told by xMin) are moved into the map's frame, only vertices
    // strictly inside the rectangle are kept, an object with fewer than 4 kept vertices is
    // marked. False when the library is missing or the file cannot be read.
    bool ReadShape(const std::string& fileName, double xMin, double yMin, double xMax,
                   double yMax, int32_t& shapeType);
    // Reads every vertex of every object unchanged (no frame shift, no clipping, no marks).
    bool ReadShapeForImport(const std::string& fileName, int32_t& shapeType);
    // Writes one single-part object per polyline; for the polygon types (5, 15, 25) each
    // polyline is an outer ring and is written clockwise (x right, y up), reversed where it
    // runs counter-clockwise. False when the library is missing, the file cannot be created
    // or a write fails; false before anything is written when a polygon's ring has a NaN or
    // infinite x or y (it has no direction to write it in).
    bool WriteShape(const std::string& fileName, int32_t shapeType) const;

private:
    // Reads the file; `clip` null reads for import.
    struct Clip;
    bool Read(const std::string& fileName, const Clip* clip, int32_t& shapeType);

    const CShapeDynDLL* mBinding;
};

// A dBASE table in memory: rows of strings (one per field definition, in the order of the
// definitions) and the field definitions.
class CShapeDBF {
public:
    // Binds to the process-wide shapelib binding (made here when it does not exist yet).
    CShapeDBF() : CShapeDBF(CShapeDynDLL::Process()) {}
    // Uses that binding (it must outlive the object).
    explicit CShapeDBF(const CShapeDynDLL& binding) : mBinding(&binding) {}

    std::vector<std::vector<std::string>> Records;
    AFieldDef FieldDefs;
    // After ReadDBF: each row's record in the file (0 for the first), the records the file
    // flags deleted left out, and how many records the file holds, deleted ones included.
    std::vector<int32_t> RecordNumbers;
    int32_t FileRecords = 0;
    // After ReadDBF: how many field names of a table that declares a code page other than
    // Windows-1252 held a character Windows-1252 lacks or a byte that is none of the code
    // page; "?" stands for each (a cell that would lose one is refused instead).
    int32_t ReplacedTexts = 0;
    // After a read (of the definitions or of the records) that failed because the table
    // could not be opened: the table and why.
    RShapeOpenFailure OpenFailure;

    // The definitions of the file's fields (names converted as ReadDBF converts them; a
    // name that lost characters to "?" and so equals another field's name gets "_2", "_3",
    // ..., within 10 characters, so that every column stays readable); false (definitions
    // empty) when the library is missing or the file cannot be read.
    bool ReadDBFfieldDefs(const std::string& fileName, AFieldDef& defs);
    // The expected fields of ReadDBF and the fields WriteDBF creates.
    void SetFieldDefs(const AFieldDef& defs) { FieldDefs = defs; }
    void ClearData() { Records.clear(); }
    // Creates the file with the field definitions, each number column fitted to its values
    // (FittedColumn), and writes every row (a short row gets empty cells; integer cells are
    // the text's number rounded halves to even; double cells the text's number, each by the
    // project's one number rule; an empty or blank text, or one not given ("NaN"), in an
    // integer or double column is written as null, no value), then the code-page file
    // beside it under the name CodePageFile gives for `fileName`, "1252" (language driver
    // 87 in the header as well); a code-page file of the same name in another case is
    // removed. False when the library is missing, the file cannot be created, a field
    // cannot be added, a number cell holds a text that is no number, a number does not fit
    // any column (NumberColumnHolds), a write fails or the code-page file cannot be written
    // in place of what stands there.
    // A text longer than its column is cut by shapelib (a dBASE limit), which is no failure.
    bool WriteDBF(const std::string& fileName) const;
    // Reads every record that is not flagged deleted into rows of the expected fields
    // (matched by name, case of a to z ignored), each cell from its bytes as the record holds
    // them: string cells without the blanks around them and the NULs after them (converted
    // from the code page the table declares; field names that the conversion made equal
    // are told apart as ReadDBFfieldDefs names them, see ReplacedTexts), number
    // cells (integer or double columns) by NumberCell with the file's decimals of the column,
    // a cell without a value empty, logical and other columns empty.
    // Throws EInOutError (msg8359) when an expected field is missing, EInOutError (msg8359b:
    // the table, the column, the type's letter) when a field expected as a number (integer or
    // double) is a column of a type that holds none (a date, a logical, a memo), EInOutError
    // (CellRefusal, NumberCellCause) for a number cell that holds no number ("12<NUL>34",
    // "1\xA85") or one the program does not carry ("1e308"), EInOutError (CellRefusal,
    // msg8359a) for a text cell with a NUL inside, EInOutError (CellRefusal, msg8359e,
    // msg8359f) for a text cell whose bytes are not of the declared code page or that holds
    // a character Windows-1252 lacks, EInOutError (msg8359c, msg8359d) before anything is
    // read when the table declares a code page the program cannot read, and EInOutError
    // (msg1299, msgReadErr and the file name) before anything is read when the header
    // announces more records than the file's size can hold (header length + count x
    // record length). False when the library is missing or the file cannot be read.
    bool ReadDBF(const std::string& fileName);
    // The cell as text, as a number (0 when it is none) and rounded halves to even (0
    // when it does not fit 32 bits); empty, 0, 0 outside the table.
    void GetField(int32_t row, int32_t column, std::string& text, int32_t& integer,
                  double& value) const;

private:
    const CShapeDynDLL* mBinding;
};

// The widest number column of a dBASE table (shapelib's limit, which GIS programs read).
inline constexpr int32_t kNumberColumnLimit = 255;

// What a number cell of a table holds.
enum class ENumberCell : uint8_t {
    Number,     // a number the program carries as it is written
    NotGiven,   // no value: blanks, asterisks or "NaN"
    NotANumber, // a text that is no number by the one number rule
    // A number whose magnitude the program does not carry (above 1e100, or below 1e-100
    // and not 0): it would be computed as another value (1e100, or 0).
    Uncarried,
};

// The text of a number cell of a table by the cell rule (ReadCellNumber: a decimal comma is a
// decimal point, no marker is taken away), as the import hands it on: Number with the number
// in fixed notation, with the column's `decimals` or, where the number has more, as many as
// it needs to read back as itself, and with the digits a double holds where 15 significant
// digits would not read back (12345678901234567 is 12345678901234568, not 1.23456789012346E016);
// NotGiven (an empty `cell`) for a cell without a value (blanks or asterisks, as dBASE
// leaves it) or "NaN"; NotANumber for a text that is no number ("n/a", "20 000", "1.000,5",
// "1\xA85", "12<NUL>34") and Uncarried for a number Limit1e100 would change ("1e308",
// "1e-200"), `cell` then empty.
ENumberCell NumberCell(std::string_view text, int32_t decimals, std::string& cell);
// The refusal's words for a number cell that NumberCell does not take (NotANumber msg8340d,
// Uncarried msg8340i), naming the cell as written without its blanks, its control characters
// shown ("<NUL>", "<TAB>", "<13>"); empty for the others.
std::string NumberCellCause(ENumberCell verdict, std::string_view text);
// Whether a number column can hold the cell's text as the value it reads as: a number whose
// fixed notation with the decimals it needs fits kNumberColumnLimit characters, or a value
// not given. False for 1e308 or 1e-300 and for a text that is no number.
bool NumberColumnHolds(const std::string& text);
// A number column (integer or double) fitted to the cells `rows` hold in `column`: the
// definition's decimals and width at least, as many decimals as the value with the most
// needs to read back as itself, as wide as the widest value with them (at most
// kNumberColumnLimit); an integer column that must hold a fraction or a number beyond 32
// bits becomes a double column. Other columns are returned as they are.
RFieldDef FittedColumn(const RFieldDef& def, const std::vector<std::vector<std::string>>& rows, size_t column);
// The refusal of a cell: the table's file, the record (0 for the first, named from 1), the
// field's name and the cause.
std::string CellRefusal(const std::string& table, int32_t record, const std::string& field, const std::string& cause);

// The code-page file of a table: its name with the extension replaced by ".cpg", as
// shapelib and GIS programs form it (the extension is what follows the last dot of the last
// component); "a/Recv.dbf" gives "a/Recv.cpg". A table renamed after it was written takes
// this file along.
std::string CodePageFile(const std::string& tableName);
// Removes every marked polyline together with the table row of the same index; the
// others keep their order. Nothing changes without marks.
void DeleteMarkedRecords(CShapePoly& polylines, CShapeDBF& table);
// Same length and, pair by pair, the same name (case-sensitive) and type.
bool SimilarFieldDefs(const AFieldDef& a, const AFieldDef& b);
// mapping[i] := index of the first found field named as expected[i] (a to z folded), -1
// when none. Result: the index of the first expected field without a match, -1 when all
// match.
int32_t MakeMappingSh(std::vector<int32_t>& mapping, const AFieldDef& expected,
                      const AFieldDef& found);
// 1 for single points, 2 for types of several vertices, 0 otherwise.
int32_t IsMultiPoint(int32_t shapeType);
// Coordinates per vertex: 0 null, 2 plain, 3 with m, 4 with z; -1 for an unknown type.
int32_t DimensionsCount(int32_t shapeType);
// Magnitudes below 1e-100 become 0, above 1e100 are held at +-1e100: for the vertices of
// shapes, where it keeps the no-data magnitudes out of the arithmetic. A cell of a table is
// never changed by it (NumberCell refuses such a cell).
double Limit1e100(double value);
