// Reading the weapon database and evaluating the muzzle-blast directivity.

#include "acoustics/TeskDatabase.h"

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectText.h"
#include "formats/WlpData.h"
#include "foundation/AkuFast.h"
#include "foundation/GetLine.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/procs.h"

namespace {

// Frees the line reader when ReadTesk ends, also through an exception.
class ReaderScope {
public:
    // Binds to the owner's pointer itself, not to a reader, so the scope can be set up while the
    // pointer is still empty.
    explicit ReaderScope(std::unique_ptr<CGetLine>& reader) : mReader(reader) {}
    ~ReaderScope() { mReader.reset(); }
    ReaderScope(const ReaderScope&) = delete;
    ReaderScope& operator=(const ReaderScope&) = delete;

private:
    std::unique_ptr<CGetLine>& mReader;
};

// A value of the database by the one number rule: what is no number, or not given, fails.
bool ToInt(const std::string& text, int32_t& value)
{
    return ReadCellWhole(text, value) == EProjectNumber::Number;
}

// Callers set their outputs back to 0 on failure and do not rely on what a failed conversion
// leaves in `value`.
bool ToDouble(const std::string& text, double& value)
{
    return ReadCellNumber(text, value) == EProjectNumber::Number;
}

[[noreturn]] void ThrowLength(const char* keyword, const std::string& id)
{
    throw ERangeError(Format(msg4006, {keyword, id}));
}

// The muzzle-blast row (spectrum or coefficient) that is too short for `band`, or nullptr
// when all six reach it.
const char* ShortCoefficientRow(const RTeskInput& w, std::size_t band)
{
    // The order decides which keyword is reported when several rows are short: with LE and C both
    // too short, the message names LE.
    const std::pair<const char*, const AReal*> rows[] = {{"LE", &w.Le},   {"A", &w.CoefA},
                                                         {"B", &w.CoefB}, {"C", &w.CoefC},
                                                         {"D", &w.CoefD}, {"E", &w.CoefE}};
    for (const auto& [keyword, row] : rows) {
        if (row->size() <= band)
            return keyword;
    }
    return nullptr;
}

} // namespace

CTeskDatabase::CTeskDatabase() = default;
CTeskDatabase::~CTeskDatabase() = default;

bool CTeskDatabase::ReadFields(const std::string& key, int32_t count, Astring& fields,
                               std::string& err)
{
    std::string line;
    // mLine is empty outside ReadTesk, so a ReadTo call made then fails with msg4000, just as at
    // the end of the file.
    if (mLine == nullptr || !mLine->GetLineSkipComments(line)) {
        err = msg4000.Text();
        return false;
    }
    // The ReadTo overloads index up to field count - 1 without a size test, so they depend on
    // getting `count` entries here. Field 0 is the keyword.
    fields = count < 0 ? FieldsFrom(line, false) : FieldsFrom(line, 0, count, false);
    const std::string keyword = UpperCase(fields.empty() ? std::string() : fields[0]);
    // Only the keyword from the file is upper-cased; `key` must already be in capitals to match.
    if (keyword != key) {
        err = keyword;
        // Each keyword mismatch sets the flag anew, while the end of the file leaves it as it was.
        // ReadTesk uses it to tell a closing END from a misplaced line.
        mEndMet = keyword == "END";
        return false;
    }
    return true;
}

bool CTeskDatabase::ReadTo(int32_t& value, const std::string& key, std::string& err)
{
    value = 0;
    Astring f;
    if (!ReadFields(key, 2, f, err))
        return false;
    if (!ToInt(f[1], value)) {
        value = 0;
        err = msg4001.Text();
        return false;
    }
    return true;
}

bool CTeskDatabase::ReadTo(int32_t& a, int32_t& b, int32_t& c, const std::string& key,
                           std::string& err)
{
    a = b = c = 0;
    Astring f;
    if (!ReadFields(key, 4, f, err))
        return false;
    if (!ToInt(f[1], a) || !ToInt(f[2], b) || !ToInt(f[3], c)) {
        // The first values may have been converted before a later one failed; resetting all three
        // keeps a half-read line from being used.
        a = b = c = 0;
        err = msg4001.Text();
        return false;
    }
    return true;
}

bool CTeskDatabase::ReadTo(double& x, double& y, const std::string& key, std::string& err)
{
    x = y = 0;
    Astring f;
    if (!ReadFields(key, 3, f, err))
        return false;
    if (!ToDouble(f[1], x) || !ToDouble(f[2], y)) {
        x = y = 0;
        err = msg4001.Text();
        return false;
    }
    return true;
}

bool CTeskDatabase::ReadTo(std::string& text, const std::string& key, std::string& err)
{
    text.clear();
    Astring f;
    if (!ReadFields(key, 2, f, err))
        return false;
    text = f[1];
    return true;
}

bool CTeskDatabase::ReadTo(AReal& values, const std::string& key, std::string& err)
{
    values.clear();
    Astring f;
    if (!ReadFields(key, -1, f, err))
        return false;
    // A matched keyword means at least one field, so the size cannot wrap below 0. A line holding
    // the keyword alone gives an empty row and succeeds; CheckLengths decides later whether that
    // is allowed. The values go into a local row first, so `values` stays empty when one of them
    // fails.
    AReal read(f.size() - 1);
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (!ToDouble(f[i], read[i - 1])) {
            err = msg4001.Text();
            return false;
        }
    }
    values = std::move(read);
    return true;
}

void CTeskDatabase::ReadWeapon()
{
    // The reference stays valid because nothing in this method adds to mWeapons.
    RTeskInput& w = mWeapons.back();
    std::string err;
    // A failing line names the keyword expected, the one before it and what was found.
    const auto expect = [&](bool ok, const char* keyword, const char* before) {
        if (!ok)
            throw EInOutError(Format(msg4004, {keyword, before, err, w.ID}));
    };
    const bool idRead = ReadTo(w.ID, "ID", err);
    // Kept before the next line overwrites the spelling with capitals.
    w.IDAsWritten = w.ID;
    w.ID = UpperCase(w.ID);
    expect(idRead, "ID", "CAT-NR");
    // Each call consumes one line, so the order of the calls is the order of lines the file must
    // have. The third argument only serves the error message.
    expect(ReadTo(w.NameGe, "NAME_GE", err), "NAME_GE", "ID");
    expect(ReadTo(w.NameFr, "NAME_FR", err), "NAME_FR", "NAME_GE");
    expect(ReadTo(w.NameIt, "NAME_IT", err), "NAME_IT", "NAME_FR");
    expect(ReadTo(w.Origin, "ORIGIN", err), "ORIGIN", "NAME_IT");
    expect(ReadTo(w.CommentGe, "COMMENT_GE", err), "COMMENT_GE", "ORIGIN");
    expect(ReadTo(w.CommentFr, "COMMENT_FR", err), "COMMENT_FR", "COMMENT_GE");
    expect(ReadTo(w.CommentIt, "COMMENT_IT", err), "COMMENT_IT", "COMMENT_FR");
    expect(ReadTo(w.Balv, "BALV", err), "BALV", "COMMENT_IT");
    if (w.Balv < 0 || w.Balv > 2)
        throw EInOutError(Format(msg4005, {w.ID}));
    // A second BALV line follows the mode, and its layout depends on it: two real numbers for mode
    // 2, three whole numbers for modes 0 and 1. The mode must therefore be checked before this
    // line is read.
    if (w.Balv == 2)
        expect(ReadTo(w.V0, w.Decel, "BALV", err), "BALV", "BALV");
    else
        expect(ReadTo(w.BalId1, w.BalId2, w.BalId3, "BALV", err), "BALV", "BALV");
    expect(ReadTo(w.Shllws, "SHLLWS", err), "SHLLWS", "BALV");
    expect(ReadTo(w.Freq, "FREQ", err), "FREQ", "SHLLWS");
    expect(ReadTo(w.Msp, "MSP", err), "MSP", "FREQ");
    // Another MSP would skip the muzzle-blast rows here while the kernel's inputs make a
    // muzzle-blast event for any MSP above 0: refused while reading.
    if (w.Msp != 0 && w.Msp != 1)
        throw EInOutError(Format(msg4337, {w.ID}));
    // For Msp 0 the next line must already be DSP; an LE line there would fail as an unexpected
    // keyword.
    if (w.Msp == 1) {
        expect(ReadTo(w.Le, "LE", err), "LE", "MSP");
        expect(ReadTo(w.CoefA, "A", err), "A", "LE");
        expect(ReadTo(w.CoefB, "B", err), "B", "A");
        expect(ReadTo(w.CoefC, "C", err), "C", "B");
        expect(ReadTo(w.CoefD, "D", err), "D", "C");
        expect(ReadTo(w.CoefE, "E", err), "E", "D");
    }
    expect(ReadTo(w.Dsp, "DSP", err), "DSP", w.Msp == 1 ? "E" : "MSP");
}

void CTeskDatabase::CheckLengths(const RTeskInput& w, int32_t nBands) const
{
    // The 1 kHz test reads the FREQ row: an empty one is refused here already.
    if (w.Freq.empty())
        ThrowLength("FREQ", w.ID);
    const std::pair<const char*, const AReal*> rows[] = {
        {"FREQ", &w.Freq}, {"LE", &w.Le},   {"A", &w.CoefA}, {"B", &w.CoefB},
        {"C", &w.CoefC},   {"D", &w.CoefD}, {"E", &w.CoefE}, {"DSP", &w.Dsp}};
    for (const auto& [keyword, row] : rows) {
        // Empty rows pass, as they must for a weapon with Msp 0, whose muzzle-blast rows were
        // never read. With 24 bands a row of 23 values is refused.
        if (!row->empty() && static_cast<int64_t>(row->size()) != nBands)
            ThrowLength(keyword, w.ID);
    }
}

void CTeskDatabase::ReadTesk(const std::string& fileName, int32_t nBands, int32_t idx1k)
{
    // Tested before the list is cleared, so a missing file leaves the weapons of an earlier read
    // in place.
    if (!InputFileExists(fileName))
        throw EInOutError(msg4002.Text() + fileName);
    ReaderScope scope(mLine);
    mLine = std::make_unique<CGetLine>(fileName);
    mWeapons.clear();
    mEndMet = false;
    mComplete = 0;
    while (true) {
        if (gDebugMark != nullptr)
            gDebugMark->Increment();
        int32_t catNr = 0;
        std::string err;
        if (!ReadTo(catNr, "CAT-NR", err)) {
            if (!mEndMet)
                throw EInOutError(msg4003.Text() + err);
            // END need not finish the file: if a CAT-NR line follows it, reading goes on with that
            // weapon; otherwise the list is finished.
            if (!ReadTo(catNr, "CAT-NR", err))
                break;
        }
        // The entry is appended first because ReadWeapon fills the last one. If a later step
        // throws, it stays in the list, and mComplete, raised only after both checks, does not
        // count it.
        mWeapons.emplace_back();
        mWeapons.back().CatNr = catNr;
        ReadWeapon();
        CheckLengths(mWeapons.back(), nBands);
        CrashFreqIndex(static_cast<int32_t>(mWeapons.size()) - 1, idx1k);
        ++mComplete;
    }
}

// Stored IDs are already in capitals, so only `name` is converted. Of duplicate IDs the first
// wins, and `index` is left unchanged when nothing matches.
bool CTeskDatabase::ArmIDfrom(const std::string& name, int32_t& index) const
{
    const std::string id = UpperCase(name);
    for (std::size_t i = 0; i < mWeapons.size(); ++i) {
        if (mWeapons[i].ID == id) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

const RTeskInput& CTeskDatabase::Weapon(int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mWeapons.size())
        ThrowRange("CTeskDatabase.Weapon");
    return mWeapons[static_cast<std::size_t>(index)];
}

RTeskInput& CTeskDatabase::Weapon(int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mWeapons.size())
        ThrowRange("CTeskDatabase.Weapon");
    return mWeapons[static_cast<std::size_t>(index)];
}

AReal CTeskDatabase::PhiSpectr(int32_t weapon, float x) const
{
    if (weapon < 0 || static_cast<std::size_t>(weapon) >= mWeapons.size())
        ThrowRange("CTeskDatabase.PhiSpectr");
    const RTeskInput& w = mWeapons[static_cast<std::size_t>(weapon)];
    if (w.Msp != 1)
        return AReal();
    // A muzzle-blast weapon may have passed the reader with empty rows; the polynomial needs
    // all five as long as the first.
    if (!w.CoefA.empty()) {
        // Row A sets the number of bands: with 24 values in A, band 23 is tested, so LE and B to E
        // need at least 24 too. When A is empty the test of band 0 below always fails, naming LE
        // if that is empty as well and A otherwise.
        if (const char* shortRow = ShortCoefficientRow(w, w.CoefA.size() - 1))
            ThrowLength(shortRow, w.ID);
    } else if (const char* shortRow = ShortCoefficientRow(w, 0)) {
        ThrowLength(shortRow, w.ID);
    }
    const double xd = x;
    // The square is rounded to single precision and the higher powers are built from the rounded
    // value. PhiA does the same, so both evaluate the polynomial with equal powers; x = 0.5 gives
    // 0.25, 0.125 and 0.0625.
    const double x2 = static_cast<float>(xd * xd);
    const double x3 = xd * x2;
    const double x4 = x2 * x2;
    AReal r = SumMul_(w.CoefA, xd, w.CoefB);
    r = SumMul_(r, x2, w.CoefC);
    r = SumMul_(r, x3, w.CoefD);
    return SumMul_(r, x4, w.CoefE);
}

float CTeskDatabase::PhiA(int32_t weapon, float x, int32_t band) const
{
    // Only a negative band is refused here; one too high is caught by the row test below, with
    // msg4006. There is no test of Msp: a weapon read with Msp 0 has empty rows and so throws,
    // where PhiSpectr returns an empty result.
    if (weapon < 0 || static_cast<std::size_t>(weapon) >= mWeapons.size() || band < 0)
        ThrowRange("CTeskDatabase.PhiA");
    const RTeskInput& w = mWeapons[static_cast<std::size_t>(weapon)];
    const auto b = static_cast<std::size_t>(band);
    if (const char* shortRow = ShortCoefficientRow(w, b))
        ThrowLength(shortRow, w.ID);
    const double xd = x;
    const double x2 = static_cast<float>(xd * xd);
    const double x3 = xd * x2;
    const double x4 = x2 * x2;
    // Each partial sum is rounded to single precision, so the result can differ in its last digits
    // from the same band of PhiSpectr.
    float s = SingleFrom(w.CoefA[b] + w.CoefB[b] * xd, "CTeskDatabase.PhiA");
    s = SingleFrom(s + w.CoefC[b] * x2, "CTeskDatabase.PhiA");
    s = SingleFrom(s + w.CoefD[b] * x3, "CTeskDatabase.PhiA");
    return SingleFrom(s + w.CoefE[b] * x4, "CTeskDatabase.PhiA");
}

void CTeskDatabase::CrashFreqIndex(int32_t weapon, int32_t idx1k) const
{
    const RTeskInput& w = Weapon(weapon);
    // Tested on its own so that an empty row reports msg4006; the index test below would otherwise
    // report it as msg4007.
    if (w.Freq.empty())
        ThrowLength("FREQ", w.ID);
    // The index is checked before the element is read. The comparison is exact, so a centre
    // frequency of 999.9 fails.
    if (idx1k < 0 || static_cast<std::size_t>(idx1k) >= w.Freq.size() ||
        w.Freq[static_cast<std::size_t>(idx1k)] != 1000.0)
        throw ERangeError(Format(msg4007, {w.ID}));
}

void CTeskDatabase::CheckShllws(int32_t weapon) const
{
    const RTeskInput& w = Weapon(weapon);
    bool ok = w.Shllws.size() >= 3;
    // `ok` in the loop condition keeps a row with fewer than three values from being indexed and
    // stops at the first bad value. NaN fails the comparison too, and values after the third are
    // ignored. ReadTesk does not make this test, so a weapon can be loaded and still be refused
    // here.
    for (std::size_t i = 0; ok && i < 3; ++i)
        ok = w.Shllws[i] > 0.0;
    if (!ok)
        ThrowLength("SHLLWS", w.ID);
}
