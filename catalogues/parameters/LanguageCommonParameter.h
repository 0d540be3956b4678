// The parameter catalogue of the front end: every key that the kernels of the product family
// read from a parameter file, with its unit, the products that use it, the defaults and a help
// text. It checks a parameter file against the keys and writes the default parameter file.
// Products: 0 railway noise, 1 shooting noise, 2 aircraft noise. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CFileValues;

constexpr int32_t kProductRailway = 0;
constexpr int32_t kProductShooting = 1;
constexpr int32_t kProductAircraft = 2;

// One catalogue entry.
struct RParam {
    // The key as written in a parameter file, for example "MaxDistance".
    std::string Key;
    // The unit ("m", "dB", "%", "mBar", "Rayl", "rad", "Hz", "s", "°C" with "°" one byte),
    // empty for none.
    std::string UnitText;
    // By product: true when the product uses the key.
    std::array<bool, 3> UsedBy{};
    // Four values per product, products in the order railway, shooting, aircraft; within a
    // product: first value, default, third value, fourth value. Only the defaults are read.
    std::array<double, 12> Values{};
    // German, French and Italian help text; lines separated by CR LF.
    std::vector<std::string> Help;

    // The default of a product (0..2).
    double Default(int32_t product) const { return Values[static_cast<size_t>(product) * 4 + 1]; }
};
using AParam = std::vector<RParam>;

// The check state of one key.
struct RCheck {
    std::string Key;
    // The value read; 0 while the key has not been found.
    double Value = 0.0;
    // How many times the key occurs in the file.
    int32_t Count = 0;
    // The lookup count of the file element; carried, not shown.
    int32_t Lookups = 0;
    // By product: set when a value read for the key equals that product's default.
    std::array<bool, 3> EqualsDefault{};
    // A key of the file that the catalogue does not know.
    bool Unknown = false;
};
// The catalogue entries first, index for index with AParam, then the unknown keys of the
// file in the order of their first occurrence.
using ACheck = std::vector<RCheck>;

class CLanguageCommonParams {
public:
    // Builds the catalogue (InitKeys); no file.
    CLanguageCommonParams();
    ~CLanguageCommonParams();
    CLanguageCommonParams(const CLanguageCommonParams&) = delete;
    CLanguageCommonParams& operator=(const CLanguageCommonParams&) = delete;

    // Reads the file into a new CFileValues in place of the current one. A missing or
    // unreadable file gives false and leaves the catalogue without a file (the reader has
    // written its console line for a missing file). True also for a file without keys.
    bool LoadRawParams(const std::string& fileName);
    // Takes a file already read; the catalogue owns it from then on. Meant for a catalogue
    // without a file: a previous one is replaced.
    void SetRawParams(std::unique_ptr<CFileValues> rawParams);

    // Counts every element of the file against the catalogue (key case of a-z ignored) and
    // appends the keys it does not know. Adds to the counts without clearing them: run it once.
    // False when there is no file; nothing changes then.
    bool Check();

    // The first key of the check list whose count is above 1 (catalogue keys first, then the
    // unknown ones); empty when there is none. The empty key of list continuations is no
    // doubled key and is passed over.
    std::string DuplicateKey() const;
    // The first catalogue key of the railway, shooting or aircraft product whose count is 0;
    // empty when there is none. Unknown keys are never named.
    std::string PrunaKeyNotFound() const;
    std::string TeskKeyNotFound() const;
    std::string VoskKeyNotFound() const;
    // No shooting-noise key missing and no key doubled.
    bool QuarvelParamsOK() const;
    // Index in the check list of the key, trimmed (codes 0 to 32) and compared with a-z
    // upper-cased; -1 when absent.
    int32_t NdxFrom(std::string_view key) const;

    // Writes the default parameter file of a product: one line per catalogue entry, "key",
    // five blanks, the default ("%g"), one blank and the unit for an entry the product uses,
    // an empty line for one it does not use, CR LF line ends, Windows-1252. Any product number
    // other than 0, 1 and 2 writes the line "Error" for every entry and still gives true.
    // The file is written beside its name and put in place whole. False when it cannot be
    // created or put in place (errno tells why; nothing written); throws EInOutError
    // (the file and the cause) when a write fails after that, the file that was there staying.
    bool WriteDefaultParameters(const std::string& fileName, int32_t product) const;

    // Appends one entry. The twelve value texts (railway first, default, third, fourth, then
    // shooting, then aircraft) are converted as numbers; a text that does not convert
    // completely gives the integer of the digits before the first character that does not
    // fit ("1,2,3" gives 1, "-" and "0..3" give 0). Help texts: German, French, Italian.
    // The entry gets an empty check state at its index, before any unknown keys.
    void Add(const std::string& key, bool railway, bool shooting, bool aircraft, const std::string& unitText,
             const std::array<std::string, 12>& valueTexts, const std::string& helpGerman,
             const std::string& helpFrench, const std::string& helpItalian);

    // The file under examination; null when none is loaded.
    const CFileValues* RawParams() const { return mRawParams.get(); }
    const AParam& Params() const { return mParams; }
    const ACheck& CheckList() const { return mCheck; }

private:
    void InitKeys();
    void InitKeysInOut();
    void InitKeysCommon1a();
    void InitKeysCommon1b();
    void InitKeysRTandReflect();
    void InitKeysForestRock();
    void InitKeysPruna();
    void InitKeysTesk();
    void InitKeysVosk();
    std::string KeyNotFound(int32_t product) const;

    std::unique_ptr<CFileValues> mRawParams;
    AParam mParams;
    ACheck mCheck;
};
