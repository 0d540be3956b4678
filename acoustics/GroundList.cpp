// Ground-type list. Types are addressed by a byte index everywhere (rasters, meteo lists),
// so the list refuses what a byte cannot tell apart: negative TYPE_IDs and more than 255
// types, both of which the original silently mapped onto wrong indices.

#include "acoustics/GroundList.h"

#include <algorithm>

#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "acoustics/RunLog.h"
#include "formats/WlpData.h"
#include "foundation/WriteLine.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/procs.h"

namespace {

// Columns of the ground-type file, in the order of cGroundDefsHeader.
enum GroundColumn {
    cValue, cDescr, cSigma, cAlbedo, cHR, cA, cAlpha, cRhoV, cHV, cS, cKat, cTypeId
};

// A number of the file by the one rule; an empty cell is 0 as before, a cell that is no
// number ("n/a", "2 000") is refused naming the file, its line, the column and the cell, not
// computed as a ground of 0.
double NumberOf(const Rinput& record, GroundColumn column, const std::string& fileName)
{
    const std::string header = ReplaceIn(cGroundDefsHeader, ' ', "\t");
    return TableCellNumberOr0(fileName, record.Line, FieldFrom(header, column, false), record.Values[column]);
}

void SetCategories(RGroundTypeDef& def, const std::string& kat)
{
    if (kat.find('-') != std::string::npos) {
        def.KatW = def.KatF = def.KatG = def.KatP = def.KatV = false;
        return;
    }
    if (TrimmedView(kat).empty()) {
        def.KatW = def.KatF = def.KatG = def.KatP = def.KatV = true;
        return;
    }
    // Only the upper-case letters count.
    def.KatW = kat.find('W') != std::string::npos;
    def.KatF = kat.find('F') != std::string::npos;
    def.KatG = kat.find('G') != std::string::npos;
    def.KatP = kat.find('P') != std::string::npos;
    def.KatV = kat.find('V') != std::string::npos;
}

bool IsBallastName(const std::string& name)
{
    const std::string upper = UpperCase(name);
    return upper.find("BALLASTBED") != std::string::npos || upper == "S_GLEIS";
}

RGroundTypeDef DefaultGround(CFileValues& params)
{
    RGroundTypeDef def;
    if (!params.Search("FlowResSigma", def.Sigma))
        throw EInOutError(Format(msgParamLacks, {"FlowResSigma"}));
    def.Name = "Default";
    def.TypeID = 0;
    def.Description = msg1124.Text();
    def.Albedo = 0.2;
    def.HR = 0.25;
    def.A = 0.15;
    def.Alpha = 0.5;
    def.KatW = def.KatF = def.KatG = def.KatP = def.KatV = true;
    return def;
}

CFileValues& RequireParams(const CFileNameProcessing& fnp)
{
    if (!fnp.mValues)
        throw EInOutError(Format(msgParamLacks, {"FlowResSigma"}));
    return *fnp.mValues;
}

} // namespace

CGroundList::CGroundList(const CFileNameProcessing& fnp)
    : CGroundList(RequireParams(fnp), fnp.mAreaDbFile)
{
}

CGroundList::CGroundList(CFileValues& params, std::string groundDefsFile)
    : mDefs{DefaultGround(params)}, mUsed{true}, mGroundDefsFile(std::move(groundDefsFile))
{
}

RGroundTypeDef CGroundList::RecordToDef(const Rinput& record) const
{
    const Astring& v = record.Values;
    RGroundTypeDef def;
    def.Name = v[cValue];
    def.Description = v[cDescr];
    def.Sigma = NumberOf(record, cSigma, mGroundDefsFile);
    def.Albedo = NumberOf(record, cAlbedo, mGroundDefsFile);
    def.HR = NumberOf(record, cHR, mGroundDefsFile);
    def.A = NumberOf(record, cA, mGroundDefsFile);
    def.Alpha = NumberOf(record, cAlpha, mGroundDefsFile);
    def.RhoV = NumberOf(record, cRhoV, mGroundDefsFile);
    def.HV = NumberOf(record, cHV, mGroundDefsFile);
    def.S = NumberOf(record, cS, mGroundDefsFile);
    // A negative TYPE_ID cannot index the TYPE_ID table.
    if (ReadCellWhole(v[cTypeId], def.TypeID) != EProjectNumber::Number || def.TypeID < 0)
        throw EInOutError(Format(msg1475, {v[cTypeId], mGroundDefsFile}));
    SetCategories(def, v[cKat]);
    def.IsBallast = IsBallastName(def.Name);
    if (def.IsBallast && def.Sigma > 1.0 && !mLoggerOff)
        throw EInOutError(Format(msg1126b, {def.Name, def.Sigma}) + mGroundDefsFile);
    return def;
}

bool CGroundList::ReadGroundDefsFile()
{
    mShortened = false;
    CGISinputs reader;
    if (mLoggerOff)
        reader.SwitchLoggerOff();
    if (!reader.ReadInputs(mGroundDefsFile, cGroundDefsHeader)) {
        if (!mLoggerOff)
            RunLogWarning(gWarnCountFiles, msg1125.Text() + mGroundDefsFile);
        mDefs.resize(1);
        mUsed.resize(1);
        return false;
    }
    if (reader.mInputs.size() + 1 > std::size_t(cMaxGroundTypes))
        throw EInOutError(msgErrInProc.Text() + "CGroundList.ReadGroundDefsFile. " + mGroundDefsFile);

    std::vector<RGroundTypeDef> defs{mDefs.front()};
    for (const Rinput& record : reader.mInputs)
        defs.push_back(RecordToDef(record));
    mDefs = std::move(defs);
    // The readers that refer to a type mark it; the default is always used, as the ground
    // of every place without a type of its own. (The original cleared its flag too, so a
    // file that replaced no default lost it on removal and the first type used took its
    // place, or the list became empty.)
    mUsed.assign(mDefs.size(), false);
    mUsed[0] = true;

    if (!CopyToDefault("PorousNaturalGround") && !CopyToDefault("Z_Uebrig") && !mLoggerOff) {
        RunLogLine(msg1126a.Text() + mGroundDefsFile);
        RunLogWarning(gWarnCountRemaining, msg1126.Text() + mGroundDefsFile);
    }
    return true;
}

bool CGroundList::CopyToDefault(const std::string& name)
{
    if (mDefs.size() <= 1)
        return true;
    for (std::size_t i = 1; i < mDefs.size(); ++i) {
        if (SameKey(mDefs[i].Name, name)) {
            mDefs[0] = mDefs[i];
            if (mUsed.empty())
                mUsed.resize(1);
            mUsed[0] = true;
            return true;
        }
    }
    return false;
}

bool CGroundList::GetGroundTypeID(const std::string& name, uint8_t& index) const
{
    const auto it = std::find_if(mDefs.begin(), mDefs.end(),
                                 [&](const RGroundTypeDef& d) { return SameKey(d.Name, name); });
    index = it == mDefs.end() ? 0 : uint8_t(it - mDefs.begin());
    return it != mDefs.end();
}

bool CGroundList::GetGroundTypeID_ByInt(int32_t typeId, uint8_t& index) const
{
    const auto it = std::find_if(mDefs.begin(), mDefs.end(),
                                 [&](const RGroundTypeDef& d) { return d.TypeID == typeId; });
    index = it == mDefs.end() ? 0 : uint8_t(it - mDefs.begin());
    return it != mDefs.end();
}

void CGroundList::MakeTypeIDtoNdxArray(Abyte& map) const
{
    // Reading refuses both; a list built otherwise must not index outside the map.
    if (mDefs.size() > std::size_t(cMaxGroundTypes))
        ThrowRange("CGroundList.MakeTypeIDtoNdxArray");
    int32_t m = 0;
    for (const RGroundTypeDef& d : mDefs) {
        if (d.TypeID < 0)
            ThrowRange("CGroundList.MakeTypeIDtoNdxArray");
        m = std::max(m, d.TypeID);
    }
    if (m > 10000)
        throw EInOutError(Format(msg1503, {m}));
    map.assign(std::size_t(m) + 1, 255);
    for (std::size_t i = mDefs.size(); i-- > 0;)
        map[std::size_t(mDefs[i].TypeID)] = uint8_t(i);
}

void CGroundList::CrashGndTypeDefsLength(bool expectShortened) const
{
    if (expectShortened && !mShortened)
        WriteLnOem("TODO----> " + msg1514.Text());
    else if (!expectShortened && mShortened)
        WriteLnOem("TODO----> " + msg1513.Text());
}

void CGroundList::RemoveUnusedGndDefs()
{
    if (mUsed.size() != mDefs.size())
        throw ERangeError(msg1127.Text());
    if (mShortened)
        throw ERangeError(msg1512.Text());
    std::vector<RGroundTypeDef> kept;
    for (std::size_t i = 0; i < mDefs.size(); ++i)
        if (mUsed[i])
            kept.push_back(mDefs[i]);
    mDefs = std::move(kept);
    mShortened = true;
}
