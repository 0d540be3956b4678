// Split result files and the weapon block.
#include "kernel/common/OutputResultsBinTesk.h"

#include <cerrno>
#include <cmath>
#include <limits>

#include "acoustics/Filesplit.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/MathChecks.h"
#include "kernel/common/BinaryStream.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/RunIntermediates.h"
#include "platform/TempFiles.h"
#include "runservices/FileNameProcessingQuarvel.h"

namespace {

// Throws before the null pointer could be dereferenced. The constructor calls this in its
// initialiser list, so an object without split control never comes into being.
CSplitCtrl& CurrentSplit(CFileNameProcessingQuarvel& fileNames)
{
    if (fileNames.mSplit == nullptr) {
        ThrowRange("COutputResultsBinSplit");
    }
    return *fileNames.mSplit;
}

// Current is an index into Files and is checked at both ends, so a negative value or an empty list
// counts as no entry.
bool ValidEntry(const CSplitCtrl& split)
{
    return split.Current >= 0 && static_cast<std::size_t>(split.Current) < split.Files.size();
}

} // namespace

COutputResultsBinSplit::COutputResultsBinSplit(const CFreqs& freqs,
                                               const CProgressCounter* counter, bool doAppend,
                                               CFileNameProcessingQuarvel& fileNames)
    : COutputResultsBin(freqs, counter, doAppend, fileNames), mSplit(CurrentSplit(fileNames))
{
    // Virtual dispatch does not reach a derived override during construction; the qualified call
    // makes plain which version runs.
    COutputResultsBinSplit::SetFileName();
}

// Only an empty list gets a first entry. A list that already has files is kept, and the name
// becomes that of its last file, where writing goes on.
void COutputResultsBinSplit::SetFileName()
{
    if (mSplit.Files.empty()) {
        RSplitCtrl first;
        first.FileName = mFileNames.mDatFile;
        mSplit.Files.push_back(std::move(first));
        mSplit.Current = 0;
    }
    mFileName = mSplit.Files.back().FileName;
}

bool COutputResultsBinSplit::OpenFile()
{
    // Blocks are added to the end of a file call after call, so any mode but appending is refused,
    // before the list is touched.
    if (!mDoAppend) {
        throw ERangeError(msg4135.Text());
    }
    if (mSplit.Files.empty()) {
        return false;
    }
    mSplit.Current = static_cast<int32_t>(mSplit.Files.size()) - 1;
    const RSplitCtrl& last = mSplit.Files.back();
    // The size is tested before a block is written, never during one, so a block is not divided
    // between files and a file may end up beyond SplitLimit. A file of exactly SplitLimit bytes
    // still takes another block.
    if (last.Size > mSplit.SplitLimit) {
        RSplitCtrl next;
        // The number is the count of files before the new one is added: the second file gets 1,
        // the third 2. It is always put to the first file's name, so numbers do not pile up.
        next.FileName = PutNumberTo(mSplit.Files.front().FileName,
                                    static_cast<int32_t>(mSplit.Files.size()));
        // Files lie end to end in one global range of positions: after files of 1000 and 500 bytes
        // the third starts at 1500. This must be computed before push_back, which may move the
        // entries and leave `last` dangling.
        next.StartOffset = last.StartOffset + last.Size;
        mSplit.Files.push_back(std::move(next));
        mSplit.Current = static_cast<int32_t>(mSplit.Files.size()) - 1;
    }
    RSplitCtrl& entry = mSplit.Files.back();
    mFileName = entry.FileName;
    if (!OpenForAppend(mFileName)) {
        return false;
    }
    // The writer owns the open stream (OpenForAppend closed the one it held before), and
    // the stream lives no longer than one WriteAll: the entries hold none.
    return true;
}

// The files of the split result are written in place, source after source: when one of
// them cannot be written, all of them go, so that no part of the result stays under its
// names. A file that could not even be opened is left: what stands under its name (a
// pipe, another user's link) is none of the run's. The failure names the file and the cause.
void COutputResultsBinSplit::ThrowWriteFailure(int cause, bool opened)
{
    const std::string file = mFileName;
    for (const RSplitCtrl& entry : mSplit.Files) {
        if (opened || entry.FileName != file) {
            platform::DiscardFile(entry.FileName);
            ForgetIntermediate(entry.FileName);
        }
    }
    throw EInOutError(FileFailureText(FileAction::Write, file, cause));
}

void COutputResultsBinSplit::WriteAll(ALineResult& list)
{
    if (!OpenFile()) {
        ThrowWriteFailure(errno, false);
    }
    // Taken only after OpenFile, which may add an entry and so invalidate earlier references into
    // Files.
    RSplitCtrl& entry = mSplit.Files.back();
    try {
        WriteResultList(list);
    } catch (...) {
        CloseStream();
        throw;
    }
    // Every byte is at the file's end once written: the position there is its size.
    const auto size = static_cast<int64_t>(mStream->tellp());
    // The close is part of the success test, because buffered bytes may fail only then. The
    // position has to be asked for before it, while the stream is still open.
    const bool written = mStream->good() && size >= 0 && mStream->Close();
    // Fetched before CloseStream gives up the stream that holds the error.
    const int cause = mStream->Error();
    CloseStream();
    if (!written) {
        ThrowWriteFailure(cause, true);
    }
    // This is the whole file's size, not the block's, hence assigned and not added. The next
    // OpenFile uses it to decide on a split and to place the new file's StartOffset.
    entry.Size = size;
}

// The name passed in is ignored: the global position alone selects the file.
bool COutputResultsBinSplit::OpenAt(const std::string&, int64_t position)
{
    if (mSplit.Files.empty()) {
        return false;
    }
    int32_t current = static_cast<int32_t>(mSplit.Files.size()) - 1;
    // Searches from the last file back. With files starting at 0, 1000 and 1500, position 1200
    // stops at the second file and becomes local 200; position 1000 also belongs to the second, as
    // the comparison is strict.
    while (current > 0 && mSplit.Files[static_cast<std::size_t>(current)].StartOffset > position) {
        --current;
    }
    // Must be set before ToLocalPosition, which subtracts the start offset of the current entry.
    mSplit.Current = current;
    mFileName = mSplit.Files[static_cast<std::size_t>(current)].FileName;
    return OpenForRead(mFileName, ToLocalPosition(position));
}

int64_t COutputResultsBinSplit::ToLocalPosition(int64_t position)
{
    if (!ValidEntry(mSplit)) {
        return -1;
    }
    return position - mSplit.Files[static_cast<std::size_t>(mSplit.Current)].StartOffset;
}

// Inverse of ToLocalPosition, valid only while Current still names the file the local position
// came from.
int64_t COutputResultsBinSplit::ToGlobalPosition(int64_t position)
{
    if (!ValidEntry(mSplit)) {
        return -1;
    }
    return position + mSplit.Files[static_cast<std::size_t>(mSplit.Current)].StartOffset;
}

// ---------------------------------------------------------------------------------------

COutputResultsBinTesk::COutputResultsBinTesk(const CFreqs& freqs,
                                             const CProgressCounter* counter, bool doAppend,
                                             CFileNameProcessingQuarvel& fileNames)
    : COutputResultsBinSplit(freqs, counter, doAppend, fileNames)
{
}

// The order, the types and the logarithmic flags here are the record format. ReadExtension repeats
// them one for one, so a change to either needs the same change in the other.
void COutputResultsBinTesk::WriteExtension(const CLineResult& result)
{
    const auto* tesk = dynamic_cast<const CLineResultTesk*>(&result);
    if (tesk == nullptr) {
        ThrowRange("COutputResultsBinTesk.WriteExtension");
    }
    CBinWriter out = Writer();
    out.Single(tesk->mCosEmission);
    out.Single(tesk->mLesbb);
    out.Single(tesk->mCharFreq);
    out.I32(tesk->mTrajectoryIndex);
    out.Single(tesk->mLateralTime1);
    out.Single(tesk->mLateralTime2);
    out.Single(tesk->mLateralValue1);
    out.Single(tesk->mLateralValue2);
    out.Single(tesk->mLateralValue3);
    WriteArrCompressed(out, tesk->mRockImpulse.Impulse, true);
    WriteArrCompressed(out, tesk->mForestImpulse.Impulse, true);
    out.Single(tesk->mEventTime);
    WriteArrCompressed(out, tesk->mAlateral, false);
    WriteArrCompressed(out, tesk->mAbottom, false);
    WriteArrCompressed(out, tesk->mAtransm, false);
    WriteArrCompressed(out, tesk->mAbuild, false);
}

// ReadExtension accepts only this type, so records must be read into results made here.
std::unique_ptr<CLineResult> COutputResultsBinTesk::NewResult()
{
    return std::make_unique<CLineResultTesk>();
}

bool COutputResultsBinTesk::ReadExtension(CLineResult& result)
{
    auto* tesk = dynamic_cast<CLineResultTesk*>(&result);
    if (tesk == nullptr) {
        return false;
    }
    CBinReader in = Reader();
    // && evaluates left to right and stops at the first failed read, which keeps the fields in
    // file order. After a false return the fields before the failure already hold new values.
    return in.Single(tesk->mCosEmission) && in.Single(tesk->mLesbb) &&
           in.Single(tesk->mCharFreq) && in.I32(tesk->mTrajectoryIndex) &&
           in.Single(tesk->mLateralTime1) && in.Single(tesk->mLateralTime2) &&
           in.Single(tesk->mLateralValue1) && in.Single(tesk->mLateralValue2) &&
           in.Single(tesk->mLateralValue3) &&
           ReadArrCompressed(in, tesk->mRockImpulse.Impulse, true) &&
           ReadArrCompressed(in, tesk->mForestImpulse.Impulse, true) &&
           in.Single(tesk->mEventTime) && ReadArrCompressed(in, tesk->mAlateral, false) &&
           ReadArrCompressed(in, tesk->mAbottom, false) &&
           ReadArrCompressed(in, tesk->mAtransm, false) &&
           ReadArrCompressed(in, tesk->mAbuild, false);
}

// Estimates in kilobytes, returns bytes. For s = 10, r = 100, m = 1: (1078 * 10 + 4) * 100 / 1000
// = 1078.4, divided by 1.6 gives 674, so 674000 is returned.
int64_t ExpectedBinarySize(int64_t s, int64_t r, int64_t m, bool& overLarge, bool& overLargeRaw)
{
    constexpr float cLimit = 4294497.0F;
    float x = ((static_cast<float>(m) * 777.0F + 301.0F) * static_cast<float>(s) + 4.0F) *
              static_cast<float>(r) / 1000.0F;
    // Tested before the division by 1.6, overLarge after it, so a size can exceed the limit raw
    // and still pass reduced.
    overLargeRaw = x > cLimit;
    x = x / 1.6F;
    overLarge = x > cLimit;
    const int64_t kilobytes = RoundHalfEven(x);
    // Guards the multiplication by 1000 below against signed overflow.
    if (kilobytes > std::numeric_limits<int64_t>::max() / 1000) {
        ThrowRange("ExpectedBinarySize");
    }
    return kilobytes * 1000;
}
