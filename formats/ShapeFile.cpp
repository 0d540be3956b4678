// Shapefile and dBASE access through the run-time loaded shapelib. Every file goes
// through our own I/O hooks: they find input files case-insensitively, hand UTF-8 names to
// the system and notice failed writes, flushes and closes, which libshp's close calls
// do not report.

#include "formats/ShapeFile.h"

// shapelib's header is used for its types only: its functions are reached through the
// run-time binding, never linked.
#include <shapefil.h>

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "formats/ProjectText.h"
#include "foundation/PolygonArea.h"
#include "foundation/procs.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"

struct CShapeDynDLL::Functions {
    decltype(&::SHPOpenLL) SHPOpenLL = nullptr;
    decltype(&::SHPCreateLL) SHPCreateLL = nullptr;
    decltype(&::SHPGetInfo) SHPGetInfo = nullptr;
    decltype(&::SHPReadObject) SHPReadObject = nullptr;
    decltype(&::SHPCreateObject) SHPCreateObject = nullptr;
    decltype(&::SHPWriteObject) SHPWriteObject = nullptr;
    decltype(&::SHPDestroyObject) SHPDestroyObject = nullptr;
    decltype(&::SHPClose) SHPClose = nullptr;
    decltype(&::DBFOpenLL) DBFOpenLL = nullptr;
    decltype(&::DBFCreateLL) DBFCreateLL = nullptr;
    decltype(&::DBFGetFieldCount) DBFGetFieldCount = nullptr;
    decltype(&::DBFGetRecordCount) DBFGetRecordCount = nullptr;
    decltype(&::DBFGetFieldInfo) DBFGetFieldInfo = nullptr;
    decltype(&::DBFAddField) DBFAddField = nullptr;
    decltype(&::DBFReadStringAttribute) DBFReadStringAttribute = nullptr;
    decltype(&::DBFReadIntegerAttribute) DBFReadIntegerAttribute = nullptr;
    decltype(&::DBFReadDoubleAttribute) DBFReadDoubleAttribute = nullptr;
    decltype(&::DBFWriteStringAttribute) DBFWriteStringAttribute = nullptr;
    decltype(&::DBFWriteIntegerAttribute) DBFWriteIntegerAttribute = nullptr;
    decltype(&::DBFWriteDoubleAttribute) DBFWriteDoubleAttribute = nullptr;
    decltype(&::DBFWriteNULLAttribute) DBFWriteNULLAttribute = nullptr;
    decltype(&::DBFIsAttributeNULL) DBFIsAttributeNULL = nullptr;
    decltype(&::DBFIsRecordDeleted) DBFIsRecordDeleted = nullptr;
    decltype(&::DBFReadTuple) DBFReadTuple = nullptr;
    decltype(&::DBFGetNativeFieldType) DBFGetNativeFieldType = nullptr;
    decltype(&::DBFClose) DBFClose = nullptr;
};

namespace {

// ---------------------------------------------------------------------------------------
// I/O hooks. libshp's hooks carry no user data, so the operation that runs (main thread
// only) registers its watch in a thread-local slot while it calls shapelib.

struct SHookWatch {
    bool Failed = false;
    RShapeOpenFailure FirstOpenFailure; // the first file the library could not open for reading
};
thread_local SHookWatch* tWatch = nullptr;

void NoteFailure()
{
    if (tWatch != nullptr)
        tWatch->Failed = true;
}

// A file the library asked for could not be opened for reading. The first is kept: the
// library then tries the name in upper case, which finds the same entry.
void NoteOpenFailure(const std::string& fileName, int error)
{
    if (tWatch != nullptr && tWatch->FirstOpenFailure.Error == 0)
        tWatch->FirstOpenFailure = {platform::FindInputFile(fileName), error};
}

// Registers a watch for the life of one operation.
class CWatchScope {
public:
    CWatchScope() : mOuter(tWatch) { tWatch = &mWatch; }
    ~CWatchScope() { tWatch = mOuter; }
    CWatchScope(const CWatchScope&) = delete;
    CWatchScope& operator=(const CWatchScope&) = delete;
    bool Failed() const { return mWatch.Failed; }
    // Why the library's open of the file it reads failed: the file and the error number of
    // its open.
    const RShapeOpenFailure& OpenFailure() const { return mWatch.FirstOpenFailure; }

private:
    SHookWatch mWatch;
    SHookWatch* mOuter;
};

FILE* AsFile(SAFile file)
{
    return reinterpret_cast<FILE*>(file);
}

// The file of that (Windows-1252) name opened for reading as every file of the project tree
// is (a pipe, a folder or another user's link under the name refused, never waited on), and
// looked up as every input file: exact name first, else the one match that differs in case
// only. nullptr and the error number of the open when it cannot be opened.
std::FILE* OpenForReading(const std::string& fileName, int& error)
{
    error = 0;
    platform::CFileDescriptor fd =
        platform::OpenSharedFile(platform::FindInputFile(fileName), platform::ESharedOpen::Read, error);
    if (!fd)
        return nullptr;
    std::FILE* file = fdopen(fd.Get(), "rb");
    if (file != nullptr)
        fd.Release();
    return file;
}

// The file of that name opened for writing as every file of the project tree is: made or
// emptied ("w") or taken as it stands ("r+", the library's second open of a table it made)
// by the rule of folders others may write, so that another user's link on the way or at the
// name is refused and a pipe never waited on. The library reads back what it writes: the
// file is opened again for reading and writing through its descriptor, never by its name.
std::FILE* OpenForWriting(const std::string& fileName, const char* access)
{
    const bool existing = access[0] == 'r';
    int error = 0;
    const platform::CFileDescriptor fd =
        platform::OpenSharedFile(existing ? platform::FindInputFile(fileName) : fileName,
                                 existing ? platform::ESharedOpen::Read : platform::ESharedOpen::Write, error);
    if (!fd) {
        errno = error;
        return nullptr;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
    platform::CFileDescriptor both(open(self.c_str(), O_RDWR | O_CLOEXEC)); // raw file call: own descriptor
    std::FILE* file = both ? fdopen(both.Get(), access) : nullptr;
    if (file != nullptr)
        both.Release();
    return file;
}

SAFile HookOpen(const char* fileName, const char* access)
{
    const std::string_view how = access;
    if (how == "rb" || how == "r") {
        int error = 0;
        std::FILE* file = OpenForReading(fileName, error);
        if (file == nullptr)
            NoteOpenFailure(fileName, error);
        return reinterpret_cast<SAFile>(file);
    }
    return reinterpret_cast<SAFile>(OpenForWriting(fileName, access));
}

SAOffset HookRead(void* buffer, SAOffset size, SAOffset count, SAFile file)
{
    if (size == 0 || count == 0)
        return count;
    return std::fread(buffer, size, count, AsFile(file));
}

SAOffset HookWrite(void* buffer, SAOffset size, SAOffset count, SAFile file)
{
    // libshp writes empty records (a null shape) with a null buffer.
    if (size == 0 || count == 0)
        return count;
    const SAOffset written = std::fwrite(buffer, size, count, AsFile(file));
    if (written != count)
        NoteFailure();
    return written;
}

SAOffset HookSeek(SAFile file, SAOffset offset, int whence)
{
    if (offset > static_cast<SAOffset>(std::numeric_limits<long>::max())) {
        NoteFailure();
        return static_cast<SAOffset>(-1);
    }
    return static_cast<SAOffset>(std::fseek(AsFile(file), static_cast<long>(offset), whence));
}

SAOffset HookTell(SAFile file)
{
    return static_cast<SAOffset>(std::ftell(AsFile(file)));
}

int HookFlush(SAFile file)
{
    const int result = std::fflush(AsFile(file));
    if (result != 0)
        NoteFailure();
    return result;
}

int HookClose(SAFile file)
{
    const int result = std::fclose(AsFile(file));
    if (result != 0)
        NoteFailure();
    return result;
}

// Removes the entry from the folder reached by the rule of folders others may write: no
// file is removed behind another user's link on the way.
int HookRemove(const char* fileName)
{
    platform::RSharedPlace place;
    int error = 0;
    if (!platform::OpenFolderOf(fileName, place, error)) {
        errno = error;
        return -1;
    }
    return unlinkat(place.Folder.Get(), place.Leaf.c_str(), 0);
}

void HookError(const char*)
{
    NoteFailure();
}

// The numbers shapelib reads itself (it reads none for us: every cell is read as text): by
// the project's one number rule, never the locale; 0 for a text that is no number.
double HookAtof(const char* text)
{
    double value = 0;
    if (ReadProjectNumber(text, value) != EProjectNumber::Number)
        return 0;
    return value;
}

SAHooks* Hooks()
{
    static SAHooks hooks{HookOpen, HookRead,   HookWrite,  HookSeek, HookTell,
                         HookFlush, HookClose, HookRemove, HookError, HookAtof};
    return &hooks;
}

// ---------------------------------------------------------------------------------------
// Field types by name: libshp numbers them differently from our table.

// The type of a field by shapelib's type and the header's letter. shapelib gives every letter
// it does not know (a memo "M", a binary number "B", a time stamp "@") as a string, but such a
// cell holds no text of the table (a memo's is the number of its block in another file): the
// column counts as invalid, as a date does.
TFieldType FromShapelib(DBFFieldType type, char native)
{
    switch (type) {
    case FTString:
        return native == 'C' ? ftString : ftInvalid;
    case FTInteger:
        return ftInteger;
    case FTDouble:
        return ftDouble;
    case FTLogical:
        return ftLogical;
    default:
        return ftInvalid; // FTDate and FTInvalid
    }
}

DBFFieldType ToShapelib(TFieldType type)
{
    switch (type) {
    case ftString:
        return FTString;
    case ftInteger:
        return FTInteger;
    case ftDouble:
        return FTDouble;
    case ftLogical:
        return FTLogical;
    default:
        return FTInvalid;
    }
}

// The number a cell's text holds by the project's one number rule; 0 for a text that is no
// number or holds none.
double CellNumber(const std::string& text)
{
    double value = 0;
    if (ReadProjectNumber(text, value) != EProjectNumber::Number)
        return 0;
    return value;
}

// The cell as a 32-bit integer, rounded halves to even; false when it does not fit.
bool CellInteger(const std::string& text, int32_t& integer)
{
    const double value = CellNumber(text);
    integer = 0;
    if (!(value > -2147483648.5 && value < 2147483647.5))
        return false;
    integer = static_cast<int32_t>(RoundHalfEven(value));
    return true;
}

// A cell as a refusal quotes it: its control characters, which no message shows, written
// as "<NUL>", "<TAB>" or their code ("<13>").
std::string ShownCell(std::string_view cell)
{
    std::string shown;
    for (const char c : cell) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32)
            shown += c;
        else if (code == 0)
            shown += "<NUL>";
        else if (c == '\t')
            shown += "<TAB>";
        else
            shown += "<" + std::to_string(code) + ">";
    }
    return shown;
}

constexpr double kSwissShiftX = 2000000.0;
constexpr double kSwissShiftY = 1000000.0;

} // namespace

// ---------------------------------------------------------------------------------------
// The binding.

CShapeDynDLL::CShapeDynDLL(const std::vector<std::string>& libraryNames)
    : mFn(std::make_unique<Functions>())
{
    if (!mLibrary.Load(libraryNames)) {
        mProblem = mLibrary.LastError();
        return;
    }
    bool complete = true;
    auto bind = [&](auto& slot, const char* name) {
        slot = mLibrary.Function<std::remove_reference_t<decltype(slot)>>(name);
        if (slot == nullptr) {
            complete = false;
            mProblem = std::string("missing function ") + name + " in " + mLibrary.LoadedName();
        }
    };
    Functions& f = *mFn;
    bind(f.SHPOpenLL, "SHPOpenLL");
    bind(f.SHPCreateLL, "SHPCreateLL");
    bind(f.SHPGetInfo, "SHPGetInfo");
    bind(f.SHPReadObject, "SHPReadObject");
    bind(f.SHPCreateObject, "SHPCreateObject");
    bind(f.SHPWriteObject, "SHPWriteObject");
    bind(f.SHPDestroyObject, "SHPDestroyObject");
    bind(f.SHPClose, "SHPClose");
    bind(f.DBFOpenLL, "DBFOpenLL");
    bind(f.DBFCreateLL, "DBFCreateLL");
    bind(f.DBFGetFieldCount, "DBFGetFieldCount");
    bind(f.DBFGetRecordCount, "DBFGetRecordCount");
    bind(f.DBFGetFieldInfo, "DBFGetFieldInfo");
    bind(f.DBFAddField, "DBFAddField");
    bind(f.DBFReadStringAttribute, "DBFReadStringAttribute");
    bind(f.DBFReadIntegerAttribute, "DBFReadIntegerAttribute");
    bind(f.DBFReadDoubleAttribute, "DBFReadDoubleAttribute");
    bind(f.DBFWriteStringAttribute, "DBFWriteStringAttribute");
    bind(f.DBFWriteIntegerAttribute, "DBFWriteIntegerAttribute");
    bind(f.DBFWriteDoubleAttribute, "DBFWriteDoubleAttribute");
    bind(f.DBFWriteNULLAttribute, "DBFWriteNULLAttribute");
    bind(f.DBFIsAttributeNULL, "DBFIsAttributeNULL");
    bind(f.DBFIsRecordDeleted, "DBFIsRecordDeleted");
    bind(f.DBFReadTuple, "DBFReadTuple");
    bind(f.DBFGetNativeFieldType, "DBFGetNativeFieldType");
    bind(f.DBFClose, "DBFClose");
    mAvailable = complete;
}

CShapeDynDLL::~CShapeDynDLL() = default;

CShapeDynDLL& CShapeDynDLL::Process()
{
    static CShapeDynDLL binding({"libshp.so.2", "libshp.so"});
    return binding;
}

// ---------------------------------------------------------------------------------------
// Shapes.

struct CShapePoly::Clip {
    double XMin;
    double YMin;
    double XMax;
    double YMax;
};

void CShapePoly::ClearSegData()
{
    Polylines.clear();
    Marks.clear();
}

namespace {

// One vertex of an area file moved into the map's Swiss frame (LV95 when xMin lies beyond
// 2,000,000) and whether it lies strictly inside the map.
bool PlaceVertex(double xMin, double yMin, double xMax, double yMax, double& x, double& y)
{
    if (xMin > kSwissShiftX && x < kSwissShiftX) {
        x += kSwissShiftX;
        y += kSwissShiftY;
    } else if (xMin <= kSwissShiftX && x > kSwissShiftX) {
        x -= kSwissShiftX;
        y -= kSwissShiftY;
    }
    return xMin < x && x < xMax && yMin < y && y < yMax;
}

double At(const double* values, int index)
{
    return values != nullptr ? values[index] : 0.0;
}

bool IsPolygonType(int32_t shapeType)
{
    return shapeType == shpPolygon || shapeType == shpPolygonZ || shapeType == shpPolygonM;
}

// Twice the signed area of a ring in the plan (x to the right, y up): positive when the
// vertices run counter-clockwise, NaN when a coordinate is not finite.
double RingTwiceArea(const AShapePoints& ring)
{
    AV2 plan;
    plan.reserve(ring.size());
    for (const RShapePoint& p : ring)
        plan.push_back({p.X, p.Y});
    return TwiceSignedArea(plan);
}

// Whether every polygon ring has a direction. A ring with a NaN or infinite x or y has
// none: written as it stands, it would keep whatever order it came in, and a GIS program
// would take a counter-clockwise one for a hole, so such a file is not written at all.
bool RingsHaveDirections(const std::vector<AShapePoints>& polylines, int32_t shapeType)
{
    if (!IsPolygonType(shapeType))
        return true;
    return std::none_of(polylines.begin(), polylines.end(),
                        [](const AShapePoints& ring) { return std::isnan(RingTwiceArea(ring)); });
}

} // namespace

bool CShapePoly::Read(const std::string& fileName, const Clip* clip, int32_t& shapeType)
{
    shapeType = shpNull;
    OpenFailure = {};
    const CShapeDynDLL::Functions* fn = mBinding->Fn();
    if (fn == nullptr)
        return false;
    CWatchScope watch;
    SHPHandle handle = fn->SHPOpenLL(fileName.c_str(), "rb", Hooks());
    if (handle == nullptr) {
        OpenFailure = watch.OpenFailure();
        return false;
    }
    int count = 0;
    int type = 0;
    double minBound[4] = {};
    double maxBound[4] = {};
    fn->SHPGetInfo(handle, &count, &type, minBound, maxBound);
    shapeType = type;
    ClearSegData();
    Polylines.resize(static_cast<size_t>(count < 0 ? 0 : count));
    Marks.assign(Polylines.size(), false);
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        SHPObject* object = fn->SHPReadObject(handle, i);
        if (object == nullptr) {
            ok = false;
            break;
        }
        AShapePoints& line = Polylines[static_cast<size_t>(i)];
        for (int v = 0; v < object->nVertices; ++v) {
            double x = object->padfX[v];
            double y = object->padfY[v];
            if (clip != nullptr && !PlaceVertex(clip->XMin, clip->YMin, clip->XMax, clip->YMax, x, y))
                continue;
            line.push_back({Limit1e100(x), Limit1e100(y), Limit1e100(At(object->padfZ, v)),
                            Limit1e100(At(object->padfM, v))});
        }
        if (clip != nullptr && line.size() < 4)
            Marks[static_cast<size_t>(i)] = true;
        fn->SHPDestroyObject(object);
    }
    fn->SHPClose(handle);
    return ok && !watch.Failed();
}

bool CShapePoly::ReadShape(const std::string& fileName, double xMin, double yMin, double xMax,
                           double yMax, int32_t& shapeType)
{
    const Clip clip{xMin, yMin, xMax, yMax};
    return Read(fileName, &clip, shapeType);
}

bool CShapePoly::ReadShapeForImport(const std::string& fileName, int32_t& shapeType)
{
    return Read(fileName, nullptr, shapeType);
}

bool CShapePoly::WriteShape(const std::string& fileName, int32_t shapeType) const
{
    const CShapeDynDLL::Functions* fn = mBinding->Fn();
    // shapelib asserts on object types it does not know: such a file is not written.
    if (fn == nullptr || DimensionsCount(shapeType) < 0 || !RingsHaveDirections(Polylines, shapeType))
        return false;
    CWatchScope watch;
    SHPHandle handle = fn->SHPCreateLL(fileName.c_str(), shapeType, Hooks());
    if (handle == nullptr)
        return false;
    bool ok = true;
    for (const AShapePoints& polyline : Polylines) {
        // The format wants a polygon's outer ring clockwise; a GIS program may take a
        // counter-clockwise one for a hole. Each polyline is a polygon of its outer ring
        // alone, so one that runs the other way is written in reverse (a closed ring stays
        // closed: its first and last vertex trade places).
        AShapePoints reversed;
        if (IsPolygonType(shapeType) && RingTwiceArea(polyline) > 0)
            reversed.assign(polyline.rbegin(), polyline.rend());
        const AShapePoints& line = reversed.empty() ? polyline : reversed;
        std::vector<double> x, y, z, m;
        for (const RShapePoint& p : line) {
            x.push_back(p.X);
            y.push_back(p.Y);
            z.push_back(p.Z);
            m.push_back(p.M);
        }
        // A point record needs its vertex: an empty polyline becomes a null object.
        const int type = line.empty() ? shpNull : shapeType;
        const int n = static_cast<int>(line.size());
        SHPObject* object = fn->SHPCreateObject(type, -1, 0, nullptr, nullptr, n, x.data(),
                                                y.data(), z.data(), m.data());
        if (object == nullptr) {
            ok = false;
            break;
        }
        if (fn->SHPWriteObject(handle, -1, object) < 0)
            ok = false;
        fn->SHPDestroyObject(object);
        if (!ok)
            break;
    }
    fn->SHPClose(handle);
    return ok && !watch.Failed();
}

// ---------------------------------------------------------------------------------------
// Tables.

std::string CodePageFile(const std::string& tableName)
{
    const size_t slash = tableName.find_last_of("/\\");
    const size_t dot = tableName.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? tableName.substr(0, dot) : tableName) + ".cpg";
}

namespace {

// The longest code-page file that is read as a declaration. A code page's name is a few
// characters; the limit only keeps a stray large file from being read whole.
constexpr size_t kCodePageFileLimit = 4096;

// The code page of Windows-1252 text, taken as it stands (the system's own texts; glibc's
// converter would refuse the five bytes Windows-1252 leaves unassigned).
const std::string kWindows1252;

// The code page a declaration names as the converter knows it: kWindows1252 for the system's
// own, "UTF-8", "CP850", "ISO-8859-2", ...; nullopt when it names none the converter reads.
// Accepted: the names GIS programs write ("UTF-8", "UTF8", "CP850", "Windows-1250", "ANSI 1252",
// "OEM"), Windows' numbers ("850", "65001", "28591" for ISO-8859-1), ESRI's "88591" to
// "885916", and any other name the converter knows ("ISO-8859-15", "LATIN1").
std::optional<std::string> CodePageOfName(const std::string& declared)
{
    const std::string upper = UpperCase(declared);
    if (upper == "UTF-8" || upper == "UTF8")
        return "UTF-8";
    // The system's OEM and ANSI code pages (PORTING: CP850 and Windows-1252).
    if (upper == "OEM")
        return "CP850";
    if (upper == "ANSI")
        return kWindows1252;
    std::string_view number = upper;
    for (const std::string_view prefix : {"WINDOWS-", "CP", "ANSI ", "OEM ", "IBM"}) {
        if (number.starts_with(prefix)) {
            number.remove_prefix(prefix.size());
            break;
        }
    }
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos || number.size() > 6)
        return declared;
    int32_t code = 0;
    ReadCellWhole(number, code);
    if (code == 65001)
        return "UTF-8";
    if (code == 1252)
        return kWindows1252;
    if (code == 10000)
        return "MACINTOSH";
    if (number.starts_with("8859") && number.size() > 4)
        return "ISO-8859-" + std::string(number.substr(4));
    if (code >= 28591 && code <= 28606)
        return "ISO-8859-" + std::to_string(code - 28590);
    return "CP" + std::string(number);
}

// The code page of a dBASE language driver (the header's byte 29), as ESRI's table of drivers
// gives it; nullopt for a driver without one the converter reads. 0 declares nothing: the
// texts are the system's own, as every table without a declaration has been read.
std::optional<std::string> CodePageOfDriver(uint8_t driver)
{
    static constexpr std::pair<uint8_t, int> kDrivers[] = {
        {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x08, 865},  {0x09, 437},  {0x0A, 850},
        {0x0B, 437},  {0x0D, 437},  {0x0E, 850},  {0x0F, 437},   {0x10, 850},  {0x11, 437},  {0x12, 850},
        {0x13, 932},  {0x14, 850},  {0x15, 437},  {0x16, 850},   {0x17, 865},  {0x18, 437},  {0x19, 437},
        {0x1A, 850},  {0x1B, 437},  {0x1C, 863},  {0x1D, 850},   {0x1F, 852},  {0x22, 852},  {0x23, 852},
        {0x24, 860},  {0x25, 850},  {0x26, 866},  {0x37, 850},   {0x40, 852},  {0x4D, 936},  {0x4E, 949},
        {0x4F, 950},  {0x50, 874},  {0x57, 1252}, {0x58, 1252},  {0x59, 1252}, {0x64, 852},  {0x65, 866},
        {0x66, 865},  {0x67, 861},  {0x6A, 737},  {0x6B, 857},   {0x6C, 863},  {0x78, 950},  {0x79, 949},
        {0x7A, 936},  {0x7B, 932},  {0x7C, 874},  {0x86, 737},   {0x87, 852},  {0x88, 857},  {0xC8, 1250},
        {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
    };
    if (driver == 0)
        return kWindows1252;
    for (const auto& [id, codePage] : kDrivers) {
        if (id == driver)
            return CodePageOfName(std::to_string(codePage));
    }
    return std::nullopt;
}

// A conversion of one code page's bytes into characters (glibc's converter). Every byte of
// the printable ASCII range must stay itself: numbers and field names are read as ASCII, so a
// code page that changes them (UTF-16, EBCDIC) is none a table can be read in.
class CDecoder {
public:
    explicit CDecoder(const std::string& codePage) : mHandle(iconv_open("UTF-32LE", codePage.c_str()))
    {
        if (!Open())
            return;
        std::string ascii;
        for (char c = ' '; c < '\x7F'; ++c)
            ascii += c;
        size_t bad = 0;
        size_t badCharacter = 0;
        const std::u32string read = Decode(ascii, bad, badCharacter);
        mKeepsAscii = bad == std::string::npos && read == std::u32string(ascii.begin(), ascii.end());
    }
    ~CDecoder()
    {
        if (Open())
            iconv_close(mHandle);
    }
    CDecoder(const CDecoder&) = delete;
    CDecoder& operator=(const CDecoder&) = delete;

    // The code page can be read.
    bool Usable() const { return Open() && mKeepsAscii; }

    // The characters of the bytes; each byte that is no character of the code page becomes
    // U+FFFD. `bad` is the first such byte's offset (npos when there is none) and
    // `badCharacter` the number of characters before it.
    std::u32string Decode(std::string_view bytes, size_t& bad, size_t& badCharacter) const
    {
        bad = std::string::npos;
        badCharacter = 0;
        std::u32string characters;
        iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        std::array<char, 1024> buffer{};
        while (inLeft > 0) {
            char* out = buffer.data();
            size_t outLeft = buffer.size();
            const size_t result = iconv(mHandle, &in, &inLeft, &out, &outLeft);
            const int error = result == static_cast<size_t>(-1) ? errno : 0;
            AppendLittleEndian(buffer.data(), static_cast<size_t>(out - buffer.data()), characters);
            if (error == 0 || error == E2BIG)
                continue;
            // A byte that starts no character of the code page, or a character cut at the end.
            if (bad == std::string::npos) {
                bad = static_cast<size_t>(in - bytes.data());
                badCharacter = characters.size();
            }
            characters += U'\uFFFD';
            ++in;
            --inLeft;
            iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
        }
        // A stateful code page returns to its start.
        char* out = buffer.data();
        size_t outLeft = buffer.size();
        iconv(mHandle, nullptr, nullptr, &out, &outLeft);
        AppendLittleEndian(buffer.data(), static_cast<size_t>(out - buffer.data()), characters);
        return characters;
    }

private:
    bool Open() const { return mHandle != reinterpret_cast<iconv_t>(-1); }
    static void AppendLittleEndian(const char* bytes, size_t count, std::u32string& characters)
    {
        for (size_t i = 0; i + 3 < count; i += 4) {
            characters += static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                                static_cast<unsigned char>(bytes[i + 2]) << 16 |
                                                static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 3])) << 24);
        }
    }

    iconv_t mHandle;
    bool mKeepsAscii = false;
};

// The code page the texts of a table are in, as the table declares it: by its code-page file
// (".cpg"), else by its header's language driver; neither declares anything: Windows-1252.
struct RTableCodePage {
    std::string Name = kWindows1252; // the converter's name; kWindows1252: taken as it stands
    // A declaration that names no code page the program reads (msg8359c, msg8359d): the
    // table's texts cannot be read as written.
    std::string Refusal;
};

// The declaration of the table's code-page file as written (a leading byte-order mark,
// blanks and line ends around it no part of it); nullopt without a file, or with one that
// declares nothing (empty, or too long to be a declaration, as a stray large file).
std::optional<std::string> CodePageFileDeclaration(const std::string& tableName)
{
    int error = 0;
    std::FILE* file = OpenForReading(CodePageFile(tableName), error);
    if (file == nullptr)
        return std::nullopt;
    std::string buffer(kCodePageFileLimit + 1, '\0');
    const size_t length = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    if (length > kCodePageFileLimit)
        return std::nullopt;
    std::string_view text(buffer.data(), length);
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::string declared = Trim(text);
    if (declared.empty())
        return std::nullopt;
    return declared;
}

// The language driver of the table's header (byte 29); 0 when the header cannot be read.
uint8_t LanguageDriver(const std::string& tableName)
{
    int error = 0;
    std::FILE* file = OpenForReading(tableName, error);
    if (file == nullptr)
        return 0;
    std::array<unsigned char, 32> header{};
    const bool read = std::fread(header.data(), 1, header.size(), file) == header.size();
    std::fclose(file);
    return read ? header[29] : 0;
}

// The code page the table declares: its code-page file first (as GIS programs and shapelib
// read it), else its language driver. A declaration the converter cannot read, or a code page
// that is no ASCII, is refused naming it: read as Windows-1252, every text would be another.
RTableCodePage DeclaredCodePage(const std::string& tableName)
{
    RTableCodePage codePage;
    std::optional<std::string> name;
    const std::optional<std::string> declared = CodePageFileDeclaration(tableName);
    const uint8_t driver = declared ? 0 : LanguageDriver(tableName);
    name = declared ? CodePageOfName(*declared) : CodePageOfDriver(driver);
    if (name && (*name == kWindows1252 || CDecoder(*name).Usable())) {
        codePage.Name = *name;
        return codePage;
    }
    if (declared) {
        codePage.Refusal = Format(msg8359c, {tableName, platform::FindInputFile(CodePageFile(tableName)), *declared});
    } else {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const std::string hex = {'0', 'x', kHex[driver >> 4], kHex[driver & 0xF]};
        codePage.Refusal = Format(msg8359d, {tableName, hex});
    }
    return codePage;
}

// The texts of one table as the system holds them, Windows-1252, from the code page the
// table declares. A field name may lose characters: each byte that is no character of the
// code page and each character Windows-1252 lacks becomes "?", and the names that lost one are
// counted. A cell loses none: one that would is refused, naming the byte or the character.
class CTableTexts {
public:
    explicit CTableTexts(const std::string& codePage) : mCodePage(codePage)
    {
        if (codePage != kWindows1252)
            mDecoder.emplace(codePage);
    }
    // The text as the system holds it; `replaced` tells whether a character became "?".
    std::string Take(std::string_view text, bool& replaced)
    {
        size_t bad = 0;
        size_t lacking = 0;
        const std::string taken = Converted(text, bad, lacking);
        replaced = bad != std::string::npos || lacking != std::string::npos;
        if (replaced)
            ++mReplaced;
        return taken;
    }
    std::string Take(std::string_view text)
    {
        bool replaced = false;
        return Take(text, replaced);
    }
    // The text of a cell as the system holds it; `cause` says why it cannot be held as
    // written (msg8359e: a byte that is no character of the code page; msg8359f: a character
    // Windows-1252 lacks), empty when it can.
    std::string TakeCell(std::string_view text, std::string& cause) const
    {
        cause.clear();
        size_t bad = 0;
        size_t lacking = 0;
        size_t badCharacter = 0;
        char32_t lacked = 0;
        const std::string taken = Converted(text, bad, lacking, &badCharacter, &lacked);
        if (bad != std::string::npos) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(text[bad]);
            const std::string hex = {'0', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
            cause = Format(msg8359e, {hex, static_cast<int64_t>(badCharacter) + 1, mCodePage, ShownCell(taken)});
        } else if (lacking != std::string::npos) {
            std::array<char, 16> code{};
            std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(lacked));
            cause = Format(msg8359f, {std::string(code.data()), static_cast<int64_t>(lacking) + 1, ShownCell(taken)});
        }
        return cause.empty() ? taken : std::string();
    }
    // The text as a refusal shows it ("?" for what Windows-1252 cannot show).
    std::string Shown(std::string_view text) const
    {
        size_t bad = 0;
        size_t lacking = 0;
        return ShownCell(Converted(text, bad, lacking));
    }
    int32_t Replaced() const { return mReplaced; }

private:
    // The text in Windows-1252, "?" for what it cannot hold; `bad`: the offset of the first
    // byte that is no character of the code page, `lacking`: the index of the first character
    // Windows-1252 lacks (npos for none; `badCharacter` the characters before the bad byte,
    // `lacked` the lacking character).
    std::string Converted(std::string_view text, size_t& bad, size_t& lacking, size_t* badCharacter = nullptr,
                          char32_t* lacked = nullptr) const
    {
        bad = std::string::npos;
        lacking = std::string::npos;
        if (!mDecoder)
            return std::string(text);
        size_t before = 0;
        const std::u32string characters = mDecoder->Decode(text, bad, before);
        if (badCharacter != nullptr)
            *badCharacter = before;
        std::string converted;
        for (size_t i = 0; i < characters.size(); ++i) {
            const int byte = platform::UnicodeToCp1252(characters[i]);
            const bool isBad = bad != std::string::npos && characters[i] == U'\uFFFD';
            if (byte < 0 && !isBad && lacking == std::string::npos) {
                lacking = i;
                if (lacked != nullptr)
                    *lacked = characters[i];
            }
            converted += byte < 0 ? '?' : static_cast<char>(byte);
        }
        return converted;
    }

    std::string mCodePage;
    std::optional<CDecoder> mDecoder;
    int32_t mReplaced = 0;
};

// Field names that the conversion from UTF-8 made equal (a Polish "Wert_Ł" and "Wert_Ę"
// both "Wert_?": Windows-1252 lacks both letters) would let the first column hide the
// other, whose cells would all be read from the first. A name that lost characters and equals
// another field's name gets "_2", "_3", ... (the first free number), its start cut so that
// it still fits the 10 characters of a dBASE name; the first of equal names keeps its own.
void MakeReplacedNamesDistinct(AFieldDef& defs, const std::vector<bool>& replaced)
{
    constexpr size_t kNameLength = 10;
    // The names a replaced name must differ from (a to z folded, as fields are matched): every
    // field's that came through whole, and those before it as they were made unique. Looked up,
    // not compared with every field for every number tried: a header holds up to 2046 fields,
    // all of whose names may have become "?".
    std::unordered_set<std::string> taken;
    for (size_t i = 0; i < defs.size(); ++i) {
        if (!replaced[i])
            taken.insert(UpperCase(defs[i].Name));
    }
    // Per name, the number to try first: a name once taken stays taken, so the numbers the
    // fields of one name before it took need not be tried again.
    std::unordered_map<std::string, int> firstNumber;
    for (size_t i = 0; i < defs.size(); ++i) {
        if (!replaced[i])
            continue;
        int& number = firstNumber.try_emplace(defs[i].Name, 2).first->second;
        for (; taken.contains(UpperCase(defs[i].Name)); ++number) {
            const std::string suffix = "_" + std::to_string(number);
            const std::string start = defs[i].Name.substr(0, kNameLength - std::min(suffix.size(), kNameLength));
            if (!taken.contains(UpperCase(start + suffix)))
                defs[i].Name = start + suffix;
        }
        taken.insert(UpperCase(defs[i].Name));
    }
}

// The definitions of an open table, their names through the table's texts.
AFieldDef FieldDefsOf(const CShapeDynDLL::Functions& fn, DBFHandle handle, CTableTexts& texts)
{
    AFieldDef defs;
    std::vector<bool> replaced;
    const int count = fn.DBFGetFieldCount(handle);
    for (int i = 0; i < count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 5] = {};
        int width = 0;
        int decimals = 0;
        const DBFFieldType type = fn.DBFGetFieldInfo(handle, i, name, &width, &decimals);
        bool lost = false;
        defs.push_back({texts.Take(std::string_view(name), lost), FromShapelib(type, fn.DBFGetNativeFieldType(handle, i)),
                        width, decimals});
        replaced.push_back(lost);
    }
    MakeReplacedNamesDistinct(defs, replaced);
    return defs;
}

// Where each field's cells stand in a record: after the record's deletion flag, the fields
// one after the other, each as wide as its definition (as shapelib lays them out; it opens no
// table whose fields reach beyond its records).
std::vector<size_t> CellOffsets(const AFieldDef& defs)
{
    std::vector<size_t> offsets;
    size_t offset = 1;
    for (const RFieldDef& def : defs) {
        offsets.push_back(offset);
        offset += static_cast<size_t>(std::max(def.Width, 0));
    }
    return offsets;
}

// A text cell's bytes without the padding of its column: blanks before and after (as shapelib
// gives a text cell), and the NULs some writers fill a column with after the text.
std::string_view TextCellBytes(std::string_view bytes)
{
    const size_t end = bytes.find_last_not_of(std::string_view(" \0", 2));
    if (end == std::string_view::npos)
        return {};
    bytes = bytes.substr(0, end + 1);
    return bytes.substr(std::min(bytes.find_first_not_of(' '), bytes.size()));
}

// One cell of the file, its bytes as the record holds them, read as the file's field type
// says; texts through the table's texts. A number cell is read by the cell rule (NumberCell,
// with the column's decimals). `cause` gets why the cell is refused (empty when it is read):
// a number cell that holds no number or one the program does not carry, a text that holds a
// NUL (shapelib's own reading would end the text there and drop the rest).
std::string ReadCell(std::string_view bytes, TFieldType fileType, int32_t decimals, CTableTexts& texts,
                     std::string& cause)
{
    cause.clear();
    switch (fileType) {
    case ftString: {
        const std::string_view text = TextCellBytes(bytes);
        if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
            cause = Format(msg8359a, {static_cast<int64_t>(nul) + 1, texts.Shown(text)});
            return std::string();
        }
        return texts.TakeCell(text, cause);
    }
    case ftInteger:
    case ftDouble: {
        std::string cell;
        const ENumberCell verdict = NumberCell(bytes, decimals, cell);
        if (verdict == ENumberCell::NotANumber || verdict == ENumberCell::Uncarried)
            cause = NumberCellCause(verdict, texts.Shown(TrimmedView(bytes)));
        return cell;
    }
    default:
        return std::string();
    }
}

// One cell written by its definition's type. False when the number does not fit (an
// integer beyond 32 bits, a number wider than its column), when a number cell holds a text
// that is no number (never written as 0) or the write fails; a text cut to its column
// width is no failure. An empty (or blank) number cell, or one not given ("NaN"), is
// written as null: a GIS program would show a 0 written there as a value (a level of 0 dB
// that nobody computed).
bool WriteCell(const CShapeDynDLL::Functions& fn, DBFHandle handle, int record, int field,
               TFieldType type, const std::string& text)
{
    double value = 0;
    const EProjectNumber verdict =
        type == ftInteger || type == ftDouble ? ReadProjectNumber(text, value) : EProjectNumber::Number;
    if (verdict == EProjectNumber::NotGiven)
        return fn.DBFWriteNULLAttribute(handle, record, field) != 0;
    // A number no column can hold (1e-300 would become 0.0) is not written at all.
    if (verdict == EProjectNumber::NotANumber || ((type == ftInteger || type == ftDouble) && !NumberColumnHolds(text)))
        return false;
    switch (type) {
    case ftString:
        fn.DBFWriteStringAttribute(handle, record, field, text.c_str());
        return true;
    case ftInteger: {
        int32_t integer = 0;
        if (!CellInteger(text, integer))
            return false;
        return fn.DBFWriteIntegerAttribute(handle, record, field, integer) != 0;
    }
    case ftDouble:
        return fn.DBFWriteDoubleAttribute(handle, record, field, value) != 0;
    default:
        return true;
    }
}

// The little-endian unsigned number of `count` bytes at `at` of the header.
uint32_t LittleEndian(const std::array<unsigned char, 32>& header, size_t at, size_t count)
{
    uint32_t value = 0;
    for (size_t i = count; i-- > 0;)
        value = (value << 8) | header[at + i];
    return value;
}

// Whether the file can hold the records its header announces: header length plus count
// times record length (a record has at least its deletion flag) within the file's size.
// shapelib takes the count as it stands and seeks and reads for every announced record,
// so a damaged header (hundreds of millions of records in a file of a few bytes) would
// run on for minutes and fill the memory with empty rows. A file whose header cannot be
// read is left to shapelib, which refuses to open it.
bool RecordsFitFile(const std::string& fileName)
{
    int error = 0;
    std::FILE* file = OpenForReading(fileName, error);
    if (file == nullptr)
        return true;
    std::array<unsigned char, 32> header{};
    struct stat status {};
    const bool read = std::fread(header.data(), 1, header.size(), file) == header.size() &&
                      fstat(fileno(file), &status) == 0;
    std::fclose(file);
    if (!read)
        return true;
    const uint64_t count = LittleEndian(header, 4, 4);
    const uint64_t headerLength = LittleEndian(header, 8, 2);
    const uint64_t recordLength = std::max<uint64_t>(LittleEndian(header, 10, 2), 1);
    return headerLength + count * recordLength <= static_cast<uint64_t>(status.st_size);
}

// Writes the declaration "1252" into `file` through a temporary file beside it, renamed
// over it when whole, in the folder the temporary was made in: a stale file in its place is
// replaced even when it is read-only; a folder moved aside meanwhile gets no declaration.
bool WriteDeclaration(const std::string& file)
{
    platform::CKeptTemporary temporary;
    int error = 0;
    platform::CFileDescriptor fd = temporary.Make(file, error);
    std::FILE* out = fd ? fdopen(fd.Get(), "wb") : nullptr;
    if (out == nullptr)
        return false;
    fd.Release();
    // The code page's number alone, without a line end, as GIS programs write it.
    static constexpr std::string_view kDeclaration = "1252";
    const bool written = std::fwrite(kDeclaration.data(), 1, kDeclaration.size(), out) == kDeclaration.size();
    const bool closed = std::fclose(out) == 0;
    return written && closed && temporary.Commit();
}

// Declares the table's texts Windows-1252 in its code-page file. The language driver 87 in
// the header alone is read as ISO-8859-1 by GDAL and QGIS ("\x80" and "\x9A" become control
// characters); with "1252" beside the table they read every name as written, and the import
// takes such a table as it stands. A code-page file of the table this one replaces would
// declare the texts UTF-8 (an export into the folder of a set a GIS program rewrote):
// shapelib removes it under its lower-case name only, so one of another case is removed
// here and the table's own is replaced. False when either cannot be done (a folder in its
// place, a folder that cannot be written): the table would be read with a code page that
// no longer fits.
bool DeclareWindows1252(const std::string& tableName)
{
    const std::string codePage = CodePageFile(tableName);
    const std::string found = platform::FindInputFile(codePage);
    if (found != platform::NormalizePath(codePage) && platform::EntryExists(found)) {
        platform::DiscardFile(found);
        if (platform::EntryExists(found))
            return false;
    }
    return WriteDeclaration(codePage);
}

} // namespace

bool CShapeDBF::ReadDBFfieldDefs(const std::string& fileName, AFieldDef& defs)
{
    defs.clear();
    OpenFailure = {};
    const CShapeDynDLL::Functions* fn = mBinding->Fn();
    if (fn == nullptr)
        return false;
    CWatchScope watch;
    DBFHandle handle = fn->DBFOpenLL(fileName.c_str(), "rb", Hooks());
    if (handle == nullptr) {
        OpenFailure = watch.OpenFailure();
        return false;
    }
    // A table whose declaration names no code page the program reads keeps its names' bytes;
    // its reading refuses it.
    CTableTexts texts(DeclaredCodePage(fileName).Name);
    AFieldDef read = FieldDefsOf(*fn, handle, texts);
    fn->DBFClose(handle);
    if (watch.Failed())
        return false;
    defs = std::move(read);
    return true;
}

bool CShapeDBF::ReadDBF(const std::string& fileName)
{
    ReplacedTexts = 0;
    OpenFailure = {};
    const CShapeDynDLL::Functions* fn = mBinding->Fn();
    if (fn == nullptr)
        return false;
    if (!RecordsFitFile(fileName))
        throw EInOutError(msg1299.Text() + " " + msgReadErr.Text() + fileName);
    CWatchScope watch;
    DBFHandle handle = fn->DBFOpenLL(fileName.c_str(), "rb", Hooks());
    if (handle == nullptr) {
        OpenFailure = watch.OpenFailure();
        return false;
    }
    const RTableCodePage codePage = DeclaredCodePage(fileName);
    if (!codePage.Refusal.empty()) {
        fn->DBFClose(handle);
        throw EInOutError(codePage.Refusal);
    }
    CTableTexts texts(codePage.Name);
    const int recordCount = fn->DBFGetRecordCount(handle);
    const AFieldDef found = FieldDefsOf(*fn, handle, texts);
    std::vector<int32_t> mapping;
    const int32_t missing = MakeMappingSh(mapping, FieldDefs, found);
    if (missing >= 0) {
        fn->DBFClose(handle);
        throw EInOutError(Format(msg8359, {FieldDefs[static_cast<size_t>(missing)].Name, fileName}));
    }
    // A column expected to hold numbers that the table declares with a type that holds none (a
    // date, a logical, a memo): its cells are no numbers, and read as empty they would be values
    // not given (20000 shots none). The column is refused, named with its type.
    for (size_t j = 0; j < FieldDefs.size(); ++j) {
        const int field = mapping[j];
        const TFieldType type = found[static_cast<size_t>(field)].FieldType;
        const bool expectsNumber = FieldDefs[j].FieldType == ftInteger || FieldDefs[j].FieldType == ftDouble;
        if (expectsNumber && type != ftString && type != ftInteger && type != ftDouble) {
            const std::string native(1, fn->DBFGetNativeFieldType(handle, field));
            fn->DBFClose(handle);
            throw EInOutError(Format(msg8359b, {fileName, found[static_cast<size_t>(field)].Name, native}));
        }
    }
    Records.clear();
    RecordNumbers.clear();
    FileRecords = std::max(recordCount, 0);
    const std::vector<size_t> offsets = CellOffsets(found);
    std::string refusal;
    bool read = true;
    for (int r = 0; r < recordCount && refusal.empty() && read; ++r) {
        // A record a spreadsheet or GIS program flagged deleted ("*") is no longer the table's.
        if (fn->DBFIsRecordDeleted(handle, r) != 0)
            continue;
        // The record's bytes as the file holds them: a cell is read whole, a NUL inside it
        // included, where shapelib's reading of a cell would end at the NUL.
        const char* record = fn->DBFReadTuple(handle, r);
        read = record != nullptr;
        std::vector<std::string> row;
        row.reserve(FieldDefs.size());
        for (size_t j = 0; j < FieldDefs.size() && read; ++j) {
            const size_t field = static_cast<size_t>(mapping[j]);
            const RFieldDef& def = found[field];
            const std::string_view bytes(record + offsets[field], static_cast<size_t>(std::max(def.Width, 0)));
            // A number cell that holds no number is never read as 0, nor one the program
            // does not carry as 1e100 or 0, nor a text by its part before a NUL: the table
            // is refused, naming the record, the field and the cell as written.
            std::string cause;
            row.push_back(ReadCell(bytes, def.FieldType, FieldDefs[j].Decimals, texts, cause));
            if (!cause.empty()) {
                refusal = CellRefusal(fileName, r, def.Name, cause);
                break;
            }
        }
        Records.push_back(std::move(row));
        RecordNumbers.push_back(r);
    }
    fn->DBFClose(handle);
    if (!read) {
        Records.clear();
        RecordNumbers.clear();
        return false;
    }
    if (!refusal.empty()) {
        Records.clear();
        RecordNumbers.clear();
        throw EInOutError(refusal);
    }
    ReplacedTexts = texts.Replaced();
    return !watch.Failed();
}

bool CShapeDBF::WriteDBF(const std::string& fileName) const
{
    const CShapeDynDLL::Functions* fn = mBinding->Fn();
    if (fn == nullptr)
        return false;
    CWatchScope watch;
    // Language driver 87: the texts are Windows-1252.
    DBFHandle handle = fn->DBFCreateLL(fileName.c_str(), "LDID/87", Hooks());
    if (handle == nullptr)
        return false;
    bool ok = true;
    // Each number column as wide and with as many decimals as its values need.
    AFieldDef defs = FieldDefs;
    for (size_t j = 0; j < defs.size(); ++j)
        defs[j] = FittedColumn(defs[j], Records, j);
    for (const RFieldDef& def : defs) {
        if (fn->DBFAddField(handle, def.Name.c_str(), ToShapelib(def.FieldType), def.Width,
                            def.Decimals) < 0) {
            ok = false;
            break;
        }
    }
    for (size_t r = 0; r < Records.size() && ok; ++r) {
        const std::vector<std::string>& row = Records[r];
        for (size_t j = 0; j < FieldDefs.size() && ok; ++j) {
            const std::string empty;
            const std::string& text = j < row.size() ? row[j] : empty;
            ok = WriteCell(*fn, handle, static_cast<int>(r), static_cast<int>(j), defs[j].FieldType, text);
        }
    }
    fn->DBFClose(handle);
    return ok && !watch.Failed() && DeclareWindows1252(fileName);
}

void CShapeDBF::GetField(int32_t row, int32_t column, std::string& text, int32_t& integer,
                         double& value) const
{
    text.clear();
    integer = 0;
    value = 0;
    if (row < 0 || static_cast<size_t>(row) >= Records.size() || column < 0 ||
        static_cast<size_t>(column) >= FieldDefs.size())
        return;
    const std::vector<std::string>& cells = Records[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) < cells.size())
        text = cells[static_cast<size_t>(column)];
    value = CellNumber(text);
    CellInteger(text, integer);
}

// ---------------------------------------------------------------------------------------
// Module functions.

std::string CellRefusal(const std::string& table, int32_t record, const std::string& field, const std::string& cause)
{
    return Format(msg8340c, {table, static_cast<int64_t>(record) + 1, field, cause});
}

namespace {

// The number in fixed notation with `decimals` decimals, exactly as the C library's "%.*f"
// writes it (as shapelib writes a number cell); empty when it takes more characters than a
// dBASE column can hold.
std::string FixedText(double value, int32_t decimals)
{
    std::array<char, 2 * kNumberColumnLimit> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc() || end - buffer.data() > kNumberColumnLimit)
        return std::string();
    return std::string(buffer.data(), end);
}

// The decimals of the shortest fixed notation that reads back as the value itself; -1
// when no dBASE column can hold that notation (1e-300, 1e308).
int32_t DecimalsNeeded(double value)
{
    std::array<char, 2 * kNumberColumnLimit> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end - buffer.data() > kNumberColumnLimit)
        return -1;
    const std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
    const size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int32_t>(text.size() - point - 1);
}

// Whether the cell's text reads as that value by the cell rule.
bool ReadsBackAs(const std::string& text, double value)
{
    double read = 0;
    return ReadCellNumber(text, read) == EProjectNumber::Number && read == value;
}

// The value with the shortest digits that read back as itself (`needed` decimals), written
// with the column's decimals. The formatter keeps 15 significant digits and loses what a
// double holds beyond them: 0.123456789012345678 would come back as 0.123456789012346, and
// 12345678901234567 as 1.23456789012346E016.
std::string FullDigits(double value, int32_t needed, int32_t decimals)
{
    std::string text = FixedText(value, needed);
    if (decimals > needed) {
        if (needed == 0)
            text += '.';
        text.append(static_cast<size_t>(decimals - needed), '0');
    }
    return text;
}

// The width the value takes with that many decimals; 0 when no column can hold it.
int32_t WidthNeeded(double value, int32_t decimals)
{
    return static_cast<int32_t>(FixedText(value, decimals).size());
}

} // namespace

ENumberCell NumberCell(std::string_view text, int32_t decimals, std::string& cell)
{
    cell.clear();
    const std::string_view trimmed = TrimmedView(text);
    // dBASE's cell without a value: blanks, or asterisks (as GIS programs and WriteDBF
    // leave a value that was never computed).
    if (trimmed.find_first_not_of('*') == std::string_view::npos)
        return ENumberCell::NotGiven;
    double value = 0;
    switch (ReadCellNumber(trimmed, value)) {
    case EProjectNumber::NotGiven:
        return ENumberCell::NotGiven;
    case EProjectNumber::NotANumber:
        return ENumberCell::NotANumber;
    case EProjectNumber::Number:
        break;
    }
    // A magnitude the arithmetic keeps out (a shape's no-data value) would be another number
    // here: 1e308 computed as 1e100, 1e-200 as 0.
    if (Limit1e100(value) != value)
        return ENumberCell::Uncarried;
    // The column's decimals as the header gives them, more where the value has more: a value
    // a spreadsheet wrote with more decimals than its column comes back as written.
    const int32_t needed = DecimalsNeeded(value);
    const int32_t columnDecimals = std::max(decimals, 0);
    cell = needed < 0 ? FormatG(value) : FormatFixed(value, columnDecimals);
    if (needed > columnDecimals)
        cell = FixedText(value, needed);
    else if (needed >= 0 && !ReadsBackAs(cell, value))
        cell = FullDigits(value, needed, columnDecimals);
    return ENumberCell::Number;
}

std::string NumberCellCause(ENumberCell verdict, std::string_view text)
{
    const std::string written = ShownCell(TrimmedView(text));
    switch (verdict) {
    case ENumberCell::NotANumber:
        return Format(msg8340d, {written});
    case ENumberCell::Uncarried:
        return Format(msg8340i, {written});
    case ENumberCell::Number:
    case ENumberCell::NotGiven:
        break;
    }
    return std::string();
}

bool NumberColumnHolds(const std::string& text)
{
    double value = 0;
    const EProjectNumber verdict = ReadProjectNumber(text, value);
    if (verdict != EProjectNumber::Number)
        return verdict == EProjectNumber::NotGiven;
    const int32_t decimals = DecimalsNeeded(value);
    return decimals >= 0 && WidthNeeded(value, decimals) > 0;
}

RFieldDef FittedColumn(const RFieldDef& def, const std::vector<std::vector<std::string>>& rows, size_t column)
{
    if (def.FieldType != ftInteger && def.FieldType != ftDouble)
        return def;
    RFieldDef fitted = def;
    std::vector<double> values;
    for (const std::vector<std::string>& row : rows) {
        double value = 0;
        if (column < row.size() && ReadProjectNumber(row[column], value) == EProjectNumber::Number)
            values.push_back(value);
    }
    for (const double value : values)
        fitted.Decimals = std::max(fitted.Decimals, DecimalsNeeded(value));
    // An integer column that must hold a fraction, or a whole number beyond 32 bits, holds
    // numbers with decimals.
    const bool beyond32 = std::any_of(values.begin(), values.end(), [](double value) {
        return !(value > -2147483648.5 && value < 2147483647.5);
    });
    if (fitted.FieldType == ftInteger && (fitted.Decimals > 0 || beyond32))
        fitted.FieldType = ftDouble;
    for (const double value : values)
        fitted.Width = std::max(fitted.Width, WidthNeeded(value, fitted.Decimals));
    fitted.Width = std::min(fitted.Width, kNumberColumnLimit);
    return fitted;
}

void DeleteMarkedRecords(CShapePoly& polylines, CShapeDBF& table)
{
    std::vector<AShapePoints> keptLines;
    std::vector<std::vector<std::string>> keptRows;
    const size_t count = polylines.Polylines.size();
    for (size_t i = 0; i < count; ++i) {
        if (i < polylines.Marks.size() && polylines.Marks[i])
            continue;
        keptLines.push_back(std::move(polylines.Polylines[i]));
        if (i < table.Records.size())
            keptRows.push_back(std::move(table.Records[i]));
    }
    // Rows beyond the polylines have no mark and stay.
    for (size_t i = count; i < table.Records.size(); ++i)
        keptRows.push_back(std::move(table.Records[i]));
    polylines.Polylines = std::move(keptLines);
    polylines.Marks.assign(polylines.Polylines.size(), false);
    table.Records = std::move(keptRows);
}

bool SimilarFieldDefs(const AFieldDef& a, const AFieldDef& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Name != b[i].Name || a[i].FieldType != b[i].FieldType)
            return false;
    }
    return true;
}

int32_t MakeMappingSh(std::vector<int32_t>& mapping, const AFieldDef& expected,
                      const AFieldDef& found)
{
    mapping.assign(expected.size(), -1);
    int32_t firstMissing = -1;
    for (size_t i = 0; i < expected.size(); ++i) {
        for (size_t k = 0; k < found.size(); ++k) {
            if (SameKey(expected[i].Name, found[k].Name)) {
                mapping[i] = static_cast<int32_t>(k);
                break;
            }
        }
        if (mapping[i] < 0 && firstMissing < 0)
            firstMissing = static_cast<int32_t>(i);
    }
    return firstMissing;
}

int32_t IsMultiPoint(int32_t shapeType)
{
    switch (shapeType) {
    case shpPoint:
    case shpPointZ:
    case shpPointM:
        return 1;
    case shpPolyLine:
    case shpPolygon:
    case shpMultiPoint:
    case shpPolyLineZ:
    case shpPolygonZ:
    case shpMultiPointZ:
    case shpPolyLineM:
    case shpPolygonM:
    case shpMultiPointM:
    case shpMultiPatch:
        return 2;
    default:
        return 0;
    }
}

int32_t DimensionsCount(int32_t shapeType)
{
    switch (shapeType) {
    case shpNull:
        return 0;
    case shpPoint:
    case shpPolyLine:
    case shpPolygon:
    case shpMultiPoint:
        return 2;
    case shpPointZ:
    case shpPolyLineZ:
    case shpPolygonZ:
    case shpMultiPointZ:
    case shpMultiPatch:
        return 4;
    case shpPointM:
    case shpPolyLineM:
    case shpPolygonM:
    case shpMultiPointM:
        return 3;
    default:
        return -1;
    }
}

double Limit1e100(double value)
{
    if (value > 0 && value < 1e-100)
        return 0;
    if (value < 0 && value > -1e-100)
        return 0;
    if (value > 1e100)
        return 1e100;
    if (value < -1e100)
        return -1e100;
    return value;
}
