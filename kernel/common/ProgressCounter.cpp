// Progress counter and stage status file.
#include "kernel/common/ProgressCounter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Log.h"
#include "foundation/WriteLine.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"

namespace {

using Days = std::chrono::duration<double, std::ratio<86400>>;

// A reader holding the file used to make the opening fail for a moment: so many attempts.
constexpr int cOpenAttempts = 102;
constexpr int32_t cReportInterval = 3;   // seconds between reports in mid-stage
constexpr int64_t cFirstCounts = 10;     // counts below this are always reported
constexpr int64_t cLastCounts = 10;      // the last counts of a stage are always reported

std::string TwoDigits(int value)
{
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// The system's short date format, "dd.mm.yyyy".
std::string ShortDate(const std::tm& t)
{
    return TwoDigits(t.tm_mday) + "." + TwoDigits(t.tm_mon + 1) + "." +
           std::to_string(t.tm_year + 1900);
}

// The short time format, "hh:mm", 24-hour clock.
std::string ShortTime(const std::tm& t)
{
    return TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min);
}

// Hours with exactly three decimals and " h" (status file: always a point).
std::string HoursField(double days)
{
    return FormatFixed(days * 24.0, 3) + " h";
}

} // namespace

std::chrono::steady_clock::time_point CProgressClock::Now() const
{
    return std::chrono::steady_clock::now();
}

std::tm CProgressClock::LocalNow() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return std::tm{};
    }
    return local;
}

const CProgressClock& SystemProgressClock()
{
    static const CProgressClock clock;
    return clock;
}

CProgressCounter::CProgressCounter(CFileNameProcessing& fileNames, const CProgressClock& clock)
    : mClock(clock), mFileNames(fileNames)
{
    mStartTime = mClock.Now();
    mStartLocal = mClock.LocalNow();
    mStageStartTime = mStartTime;
    mLastReportTime = mStartTime;
}

void CProgressCounter::StartCount(int64_t total)
{
    mTotal = total;
    mLastLines = total - cLastCounts;
    mDone = 0;
    mPercent = 0.0f;
    mStageStartTime = mClock.Now();
    mTimeLeft = -1.0;
    mLastReportTime = mStageStartTime;
}

void CProgressCounter::ResetTimeLeft()
{
    mTimeLeft = -1.0;
}

void CProgressCounter::Step()
{
    ++mDone;
    const double elapsed = DaysSince(mStageStartTime);
    // A stage without counts shows 0 % rather than dividing by zero. A stage that counts
    // beyond its total (the reflection stage closes with a count of its own after the last
    // source's) is done, not more than done: no status shows more than 100 %.
    mPercent = mTotal != 0 ? static_cast<float>(std::min(static_cast<double>(mDone * 100) /
                                                             static_cast<double>(mTotal),
                                                         100.0))
                           : 0.0f;
    const double left =
        (static_cast<double>(mTotal) / static_cast<double>(mDone) - 1.0) * elapsed;
    // Negative or not a number (more counts than announced): nothing is left.
    mTimeLeft = left >= 0.0 ? left : 0.0;
}

void CProgressCounter::StepAndReport()
{
    Step();
    // The interval is asked first, so that only an elapsed interval restarts it.
    if (IntervalPassed(cReportInterval) || mDone < cFirstCounts || mDone > mLastLines) {
        ShowProgress();
        WriteStatusRunning();
    }
}

void CProgressCounter::StepByAndReport(int64_t n)
{
    mDone += n - 1;
    StepAndReport();
}

double CProgressCounter::ElapsedTime() const
{
    return DaysSince(mStartTime);
}

bool CProgressCounter::IntervalPassed(int32_t seconds)
{
    const auto now = mClock.Now();
    if (now - mLastReportTime < std::chrono::seconds(seconds)) {
        return false;
    }
    mLastReportTime = now;
    return true;
}

void CProgressCounter::ShowProgress() const
{
    const double percent = mPercent;
    if (mTimeLeft >= 0.0) {
        WriteOemReplace(Format(msg1309, {mDone, mTotal, percent, mTimeLeft * 24.0}));
    } else {
        WriteOemReplace(Format(msg1308, {mDone, mTotal, percent}));
    }
}

void CProgressCounter::ShowRemainingInPlace() const
{
    std::string text(24, '\b');
    if (mTimeLeft < 0.0) {
        text += "    --.- % ----:--:--:--";
    } else {
        const double days = std::floor(mTimeLeft);
        // The time of day as the clock shows it: the rest of the day taken to the nearest
        // millisecond, then shown in whole seconds.
        int64_t milliseconds = static_cast<int64_t>(std::llround((mTimeLeft - days) * 86400000.0));
        milliseconds = std::min<int64_t>(milliseconds, 86399999);
        const int64_t seconds = milliseconds / 1000;
        text += Format("%8.1f %% ", {100.0 - static_cast<double>(mPercent)});
        text += PadTo(FormatFixed(days, 0), 4) + ":";
        text += TwoDigits(static_cast<int>(seconds / 3600)) + ":" +
                TwoDigits(static_cast<int>(seconds / 60 % 60)) + ":" +
                TwoDigits(static_cast<int>(seconds % 60));
    }
    WriteOem(text);
}

bool CProgressCounter::WriteStatusStarted()
{
    return WriteStatusLine(msg1303);
}

bool CProgressCounter::WriteStatusRunning()
{
    return WriteStatusLine(msg1312);
}

bool CProgressCounter::WriteStatusFinished()
{
    return WriteStatusFinal(msg1313);
}

bool CProgressCounter::WriteStatusAborted()
{
    return WriteStatusFinal(msg1314);
}

bool CProgressCounter::WriteStatusLine(const std::string& stateText)
{
    std::string line = stateText + "\t" + ShortDate(mStartLocal) + "\t" +
                       ShortTime(mStartLocal) + "\t" + PercentField() + "\t";
    if (mTimeLeft >= 0.0) {
        line += msg1316.Text() + "\t" + HoursField(mTimeLeft);
    } else {
        line += msg1315.Text();
    }
    return RewriteStatusFile(line);
}

bool CProgressCounter::WriteStatusFinal(const std::string& stateText)
{
    const std::tm now = mClock.LocalNow();
    const std::string line = stateText + "\t" + ShortDate(now) + "\t" + ShortTime(now) + "\t" +
                             PercentField() + "\t" + msg1317.Text() + "\t" +
                             HoursField(ElapsedTime());
    return RewriteStatusFile(line);
}

std::string CProgressCounter::StartDateTimeText() const
{
    return ShortDate(mStartLocal) + " " + ShortTime(mStartLocal) + ":" +
           TwoDigits(mStartLocal.tm_sec);
}

double CProgressCounter::DaysSince(std::chrono::steady_clock::time_point from) const
{
    return std::chrono::duration_cast<Days>(mClock.Now() - from).count();
}

std::string CProgressCounter::PercentField() const
{
    const double percent = mPercent;
    const int64_t rounded = std::isfinite(percent) ? RoundHalfEven(percent) : 0;
    return PadTo(std::to_string(rounded), 3) + " %";
}

bool CRewrittenFile::FolderKept(const std::string& target, int& error)
{
    platform::RSharedPlace place;
    const std::string folderName = platform::FolderPart(target);
    const bool kept = mFolder && mFolderName == folderName;
    if (!platform::OpenFolderOf(target, place, error)) {
        // A folder written before that its name no longer reaches was moved aside or removed:
        // what the run writes is lost, not merely late.
        if (kept && (error == ENOENT || error == ENOTDIR)) {
            error = platform::kTemporaryLostError;
        }
        return false;
    }
    if (!kept) {
        mFolder = std::move(place.Folder);
        mFolderName = folderName;
        return true;
    }
    struct stat before {};
    struct stat now {};
    if (fstat(mFolder.Get(), &before) != 0 || fstat(place.Folder.Get(), &now) != 0 ||
        before.st_dev != now.st_dev || before.st_ino != now.st_ino) {
        error = platform::kTemporaryLostError;
        return false;
    }
    return true;
}

bool CRewrittenFile::MadeInFolderKept(const std::string& target, const platform::CKeptTemporary& temporary,
                                      const platform::CFileDescriptor& file) const
{
    // Beside the file that a link at the name leads to, in another folder: that walk is the
    // commit's to judge.
    if (platform::FolderPart(temporary.Name()) != platform::FolderPart(target)) {
        return true;
    }
    struct stat made {};
    struct stat there {};
    const std::string leaf = platform::Cp1252ToUtf8(platform::NamePart(temporary.Name()));
    return fstat(file.Get(), &made) == 0 &&
           fstatat(mFolder.Get(), leaf.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
           made.st_dev == there.st_dev && made.st_ino == there.st_ino;
}

bool CRewrittenFile::Rewrite(const std::string& target, const std::vector<std::string>& lines)
{
    if (!FolderKept(target, mError)) {
        return false;
    }
    platform::CKeptTemporary temporary;
    platform::CFileDescriptor file;
    // A reader holding the file used to make the opening fail for a moment: tried again at once.
    for (int attempt = 0; attempt < cOpenAttempts && !file; ++attempt) {
        file = temporary.Make(target, mError);
    }
    if (!file) {
        return false;
    }
    // The name's walk went elsewhere between the check above and the making: given up there.
    if (!MadeInFolderKept(target, temporary, file)) {
        mError = platform::kTemporaryLostError;
        return false;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(file.Get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            mError = n < 0 ? errno : ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    file = platform::CFileDescriptor();
    if (!temporary.Commit()) {
        mError = errno;
        return false;
    }
    mError = 0;
    return true;
}

bool CProgressCounter::RewriteStatusFile(const std::string& line) const
{
    const std::string& target = mFileNames.mStatusFile;
    if (target.empty()) {
        return false;
    }
    // The driver polling this file from another process must never read half a line, and a
    // status folder moved or exchanged while the run goes on takes no line of it (the
    // original rewrote the file in place).
    return mStatus.Rewrite(target, {line});
}

void CProgressCounter::RequireStatusFinished()
{
    if (!WriteStatusFinished() && !mFileNames.mStatusFile.empty()) {
        throw EInOutError(FileFailureText(FileAction::Write, mFileNames.mStatusFile, mStatus.Error()));
    }
}
