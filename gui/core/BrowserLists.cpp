/*
 * Reads the front end's text tables into "identifier=description" lists and finds entries in them
 * again. The loaders build a path from the kernel-choice state, check it with IsInputFile, report
 * a missing file in a message box and hand back false. IndexByName and NotInListText then turn a
 * stored identifier into an entry or a marked text, as SurfaceTypeEntry does in one go.
 * WeatherFieldsOf stands apart and only formats numbers.
 */
#include "gui/core/BrowserLists.h"

#include <filesystem>
#include <memory>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/core/FrmVersionState.h"
#include "gui/core/dan_b.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "project/PathFiles.h"

namespace BrowserLists {

const char* const cSurfaceTypeHeader =
    "OBJECTID ALIAS_DE ALIAS_FR ALIAS_IT DESCR_DE DESCR_FR DESCR_IT DK_SCHAABS DK_SCHADAE "
    "DK_OBFLST VALUE TYPE_ID";

namespace {

// A regular file of that name, looked up as every input file; a folder is no file.
bool IsInputFile(const std::string& path, std::string& found)
{
    // `found` is set even when the answer is false. The error_code overload below answers false
    // for a path that cannot be examined instead of throwing.
    found = platform::FindInputFile(path);
    std::error_code error;
    return std::filesystem::is_regular_file(platform::Cp1252ToUtf8(found), error);
}

} // namespace

bool LoadSurfaceTypes(const CFrmVersionState* state, Astring& list)
{
    if (state == nullptr)
        return false;
    const std::string value = state->GetKernelPathValue("Oberflaechentypen");
    // Joined before the checks because both messages name the path, also when the key has no
    // value.
    const std::string path = platform::JoinPath(state->GetKernelDir(), value);
    std::string file;
    if (value.empty() || !IsInputFile(path, file)) {
        BoxOK(msg8085.Text() + path, msg8393.Text());
        return false;
    }
    std::unique_ptr<CTextLines> source;
    try {
        source = std::make_unique<CTextLines>(file);
    } catch (const EInOutError&) {
        // Present but unreadable: for the user as good as missing.
        BoxOK(msg8085.Text() + path, msg8393.Text());
        return false;
    }
    // Cleared only once the file is open, so the failures above leave the caller's old list
    // standing.
    list.clear();
    std::string line, key;
    if (!ReadKeyLine(*source, "OBJECTID", line, key))
        return true;
    const std::string header = NormalizeKey(line);
    if (header != cSurfaceTypeHeader) {
        BoxOK(msg8648.Text() + ExpandFileName(file) + " \n\r" + msg8649.Text() +
                  cSurfaceTypeHeader + " \n\r" + msg8650.Text() + header + " \n\r",
              msg8393.Text());
    }
    // Fields count from 0, with OBJECTID as 0 and TYPE_ID as 11. Language 1 gives field 2,
    // ALIAS_FR; a language outside 0 to 2 falls back to field 1, ALIAS_DE.
    const int32_t alias = 1 + (gLang >= 0 && gLang <= 2 ? gLang : 0);
    for (;;) {
        if (ReadKeyLine(*source, "END", line, key))
            continue;
        if (line.empty())
            break; // the end of the file
        list.push_back(GetTabField(line, 11) + "=" + GetTabField(line, alias));
    }
    return true;
}

std::string SurfaceTypeEntry(const CFrmVersionState* state, const std::string& id)
{
    Astring list;
    // The result can be ignored: `list` starts empty and a failed load leaves it so, which the
    // next test catches.
    LoadSurfaceTypes(state, list);
    if (list.empty())
        return "";
    const int32_t index = IndexByName(list, id);
    return index >= 0 ? list[static_cast<std::size_t>(index)] : NotInListText(id);
}

bool LoadMeteoFileList(const CFrmVersionState* state, Astring& list)
{
    if (state == nullptr)
        return false;
    const std::string path =
        platform::JoinPath(state->GetGuiDir(), gLang == 1 ? "MeteoFilesFR.txt" : "MeteoFiles.txt");
    std::string file;
    if (!IsInputFile(path, file)) {
        BoxOK(msg8086.Text() + path, msg8393.Text());
        return false;
    }
    try {
        CTextLines source(file);
        Astring lines;
        std::string line;
        while (source.Next(line))
            lines.push_back(line);
        // Handed over only after the last line was read, so an error halfway keeps the caller's
        // list whole.
        list = std::move(lines);
    } catch (const EInOutError&) {
        BoxOK(msg8086.Text() + path, msg8393.Text());
        return false;
    }
    return true;
}

std::string PartBeforeEquals(const std::string& entry)
{
    return entry.substr(0, entry.find('='));
}

std::string PartAfterEquals(const std::string& entry)
{
    // Only the first "=" separates: "a=b=c" gives "b=c".
    const std::size_t at = entry.find('=');
    return at == std::string::npos ? std::string() : entry.substr(at + 1);
}

int32_t IndexByName(const Astring& entries, const std::string& text)
{
    // An empty value is no entry's, also where a list holds a line without identifier.
    if (text.empty())
        return -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (PartBeforeEquals(entries[i]) == text)
            return static_cast<int32_t>(i);
    return -1;
}

std::string NotInListText(const std::string& value)
{
    return value.empty() ? std::string() : value + msg8086a.Text();
}

RWeatherFields WeatherFieldsOf(const RMeteoSituation& s)
{
    // Widening shows the float's own rounding: 0.1f becomes 0.100000001490116, not 0.1.
    const auto widened = [](float value) { return FormatG(static_cast<double>(value), 15); };
    return RWeatherFields{s.Name,
                          "SP_" + s.ClassName + ".txt",
                          widened(s.WindDir),
                          widened(s.FreqDay),
                          widened(s.FreqEvening),
                          "0",
                          widened(s.Temp),
                          widened(s.RF)};
}

} // namespace BrowserLists
