// The meteo link table.

#include "acoustics/meteo/MeteoLink.h"

#include "acoustics/RunLog.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "foundation/Globals.h"
#include "foundation/procs.h"

namespace {

// A cell that must be a number (the one number rule: a decimal comma is a decimal point).
double NumberFrom(const std::string& cell, const std::string& file)
{
    double v = 0.0;
    if (ReadCellNumber(cell, v) != EProjectNumber::Number)
        throw EInOutError(msgNumberExpected.Text() + file);
    return v;
}

// An optional cell: its value and true when it is a number, the default and false when it is
// not given (empty or "NaN"). A cell that is no number ("n/a") is refused as a required one
// is: taken as not given, the run would compute with the default unseen.
bool OptionalFrom(const std::string& cell, double fallback, double& value, const std::string& file)
{
    switch (ReadCellNumber(cell, value)) {
    case EProjectNumber::Number:
        return true;
    case EProjectNumber::NotGiven:
        break;
    case EProjectNumber::NotANumber:
        throw EInOutError(msgNumberExpected.Text() + file);
    }
    value = fallback;
    return false;
}

} // namespace

bool CMeteoLink::ReadMeteoLinks()
{
    if (!mFileNames.ReadMeteoFileNames())
        throw EInOutError(msg1207.Text() + mFileNameProcessing.mMeteoFileNamesFile);
    const std::string& file = mFileNameProcessing.mMeteoLinkFile;
    CGISinputs reader;
    if (!reader.ReadInputs(file, "OBJECTID DK_PROFIL HAEUFT HAEUFA HAEUFN WINDRICHT TEMP RF H"))
        return false;
    mLinks.clear();
    for (const Rinput& row : reader.mInputs) {
        const Astring& v = row.Values;
        RMeteoLinkData link;
        link.Name = v.at(0);
        if (ReadCellWhole(v.at(1), link.ProfileTypeId) != EProjectNumber::Number)
            throw EInOutError(msgIntExpected.Text() + file);
        link.FreqDay = NumberFrom(v.at(2), file);
        link.FreqEvening = NumberFrom(v.at(3), file);
        link.FreqNight = NumberFrom(v.at(4), file);
        link.WindDir = NumberFrom(v.at(5), file);
        link.HasTemp = OptionalFrom(v.at(6), -1000.0, link.Temp, file);
        link.HasRF = OptionalFrom(v.at(7), -1.0, link.RF, file);
        link.HasH = OptionalFrom(v.at(8), 10.0, link.H, file);
        if (!mFileNames.LookUpByTYPE_ID(link.ProfileTypeId, link.FileName))
            RunLogWarning(gWarnCountFiles,
                          Format(msg1212, {link.ProfileTypeId, mFileNameProcessing.mMeteoFileNamesFile}));
        mLinks.push_back(link);
    }
    return true;
}
