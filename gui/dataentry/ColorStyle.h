// The map pens of the element groups as the user sets them: a popup menu on every register
// page but the first lets the user change the group's active and passive pen colours and
// widths and its symbol size, and the file "prefs.txt" in the program's folder keeps them
// from one run to the next (five integers per group, one per line, in page order).
#pragma once

#include <QPointer>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "gui/dataentry/QtColors.h"

class CQelGroup;
class QColorDialog;
class QMenu;
class QTabWidget;
class QWidget;
class TQelReg_b;

// A group's pen accessor: with `set` the group's register label takes the five values
// (nPenH colour, nPen colour, nPenH width, nPen width, nCharSize), otherwise they are read
// from it.
using CPenStyleAccessor = std::function<void(CQelGroup* group, TColor& activeColour, TColor& passiveColour,
                                             int& activeWidth, int& passiveWidth, int& symbolSize, bool set)>;

// The accessor's work on the register label itself.
void LabelPenStyle(TQelReg_b& label, TColor& activeColour, TColor& passiveColour, int& activeWidth,
                   int& passiveWidth, int& symbolSize, bool set);

// The main program's one-field input form: shows caption, label and value, answers true
// when the user confirmed, `value` then holding the edit's text. The start-up installs the
// form; while none is installed every input counts as cancelled.
using CInputFieldForm = std::function<bool(const std::string& caption, const std::string& label, std::string& value)>;
void SetInputFieldForm(CInputFieldForm form);

// A one-digit input: the form shows the value as decimal text; a confirmed text that is,
// once trimmed, one decimal digit within [min, max] becomes the value. Anything else leaves
// the value unchanged, without a message.
void InputInt(int& value, const std::string& caption, const std::string& label, int min, int max);

class CColorStyle {
public:
    // The edit kinds of `Edit`.
    enum EKind : int { ekActiveColour = 1, ekPassiveColour, ekActiveWidth, ekPassiveWidth, ekSymbolSize };

    // The style of the program, made on first use; its "prefs.txt" lies in the program's
    // folder, or in the folder a test gave for the program's files (SetPathsFileFolder).
    static CColorStyle& Instance();

    // A style whose "prefs.txt" lies in `folder` (ending with "/"); empty: the program's
    // folder as Instance has it.
    explicit CColorStyle(std::string folder);
    CColorStyle(const CColorStyle&) = delete;
    CColorStyle& operator=(const CColorStyle&) = delete;

    // Entry i (i = the page's index in its page control, the list grown with gaps as
    // needed) serves the group through the accessor. The first page, or the first page of a
    // new page control after the old one is gone, begins a new list: a registration
    // replaces the one before. Every page but the first gets the style menu as its context
    // menu, made on first use with the page's window as owner. CErrCode 9 when the page lies
    // in no page control or in another one than the earlier pages while that one still
    // exists; nothing is changed then.
    void AddGroup(QWidget* page, CPenStyleAccessor accessor, CQelGroup* group);

    // Lets the user change one value of the active page's group (EKind; other kinds change
    // nothing), then sets the five values back, saves the file and redraws the map, also
    // when the dialog was cancelled. Nothing at all for a page without entry.
    void Edit(int kind);

    // Reads the file: five integers per entry (gaps skipped); an entry read whole is set
    // through its accessor, the first one that is not ends reading and it and the rest keep
    // their values. A missing file: the default pens for the entries that have them, then
    // the file is written. Nothing for an empty list.
    void Load();
    // Writes the five values of every entry (gaps skipped), one per line, CR LF. A write
    // error ends it silently. Nothing for an empty list.
    void Save();

    // The default pens of the browser form's first 14 pages (active colour, passive colour,
    // active width, passive width, symbol size).
    struct SDefaultPens {
        TColor activeColour;
        TColor passiveColour;
        int activeWidth;
        int passiveWidth;
        int symbolSize;
    };
    static const std::vector<SDefaultPens>& DefaultPens();

    std::string FileName() const;
    std::size_t Count() const { return mEntries.size(); }
    QTabWidget* PageControl() const { return mPageControl; }
    // The style menu and the colour dialog, once made.
    QMenu* PopupMenu() const { return mMenu; }
    QColorDialog* ColorDialog() const { return mColorDialog; }

private:
    struct SEntry {
        CPenStyleAccessor accessor;
        CQelGroup* group = nullptr;
    };

    QMenu* Menu(QWidget* owner);
    // Runs the colour dialog on the colour; true and the chosen colour on OK.
    bool ChooseColour(TColor& colour);

    std::string mFolder;
    std::vector<SEntry> mEntries;
    QPointer<QTabWidget> mPageControl;
    bool mHadPageControl = false;
    QPointer<QMenu> mMenu;
    QPointer<QColorDialog> mColorDialog;
};
