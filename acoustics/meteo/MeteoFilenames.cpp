// The meteo file-name table.

#include "acoustics/meteo/MeteoFilenames.h"

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "foundation/procs.h"
#include "platform/Paths.h"

// Loads the table that maps a TYPE_ID to a profile file, and answers look-ups from the rows kept
// in mFiles. ReadMeteoFileNames must run first; before that each look-up fails.
bool CMeteoFileNames::ReadMeteoFileNames()
{
    const std::string& table = mFileNameProcessing.mMeteoFileNamesFile;
    CGISinputs reader;
    if (!reader.ReadInputs(table, "OBJECTID FILENAME TYPE_ID"))
        return false;
    if (reader.mInputs.empty())
        throw EInOutError(msg0recordsFound.Text() + table);
    const std::string folder = platform::FolderPart(table);
    // Cleared only once the table has been read and has rows, so those two failures keep the
    // earlier rows; a bad TYPE_ID leaves the rows before it.
    mFiles.clear();
    for (const Rinput& row : reader.mInputs) {
        RMeteoFiles f;
        f.ObjectId = row.Values.at(0);
        // An absolute entry stands alone; a relative one lies in the table's folder.
        f.FileName = platform::JoinPath(folder, Trim(row.Values.at(1)));
        if (ReadCellWhole(row.Values.at(2), f.TypeId) != EProjectNumber::Number)
            throw EInOutError(Format(msg1475, {row.Values.at(2), table}));
        mFiles.push_back(f);
    }
    return true;
}

bool CMeteoFileNames::LookUpByTYPE_ID(int32_t typeId, std::string& fileName) const
{
    // Linear search in table order, so with duplicate TYPE_IDs the earliest row wins.
    for (const RMeteoFiles& f : mFiles)
        if (f.TypeId == typeId) {
            fileName = f.FileName;
            return true;
        }
    fileName.clear();
    return false;
}
