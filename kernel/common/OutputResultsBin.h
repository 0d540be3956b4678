// The per-mode binary result stream and its index. A stream is a sequence of blocks (a 32-bit
// count, then that many records); the index holds, per source and receiver, the stream
// position of the pair's record (-1: none). Band arrays are stored as 16-bit codes (0.01 dB
// linear or 0.001 decades logarithmic) with runs of zeros folded. Little-endian, packed;
// used from one thread at a time.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "kernel/common/OutputResults.h"
#include "platform/BlockFileBuf.h"
#include "platform/FdStreamBuf.h"

class CBinReader;
class CBinWriter;

// Longest array whose zero run still fits one code (the Part's limit, warned about beyond).
inline constexpr int32_t cMaxCompressedCount = 2766;

// The compressed form of an array: count, then codes. Single and double arrays share the
// encoding; `logarithmic` selects the value mapping. The double form logs the clamping of a
// value (msg1285, one uncounted line) and both warn about arrays beyond 2766 values. A NaN
// throws EMathError. Runs of more than 2768 zeros are written as several run codes.
void WriteArrCompressed(CBinWriter& out, const Asingle& values, bool logarithmic);
void WriteSpectrumCompressed(CBinWriter& out, const AReal& values, bool logarithmic);
// Reads what the writers wrote; false on a short read or a negative count (after the
// warning); a run reaching past the count is cut there with a warning.
bool ReadArrCompressed(CBinReader& in, Asingle& values, bool logarithmic);
bool ReadSpectrumCompressed(CBinReader& in, AReal& values, bool logarithmic);

// Record positions of a mode: rows (sources) x columns (receivers) 64-bit cells.
class COutputResultsNdx {
public:
    // Every cell -1. ERangeError for a negative count.
    COutputResultsNdx(int32_t rows, int32_t columns);

    // Creates (replaces) the file with all cells row by row, written beside it and renamed
    // when whole. Throws EInOutError (msgWriteErr, the name and the cause) when it cannot be
    // created or written; the file is then as it was.
    void WriteFile(const std::string& fileName) const;
    // Reads the cells row by row: false for a missing file and when it ends early (the
    // cells read so far keep their new values).
    bool ReadFile(const std::string& fileName);
    bool InRange(int32_t row, int32_t column) const;
    // The cell; ERangeError outside the index.
    int64_t Cell(int32_t row, int32_t column) const;
    void SetCell(int32_t row, int32_t column, int64_t position);

    int32_t Rows() const { return mRows; }
    int32_t Columns() const { return mColumns; }

private:
    std::size_t Offset(int32_t row, int32_t column) const;

    int32_t mRows = 0;
    int32_t mColumns = 0;
    std::vector<int64_t> mCells;
};

class COutputResultsBin : public COutputResults {
public:
    // Names the mode's binary result file; reads no parameters. Nothing is owned.
    COutputResultsBin(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                      CFileNameProcessing& fileNames);
    ~COutputResultsBin() override;

    // Appends one block with the list. Throws EInOutError (msgWriteErr, the file and the
    // cause) when the file cannot be opened or a write or the close fails, and removes the
    // file then; ERangeError for a result outside the attached index.
    void WriteAll(ALineResult& list) override;
    void WriteHeader() override;
    void WriteResultList(ALineResult& list) override;
    void SetFileName() override;
    bool OpenFile() override;
    void WriteBandColumns() override;
    // Count and the values as raw 8-byte reals.
    void WriteValueLine(const AReal& values) override;
    void WriteNumber(double value) override;

    // ---- Appended slots, in their order ----

    virtual void AttachIndex(COutputResultsNdx& index);
    // Reads one block at `position` (moved behind what was read) into `list`.
    virtual bool OpenForReading(const std::string& fileName, int64_t& position,
                                ALineResult& list);
    // The record of a pair: `result` is a new initialised result in every case; false when
    // there is none or it cannot be read. The file stays open, with the blocks read so
    // far, for the next call (records are read in any order) until CloseFile, a read of
    // another file, any write through this object or the object's end; a file rewritten in
    // place meanwhile (another size or modification time) is read anew.
    virtual bool ReadIndexedResult(int32_t source, int32_t receiver,
                                   std::unique_ptr<CLineResult>& result, int32_t situations,
                                   const std::string& fileName);
    virtual void WriteExtension(const CLineResult& result);
    virtual std::unique_ptr<CLineResult> NewResult();
    virtual bool ReadRecord(int64_t& position, CLineResult& result);
    virtual bool ReadExtension(CLineResult& result);
    virtual bool ReadResultList(int64_t& position, ALineResult& list);
    virtual bool OpenAt(const std::string& fileName, int64_t position);
    virtual int64_t ToLocalPosition(int64_t position);
    virtual int64_t ToGlobalPosition(int64_t position);
    virtual bool ReadRealArray(AReal& values);
    virtual void WriteRawArray(const Asingle& values);
    virtual bool ReadRawArray(Asingle& values);

    bool IndexAttached() const { return mIndexAttached; }
    // Closes the file kept open by ReadIndexedResult (or whatever stream is open): before
    // the file is written, renamed or deleted by anyone else.
    void CloseFile() { CloseStream(); }

protected:
    // Writes one record at the stream's position.
    void WriteRecord(const CLineResult& result);
    // Opens `fileName` for appending at its end (creating it) into mOwnStream. False with
    // errno the cause when it cannot be opened.
    bool OpenForAppend(const std::string& fileName);
    // Opens `fileName` for reading at `local`; the file still open from an earlier read of
    // the same name is reused.
    bool OpenForRead(const std::string& fileName, int64_t local);
    // Closes the written stream and the read file.
    void CloseStream();
    // The writer on the current stream, the reader on the read file (or, when none is open,
    // on the current stream).
    CBinWriter Writer();
    CBinReader Reader();
    std::istream& Input();

    // The stream in use, owned by mOwnStream; opened as every file of the output folders
    // (platform/SharedFiles.h).
    platform::CSharedFileStream* mStream = nullptr;
    // While WriteResultList puts a record together: the buffer Writer() appends to.
    std::string* mRecordBuffer = nullptr;
    std::unique_ptr<platform::CSharedFileStream> mOwnStream;
    bool mIndexAttached = false;
    COutputResultsNdx* mIndex = nullptr;
    // The file open for reading, kept with its blocks between reads; mReadName is its
    // name while mReading.
    platform::CBlockFileBuf mReadBuffer;
    std::istream mInput{&mReadBuffer};
    bool mReading = false;
    std::string mReadName;
};
