// Lin-log meteo lists: the MVP reader, matching of records to ground types, the analytic
// profiles and the canopy enhancement near the ground.

#include "acoustics/MeteoListLinLog.h"

#include <cmath>
#include <utility>

#include "acoustics/RunLog.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/ProjectText.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/TextFile.h"
#include "foundation/procs.h"
#include "platform/Paths.h"

namespace {

// The search result is checked here, so the 0.0 start value can never pass for a parameter read
// from the file.
double ReadParam(CFileValues& values, const char* key)
{
    double value = 0.0;
    if (!values.Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
    return value;
}

// A record name as part of a file name: a separator in it would write outside the meteo
// file's folder.
std::string FileSafe(std::string name)
{
    // Both kinds of slash are replaced whatever the platform, so "wet/dry" becomes "wet_dry".
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    return name;
}

// The first word of a line (words separated by blanks, TABs).
std::string FirstWord(const std::string& line)
{
    std::size_t b = 0;
    while (b < line.size() && (line[b] == ' ' || line[b] == '\t'))
        ++b;
    // For a line of nothing but blanks b and e both stand at the end, and substr from there gives
    // an empty string, not an exception.
    std::size_t e = b;
    while (e < line.size() && line[e] != ' ' && line[e] != '\t')
        ++e;
    return line.substr(b, e - b);
}

} // namespace

// The numbers come from the member initialisers of RMvpRec. Only the comment is set here, because
// it is taken from the message catalogue at run time.
RMvpRec DefaultMvpRecord()
{
    RMvpRec r;
    r.Comment = msgDefault.Text();
    return r;
}

// ---------------------------------------------------------------------------------------
// Humidity routines.

double fqsat(double T, double p)
{
    // Both factors of the exponent use T in kelvin. At T = 273.16 the exponent is 0 and e is 1, so
    // at 100000 Pa the result is 0.622 * 611.2 / 100000, about 0.0038. T = 29.66 would make the
    // divisor 0, which is left to CheckedDivide.
    const double e = CheckedExp(CheckedDivide(17.67 * (T - 273.16), T - 29.66, "fqsat"), "fqsat");
    return CheckedDivide(0.622 * 1000.0 * 0.6112 * e, p, "fqsat");
}

// Both temperatures agree at z = 0, and 100 m of height takes off 0.97 K.
double TAbs(double theta, double z)
{
    return theta - 0.0097 * z;
}

// T is the absolute temperature, so a potential one has to go through TAbs first, as the profile
// zones do. With q = 0.0019 at 273.16 K and 100000 Pa the result is about 50; supersaturated air
// is cut to 100.
double RelF(double q, double T, double p)
{
    return 100.0 * std::min(1.0, CheckedDivide(q, fqsat(T, p), "RelF"));
}

// Subtracting the two exponents of fqsat leaves one fraction, in which 243.5 is 273.16 - 29.66.
// Taking a single exponential of the difference makes the pressure and the leading factors cancel.
// The constants must stay in step with those in fqsat.
double Fqsat1ByFqsat2(double T1, double T2)
{
    const double denominator = (T1 - 29.66) * (T2 - 29.66);
    return CheckedExp(CheckedDivide(17.67 * 243.5 * (T1 - T2), denominator, "Fqsat1ByFqsat2"),
                      "Fqsat1ByFqsat2");
}

// The path is resolved by FindInputFile as in ReadMeteoFile, so both look at the same file.
// Reading stops at the first match, and the whole first word must be equal: "MVP2" does not count
// as "MVP".
bool CheckMeteoFileType(const std::string& fileName, const std::string& word)
{
    const std::string found = platform::FindInputFile(fileName);
    if (!platform::EntryExists(found))
        return false;
    CGetLine reader(found);
    std::string line;
    while (reader.GetLine(line))
        if (FirstWord(line) == word)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// CLinLogProfile.

CLinLogProfile::CLinLogProfile(const RMvpRec& record)
    : mRecord(record), mV(record.LinLogV), mT(record.LinLogT), mQ(record.LinLogQ),
      md(record.d), ms(record.s), mp(record.p), mLeff(record.Leff), mh(record.h),
      mV3(record.LinLogV.a3), mz0(record.z0)
{
    // The lin-log zone is a share s of |Leff|, but h caps the length. The built-in record gives
    // 0.8 * min(5.53, 1000), about 4.42 m, and a transition length of 0.5 * 5.53, about 2.76 m.
    // The absolute values are needed because Leff may be negative, as it is in that record.
    mC = ms * std::min(std::fabs(mLeff), mh);
    mLp = std::fabs(mp * mLeff);
    // A transition length of 0 would divide by zero above the lin-log zone.
    if (mz0 == 0.0 || mz0 + mC == 0.0 || mLp == 0.0)
        ThrowRange("CLinLogProfile.Create");
    // The values at the top of the lin-log zone are worked out once, with the formula of
    // ProfileZone1 at zr = mC. ProfileZone2 starts from them, so the profile has no jump there. A
    // change to the formula in one place must be made in both.
    const double lambda = std::log(CheckedDivide(mC + mz0, mz0, "CLinLogProfile.Create"));
    mVc = mV.a0 + mV.a1 * mC + mV.a2 * lambda;
    mThetaC = mT.a0 + mT.a1 * mC + mT.a2 * lambda;
    mQc = mQ.a0 + mQ.a1 * mC + mQ.a2 * lambda;
    // Slopes at the same height, from the derivative a1 + a2 / (z' + z0) of the lin-log formula.
    // They let the upper zone go on without a kink. For the wind of the built-in record this is
    // -0.1015 + 0.5606 / 4.4455, about 0.025 per metre.
    mdVc = mV.a1 + mV.a2 / (mC + mz0);
    mdThetaC = mT.a1 + mT.a2 / (mC + mz0);
    mdQc = mQ.a1 + mQ.a2 / (mC + mz0);
}

// A height exactly on a boundary belongs to the zone below it. The tests run upwards, so each one
// relies on the earlier ones having failed.
void CLinLogProfile::GetElement(RMeteoAbs& element, double z) const
{
    if (z <= md)
        ProfileZone0(element, z);
    else if (z <= md + mC)
        ProfileZone1(element, z);
    else
        ProfileZone2(element, z);
}

// Up to the height d there is no wind, and the potential temperature and the humidity stay at
// their a0 coefficients. The absolute temperature still falls with z through TAbs. All three zones
// use the same linear pressure, 100000 Pa less 12 Pa per metre, for the relative humidity only;
// the P they store is 0.
void CLinLogProfile::ProfileZone0(RMeteoAbs& element, double z) const
{
    element.Z = z;
    element.P = 0.0;
    element.V = 0.0;
    element.T = TAbs(mT.a0, z);
    element.RF = RelF(mQ.a0, element.T, 100000.0 - 12.0 * z);
}

void CLinLogProfile::ProfileZone1(RMeteoAbs& element, double z) const
{
    // The coefficients count height from d, whereas TAbs and the pressure need the full height z.
    // At zr = 0 the logarithm is 0 and a0 alone remains, which joins the temperature and humidity
    // to those of the zone below.
    const double zr = z - md;
    const double lambda = std::log(CheckedDivide(zr + mz0, mz0, "CLinLogProfile.ProfileZone1"));
    element.Z = z;
    element.P = 0.0;
    element.V = mV.a0 + mV.a1 * zr + mV.a2 * lambda;
    element.T = TAbs(mT.a0 + mT.a1 * zr + mT.a2 * lambda, z);
    element.RF = RelF(mQ.a0 + mQ.a1 * zr + mQ.a2 * lambda, element.T, 100000.0 - 12.0 * z);
}

void CLinLogProfile::ProfileZone2(RMeteoAbs& element, double z) const
{
    const double m = z - md - mC;
    // w grows like m at first and levels off at mLp, its slope being exp(-m / mLp). The gradient
    // of each quantity therefore moves smoothly from its value at the top of the lin-log zone to
    // the far gradient a3. At m = mLp about 37 % of the difference between the two is left.
    const double w = (1.0 - std::exp(-m / mLp)) * mLp;
    element.Z = z;
    element.P = 0.0;
    element.V = mVc + mV3 * m + (mdVc - mV3) * w;
    element.T = TAbs(mThetaC + mT.a3 * m + (mdThetaC - mT.a3) * w, z);
    element.RF = RelF(mQc + mQ.a3 * m + (mdQc - mQ.a3) * w, element.T, 100000.0 - 12.0 * z);
}

// ---------------------------------------------------------------------------------------
// CMeteoListLinLog.

CMeteoListLinLog::CMeteoListLinLog(const CFreqs& freqs, CFileValues& values)
    : CMeteoList(freqs, values)
{
    mIsLinLog = true;
    mLinLogHeight = ReadParam(values, "LinLogProfilesHeight");
    mLinLogProfilesDelta = ReadParam(values, "LinLogProfilesDelta");
    if (mLinLogHeight < 100.0)
        throw EInOutError(msg1242.Text());
    // Written as a negated comparison so that a NaN is refused too.
    if (!(mLinLogProfilesDelta >= 0.01))
        throw EInOutError(msg1243.Text());
    // Index 0 is held by the built-in record from the start. ReadMeteoFile appends behind it, so
    // the records of the file begin at 1, just as the matching with the ground types does.
    mMvp.assign(1, DefaultMvpRecord());
}

void CMeteoListLinLog::WarnRead(const std::string& label)
{
    RunLogWarning(gWarnCountFiles, Format(msg1256, {label, mMvpHeader.Word2}));
}

void CMeteoListLinLog::WarnRead(const std::string& label, const CGetLine& reader, const std::string& word)
{
    WarnRead(label);
    // A word where a number belongs (not the end of the file): the record and every one after
    // it are lost, which the matching with the ground types refuses; that refusal names it.
    if (!word.empty() && mReadFault.empty())
        mReadFault = TableCellRefusal(mFileName, reader.LastWordLineNumber(), label, word);
}

// For callers that do not need the word on which the reading stopped.
bool CMeteoListLinLog::ReadLinLog(CGetLine& reader, RLinLogPara& c)
{
    std::string word;
    return ReadLinLog(reader, c, word);
}

bool CMeteoListLinLog::ReadLinLog(CGetLine& reader, RLinLogPara& c, std::string& word)
{
    // The chain stops at the first failure, so word still holds what stood in place of the number.
    // Coefficients read before that point have already been overwritten.
    return reader.GetNextNumber(word, c.a0) && reader.GetNextNumber(word, c.a1) &&
           reader.GetNextNumber(word, c.a2) && reader.GetNextNumber(word, c.a3);
}

bool CMeteoListLinLog::ReadMvpHeader(CGetLine& reader, RMvpHeader& header)
{
    if (!reader.SearchLineStart("MVP"))
        return false;
    // The search has already dealt with the marker, so it is stored as a constant and only the two
    // words after it are read. Word2 later identifies the file's data in the warnings.
    header.Mvp = "MVP";
    return reader.GetNextWord(header.Word1) && reader.GetNextWord(header.Word2);
}

bool CMeteoListLinLog::ReadMvpRecord(CGetLine& reader, RMvpRec& record)
{
    // Leaves the line on which the header or the previous END stopped, so that the name is taken
    // from a line of its own.
    reader.SkipTillLineFeed();
    // Running out of lines here is the normal end of the records and gives no warning. From the
    // comment line on, a failure means a record that broke off, and each of those exits warns.
    if (!reader.GetLineCleaned(record.Name))
        return false;
    if (!reader.GetLineCleaned(record.Comment)) {
        WarnRead("Comment");
        return false;
    }
    // Wind, temperature and humidity follow in this order, each with four numbers on a line;
    // whatever else stands on the line is skipped.
    const std::pair<RLinLogPara*, const char*> paras[] = {
        {&record.LinLogV, "LinLog.V"}, {&record.LinLogT, "LinLog.T"}, {&record.LinLogQ, "LinLog.Q"}};
    for (const auto& [para, label] : paras) {
        std::string word;
        if (!ReadLinLog(reader, *para, word)) {
            WarnRead(label, reader, word);
            return false;
        }
        if (!reader.SkipTillLineFeed()) {
            WarnRead("SkipTillLineFeed");
            return false;
        }
    }
    double s2 = 0.0, p2 = 0.0;
    // The order of this table is the order of the numbers in the file, which differs from the
    // order of the members in RMvpRec. Sorting it or inserting an entry would shift all later
    // values into the wrong fields.
    const std::pair<double*, const char*> numbers[] = {
        {&record.zm, "zm"},     {&record.T, "T"},       {&record.rf, "rf"},   {&record.wDir, "wDir"},
        {&record.vMes, "vMes"}, {&record.vMin, "vMin"}, {&record.v, "v"},     {&record.Qnet, "Qnet"},
        {&record.a1, "a1"},     {&record.a2, "a2"},     {&record.hr, "hr"},   {&record.N, "N"},
        {&record.u_, "u_"},     {&record.Th_, "Th_"},   {&record.q_, "q_"},   {&record.Qg, "Qg"},
        {&record.Qh, "Qh"},     {&record.Qe, "Qe"},     {&record.L, "L"},     {&record.Leff, "Leff"},
        {&record.h, "h"},       {&record.L1, "L1"},     {&record.L2, "L2"},   {&record.z0, "z0"},
        {&record.d, "d"},       {&record.s, "s"},       {&record.p, "p"},     {&s2, "s2"},
        {&p2, "p2"}};
    std::string word;
    for (const auto& [value, label] : numbers)
        if (!reader.GetNextNumber(word, *value)) {
            WarnRead(label, reader, word);
            return false;
        }
    // The file holds two pairs for s and p. The first stays for Qh of 0 or more, as with the
    // built-in 184.573; a negative Qh, or a NaN, takes the second. CLinLogProfile derives its zone
    // thickness and transition length from the pair chosen here.
    if (!(record.Qh >= 0.0)) {
        record.s = s2;
        record.p = p2;
    }
    if (!reader.SearchLineStart("END"))
        throw EInOutError(msg1257.Text());
    return true;
}

bool CMeteoListLinLog::ReadMeteoFile(const std::string& fileName)
{
    // Set before anything is read, because WarnRead puts the file name into the fault text.
    mFileName = fileName;
    const std::size_t slash = fileName.find_last_of("/\\");
    mFileTitle = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::string found = platform::FindInputFile(fileName);
    if (!platform::EntryExists(found)) {
        RunLogWarning(gWarnCountFiles, msg1244.Text() + fileName + ".");
        return false;
    }
    CGetLine reader(found);
    if (!ReadMvpHeader(reader, mMvpHeader)) {
        RunLogWarning(gWarnCountFiles, msg1245.Text() + fileName + ".");
        return false;
    }
    for (;;) {
        // A new record each time round, so no value of the record before can linger. One that
        // breaks off is dropped as a whole and ends the loop.
        RMvpRec record;
        if (!ReadMvpRecord(reader, record))
            break;
        mMvp.push_back(std::move(record));
    }
    // Also reached after a record that broke off. The loss then shows as a wrong count in
    // SortMeteoRecords or CrossCheck.
    RunLogLine(msg1246.Text() + fileName);
    return true;
}

bool CMeteoListLinLog::CopyToDefault(const std::string& groundTypeName)
{
    // With only the built-in record there is nothing to choose from, and that record stays in use;
    // this counts as success.
    if (mMvp.size() <= 1)
        return true;
    for (std::size_t i = 1; i < mMvp.size(); ++i)
        if (mMvp[i].Name == groundTypeName) {
            // A copy, not a move: the record must also stay in its own place to be matched with
            // its ground type. The name is copied too, so record 0 then bears the name of that
            // ground type.
            mMvp[0] = mMvp[i];
            return true;
        }
    return false;
}

bool CMeteoListLinLog::SortMeteoRecords(const std::vector<RGroundTypeDef>& groundTypes)
{
    const std::size_t n = groundTypes.size();
    // Both counts include entry 0.
    if (mMvp.size() != n) {
        RunLogWarning(gWarnCountFiles,
                      Format(msg1247, {static_cast<int64_t>(n), static_cast<int64_t>(mMvp.size()),
                                       mMvpHeader.Word2}));
        return false;
    }
    // Sorts by swapping. Places below i are settled, so the search begins behind i. Ground types
    // A, B, C with records C, A, B: the first swap gives A, C, B, the second A, B, C. Two ground
    // types of the same name need two records of that name. On failure the swaps made so far
    // remain.
    for (std::size_t i = 1; i < n; ++i) {
        if (mMvp[i].Name == groundTypes[i].Name)
            continue;
        std::size_t j = i + 1;
        while (j < n && mMvp[j].Name != groundTypes[i].Name)
            ++j;
        if (j == n) {
            RunLogWarning(gWarnCountFiles,
                          Format(msg1248, {groundTypes[i].Name, mMvpHeader.Word2}));
            return false;
        }
        std::swap(mMvp[i], mMvp[j]);
    }
    return true;
}

bool CMeteoListLinLog::CrossCheck(const std::vector<RGroundTypeDef>& groundTypes,
                                  std::string& errorText)
{
    errorText.clear();
    const std::size_t n = groundTypes.size();
    if (mMvp.size() != n) {
        errorText = Format(msg1253, {static_cast<int64_t>(mMvp.size()), static_cast<int64_t>(n)});
        return false;
    }
    // With this output switched on, a warning takes the place of the name comparison; only the
    // counts have been checked.
    if (mWriteAbsMeteoProfiles > 0) {
        RunLogWarning(gWarnCountRemaining, msg1254.Text());
        return true;
    }
    // Starts at 0, unlike the sort, so the name of record 0 has to agree as well.
    for (std::size_t i = 0; i < n; ++i)
        if (groundTypes[i].Name != mMvp[i].Name) {
            errorText = Format(msg1255, {groundTypes[i].Name, mMvp[i].Name});
            return false;
        }
    return true;
}

void CMeteoListLinLog::PreProcess(double windDir)
{
    // The order matters: the canopy step alters the profiles that BuildLinLog has just made. As
    // those are rebuilt from the records on every call, the enhancement is not applied twice.
    CMeteoList::PreProcess(windDir);
    BuildLinLog(mMvp, mLinLogHeight, mLinLogProfilesDelta);
    CanopyLayerEnhancement(mMvp, mLinLogProfilesDelta);
}

void CMeteoListLinLog::BuildLinLog(const AMvpRec& records, double height, double delta)
{
    // A step of 0 would keep the height loop running for ever; the negated test also catches a
    // NaN.
    if (!(delta > 0.0))
        ThrowRange("CMeteoListLinLog.BuildLinLog");
    // Profiles of an earlier call are discarded completely, and their origins start again as
    // profile i from record i.
    mProfiles.assign(records.size(), RSingleRtMeteo{});
    mProfileOrigin.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        mProfileOrigin[i] = static_cast<int32_t>(i);
        const CLinLogProfile profile(records[i]);
        AMeteoAbs& abs = mProfiles[i].Abs;
        // Repeated addition, as the heights have always been made.
        for (double z = 0.0; z <= height; z += delta) {
            RMeteoAbs element;
            profile.GetElement(element, z);
            abs.push_back(element);
        }
        // The last height reached, which can lie below the requested one: a height of 100 with
        // steps of 30 ends at 90.
        mProfiles[i].TopZ = abs.empty() ? 0.0 : abs.back().Z;
    }
}

void CMeteoListLinLog::CanopyLayerEnhancement(const AMvpRec& records, double delta)
{
    const std::size_t count = std::min(records.size(), mProfiles.size());
    for (std::size_t i = 0; i < count; ++i) {
        AMeteoAbs& abs = mProfiles[i].Abs;
        // Since the heights are multiples of delta, hr / delta is the index of the element at the
        // height hr; 0.25 m in steps of 0.01 m gives 25.
        const double kReal = CheckedDivide(records[i].hr, delta, "CanopyLayerEnhancement");
        // Checked before rounding, so that the conversion to an integer stays in range.
        if (!std::isfinite(kReal) || std::fabs(kReal) > 2e9)
            ThrowRange("CanopyLayerEnhancement");
        const int64_t k = RoundHalfEven(kReal);
        const int64_t last = static_cast<int64_t>(abs.size()) - 1;
        // The profile is left alone when hr rounds to the ground element or reaches the top of the
        // profile or beyond. Past this point zk is above 0 and can be divided by.
        if (k <= 0 || k >= last)
            continue;
        const double vk = abs[k].V;
        const double zk = abs[k].Z;
        // The wind falls off exponentially below hr: unchanged at zk, about 37 % at half that
        // height and 14 % at the ground.
        for (int64_t j = k; j >= 0; --j)
            abs[j].V = vk * std::exp(-2.0 * (1.0 - abs[j].Z / zk));
        // The top of the linear ramp: 0.5 m when hr is at least that, otherwise hr itself, so that
        // the ramp then replaces the whole exponential part. With hr = 2 and delta = 0.1, k is 20
        // and f is 5.
        const int64_t f = records[i].hr >= 0.5 ? RoundHalfEven(0.5 / delta) : k;
        if (f <= 0) {
            // No ramp to build: the ground keeps no wind.
            abs[0].V = 0.0;
            continue;
        }
        // Taken after the exponential step, so the ramp meets the reduced wind at its top and
        // reaches 0 at the ground.
        const double g = abs[std::min(f, last)].V / static_cast<double>(f);
        for (int64_t j = std::min(f, last); j >= 0; --j)
            abs[j].V = g * static_cast<double>(j);
    }
}

void CMeteoListLinLog::RemoveUnusedGndDefs(const Aboolean& used)
{
    // Mirrors what the base class does to the profiles. Origins 0, 1, 2 with the middle one unused
    // become 0, 2, so profile 1 still finds record 2; mMvp is not shortened here. If the sizes
    // differ the list becomes empty, and RecordOfProfile falls back to the profile's own index.
    AInteger origin;
    if (used.size() == mProfileOrigin.size())
        for (std::size_t i = 0; i < used.size(); ++i)
            if (used[i])
                origin.push_back(mProfileOrigin[i]);
    CMeteoList::RemoveUnusedGndDefs(used);
    mProfileOrigin = std::move(origin);
}

// Use this instead of mMvp[i] for a profile index, since the two numberings part once unused
// ground types are removed.
const RMvpRec& CMeteoListLinLog::RecordOfProfile(std::size_t profile) const
{
    const int32_t origin = profile < mProfileOrigin.size() ? mProfileOrigin[profile]
                                                           : static_cast<int32_t>(profile);
    if (origin < 0 || static_cast<std::size_t>(origin) >= mMvp.size())
        ThrowRange("CMeteoListLinLog.RecordOfProfile");
    return mMvp[origin];
}

void CMeteoListLinLog::WriteMeteoAbs(const std::string& fileName, float temp, float rf, float h,
                                     bool before, int32_t /*row*/)
{
    for (std::size_t i = 1; i < mProfiles.size(); ++i) {
        const std::string name =
            ReplaceExtension(fileName, " " + FileSafe(RecordOfProfile(i).Name) + ".txt");
        // The qualified call reaches the base version; an unqualified one would come back to this
        // override. The loop index replaces the row that was passed in.
        CMeteoList::WriteMeteoAbs(name, temp, rf, h, before, static_cast<int32_t>(i));
    }
}

void CMeteoListLinLog::WriteMeteoGradients(const std::string& fileName)
{
    const std::string target = GradientSumTarget(fileName);
    TextFile file;
    if (!OpenWrite(file, target))
        RunLogWarning(gWarnCountFiles, Format(msg1052, {target}));
    file.WriteLn(msg1250.Text());
    file.WriteLn(msg1251.Text());
    file.WriteLn(msg1252.Text());
    file.WriteLn(target);
    file.WriteLn();
    std::string line = "\tWinkel ";
    // 72 directions from 0 to 355 degrees in steps of 5.
    for (int j = 0; j < 72; ++j)
        line += "\t" + std::to_string(5 * j);
    file.WriteLn(line);
    // Starts at 0, so the default profile has a row here although WriteMeteoAbs writes no file for
    // it.
    for (std::size_t i = 0; i < mProfiles.size(); ++i) {
        line = std::to_string(i) + "\t" + RecordOfProfile(i).Name;
        for (const RrtMeteo& entry : mProfiles[i].Rt)
            line += "\t" + FormatFixed(GradientSum(entry, gFactorZ * 20.5) / 250000.0, 6);
        file.WriteLn(line);
    }
    file.Close();
}
