// The parameter check dialog's logic: list lines, memo lines, the warning about doubled and
// missing keys, and the default parameter file. Texts come from the front-end and common
// message rows in the current language; numbers are written as "%g" writes them.
#include "catalogues/parameters/Parametercheck.h"

#include <cerrno>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "base/Exceptions.h"
#include "foundation/FileValues.h"
#include "base/Numbers.h"
#include "platform/Paths.h"
#include "platform/SharedEntries.h"

namespace {

// Makes the folder part of `fileName` with every missing parent, each sharing as the folder
// it is made in, by the rule of folders others may write (another user's link on the way is
// not followed): 0 when the folder is there afterwards (a bare name lies in the current
// folder, which exists), else the error number (ENOTDIR for a file in the place of a folder).
int MakeFolderOf(const std::string& fileName)
{
    const std::string folder = platform::FolderPart(fileName);
    int error = 0;
    return folder.empty() || platform::MakeSharedFolders(folder, error) ? 0 : error;
}

// Writes the default file of the shooting-noise product to `fileName`: empty, or the failure
// naming the file and the cause in the run's language.
std::string WriteDefaults(const CLanguageCommonParams& catalogue, const std::string& fileName)
{
    try {
        if (catalogue.WriteDefaultParameters(fileName, kProductShooting))
            return {};
        return FileFailureText(FileAction::Write, fileName, errno);
    } catch (const EInOutError& e) {
        // TextFile's text: the file and the cause.
        return e.what();
    }
}

// " m" for an entry with a unit, empty for one without.
std::string UnitSuffix(const RParam& entry)
{
    return entry.UnitText.empty() ? std::string() : " " + entry.UnitText;
}

// "key = value unit (default unit) state" for a catalogue entry; the default is always the
// shooting-noise product's, also for entries only another product uses.
std::string CatalogueLine(const RParam& entry, const RCheck& check)
{
    std::string state;
    if (check.Count == 0)
        state = msg8597.Text();
    else if (check.Count > 1)
        state = msg8598.Text();
    const std::string unit = UnitSuffix(entry);
    return check.Key + " = " + FormatG(check.Value) + unit + " (" + FormatG(entry.Default(kProductShooting)) + unit
           + ") " + state;
}

// "key = value (unknown)" for a key the catalogue does not know, ", several times!" added
// when it is doubled.
std::string UnknownLine(const RCheck& check)
{
    std::string line = check.Key + " = " + FormatG(check.Value) + " (" + msg8593.Text() + ")";
    if (check.Count > 1)
        line += ", " + msg8598.Text();
    return line;
}

bool Deviates(const RCheck& check)
{
    return !check.EqualsDefault[kProductShooting] || check.Count != 1;
}

std::vector<std::string> UnknownKeyMemo(const RCheck& check)
{
    std::vector<std::string> lines{msg8592.Text()};
    if (check.Count > 1) {
        lines.emplace_back();
        lines.push_back(msg8600.Text());
    }
    return lines;
}

std::vector<std::string> CatalogueKeyMemo(const RParam& entry, const RCheck& check)
{
    std::vector<std::string> lines;
    if (entry.UsedBy[kProductRailway])
        lines.push_back(msg8594.Text());
    if (entry.UsedBy[kProductShooting])
        lines.push_back(msg8595.Text());
    if (entry.UsedBy[kProductAircraft])
        lines.push_back(msg8596.Text());
    lines.emplace_back();
    if (check.Count == 0) {
        lines.push_back(msg8599.Text());
        lines.emplace_back();
    }
    if (check.Count > 1) {
        lines.push_back(msg8600.Text());
        lines.emplace_back();
    }
    // A language index outside 0..2 shows German, as the message rows do.
    const size_t lang = gLang >= 0 && gLang < 3 ? static_cast<size_t>(gLang) : 0;
    for (std::string& line : HelpLines(entry.Help.at(lang)))
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

std::vector<std::string> HelpLines(const std::string& help)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char c : help) {
        if (c == '\r') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c != '\n') {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

void CParameterCheck::Init(const std::string& fileName)
{
    mFileName = fileName;
    mCatalogue = std::make_unique<CLanguageCommonParams>();
    mCatalogue->LoadRawParams(fileName);
    mCatalogue->Check();
}

void CParameterCheck::Init(std::unique_ptr<CFileValues> rawParams)
{
    mFileName = rawParams ? rawParams->GetFilePathName() : std::string();
    mCatalogue = std::make_unique<CLanguageCommonParams>();
    mCatalogue->SetRawParams(std::move(rawParams));
}

void CParameterCheck::Recheck()
{
    const std::string fileName = mFileName;
    Init(fileName);
}

bool CParameterCheck::FileExists() const
{
    return !mFileName.empty() && platform::EntryExists(platform::FindInputFile(mFileName));
}

bool CParameterCheck::QuarvelParamsOK() const
{
    return mCatalogue && mCatalogue->QuarvelParamsOK();
}

std::vector<std::string> CParameterCheck::ListLines(bool onlyDeviations, bool onlyTesk) const
{
    std::vector<std::string> lines;
    if (!mCatalogue || !mCatalogue->RawParams())
        return lines;
    const AParam& params = mCatalogue->Params();
    const ACheck& checks = mCatalogue->CheckList();
    for (size_t i = 0; i < params.size(); ++i) {
        if (onlyDeviations && !Deviates(checks[i]))
            continue;
        if (onlyTesk && !params[i].UsedBy[kProductShooting])
            continue;
        lines.push_back(CatalogueLine(params[i], checks[i]));
    }
    for (size_t i = params.size(); i < checks.size(); ++i)
        lines.push_back(UnknownLine(checks[i]));
    if (lines.empty())
        lines.push_back(msg8591.Text());
    return lines;
}

std::optional<std::vector<std::string>> CParameterCheck::MemoLines(const std::string& listLine) const
{
    // The key is the text in front of the line's first "="; a line without one names none.
    const size_t equals = listLine.find('=');
    if (!mCatalogue || equals == std::string::npos)
        return std::nullopt;
    const int32_t index = mCatalogue->NdxFrom(listLine.substr(0, equals));
    const ACheck& checks = mCatalogue->CheckList();
    if (index < 0 || static_cast<size_t>(index) >= checks.size())
        return std::nullopt;
    const RCheck& check = checks[static_cast<size_t>(index)];
    if (check.Unknown)
        return UnknownKeyMemo(check);
    return CatalogueKeyMemo(mCatalogue->Params()[static_cast<size_t>(index)], check);
}

std::optional<RBoxText> CParameterCheck::DuplicatesLackingMessage() const
{
    if (!FileExists())
        return RBoxText{msgFileNotFound.Text() + mFileName, msg8610.Text()};
    const std::string doubled = mCatalogue ? mCatalogue->DuplicateKey() : std::string();
    const std::string missing = mCatalogue ? mCatalogue->TeskKeyNotFound() : std::string();
    if (doubled.empty() && missing.empty())
        return std::nullopt;
    std::string text;
    if (!doubled.empty())
        text = msg8608.Text() + doubled;
    // The box has always put the line break between the two parts this way round.
    text += " \n\r";
    if (!missing.empty())
        text += msg8609.Text() + missing;
    return RBoxText{text, msg8610.Text()};
}

RCreateResult CParameterCheck::CreateParameterFile()
{
    // A folder that cannot be made shows as the failed write that follows.
    MakeFolderOf(mFileName);
    if (!mCatalogue)
        mCatalogue = std::make_unique<CLanguageCommonParams>();
    // A write that breaks off is reported like a file that cannot be created, so that the
    // dialog's buttons come back and the user can go on.
    const std::string failure = WriteDefaults(*mCatalogue, mFileName);
    if (!failure.empty())
        return RCreateResult{false, failure};
    Recheck();
    return RCreateResult{true, msgParamFcreated.Text() + mFileName};
}

bool CParameterCheck::ForceWriteStandardParams(const std::string& fileName, std::string* failure)
{
    std::string text;
    if (const int error = platform::EntryExists(platform::FindInputFile(fileName)) ? 0 : MakeFolderOf(fileName)) {
        text = FileFailureText(FileAction::Write, fileName, error);
    } else {
        if (!mCatalogue)
            mCatalogue = std::make_unique<CLanguageCommonParams>();
        text = WriteDefaults(*mCatalogue, fileName);
    }
    if (failure != nullptr)
        *failure = text;
    return text.empty();
}
