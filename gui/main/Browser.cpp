#include "gui/main/Browser.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

#include <span>
#include <stdexcept>

#include "catalogues/Language.h"
#include "gui/core/BrowserSchema.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QelDbEl_b.h"
#include "gui/dataentry/QelDbPath_b.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelPoly_b.h"
#include "gui/dataentry/QelPrefs_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QelRegister.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/QelDbBal.h"

TBrowser* Browser = nullptr;

namespace {

using namespace BrowserSchema;

// The controls stand one below the other in one column; a page taller than the form scrolls.
constexpr int cLeft = 8;
constexpr int cWidth = 240;
constexpr int cRowHeight = 21;
constexpr int cLabelHeight = 16;
constexpr int cGap = 4;

QString German(const RText& text) { return ToQString(GermanText(text)); }

TPen ToPen(const RPen& pen) { return TPen{pen.Color, pen.Width, static_cast<TPenStyle>(pen.Style)}; }

// Places the next widgets of a page from top to bottom.
class CColumn {
public:
    explicit CColumn(QWidget* page) : mPage(page) {}

    // Hidden widgets keep a place at the current row but take no room.
    void Place(QWidget* widget, int height, bool hidden)
    {
        widget->setGeometry(cLeft, mTop, cWidth, height);
        widget->setVisible(!hidden);
        if (!hidden)
            mTop += height + cGap;
    }
    int Bottom() const { return mTop; }

private:
    QWidget* mPage;
    int mTop = 8;
};

QLabel* MakeLabel(QWidget* page, std::string_view name, const RText& text)
{
    auto* label = new QLabel(German(text), page);
    label->setObjectName(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    label->setWordWrap(true);
    return label;
}

QString Name(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<int>(name.size())); }

// The control of one field with every property of the schema; none for an unknown kind.
QWidget* MakeFieldControl(QWidget* page, const RField& f, TBrowser& form)
{
    switch (f.Kind) {
    case EFieldKind::String: {
        auto* c = new TQelString_b(page);
        c->nDanKey = std::string(f.Key);
        c->nComment = f.Comment;
        c->setReadOnly(f.ReadOnly);
        return c;
    }
    case EFieldKind::Real: {
        auto* c = new TQelReal_b(page);
        c->nDanKey = std::string(f.Key);
        c->nFormat = f.Format;
        c->nPrecision = f.Precision;
        c->nDigits = f.Digits;
        c->nMin = -1000000;
        c->nMax = 1000000;
        if (!f.Hint.empty())
            c->setToolTip(ToQString(std::string(f.Hint)));
        return c;
    }
    case EFieldKind::Koor: {
        auto* c = new TQelKoor_b(page);
        c->nDanKey = std::string(f.Key);
        c->nHasZ = f.HasZ;
        c->nSetVals = f.SetVals;
        return c;
    }
    case EFieldKind::Poly: {
        auto* c = new TQelPoly_b(page);
        c->nDanKey = std::string(f.Key);
        c->nHasZ = f.HasZ;
        c->nHasH = f.HasH;
        c->nRW = f.RW;
        c->nRonly = f.ROnly;
        c->SetCaption(GermanText(f.Caption));
        return c;
    }
    case EFieldKind::FileN: {
        auto* c = new TQelFileN_b(page);
        c->nDanKey = std::string(f.Key);
        c->nExtension = std::string(f.Extension);
        c->nSetString = f.SetString;
        return c;
    }
    case EFieldKind::DbPath: {
        auto* c = new TQelDbPath_b(page);
        c->nDanKey = std::string(f.Key);
        c->nSetString = f.SetString;
        c->nGetQelDb = f.GetQelDb;
        c->SetCaption(GermanText(f.Caption));
        return c;
    }
    case EFieldKind::DbEl: {
        auto* c = new TQelDbEl_b(page);
        c->nDanKey = std::string(f.Key);
        c->nSetString = f.SetString;
        // The database-file control lies on an earlier page, so it exists already.
        c->nQelDbPath = form.findChild<TQelDbPath_b*>(Name(f.DbPathControl));
        if (c->nQelDbPath == nullptr)
            throw std::logic_error("database-file control missing: " + std::string(f.DbPathControl));
        return c;
    }
    }
    return nullptr;
}

QWidget* MakeControl(QWidget* page, const RControl& c)
{
    switch (c.Kind) {
    case EControlKind::Label:
        return MakeLabel(page, c.Name, c.Text);
    case EControlKind::Button: {
        auto* button = new QPushButton(German(c.Text), page);
        if (c.Hint.Row != nullptr || !c.Hint.Fixed.empty())
            button->setToolTip(German(c.Hint));
        return button;
    }
    case EControlKind::ComboBox: {
        auto* combo = new QComboBox(page);
        combo->setEditable(false);
        return combo;
    }
    case EControlKind::Memo: {
        auto* memo = new QPlainTextEdit(German(c.Text), page);
        memo->setReadOnly(c.ReadOnly);
        return memo;
    }
    case EControlKind::String: {
        auto* edit = new TQelString_b(page);
        edit->nDanKey = std::string(c.Key);
        edit->setReadOnly(c.ReadOnly);
        return edit;
    }
    }
    return nullptr;
}

int HeightOf(EControlKind kind)
{
    switch (kind) {
    case EControlKind::Label:
        return 2 * cLabelHeight;
    case EControlKind::Memo:
        return 60;
    default:
        return cRowHeight + 2;
    }
}

} // namespace

TBrowser::TBrowser(QWidget* owner, QMenuBar* mainMenu, QWidget* mapPanel, const std::string& programFolder)
    : QWidget(owner, Qt::Tool)
{
    setObjectName("Browser");
    setWindowTitle(ToQString(BrowserSchema::FormCaption()[0]));
    // A dialog border with the system menu only.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    move(10, 50);
    setFixedSize(276, 412);

    QelPrefs1 = new TQelPrefs_b(this);
    QelPrefs1->setObjectName("QelPrefs1");
    QelPrefs1->MainMenu = mainMenu;
    QelPrefs1->Panel = mapPanel;
    QelPrefs1->Filter = "*.wlp|*.WLP|*.txt|*.TXT";
    QelPrefs1->DefaultExt = "wlp";

    BuildPanel();
    BuildPages();
    QelPrefs1->PageControl = PageControl1;
    RegisterPages(BrowserSchema::RoadPageEnabled(programFolder));
    ConnectActions();
    ConnectLists();
    ConnectHeights();
    show();
}

TBrowser::~TBrowser()
{
    for (const std::vector<QWidget*>& page : mFieldControls) {
        for (QWidget* control : page) {
            if (auto* file = dynamic_cast<TQelFileN_b*>(control))
                gStringFuns.Remove(file->nSetString, file);
            else if (auto* db = dynamic_cast<TQelDbPath_b*>(control))
                gStringFuns.Remove(db->nSetString, db);
            else if (auto* element = dynamic_cast<TQelDbEl_b*>(control))
                gStringFuns.Remove(element->nSetString, element);
            else if (auto* koor = dynamic_cast<TQelKoor_b*>(control))
                gKoorFuns.Remove(koor->nSetVals, koor);
        }
    }
}

void TBrowser::BuildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(0, 0, 276, 28);
    // The arrows the original's "Symbol" font drew, as Unicode symbols.
    const char* const glyphs[4] = {"\xE2\x96\xB2", "\xE2\x96\xBC", "\xE2\x97\x84", "\xE2\x96\xBA"};
    QToolButton* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        const RControl& c = PanelControls()[i];
        buttons[i] = new QToolButton(panel);
        buttons[i]->setObjectName(Name(c.Name));
        buttons[i]->setText(QString::fromUtf8(glyphs[i]));
        buttons[i]->setAutoRaise(true);
        buttons[i]->setToolTip(German(c.Hint));
        buttons[i]->setGeometry(4 + i * 26, 2, 24, 24);
    }
    BtnUp = buttons[0];
    BtnDown = buttons[1];
    BtnLeft = buttons[2];
    BtnRight = buttons[3];
    const RControl& info = PanelControls()[4];
    LabelDLLinfo = MakeLabel(panel, info.Name, info.Text);
    LabelDLLinfo->setWordWrap(false);
    LabelDLLinfo->setGeometry(4 + 4 * 26 + 8, 6, 150, cLabelHeight);
}

void TBrowser::BuildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 28, 276, 412 - 28);
    PageControl1->setDocumentMode(true);
    QFont bold = font();
    bold.setBold(true);
    for (const RPage& p : Pages()) {
        auto* sheet = new QScrollArea(PageControl1);
        sheet->setObjectName(Name(p.Sheet));
        sheet->setFrameShape(QFrame::NoFrame);
        auto* page = new QWidget;
        page->setObjectName(Name(p.Sheet) + "Content");

        CColumn column(page);
        auto* reg = new TQelReg_b(page);
        reg->setObjectName(Name(p.Register));
        reg->setText(ToQString((*p.Caption)[0]));
        reg->setFont(bold);
        reg->nDanKey = std::string(p.GroupKey);
        reg->nRW = p.RW;
        reg->nSinglePage = p.SinglePage;
        reg->nPen = ToPen(p.Pen);
        reg->nPenH = ToPen(p.PenH);
        reg->nArrows = p.Arrows;
        reg->nCycle = p.Cycle;
        column.Place(reg, cLabelHeight + 2, false);

        std::vector<QWidget*> controls;
        for (const RField& f : p.Fields) {
            if (!f.Label.Name.empty())
                column.Place(MakeLabel(page, f.Label.Name, f.Label.Text), cLabelHeight, f.Hidden || f.Label.Hidden);
            QWidget* control = MakeFieldControl(page, f, *this);
            control->setObjectName(Name(f.Control));
            column.Place(control, cRowHeight, f.Hidden);
            controls.push_back(control);
        }
        for (const RControl& c : p.Controls) {
            QWidget* control = MakeControl(page, c);
            control->setObjectName(Name(c.Name));
            column.Place(control, HeightOf(c.Kind), c.Hidden);
        }
        page->resize(cLeft + cWidth + cLeft, column.Bottom());
        sheet->setWidget(page);
        PageControl1->addTab(sheet, Name(p.Tab));
        mSheets.push_back(sheet);
        mRegisters.push_back(reg);
        mFieldControls.push_back(std::move(controls));
    }
}

namespace {

void RegisterField(EFieldKind kind, QWidget* control)
{
    switch (kind) {
    case EFieldKind::String:
        QelRegisterString(static_cast<TQelString_b*>(control));
        return;
    case EFieldKind::Real:
        QelRegisterReal(static_cast<TQelReal_b*>(control));
        return;
    case EFieldKind::Koor:
        QelRegisterKoor(static_cast<TQelKoor_b*>(control));
        return;
    case EFieldKind::Poly:
        QelRegisterPoly(static_cast<TQelPoly_b*>(control));
        return;
    case EFieldKind::FileN:
        QelRegisterFileN(static_cast<TQelFileN_b*>(control));
        return;
    case EFieldKind::DbPath:
        QelRegisterDbPath(static_cast<TQelDbPath_b*>(control));
        return;
    case EFieldKind::DbEl:
        QelRegisterDbEl(static_cast<TQelDbEl_b*>(control));
        return;
    }
}

} // namespace

void TBrowser::RegisterPages(bool roadEnabled)
{
    // The weapon database goes first, at database index 1, with its element dialog, so that
    // the weapon fields find them when they are initialised.
    RegisterWeaponDatabase();
    QelRegisterBegin(PageControl1, QelPrefs1);
    const std::span<const RPage> pages = Pages();
    mRegisteredPages = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Pages meet groups by position; the marker-only road page is the last one.
        if (pages[i].MarkerOnly && !roadEnabled)
            continue;
        QelRegisterPage(mSheets[i], mRegisters[i]);
        for (std::size_t j = 0; j < pages[i].Fields.size(); ++j)
            RegisterField(pages[i].Fields[j].Kind, mFieldControls[i][j]);
        ++mRegisteredPages;
    }
    QelRegisterEnd();
}
