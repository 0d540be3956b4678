// The result writers of a calculation mode: the writer base with its slots and the detail
// table of all attenuation spectra, the summary tables per mode (BASIC, METEO, REFLECT,
// FOREST) keyed by five identifier columns, and the relevance-flag file. Text is
// Windows-1252 with CR LF and "." as decimal separator. Used from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/DremoRecords.h"
#include "foundation/TextFile.h"
#include "foundation/aku1.h"
#include "platform/SharedFiles.h"

class CFileNameProcessing;
class CFreqs;
class CProgressCounter;
class CSourceInputs;

using ALineResult = std::vector<std::unique_ptr<CLineResult>>;

class COutputResults {
public:
    // The detail writer of the mode: reads OutputDbPrecision, MaxDistance, OutSuppressDb and
    // OutSuppressBelow (EInOutError msgParamLacks with the first missing key) and names the
    // mode's text result file. `counter` and `inputs` may be null; none is owned.
    COutputResults(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                   CFileNameProcessing& fileNames, const CSourceInputs* inputs);
    virtual ~COutputResults();
    COutputResults(const COutputResults&) = delete;
    COutputResults& operator=(const COutputResults&) = delete;

    // ---- Slots, in their order ----

    // Compact records: only the total arrays.
    virtual void Enable();
    // Clears the too-weak flag of every result (the summary writers mark by relevance).
    virtual void MarkWeakResults(ALineResult& list);
    // Opens the file, writes the list and closes it. Throws EInOutError (msgWriteErr and the
    // file name) when the file cannot be opened or a write or the close fails: results are
    // never lost silently.
    virtual void WriteAll(ALineResult& list);
    virtual void BeforeWrite();
    // The program-info block with the title, the counter's start and the file name.
    virtual void WriteHeader();
    // The five key columns of a result.
    virtual void WriteSeparator(const CLineResult& result);
    // The detail table of the list.
    virtual void WriteResultList(ALineResult& list);
    // The file := the mode's text result name.
    virtual void SetFileName();
    // Creates the file, or with mDoAppend opens an existing one at its end (a missing one
    // is created and gets the header); false on any error.
    virtual bool OpenFile();
    // Per band: TAB, prefix, the frequency in the caption width without decimals, suffix.
    virtual void BandColumnsText(const std::string& prefix, const std::string& suffix,
                                 std::string& text);
    // Eight blanks and the band captions with " Hz".
    virtual void WriteBandColumns();
    // A TAB before every value, each as WriteNumber writes it.
    virtual void WriteValueLine(const AReal& values);
    virtual void WriteNumber(double value);
    virtual void WriteLineBreak();

    // "%7.<precision>f"; below -500 as -500, not a number as "NaN" in 7 characters.
    std::string FormatValue(double value) const;

    const CFreqs& mFreqs;
    CFileNameProcessing& mFileNames;
    const CProgressCounter* mCounter = nullptr;
    std::string mFileName;
    bool mDoAppend = false;
    bool mCompact = false;

protected:
    // For the binary writers: no parameter is read and no file named here.
    struct NoParameters {};
    COutputResults(NoParameters, const CFreqs& freqs, const CProgressCounter* counter,
                   bool doAppend, CFileNameProcessing& fileNames);

    // Writes text to the open table, failing with EInOutError as WriteAll does.
    void Put(const std::string& text);
    // One value line: caption, then the values.
    void WriteCaptionLine(const std::string& caption, const AReal& values);
    // Closes the table; EInOutError naming the file when the close fails.
    void CloseTable();

    TextFile mText;
    int32_t mPrecision = 2;
    double mMaxDistance = 0.0;
    double mSuppressDb = -1.0;
    double mSuppressBelow = -1000.0;
    const CSourceInputs* mInputs = nullptr;
    int32_t mCaptionWidth = 4;
};

// The summary table of BASIC (during METEO its "MeteoBasis" table): one row per result with
// the five key columns and the values of every BASIC level; too-weak and beyond-distance
// results are left out. The subclasses change the file, the captions and the values.
class COutputBASIC : public COutputResults {
public:
    COutputBASIC(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                 CFileNameProcessing& fileNames, const CSourceInputs* inputs);

    // Relevance marking over the source inputs' day and night emissions: every result is
    // marked too weak, then the strongest ones, down to the suppression margin and floor,
    // are cleared again.
    void MarkWeakResults(ALineResult& list) override;
    // Notes the level count of the list's first result for the captions, then as the base.
    void WriteAll(ALineResult& list) override;
    // The caption line: key captions, then the band columns of every level.
    void WriteHeader() override;
    void WriteResultList(ALineResult& list) override;
    void SetFileName() override;

protected:
    // The band-column prefixes for `levels` levels; empty (and the warning text set) for a
    // count the table does not know.
    virtual Astring LevelPrefixes(int32_t levels, std::string& warning) const;
    // The values of one result's row, in column order.
    virtual AReal RowValues(const CLineResult& result) const;
    // The attenuation per band of one level of a result for the relevance energies; `night`
    // picks the night emissions' counterpart where the mode has one.
    virtual const AReal* LevelAttenuation(const CLineResult& result, std::size_t level,
                                          bool night) const;
    // Per band: TAB, prefix and the rounded nominal frequency in four digits.
    std::string PrefixColumns(const std::string& prefix) const;

    int32_t mLevelCount = 0;
};

class COutputMETEO : public COutputBASIC {
public:
    COutputMETEO(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                 CFileNameProcessing& fileNames, const CSourceInputs* inputs);
    void SetFileName() override;

protected:
    Astring LevelPrefixes(int32_t levels, std::string& warning) const override;
    // Day, evening and night in turn, per level: the meteo level minus the BASIC level
    // (EMathError "jstd" for different lengths).
    AReal RowValues(const CLineResult& result) const override;
    const AReal* LevelAttenuation(const CLineResult& result, std::size_t level,
                                  bool night) const override;
};

class COutputREFLECT : public COutputBASIC {
public:
    COutputREFLECT(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                   CFileNameProcessing& fileNames, const CSourceInputs* inputs);
    void SetFileName() override;

protected:
    Astring LevelPrefixes(int32_t levels, std::string& warning) const override;
    AReal RowValues(const CLineResult& result) const override;
    const AReal* LevelAttenuation(const CLineResult& result, std::size_t level,
                                  bool night) const override;
};

class COutputFOREST : public COutputREFLECT {
public:
    COutputFOREST(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                  CFileNameProcessing& fileNames, const CSourceInputs* inputs);
    void SetFileName() override;

protected:
    AReal RowValues(const CLineResult& result) const override;
    const AReal* LevelAttenuation(const CLineResult& result, std::size_t level,
                                  bool night) const override;
};

// Relevance flags, 32 to a little-endian word, the first flag of each word in bit 0.
class CFlagFile {
public:
    // Deletes an existing file and starts an empty word; the file is made at the first word
    // and written through that one open.
    void Open(const std::string& fileName);
    // Adds one flag; a full word is appended to the file. False when that append failed.
    bool Add(bool flag);
    // Appends a partial word (nothing when no flag is pending). False when that failed.
    bool Finish();

private:
    bool AppendWord();

    std::string mFileName;
    platform::CFileDescriptor mFile;
    uint32_t mWord = 0;
    int32_t mCount = 0;
};

