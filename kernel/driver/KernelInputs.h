// The kernel's whole reading of a project's inputs for a run (terrain, tables, the project's
// groups with the weapons and their ballistics, the weather situations and their files,
// buildings and areas), without log, status or results: what a kernel started on the project
// would refuse, in its words and with its exit code. The multi-run driver asks it before it
// starts its tasks, the GIS exchange before it writes a project.
#pragma once

#include <cstdint>
#include <string>

class COpModeQuarvel;
class CVersionInfoQuarvel;

// 0 when the kernel of `kernelFolder` reads the inputs of `project` (both Windows-1252) in the
// run kind and modes of `modes`; else the kernel's exit code for the step that stops (2 for
// the run's files refused by their check, a parameter key given twice or primary areas
// without their definitions, 3 while its input objects are made, 4 while the inputs are
// read) with its words in `refusal`. The process-wide state a kernel's objects change (the
// crash-position marker, the log's names, the log file, which must not be open) is as it was
// when it returns. Memory or a thread that ran out is thrown, as in the kernel.
int32_t KernelInputsRefusal(CVersionInfoQuarvel* version, const COpModeQuarvel& modes,
                            const std::string& kernelFolder, const std::string& project,
                            std::string& refusal);

// The same for a program that is not the kernel: the kernel's identity in the language the
// program speaks (gLang); `runKind` "P" or "R", `modeText` the kernel's mode letters ("BM").
int32_t KernelInputsRefusal(const std::string& runKind, const std::string& modeText,
                            const std::string& kernelFolder, const std::string& project,
                            std::string& refusal);
