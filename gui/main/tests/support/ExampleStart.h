// Test support: the program started as a user starts it on the bundled example, with the
// project named on the command line and opened at the main window's first showing.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/UiServices.h"
#include "foundation/VersionInfo.h"
#include "gui/main/Main.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "platform/tests/support/TempFolder.h"

namespace front_end_test {

// The program's command line: its name, then `parameters`; the project it names is opened
// again at the next first showing.
inline void SetProgramArguments(const std::vector<std::string>& parameters)
{
    std::vector<const char*> argv{"GUIquarvel"};
    for (const std::string& p : parameters)
        argv.push_back(p.c_str());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
    RearmCommandLineProject();
}

// The example in `program`'s "data/" with its kernel folder "kernel/" (a kernel that ends at
// once), named in the program folder's path and version files and on the command line; gives
// the project file. The forms made next open it at the main window's first showing.
inline std::string PutExampleForStart(test_support::TempFolder& program)
{
    namespace fs = std::filesystem;
    const std::string example =
        (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal().string();
    fs::create_directories(program.File("kernel"));
    fs::copy(example + "/Programm", program.File("kernel"), fs::copy_options::recursive);
    fs::copy(example + "/Projekt", program.File("data"), fs::copy_options::recursive);
    const std::string kernel = program.Write("kernel/quarvel_Kernel", "#!/bin/sh\nexit 0\n");
    chmod(kernel.c_str(), 0755);
    program.Write("Paths.txt", program.File("data/") + "\r\n" + kernel + "\r\n");
    program.Write("Version.txt", "quarvel_Kernel\r\n\r\n");
    const std::string project = program.File("data/Schiessanlage.wlp");
    SetProgramArguments({project});
    return project;
}

// The front end started as a user starts it on the example (PutExampleForStart into
// `program`, the weather-file lists beside it): the forms made, boxes going to `ui`, and the
// main window shown, which opens the project.
inline void StartOnTheExample(test_support::TempFolder& program, CUiServices& ui)
{
    WriteMeteoFileLists(program);
    PutExampleForStart(program);
    InstallMainWindowSeams();
    CreateAllForms(program.Folder());
    SetUiServices(&ui);
    Main->show();
}

} // namespace front_end_test
