// The front end's question and notice boxes, the overwrite and delete questions (through
// foundation/UiServices) and the text input, all on one form whose button texts follow the
// user's language. Modal results keep the numbers callers compare: 1 OK, 2 Cancel, 6 Yes,
// 7 No, 10 Yes to all; Escape or closing the window answers 2 where the box has Cancel, else
// 7. Each box opens with its default button focused ("Ja" where it has one), whatever was
// clicked in the box before; Return presses the button that has the focus. Each box takes the height of its own
// text, within the screen it is shown on: a longer text scrolls inside the box and the
// buttons stay visible below it.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

#include "foundation/UiServices.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QShowEvent;

class TFormMsgBoxYesNoCancel : public QDialog {
public:
    explicit TFormMsgBoxYesNoCancel(QWidget* parent = nullptr);

    // Shows the box of the kind modally: caption, word-wrapped text, the kind's buttons in
    // the current language; the modal result.
    int32_t ShowBox(EBoxKind kind, const std::string& text, const std::string& caption);
    // ShowBox for a text given in UTF-8 (the caption Windows-1252).
    int32_t ShowBox(EBoxKind kind, const QString& text, const std::string& caption);
    // The text input: an empty edit, OK (msgOK) and Cancel (msgCancel); `value` takes the
    // edit's text whatever the button; true for OK.
    bool InputText(const std::string& text, const std::string& caption, std::string& value);

    QLabel* Label1;
    // The label's view: the text scrolls in it when the screen has no room for all of it.
    QScrollArea* ScrollText;
    QLineEdit* EditInput;
    QPushButton* ButtonYesAll;
    QPushButton* ButtonYes;
    QPushButton* ButtonNo;
    QPushButton* ButtonCancel;

protected:
    // Escape and the window's close button end with Cancel (2), or No (7) in a box without
    // Cancel.
    void reject() override;
    // Centred over the main window at every showing, inside the screen.
    void showEvent(QShowEvent* event) override;

private:
    void Prepare(const QString& text, const std::string& caption);
    void ShowButton(QPushButton* button, const std::string& label);
    // The box's default button: "Ja" where it is shown, else the first shown one; with
    // `focus` it also takes the keyboard focus.
    void FocusDefaultButton(bool focus);
    // The design's width and the height the text, the edit and the buttons need, no less
    // than the design's height and no more than the screen holds.
    void FitToText();
};

// The one box form, created once with the application (CreateMessageForms).
extern TFormMsgBoxYesNoCancel* FormMsgBoxYesNoCancel;

// BoxInputText: the text input of the box form.
bool BoxInputText(const std::string& text, const std::string& caption, std::string& value);

// The Qt implementation of the user-interface seam: boxes on the box form, information
// lines in the information window, event rounds without user input.
class CQtUiServices : public CUiServices {
public:
    int32_t Box(EBoxKind kind, const std::string& text, const std::string& caption) override;
    int32_t BoxGiven(EBoxKind kind, const std::string& utf8Text, const std::string& caption) override;
    void InfoClear() override;
    void InfoAddLine(const std::string& line) override;
    void InfoShow() override;
    void ProcessEvents() override;
};

// Creates the box, field, input and information forms (owned by `owner`, which may be
// null) and installs the Qt user interface for the libraries. Call once, after the
// QApplication exists; ReleaseMessageForms restores the console default and frees them.
void CreateMessageForms(QWidget* owner);
void ReleaseMessageForms();
