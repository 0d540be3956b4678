// Rating levels of the Swiss noise abatement ordinance (LSV), annexes 7 and 9, from the
// kernel's results and the range's operating data: limit-value tables, building keys, the
// consistency of result sources and operating-data rows, the level arithmetic of both
// annexes and the texts of the result tables. Levels in dB; logarithms that would fall
// below -20 (an empty energy sum) count as -20, so an empty level is -200 dB.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "acoustics/sited/Readwlr.h"
#include "catalogues/Language.h"
#include "formats/OperationData.h"
#include "formats/ShapeFile.h"
#include "foundation/TextFile.h"
#include "foundation/aku1.h"
#include "platform/TempFiles.h"
#include "terrain/Dxfmapgui.h"

// One row of a limit-value table ("GrenzwerteA7.txt", "GrenzwerteA9.txt").
struct RLimits {
    std::string OBJECTID;
    std::string ES;
    std::string NUTZUNG;
    double PW = 0;
    double IGW = 0;
    double AW = 0;
};
using ALimits = std::vector<RLimits>;

// The result of one receiver (or grid cell).
struct RPointResult {
    std::string Name;
    double x = 0;
    double y = 0;
    double h = 0;
    std::string Building;
    RCategories Cat1; // annex 7: Li(a) to Li(f); index: the receiver's first row
    RCategories Cat2; // annex 7: Lri(a) to Lri(f); annex 9: LAE1, LAE2 as values 4 and 5
    float Lr = 0;
};

// The matched building's columns: OBJECTID, municipality, sensitivity level, address,
// postcode, place, use (empty texts when no building matched).
using BuildingColumns = std::array<std::string, 7>;

// The inputs named in a table's footer.
struct RFooterInputs {
    std::string Folder; // the current folder, with a final "/"
    std::string BuildingFile;
    std::string LimitFile;
    std::string OperationFile;
    int32_t OperationRows = 0;
    std::string DayFile;
    std::string EveningFile;
    int32_t ResultSources = 0;
    std::string VersionText;
    std::string Now; // "dd.mm.yyyy hh:mm:ss"
    Astring BlankLimits; // the limit cells left empty (msg7091a each), after the inputs
};

// A step of the run as the console announces it ("Rasterresultate berechnen und
// schreiben..."), without its dots: what the run was doing when memory ran out.
std::string StageOf(const Alangu& announcement);

// The date and time of now, "dd.mm.yyyy hh:mm:ss".
std::string NowText();
// The current folder (Windows-1252), without a final "/".
std::string CurrentFolder();

// A limit that no row gives: with it no excess is written.
constexpr double kNoLimit = 10000;

class CLrCalc {
public:
    // A text table not finished goes with its temporary name: no partial result is left.
    virtual ~CLrCalc();

    // Reads the operating data and the day and evening results. An operating-data file whose
    // name does not end in ".txt" would load nothing and make every level 0.00 "saved": it is
    // refused (EInOutError, msg7092 with the file). The readers' errors pass on.
    virtual void LoadInputs(const std::string& operationFile, const std::string& dayFile,
                            const std::string& eveningFile);
    // The results of day and evening agree (the same sources of the first receiver, then the
    // same receivers and sources row by row) and the operating data name only result sources,
    // put into the results' order. False with the message.
    virtual bool Check(std::string& message);
    // The operating data's PreCalc; the walk starts at the first row.
    virtual void Prepare();
    // The next receiver's levels; false after the last one.
    virtual bool NextPoint(RPointResult& result);

    // Keys compare trimmed and in capitals, as a whole or by either part around their first
    // ";" ("1234;Haus A" matches "1234" and "haus a"). An empty key matches nothing, nor
    // does a key whose parts around its ";" are both empty.
    static bool BuildingMatches(const std::string& a, const std::string& b);

    // Reads the table with the columns "OBJECTID ES NUTZUNG PW IGW AW"; the texts trimmed,
    // and with `capitals` the three texts in capitals. A table that is missing or cannot be
    // read raises the reader's EInOutError naming it and the cause; one whose last line lacks
    // its line end msg7078, one without its "END" line msg7071 (both cut). An empty limit is
    // absent (kNoLimit) and named in `blanks` (msg7091a: file, line, field); a limit is read
    // by the project's one number rule and must lie between 0 and 200 dB, else EInOutError
    // (msg7068, msg7069: file, line, field); rows are refused as ReadOperationTable refuses
    // them.
    static ALimits ReadLimits(const std::string& fileName, bool capitals, Astring* blanks = nullptr);
    // The first row whose ES and NUTZUNG equal the given ones exactly; nullptr when none.
    static const RLimits* FindLimits(const ALimits& limits, const std::string& es, const std::string& use);

    // The consistency of the day and evening result sources (in capitals) and the
    // operating-data rows, which are put into the order of the result sources. Sources the
    // rows lack go to mWithoutInfluence (each followed by a blank). False with the message
    // msg7010a or msg7011a followed by mEveningFile (the results that disagree with the
    // day's), msg7012, or msg7013 with msg7014 / msg7015.
    bool CheckSources(const Astring& daySources, const Astring& eveningSources, ACategories& rows,
                      std::string& message);
    bool CheckSources(const Astring& daySources, const Astring& eveningSources, ACategoriesA9& rows,
                      std::string& message);

    std::string mWithoutInfluence;
    // The count cells that held a number but no count as written (a fraction of a shot in
    // annex 9), rated rounded, for the run's output.
    std::vector<RUnreadableCell> mInadmissibleCells;
    // The receivers whose building key matches no building of the building file (msg7084)
    // or whose building matches no limit row (msg7073a), in row order, for the run's output:
    // their excess columns stay empty.
    Astring mWithoutLimits;
    // The limit cells left empty (msg7091a each), in file order, for the run's output: they
    // are no limit, and the excess they would give stays empty.
    Astring mBlankLimits;
    // The building address table of the point calculators.
    CDxfMapSimple mBuildings;
    int32_t mResultSources = 0;
    int32_t mOperationRows = 0;
    CReadWlr mDay;
    CReadWlr mEvening;
    std::string mEveningFile;
    // The first row of the next receiver.
    int32_t mRow = 0;
    ALimits mLimits;

    // The text table with the annex's column names; false when it cannot be created.
    virtual bool OpenOutput(const std::string& resultFile) = 0;
    // One receiver's row; false (nothing written) when the record names another row.
    virtual bool WritePoint(const RPointResult& result) = 0;

protected:
    // The evening rows hold the day rows' receivers and sources, row for row: msg7034b (the
    // two row counts) or msg7034a (the two receivers and the row) followed by the evening
    // file, msg7011a (the two sources) followed by the evening file for another source. Receivers compare by SameReceiverName. Then every
    // row's receiver stands at the same place (x, y and h) in both: msg7034c (the receiver,
    // the day's and the evening's place) followed by the evening file.
    bool RowsAgree(std::string& message) const;
    // The rows of the receiver that begins at mRow: [mRow, end).
    size_t ReceiverEnd() const;
    // The operating data's own reading and the rows Check orders.
    virtual void LoadOperationData(const std::string& operationFile) = 0;
    virtual bool CheckOperationRows(std::string& message) = 0;
    // Name, building and coordinates of the receiver at mRow.
    void StartPoint(RPointResult& result) const;
    // The operating-data file is refused unless its name ends in ".txt" (any case): msg7092.
    static void RequireTextExtension(const std::string& operationFile);

    // ---- The result table of the point calculators ----

    // Creates the text table with its header line; the .dbf rows start empty. False when
    // the file cannot be created.
    bool OpenTable(const std::string& resultFile, const Astring& columns);
    // Whether the record belongs to the day row it names (names in capitals).
    bool NamesItsRow(const RPointResult& result, int32_t row) const;
    // The first building whose key matches (BuildingMatches), found through a hash of the
    // buildings' names and ids; its seven columns (trimmed), empty without one.
    BuildingColumns MatchBuilding(const std::string& key, bool& found) const;
    // The matching building's columns and the limits of its ES and use (kNoLimit for each
    // without a building or a limit row); `withoutLimits`: a building matched, but no row;
    // `matched`: a building matched.
    BuildingColumns BuildingAndLimits(const std::string& key, RLimits& limits, bool* withoutLimits = nullptr,
                                      bool* matched = nullptr) const;
    // BuildingAndLimits of a result row; a key that names a building (not IsNoBuilding) but
    // matches none, and a building without a limit row, go to mWithoutLimits.
    BuildingColumns RowBuilding(const RPointResult& result, RLimits& limits);
    // The operating-data row of the result row's source; false for a source the operating
    // data lack (it adds nothing, and Check listed it without influence).
    bool OperationRowOf(const RReadWlr& row, size_t& index) const;
    // EInOutError msg7072 with the file when the operating data name no source.
    static void RequireSources(const std::string& operationFile, size_t sources);
    // Buildings (a missing file msgFileNotFound, one without header msgBadErrReading, each
    // + the file), limits (with `capitalLimits` their texts in capitals), inputs, their time
    // groups (RequireTimeGroups) and their check, then the result table. EInOutError with the
    // check's message, or msgWriteErr + file when the table cannot be created.
    void ReadInputsAndOpen(const std::string& buildingFile, const std::string& limitFile,
                           bool capitalLimits, const std::string& operationFile,
                           const std::string& dayFile, const std::string& eveningFile,
                           const std::string& resultFile);
    // Prepare, msg7065, then one row per receiver.
    void WriteAllPoints();
    // One row into the .dbf rows and the text table.
    void AppendRow(const Astring& row);
    // "END", the empty line and the footer; the text table closed, the .dbf written beside
    // the result file, and the run's results (mResults: the text table, the .dbf with its
    // code-page file and whatever the run added) put in place together, or none of them.
    // EInOutError msgWriteErr + file for anything that cannot be written.
    void FinishTable(const Astring& footer);
    // The footer's inputs of this run.
    RFooterInputs FooterInputs(const std::string& versionText, const std::string& buildingFile,
                               const std::string& limitFile, const std::string& operationFile,
                               const std::string& dayFile, const std::string& eveningFile) const;

    // The index of MatchBuilding: the first building of each name and of each id (the
    // parts of NameAndIdParts), made for the buildings there are when it is first asked.
    mutable std::unordered_map<std::string, size_t> mBuildingOfName;
    mutable std::unordered_map<std::string, size_t> mBuildingOfId;
    mutable size_t mIndexedBuildings = 0;
    // The operating-data rows by their source names (capitals), made by Prepare from the rows
    // Check put in order: the walk puts each result row onto its source's row by name.
    std::unordered_map<std::string, size_t> mRowOfSource;
    // The building file, for a receiver whose key matches none of its buildings.
    std::string mBuildingFile;

    TextFile mOut;
    std::string mResultFile;
    // The text table is written under this name beside mResultFile and renamed when whole;
    // empty once renamed.
    std::string mResultTemporary;
    // The files of one run that belong together, replaced together by FinishTable.
    platform::CFileSet mResults;
    CShapeDBF mTable;
};

// Annex 7 at receiver points: per weapon class the share-weighted energy mean of LAFmax,
// day and evening weighted, plus the class's correction K, the classes summed.
class CLrCalcA7 : public CLrCalc {
public:
    // The whole job: buildings, limits, inputs, check, the result table with its .dbf and
    // the level-correction table. Every output that cannot be written raises EInOutError
    // (msgWriteErr + file); what was written before stays. True when everything was written.
    bool Calc(const std::string& versionText, const std::string& buildingFile,
              const std::string& limitFile, const std::string& operationFile,
              const std::string& dayFile, const std::string& eveningFile, int32_t dayPercent,
              int32_t eveningPercent, const std::string& resultFile);
    void Prepare() override;
    bool NextPoint(RPointResult& result) override;
    // The text table with the 28 column names; false when it cannot be created.
    bool OpenOutput(const std::string& resultFile) override;
    // One receiver's row; false (nothing written) when the record names another row.
    bool WritePoint(const RPointResult& result) override;

    COperationDataA7 mOperation;
    float mDayWeight = 1;     // percent / 100
    float mEveningWeight = 0; // percent / 100

protected:
    void LoadOperationData(const std::string& operationFile) override;
    bool CheckOperationRows(std::string& message) override;
    // The operating data's PreCalc. A class whose shots sum to 0 in whole shots while a
    // source has shots in it has no shares: EInOutError msg7029a (the class letter) + the
    // operating-data file, before anything is divided. A class with shots but no half-day
    // (both half-day cells empty or 0) would have no level: EInOutError msg7085 (the class
    // letter, its shots, the two half-day rows) + the operating-data file.
    void PrepareOperation();

    std::string mOperationFile;

private:
    // The share-weighted LAFmax energies per class of the receiver's rows [mRow, end).
    std::array<double, kCategoryCount> ClassSums(const CReadWlr& levels, size_t end) const;
};

// Annex 9 at receiver points: LAE of each source times its shots, counted above 55.51 dB.
class CLrCalcA9 : public CLrCalc {
public:
    // The whole job as in annex 7, without weights and without level corrections.
    bool Calc(const std::string& versionText, const std::string& buildingFile,
              const std::string& limitFile, const std::string& operationFile,
              const std::string& dayFile, const std::string& eveningFile,
              const std::string& resultFile);
    void Prepare() override;
    bool NextPoint(RPointResult& result) override;
    // The text table with the 18 column names; false when it cannot be created.
    bool OpenOutput(const std::string& resultFile) override;
    // One receiver's row; false (nothing written) when the record names another row.
    bool WritePoint(const RPointResult& result) override;

    COperationDataA9 mOperation;

protected:
    void LoadOperationData(const std::string& operationFile) override;
    bool CheckOperationRows(std::string& message) override;
};

// ---- The result tables of the receiver modes (text table and .dbf share the columns) ----


// The 28 column names of annex 7 and the 18 of annex 9.
Astring ColumnsA7();
Astring ColumnsA9();
// One receiver's row: name, x, y ("%0.1f"), h ("%0.2f"), building key, the levels
// (LevelText), Lr, the three excess columns (ExcessText of the written Lr) and the building.
Astring RowA7(const RPointResult& result, const BuildingColumns& building, const RLimits& limits);
Astring RowA9(const RPointResult& result, const BuildingColumns& building, const RLimits& limits);

// The footer lines of annex 7 (with the weights in percent, "%g") and of annex 9.
Astring FooterA7(const RFooterInputs& inputs, double dayPercent, double eveningPercent);
Astring FooterA9(const RFooterInputs& inputs);

// The level-correction table of annex 7: a dBASE file in the result file's folder, named
// after the operating-data file with "_PegelKorr.dbf" in place of its extension; text fields
// "KA" to "KG" of width 20 and one row, K(a) to K(f) as "%3.2f" and "0.00". Throws
// EInOutError (msgWriteErr + file) when it cannot be written.
std::string LevelCorrectionFile(const std::string& operationFile, const std::string& resultFile);
// The dBASE twin of a point mode's result table: its name with the extension ".dbf".
std::string ResultDbfFile(const std::string& resultFile);
void WriteLevelCorrections(const std::string& operationFile, const std::string& resultFile,
                           const RCategories& corrections);
// The same table written as a member of `results` (under its temporary), to be put in place
// with the rest of the run's results.
void WriteLevelCorrections(const std::string& operationFile, const std::string& resultFile,
                           const RCategories& corrections, platform::CFileSet& results);

// 10 lg(x), the logarithm limited below at -20 (also for x not above 0).
double Level10(double energy);

// Annex 7, one class: 10 lg(wDay x day + wEve x evening) of the share-weighted energy sums.
double ClassLevelA7(double daySum, double eveningSum, double dayWeight, double eveningWeight);
// Annex 7: Lri(c) := Li(c) + K(c); the rating level, the energetic sum of the six Lri.
double RatingLevelA7(const std::array<float, kCategoryCount>& li, const std::array<float, kCategoryCount>& k,
                     std::array<float, kCategoryCount>& lri);

// Annex 9, one source and period: 10 lg(shots) (limited at -20) + LAE + `extra` dB.
double ShotLevelA9(int32_t shots, double lae, double extra);
// Annex 9: whether a source's level counts (above 55.51 dB, not 55.5).
bool CountsA9(double level);
// Annex 9: Lr := 10 lg(10^(LAE1/10) + 10^(LAE2/10)) - 55.5.
double RatingLevelA9(double lae1, double lae2);

// A level of the result tables: "%0.2f", or "0.00" when it is not above 0.
std::string LevelText(double level);
// The level as the table writes it (0 when not above 0).
double WrittenLevel(double level);
// The excess column: written Lr - limit, "%0.2f"; empty when negative.
std::string ExcessText(double writtenLr, double limit);
