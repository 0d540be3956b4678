// The options of a calculation start as the kernel (and the multi-run driver) get them: the
// run kind and the mode letters as one short text ("p b", "r bmf"), and the argument vector
// built from it. Arguments are handed over one by one, never as a command line to split, so
// a project path with blanks or quotes stays one argument.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TRunKernelDlg;

// The choice of the run dialog.
struct RKernelChoice {
    bool point = true; // receiver points, else the noise map
    bool basic = true;
    bool meteo = false;
    bool forest = false;
    bool reflect = false;
};

// "p " for points, else "r ", then "b", "m", "f", "r" for the ticked modes, in this order.
std::string KernelOptions(const RKernelChoice& choice);
// The same read from the dialog's boxes.
std::string KernelOptions(const TRunKernelDlg& dialog);

// The project, then the words of the options, then "f" when `lang` is 1, "i" when it is 2.
std::vector<std::string> KernelArguments(const std::string& project, const std::string& options, int32_t lang);

// The rating program's arguments with "f" appended when `lang` is 1 (it gets no Italian
// letter).
std::vector<std::string> RatingArguments(std::vector<std::string> arguments, int32_t lang);
