#include "gui/main/tests/support/PageChangeScenario.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "foundation/VersionInfo.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/main/Browser.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/Main.h"
#include "gui/main/WinMain.h"

namespace front_end_test {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string M = "\xA8";

std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// The example project with its receivers replaced by n receivers on a grid of 6 m over the
// example's terrain (1,500 m by 1,200 m from 2612000 / 1198000), 4 m above ground.
bool WriteProject(const std::string& example, const std::string& file, int n)
{
    const std::string project = ReadFile(example + "/Projekt/Schiessanlage.wlp");
    const std::string head = M + M + M + "Empfangspunkt\r\n";
    const std::size_t begin = project.find(head);
    const std::size_t end = begin == std::string::npos ? begin : project.find(M + M + M, begin + head.size());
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
    return WriteFile(file, project.substr(0, begin) + group + project.substr(end));
}

// The program folder of the front end with a kernel folder beside the project: the example's
// tables, a kernel that is never started, the kernel chosen and the project's folder named.
bool WriteFolders(const std::string& example, const std::string& folder)
{
    std::error_code error;
    fs::create_directories(folder + "/kernel", error);
    fs::create_directories(folder + "/data", error);
    fs::copy(example + "/Programm", folder + "/kernel", fs::copy_options::recursive, error);
    if (error)
        return false;
    fs::copy(example + "/Projekt", folder + "/data", fs::copy_options::recursive, error);
    fs::copy(example + "/Programm/MeteoFiles.txt", folder + "/MeteoFiles.txt", error);
    fs::copy(example + "/Programm/MeteoFilesFR.txt", folder + "/MeteoFilesFR.txt", error);
    const std::string kernel = folder + "/kernel/quarvel_Kernel";
    return !error && WriteFile(kernel, "#!/bin/sh\nexit 0\n") && chmod(kernel.c_str(), 0755) == 0 &&
           WriteFile(folder + "/Paths.txt", folder + "/data/\r\n" + kernel + "\r\n") &&
           WriteFile(folder + "/Version.txt", "quarvel_Kernel\r\n\r\n");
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
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Answers the modal dialogs while it lives: the single heights dialog with "Liste ...", the
// list with every line at 530 m and "Übernehmen"; any other dialog (a box nobody expects) is
// closed and its title kept for the caller.
class CAnswers {
public:
    CAnswers()
    {
        mPoll.setInterval(0);
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
        mPoll.start();
    }
    const std::string& Unexpected() const { return mUnexpected; }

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
            mUnexpected += "unexpected dialog \"" + modal->windowTitle().toStdString() + "\" closed\n";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    QTimer mPoll;
    QWidget* mAnswered = nullptr;
    std::string mUnexpected;
};

// The steps on the open front end; empty when each ran as a user's would.
std::string TimeSteps(int receivers, RPageChangeFigures& figures)
{
    CAnswers answers;
    // The main window's first showing opens the project of the command line.
    figures.open = Timed([] { Main->show(); });
    CQelBrowser& model = CQelBrowser::Instance();
    figures.toReceivers = Timed([] { Browser->BtnDownClick(); });
    auto* heights = Browser->findChild<QPushButton*>("ButtonAbsHeights");
    if (heights == nullptr || model.CurrentPage() != 1 ||
        model.Groups()[1].Elements().size() != static_cast<std::size_t>(receivers))
        return "the project of " + std::to_string(receivers) + " receivers did not open on its receiver page";
    figures.heightsList = Timed([heights] { heights->click(); });
    for (const auto& element : model.Groups()[1].Elements()) {
        const auto* koor = dynamic_cast<const CQelSubKoor*>(CQelBrowser::FindField(element.get(), "Koor"));
        if (koor != nullptr && koor->H() != 4)
            ++figures.heightsChanged;
    }
    figures.down = Timed([] { Browser->BtnDownClick(); });
    figures.save = Timed([] { Main->Projektspeichern1->trigger(); });
    figures.menu = Timed([&model] { model.PageMenu().Menu()->actions().at(1)->trigger(); });
    figures.downAgain = Timed([] { Browser->BtnDownClick(); });
    if (!answers.Unexpected().empty())
        return answers.Unexpected();
    // Without heights changed the list was not answered as a user would.
    if (figures.heightsChanged == 0)
        return "the heights list changed no height";
    return std::string();
}

} // namespace

std::string RunPageChange(int& argc, char** argv, const std::string& exampleFolder, int receivers,
                          RPageChangeFigures& figures)
{
    figures = RPageChangeFigures{};
    figures.receivers = receivers;
    std::string folder = (fs::temp_directory_path() / "quarvel-page-change-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        return "cannot make a folder under " + fs::temp_directory_path().string();
    const std::string project = folder + "/data/receivers.wlp";
    std::string failure;
    if (!WriteFolders(exampleFolder, folder) || !WriteProject(exampleFolder, project, receivers)) {
        failure = "cannot write the project of " + std::to_string(receivers) + " receivers under " + folder;
    } else {
        QApplication application(argc, argv);
        setlocale(LC_NUMERIC, "C");
        const char* const arguments[] = {"GUIquarvel", project.c_str()};
        SetCommandLine(2, arguments);
        RearmCommandLineProject();
        InstallMainWindowSeams();
        CreateAllForms(folder + "/");
        failure = TimeSteps(receivers, figures);
        ReleaseAllForms();
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return failure;
}

} // namespace front_end_test
