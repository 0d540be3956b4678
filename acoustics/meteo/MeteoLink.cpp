// The meteo link table.

#include "acoustics/meteo/MeteoLink.h"

#include "acoustics/RunLog.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "foundation/Globals.h"
#include "foundation/procs.h"

namespace {

// A cell that must be a number.
double NumberFrom(const std::string& cell, const std::string& file)
{
    double v = 0.0;
    if (ParseNumber(cell, v) != 0)
        throw EInOutError(msgNumberExpected.Text() + file);
    return v;
}

// An optional cell: its value and true when it converts, else the default and false (an
// empty cell is not given).
bool OptionalFrom(const std::string& cell, double fallback, double& value)
{
    if (ParseNumber(cell, value) == 0)
        return true;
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
        if (ParseInt(v.at(1), link.ProfileTypeId) != 0)
            throw EInOutError(msgIntExpected.Text() + file);
        link.FreqDay = NumberFrom(v.at(2), file);
        link.FreqEvening = NumberFrom(v.at(3), file);
        link.FreqNight = NumberFrom(v.at(4), file);
        link.WindDir = NumberFrom(v.at(5), file);
        link.HasTemp = OptionalFrom(v.at(6), -1000.0, link.Temp);
        link.HasRF = OptionalFrom(v.at(7), -1.0, link.RF);
        link.HasH = OptionalFrom(v.at(8), 10.0, link.H);
        if (!mFileNames.LookUpByTYPE_ID(link.ProfileTypeId, link.FileName))
            RunLogWarning(gWarnCountFiles,
                          Format(msg1212, {link.ProfileTypeId, mFileNameProcessing.mMeteoFileNamesFile}));
        mLinks.push_back(link);
    }
    return true;
}
