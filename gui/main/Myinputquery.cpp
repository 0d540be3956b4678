// The one-field input form.
#include "gui/main/Myinputquery.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/QtText.h"

TFormInputQuery* FormInputQuery = nullptr;

TFormInputQuery::TFormInputQuery(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormInputQuery");
    setWindowTitle("FormInputQuery");
    // CustomizeWindowHint with only the title hint drops the title bar's default buttons, so the
    // form is left by OK, Cancel or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(227, 80);
    setFont(QFont("Tahoma"));
    LabelInput = new QLabel(this);
    LabelInput->setObjectName("LabelInput");
    EditInput = new QLineEdit(this);
    EditInput->setObjectName("EditInput");
    // No button is made the default, so Qt takes the first auto-default one: OK, created before
    // Cancel, answers Return.
    ButtonOK = new QPushButton(this);
    ButtonOK->setObjectName("ButtonOK");
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName("ButtonCancel");
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* layout = new QGridLayout(this);
    layout->addWidget(LabelInput, 0, 0);
    layout->addWidget(EditInput, 0, 1);
    layout->addWidget(ButtonOK, 1, 0);
    layout->addWidget(ButtonCancel, 1, 1);
}

// Escape arrives here. QDialog's own reject would end with 0 instead of mrCancel.
void TFormInputQuery::reject()
{
    done(mrCancel);
}

bool TFormInputQuery::InputField(const std::string& caption, const std::string& label, std::string& value)
{
    setWindowTitle(ToQString(caption));
    LabelInput->setText(ToQString(label));
    EditInput->setText(ToQString(value));
    // The button texts are fetched at each showing, so a language changed since the last one takes
    // effect.
    ButtonOK->setText(ToQString(msg8289));
    ButtonCancel->setText(ToQString(msg8288));
    if (exec() != mrOk)
        return false;
    value = FromQString(EditInput->text());
    return true;
}

// Works on the one shared form, so FormInputQuery has to be set before the first call.
bool InputField(const std::string& caption, const std::string& label, std::string& value)
{
    return FormInputQuery->InputField(caption, label, value);
}
