// The field box: ten rows of name and value labels, 19 pixels apart.
#include "gui/main/Msgboxfields.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/QtText.h"

// Lays out one fixed form once and refills it for each call, blocking in a modal loop until the
// user closes it. BoxFieldsOK passes its arguments to the shared form, so it may only run between
// CreateMessageForms, which makes that form, and ReleaseMessageForms, which deletes it.
TFormMsgBoxFields* FormMsgBoxFields = nullptr;

TFormMsgBoxFields::TFormMsgBoxFields(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormMsgBoxFields");
    setWindowTitle("Title");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(713, 223);
    setFont(QFont("Tahoma"));
    for (int i = 0; i < 10; ++i) {
        LabelName[i] = new QLabel(this);
        LabelName[i]->setObjectName(QString("LabelName%1").arg(i + 1));
        LabelName[i]->setGeometry(8, 8 + 19 * i, 200, 17);
        LabelField[i] = new QLabel(this);
        LabelField[i]->setObjectName(QString("LabelField%1").arg(i + 1));
        LabelField[i]->setGeometry(216, 8 + 19 * i, 489, 17);
    }
    const struct {
        QPushButton** button;
        const char* name;
        int result;
    } buttons[] = {{&ButtonYes, "ButtonYes", mrYes}, {&ButtonNo, "ButtonNo", mrNo},
                   {&ButtonCancel, "ButtonCancel", mrCancel}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(this);
        (*b.button)->setObjectName(b.name);
        // Copied by value because the lambda outlives the local button table.
        const int result = b.result;
        connect(*b.button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
}

void TFormMsgBoxFields::reject()
{
    // Escape thus ends the box with the same result as a click on ButtonCancel, not with QDialog's
    // own Rejected. done() does not call reject(), so this cannot recurse.
    done(mrCancel);
}

void TFormMsgBoxFields::ShowFields(const std::vector<std::string>& values, const std::vector<std::string>& names,
                                   const std::string& caption)
{
    // The longer array sets the height: 3 names with 5 values give 5 rows and 20 * 5 + 60 = 160
    // pixels.
    const int rows = static_cast<int>(std::max(values.size(), names.size()));
    resize(width(), 20 * rows + 60);
    setWindowTitle(ToQString(caption));
    // Runs over all ten rows, so that no text of an earlier, longer list remains.
    for (std::size_t i = 0; i < 10; ++i) {
        LabelName[i]->setText(i < names.size() ? ToQString(names[i]) : QString());
        LabelField[i]->setText(i < values.size() ? ToQString(values[i]) : QString());
    }
    ButtonYes->hide();
    ButtonNo->hide();
    ButtonCancel->setText(ToQString(msg8403));
    ButtonCancel->show();
    // Placed from the bottom right corner, so this must follow the resize above.
    ButtonCancel->move(width() - ButtonCancel->width() - 8, height() - ButtonCancel->height() - 8);
    exec();
}

void BoxFieldsOK(const std::vector<std::string>& values, const std::vector<std::string>& names,
                 const std::string& caption)
{
    FormMsgBoxFields->ShowFields(values, names, caption);
}
