/*
 * Builds a named push button with its caption and optional tool tip, converting both texts for Qt.
 */
#include "gui/main/NamedButton.h"

#include <QPushButton>

#include "gui/dataentry/QtText.h"

QPushButton* NamedButton(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* button = new QPushButton(ToQString(text), parent);
    button->setObjectName(name);
    if (hint != nullptr)
        button->setToolTip(ToQString(hint));
    return button;
}
