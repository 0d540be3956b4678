// A one-field input: label, edit, accept (msg8289) and cancel (msg8288) buttons.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormInputQuery : public QDialog {
public:
    explicit TFormInputQuery(QWidget* parent = nullptr);

    // Shows the form modally with the value in the edit; on OK the value takes the edit's
    // text and the result is true, otherwise the value stays and the result is false.
    bool InputField(const std::string& caption, const std::string& label, std::string& value);

    QLabel* LabelInput;
    QLineEdit* EditInput;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

protected:
    void reject() override;
};

extern TFormInputQuery* FormInputQuery;

bool InputField(const std::string& caption, const std::string& label, std::string& value);
