#include "gui/main/ViewKoord.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "catalogues/LanguageGUI.h"
#include "gui/dataentry/QtText.h"
#include "gui/maps/BigMap.h"

TViewKoord* ViewKoord = nullptr;

TViewKoord::TViewKoord(QWidget* parent) : QDialog(parent)
{
    setObjectName("ViewKoord");
    // A window that stays on top is a tool window of the main window.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    resize(552, 25);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    QFont font = Edit1->font();
    font.setBold(true);
    font.setPixelSize(13);
    Edit1->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Edit1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    ApplyTexts();
}

void TViewKoord::ApplyTexts()
{
    setWindowTitle(ToQString(msg8103.Text()));
}

void TViewKoord::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This window floats over the map and comes back after every hide of the main window (a
    // calculation run, a project open), sometimes by the window manager's hand rather than
    // by a show. An exposure alone would only put back what the window kept from before,
    // which the desktop may have lost; so each exposure paints the window anew.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
    RepaintAll();
}

bool TViewKoord::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && isVisible())
        RepaintAll();
    return QDialog::eventFilter(watched, event);
}

void TViewKoord::RepaintAll()
{
    update();
    Edit1->update();
}

void TViewKoord::Timer1Timer()
{
    if (!isVisible())
        return;
    const QString text = ToQString(MarkerHint());
    if (Edit1->text() == text)
        return;
    Edit1->setText(text);
    Edit1->setSelection(0, 0);
    QGuiApplication::clipboard()->setText(text);
}
