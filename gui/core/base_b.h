// Failures of the front end's own library code: the error object CErr (foundation's
// exception hierarchy) thrown with the place of the throw, the bare failure codes as a class
// of their own, and the table of all codes as named constants. Neither carries a text: the
// front end does not show them; where a site shows a message first, it says so.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "base/Exceptions.h"

// Codes of CErr.
inline constexpr int32_t cErrNoStartMark = -9999;        // no start mark; database list; contour
inline constexpr int32_t cErrMathHook = 12;              // math error hook
inline constexpr int32_t cErrOpenOrEmptyGroup = 219;     // project file not opened; empty group key
inline constexpr int32_t cErrNoElementForWords = 220;    // word search without an element
inline constexpr int32_t cErrMarkerMissing = 221;        // group or element marker not found
inline constexpr int32_t cErrFieldInt = 222;             // integer or count line
inline constexpr int32_t cErrFieldReal = 223;            // real or bool line
inline constexpr int32_t cErrFieldText = 224;            // text line, either-key line
inline constexpr int32_t cErrFieldWord = 226;            // word line
inline constexpr int32_t cErrFieldWords = 227;           // too few words after the key
inline constexpr int32_t cErrFieldV2 = 232;              // pair of reals
inline constexpr int32_t cErrFieldV3V4 = 233;            // three or four reals
inline constexpr int32_t cErrFieldV2b = 234;             // the second pair kind
inline constexpr int32_t cErrFieldIntVec = 235;          // list of integers
inline constexpr int32_t cErrFieldRealVec = 236;         // list of reals
inline constexpr int32_t cErrFieldStringVec = 237;       // list of texts
inline constexpr int32_t cErrFieldV2Vec = 239;           // list of 2-D points
inline constexpr int32_t cErrFieldV3V4Vec = 240;         // lists of 3-D and 4-D points
inline constexpr int32_t cErrFieldV2bVec = 241;          // list of pairs
inline constexpr int32_t cErrFieldOctBands = 242;        // octave-band line (not 9 values)
inline constexpr int32_t cErrFieldThirdOctBands = 243;   // third-octave line (not 27 values)
inline constexpr int32_t cErrFieldReal8or26 = 244;       // lines of 8 or 26 values
inline constexpr int32_t cErrFieldTenths = 245;          // list of tenths
inline constexpr int32_t cErrNormalizeZero = 256;        // normalising a vector of length 0
inline constexpr int32_t cErrGridSizeZero = 257;         // grid with 0 columns or rows
inline constexpr int32_t cErrParameterMissing = 301;     // name not in the parameter table
inline constexpr int32_t cErrDhmOpen = 310;              // height-model file not opened
inline constexpr int32_t cErrDhmHeaderKey = 311;         // header word differs
inline constexpr int32_t cErrDhmHeaderZeros = 312;       // numbers after a header key not 0
inline constexpr int32_t cErrDhmDataKey = 313;           // data key; ASCII grid below 3 x 3
inline constexpr int32_t cErrDhmExtentFirst = 314;       // 314-317: extent not a multiple of the
inline constexpr int32_t cErrDhmExtentLast = 317;        // cell size, width or height not positive
inline constexpr int32_t cErrDhmCount = 318;             // computed column or row count not positive
inline constexpr int32_t cErrDhmBlockSize = 319;         // data block unlike the extent
inline constexpr int32_t cErrDhmOutside = 320;           // height asked outside the grid
inline constexpr int32_t cErrBalCatalogueOpen = 322;     // ballistics catalogue not opened
inline constexpr int32_t cErrBalCatalogueEntry = 327;    // malformed catalogue entry
inline constexpr int32_t cErrBalCatalogueEntry2 = 330;   // malformed catalogue entry
inline constexpr int32_t cErrBalDirection = 331;         // no direction from azimuth and elevation
inline constexpr int32_t cErrBalLoad = 332;              // ballistics library not loaded
inline constexpr int32_t cErrBalEntryPoint = 333;        // an entry point missing
inline constexpr int32_t cErrBalRelease = 334;           // releasing the library failed
inline constexpr int32_t cErrIsolineCount = 341;         // heights unlike columns times rows
inline constexpr int32_t cErrRegionPoints = 350;         // region polygon below 3 points
inline constexpr int32_t cErrRegionNegative = 351;       // region at negative cell coordinates
inline constexpr int32_t cErrRegionRaster = 352;         // raster of negative size
inline constexpr int32_t cErrOrientZeroArea = 353;       // polygon to orient has area 0
inline constexpr int32_t cErrShortMap = 1000;            // rock or forest raster set-up

// Bare codes.
inline constexpr int32_t cCodeGroupMissing = 1;          // announced element, no group follows
inline constexpr int32_t cCodeStylePageControl = 9;      // colour style on another page control
inline constexpr int32_t cCodeElementAssign = 22;        // element assigned from a mismatch
inline constexpr int32_t cCodePictureControl = 25;       // picture control not created
inline constexpr int32_t cCodeFieldAssign = 33;          // field assigned from another type
inline constexpr int32_t cCodeElementCopy = 34;          // element copy not created
inline constexpr int32_t cCodeRegistration = 44;         // no page control or form; companion edits
inline constexpr int32_t cCodeAccessorEmpty = 45;        // accessor slot empty
inline constexpr int32_t cCodeMapEditNoField = 47;       // map edit without field object
inline constexpr int32_t cCodeMenuItemMissing = 55;      // run-time menu item missing
inline constexpr int32_t cCodeAccessorIndex = 57;        // accessor index outside; element without fields
inline constexpr int32_t cCodeCopyOrCount = 66;          // field copy; group counts on save; timers
inline constexpr int32_t cCodeNoPopup = 67;              // run-time menu without popup menu
inline constexpr int32_t cCodeGroupIndex = 74;           // group index outside the browser's groups
inline constexpr int32_t cCodeMenuEntryEmpty = 76;       // empty item or cursor entry
inline constexpr int32_t cCodeHitWithoutGroup = 77;      // element hit, no group known
inline constexpr int32_t cCodeNoCurrent = 88;            // no current element or group, and others
inline constexpr int32_t cCodeNoHandler = 89;            // menu item without handler
inline constexpr int32_t cCodeNoCallback = 90;           // callback holder empty; no field takes the edit
inline constexpr int32_t cCodePointArray = 93;           // point array not allocated
inline constexpr int32_t cCodePlotMode = 95;             // plot mode other than 0 or 1
inline constexpr int32_t cCodeMapState = 97;             // map picture, contours, choice failed
inline constexpr int32_t cCodeMapCallback = 98;          // base end-of-edit, map callbacks, dialogs
inline constexpr int32_t cCodeMapBegin = 99;             // base begin-of-edit, popup menus, entries
inline constexpr int32_t cCodeNoRegistration = 123;      // control registered outside a registration
inline constexpr int32_t cCodeNoExtent = 749;            // transform without picture extent
inline constexpr int32_t cCodeAccessorTaken = 889;       // accessor slot taken
inline constexpr int32_t cCodeNoCell = 1000;             // raster without current cell

// A bare failure code. Derived from std::runtime_error (empty text) so that the catch-all
// handlers of the programs and of the event loop catch it; the one handler that catches by
// kind catches this class.
class CErrCode : public std::runtime_error {
public:
    explicit CErrCode(int32_t code) : std::runtime_error(""), mCode(code) {}
    int32_t Code() const { return mCode; }

private:
    int32_t mCode;
};

// Throws CErr with the code, the source file and the line of the throw site; empty text.
[[noreturn]] void ThrowErr(int32_t code, const char* sourceFile, int line);

// Throws CErrCode with the code.
[[noreturn]] void ThrowCode(int32_t code);

// The throw site passes its own place.
#define THROW_ERR(code) ThrowErr((code), __FILE__, __LINE__)

// The size of a node grid, shared by the display height grids, the contour tracer and the
// rock and forest raster.
struct RGridSize {
    int32_t nx = 0;       // node columns
    int32_t lastRow = -1; // index of the last node row
    double cell = 1.0;    // distance between neighbouring nodes, metres

    // nx and lastRow := ny - 1; a count not above 0 raises CErr 257 (a negative one would
    // make every later index computation read outside the heights).
    void Set(int32_t columns, int32_t rows);
};

struct CV3;
// v divided by its length; CErr 256 when the length is not above 0 (or not a number).
CV3 UnitVectorV3(const CV3& v);
