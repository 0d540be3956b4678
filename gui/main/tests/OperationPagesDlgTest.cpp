// The rating-level run dialog on the offscreen platform: the file choices through its open
// dialog (answered by script), modes, output names and labels, the weights, the OK button,
// the operating-data files made and edited through the editor, and the argument vectors of
// the four modes run through the real rating program (a copy of the built quarvelLr, started
// the way the front end starts programs) in folders whose names hold a blank, double quotes
// and an umlaut.
#include "gui/main/OperationPagesDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "formats/OperationData.h"
#include "gui/core/FrmVersionState.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/ChooserKeys.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using test_support::AnswerNextModal;
using test_support::ReadBytes;

const std::string M = "\xA8";

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A receiver-point result file as the kernel writes it (one receiver, the sources' LAE and
// LAFmax), with the project's receiver appended.
std::string Wlr(const std::vector<std::pair<std::string, double>>& sources)
{
    std::vector<std::string> lines = {
        "+------------------------------------------------------------+",
        "| quarvel_Kernel - Berechnungsresultate                      |",
        "+------------------------------------------------------------+",
        "",
        "Empf\xE4nger\tGeb\xE4ude\tQuelle\tWaffe\tElevation\tLAE(MK)\tLAE(GK)\tLAE(Det)\tLAE\tLAFmax"};
    for (const auto& [source, level] : sources)
        lines.push_back("E1\t\t" + source + "\tGEW90\t    0.0\t" + FormatFixed(level, 2) + "\t    0.0\t    0.0\t" +
                        FormatFixed(level, 2) + "\t" + FormatFixed(level + 20, 2));
    for (const std::string& line :
         {std::string(), std::string("Quarvel Projektdatei"), std::string(), M + "Start" + M, std::string(),
          M + M + M + "Empfangspunkt", M + "N" + M + "\t1", std::string(), M + M + "Empfangspunkt",
          M + "NAME" + M + "\tE1", M + "GEB\xE4UDE" + M + "\t", M + "KOOR" + M + "\t600500\t200300\t4", std::string()})
        lines.push_back(line);
    return Lines(lines);
}

// A noise-map grid of 2 x 2 cells of 10 m with one layer per source.
std::string Wlm(const std::string& kind, const std::vector<std::pair<std::string, double>>& layers)
{
    std::vector<std::string> lines = {"+------------------------------------------------------------+",
                                      "| quarvel_Kernel - Berechnungsresultate                      |",
                                      "+------------------------------------------------------------+",
                                      "",
                                      "Einzelschusspegel: " + kind,
                                      "",
                                      M + "Start" + M,
                                      "",
                                      M + M + M + "L\xE4rmkarten",
                                      M + "N" + M + "\t1",
                                      "",
                                      M + M + "L\xE4rmkarten",
                                      M + "KoordW" + M + "\t600000.0",
                                      M + "KoordN" + M + "\t200010.0",
                                      M + "KoordO" + M + "\t600010.0",
                                      M + "KoordS" + M + "\t200000.0",
                                      M + "SizeX" + M + "\t2",
                                      M + "SizeY" + M + "\t2",
                                      M + "Grid" + M + "\t10.00",
                                      M + "H\xFC" "B" + M + "\t4.0",
                                      M + "Karten" + M + "\t" + std::to_string(layers.size())};
    for (const auto& [name, level] : layers) {
        lines.push_back(M + "Quelle" + M + "\t" + name + M);
        lines.push_back(M + "Karte" + M + "\t4");
        const std::string tenths = std::to_string(static_cast<int>(level * 10));
        lines.push_back("\t" + tenths + "\t" + tenths + "\t" + tenths + "\t" + tenths);
    }
    lines.push_back("");
    return Lines(lines);
}

class OperationPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        CreateMessageForms(nullptr);
        fs::create_directories(Disk("gui"));
        fs::create_directories(Disk("kern"));
        fs::create_directories(Disk("proj/Out/Basis"));
        mTemp.Write("kern/PathsQuarvel.txt", "OutBasicPfad = Out\\Basis\r\n");
        mState = std::make_unique<CFrmVersionState>(mTemp.File("gui/"));
        mState->mKernelDir = mTemp.File("kern/");
        mState->SetProjectFile(mTemp.File("proj/Range.wlp"));
        mDlg = std::make_unique<TOperationPagesDlg>();
        mDlg->SetPathState(mState.get());
        mEditor = std::make_unique<TEditOpDlg>();
        mDlg->SetEditor(mEditor.get());
    }
    void TearDown() override
    {
        mDlg.reset();
        mEditor.reset();
        ReleaseMessageForms();
        gLang = 0;
    }

    // A Windows-1252 name below the temporary folder, as the system names it.
    std::string Disk(const std::string& name) const { return platform::Cp1252ToUtf8(mTemp.File(name)); }
    void WriteFile(const std::string& name, const std::string& bytes) const { test_support::WriteBytes(Disk(name), bytes); }

    // Clicks the button and answers its open dialog with the file typed into the name field;
    // the folder the dialog started in.
    std::string Choose(QPushButton* button, const std::string& file)
    {
        std::string start;
        AnswerNextModal([&start, file](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            start = FromQString(dialog->directory().absolutePath());
            // As a user does: into the folder, then the name typed (the name field takes
            // double quotes as the bounds of several names).
            dialog->setDirectory(ToQString(file.substr(0, file.rfind('/'))));
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(ToQString(file.substr(file.rfind('/') + 1)));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        button->click();
        return start;
    }
    void Cancel(QPushButton* button)
    {
        AnswerNextModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
        button->click();
    }

    static std::string Text(const QLabel* label) { return FromQString(label->text()); }
    static std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }

    test_support::TempFolder mTemp{"oppages"};
    std::unique_ptr<CFrmVersionState> mState;
    std::unique_ptr<TEditOpDlg> mEditor;
    std::unique_ptr<TOperationPagesDlg> mDlg;
};

TEST_F(OperationPagesTest, DayFileSetsModeOutputNameAndLabels)
{
    TOperationPagesDlg& d = *mDlg;
    // Before a project is opened the names begin with "dummy".
    WriteFile("proj/Out/Basis/Range.wlr", "x");
    WriteFile("proj/Out/Basis/Range.WLM", "x");
    EXPECT_EQ(Choose(d.ButtonA7dayQuarvelResultFilePath, mTemp.File("proj/Out/Basis/Range.wlr")),
              mTemp.File("proj/Out/Basis"));
    EXPECT_EQ(Text(d.EditA7ResultFile), "dummy_A7p.txt");

    d.SetProjectBaseName("/irgendwo/Range.wlp");
    Choose(d.ButtonA7dayQuarvelResultFilePath, mTemp.File("proj/Out/Basis/Range.wlr"));
    EXPECT_TRUE(d.PointMode());
    EXPECT_EQ(Text(d.LabelA7dayQuarvelResultFilePath), mTemp.File("proj/Out/Basis/Range.wlr"));
    EXPECT_EQ(Text(d.EditA7ResultFile), "Range_A7p.txt");
    EXPECT_EQ(Text(d.LabelA7ResultFilePath), mTemp.File("proj/Out/Basis/Range_A7p.txt"));
    EXPECT_EQ(Text(d.LabelOutA7), msg8233.Text());
    // The day weight 100: the evening is the day.
    EXPECT_EQ(Text(d.LabelA7eveQuarvelResultFilePath), Text(d.LabelA7dayQuarvelResultFilePath));

    // An upper-case ".WLM" is a raster.
    Choose(d.ButtonA7dayQuarvelResultFilePath, mTemp.File("proj/Out/Basis/Range.WLM"));
    EXPECT_FALSE(d.PointMode());
    EXPECT_EQ(Text(d.EditA7ResultFile), "Range_A7r.txt");
    EXPECT_EQ(Text(d.LabelOutA7), msg8234.Text());
    // The output name typed by hand goes into the output path.
    d.EditA7ResultFile->setText("eigen.txt");
    EXPECT_EQ(Text(d.LabelA7ResultFilePath), mTemp.File("proj/Out/Basis/eigen.txt"));
    // Filters are matched without regard to case.
    EXPECT_FALSE(d.OpenDialog()->filter() & QDir::CaseSensitive);
    EXPECT_EQ(d.OpenDialog()->nameFilters(), QStringList{"(*.wlr *.wlm)"});
    EXPECT_EQ(QtNameFilters("Text|*.txt|Alle|*.*"), (QStringList{"Text (*.txt)", "Alle (*.*)"}));

    // A cancelled choice changes nothing.
    Cancel(d.ButtonA7dayQuarvelResultFilePath);
    EXPECT_EQ(Text(d.LabelA7dayQuarvelResultFilePath), mTemp.File("proj/Out/Basis/Range.WLM"));
}

TEST_F(OperationPagesTest, WeightsAndTheOkButton)
{
    TOperationPagesDlg& d = *mDlg;
    const struct {
        const char* typed;
        const char* day;
        const char* evening;
        bool eveningEnabled;
    } rows[] = {
        {"70", "70", "30", true}, {"150", "100", "0", false}, {"0", "0", "100", true},
        {"100", "100", "0", false}, {"", "", "100", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        d.EditWeightDay->setText(r.typed);
        EXPECT_EQ(Text(d.EditWeightDay), r.day);
        EXPECT_EQ(Text(d.EditWeightEve), r.evening);
        EXPECT_EQ(d.ButtonA7eveQuarvelResultFilePath->isEnabled(), r.eveningEnabled);
        EXPECT_EQ(d.EditWeightEve->isEnabled(), r.eveningEnabled);
        EXPECT_EQ(d.LabelWeightEve->isEnabled(), r.eveningEnabled);
    }
    // Digits only.
    EXPECT_EQ(d.EditWeightDay->validator()->metaObject()->className(), std::string("QRegularExpressionValidator"));
    QString letters = "7a";
    int pos = 0;
    EXPECT_EQ(d.EditWeightDay->validator()->validate(letters, pos), QValidator::Invalid);

    // OK needs day, evening, operating data and output name of the page.
    d.EditWeightDay->setText("80");
    WriteFile("proj/Out/Basis/tag.wlr", "x");
    WriteFile("proj/Out/Basis/abend.wlr", "x");
    WriteFile("proj/betrieb.txt", "x");
    Choose(d.ButtonA7dayQuarvelResultFilePath, mTemp.File("proj/Out/Basis/tag.wlr"));
    EXPECT_FALSE(d.OKBtn->isEnabled());
    Choose(d.ButtonA7eveQuarvelResultFilePath, mTemp.File("proj/Out/Basis/abend.wlr"));
    EXPECT_FALSE(d.OKBtn->isEnabled());
    EXPECT_EQ(Choose(d.ButtonA7OperationFilePath, mTemp.File("proj/betrieb.txt")), mTemp.File("proj"));
    EXPECT_TRUE(d.OKBtn->isEnabled());
    EXPECT_EQ(Text(d.LabelOutA7), msg8233.Text());
    EXPECT_EQ(FromQString(d.ButtonA7OpEdit->text()), msg8619.Text());
    d.EditA7ResultFile->setText(" ");
    EXPECT_FALSE(d.OKBtn->isEnabled());
    d.EditA7ResultFile->setText("x.txt");
    // The other page has nothing chosen yet.
    d.PageControlLSV->setCurrentIndex(1);
    EXPECT_FALSE(d.OKBtn->isEnabled());
    d.PageControlLSV->setCurrentIndex(0);
    EXPECT_TRUE(d.OKBtn->isEnabled());

    const std::vector<std::string> args = d.BuildRatingLevelArgs();
    EXPECT_EQ(args, (std::vector<std::string>{"A7p", "", mTemp.File("proj/betrieb.txt"),
                                              mTemp.File("proj/Out/Basis/tag.wlr"), mTemp.File("proj/Out/Basis/abend.wlr"),
                                              "80", "20", mTemp.File("proj/Out/Basis/x.txt")}));
    // An empty day weight counts as 0: no weight is ever an empty argument.
    d.EditWeightDay->setText("");
    EXPECT_EQ(d.BuildRatingLevelArgs()[5], "0");
    EXPECT_EQ(d.BuildRatingLevelArgs()[6], "100");
    // The day weight 100 takes the day file for the evening as well.
    d.SetBuildingFile("/geb/gebaeude.txt");
    d.EditWeightDay->setText("100");
    EXPECT_EQ(d.BuildRatingLevelArgs(),
              (std::vector<std::string>{"A7p", "/geb/gebaeude.txt", mTemp.File("proj/betrieb.txt"),
                                        mTemp.File("proj/Out/Basis/tag.wlr"), mTemp.File("proj/Out/Basis/tag.wlr"),
                                        "100", "0", mTemp.File("proj/Out/Basis/x.txt")}));
    EXPECT_EQ(TOperationPagesDlg::QuoteArg("a b"), " \"a b\"");
}

// A name typed into the chooser while its completion list shows, then Return: the file is
// chosen, the list closes with the chooser, and the next keys reach the rating dialog (the
// list stayed over it and took them). Three times in a row, as the chooser is kept.
TEST_F(OperationPagesTest, TypedNameAndReturnChooseTheFileAndCloseTheList)
{
    TOperationPagesDlg& d = *mDlg;
    d.show();
    WriteFile("proj/Out/Basis/Range.wlr", "x");
    WriteFile("proj/Out/Basis/Range2.wlr", "x");
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const std::string name = round == 2 ? "Range2.wlr" : "Range.wlr";
        bool listShown = false;
        AnswerNextModal([&](QWidget* modal) {
            auto& dialog = *qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(test_support::ReadyForTyping(dialog));
            test_support::TypeKeys(dialog, "Rang");
            listShown = test_support::WaitForCompletionList(dialog);
            test_support::TypeKeys(dialog, name.substr(4));
            test_support::PressKey(dialog, Qt::Key_Return);
        });
        d.ButtonA7dayQuarvelResultFilePath->click();
        EXPECT_TRUE(listShown);
        EXPECT_EQ(Text(d.LabelA7dayQuarvelResultFilePath), mTemp.File("proj/Out/Basis/" + name));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        d.EditA7ResultFile->clear();
        d.EditA7ResultFile->setFocus();
        test_support::TypeKeys(d, "Lr");
        EXPECT_EQ(Text(d.EditA7ResultFile), "Lr");
    }
}

TEST_F(OperationPagesTest, AnnexNineEveningChecksTheMode)
{
    TOperationPagesDlg& d = *mDlg;
    d.PageControlLSV->setCurrentIndex(1);
    WriteFile("proj/Out/Basis/tag.wlr", "x");
    WriteFile("proj/Out/Basis/abend.wlm", "x");
    Choose(d.ButtonA9dayQuarvelResultFilePath, mTemp.File("proj/Out/Basis/tag.wlr"));
    EXPECT_EQ(Text(d.EditA9ResultFile), "dummy_A9p.txt");
    EXPECT_EQ(Text(d.LabelOutA9), msg8233.Text());
    std::string text, caption;
    AnswerNextModal([&](QWidget* box) {
        // The file dialog first, then the box.
        auto* dialog = qobject_cast<QFileDialog*>(box);
        ASSERT_NE(dialog, nullptr);
        AnswerNextModal([&](QWidget* modal) {
            text = FromQString(modal->findChild<QLabel*>("Label1")->text());
            caption = FromQString(modal->windowTitle());
            modal->close();
        });
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(ToQString(mTemp.File("proj/Out/Basis/abend.wlm")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    d.ButtonA9eveQuarvelResultFilePath->click();
    EXPECT_EQ(text, msg8236.Text());
    EXPECT_EQ(caption, msg8238.Text());
    EXPECT_EQ(Text(d.LabelA9eveQuarvelResultFilePath), "");
    EXPECT_TRUE(d.PointMode());
    // The empty evening label takes the day file when the arguments are built.
    d.SetBuildingFile("g.txt");
    const std::vector<std::string> args = d.BuildRatingLevelArgs();
    EXPECT_EQ(args, (std::vector<std::string>{"A9p", "g.txt", "", mTemp.File("proj/Out/Basis/tag.wlr"),
                                              mTemp.File("proj/Out/Basis/tag.wlr"),
                                              mTemp.File("proj/Out/Basis/dummy_A9p.txt")}));
    EXPECT_EQ(Text(d.LabelA9eveQuarvelResultFilePath), mTemp.File("proj/Out/Basis/tag.wlr"));
}

TEST_F(OperationPagesTest, OperatingDataFilesThroughTheEditor)
{
    TOperationPagesDlg& d = *mDlg;
    d.SetProjectBaseName(mTemp.File("proj/Range.wlp"));
    d.AddSourceName("Stand A");
    d.AddSourceName("Stand B");
    d.show();
    EXPECT_EQ(FromQString(d.ButtonA7OpEdit->text()), msg8619a.Text());

    // A new annex-9 file: the template, only "Speichern unter".
    d.PageControlLSV->setCurrentIndex(1);
    bool saveEnabled = true;
    std::string firstSource;
    const std::string chosen = mTemp.File("proj/neu_A9.txt");
    AnswerNextModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<TEditOpDlg*>(modal);
        ASSERT_NE(editor, nullptr);
        saveEnabled = editor->ButtonSave->isEnabled();
        firstSource = editor->Table().Cell(0, 9);
        EXPECT_EQ(editor->FileName(), mTemp.File("proj/Range_BetriebA9.txt"));
        editor->Table().SetCell(1, 9, "12");
        AnswerNextModal([&](QWidget* save) {
            save->findChild<QLineEdit*>("fileNameEdit")->setText(ToQString(chosen));
            QMetaObject::invokeMethod(save, "accept");
        });
        editor->ButtonSaveAs->click();
    });
    d.ButtonA9OpEditClick();
    EXPECT_FALSE(saveEnabled);
    EXPECT_EQ(firstSource, "Stand A");
    EXPECT_EQ(Text(d.LabelA9OperationFilePath), chosen);
    EXPECT_EQ(FromQString(d.ButtonA9OpEdit->text()), msg8619.Text());
    COperationDataA9 a9;
    a9.LoadFile(chosen);
    ASSERT_EQ(a9.Rows.size(), 2u);
    EXPECT_EQ(a9.Rows[0].Day, 12);

    // Annex 7: no file chosen and none named: the proposal beside the project, then edited.
    d.PageControlLSV->setCurrentIndex(0);
    std::string question;
    AnswerNextModal([&](QWidget* dialog) {
        AnswerNextModal([&](QWidget* box) {
            question = FromQString(box->findChild<QLabel*>("Label1")->text());
            box->findChild<QPushButton*>("ButtonYes")->click();
        });
        QMetaObject::invokeMethod(dialog, "reject");
    });
    d.ButtonA7OperationFilePath->click();
    EXPECT_EQ(question, msg8624.Text());
    EXPECT_EQ(Text(d.LabelA7OperationFilePath), mTemp.File("proj/Range_BetriebA7.txt"));
    EXPECT_FALSE(fs::exists(Disk("proj/Range_BetriebA7.txt"))) << "only proposed";
    EXPECT_EQ(FromQString(d.ButtonA7OpEdit->text()), msg8619.Text());
    AnswerNextModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<TEditOpDlg*>(modal);
        ASSERT_NE(editor, nullptr);
        saveEnabled = editor->ButtonSave->isEnabled();
        firstSource = editor->Table().Cell(0, 12);
        editor->Table().SetCell(1, 9, "10");
        editor->Table().SetCell(1, 13, "500");
        editor->ButtonSave->click();
    });
    d.ButtonA7OpEditClick();
    EXPECT_TRUE(saveEnabled);
    EXPECT_EQ(firstSource, "Stand A");
    COperationDataA7 a7;
    a7.LoadFile(mTemp.File("proj/Range_BetriebA7.txt"));
    ASSERT_EQ(a7.Sources.size(), 2u);
    EXPECT_EQ(a7.Sources[1].Values[0], 500.0f);

    // The existing file is loaded into the editor; a cancelled editor keeps the label.
    AnswerNextModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<TEditOpDlg*>(modal);
        ASSERT_NE(editor, nullptr);
        firstSource = editor->Table().Cell(1, 13);
        editor->ButtonCancel->click();
    });
    d.ButtonA7OpEditClick();
    EXPECT_EQ(firstSource, "500");
    EXPECT_EQ(Text(d.LabelA7OperationFilePath), mTemp.File("proj/Range_BetriebA7.txt"));
    d.close();
}

// ---- The rating program run with the dialog's arguments ----

class RatingRun : public OperationPagesTest {
protected:
    void SetUp() override
    {
        OperationPagesTest::SetUp();
        // The programs' folder: the rating program and its limit files.
        fs::create_directories(Disk("bin"));
        fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/quarvelLr", Disk("bin/quarvelLr"));
        WriteFile("bin/GrenzwerteA7.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
        WriteFile("bin/GrenzwerteA9.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\nEND\r\n");
        fs::create_directories(Disk(kFolder));
        WriteFile(kFolder + "day.wlr", Wlr({{"Stand A", 70}, {"Stand B", 60}}));
        WriteFile(kFolder + "eve.wlr", Wlr({{"Stand A", 68}, {"Stand B", 58}}));
        WriteFile(kFolder + "day.wlm", Wlm("LAFMAX", {{"Stand A", 80}, {"Stand B", 70}}));
        WriteFile(kFolder + "lae.wlm", Wlm("LAE", {{"Stand A", 70}, {"Stand B", 60}}));
        WriteFile(kFolder + "gebaeude.txt", "OBJECTID\tES\tNUTZUNG\r\nEND\r\nEND\r\n");
        CEditOpTable a7;
        a7.InitFields(false, {"Stand A", "Stand B"});
        a7.SetCell(1, 9, "10");
        a7.SetCell(1, 12, "600");
        a7.SetCell(1, 13, "400");
        ASSERT_TRUE(a7.SaveToFile(mTemp.File(kFolder + "betrieb7.txt")));
        CEditOpTable a9;
        a9.InitFields(true, {"Stand A", "Stand B"});
        a9.SetCell(1, 9, "10");
        a9.SetCell(2, 10, "2");
        ASSERT_TRUE(a9.SaveToFile(mTemp.File(kFolder + "betrieb9.txt")));
        mDlg->SetProjectBaseName(mTemp.File("proj/Range.wlp"));
        mDlg->SetBuildingFile(mTemp.File(kFolder + "gebaeude.txt"));
    }

    // Runs the program as the front end does (".exe" dropped, the name found whatever its
    // case) with the arguments and the language; the exit code.
    int32_t RunRating(std::vector<std::string> args, const std::string& language)
    {
        if (!language.empty())
            args.push_back(language);
        int32_t exitCode = -1;
        CShell shell(mTemp.File("bin/QuarvelLr.exe"), [&exitCode](int32_t code, const std::string&) { exitCode = code; },
                     true);
        EXPECT_TRUE(shell.Run(args));
        return exitCode;
    }

    // Results and operating data lie in a folder with a blank, double quotes and an umlaut.
    const std::string kFolder = "proj/Out \"Tal\" \xE4/";
};

TEST_F(RatingRun, FourModesRunWithTheDialogsArguments)
{
    TOperationPagesDlg& d = *mDlg;
    const std::string f = kFolder;
    const struct {
        const char* mode;
        int page;
        std::string day, evening, operation, weight, output, language;
    } rows[] = {
        {"A7p", 0, f + "day.wlr", f + "eve.wlr", f + "betrieb7.txt", "80", "Range_A7p.txt", ""},
        {"A7r", 0, f + "day.wlm", "", f + "betrieb7.txt", "100", "Range_A7r.txt", "f"},
        {"A9p", 1, f + "day.wlr", f + "eve.wlr", f + "betrieb9.txt", "", "Range_A9p.txt", ""},
        {"A9r", 1, f + "lae.wlm", f + "lae.wlm", f + "betrieb9.txt", "", "Range_A9r.txt", "f"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        d.PageControlLSV->setCurrentIndex(r.page);
        if (r.page == 0)
            d.EditWeightDay->setText(ToQString(r.weight));
        Choose(r.page == 0 ? d.ButtonA7dayQuarvelResultFilePath : d.ButtonA9dayQuarvelResultFilePath, mTemp.File(r.day));
        if (!r.evening.empty())
            Choose(r.page == 0 ? d.ButtonA7eveQuarvelResultFilePath : d.ButtonA9eveQuarvelResultFilePath,
                   mTemp.File(r.evening));
        Choose(r.page == 0 ? d.ButtonA7OperationFilePath : d.ButtonA9OperationFilePath, mTemp.File(r.operation));
        ASSERT_TRUE(d.OKBtn->isEnabled() || r.evening.empty());
        const std::vector<std::string> args = d.BuildRatingLevelArgs();
        EXPECT_EQ(args.front(), r.mode);
        EXPECT_EQ(args.back(), mTemp.File(f + r.output));
        for (const std::string& a : args)
            EXPECT_FALSE(a.empty()) << "no argument is empty";
        EXPECT_EQ(RunRating(args, r.language), 0);
        EXPECT_TRUE(fs::is_regular_file(Disk(f + r.output))) << r.output;
    }
}

} // namespace
