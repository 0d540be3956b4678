// The parameter file: a stream of words in which every number makes an element whose key is
// the word before it. Read once by the constructor into a list of key-value elements, then
// answered by typed lookups by key (case of a-z ignored).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"

// One number of the parameter file.
struct RfileValuesElement {
    // The key as written; empty for a list continuation (a number without a key before it).
    std::string key;
    double value = 0.0;
    // Successful lookups of this element; 0 after reading.
    int32_t count = 0;
};

using AFileValuesElement = std::vector<RfileValuesElement>;

class CFileValues {
public:
    // Reads the whole file (looked up as every input file). Words are separated by TAB, LF,
    // CR and blank; a word that converts as a number (with "," taken as ".") makes an
    // element keyed by the word read just before it (none when that was the previous number
    // or there was none); the rest of the number's line is ignored. A word of two or more
    // characters beginning with "//" or "#" is a comment: the rest of its line is skipped,
    // but the word still stands as the key of a number that follows. Line ends may be
    // CR LF, LF or CR. `anyRead` tells whether at least one element was read.
    // A missing file writes msg1113 with the name on the console and throws EInOutError
    // with the same text; a file that cannot be read throws EInOutError.
    CFileValues(const std::string& fileName, bool& anyRead);

    // The first element whose key, upper-cased, equals the trimmed upper-cased key (an empty
    // key finds the first list continuation): its value, one more in its count, and the
    // last index set to it. Not found: false, value 0 (false for bool), last index kept.
    // Several threads may look up at once.
    bool Search(const std::string& key, double& value);
    // The value in single precision. Throws EMathError when it lies beyond the single range.
    bool Search(const std::string& key, float& value);
    // The value rounded halves to even. Throws ERangeError naming the key when the rounded
    // value does not fit 32 bits.
    bool Search(const std::string& key, int32_t& value);
    // True when the value rounded halves to even is not 0 (0.5 gives false, 0.6 true).
    bool Search(const std::string& key, bool& value);
    // The value followed by the values of the list continuations directly after it, up to
    // the next element with a key. Not found: false and the single value 0.
    bool Search(const std::string& key, AReal& values);

    // The elements in file order.
    const AFileValuesElement& GetList() const { return mElements; }
    // The file name as given to the constructor.
    const std::string& GetFilePathName() const { return mFileName; }
    // Index of the element found by the last successful lookup; 0 before any. Read it while
    // no other thread looks up.
    int32_t LastIndex() const { return mLastIndex; }

    // Writes every element as a line "key value" ("%s %g", CR LF; a list continuation as a
    // blank and its value). With `markThreadCount` the key MaxThreads (any case) is written
    // as "MaxThreads 0 (n)", which reads back as 0. False when the file cannot be created;
    // throws EInOutError when a write fails after that.
    bool WriteParametersTo(const std::string& fileName, bool markThreadCount) const;
    // The lines WriteParametersTo writes, without their line ends.
    Astring ParameterLines(bool markThreadCount) const;

    // A key that occurs twice (case of a-z ignored): of the earliest element with a later
    // twin, the key of that first later twin in its own spelling. Empty when none.
    std::string DuplicateKey() const;

private:
    // Index of the first element whose upper-case key equals the trimmed upper-cased `key`,
    // counted as a lookup; -1 when there is none.
    int64_t Find(const std::string& key);

    std::string mFileName;
    AFileValuesElement mElements;
    // mElements' keys upper-cased, index for index.
    std::vector<std::string> mUpperKeys;
    int32_t mLastIndex = 0;
};
