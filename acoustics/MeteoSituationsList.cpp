// Meteo situations of one region from its weather statistics.

#include "acoustics/MeteoSituationsList.h"

#include <cmath>

#include "catalogues/Language.h"

namespace {

// Angles of 330 degrees or more count as negative. False for an angle that subtracting
// 360 cannot bring below 330 (a huge value, an infinity, NaN): such an angle is corrupt.
bool Reduce(float& angle)
{
    // 350 becomes -10 and 330 becomes -30, while 329 stays. Directions on either side of north
    // thus get neighbouring numbers that can be subtracted and averaged.
    while (angle >= 330.0F) {
        const float next = angle - 360.0F;
        // For a very large float the step of 360 is lost in rounding, and infinity does not change
        // either; without this exit the loop would never end.
        if (next == angle)
            return false;
        angle = next;
    }
    // A NaN fails the loop test at once, and so does negative infinity, so both are caught here.
    return std::isfinite(angle);
}

// Computed in double, stored in single precision.
float Weighted(float day, float evening)
{
    // The day counts three times as much as the evening: 0.04 and 0.02 give 0.035.
    return static_cast<float>((3.0 * day + evening) / 4.0);
}

} // namespace

// 350 and 10 become -10 and 10, which are 20 apart, with mean 0. A difference of exactly 30 still
// counts as close. The parameters are copies, so the caller's angles stay as they were, and m is
// written only on success.
bool CMeteoSituationsList::AnglesAreClose(float a, float b, float& m)
{
    if (!Reduce(a) || !Reduce(b))
        return false;
    if (std::fabs(a - b) > 30.0F)
        return false;
    double mean = (static_cast<double>(a) + b) / 2.0;
    // Back to the usual range: 340 and 350 average to -15, which is returned as 345.
    if (mean < 0.0)
        mean += 360.0;
    m = static_cast<float>(mean);
    return true;
}

// The mean is weighted by frequency, with the day counted three times. Day 350 and evening 10 at
// equal frequencies give (3 * -10 + 10) / 4 = -5, returned as 355. The results of Reduce are not
// looked at, because Combine comes here only after AnglesAreClose has accepted both angles.
float CMeteoSituationsList::AverageAngle(float dd, float de, float fd, float fe)
{
    Reduce(dd);
    Reduce(de);
    const float weight = static_cast<float>(3.0 * fd + fe);
    // When both frequencies are 0 the weights would divide by 0, so the plain three-to-one mean is
    // used.
    double m = weight != 0.0F ? (3.0 * fd * dd + static_cast<double>(fe) * de) / weight
                              : (3.0 * dd + de) / 4.0;
    if (m < 0.0)
        m += 360.0;
    return static_cast<float>(m);
}

// Has to run before each table is built: Combine decides from these flags which sectors have
// already been given to a row.
void CMeteoSituationsList::ClearFlags()
{
    for (int i = 0; i < 15; ++i) {
        mDayUsed[i] = {false, false, false};
        mEveUsed[i] = {false, false, false};
    }
}

// Tries to make one row out of day sector t and evening sector e of class i, and returns false
// when the pair gives none. The flags ensure that the frequency of a sector goes into one row
// only, however many partners it is close to.
bool CMeteoSituationsList::Combine(int32_t i, const std::string& c, int32_t t, int32_t e,
                                   const RMeteoStatShape& row, RMeteoSituation& s)
{
    const std::string prefix = std::to_string(row.Index) + "_" + c;
    // Starts from a fresh row, so a frequency that a branch below does not set keeps its default.
    s = RMeteoSituation{};
    s.ClassName = c;
    s.Temp = row.Temps[i];
    s.RF = row.Hums[i];
    // Classes 0, 5 and 10 have a single entry in place of three sectors. The caller passes -1 for
    // t and e, so this branch must return before either is used as an index. Marking all three
    // flags keeps the loops for leftover sectors from adding rows.
    if (i % 5 == 0) {
        s.Name = prefix + "t_a_";
        s.WindDir = row.WindDay[i][0];
        s.FreqDay = row.FreqDay[i][0];
        s.FreqEvening = row.FreqEvening[i][0];
        s.FreqWeighted = Weighted(s.FreqDay, s.FreqEvening);
        mDayUsed[i] = {true, true, true};
        mEveUsed[i] = {true, true, true};
        return true;
    }
    const float dd = row.WindDay[i][t];
    const float de = row.WindEvening[i][e];
    float mean = 0.0F;
    // Only the verdict matters here; the mean is dropped, as a merged row takes the
    // frequency-weighted angle instead.
    if (!AnglesAreClose(dd, de, mean))
        return false;
    const bool dayUsed = mDayUsed[i][t];
    const bool eveUsed = mEveUsed[i][e];
    if (dayUsed && eveUsed)
        return false;
    // Both sectors are still free, so they merge into one row, named for example "t1a2".
    if (!dayUsed && !eveUsed) {
        s.Name = prefix + "t" + std::to_string(t + 1) + "a" + std::to_string(e + 1);
        s.FreqDay = row.FreqDay[i][t];
        s.FreqEvening = row.FreqEvening[i][e];
        s.WindDir = AverageAngle(dd, de, s.FreqDay, s.FreqEvening);
        mDayUsed[i][t] = true;
        mEveUsed[i][e] = true;
    } else if (dayUsed) {
        // The day sector already sits in an earlier row, so the evening one gets a row of its own.
        // If day sector 1 is close to evening sectors 1 and 2, the rows are "t1a1" and "t_a2".
        s.Name = prefix + "t_a" + std::to_string(e + 1);
        s.WindDir = de;
        s.FreqEvening = row.FreqEvening[i][e];
        mEveUsed[i][e] = true;
    } else {
        s.Name = prefix + "t" + std::to_string(t + 1) + "a_";
        s.WindDir = dd;
        s.FreqDay = row.FreqDay[i][t];
        mDayUsed[i][t] = true;
    }
    s.FreqWeighted = Weighted(s.FreqDay, s.FreqEvening);
    return true;
}

// Makes the row for a day sector that found no partner. It does not set a flag, so it is to be
// called once for each free sector, after all pairs have been tried.
RMeteoSituation CMeteoSituationsList::CalcDay(int32_t i, const std::string& c, int32_t t,
                                             const RMeteoStatShape& row) const
{
    RMeteoSituation s;
    s.Name = std::to_string(row.Index) + "_" + c + "t" + std::to_string(t + 1) + "a_";
    s.ClassName = c;
    s.Temp = row.Temps[i];
    s.RF = row.Hums[i];
    s.WindDir = row.WindDay[i][t];
    s.FreqDay = row.FreqDay[i][t];
    s.FreqWeighted = Weighted(s.FreqDay, s.FreqEvening);
    return s;
}

// The evening counterpart of CalcDay, with the same condition on when to call it.
RMeteoSituation CMeteoSituationsList::CalcEve(int32_t i, const std::string& c, int32_t e,
                                             const RMeteoStatShape& row) const
{
    RMeteoSituation s;
    s.Name = std::to_string(row.Index) + "_" + c + "t_a" + std::to_string(e + 1);
    s.ClassName = c;
    s.Temp = row.Temps[i];
    s.RF = row.Hums[i];
    s.WindDir = row.WindEvening[i][e];
    s.FreqEvening = row.FreqEvening[i][e];
    s.FreqWeighted = Weighted(s.FreqDay, s.FreqEvening);
    return s;
}

bool CMeteoSituationsList::MakeSituationsTable(int32_t n, const CMeteoAreaShape& areas,
                                               const CMeteoStatShape& statistics)
{
    if (n < 0 || static_cast<std::size_t>(n) >= areas.mSelected.size())
        return false;
    // Two lookups lead to the data: n picks a selected region, and mStatIndex maps that region to
    // its row in the statistics.
    const int32_t a = areas.mSelected[n];
    // The table is kept as long as the region stays the same, and with it the selections made by
    // the user.
    if (a == mCurrentArea)
        return true;
    // After a failed index the region has no row: nothing to show.
    if (a < 0 || static_cast<std::size_t>(a) >= areas.mStatIndex.size())
        return false;
    const int32_t rowIndex = areas.mStatIndex[a];
    if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= statistics.mRows.size())
        return false;
    const RMeteoStatShape& row = statistics.mRows[rowIndex];
    mSituations.clear();
    // At most 75 rows arise: one for each of the three single-entry classes, and six for each of
    // the other twelve, since every row takes up at least one of six sectors.
    mSituations.reserve(90);
    ClearFlags();
    for (int32_t i = 0; i < 15; ++i) {
        const std::string c = statistics.GetClassStr(i);
        RMeteoSituation s;
        if (i % 5 == 0) {
            if (Combine(i, c, -1, -1, row, s))
                mSituations.push_back(s);
        } else {
            // The order of the loops decides which pairs merge: a sector goes to the first close
            // partner that is still free.
            for (int32_t t = 0; t < 3; ++t)
                for (int32_t e = 0; e < 3; ++e)
                    if (Combine(i, c, t, e, row, s))
                        mSituations.push_back(s);
        }
        // Only now is it certain which sectors no pair has taken up.
        for (int32_t t = 0; t < 3; ++t)
            if (!mDayUsed[i][t])
                mSituations.push_back(CalcDay(i, c, t, row));
        for (int32_t e = 0; e < 3; ++e)
            if (!mEveUsed[i][e])
                mSituations.push_back(CalcEve(i, c, e, row));
    }
    MakeMeteoSituSortNdx();
    // Set last. The failing exits all lie before the table is cleared, so they leave the old table
    // and its region together.
    mCurrentArea = a;
    return true;
}

// Sorts positions, not the rows themselves, by rising weighted frequency. DisplayToIndex turns the
// order round.
void CMeteoSituationsList::MakeMeteoSituSortNdx()
{
    const int32_t n = static_cast<int32_t>(mSituations.size());
    mSortIndex.resize(n);
    for (int32_t k = 0; k < n; ++k)
        mSortIndex[k] = k;
    // Quicksort on an explicit stack, the middle element as pivot.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    if (n > 1)
        ranges.emplace_back(0, n - 1);
    const auto key = [&](int32_t k) { return mSituations[mSortIndex[k]].FreqWeighted; };
    while (!ranges.empty()) {
        auto [lo, hi] = ranges.back();
        ranges.pop_back();
        int32_t i = lo, j = hi;
        // The value is copied, since the swaps may move the middle element.
        const float pivot = key((lo + hi) / 2);
        while (i <= j) {
            // No bounds test is needed: the pivot, or an element already swapped, stops each scan.
            while (key(i) < pivot)
                ++i;
            while (key(j) > pivot)
                --j;
            if (i <= j) {
                std::swap(mSortIndex[i], mSortIndex[j]);
                ++i;
                --j;
            }
        }
        if (lo < j)
            ranges.emplace_back(lo, j);
        if (i < hi)
            ranges.emplace_back(i, hi);
    }
}

// The highest frequency comes first: with 5 rows, k = 0 reads the sort position 4. There is no
// range check, so k must be below the number of rows.
int32_t CMeteoSituationsList::DisplayToIndex(int32_t k) const
{
    return mSortIndex[mSortIndex.size() - 1 - static_cast<std::size_t>(k)];
}

Astring CMeteoSituationsList::GetSituationTexts() const
{
    Astring texts;
    for (int32_t k = 0; k < static_cast<int32_t>(mSortIndex.size()); ++k) {
        const RMeteoSituation& s = mSituations[DisplayToIndex(k)];
        texts.push_back(Format("%7s %4s %6.1f %6.1f %6.1f %6.1f %6.1f %6.1f",
                               {s.Name, s.ClassName, s.WindDir, s.Temp, s.RF, 100.0 * s.FreqDay,
                                100.0 * s.FreqEvening, 100.0 * s.FreqWeighted}));
    }
    return texts;
}

// Selects rows from the top of the display until their day frequencies add up to percent. For 80
// and day frequencies of 0.5, 0.25, 0.1 and 0.15 the first three are selected, as the sum passes
// 0.8 with the third. The first row is selected even for 0, because the sum is tested after
// adding; if the target is never reached, all are.
void CMeteoSituationsList::SetSelections(float percent)
{
    double sum = 0.0;
    bool reached = false;
    for (int32_t k = 0; k < static_cast<int32_t>(mSortIndex.size()); ++k) {
        RMeteoSituation& s = mSituations[DisplayToIndex(k)];
        s.Selected = !reached;
        if (reached)
            continue;
        sum += s.FreqDay;
        reached = sum >= percent / 100.0;
    }
}

// displayIndex counts rows as shown, not as stored; one out of range is ignored.
void CMeteoSituationsList::SetSelection(int32_t displayIndex, bool flag)
{
    if (displayIndex < 0 || displayIndex >= static_cast<int32_t>(mSortIndex.size()))
        return;
    mSituations[DisplayToIndex(displayIndex)].Selected = flag;
}

// In display order, so entry k belongs to line k of GetSituationTexts.
Aboolean CMeteoSituationsList::GetSituationSelections() const
{
    Aboolean flags;
    for (int32_t k = 0; k < static_cast<int32_t>(mSortIndex.size()); ++k)
        flags.push_back(mSituations[DisplayToIndex(k)].Selected);
    return flags;
}

void CMeteoSituationsList::GetSums(float& selectedDay, float& totalDay, float& selectedEve,
                                   float& totalEve, int32_t& selectedCount) const
{
    selectedDay = totalDay = selectedEve = totalEve = 0.0F;
    selectedCount = 0;
    // The sums do not depend on order, so the rows are read as stored.
    for (const RMeteoSituation& s : mSituations) {
        totalDay += s.FreqDay;
        totalEve += s.FreqEvening;
        if (!s.Selected)
            continue;
        selectedDay += s.FreqDay;
        selectedEve += s.FreqEvening;
        ++selectedCount;
    }
}
