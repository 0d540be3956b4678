/*
 * Spells the ticked run choices as a short option text and splits such a text into an argument
 * vector. The dialog overload only copies the boxes into the struct, so both overloads share one
 * spelling.
 */
#include "gui/main/KernelOptions.h"

#include <QCheckBox>
#include <QRadioButton>

#include "gui/main/RunKernelDlg.h"

std::string KernelOptions(const RKernelChoice& choice)
{
    // The blank stays when no mode is ticked: "r " then splits into the single word "r".
    std::string options = choice.point ? "p " : "r ";
    if (choice.basic)
        options += 'b';
    if (choice.meteo)
        options += 'm';
    if (choice.forest)
        options += 'f';
    if (choice.reflect)
        options += 'r';
    return options;
}

std::string KernelOptions(const TRunKernelDlg& dialog)
{
    RKernelChoice choice;
    choice.point = dialog.RadioButtonPunkt->isChecked();
    choice.basic = dialog.CheckBoxBasic->isChecked();
    choice.meteo = dialog.CheckBoxMeteo->isChecked();
    choice.forest = dialog.CheckBoxForest->isChecked();
    choice.reflect = dialog.CheckBoxReflect->isChecked();
    return KernelOptions(choice);
}

std::vector<std::string> KernelArguments(const std::string& project, const std::string& options, int32_t lang)
{
    std::vector<std::string> arguments{project};
    size_t start = 0;
    while (start < options.size()) {
        const size_t blank = options.find(' ', start);
        const size_t end = blank == std::string::npos ? options.size() : blank;
        // Empty words are dropped, so leading, doubled or trailing blanks add no argument; "r bmf"
        // gives "r" and "bmf".
        if (end > start)
            arguments.push_back(options.substr(start, end - start));
        start = end + 1;
    }
    // The letter goes last; for other values of the language nothing is added.
    if (lang == 1)
        arguments.push_back("f");
    else if (lang == 2)
        arguments.push_back("i");
    return arguments;
}

std::vector<std::string> RatingArguments(std::vector<std::string> arguments, int32_t lang)
{
    if (lang == 1)
        arguments.push_back("f");
    return arguments;
}
