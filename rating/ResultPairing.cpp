// The time groups of the rating program's day and evening inputs.
#include "rating/ResultPairing.h"

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/WlpData.h"
#include "foundation/GetLine.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

namespace {

constexpr int kLanguages = 3;

// The header ends at the German caption line of the point results or at the appended
// project: what follows is data, and a large map is not read for its header.
bool EndsHeader(const std::string& line)
{
    return line.rfind("Empf\xE4nger\t", 0) == 0 || line == "\xA8Start\xA8";
}

// The text after the time-group label in any of the three languages (the point results'
// and the noise maps' labels differ only in their padding); false when the line has none.
bool AfterTimeGroupLabel(const std::string& line, std::string& rest)
{
    const std::string_view text = TrimmedView(line);
    for (int lang = 0; lang < kLanguages; ++lang) {
        const std::string_view label = TrimmedView(msg4224[lang]);
        if (text.substr(0, label.size()) == label) {
            rest = Trim(text.substr(label.size()));
            return true;
        }
    }
    return false;
}

ETimeGroup GroupNamed(const std::string& text)
{
    for (int lang = 0; lang < kLanguages; ++lang) {
        if (text == msg4230[lang])
            return ETimeGroup::Day;
        if (text == msg4231[lang])
            return ETimeGroup::Evening;
        if (text == msg4232[lang])
            return ETimeGroup::Night;
        if (text == msg4243[lang] || text == msg4250[lang])
            return ETimeGroup::None;
    }
    return ETimeGroup::Unnamed;
}

// Throws msg7028b when the file names a time group other than `wanted`.
void RequireGroup(const std::string& fileName, ETimeGroup wanted, const Alangu& wantedText)
{
    std::string written;
    const ETimeGroup group = TimeGroupOf(fileName, written);
    if (group == wanted || group == ETimeGroup::None || group == ETimeGroup::Unnamed)
        return;
    throw EInOutError(Format(msg7028b, {wantedText.Text(), written}) + fileName);
}

} // namespace

ETimeGroup TimeGroupOf(const std::string& fileName, std::string& written)
{
    written.clear();
    if (!InputFileExists(fileName))
        return ETimeGroup::Unnamed;
    CGetLine reader(fileName);
    std::string line;
    while (reader.GetLine(line) && !EndsHeader(line)) {
        if (AfterTimeGroupLabel(line, written))
            return GroupNamed(written);
    }
    return ETimeGroup::Unnamed;
}

void RequireTimeGroups(const std::string& dayFile, const std::string& eveningFile)
{
    // A pair of which a killed run replaced one and not the other belongs to no run at all.
    for (const std::string& file : {dayFile, eveningFile}) {
        bool foreign = false;
        uid_t owner = 0;
        const std::string journal = platform::IncompleteSetOf(platform::FindInputFile(file), foreign, owner);
        if (!journal.empty()) {
            throw EInOutError((foreign ? ForeignSetRecordText(journal, owner) : Format(msg7028d, {journal})) + file);
        }
    }
    // One result in both places is the user's choice (a range used alike by day and in
    // the evening), as it always was.
    if (platform::SameExistingFile(platform::FindInputFile(dayFile), platform::FindInputFile(eveningFile)))
        return;
    RequireGroup(dayFile, ETimeGroup::Day, msg4230);
    RequireGroup(eveningFile, ETimeGroup::Evening, msg4231);
}
