// The language texts of the forms: every caption, text and hint the user reads is set from
// the message rows of the current language (gLang), form by form, after the forms exist and
// after every language switch. The forms are found as windows by their object names and
// their controls by findChild, so a form that does not exist (yet) is passed over. Also the
// ballistics-library label of the browser form.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Alangu;
class QObject;
class QWidget;

// What a row sets.
enum class ELanguageTarget {
    Title, // the form's window title (the row's object name is empty)
    Text,  // the control's caption or text
    Hint,  // the control's tool tip
    Call,  // a routine of the form (lists refilled, states shown)
};

struct RLanguageRow {
    const char* name;           // object name of the control; "" for the form itself
    ELanguageTarget target;
    const Alangu* message;      // null for rows with a fixed text or a routine
    const char* suffix = "";    // appended to the message's text
    void (*call)(QWidget* form) = nullptr;
};

struct RLanguageForm {
    const char* form; // the form's object name
    std::vector<RLanguageRow> rows;
};

// The browser form's routines that refill its lists in the new language (the meteo page's
// file lists; the surface-type lists of the active page); the browser form installs them.
struct RBrowserLanguageRoutines {
    std::function<void()> prepareMeteoPage;
    std::function<void()> preparePageLists;
};
void SetBrowserLanguageRoutines(RBrowserLanguageRoutines routines);

// The tables in the order they are applied.
const std::vector<RLanguageForm>& LanguageTables();

// Every form of the tables that exists gets its rows.
void ApplyLanguageTexts();

// The browser's label `LabelDLLinfo`: msg8040 in green when the kernel folder holds
// "baldll_kivo.so", else "---" in purple. The kernel folder is the front end's path state's
// (the global FrmVersion) unless given. Every language switch shows it the same way, in the
// new language.
void ShowBallisticsLibraryState();
void ShowBallisticsLibraryState(const std::string& kernelDir);

// A Windows-1252 text onto a control as the original showed it: labels without a buddy show
// "&" as VCL labels do (a single "&" marks an access key and is not shown, "&&" is one "&");
// buttons, menus and actions keep Qt's own reading, which is VCL's.
void SetControlText(QObject* control, const std::string& text);
void SetControlHint(QObject* control, const std::string& text);

// The forms of that object name among the application's windows.
std::vector<QWidget*> FindForms(const char* name);
