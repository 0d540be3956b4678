// Test support: what the front end's singletons and switches look like in a fresh program,
// for the tests that change them. The browser model, the map switch and the services
// outlive the forms of a test.
#pragma once

#include "catalogues/Language.h"
#include "foundation/ThreadMachine.h"
#include "foundation/UiServices.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelDb.h"
#include "gui/dataentry/QelHost.h"
#include "gui/main/WinMain.h"
#include "platform/tests/support/TempFolder.h"

namespace front_end_test {

// The browser model without project and groups, the map switch on, no database dialog.
inline void ResetBrowserModel()
{
    CQelBrowser::Instance().SetProjectFile("");
    CQelBrowser::Instance().Groups().clear();
    SetMapSwitch(true);
    SetQelDbDialogFactory(nullptr);
}

// After a test that started the whole front end: its forms released, the browser model as
// above, no services, no window for started programs (it would keep a later suite's failing
// kernel waiting for a user), no program folders, German, no job threads.
inline void ResetFrontEnd()
{
    ReleaseAllForms();
    ResetBrowserModel();
    SetUiServices(nullptr);
    SetProcessView(nullptr);
    SetExeDir("");
    SetPathsFileFolder("");
    gLang = 0;
    gThreadsOn = false;
}

// The weather-file lists the browser's meteo page reads beside the program.
inline void WriteMeteoFileLists(test_support::TempFolder& programFolder)
{
    programFolder.Write("MeteoFiles.txt", "Meteo1.txt=Standardwetter\r\n");
    programFolder.Write("MeteoFilesFR.txt", "Meteo1.txt=M\xE9t\xE9o standard\r\n");
}

} // namespace front_end_test
