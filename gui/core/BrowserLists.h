// The lists the element browser offers for its identifier fields, without widgets: the
// surface types of screens, obstacles and shooting houses ("TYPE_ID=alias" in the user's
// language, from the kernel's surface-type table), the meteo profile files ("file=description"
// lines of the front end's meteo list), the rule that picks an entry by the identifier before
// its "=", and the field values a statistics situation gives a weather situation.
#pragma once

#include <cstdint>
#include <string>

#include "acoustics/MeteoSituationsRec.h"
#include "foundation/aku1.h"

class CFrmVersionState;

namespace BrowserLists {

// The header the surface-type table must have (after NormalizeKey).
extern const char* const cSurfaceTypeHeader;

// Fills `list` from the table named by "Oberflaechentypen" of the kernel's path file. Without
// the kernel-choice state nothing happens (false). A missing key, file or a folder of that
// name: BoxOK msg8085 + path, caption msg8393, the list kept, false. Otherwise the list is
// emptied; when the first significant line is no "OBJECTID" key line it stays empty; a
// header that differs is shown (msg8648/msg8649/msg8650) and the rows are read all the same;
// "END" lines are skipped. True when the table was opened.
bool LoadSurfaceTypes(const CFrmVersionState* state, Astring& list);

// The entry of the identifier in a freshly read table; an identifier none has as
// NotInListText shows it (nothing for an empty one); the empty text without entries (or
// without the kernel-choice state).
std::string SurfaceTypeEntry(const CFrmVersionState* state, const std::string& id);

// Fills `list` with the lines of "MeteoFilesFR.txt" (French) or "MeteoFiles.txt" (German,
// Italian) of the front end's folder. Without the kernel-choice state nothing happens
// (false); a missing file: BoxOK msg8086 + path, caption msg8393, the list kept, false.
bool LoadMeteoFileList(const CFrmVersionState* state, Astring& list);

// The part before the first "=" (the whole entry without one) and the part after it.
std::string PartBeforeEquals(const std::string& entry);
std::string PartAfterEquals(const std::string& entry);

// The first entry whose part before "=" equals `text` exactly; -1 when none does (an empty
// text, a value written otherwise, an empty list): a list never puts one of its entries in
// the place of a value that is none of them.
int32_t IndexByName(const Astring& entries, const std::string& text);

// What a list field shows for a value that is none of its entries: the value as written with
// msg8086a after it; the empty text for an empty value.
std::string NotInListText(const std::string& value);

// The fields a statistics situation gives one weather situation, in the browser's order:
// "Name", "MeteoFile" ("SP_" + identifier + ".txt"), "Windrichtung", "Haeuf_Tag",
// "Haeuf_Abend", "Haeuf_Nacht" ("0"), "Temp_10m", "RF_10m". The numbers are the
// single-precision values widened, in the general format with 15 significant digits.
struct RWeatherFields {
    std::string Name, MeteoFile, WindDir, FreqDay, FreqEvening, FreqNight, Temp, RF;
};
RWeatherFields WeatherFieldsOf(const RMeteoSituation& situation);

} // namespace BrowserLists
