// The front end's page change on a project of many receivers, as a user meets it: the example
// project with n receivers on its terrain is opened in the whole front end (main window, map,
// browser), the receiver page shown, and every receiver set to 530 m in the heights list
// ("Absoluthöhe(n) setzen ..." > "Liste ...", all lines, "Angewählte Zeilen ändern",
// "Übernehmen"). Then the browser's next-page button (▼) is timed, a save, and the page menu's
// way back to the receivers. Each size runs in a process of its own, so that one size's
// forms and memory do not weigh on the next; the first size's times are the measure of the
// others': ten times the receivers should take about ten times as long, not a hundred.
//
//   page_change_bench [receiver counts, default 5000 50000]
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/BenchFiles.h"
#include "foundation/VersionInfo.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/main/Browser.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/Main.h"
#include "gui/main/WinMain.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const std::string M = "\xA8";

std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The example project with its receivers replaced by n receivers on a grid of 6 m over the
// example's terrain (1,500 m by 1,200 m from 2612000 / 1198000), 4 m above ground.
bool WriteProject(const std::string& file, int n)
{
    const std::string example = ReadFile(std::string(QUARVEL_EXAMPLE_DIR) + "/Projekt/Schiessanlage.wlp");
    const std::string head = M + M + M + "Empfangspunkt\r\n";
    const std::size_t begin = example.find(head);
    const std::size_t end = begin == std::string::npos ? begin : example.find(M + M + M, begin + head.size());
    if (end == std::string::npos)
        return false;
    std::string group = head + M + "N" + M + "\t" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; ++i) {
        const int x = 2612003 + 6 * (i % 250);
        const int y = 1198003 + 6 * ((i / 250) % 200);
        group += "\r\n" + M + M + "Empfangspunkt\r\n" + M + "Name" + M + "\tEP " + std::to_string(i) + M + "\r\n#" +
                 M + "Bemerkung" + M + "\t" + M + "\r\n" + M + "Geb\xE4ude" + M + "\t" + M + "\r\n" + M + "Koor" + M +
                 "\t" + std::to_string(x) + "\t" + std::to_string(y) + "\t 4\r\n";
    }
    group += "\r\n\r\n";
    return bench::WriteText(file, example.substr(0, begin) + group + example.substr(end));
}

// The program folder of the front end with a kernel folder beside the project: the example's
// tables, a kernel that is never started, the kernel chosen and the project's folder named.
bool WriteFolders(const std::string& folder, std::string& kernel)
{
    std::error_code error;
    fs::create_directories(folder + "/kernel", error);
    fs::create_directories(folder + "/data", error);
    fs::copy(std::string(QUARVEL_EXAMPLE_DIR) + "/Programm", folder + "/kernel", fs::copy_options::recursive, error);
    if (error)
        return false;
    fs::copy(std::string(QUARVEL_EXAMPLE_DIR) + "/Projekt", folder + "/data", fs::copy_options::recursive, error);
    fs::copy(std::string(QUARVEL_EXAMPLE_DIR) + "/Programm/MeteoFiles.txt", folder + "/MeteoFiles.txt", error);
    fs::copy(std::string(QUARVEL_EXAMPLE_DIR) + "/Programm/MeteoFilesFR.txt", folder + "/MeteoFilesFR.txt", error);
    kernel = folder + "/kernel/quarvel_Kernel";
    return bench::WriteText(kernel, "#!/bin/sh\nexit 0\n") && chmod(kernel.c_str(), 0755) == 0 &&
           bench::WriteText(folder + "/Paths.txt", folder + "/data/\r\n" + kernel + "\r\n") &&
           bench::WriteText(folder + "/Version.txt", "quarvel_Kernel\r\n\r\n");
}

// Lets the front end finish what the step left to its event loop (the map's paint, the
// windows' layout) and the display show it.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Seconds of `step` with what it leaves to the event loop.
double Timed(const std::function<void()>& step)
{
    const Clock::time_point start = Clock::now();
    step();
    Settle();
    return bench::Seconds(start);
}

// Answers the modal dialogs while it lives: the single heights dialog with "Liste ...", the
// list with every line at 530 m and "Übernehmen"; any other dialog (a box nobody expects) is
// named on stderr and closed.
class CAnswers {
public:
    CAnswers()
    {
        mPoll.setInterval(0);
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
        mPoll.start();
    }
    int Unexpected() const { return mUnexpected; }

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == mAnswered)
            return;
        mAnswered = modal;
        if (auto* single = dynamic_cast<TFormHeightSingleDlg*>(modal)) {
            single->ButtonList->click();
        } else if (auto* list = dynamic_cast<TFormHeightDlg*>(modal)) {
            list->ListBoxHeights->selectAll();
            list->EditHeight->setText("530");
            list->ButtonModifyHeights->click();
            list->ButtonOK->click();
        } else {
            std::fprintf(stderr, "unexpected dialog \"%s\" closed\n", modal->windowTitle().toUtf8().constData());
            ++mUnexpected;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    QTimer mPoll;
    QWidget* mAnswered = nullptr;
    int mUnexpected = 0;
};

// One size in this process; prints a line for the user and one "figures" line for the parent:
// n, the next page after the heights list, the page menu's receivers after a save.
int RunOne(int argc, char** argv, int n)
{
    const std::string folder = bench::MakeBenchFolder("quarvel-page-change-bench");
    std::string kernel;
    const std::string project = folder + "/data/receivers.wlp";
    if (folder.empty() || !WriteFolders(folder, kernel) || !WriteProject(project, n)) {
        std::fprintf(stderr, "cannot write the project of %d receivers under %s\n", n, folder.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    setlocale(LC_NUMERIC, "C");
    const char* const arguments[] = {"GUIquarvel", project.c_str()};
    SetCommandLine(2, arguments);
    RearmCommandLineProject();
    InstallMainWindowSeams();
    int status = 0;
    {
        CAnswers answers;
        CreateAllForms(folder + "/");
        // The main window's first showing opens the project of the command line.
        const double open = Timed([] { Main->show(); });
        CQelBrowser& model = CQelBrowser::Instance();
        const double toReceivers = Timed([] { Browser->BtnDownClick(); });
        auto* heights = Browser->findChild<QPushButton*>("ButtonAbsHeights");
        if (heights == nullptr || model.CurrentPage() != 1 || model.Groups()[1].Elements().size() != std::size_t(n)) {
            std::fprintf(stderr, "the project of %d receivers did not open on its receiver page\n", n);
            status = 1;
        } else {
            const double list = Timed([heights] { heights->click(); });
            std::size_t changed = 0;
            for (const auto& element : model.Groups()[1].Elements()) {
                const auto* koor = dynamic_cast<const CQelSubKoor*>(CQelBrowser::FindField(element.get(), "Koor"));
                if (koor != nullptr && koor->H() != 4)
                    ++changed;
            }
            const double down = Timed([] { Browser->BtnDownClick(); });
            const double save = Timed([] { Main->Projektspeichern1->trigger(); });
            const double menu = Timed([&model] { model.PageMenu().Menu()->actions().at(1)->trigger(); });
            const double downAgain = Timed([] { Browser->BtnDownClick(); });
            std::printf("%6d receivers: open %.2f s, to the receivers %.2f s, heights list %.2f s (%zu heights "
                        "changed), next page after it %.2f s, save %.2f s, page menu to the receivers %.2f s, "
                        "next page again %.2f s\n",
                        n, open, toReceivers, list, changed, down, save, menu, downAgain);
            std::printf("figures %d %.6f %.6f\n", n, down, menu);
            // Without heights changed the list was not answered as a user would: no figure.
            if (answers.Unexpected() > 0 || changed == 0)
                status = 1;
        }
    }
    std::fflush(stdout);
    ReleaseAllForms();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--one")
        return RunOne(argc, argv, std::atoi(argv[2]));
    std::vector<int> counts = bench::CountsFromArguments(argc, argv);
    if (argc == 1)
        counts = {5000, 50000};
    std::printf("Display: %s; load before: ", std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "none");
    std::fflush(stdout);
    std::system("cut -d' ' -f1-3 /proc/loadavg");
    struct RFigures {
        int n;
        double down, menu;
    };
    std::vector<RFigures> figures;
    for (const int n : counts) {
        if (n < 1) {
            std::fprintf(stderr, "no receiver count: %d\n", n);
            return 2;
        }
        const std::string command = "\"/proc/" + std::to_string(getpid()) + "/exe\" --one " + std::to_string(n);
        FILE* child = popen(command.c_str(), "r");
        if (child == nullptr)
            return 1;
        char line[1024];
        while (std::fgets(line, sizeof line, child) != nullptr) {
            RFigures f{};
            if (std::sscanf(line, "figures %d %lf %lf", &f.n, &f.down, &f.menu) == 3)
                figures.push_back(f);
            else
                std::fputs(line, stdout);
        }
        if (pclose(child) != 0) {
            std::fprintf(stderr, "the run of %d receivers failed\n", n);
            return 1;
        }
    }
    for (std::size_t i = 1; i < figures.size(); ++i) {
        const RFigures& a = figures.front();
        const RFigures& b = figures[i];
        std::printf("%d against %d receivers (%.0f times as many): next page %.1f times as long, "
                    "page menu after the save %.1f times as long (goal: under 15)\n",
                    b.n, a.n, double(b.n) / a.n, a.down > 0 ? b.down / a.down : 0.0,
                    a.menu > 0 ? b.menu / a.menu : 0.0);
    }
    return 0;
}
