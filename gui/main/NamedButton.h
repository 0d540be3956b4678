// The push button of the front end's dialogs built in code: its object name (by which the
// language texts and the tests find it), its Windows-1252 caption and, when given, its hint.
#pragma once

class QPushButton;
class QWidget;

// A new button owned by `parent`; `hint` nullptr leaves the tool tip empty.
QPushButton* NamedButton(QWidget* parent, const char* name, const char* text, const char* hint = nullptr);
