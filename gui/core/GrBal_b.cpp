/*
 * Reads weapon records from a catalogue file and computes trajectories through a ballistics
 * library loaded at run time. A catalogue has to be opened before it is read; the first read
 * parses it, and reading the whole list or searching for one weapon closes it again. A trajectory
 * calculation leaves its outcome in one result record shared by the whole process. The message
 * functions turn that record into text, so they speak of the latest calculation only.
 */
#include "gui/core/GrBal_b.h"

#include <cmath>
#include <cstring>
#include <exception>

#include "acoustics/Ballistik.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/TextFile.h"
#include "foundation/UiServices.h"
#include "gui/core/base_b.h"
#include "platform/Paths.h"

namespace {

constexpr size_t kTextBuffer = 81;

// Copies at most 27 bands; a shorter source leaves the remaining bands of the target as they were.
void CopyBands(const AReal& from, CGVec27& to)
{
    for (size_t i = 0; i < from.size() && i < 27; ++i)
        to[static_cast<int32_t>(i)] = from[i];
}

const std::string& ByLanguage(const std::string& ge, const std::string& fr, const std::string& it)
{
    return gLang == 1 ? fr : gLang == 2 ? it : ge;
}

std::unique_ptr<CGrBalLib>& TheBinding()
{
    static std::unique_ptr<CGrBalLib> binding;
    return binding;
}

std::string& TheBindingPath()
{
    static std::string path;
    return path;
}

// Throws on a missing entry point, so a finished binding holds no null function pointer.
template <typename F>
F Resolve(platform::CDynamicLibrary& lib, const char* name)
{
    F f = lib.Function<F>(name);
    if (f == nullptr)
        ThrowErr(cErrBalEntryPoint, "GrBal_b", 770);
    return f;
}

} // namespace

CBalel::CBalel() = default;

void CBalel::Open(const std::string& fileName)
{
    // Opened only to report an unreadable catalogue at once; the parsing waits for the first read.
    TextFile probe;
    if (!probe.Open(platform::FindInputFile(fileName), TextFile::Mode::Read))
        ThrowErr(cErrBalCatalogueOpen, "GrBal_b", 147);
    mFileName = fileName;
    mOpen = true;
    mLoaded = false;
    mLoadFailed = false;
    mNext = 0;
}

bool CBalel::Load()
{
    if (!mLoaded) {
        // Set before the attempt, so a catalogue that fails is not parsed again on each read;
        // mLoadFailed keeps the outcome until the next Open.
        mLoaded = true;
        try {
            mDb.ReadTesk(mFileName, cTeskBands, cTeskIdx1k);
        } catch (const std::exception&) {
            mLoadFailed = true;
        }
    }
    return !mLoadFailed;
}

void CBalel::TakeRecord(const RTeskInput& w)
{
    mGroup = w.CatNr;
    // The identification as written: the kernel's database keeps its keys upper-cased.
    mId = w.IDAsWritten;
    mName = ByLanguage(w.NameGe, w.NameFr, w.NameIt);
    mOrigin = w.Origin;
    mComment = ByLanguage(w.CommentGe, w.CommentFr, w.CommentIt);
    mModel = w.Balv;
    // Only the set that belongs to the model is written, two values for model 2 and three codes
    // otherwise; the other set keeps what an earlier record left, so mModel has to be checked
    // first.
    if (w.Balv == 2) {
        mBalValues = {w.V0, w.Decel};
    } else {
        mBalCodes = {w.BalId1, w.BalId2, w.BalId3};
    }
    // Missing entries become 0: a record with two values gives a third of 0.0.
    for (size_t i = 0; i < 3; ++i)
        mShllws[i] = i < w.Shllws.size() ? w.Shllws[i] : 0.0;
    mMsp = w.Msp;
    // Without muzzle blast the directivity rows keep what the weapon before left, as the
    // record always did.
    if (w.Msp == 1) {
        CopyBands(w.Le, mLe);
        CopyBands(w.CoefA, mA);
        CopyBands(w.CoefB, mB);
        CopyBands(w.CoefC, mC);
        CopyBands(w.CoefD, mD);
        CopyBands(w.CoefE, mE);
    }
    CopyBands(w.Dsp, mDsp);
}

bool CBalel::ReadElement(bool& endSeen)
{
    endSeen = false;
    if (!mOpen)
        return false;
    // The result is not tested here: after a failed load the records counted as complete are still
    // handed out, and ReadAll reports the failure.
    Load();
    if (mNext >= mDb.CompleteCount())
        return false;
    TakeRecord(mDb.Weapons()[static_cast<size_t>(mNext)]);
    ++mNext;
    return true;
}

void CBalel::ReadAll(std::vector<int32_t>& groups, Astring& ids, Astring& names, Astring& comments)
{
    groups.clear();
    ids.clear();
    names.clear();
    comments.clear();
    if (!mOpen)
        return;
    const bool complete = Load();
    // Stands in the message when the load failed before a first complete weapon; otherwise the
    // message names the last one read.
    std::string lastId = "Beginn";
    bool endSeen = false;
    mNext = 0;
    while (ReadElement(endSeen)) {
        groups.push_back(mGroup);
        ids.push_back(mId);
        names.push_back(mName);
        comments.push_back(mComment);
        lastId = mId;
    }
    // Another pass needs a new Open, which also makes the file be parsed again.
    mOpen = false;
    if (!complete)
        BoxOK(msg4305.Text() + "; " + lastId, msgError.Text());
}

void CBalel::Find(const std::string& id, bool& found)
{
    found = false;
    if (!mOpen)
        return;
    // Element by element, as the catalogue is read: an identification is a key of projects,
    // and "gp90" is another weapon than "GP90" (the weapon database's own look-up ignores
    // case).
    bool endSeen = false;
    // Starts at the first record even after earlier reads. On a hit the loop stops at once, so the
    // fields hold the weapon found.
    mNext = 0;
    while (!found && ReadElement(endSeen))
        found = mId == id;
    mOpen = false;
}

CGrBalLib::CGrBalLib(const std::string& libraryPath)
{
    if (!mLib.Load({libraryPath}))
        ThrowErr(cErrBalLoad, "GrBal_b", 760);
    flubds_kivo = Resolve<TFlubdsKivo>(mLib, "flubds_kivo");
    flumds_kivo = Resolve<TFlumdsKivo>(mLib, "flumds_kivo");
    flur1_kivo = Resolve<TFlur1Kivo>(mLib, "flur1_kivo");
    messproc = Resolve<TMessproc>(mLib, "messproc");
    fludat_kivo = Resolve<TFludatKivo>(mLib, "fludat_kivo");
    copmess = Resolve<TCopmess>(mLib, "copmess");
}

CGrBalLib& GetGrBalLib(const std::string& libraryPath)
{
    std::unique_ptr<CGrBalLib>& binding = TheBinding();
    if (binding == nullptr || TheBindingPath() != libraryPath) {
        // The old binding goes before the new one is made, so references handed out earlier end
        // here when the path changes. If the constructor throws, the binding stays null and the
        // next call tries again, whatever path is remembered.
        binding.reset();
        binding = std::make_unique<CGrBalLib>(libraryPath);
        TheBindingPath() = libraryPath;
    }
    return *binding;
}

CGrBalLib& GetGrBalLib()
{
    return GetGrBalLib(platform::ProgramFolder() + BALLISTICS_LIBRARY_NAME);
}

CBalResult& GetBalResult()
{
    static CBalResult result;
    return result;
}

bool CalcTrajectory(CGrBalLib& lib, const CV3& muzzle, const CV3& target, int32_t p1, int32_t p2,
                    int32_t p3, int32_t variant, AV3& path, AReal& first, AReal& second,
                    CV3& direction)
{
    CBalResult& result = GetBalResult();
    // Cleared first, so that an early return leaves a record that reads as failed, not the
    // previous success.
    result.success = false;
    result.noDistance = false;
    result.count = 0;
    double distance = 0.0, dz = 0.0, azimuth = 0.0;
    CBallist::P2Mill(muzzle, target, distance, dz, azimuth);
    // Straight over the target there is no firing line to lay the barrel along.
    if (!(distance > 0.0) || !std::isfinite(distance) || !std::isfinite(dz)) {
        result.noDistance = true;
        return false;
    }
    double d1 = 0, d2 = 0, d3 = 0;
    int32_t i4 = 0;
    char text[kTextBuffer] = {};
    if (lib.flubds_kivo(p1, p2, p3, &d1, &d2, &d3, &i4, text, 4, 0, 0) != 0)
        return false;
    if (lib.flumds_kivo(1, muzzle.z, 0.0, 0.0) != 0)
        return false;
    double c1 = 0, c2 = 0, c5 = 0, c6 = 0, c7 = 0;
    int32_t c3 = 0, c4 = 0;
    // Takes d1 and i4 from the first library call. Unlike the other calls, which must return 0, a
    // return value of 1 is accepted here.
    if (lib.flur1_kivo(d1, i4, distance, dz, azimuth, variant, &result.azimuth, &result.elevation,
                       &c1, &c2, &c3, &c4, &c5, &c6, &c7) > 1)
        return false;
    int32_t count = 0;
    if (lib.fludat_kivo(&count, result.points.front().data(), 0) != 0)
        return false;
    // A count the table cannot hold is no result.
    if (count < 0 || count > BALLISTICS_MAX_ROWS)
        return false;
    result.count = count;
    result.success = true;
    try {
        direction = CBallist::NVec(result.azimuth, result.elevation);
    } catch (const ERangeError&) {
        ThrowErr(cErrBalDirection, "GrBal_b", 612);
    }
    // Built in local lists and moved out at the end, so path, first and second stay untouched when
    // the calculation returns false. Columns 1 and 2 of a row give the point, column 0 goes to
    // first and column 4 to second.
    AV3 points;
    AReal times, speeds, unused;
    for (int32_t i = 0; i < count; ++i) {
        const auto& row = result.points[static_cast<size_t>(i)];
        points.push_back(CV3{row[1], row[2], 0.0});
        times.push_back(row[0]);
        speeds.push_back(row[4]);
    }
    CBallist::ConvPoints(muzzle, target, points, times, speeds, unused);
    path = std::move(points);
    first = std::move(times);
    second = std::move(speeds);
    return true;
}

bool CalcTrajectory(const CV3& muzzle, const CV3& target, int32_t p1, int32_t p2, int32_t p3,
                    int32_t variant, AV3& path, AReal& first, AReal& second, CV3& direction)
{
    return CalcTrajectory(GetGrBalLib(), muzzle, target, p1, p2, p3, variant, path, first, second,
                          direction);
}

void GetBalLibMessage(CGrBalLib& lib, std::string& text)
{
    const CBalResult& result = GetBalResult();
    if (result.noDistance) {
        text = msg4092.Text();
        return;
    }
    if (!result.success) {
        char buffer[kTextBuffer] = {};
        // The length passed is 80 for a buffer of 81 zeroed bytes, which leaves room for the end
        // mark; strnlen keeps the copy inside the buffer even without one.
        lib.messproc(1, buffer, static_cast<int32_t>(kTextBuffer) - 1);
        text.assign(buffer, strnlen(buffer, kTextBuffer));
        return;
    }
    text = "Azi:  " + FormatG(result.azimuth, 6) + "     Ele:  " + FormatG(result.elevation, 6) + "\n";
    for (int32_t i = 0; i < result.count; ++i) {
        for (double value : result.points[static_cast<size_t>(i)])
            text += FormatG(value, 6) + "\t";
        text += "\n";
    }
}

void GetBalLibMessage(std::string& text)
{
    const CBalResult& result = GetBalResult();
    // Answered before the library is fetched, since this case needs no library and fetching it can
    // throw.
    if (result.noDistance) {
        text = msg4092.Text();
        return;
    }
    GetBalLibMessage(GetGrBalLib(), text);
}
