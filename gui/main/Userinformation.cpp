// The information window: a read-only memo without word wrap and a closing button.
#include "gui/main/Userinformation.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

void TFormUserInformation::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}
