// The front end's page change on a project of many receivers, as a user meets it: the example
// project with n receivers on its terrain is opened in the whole front end (main window, map,
// browser), the receiver page shown, and every receiver set to 530 m in the heights list
// ("Absoluthöhe(n) setzen ..." > "Liste ...", all lines, "Angewählte Zeilen ändern",
// "Übernehmen"). Then the browser's next-page button (▼), a save, the page menu's way back to
// the receivers and ▼ once more are timed. The page-change benchmark runs it; the front end's
// test program builds it too, so that it keeps compiling with the forms it drives.
#pragma once

#include <cstddef>
#include <string>

namespace front_end_test {

// Seconds of each step with what it left to the event loop, and the receivers whose height
// the list changed (those off the terrain keep theirs).
struct RPageChangeFigures {
    int receivers = 0;
    double open = 0;
    double toReceivers = 0;
    double heightsList = 0;
    std::size_t heightsChanged = 0;
    double down = 0;
    double save = 0;
    double menu = 0;
    double downAgain = 0;
};

// Runs the steps once in this process, which must not have a QApplication yet, with the
// program folder and the project in a fresh folder under /tmp (removed at the end).
// `exampleFolder` is the bundled example (examples/Schiessanlage). Empty when every step ran
// as a user's would; otherwise what went wrong.
std::string RunPageChange(int& argc, char** argv, const std::string& exampleFolder, int receivers,
                          RPageChangeFigures& figures);

} // namespace front_end_test
