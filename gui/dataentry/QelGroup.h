// One element type of a project, bound to one register page of the browser form and to that
// page's register label (key, single element, pens, drawing form, read and written or not).
// The group keeps its elements, the index of the current one (the one the page's controls
// show) and the prototype whose fields the registration made; every new element is a clone
// of it. Also the binding of the current element's "Bemerkung" field to the comment memo.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "gui/dataentry/QtColors.h"

class CDvisitRead;
class CDvisitWrite;
class CQel;
class CQelMapB;
class CQelMenuBinding;
class CQelSub;
class TQelReg_b;

// The comment memo of the additional-information form, as the groups and the browser see it.
// The main program installs its form; none installed: no form.
class CMoreInfoHost {
public:
    virtual ~CMoreInfoHost() = default;
    // The form is visible.
    virtual bool FormVisible() const = 0;
    // Its comment memo is visible.
    virtual bool MemoVisible() const = 0;
    virtual void SetComment(const std::string& text) = 0;
    virtual std::string GetComment() const = 0;

    // The field whose text the memo shows, or none.
    CQelSub* BoundField = nullptr;
};
// Not owned; nullptr removes it.
void InstallMoreInfoHost(CMoreInfoHost* host);
CMoreInfoHost* MoreInfoHost();
// The memo is no longer bound to the field (when it was), without committing: called for
// every field that is destroyed.
void DropCommentBinding(const CQelSub* field);

class CQelGroup {
public:
    CQelGroup(TQelReg_b* label, std::unique_ptr<CQel> prototype);
    ~CQelGroup();
    CQelGroup(CQelGroup&&) noexcept;
    CQelGroup& operator=(CQelGroup&&) noexcept;

    std::string GetKey() const;
    // The group's pen accessor for the layer colours: the five pen values of its register
    // label, read or (with `set`) written; nothing for a group without label.
    static void PenStyle(CQelGroup* group, TColor& activeColour, TColor& passiveColour, int& activeWidth,
                         int& passiveWidth, int& symbolSize, bool set);
    TQelReg_b* Label() const { return mLabel; }
    CQel& Prototype() const { return *mPrototype; }
    const std::vector<std::unique_ptr<CQel>>& Elements() const { return mElements; }
    uint32_t CurrentIndex() const { return mCurrent; }
    // The element-menu binding the group's element list goes into (shared, not owned).
    void SetMenuBinding(CQelMenuBinding* binding) { mMenuBinding = binding; }
    // The first element: a clone of the prototype appended (the registration's last step).
    void AppendFirstElement();

    // CErrCode 88 when there is no valid current element.
    CQel* Current() const;
    void ShowCurrent();
    void CommitCurrent();
    void SelectElement(uint32_t index, bool noCommit);
    // A new empty element (or a copy of the current) after the current one; nothing on a
    // single-element page.
    void AddElement(bool copy);
    // Deletes the current element; the last remaining one is emptied instead.
    void DeleteElement();
    void MoveUp();
    void MoveDown();
    void RemoveAll();
    void Reset();
    // Rebuilds the element submenu (CErrCode 55 without one).
    void UpdateElementMenu(bool setEnabled);
    void CollectMapPoints();
    void Draw(CQelMapB& target, bool isCurrentPage);
    void NearestVertex(const CV2& point, double& best, CQel*& candidate, CQelGroup*& owner, uint32_t n,
                       uint32_t& ties);
    void NearestSegment(const CV2& point, bool firstSegmentOnly, double& best, CQel*& found, CV2& foot,
                        CV2& direction);
    int32_t IndexOf(const CQel* element) const;
    // Reads the group's elements from the project, replacing those it had.
    void Read(CDvisitRead& reader);
    // The group's elements as the project holds them, read without touching the group or
    // its page (an opening that fails later leaves the project shown as it was); throws as
    // the reader does.
    // Each element keeps the lines of the file that none of its fields took; `head` (when
    // given) receives the group's lines before its first element (CDvisitRead's kept lines).
    // A group of one holds its first element only ("Globale_Daten" always): the file's count
    // goes to `inFile` when given (the caller tells the user), else its box is shown here.
    std::vector<std::unique_ptr<CQel>> ReadElements(CDvisitRead& reader, std::vector<std::string>* head = nullptr,
                                                    int32_t* inFile = nullptr) const;
    // Elements read by ReadElements become the group's; the first is shown (an empty list
    // leaves one empty element). `head`: the lines the save writes before the first element.
    void TakeElements(std::vector<std::unique_ptr<CQel>> elements, std::vector<std::string> head = {});
    // Whether the element is one the project file held (taken from the reading), not one
    // added since or the empty element of a group without elements.
    bool FromFile(const CQel* element) const;
    // The group's elements that a save has just written are those the file holds now.
    void MarkWritten();
    void Write(CDvisitWrite& writer);
    void ShowComment();
    void CommitComment();

private:
    void CheckCurrent() const;

    std::vector<std::unique_ptr<CQel>> mElements;
    uint32_t mCurrent = 0;
    std::unique_ptr<CQel> mPrototype;
    TQelReg_b* mLabel = nullptr;
    CQelMenuBinding* mMenuBinding = nullptr;
    // The lines of the file before the group's first element that no field read.
    std::vector<std::string> mKeptHead;
    // The elements taken from the file (TakeElements) that the group still holds.
    std::vector<const CQel*> mFromFile;
};
