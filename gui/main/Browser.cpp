#include "gui/main/Browser.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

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
#include "gui/dataentry/WrapButton.h"

TBrowser* Browser = nullptr;

namespace {

using namespace BrowserSchema;

// The controls stand one below the other in one column as wide as the form leaves beside a
// scroll bar; a page taller than the form scrolls. Heights follow from the font: a label or
// button is as tall as its longest text of the three languages needs, wrapped in the column.
constexpr int cFormWidth = 276;
constexpr int cLeft = 4;
constexpr int cRowHeight = 21;
constexpr int cLabelHeight = 16;
constexpr int cGap = 4;
constexpr int cLanguages = 3;

QString German(const RText& text) { return ToQString(GermanText(text)); }

// The texts a control shows in the languages: a fixed text in every language alike.
std::vector<QString> Texts(const RText& text)
{
    if (text.Row == nullptr)
        return {ToQString(std::string(text.Fixed))};
    std::vector<QString> texts;
    for (int lang = 0; lang < cLanguages; ++lang)
        texts.push_back(ToQString((*text.Row)[lang]));
    return texts;
}

// The height of the tallest of `texts`, word-wrapped in `width`.
int WrappedHeight(const QFont& font, const std::vector<QString>& texts, int width)
{
    const QFontMetrics fm(font);
    int height = 0;
    for (const QString& text : texts)
        height = std::max(height, fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height());
    return height;
}

// The width of the widest of `texts` on one line.
int LineWidth(const QFont& font, const std::vector<QString>& texts)
{
    const QFontMetrics fm(font);
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, fm.horizontalAdvance(text));
    return width;
}

TPen ToPen(const RPen& pen) { return TPen{pen.Color, pen.Width, static_cast<TPenStyle>(pen.Style)}; }

// One control of a page before it is placed: its height in the column (fields and their
// labels have theirs), whether it is hidden, its grid cell and the texts it may show.
struct RItem {
    QWidget* Widget = nullptr;
    int Height = 0;
    bool Hidden = false;
    RCell Cell{};
    std::vector<QString> Texts{};
};

// Places the controls of a page from top to bottom, and the grid of measures as one block
// where its first control stands.
class CColumn {
public:
    explicit CColumn(int width) : mWidth(width) {}

    void Place(const std::vector<RItem>& items)
    {
        bool gridDone = false;
        for (const RItem& item : items) {
            if (item.Cell.Row < 0) {
                // Hidden widgets keep a place at the current row but take no room.
                item.Widget->setGeometry(cLeft, mTop, mWidth, item.Height);
                item.Widget->setVisible(!item.Hidden);
                if (!item.Hidden)
                    mTop += item.Height + cGap;
            } else if (!gridDone) {
                PlaceGrid(items);
                gridDone = true;
            }
        }
    }
    int Bottom() const { return mTop; }

private:
    // The row labels take the width of the widest (within a third of the column), the two
    // columns of measures share the rest; each row is as tall as its label or a field.
    void PlaceGrid(const std::vector<RItem>& items)
    {
        int rows = 0;
        int labelWidth = 0;
        for (const RItem& item : items) {
            rows = std::max(rows, item.Cell.Row + 1);
            if (item.Cell.Row > 0 && item.Cell.Column == 0)
                labelWidth = std::max(labelWidth, LineWidth(item.Widget->font(), item.Texts));
        }
        labelWidth = std::min(labelWidth + 2, mWidth / 3);
        const int fieldWidth = (mWidth - labelWidth - 2 * cGap) / 2;
        const auto left = [&](int column) {
            return column == 0 ? cLeft : cLeft + labelWidth + cGap + (column - 1) * (fieldWidth + cGap);
        };
        const auto width = [&](int column) { return column == 0 ? labelWidth : fieldWidth; };
        std::vector<int> heights(rows, 0);
        for (const RItem& item : items)
            if (item.Cell.Row >= 0) {
                const int h = item.Texts.empty() ? cRowHeight
                                                 : WrappedHeight(item.Widget->font(), item.Texts, width(item.Cell.Column));
                heights[item.Cell.Row] = std::max({heights[item.Cell.Row], h, item.Cell.Row > 0 ? cRowHeight : 0});
            }
        std::vector<int> tops(rows, mTop);
        for (int r = 1; r < rows; ++r)
            tops[r] = tops[r - 1] + heights[r - 1] + cGap;
        for (const RItem& item : items)
            if (item.Cell.Row >= 0) {
                const int r = item.Cell.Row;
                // A row label stands level with its fields, a column label just above them.
                const int h = item.Texts.empty() ? cRowHeight : heights[r];
                item.Widget->setGeometry(left(item.Cell.Column), tops[r], width(item.Cell.Column), h);
                item.Widget->setVisible(!item.Hidden);
            }
        mTop = tops[rows - 1] + heights[rows - 1] + cGap;
    }

    int mWidth;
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
        auto* button = new TWrapButton(German(c.Text), page);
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

// The height of a page's own control in a column `width` wide: labels, buttons and hint memos
// as their longest text needs, a combo box one row, the meteo file's description a few lines.
int HeightOf(QWidget* control, const RControl& c, int width)
{
    switch (c.Kind) {
    case EControlKind::Label:
        return std::max(cLabelHeight, WrappedHeight(control->font(), Texts(c.Text), width));
    case EControlKind::Button: {
        int height = 0;
        for (const QString& text : Texts(c.Text))
            height = std::max(height, static_cast<TWrapButton*>(control)->HeightFor(text, width));
        return height;
    }
    case EControlKind::Memo: {
        if (c.Text.Row == nullptr && c.Text.Fixed.empty())
            return 60;
        auto* memo = static_cast<QPlainTextEdit*>(control);
        const int frame = 2 * memo->frameWidth();
        const int margin = 2 * static_cast<int>(memo->document()->documentMargin());
        return WrappedHeight(memo->font(), Texts(c.Text), width - frame - margin) + frame + margin;
    }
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
    // The tabs are hidden once the pages are registered: the page control and its sheets are
    // no stops for Tab (a hidden tab bar held the focus on the arrow row).
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    QFont bold = font();
    bold.setBold(true);
    // The column leaves room for the scroll bar of a page taller than the form.
    const int width = cFormWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2 * cLeft;
    for (const RPage& p : Pages()) {
        auto* sheet = new QScrollArea(PageControl1);
        sheet->setObjectName(Name(p.Sheet));
        sheet->setFrameShape(QFrame::NoFrame);
        sheet->setFocusPolicy(Qt::NoFocus);
        auto* page = new QWidget;
        page->setObjectName(Name(p.Sheet) + "Content");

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
        reg->setWordWrap(true);
        const std::vector<QString> captions = Texts(RText{p.Caption, {}});
        std::vector<RItem> items{{reg, std::max(cLabelHeight + 2, WrappedHeight(bold, captions, width)), false, {}, captions}};

        std::vector<QWidget*> controls;
        for (const RField& f : p.Fields) {
            if (!f.Label.Name.empty()) {
                QLabel* label = MakeLabel(page, f.Label.Name, f.Label.Text);
                const std::vector<QString> texts = Texts(f.Label.Text);
                items.push_back({label, std::max(cLabelHeight, WrappedHeight(label->font(), texts, width)),
                                 f.Hidden || f.Label.Hidden, {}, texts});
            }
            QWidget* control = MakeFieldControl(page, f, *this);
            control->setObjectName(Name(f.Control));
            // A polygon's button shows its caption whole in every language, wrapped.
            int height = cRowHeight;
            if (f.Kind == EFieldKind::Poly)
                for (const QString& text : Texts(f.Caption))
                    height = std::max(height, static_cast<TQelPoly_b*>(control)->HeightFor(text, width));
            items.push_back({control, height, f.Hidden, f.Cell, {}});
            controls.push_back(control);
        }
        for (const RControl& c : p.Controls) {
            QWidget* control = MakeControl(page, c);
            control->setObjectName(Name(c.Name));
            items.push_back({control, HeightOf(control, c, width), c.Hidden, c.Cell,
                             c.Kind == EControlKind::Label ? Texts(c.Text) : std::vector<QString>{}});
        }
        CColumn column(width);
        column.Place(items);
        page->resize(cLeft + width + cLeft, column.Bottom());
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

void TBrowser::ChainTabsAsShown()
{
    // One chain for the whole form: the arrow row, then each page's controls. Tab passes the
    // controls of the hidden pages by, so every page is a cycle of its own: the arrow row
    // first and from the page's last control back to it.
    std::vector<QWidget*> chain{BtnUp, BtnDown, BtnLeft, BtnRight};
    for (QScrollArea* sheet : mSheets) {
        std::vector<QWidget*> controls;
        for (QWidget* child : sheet->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if ((child->focusPolicy() & Qt::TabFocus) != 0)
                controls.push_back(child);
        }
        // Hidden and disabled controls keep their place in the order; Tab passes them by.
        std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
            const QPoint pa = a->geometry().topLeft();
            const QPoint pb = b->geometry().topLeft();
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        chain.insert(chain.end(), controls.begin(), controls.end());
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // A sheet scrolls to a control only when Tab moves within it: coming round from the arrow
    // row, the first (or, with Shift+Tab, the last) control of a tall page may lie out of view.
    // Only the widget given is looked at: the form may be half destroyed when its closing
    // moves the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr || now->window() != this)
            return;
        for (QWidget* w = now->parentWidget(); w != nullptr; w = w->parentWidget())
            if (auto* sheet = qobject_cast<QScrollArea*>(w)) {
                sheet->ensureWidgetVisible(now);
                return;
            }
    });
}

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
