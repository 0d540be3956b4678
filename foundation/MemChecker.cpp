// The memory checker: two snapshots of the live-block counter and the three reports of
// their difference. The reports use the texts of the current language; the German column
// labels stand right-aligned over the three ten-character numbers.
#include "foundation/MemChecker.h"

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

namespace {

const std::string cBoxEdge = "+---------------------------------------------------+";
const std::string cBoxEmpty = "|" + std::string(51, ' ') + "|";

// Live blocks times block size over the small classes.
int64_t SmallSum(const platform::MemoryManagerState& state)
{
    int64_t sum = 0;
    for (const platform::SmallBlockClassState& small : state.SmallBlockClasses) {
        sum += small.AllocatedBlockCount * static_cast<int64_t>(small.BlockSize);
    }
    return sum;
}

std::string WithoutLeadingBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

CMemChecker::CMemChecker()
{
    MemSnapshot();
    mFailed = false;
}

void CMemChecker::MemSnapshot()
{
    platform::MemoryManagerState state;
    if (!platform::GetMemoryManagerState(state)) {
        // The counts cannot be a start: blocks were released that were never counted.
        throw CAkuErr(WithoutLeadingBlanks(msg1203) + " " + WithoutLeadingBlanks(msg1204));
    }
    mStateStart = state;
    mSmallSumStart = SmallSum(mStateStart);
}

bool CMemChecker::MemIncreased(int32_t tolerance)
{
    // A failed snapshot counts as growth: the reports then show the failure instead of
    // numbers that would mean nothing.
    if (!platform::GetMemoryManagerState(mStateNow)) {
        mSmallSumNow = 0;
        mFailed = true;
        return true;
    }
    mFailed = false;
    mSmallSumNow = SmallSum(mStateNow);
    // The tolerance covers small blocks only (buffers that the run time keeps for itself);
    // any further medium or large block is growth.
    return mSmallSumNow > mSmallSumStart + tolerance ||
           mStateNow.TotalAllocatedMediumBlockSize > mStateStart.TotalAllocatedMediumBlockSize ||
           mStateNow.TotalAllocatedLargeBlockSize > mStateStart.TotalAllocatedLargeBlockSize;
}

std::string CMemChecker::MemIncreasedByStr() const
{
    const int64_t medium =
        mStateNow.TotalAllocatedMediumBlockSize - mStateStart.TotalAllocatedMediumBlockSize;
    const int64_t large =
        mStateNow.TotalAllocatedLargeBlockSize - mStateStart.TotalAllocatedLargeBlockSize;
    return Format("%10d,%10d,%10d", {mSmallSumNow - mSmallSumStart, medium, large});
}

void CMemChecker::WriteMemoryLeakToConsole(const std::string& title) const
{
    WriteLnOem("");
    WriteLnOem(title);
    WriteLnOem(cBoxEdge);
    WriteLnOem(cBoxEmpty);
    if (mFailed) {
        WriteLnOem(msg1199);
        WriteLnOem(msg1200);
    } else {
        WriteLnOem(msg1201);
        WriteLnOem(msg1202);
        WriteLnOem("|" + std::string(15, ' ') + MemIncreasedByStr() + std::string(4, ' ') + "|");
    }
    WriteLnOem(cBoxEmpty);
    WriteLnOem(cBoxEdge);
}

void CMemChecker::WriteMemoryLeakToFile(const std::string& fileName) const
{
    TextFile file;
    if (!OpenWrite(file, fileName)) {
        return;
    }
    if (mFailed) {
        file.WriteLn(msg1203.Text());
        file.WriteLn(msg1204.Text());
    } else {
        file.WriteLn(msg1205.Text());
        file.WriteLn(msg1206.Text());
        file.WriteLn(std::string(15, ' ') + MemIncreasedByStr());
    }
    file.Close();
}

void CMemChecker::WriteMemoryLeakToLog(const std::string& title) const
{
    if (mFailed) {
        gLogFile.WriteLn(title);
        gLogFile.WriteLn(msg1203.Text());
        gLogFile.WriteLn(msg1204.Text());
        return;
    }
    gLogFile.WriteLn(title + msg1205.Text() + msg1206.Text() + MemIncreasedByStr());
}
