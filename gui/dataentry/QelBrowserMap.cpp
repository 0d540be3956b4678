// The browser's side of the map: every group drawn in a fixed order, an element picked by its
// vertex nearest to a map click (cycling through equally near ones on repeats), the nearest
// building or house edge for moving a point onto a facade, and the refresh of the map points.
#include "gui/dataentry/QelBrowser.h"

#include <cmath>
#include <vector>

#include "gui/core/CheckedMath.h"
#include "gui/core/base_b.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/qel_sub4_b.h"

namespace {

// How often the same map place was asked for in a row: the n-th of equally near vertices is
// chosen. Kept between calls; a plain request sets it back to 1.
uint32_t gHitCount = 0;

// The groups in drawing order: later ones cover earlier ones. The global data first, then
// the pages past the browser form's fourteen, then areas under buildings under the
// elements the user places, the weather last. Indexes the browser does not have are left out.
std::vector<uint32_t> DrawingOrder(std::size_t count)
{
    std::vector<uint32_t> order;
    if (count > 0)
        order.push_back(0);
    for (uint32_t i = 14; i < count; ++i)
        order.push_back(i);
    for (const uint32_t i : {9u, 7u, 8u, 10u, 11u, 6u, 12u, 4u, 5u, 3u, 1u, 2u, 13u})
        if (i < count)
            order.push_back(i);
    return order;
}

} // namespace

void CQelBrowser::DrawAll(CQelBrowser* browser, CQelMapB& target)
{
    std::vector<CQelGroup>& groups = browser->Groups();
    const uint32_t page = browser->CurrentPage();
    if (page < groups.size()) {
        // The visible element is drawn with what its controls show now.
        groups[page].CommitCurrent();
        groups[page].Current()->CollectMapPoints();
    }
    for (const uint32_t i : DrawingOrder(groups.size()))
        groups[i].Draw(target, i == page);
}

bool CQelBrowser::SelectAt(const CV2& point, bool repeat)
{
    gHitCount = repeat ? gHitCount + 1 : 1;
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeMapBegin);
    CQelGroup& current = mGroups[mCurrentPage];
    current.CommitCurrent();
    current.Current()->CollectMapPoints();

    double best = 0;
    CQel* candidate = nullptr;
    CQelGroup* owner = nullptr;
    uint32_t ties = 0;
    for (CQelGroup& group : mGroups)
        group.NearestVertex(point, best, candidate, owner, gHitCount, ties);
    if (candidate == nullptr)
        return false;
    if (owner == nullptr)
        ThrowCode(cCodeHitWithoutGroup);
    const auto ownerIndex = static_cast<uint32_t>(owner - mGroups.data());
    if (ownerIndex != mCurrentPage)
        SelectPage(ownerIndex);
    const int32_t index = owner->IndexOf(candidate);
    if (index < 0)
        ThrowCode(cCodeNoCurrent);
    SelectElementAt(static_cast<uint32_t>(index));
    mGroups[mCurrentPage].Current()->BeginMapEditAt(point, best);
    return true;
}

bool CQelBrowser::NearestElement(const CV2& point, double h1, double h2, uint32_t groupIndex, int32_t maxDistance,
                                 double offset, bool firstSegmentOnly, CV4& result, std::string& name)
{
    if (mCurrentPage >= mGroups.size())
        ThrowCode(cCodeMapBegin);
    CQelGroup& current = mGroups[mCurrentPage];
    current.CommitCurrent();
    current.Current()->CollectMapPoints();
    if (groupIndex >= mGroups.size())
        ThrowCode(cCodeGroupIndex);

    name.clear();
    double best = 1e12;
    CQel* found = nullptr;
    CV2 foot;
    CV2 direction;
    mGroups[groupIndex].NearestSegment(point, firstSegmentOnly, best, found, foot, direction);
    result = CV4{foot.x + offset * direction.x, foot.y + offset * direction.y, h1, h2};
    if (found == nullptr)
        return false;
    if (checked::Hypot(point.x - foot.x, point.y - foot.y) > maxDistance)
        return false;
    for (const auto& field : found->Fields())
        if (field->GetKey() == "Name")
            field->GetString(name);
    return true;
}

void CQelBrowser::UpdateMap()
{
    for (CQelGroup& group : mGroups)
        group.CollectMapPoints();
    MapRedraw();
}
