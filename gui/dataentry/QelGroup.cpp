/*
 * Keeps a list of elements with one current index and carries values between them, the page's
 * controls, the project file and the comment memo. Adding an element, building the menu and an
 * ordinary switch first read the controls into the current element, because edits stay in the
 * controls until then. Loading has two steps: ReadElements builds a separate list and TakeElements
 * swaps it in; Write sends the list back together with the kept lines. The memo host and
 * gMapEditState are shared by the groups, so a switch or deletion settles both before the current
 * index moves.
 */
#include "gui/dataentry/QelGroup.h"

#include <algorithm>

#include "catalogues/LanguageGUI.h"
#include "gui/core/base_b.h"
#include "gui/core/dan_b.h"
#include "gui/dataentry/ColorStyle.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/qel_sub4_b.h"

namespace {

CMoreInfoHost* gMoreInfoHost = nullptr;

// The group that must hold exactly one element in the file.
const char* const cGlobalData = "Globale_Daten";
// The key of the comment field.
const char* const cComment = "Bemerkung";
// From this many elements on the element menu shows only their count.
constexpr std::size_t cMenuCountFrom = 100;

CQelSub* CommentField(const CQel& element)
{
    for (const auto& field : element.Fields())
        if (field->GetKey() == cComment)
            return field.get();
    return nullptr;
}

} // namespace

void InstallMoreInfoHost(CMoreInfoHost* host)
{
    gMoreInfoHost = host;
}

CMoreInfoHost* MoreInfoHost()
{
    return gMoreInfoHost;
}

// Compares addresses only and never looks into the field, so it can be called while the field is
// being destroyed.
void DropCommentBinding(const CQelSub* field)
{
    if (gMoreInfoHost != nullptr && field != nullptr && gMoreInfoHost->BoundField == field)
        gMoreInfoHost->BoundField = nullptr;
}

CQelGroup::CQelGroup(TQelReg_b* label, std::unique_ptr<CQel> prototype)
    : mPrototype(std::move(prototype)), mLabel(label)
{
}

CQelGroup::~CQelGroup() = default;
CQelGroup::CQelGroup(CQelGroup&&) noexcept = default;
CQelGroup& CQelGroup::operator=(CQelGroup&&) noexcept = default;

std::string CQelGroup::GetKey() const
{
    return mLabel != nullptr ? mLabel->nDanKey : std::string();
}

void CQelGroup::PenStyle(CQelGroup* group, TColor& activeColour, TColor& passiveColour, int& activeWidth,
                         int& passiveWidth, int& symbolSize, bool set)
{
    if (group != nullptr && group->mLabel != nullptr)
        LabelPenStyle(*group->mLabel, activeColour, passiveColour, activeWidth, passiveWidth, symbolSize, set);
}

void CQelGroup::AppendFirstElement()
{
    mElements.emplace_back(CQel::Clone(*mPrototype));
}

// The index is unsigned, so this one comparison also catches an empty list, where even index 0 is
// invalid.
void CQelGroup::CheckCurrent() const
{
    if (mCurrent >= mElements.size())
        ThrowCode(cCodeNoCurrent);
}

CQel* CQelGroup::Current() const
{
    CheckCurrent();
    return mElements[mCurrent].get();
}

void CQelGroup::ShowCurrent()
{
    Current()->Show(true);
}

void CQelGroup::CommitCurrent()
{
    Current()->ReadControl();
}

// Both indices are checked before anything changes, so a bad one throws with the old element still
// shown. noCommit is for callers whose controls must not be read into the element at mCurrent:
// AddElement has read them already, and after DeleteElement they still show the deleted element.
void CQelGroup::SelectElement(uint32_t index, bool noCommit)
{
    if (index >= mElements.size())
        ThrowCode(cCodeNoCurrent);
    CheckCurrent();
    CommitComment();
    if (!noCommit)
        mElements[mCurrent]->ReadControl();
    gMapEditState.End();
    // Has to run while mCurrent still names the element being left.
    mElements[mCurrent]->CollectMapPoints();
    mCurrent = index;
    mElements[mCurrent]->Show(true);
    ShowComment();
}

// The current element is read from the controls first, so a copy includes values just typed.
void CQelGroup::AddElement(bool copy)
{
    CheckCurrent();
    if (mLabel != nullptr && mLabel->nSinglePage)
        return;
    mElements[mCurrent]->ReadControl();
    std::unique_ptr<CQel> element(CQel::Clone(*mPrototype));
    if (copy)
        element->Assign(mElements[mCurrent].get());
    // With three elements and mCurrent 1, the new one lands at index 2 and the old third moves to
    // 3. mCurrent still names the element being left, as SelectElement expects.
    mElements.insert(mElements.begin() + mCurrent + 1, std::move(element));
    SelectElement(mCurrent + 1, true);
}

// The memo is unbound without committing, since its field may be destroyed here. The element also
// leaves mFromFile before it is freed; a stale address there could later match a new element. The
// group never ends up empty: a sole element is cleared and kept.
void CQelGroup::DeleteElement()
{
    if (gMoreInfoHost != nullptr)
        gMoreInfoHost->BoundField = nullptr;
    CheckCurrent();
    gMapEditState.End();
    // A deleted element is the user's doing, no longer one the file holds.
    std::erase(mFromFile, mElements[mCurrent].get());
    if (mElements.size() == 1) {
        mElements.front()->Clear();
        // The element's own lines go with its values; what stands commented out after it stays.
        mElements.front()->KeptLines().Fields.clear();
    } else {
        // What stands commented out after the element belongs to no element that lives on:
        // it stays at its place in the group, after the element before, or before the first.
        std::vector<std::string> after = std::move(mElements[mCurrent]->KeptLines().After);
        // Deleting B from A, B, C appends B's trailing lines to those of A, so a save still puts
        // them between A and C.
        if (mCurrent > 0) {
            std::vector<std::string>& before = mElements[mCurrent - 1]->KeptLines().After;
            before.insert(before.end(), after.begin(), after.end());
        } else if (!after.empty()) {
            // The head is written after an empty line of its own.
            if (mKeptHead.empty())
                after.erase(after.begin());
            // If the head was empty and the lines were an empty one followed by a text line, only
            // the text line is stored; Write puts the empty one back in front.
            mKeptHead.insert(mKeptHead.end(), after.begin(), after.end());
        }
        // The index now names the follower. Only when the last element went does it step back: of
        // three elements with index 2, two remain and the index becomes 1.
        mElements.erase(mElements.begin() + mCurrent);
        if (mCurrent == mElements.size())
            --mCurrent;
    }
    SelectElement(mCurrent, true);
}

// Only the owning pointers swap places. The elements keep their addresses, so the memo binding and
// mFromFile stay valid, and mCurrent follows the moved element, which needs no new Show.
void CQelGroup::MoveUp()
{
    if (mElements.size() >= 2 && mCurrent > 0 && mCurrent < mElements.size()) {
        std::swap(mElements[mCurrent], mElements[mCurrent - 1]);
        --mCurrent;
    }
}

void CQelGroup::MoveDown()
{
    if (mElements.size() >= 2 && mCurrent + 1 < mElements.size()) {
        std::swap(mElements[mCurrent], mElements[mCurrent + 1]);
        ++mCurrent;
    }
}

// Leaves the group without a current element: Current throws until Reset or TakeElements fills the
// list again. mFromFile is cleared along with it because it holds plain pointers to the freed
// elements.
void CQelGroup::RemoveAll()
{
    mElements.clear();
    mFromFile.clear();
}

bool CQelGroup::FromFile(const CQel* element) const
{
    return std::find(mFromFile.begin(), mFromFile.end(), element) != mFromFile.end();
}

// Uses the same test as Write, so an element that the save left out as empty does not count as
// held by the file.
void CQelGroup::MarkWritten()
{
    mFromFile.clear();
    for (const auto& element : mElements)
        if (GetKey() == cGlobalData || !element->IsEmpty())
            mFromFile.push_back(element.get());
}

// Starts over with one empty clone. The controls are not read, so values typed but not committed
// are dropped.
void CQelGroup::Reset()
{
    gMapEditState.End();
    RemoveAll();
    mKeptHead.clear();
    mElements.emplace_back(CQel::Clone(*mPrototype));
    mCurrent = 0;
    mElements.front()->Show(true);
}

void CQelGroup::UpdateElementMenu(bool setEnabled)
{
    CheckCurrent();
    // Read first, so that the current element's caption reflects what the controls hold now.
    mElements[mCurrent]->ReadControl();
    if (mMenuBinding == nullptr)
        ThrowCode(cCodeMenuItemMissing);
    const bool enabled = mLabel == nullptr || !mLabel->nSinglePage;
    if (setEnabled)
        mMenuBinding->SetEnabled(enabled);
    if (!enabled) {
        mMenuBinding->DeleteAll();
        return;
    }
    mMenuBinding->Reset();
    // 99 elements give 99 entries; 100 give a single entry with the count.
    if (mElements.size() >= cMenuCountFrom) {
        mMenuBinding->AddEntry(msg8375.Text() + ": " + std::to_string(mElements.size()), false);
        return;
    }
    for (std::size_t i = 0; i < mElements.size(); ++i)
        mMenuBinding->AddEntry(mElements[i]->Caption(), i == mCurrent);
}

void CQelGroup::CollectMapPoints()
{
    for (const auto& element : mElements)
        element->CollectMapPoints();
}

void CQelGroup::Draw(CQelMapB& target, bool isCurrentPage)
{
    const CQel* current = Current();
    for (const auto& element : mElements) {
        const TPen& pen = isCurrentPage && element.get() == current ? mLabel->nPenH : mLabel->nPen;
        element->Draw(target, pen, mLabel->nArrows, mLabel->nCycle, mLabel->nCharSize);
    }
}

// best and candidate run on from group to group. An element reports a hit by placing itself in
// candidate, so owner changes only when the candidate belongs to this group.
void CQelGroup::NearestVertex(const CV2& point, double& best, CQel*& candidate, CQelGroup*& owner, uint32_t n,
                              uint32_t& ties)
{
    for (const auto& element : mElements) {
        element->NearestVertex(point, best, candidate, n, ties);
        if (candidate == element.get())
            owner = this;
    }
}

// found starts at none for each call, while best is handed from element to element; the last
// element that answers true is the one found.
void CQelGroup::NearestSegment(const CV2& point, bool firstSegmentOnly, double& best, CQel*& found, CV2& foot,
                               CV2& direction)
{
    found = nullptr;
    for (const auto& element : mElements)
        if (element->NearestSegment(point, firstSegmentOnly, best, foot, direction))
            found = element.get();
}

int32_t CQelGroup::IndexOf(const CQel* element) const
{
    for (std::size_t i = 0; i < mElements.size(); ++i)
        if (mElements[i].get() == element)
            return static_cast<int32_t>(i);
    return -1;
}

// Reads into local lists first, so a reader that throws leaves the group as it was.
void CQelGroup::Read(CDvisitRead& reader)
{
    std::vector<std::string> head;
    std::vector<std::unique_ptr<CQel>> elements = ReadElements(reader, &head);
    TakeElements(std::move(elements), std::move(head));
}

// With a file count of 3 on a single-element page, inFile receives 3 and one element is read. A
// count of 0 for the global data also brings the message, unless inFile is given, and yields an
// empty list.
std::vector<std::unique_ptr<CQel>> CQelGroup::ReadElements(CDvisitRead& reader, std::vector<std::string>* head,
                                                       int32_t* inFile) const
{
    const std::string key = GetKey();
    int32_t n = reader.BeginGroup(key);
    if (head != nullptr)
        *head = reader.KeptGroupHeadLines();
    if (inFile != nullptr)
        *inFile = n;
    if (key == cGlobalData) {
        if (n != 1 && inFile == nullptr)
            ShowMessage(msg8427.Text());
        // The project has one set of global data: the first is read, the rest left unread.
        n = std::min(n, 1);
    } else if (mLabel != nullptr && mLabel->nSinglePage && n > 1) {
        if (inFile == nullptr)
            ShowMessage(msg8428.Text());
        n = 1;
    }
    std::vector<std::unique_ptr<CQel>> elements;
    for (int32_t i = 0; i < n; ++i) {
        elements.emplace_back(CQel::Clone(*mPrototype));
        if (!reader.NextElement())
            ThrowCode(cCodeGroupMissing);
        elements.back()->Visit(reader);
        // Asked for after Visit, because only then is it settled which lines the fields took.
        elements.back()->SetKeptLines(reader.KeptElementLines());
    }
    return elements;
}

void CQelGroup::TakeElements(std::vector<std::unique_ptr<CQel>> elements, std::vector<std::string> head)
{
    RemoveAll();
    mCurrent = 0;
    mElements = std::move(elements);
    mKeptHead = std::move(head);
    // Recorded before an empty element may be added below, so that FromFile answers false for that
    // one.
    for (const auto& element : mElements)
        mFromFile.push_back(element.get());
    if (GetKey() == cGlobalData && !mElements.empty()) {
        mElements.front()->Show(true);
        return;
    }
    if (!mElements.empty()) {
        mElements.back()->ClearControl();
    } else {
        mElements.emplace_back(CQel::Clone(*mPrototype));
        mElements.back()->ClearControl();
        mElements.back()->ReadControl();
    }
    mElements.front()->Show(true);
}

// Takes the values as the elements hold them and does not read the controls; edits on the page
// must be committed beforehand.
void CQelGroup::Write(CDvisitWrite& writer)
{
    const std::string key = GetKey();
    std::vector<CQel*> written;
    if (key == cGlobalData) {
        if (mElements.size() != 1)
            ThrowCode(cCodeCopyOrCount);
        written.push_back(mElements.front().get());
    } else {
        if (mElements.empty())
            ThrowCode(cCodeCopyOrCount);
        for (const auto& element : mElements)
            if (!element->IsEmpty())
                written.push_back(element.get());
    }
    // The count precedes the elements, which is why the list of those to write is built first.
    // With A, an empty B and C it is 2.
    writer.BeginGroup(key, static_cast<int32_t>(written.size()));
    // What the file held before the first element, and each element's lines no field read,
    // go back where they stood: a save loses nothing the user or another program wrote.
    if (!mKeptHead.empty()) {
        writer.WriteKeptLines({std::string()});
        writer.WriteKeptLines(mKeptHead);
    }
    // Walks the full list, not just the written elements, so the lines kept after a skipped one
    // come out at their old place.
    for (const auto& element : mElements) {
        if (std::find(written.begin(), written.end(), element.get()) == written.end()) {
            // An element left out (without a name): what stood commented out after it stays.
            writer.WriteKeptLines(element->KeptLines().After);
            continue;
        }
        writer.NewElement(&element->KeptLines());
        element->Visit(writer);
        writer.EndElement();
    }
}

// An element without a comment field leaves the memo unbound and empty, so no text of the previous
// element stays visible.
void CQelGroup::ShowComment()
{
    if (gMoreInfoHost == nullptr || !gMoreInfoHost->FormVisible() || !gMoreInfoHost->MemoVisible())
        return;
    CQelSub* field = mCurrent < mElements.size() ? CommentField(*mElements[mCurrent]) : nullptr;
    gMoreInfoHost->BoundField = field;
    std::string text;
    if (field != nullptr)
        field->GetString(text);
    gMoreInfoHost->SetComment(text);
}

// Clearing the binding makes a second call do nothing; ShowComment has to bind the memo again
// before further text is taken over.
void CQelGroup::CommitComment()
{
    if (gMoreInfoHost == nullptr || !gMoreInfoHost->FormVisible() || gMoreInfoHost->BoundField == nullptr)
        return;
    CQelSub* field = gMoreInfoHost->BoundField;
    field->SetString(gMoreInfoHost->GetComment());
    field->Show(false);
    gMoreInfoHost->BoundField = nullptr;
}
