/*
 * Lets the user edit a list of points in place, each with x, y and two heights. ShowPoints borrows
 * the caller's vector for the duration of the modal loop, and the handlers work on it through
 * mPoints, which is null at other times. Copying splits the text of the selected row into the
 * edits and remembers the exact point; setting reads the edits back, writes the point and its row,
 * and moves on to the next row. Changes reach the vector at once, so closing the dialog does not
 * undo them.
 */
#include "gui/maps/PolyHdlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "foundation/procs.h"
#include "gui/core/dan_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"

namespace {

// Used both when a copy is remembered and when the edits are read back, so that stray blanks do
// not make an untouched edit look changed.
std::string Trimmed(const QLineEdit* edit)
{
    return FromQString(edit->text().trimmed());
}

// The fixed form of a value with `decimals` decimals of at most `precision` significant
// digits, as the edit controls show such numbers.
std::string FixedForm(double v, int precision, int decimals)
{
    return FloatToStrF(v, ffFixed, precision, decimals);
}

} // namespace

// btnCopyClick takes this text apart again at its blanks, so a change to the order or the
// separators has to be made there as well.
std::string FormatPolyPoint(const CV4& p)
{
    return FixedForm(p.x, 15, 2) + "     " + FixedForm(p.y, 15, 2) + "     " + FixedForm(p.z, 7, 2) + "     " +
           FixedForm(p.w, 7, 2);
}

TPolyHdlg* PolyHdlg = nullptr;

TPolyHdlg::TPolyHdlg(QWidget* owner) : QDialog(owner)
{
    setObjectName("PolyHdlg");
    setWindowTitle(ToQString("Koordinateneingabe"));
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    List = new QListWidget(Panel1);
    List->setObjectName("List");
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(ToQString(text), Panel1);
        l->setObjectName(name);
        return l;
    };
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(name);
        return e;
    };
    const auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(ToQString(text), Panel1);
        b->setObjectName(name);
        // In a QDialog a push button is auto-default unless told otherwise, and Enter in an edit
        // would then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    Label3 = label("Label3", "X-Koord.");
    Label1 = label("Label1", "Y-Koord.");
    Label2 = label("Label2", "Ob. Kante");
    Label4 = label("Label4", "Unt. Kante");
    EditX = edit("EditX");
    EditY = edit("EditY");
    EditZ = edit("EditZ");
    EditH = edit("EditH");
    btnCopy = button("btnCopy", "Kopieren");
    Set = button("Set", "Ersetzen");
    // Without a focus policy a click leaves the keyboard focus in the edit being typed in.
    Set->setFocusPolicy(Qt::NoFocus);
    Close = button("Close", "Schliessen");
    Close->setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(Panel1);
    column->addWidget(List, 1);
    auto* row = new QGridLayout;
    int c = 0;
    // Label and edit share a column, in rows 0 and 1; c moves on after the edit, so the four pairs
    // fill columns 0 to 3 and the buttons follow in 4 to 6.
    for (auto [l, e] : {std::pair{Label3, EditX}, std::pair{Label1, EditY}, std::pair{Label2, EditZ},
                        std::pair{Label4, EditH}}) {
        row->addWidget(l, 0, c);
        row->addWidget(e, 1, c++);
    }
    row->addWidget(btnCopy, 1, c++);
    row->addWidget(Set, 1, c++);
    row->addWidget(Close, 1, c++);
    column->addLayout(row);
    // itemClicked comes from the mouse, not from setCurrentRow, so code that selects a row itself
    // has to notify the callback too.
    connect(List, &QListWidget::itemClicked, this, [this] { ListClick(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    connect(Set, &QPushButton::clicked, this, [this] { SetClick(); });
    connect(Close, &QPushButton::clicked, this, [this] { done(1); });
    resize(560, 320);
    FormCreate();
}

void TPolyHdlg::FormCreate()
{
    Panel1->setGeometry(rect());
}

void TPolyHdlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Panel1->setGeometry(rect());
}

void TPolyHdlg::SetEditZShown(bool shown)
{
    // The enabled state is what btnCopyClick and SetClick test to decide whether this height takes
    // part; visibility alone would not tell them.
    EditZ->setEnabled(shown);
    EditZ->setVisible(shown);
}

void TPolyHdlg::SetEditHShown(bool shown)
{
    EditH->setEnabled(shown);
    EditH->setVisible(shown);
}

void TPolyHdlg::SetSetShown(bool shown)
{
    Set->setVisible(shown);
}

void TPolyHdlg::ShowPoints(bool quiet, std::vector<CV4>& points, std::function<void(int)> callback)
{
    // An empty list does not open the dialog; quiet only suppresses the message.
    if (points.empty()) {
        if (!quiet)
            BoxOK(msg8643.Text() + "\"" + msg8440.Text() + "\"", msg8642.Text());
        return;
    }
    try {
        // The vector is not copied: it has to stay alive, with its number of points unchanged,
        // until exec returns, because rows and points are matched by index.
        mPoints = &points;
        mCallback = std::move(callback);
        // A copy left from an earlier list could otherwise match the edits by its text and supply
        // a point of that list.
        mCopied.reset();
        List->clear();
        EditZ->clear();
        for (const CV4& p : points)
            List->addItem(ToQString(FormatPolyPoint(p)));
        List->setCurrentRow(0);
        if (mCallback)
            mCallback(0);
        setWindowTitle(ToQString(msg8396.Text()));
        Label3->setText(ToQString(msg8397.Text()));
        Label1->setText(ToQString(msg8398.Text()));
        Label4->setText(ToQString(msg8399.Text()));
        Label2->setText(ToQString(msg8400.Text()));
        btnCopy->setText(ToQString(msg8401.Text()));
        Set->setText(ToQString(msg8402.Text()));
        Close->setText(ToQString(msg8403.Text()));
        exec();
    } catch (...) {
        // The same clean-up as after a normal end; otherwise mPoints would keep pointing at a
        // vector that the caller may destroy while the exception travels on.
        mPoints = nullptr;
        mCallback = nullptr;
        mCopied.reset();
        throw;
    }
    mPoints = nullptr;
    mCallback = nullptr;
    mCopied.reset();
}

void TPolyHdlg::ListClick()
{
    // currentRow is -1 when nothing is selected, hence the lower bound as well as the upper one.
    const int i = List->currentRow();
    if (mPoints == nullptr || i < 0 || i >= static_cast<int>(mPoints->size()))
        return;
    if (mCallback)
        mCallback(i);
}

void TPolyHdlg::btnCopyClick()
{
    const int i = List->currentRow();
    if (mPoints == nullptr || i < 0 || i >= static_cast<int>(mPoints->size()))
        return;
    EditX->clear();
    EditY->clear();
    EditZ->clear();
    EditH->clear();
    // Splits at the first run of blanks, the next blank after the second number, and the last
    // blank of the line. For "100.00     200.00     12.50     3.00" these are first = 6,
    // secondStart = 11, secondEnd = 17 and last = 31; the third piece still carries blanks on both
    // sides, which trimmed removes.
    const std::string line = FromQString(List->item(i)->text());
    const size_t first = line.find(' ');
    if (first == std::string::npos)
        return;
    const size_t secondStart = line.find_first_not_of(' ', first);
    if (secondStart == std::string::npos)
        return;
    const size_t secondEnd = line.find(' ', secondStart);
    const size_t last = line.rfind(' ');
    if (!(first < secondEnd && secondEnd < last) || secondEnd == std::string::npos)
        return;
    const auto trimmed = [](const std::string& s) { return ToQString(s).trimmed(); };
    EditX->setText(trimmed(line.substr(0, first)));
    EditY->setText(trimmed(line.substr(secondStart, secondEnd - secondStart)));
    if (EditZ->isEnabled())
        EditZ->setText(trimmed(line.substr(secondEnd, last - secondEnd)));
    if (EditH->isEnabled())
        EditH->setText(trimmed(line.substr(last + 1)));
    // The line shows the point rounded: an edit left as copied stands for the point's own
    // value, not for the rounded text.
    mCopied = RCopied{(*mPoints)[static_cast<size_t>(i)],
                      {Trimmed(EditX), Trimmed(EditY), Trimmed(EditZ), Trimmed(EditH)}};
}

void TPolyHdlg::SetClick()
{
    const int i = List->currentRow();
    if (mPoints == nullptr || i < 0 || i >= static_cast<int>(mPoints->size()))
        return;
    const std::string sx = Trimmed(EditX);
    const std::string sy = Trimmed(EditY);
    // With both place edits empty the point keeps its x and y and only the heights are set. If
    // just one is empty, it counts as 0.
    const bool withPlace = !(sx + sy).empty();
    // Each edit read as the project's values are read (a decimal comma included), an empty one
    // as 0. A text the rule refuses, "NaN" or a number too large for a double changes nothing:
    // no point takes a value nobody can read. An edit that still holds what "Kopieren" put
    // there gives the copied point's value as it is: the text only shows it rounded.
    enum { cX, cY, cZ, cH };
    // The edit number indexes Texts, so the enum has to keep the order in which btnCopyClick
    // stores them: x, y, z, h.
    const auto read = [this](int edit, const std::string& text, double& value, bool& copied) {
        copied = mCopied.has_value() && mCopied->Texts[edit] == text;
        if (copied) {
            const CV4& from = mCopied->Point;
            value = edit == cX ? from.x : edit == cY ? from.y : edit == cZ ? from.z : from.w;
            return true;
        }
        return text.empty() || ScreenTextToFloat(text, value);
    };
    // Everything is read into locals first, so a refused text in one edit leaves the whole point
    // untouched. The zeros remain for an edit that is empty or disabled.
    double x = 0, y = 0, upper = 0, lower = 0;
    bool copiedX = false, copiedY = false, copiedZ = false, copiedH = false;
    if ((withPlace && !(read(cX, sx, x, copiedX) && read(cY, sy, y, copiedY))) ||
        (EditH->isEnabled() && !read(cH, Trimmed(EditH), lower, copiedH)) ||
        (EditZ->isEnabled() && !read(cZ, Trimmed(EditZ), upper, copiedZ)))
        return;
    CV4& p = (*mPoints)[static_cast<size_t>(i)];
    // A place typed goes to the decimetre, as a click on the map sets it; a height typed is
    // taken as typed.
    if (withPlace) {
        // 123.456 typed becomes floor(1235.06) * 0.1, about 123.5, and halves go upwards, for
        // negative values too. A copied 123.456, shown as 123.46, stays 123.456.
        p.x = copiedX ? x : std::floor(x * 10 + 0.5) * 0.1;
        p.y = copiedY ? y : std::floor(y * 10 + 0.5) * 0.1;
    }
    p.z = upper;
    p.w = lower;
    // The row has to follow the point, since the next copy takes its texts from here.
    List->item(i)->setText(ToQString(FormatPolyPoint(p)));
    EditZ->selectAll();
    if (i + 1 < static_cast<int>(mPoints->size())) {
        // The edits and the remembered copy survive the move, so pressing the button again gives
        // the next point the same values. On the last row the selection stays where it is.
        List->setCurrentRow(i + 1);
        ListClick();
    }
    // Runs after the point, its row and the selection are up to date, and not at all when a text
    // was refused.
    if (mAfterSet)
        mAfterSet();
}
