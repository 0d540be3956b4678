/*
 * Keeps the pen colours, pen widths and symbol size of each element group, lets the user edit them
 * from a context menu and stores them in a text file. The pages are registered first with
 * AddGroup, which fills a list indexed by page; Load, Save and Edit then work through that list
 * and do nothing while it is empty. The values themselves live in the groups' labels and are
 * reached only through each entry's accessor, which reads or sets all five at once. An edit
 * therefore reads the five, changes one, sets them back, saves the file and redraws the map.
 */
#include "gui/dataentry/ColorStyle.h"

#include <QAction>
#include <QColorDialog>
#include <QMenu>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include <array>
#include <utility>

#include "base/Exceptions.h"
#include "catalogues/LanguageGUI.h"
#include "formats/ProjectText.h"
#include "foundation/TextFile.h"
#include "foundation/procs.h"
#include "gui/core/base_b.h"
#include "gui/dataentry/CommandRunner.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QtText.h"

namespace {

CInputFieldForm gInputFieldForm;

// Marks a page whose context menu is the style menu.
constexpr const char* kStyleMenuProperty = "quarvelColorStyleMenu";

bool InputField(const std::string& caption, const std::string& label, std::string& value)
{
    // The test for an installed form comes first, since calling an empty std::function throws.
    return gInputFieldForm && gInputFieldForm(caption, label, value);
}

std::string Trimmed(const std::string& text)
{
    // Everything up to the blank (code 32) counts as white space, control characters included. The
    // cast to unsigned char matters: where char is signed, letters above code 127 would be
    // negative and trimmed away as well.
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

// A decimal integer as Save writes it: an optional minus sign and digits, within 32 bits.
bool DecimalInt(const std::string& word, int32_t& value)
{
    // An empty word and a lone "-" both leave the start position at the end of the word and are
    // refused by the one test below.
    std::size_t at = (!word.empty() && word[0] == '-') ? 1 : 0;
    if (at == word.size())
        return false;
    // The digits are checked before the conversion, so a plus sign, a decimal point or an exponent
    // is refused here whatever ReadCellWhole would accept.
    for (std::size_t i = at; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9')
            return false;
    return ReadCellWhole(word, value) == EProjectNumber::Number;
}

// The words of a file read one by one across its lines.
class CWordReader {
public:
    // Keeps a reference to the file, which must stay open and alive as long as the reader is used.
    explicit CWordReader(TextFile& file) : mFile(file) {}

    bool Next(std::string& word)
    {
        // Each round skips blanks and then either returns a word or fetches the next line, so
        // empty lines are passed over and several words may share a line. False means that the
        // file has no further word.
        for (;;) {
            while (mPos < mLine.size() && IsSpace(mLine[mPos]))
                ++mPos;
            if (mPos < mLine.size()) {
                const std::size_t start = mPos;
                while (mPos < mLine.size() && !IsSpace(mLine[mPos]))
                    ++mPos;
                word = mLine.substr(start, mPos - start);
                return true;
            }
            if (!mFile.ReadLn(mLine))
                return false;
            // The position belongs to the old line and has to go back to 0, or the start of the
            // new line would be skipped.
            mPos = 0;
        }
    }

private:
    TextFile& mFile;
    std::string mLine;
    std::size_t mPos = 0;
};

// The page control that holds the page: the nearest tab widget above it that lists it.
QTabWidget* PageControlOf(QWidget* page)
{
    // A tab widget keeps its pages in an inner container, so the search climbs through the parents
    // and does not stop at the first. It ends at the nearest tab widget: if the widget is only
    // nested inside one of its pages, the answer is nullptr and no outer tab widget is tried.
    for (QWidget* w = page != nullptr ? page->parentWidget() : nullptr; w != nullptr; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs->indexOf(page) >= 0 ? tabs : nullptr;
    return nullptr;
}

} // namespace

void LabelPenStyle(TQelReg_b& label, TColor& activeColour, TColor& passiveColour, int& activeWidth,
                   int& passiveWidth, int& symbolSize, bool set)
{
    // The H pen carries the active style and the plain pen the passive one. Both branches must
    // pair the same fields, or reading and setting back would swap values.
    if (set) {
        label.nPenH.Color = activeColour;
        label.nPen.Color = passiveColour;
        label.nPenH.Width = activeWidth;
        label.nPen.Width = passiveWidth;
        label.nCharSize = symbolSize;
    } else {
        activeColour = label.nPenH.Color;
        passiveColour = label.nPen.Color;
        activeWidth = label.nPenH.Width;
        passiveWidth = label.nPen.Width;
        symbolSize = label.nCharSize;
    }
}

void SetInputFieldForm(CInputFieldForm form)
{
    gInputFieldForm = std::move(form);
}

void InputInt(int& value, const std::string& caption, const std::string& label, int min, int max)
{
    // The form works on a copy, so a cancelled or refused input never touches the value. With
    // limits 1 and 5, " 4 " is taken as 4, while "7", "12" and "-1" change nothing.
    std::string text = std::to_string(value);
    if (!InputField(caption, label, text))
        return;
    text = Trimmed(text);
    if (text.size() != 1 || text[0] < '0' || text[0] > '9')
        return;
    const int digit = text[0] - '0';
    if (digit >= min && digit <= max)
        value = digit;
}

CColorStyle& CColorStyle::Instance()
{
    // The empty folder makes FileName ask for the program's folder at each use.
    static CColorStyle style("");
    return style;
}

std::string CColorStyle::FileName() const
{
    // Asked at every use: a test may give the program's files another folder at any time.
    return (mFolder.empty() ? PathsFileFolder() : mFolder) + "prefs.txt";
}

CColorStyle::CColorStyle(std::string folder) : mFolder(std::move(folder)) {}

const std::vector<CColorStyle::SDefaultPens>& CColorStyle::DefaultPens()
{
    // Row i belongs to page i of the page control, so the rows must stay in page order; Load picks
    // them by index.
    static const std::vector<SDefaultPens> pens{
        {0, 0, 1, 1, 0},                // Globale_Daten
        {16728073, 16728073, 3, 2, 6},  // Empfangspunkt
        {255, 255, 3, 2, 0},            // Quelle
        {16711935, 16711935, 3, 2, 0},  // Schuetzenhaus
        {16711808, 16711808, 3, 2, 0},  // Hochblende
        {128, 128, 3, 2, 0},            // Hindernis
        {4227327, 9680639, 2, 2, 0},    // Gebaeude
        {8421376, 32768, 3, 2, 0},      // Wald
        {4227327, 33023, 3, 2, 0},      // Fels
        {16744448, 16744448, 3, 2, 0},  // Wasser
        {65280, 65280, 3, 2, 0},        // Poroes
        {8421504, 8421504, 3, 2, 0},    // Versiegelt
        {8454143, 8454143, 5, 3, 0},    // Laermkarte
        {8388863, 16711808, 5, 3, 0},   // Meteosituation
    };
    return pens;
}

QMenu* CColorStyle::Menu(QWidget* owner)
{
    // mMenu becomes null by itself when the owning window deletes the menu, and the next call then
    // builds a new one. While a menu exists, the owner passed in is ignored.
    if (mMenu != nullptr)
        return mMenu;
    auto* menu = new QMenu(owner);
    menu->setObjectName("ColorStyleMenu");
    // The entries in the order the user reads them: passive pen first.
    const std::array<std::pair<const Alangu*, int>, 5> entries{{{&msg8443, ekPassiveColour},
                                                               {&msg8444, ekPassiveWidth},
                                                               {&msg8445, ekActiveColour},
                                                               {&msg8446, ekActiveWidth},
                                                               {&msg8447, ekSymbolSize}}};
    for (const auto& [caption, kind] : entries) {
        QAction* action = menu->addAction(ToQString(caption->Text()));
        // The lambda outlives the loop and its array, so it needs its own copy of the kind. It
        // also holds this, so the style has to outlive the menu.
        const int k = kind;
        QObject::connect(action, &QAction::triggered, menu, [this, k] { RunCommand([this, k] { Edit(k); }); });
    }
    mMenu = menu;
    return menu;
}

void CColorStyle::AddGroup(QWidget* page, CPenStyleAccessor accessor, CQelGroup* group)
{
    // Both checks come before the first change, so a refused page leaves the list, the menu and
    // the page control untouched.
    QTabWidget* pages = PageControlOf(page);
    if (pages == nullptr || (mPageControl != nullptr && mPageControl != pages))
        ThrowCode(cCodeStylePageControl);
    const int index = pages->indexOf(page);
    // A registration starts at the first page; the groups of an earlier one (or of a form
    // that is gone) must not be served any more.
    if (index == 0 || (mHadPageControl && mPageControl == nullptr))
        mEntries.clear();
    // Pages may come with gaps: registering page 3 when only page 0 is present grows the list to 4
    // entries, and entries 1 and 2 have an empty accessor, which Edit, Load and Save skip.
    const auto i = static_cast<std::size_t>(index);
    if (mEntries.size() < i + 1)
        mEntries.resize(i + 1);
    mEntries[i] = SEntry{std::move(accessor), group};
    if (index != 0) {
        QMenu* menu = Menu(pages->window());
        // A page registered twice still opens the menu once.
        if (!page->property(kStyleMenuProperty).toBool()) {
            page->setProperty(kStyleMenuProperty, true);
            page->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(page, &QWidget::customContextMenuRequested, menu,
                             [page, menu](const QPoint& at) { menu->popup(page->mapToGlobal(at)); });
        }
    }
    mPageControl = pages;
    // mPageControl turns null when the widget is deleted. This flag tells that case from the one
    // where no page control was ever registered.
    mHadPageControl = true;
}

bool CColorStyle::ChooseColour(TColor& colour)
{
    // One dialog is made and used again. After its window has deleted it, the pointer is null and
    // a new one is made.
    if (mColorDialog == nullptr) {
        mColorDialog = new QColorDialog(mPageControl != nullptr ? mPageControl->window() : nullptr);
        mColorDialog->setObjectName("ColorStyleDialog");
        // The front end's own dialog, the same on every desktop.
        mColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    mColorDialog->setCurrentColor(ToQColor(colour));
    // On cancel the colour keeps the value it came with, so Edit can set it back without asking
    // how the dialog ended.
    if (mColorDialog->exec() != QDialog::Accepted)
        return false;
    colour = FromQColor(mColorDialog->selectedColor());
    return true;
}

void CColorStyle::Edit(int kind)
{
    if (mPageControl == nullptr)
        return;
    // The page is the one in front at the moment of the edit. The index is -1 for a page control
    // without pages, and it can lie past the list when later pages were never registered.
    const int index = mPageControl->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= mEntries.size())
        return;
    SEntry& entry = mEntries[static_cast<std::size_t>(index)];
    if (!entry.accessor)
        return;
    TColor active = 0;
    TColor passive = 0;
    int activeWidth = 0;
    int passiveWidth = 0;
    int symbolSize = 0;
    // All five values are fetched although one is edited, because the accessor can only set them
    // together.
    entry.accessor(entry.group, active, passive, activeWidth, passiveWidth, symbolSize, false);
    switch (kind) {
    case ekActiveColour:
        ChooseColour(active);
        break;
    case ekPassiveColour:
        ChooseColour(passive);
        break;
    case ekActiveWidth:
        InputInt(activeWidth, msg8488, msg8441, 1, 5);
        break;
    case ekPassiveWidth:
        InputInt(passiveWidth, msg8487, msg8441, 1, 5);
        break;
    case ekSymbolSize:
        InputInt(symbolSize, msg8489, msg8442, 0, 20);
        break;
    default:
        break;
    }
    // Reached for a cancelled dialog and an unknown kind too; the values set are then the ones
    // just read.
    entry.accessor(entry.group, active, passive, activeWidth, passiveWidth, symbolSize, true);
    Save();
    // The elements are drawn again with the new pens.
    CQelBrowser::Instance().UpdateMap();
}

void CColorStyle::Save()
{
    if (mEntries.empty())
        return;
    TextFile file;
    if (!file.Open(FileName(), TextFile::Mode::Write))
        return;
    try {
        for (SEntry& entry : mEntries) {
            if (!entry.accessor)
                continue;
            TColor active = 0;
            TColor passive = 0;
            int activeWidth = 0;
            int passiveWidth = 0;
            int symbolSize = 0;
            entry.accessor(entry.group, active, passive, activeWidth, passiveWidth, symbolSize, false);
            // This order is the file format: Load reads the five values back by position.
            for (const int value : {active, passive, activeWidth, passiveWidth, symbolSize})
                file.WriteLn(std::to_string(value));
        }
        // Closed inside the try block, so an error raised only on closing is caught as well.
        file.Close();
    } catch (const EInOutError&) {
        // A preferences file that cannot be written costs the user only the saved pens.
    }
}

void CColorStyle::Load()
{
    if (mEntries.empty())
        return;
    TextFile file;
    // Any failure to open leads here. Pages beyond the table of defaults keep their pens, and the
    // Save that follows writes those along with the defaults.
    if (!file.Open(FileName(), TextFile::Mode::Read)) {
        const auto& pens = DefaultPens();
        for (std::size_t i = 0; i < mEntries.size() && i < pens.size(); ++i) {
            SEntry& entry = mEntries[i];
            if (!entry.accessor)
                continue;
            // A copy, because the accessor takes its values by non-const reference and the table
            // is constant.
            SDefaultPens p = pens[i];
            entry.accessor(entry.group, p.activeColour, p.passiveColour, p.activeWidth, p.passiveWidth,
                           p.symbolSize, true);
        }
        Save();
        return;
    }
    try {
        CWordReader words(file);
        for (SEntry& entry : mEntries) {
            if (!entry.accessor)
                continue;
            // The five values are collected before the accessor is called, so an entry is set
            // whole or not at all. A file with 12 numbers sets the first two registered entries;
            // the third finds only two numbers, which ends the reading and leaves it unchanged.
            std::array<int32_t, 5> values{};
            for (int32_t& value : values) {
                std::string word;
                if (!words.Next(word) || !DecimalInt(word, value))
                    return;
            }
            entry.accessor(entry.group, values[0], values[1], values[2], values[3], values[4], true);
        }
    } catch (const EInOutError&) {
        // A damaged preferences file leaves the pens not yet read as they are.
    }
}
