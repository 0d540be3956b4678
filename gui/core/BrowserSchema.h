// The one description of the element browser's pages: which register pages exist, in which
// order their groups and fields are registered (the order of the project file), the kind,
// key and control properties of every field, the map pens of every group, and the controls
// of each page that are not fields, with their German design texts. The browser form is
// built from it and its registration is one loop over it. Keys are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Numbers.h"

class Alangu;

namespace BrowserSchema {

// VCL colour values (blue in the high byte) the browser's pens use.
inline constexpr int32_t cColorBlack = 0x000000;
inline constexpr int32_t cColorRed = 0x0000FF;
inline constexpr int32_t cColorBlue = 0xFF0000;
inline constexpr int32_t cColorLime = 0x00FF00;
inline constexpr int32_t cColorYellow = 0x00FFFF;
inline constexpr int32_t cColorFuchsia = 0xFF00FF;

// VCL pen styles, by their position in the VCL enumeration.
inline constexpr int32_t cPenSolid = 0;
inline constexpr int32_t cPenDash = 1;

// A pen of a register label; a label's pen starts black, one pixel wide and solid.
struct RPen {
    int32_t Color = cColorBlack;
    int32_t Width = 1;
    int32_t Style = cPenSolid;
};

// A German design text: the German entry of a message row where the language switch
// replaces the text, else a fixed text.
struct RText {
    const Alangu* Row = nullptr;
    std::string_view Fixed{};
};
// The German text (row entry 0, or the fixed text).
std::string GermanText(const RText& text);

// A place in the page's grid of measures: row 0 holds the column labels, column 0 the row
// labels. Row -1: the control stands in the page's column, one below the other.
struct RCell {
    int32_t Row = -1;
    int32_t Column = -1;
};

// The label shown beside a field's control; no name: the field has none.
struct RLabel {
    std::string_view Name{};
    RText Text{};
    bool Hidden = false;
};

// The seven field kinds, each one field class on one control class.
enum class EFieldKind { String, Real, Koor, Poly, FileN, DbPath, DbEl };

// One field of a page: its control, its key in the project file and every property its
// control carries. Properties that do not belong to the kind keep the control's defaults.
struct RField {
    EFieldKind Kind = EFieldKind::String;
    std::string_view Control{};          // objectName of the control
    std::string_view Key{};              // field key (nDanKey)
    bool Hidden = false;               // the control is not visible; read and written all the same
    bool ReadOnly = false;             // String: the edit takes no typing
    bool Comment = false;              // String: nComment
    TFloatFormat Format = ffGeneral;   // Real
    int32_t Precision = 6;             // Real
    int32_t Digits = 0;                // Real
    bool HasZ = false;                 // Koor, Poly
    bool HasH = false;                 // Poly
    bool RW = false;                   // Poly: written to and read from the project
    bool ROnly = false;                // Poly: not changeable on the map
    int32_t SetVals = 0;               // Koor: index in the coordinate registry
    std::string_view Extension = "*";  // FileN
    int32_t SetString = 0;             // FileN, DbPath, DbEl: index in the text registry
    int32_t GetQelDb = 0;              // DbPath: index in the database registry
    std::string_view DbPathControl{};    // DbEl: the database-file control it takes elements from
    RText Caption{};                     // Poly, DbPath: the button's caption
    std::string_view Hint{};             // Real: tool tip
    RLabel Label{};                      // the label beside the control
    RCell Cell{};                        // its place in the page's grid
};

// Controls of a page that are not fields.
enum class EControlKind { Label, Button, ComboBox, Memo, String };

struct RControl {
    EControlKind Kind = EControlKind::Label;
    std::string_view Name{};
    RText Text{};
    RText Hint{};
    bool Hidden = false;
    bool ReadOnly = false;
    std::string_view Key{}; // String: the key its control carries (it is never registered)
    RCell Cell{};           // its place in the page's grid
};

// One register page: its tab, its register label with the group's key, flags and pens, its
// fields in registration order and its other controls.
struct RPage {
    std::string_view Tab{};        // tab text
    std::string_view Sheet{};      // objectName of the tab sheet
    std::string_view Register{};   // objectName of the register label
    const Alangu* Caption{};       // the register label's caption row
    std::string_view GroupKey{};
    bool RW = false;             // the group is written to and read from the project
    bool SinglePage = false;     // the group holds exactly one element
    RPen Pen{};                    // the group's elements on the map
    RPen PenH{};                   // the current element on the map
    int32_t Arrows = 0;
    bool Cycle = false;
    bool MarkerOnly = false;     // registered only beside the marker file
    std::span<const RField> Fields{};
    std::span<const RControl> Controls{};
};

// The fifteen pages in registration order; a page's position is its page index and its
// group's index in the browser model.
std::span<const RPage> Pages();

// The page indexes other units address.
inline constexpr int32_t cPageReceivers = 1;
inline constexpr int32_t cPageSources = 2;
inline constexpr int32_t cPageShootingHouses = 3;
inline constexpr int32_t cPageBuildings = 6;

// The marker file that enables the road page, looked up in the program's folder.
inline constexpr std::string_view cRoadMarkerFile = "Trolvan.txt";

// True when the marker file is in `programFolder` (its name in any letter case).
bool RoadPageEnabled(const std::string& programFolder);

// The number of pages that are registered: all but the marker-only ones without the marker.
int32_t RegisteredPageCount(bool roadEnabled);

// The controls on the form that belong to no page: the navigation panel.
std::span<const RControl> PanelControls();

// The form's caption row and design text.
const Alangu& FormCaption();

} // namespace BrowserSchema
