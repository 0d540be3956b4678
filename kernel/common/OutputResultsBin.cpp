// Per-mode binary result stream, its compressed arrays and the index.
#include "kernel/common/OutputResultsBin.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <ostream>

#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"
#include "kernel/common/BinaryStream.h"
#include "kernel/common/RunIntermediates.h"
#include "platform/FdStreamBuf.h"
#include "platform/Paths.h"
#include "platform/StopPoint.h"
#include "platform/TempFiles.h"

namespace {

// Codes below this are runs of zeros: -30000 - k stands for k zeros.
constexpr int32_t cRunBase = -30000;
// The longest run one 16-bit code can hold (-32768).
constexpr int32_t cLongestRun = 2768;
constexpr int32_t cLowestCode = -29999;
constexpr int32_t cHighestCode = 32759;

template <class T>
void WriteCompressed(CBinWriter& out, const std::vector<T>& values, bool logarithmic,
                     bool doublePrecision)
{
    if (values.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        ThrowRange("WriteArrCompressed");
    }
    const auto n = static_cast<int32_t>(values.size());
    if (n > cMaxCompressedCount) {
        RunLogWarning(gWarnCountRemaining,
                      Format(doublePrecision ? msg1286 : msg1284, {cMaxCompressedCount, n}));
    }
    out.I32(n);
    std::size_t i = 0;
    while (i < values.size()) {
        if (values[i] == 0) {
            std::size_t run = 0;
            while (i < values.size() && values[i] == 0) {
                ++run;
                ++i;
            }
            // A run longer than one code holds goes out as consecutive codes: the original
            // wrapped such a code into a level and shifted every later value.
            while (run > 0) {
                const auto part = static_cast<int32_t>(std::min<std::size_t>(run, cLongestRun));
                out.I16(static_cast<int16_t>(cRunBase - part));
                run -= static_cast<std::size_t>(part);
            }
            continue;
        }
        double value = static_cast<double>(values[i]);
        ++i;
        if (std::isnan(value)) {
            ThrowMath("WriteArrCompressed");
        }
        double v = 0.0;
        if (logarithmic) {
            if (value < 0.0) {
                RunLogWarning(gWarnCountRemaining, Format(msg1283, {value}));
                value = 0.0;
            }
            v = value == 0.0 ? cLowestCode : std::log10(value) * 1000.0;
        } else {
            v = value * 100.0;
        }
        int32_t code = 0;
        bool clamped = true;
        if (v <= cRunBase) {
            code = cLowestCode;
        } else if (v >= cHighestCode + 1) {
            code = cHighestCode;
        } else {
            code = static_cast<int32_t>(RoundHalfEven(v));
            clamped = false;
        }
        if (clamped && doublePrecision) {
            RunLogLine(Format(msg1285, {v / 100.0, code / 100.0}));
        }
        out.I16(static_cast<int16_t>(code));
    }
}

template <class T>
bool ReadCompressed(CBinReader& in, std::vector<T>& values, bool logarithmic,
                    bool doublePrecision)
{
    int32_t n = 0;
    if (!in.I32(n)) {
        return false;
    }
    if (n > cMaxCompressedCount || n < 0) {
        RunLogWarning(gWarnCountRemaining,
                      Format(doublePrecision ? msg1289 : msg1287, {cMaxCompressedCount, n}));
    }
    // A negative count sizes nothing: the record is unreadable.
    if (n < 0) {
        return false;
    }
    values.clear();
    // Only what the codes actually deliver is allocated, whatever count the file claims.
    values.reserve(static_cast<std::size_t>(std::min(n, cMaxCompressedCount)));
    const auto count = static_cast<std::size_t>(n);
    while (values.size() < count) {
        int16_t code = 0;
        if (!in.I16(code)) {
            return false;
        }
        if (code < cRunBase) {
            const auto run = static_cast<std::size_t>(cRunBase - code);
            const std::size_t room = count - values.size();
            if (run > room) {
                RunLogWarning(gWarnCountRemaining,
                              Format(doublePrecision ? msg1290 : msg1288,
                                     {n - 1, static_cast<int64_t>(values.size() + run - 1)}));
            }
            values.insert(values.end(), std::min(run, room), T{0});
            continue;
        }
        const double value =
            logarithmic ? std::pow(10.0, code / 1000.0) : static_cast<double>(code) * 0.01;
        values.push_back(static_cast<T>(value));
    }
    return true;
}

// A count, then that many values read by `read`; false on a negative count or a short read.
template <class T>
bool ReadCountedArray(CBinReader& in, bool (CBinReader::*read)(T&), std::vector<T>& values)
{
    int32_t count = 0;
    if (!in.I32(count) || count < 0) {
        return false;
    }
    values.clear();
    for (int32_t i = 0; i < count; ++i) {
        T value{};
        if (!(in.*read)(value)) {
            return false;
        }
        values.push_back(value);
    }
    return true;
}

} // namespace

void WriteArrCompressed(CBinWriter& out, const Asingle& values, bool logarithmic)
{
    WriteCompressed(out, values, logarithmic, false);
}

void WriteSpectrumCompressed(CBinWriter& out, const AReal& values, bool logarithmic)
{
    WriteCompressed(out, values, logarithmic, true);
}

bool ReadArrCompressed(CBinReader& in, Asingle& values, bool logarithmic)
{
    return ReadCompressed(in, values, logarithmic, false);
}

bool ReadSpectrumCompressed(CBinReader& in, AReal& values, bool logarithmic)
{
    return ReadCompressed(in, values, logarithmic, true);
}

namespace {

// Refuses the file open as `fd`, opened by the name `fileName` of an intermediate, unless it is
// the file this run wrote under that name: another file moved there meanwhile (by another
// user, in a folder others may write) would put another run's levels into the results.
void ThrowUnlessWritten(const std::string& fileName, int fd)
{
    if (const int judged = JudgeIntermediate(fileName, fd); judged != 0) {
        throw EInOutError(FileFailureText(FileAction::Read, fileName, judged));
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// Index.

COutputResultsNdx::COutputResultsNdx(int32_t rows, int32_t columns)
    : mRows(rows), mColumns(columns)
{
    if (rows < 0 || columns < 0) {
        ThrowRange("COutputResultsNdx");
    }
    mCells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), -1);
}

void COutputResultsNdx::WriteFile(const std::string& fileName) const
{
    // Written whole beside its name and renamed when complete: no part of an index stays
    // under its name when the disk is full.
    // The temporary is made anew: nothing that stands under a name anyone could foresee is
    // written through. It is put in place in the folder it was made in, or not at all: an
    // index whose folder was moved aside meanwhile fails the run, named.
    platform::CKeptTemporary temporary;
    int error = 0;
    platform::CFdStreamBuf buffer;
    buffer.Attach(temporary.Make(fileName, error));
    if (!buffer.IsOpen()) {
        throw EInOutError(FileFailureText(FileAction::Write, fileName, error));
    }
    std::ostream out(&buffer);
    CBinWriter writer(out);
    for (const int64_t cell : mCells) {
        writer.I64(cell);
    }
    // A full disk shows only here: the index must not be taken for written.
    const bool written = out.good();
    if (!buffer.Close() || !written) {
        temporary.Discard();
        throw EInOutError(FileFailureText(FileAction::Write, fileName, buffer.Error() != 0 ? buffer.Error() : EIO));
    }
    platform::StopAtPointForTests(platform::kStopKernelIndexWritten);
    // The combination reads the index again by its name: only the file put in place here.
    NoteIntermediate(fileName, temporary.Descriptor());
    if (!temporary.Commit()) {
        const int cause = errno;
        ForgetIntermediate(fileName);
        throw EInOutError(FileFailureText(FileAction::Write, fileName, cause));
    }
}

bool COutputResultsNdx::ReadFile(const std::string& fileName)
{
    // Read as every file of the project tree: a pipe under the index's name is no index.
    platform::CBlockFileBuf file;
    if (!file.Open(platform::FindInputFile(fileName))) {
        // An index this run wrote is no mode left out: gone or unreadable, it fails the run.
        if (IsNotedIntermediate(fileName)) {
            throw EInOutError(FileFailureText(FileAction::Read, fileName,
                                              file.Error() == ENOENT ? platform::kTemporaryLostError : file.Error()));
        }
        return false;
    }
    ThrowUnlessWritten(fileName, file.Descriptor());
    std::istream in(&file);
    CBinReader reader(in);
    for (int64_t& cell : mCells) {
        if (!reader.I64(cell)) {
            return false;
        }
    }
    return true;
}

bool COutputResultsNdx::InRange(int32_t row, int32_t column) const
{
    return row >= 0 && row < mRows && column >= 0 && column < mColumns;
}

int64_t COutputResultsNdx::Cell(int32_t row, int32_t column) const
{
    return mCells[Offset(row, column)];
}

void COutputResultsNdx::SetCell(int32_t row, int32_t column, int64_t position)
{
    mCells[Offset(row, column)] = position;
}

std::size_t COutputResultsNdx::Offset(int32_t row, int32_t column) const
{
    if (!InRange(row, column)) {
        ThrowRange("COutputResultsNdx");
    }
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(mColumns) +
           static_cast<std::size_t>(column);
}

// ---------------------------------------------------------------------------------------
// Binary writer and reader.

COutputResultsBin::COutputResultsBin(const CFreqs& freqs, const CProgressCounter* counter,
                                     bool doAppend, CFileNameProcessing& fileNames)
    : COutputResults(NoParameters{}, freqs, counter, doAppend, fileNames)
{
    COutputResultsBin::SetFileName();
}

COutputResultsBin::~COutputResultsBin() = default;

void COutputResultsBin::WriteAll(ALineResult& list)
{
    if (!OpenFile()) {
        throw EInOutError(FileFailureText(FileAction::Write, mFileName, errno));
    }
    try {
        WriteResultList(list);
    } catch (...) {
        CloseStream();
        throw;
    }
    const bool written = mStream->good() && mStream->Close();
    const int cause = mStream->Error();
    mStream = nullptr;
    mOwnStream.reset();
    if (!written) {
        // The file is written in place, source after source: what part of it was written
        // goes, so that no half a result stays under its name.
        platform::DiscardFile(mFileName);
        ForgetIntermediate(mFileName);
        throw EInOutError(FileFailureText(FileAction::Write, mFileName, cause));
    }
}

void COutputResultsBin::WriteHeader() {}

void COutputResultsBin::WriteResultList(ALineResult& list)
{
    if (list.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        ThrowRange("WriteResultList");
    }
    Writer().I32(static_cast<int32_t>(list.size()));
    // Each record is put together in memory and written in one piece; its position is counted
    // from the list's start instead of asked of the stream, which costs a system call.
    int64_t local = mIndexAttached ? static_cast<int64_t>(mStream->tellp()) : 0;
    std::string record;
    for (const auto& result : list) {
        if (mIndexAttached) {
            // A result outside the index would be recorded nowhere (the original wrote
            // outside the cells).
            if (!mIndex->InRange(result->SrcIndex, result->RcvIndex)) {
                ThrowRange("WriteResultList");
            }
            mIndex->SetCell(result->SrcIndex, result->RcvIndex, ToGlobalPosition(local));
        }
        record.clear();
        mRecordBuffer = &record;
        try {
            WriteRecord(*result);
        } catch (...) {
            mRecordBuffer = nullptr;
            throw;
        }
        mRecordBuffer = nullptr;
        mStream->write(record.data(), static_cast<std::streamsize>(record.size()));
        local += static_cast<int64_t>(record.size());
    }
}

void COutputResultsBin::WriteRecord(const CLineResult& result)
{
    CBinWriter out = Writer();
    out.U8(mCompact ? 1 : 0);
    out.Text81(result.SrcName);
    out.I32(result.SrcIndex);
    out.Text81(result.RcvName);
    out.I32(result.RcvIndex);
    out.U8(result.OutOfRange ? 1 : 0);
    out.U8(result.Complete ? 1 : 0);
    WriteExtension(result);
    const bool basic = mFileNames.mOpMode != nullptr && mFileNames.mOpMode->mBasic;
    // BASIC keeps its one situation, whatever the list holds.
    const std::size_t entries =
        basic ? std::min<std::size_t>(1, result.Meteo.size()) : result.Meteo.size();
    out.I32(static_cast<int32_t>(entries));
    for (std::size_t e = 0; e < entries; ++e) {
        const RDremoResultMeteo& entry = result.Meteo[e];
        out.Text81(entry.Name);
        out.I32(static_cast<int32_t>(entry.Results.size()));
        for (const RDremoResult& r : entry.Results) {
            if (mCompact) {
                WriteSpectrumCompressed(out, r.Ages, false);
                WriteSpectrumCompressed(out, r.Afol, false);
                continue;
            }
            for (const AReal* values : {&r.Adiv, &r.Aatm, &r.AgrBa, &r.Afol, &r.Ages,
                                        &r.AatmMeteo, &r.AgrBaMeteo, &r.AfolMeteo,
                                        &r.AgesMeteo}) {
                WriteSpectrumCompressed(out, *values, false);
            }
        }
    }
}

void COutputResultsBin::SetFileName()
{
    mFileName = mFileNames.mDatFile;
}

bool COutputResultsBin::OpenFile()
{
    CloseStream();
    if (mDoAppend) {
        return OpenForAppend(mFileName);
    }
    mOwnStream = std::make_unique<platform::CSharedFileStream>();
    if (!mOwnStream->Open(mFileName, platform::ESharedOpen::Write)) {
        errno = mOwnStream->Error();
        mOwnStream.reset();
        return false;
    }
    mStream = mOwnStream.get();
    return true;
}

void COutputResultsBin::WriteBandColumns() {}

void COutputResultsBin::WriteValueLine(const AReal& values)
{
    CBinWriter out = Writer();
    out.I32(static_cast<int32_t>(values.size()));
    for (const double value : values) {
        out.Double(value);
    }
}

void COutputResultsBin::WriteNumber(double) {}

void COutputResultsBin::AttachIndex(COutputResultsNdx& index)
{
    mIndexAttached = true;
    mIndex = &index;
}

bool COutputResultsBin::OpenForReading(const std::string& fileName, int64_t& position,
                                       ALineResult& list)
{
    if (!OpenAt(fileName, position)) {
        return false;
    }
    const bool read = ReadResultList(position, list);
    CloseStream();
    return read;
}

bool COutputResultsBin::ReadIndexedResult(int32_t source, int32_t receiver,
                                          std::unique_ptr<CLineResult>& result,
                                          int32_t situations, const std::string& fileName)
{
    result = NewResult();
    result->MiniumInit(std::max(situations, 0));
    if (!mIndexAttached || !mIndex->InRange(source, receiver)) {
        return false;
    }
    int64_t position = mIndex->Cell(source, receiver);
    if (position < 0 || !OpenAt(fileName, position)) {
        return false;
    }
    // The file stays open for the next record (OpenForRead reuses it).
    const bool read = ReadRecord(position, *result);
    if (!read) {
        CloseStream();
    }
    return read;
}

void COutputResultsBin::WriteExtension(const CLineResult&) {}

std::unique_ptr<CLineResult> COutputResultsBin::NewResult()
{
    return std::make_unique<CLineResult>();
}

bool COutputResultsBin::ReadRecord(int64_t& position, CLineResult& result)
{
    // The position after every field read, counted from the record's start.
    int64_t start = static_cast<int64_t>(Input().tellg());
    CBinReader in = Reader();
    const auto mark = [&]() {
        position = ToGlobalPosition(start + in.Consumed());
        return true;
    };
    uint8_t compact = 0, outOfRange = 0, complete = 0;
    if (!in.U8(compact) || !mark()) {
        return false;
    }
    mCompact = compact != 0;
    if (!in.Text81(result.SrcName) || !mark() || !in.I32(result.SrcIndex) || !mark() ||
        !in.Text81(result.RcvName) || !mark() || !in.I32(result.RcvIndex) || !mark() ||
        !in.U8(outOfRange) || !mark() || !in.U8(complete) || !mark()) {
        return false;
    }
    result.OutOfRange = outOfRange != 0;
    result.Complete = complete != 0;
    // The extension reads with a reader of its own: start counting again after it.
    if (!ReadExtension(result)) {
        return false;
    }
    start = static_cast<int64_t>(Input().tellg()) - in.Consumed();
    if (!mark()) {
        return false;
    }
    int32_t entries = 0;
    // A negative count would size the list negatively: the record is unreadable.
    if (!in.I32(entries) || entries < 0 || !mark()) {
        return false;
    }
    result.Meteo.clear();
    for (int32_t e = 0; e < entries; ++e) {
        RDremoResultMeteo entry;
        int32_t records = 0;
        if (!in.Text81(entry.Name) || !mark() || !in.I32(records) || records < 0 || !mark()) {
            return false;
        }
        for (int32_t k = 0; k < records; ++k) {
            RDremoResult r = MakeEmptyDremoResult();
            if (mCompact) {
                if (!ReadSpectrumCompressed(in, r.Ages, false) || !mark() ||
                    !ReadSpectrumCompressed(in, r.Afol, false) || !mark()) {
                    return false;
                }
            } else {
                for (AReal* values : {&r.Adiv, &r.Aatm, &r.AgrBa, &r.Afol, &r.Ages,
                                      &r.AatmMeteo, &r.AgrBaMeteo, &r.AfolMeteo,
                                      &r.AgesMeteo}) {
                    if (!ReadSpectrumCompressed(in, *values, false) || !mark()) {
                        return false;
                    }
                }
            }
            entry.Results.push_back(std::move(r));
        }
        result.Meteo.push_back(std::move(entry));
    }
    return true;
}

bool COutputResultsBin::ReadExtension(CLineResult&)
{
    return true;
}

bool COutputResultsBin::ReadResultList(int64_t& position, ALineResult& list)
{
    int32_t count = 0;
    if (!Reader().I32(count)) {
        return false;
    }
    position = ToGlobalPosition(static_cast<int64_t>(Input().tellg()));
    if (count == -1) {
        return true;
    }
    if (count < -1) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<CLineResult> result = NewResult();
        if (!ReadRecord(position, *result)) {
            return false;
        }
        list.push_back(std::move(result));
    }
    return true;
}

bool COutputResultsBin::OpenAt(const std::string& fileName, int64_t position)
{
    return OpenForRead(fileName, ToLocalPosition(position));
}

int64_t COutputResultsBin::ToLocalPosition(int64_t position)
{
    return position;
}

int64_t COutputResultsBin::ToGlobalPosition(int64_t position)
{
    return position;
}

bool COutputResultsBin::ReadRealArray(AReal& values)
{
    CBinReader in = Reader();
    return ReadCountedArray(in, &CBinReader::Double, values);
}

void COutputResultsBin::WriteRawArray(const Asingle& values)
{
    CBinWriter out = Writer();
    out.I32(static_cast<int32_t>(values.size()));
    for (const float value : values) {
        out.Single(value);
    }
}

bool COutputResultsBin::ReadRawArray(Asingle& values)
{
    CBinReader in = Reader();
    return ReadCountedArray(in, &CBinReader::Single, values);
}

bool COutputResultsBin::OpenForAppend(const std::string& fileName)
{
    CloseStream();
    if (fileName.empty()) {
        return false;
    }
    // Added to where it stands, made where none does; never replaced (a file that appears
    // between the two opens is added to as well).
    auto stream = std::make_unique<platform::CSharedFileStream>();
    bool opened = stream->Open(fileName, platform::ESharedOpen::Append);
    bool made = false;
    // A file this run wrote and finds gone is not begun anew: what it held would be lost.
    if (!opened && stream->Error() == ENOENT && !IsNotedIntermediate(fileName)) {
        made = stream->Open(fileName, platform::ESharedOpen::CreateNew);
        opened = made || (stream->Error() == EEXIST && stream->Open(fileName, platform::ESharedOpen::Append));
    }
    if (!opened) {
        errno = stream->Error() == ENOENT && IsNotedIntermediate(fileName) ? platform::kTemporaryLostError
                                                                           : stream->Error();
        return false;
    }
    // Added to only where it is the file this run wrote there (the first open of the run, or
    // one it made, is noted as such): another file moved under the name meanwhile is not.
    if (const int judged = made ? 0 : JudgeIntermediate(fileName, stream->Descriptor()); judged != 0) {
        errno = judged;
        return false;
    }
    NoteIntermediate(fileName, stream->Descriptor());
    stream->seekp(0, std::ios::end);
    if (!stream->good()) {
        errno = stream->Error();
        return false;
    }
    mOwnStream = std::move(stream);
    mStream = mOwnStream.get();
    return true;
}

bool COutputResultsBin::OpenForRead(const std::string& fileName, int64_t local)
{
    if (local < 0) {
        CloseStream();
        return false;
    }
    // Opening the file for every record cost more than reading the record: the file stays
    // open, and the blocks already read serve the next records.
    if (!(mReading && mReadName == fileName && mReadBuffer.Revalidate())) {
        CloseStream();
        if (!mReadBuffer.Open(fileName)) {
            // Results this run wrote are no mode left out: gone or unreadable, they fail the run.
            if (IsNotedIntermediate(fileName)) {
                throw EInOutError(FileFailureText(FileAction::Read, fileName,
                                                  mReadBuffer.Error() == ENOENT ? platform::kTemporaryLostError
                                                                                : mReadBuffer.Error()));
            }
            return false;
        }
        ThrowUnlessWritten(fileName, mReadBuffer.Descriptor());
        mReading = true;
        mReadName = fileName;
    }
    mInput.clear();
    mInput.seekg(static_cast<std::streamoff>(local));
    if (!mInput.good()) {
        CloseStream();
        return false;
    }
    return true;
}

void COutputResultsBin::CloseStream()
{
    if (mStream != nullptr) {
        mStream->Close();
    }
    mStream = nullptr;
    mOwnStream.reset();
    mReadBuffer.Close();
    mInput.clear();
    mReading = false;
    mReadName.clear();
}

CBinWriter COutputResultsBin::Writer()
{
    if (mRecordBuffer != nullptr) {
        return CBinWriter(*mRecordBuffer);
    }
    return CBinWriter(*mStream);
}

CBinReader COutputResultsBin::Reader()
{
    return CBinReader(Input());
}

std::istream& COutputResultsBin::Input()
{
    if (mReading) {
        return mInput;
    }
    return *mStream;
}
