// The start-up of the front end GUIquarvel: the application with its exception display, the
// seams through which the lower units reach the main window's level, every form made once in
// the fixed order with its one global reference, and the message loop that runs until the
// main window closes. Main thread only.
#pragma once

#include <QAction>
#include <QApplication>

#include <exception>
#include <functional>
#include <string>

// The application object: an exception that reaches the event loop ends the current event
// handler and is shown (the application's exception display); the program goes on.
class CQuarvelApplication : public QApplication {
public:
    CQuarvelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The exception display: a box with the exception's text under the program's name. A front
// end error without text names its code, source file and line; a bare failure code its code.
void ShowApplicationException(const std::exception& error);
// Runs `deliver`; whatever it throws is shown by the exception display (an object that is no
// exception as one with an empty text), and the answer is false.
bool DeliverShowingExceptions(const std::function<bool()>& deliver);
// A form's handler run from a signal or an event filter, one of the front end's own commands:
// what it throws (CErr 12 of a math error at the call, among others) is shown by the
// exception display before it could unwind through Qt; the program goes on.
void RunShowingExceptions(const std::function<void()>& handler);
// Connects a menu item's command: `handler` runs through RunShowingExceptions when the item is
// triggered, for as long as `context` lives.
void ConnectCommand(QAction* item, QObject* context, std::function<void()> handler);

// Installs what the data-entry framework, the maps and the libraries ask of the main
// window's level and that does not depend on a form: the ruler's input field, the
// coordinate-frame alignment on the map view's height model, the project writer's version
// text, the process view, the folder choice and the runner of the framework's own commands
// (its field buttons and menu entries run through RunShowingExceptions).
void InstallMainWindowSeams();

// Makes every form once, in the start-up's order, and sets its global reference; the main
// window first. The front end keeps its state files (paths, version, language, favourites)
// in `programFolder` (the program's own folder in the program). The framework gets the map
// view on the main window's panel, the heights dialog and the additional-information form
// as its comment memo; the message forms bring the Qt boxes for the libraries. The browser
// shows itself; the main window is not shown yet.
void CreateAllForms(const std::string& programFolder);
// Destroys every form with the main window, clears their references, takes the map view,
// the heights dialog and the comment memo from the framework, frees the project inputs the
// main window made (gQuarvelInputsWrapper), and restores the console's user interface.
void ReleaseAllForms();

// The program: application, command line, seams, forms, message loop until the main window
// closes. An exception of the creation is shown by the exception display. Always 0. When the
// program is ended from inside the message loop (the platform plugin's exit() after the
// display is lost), it ends at once with that exit code 1, without the destructors of the
// statics that the live forms still use.
int WinMain(int argc, char** argv);
