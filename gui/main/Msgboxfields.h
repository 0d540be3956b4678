// A box that lists up to ten names with their values (the weapon details, for one), closed
// with one button labelled in the user's language.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;

class TFormMsgBoxFields : public QDialog {
public:
    explicit TFormMsgBoxFields(QWidget* parent = nullptr);

    // Row i (1 to 10) shows names[i-1] and values[i-1]; rows beyond an array are empty,
    // entries beyond the tenth are not shown. The height is 20 x (the longer array) + 60.
    void ShowFields(const std::vector<std::string>& values, const std::vector<std::string>& names,
                    const std::string& caption);

    QLabel* LabelName[10];
    QLabel* LabelField[10];
    QPushButton* ButtonYes;
    QPushButton* ButtonNo;
    QPushButton* ButtonCancel;

protected:
    void reject() override;
};

extern TFormMsgBoxFields* FormMsgBoxFields;

// The field box, shown modally.
void BoxFieldsOK(const std::vector<std::string>& values, const std::vector<std::string>& names,
                 const std::string& caption);
