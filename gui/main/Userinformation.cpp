// The information window: a read-only memo without word wrap and a closing button.
#include "gui/main/Userinformation.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/main/DialogPlacement.h"

TFormUserInformation* FormUserInformation = nullptr;

TFormUserInformation::TFormUserInformation(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("FormUserInformation");
    setWindowTitle(QString::fromUtf8("Benutzerinformation"));
    setGeometry(480, 225, 749, 693);
    MemoInfo = new QPlainTextEdit(this);
    MemoInfo->setObjectName("MemoInfo");
    MemoInfo->setReadOnly(true);
    MemoInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ButtonOK = new QPushButton(QString::fromUtf8("Schliessen"), this);
    ButtonOK->setObjectName("ButtonOK");
    connect(ButtonOK, &QPushButton::clicked, this, &QWidget::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemoInfo, 1);
    layout->addWidget(ButtonOK, 0, Qt::AlignRight);
}

void TFormUserInformation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The window keeps its size where the screen holds it and moves instead: every line it
    // shows counts. The frame is fitted again once the window manager has drawn it.
    const auto fit = [this] { KeepInsideScreen(*this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)); };
    fit();
    if (!IsFramed(*this))
        WhenFramed(*this, *this, fit);
}

void TFormUserInformation::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}
