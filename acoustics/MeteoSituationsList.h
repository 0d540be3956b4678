// The meteo situations of one region: day and evening direction sub-classes of each weather
// class combined where their directions are close, the rest as day-only and evening-only
// situations, ordered by weighted frequency, with the user's selection. Front end only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "acoustics/MeteoAreaShape.h"
#include "acoustics/MeteoSituationsRec.h"
#include "acoustics/MeteoStatisticsShape.h"
#include "foundation/aku1.h"

using Abool3 = std::array<bool, 3>;

class CMeteoSituationsList {
public:
    CMeteoSituationsList() = default;

    // The situations of the n-th selected region. False when n is not a selected region or
    // the region has no statistics row; true without change for the current region.
    bool MakeSituationsTable(int32_t n, const CMeteoAreaShape& areas, const CMeteoStatShape& statistics);
    // One line per situation, the most frequent first.
    Astring GetSituationTexts() const;
    // Selects the most frequent situations until their day frequency reaches `percent` %.
    void SetSelections(float percent);
    void SetSelection(int32_t displayIndex, bool flag);
    Aboolean GetSituationSelections() const;
    // The situation at position k of the display order (most frequent first), 0 <= k <
    // the number of situations.
    int32_t DisplayToIndex(int32_t k) const;
    void GetSums(float& selectedDay, float& totalDay, float& selectedEve, float& totalEve,
                 int32_t& selectedCount) const;

    // True when the two directions (degrees) are within 30 degrees; m their mean. Angles
    // of 330 degrees or more count as negative; an angle that cannot be reduced (huge,
    // infinite, NaN) is never close.
    static bool AnglesAreClose(float a, float b, float& m);
    // The frequency-weighted mean direction of a day and an evening direction.
    static float AverageAngle(float dd, float de, float fd, float fe);

    AMeteoSituation mSituations;
    AInteger mSortIndex;
    int32_t mCurrentArea = -1;
    std::array<Abool3, 15> mDayUsed{};
    std::array<Abool3, 15> mEveUsed{};

private:
    bool Combine(int32_t i, const std::string& c, int32_t t, int32_t e, const RMeteoStatShape& row,
                 RMeteoSituation& s);
    RMeteoSituation CalcDay(int32_t i, const std::string& c, int32_t t, const RMeteoStatShape& row) const;
    RMeteoSituation CalcEve(int32_t i, const std::string& c, int32_t e, const RMeteoStatShape& row) const;
    void ClearFlags();
    void MakeMeteoSituSortNdx();
};
