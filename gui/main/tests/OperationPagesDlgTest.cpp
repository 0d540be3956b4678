// The rating-level run dialog on the offscreen platform: the file choices through its open
// dialog (answered by script), modes, output names and labels, the weights, the OK button,
// the operating-data files made and edited through the editor, and the argument vectors of
// the four modes run through the real rating program (a copy of the built quarvelLr, started
// the way the front end starts programs) in folders whose names hold a blank, double quotes
// and an umlaut; the choices forgotten with another project, the choosers opening on their
// own field's file or an empty name, and long paths shortened in their labels.
#include "gui/main/OperationPagesDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/OperationData.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/FrmVersionState.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/ChooserKeys.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/PathLabel.h"
#include "platform/CodePage.h"
#include "platform/PathFaults.h"
#include "platform/tests/support/ForeignNames.h"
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

// ---- The project's choices, the choosers' start, long paths ----

// Everything the dialog shows of its choices: the path labels, output names and headings,
// the weights, the editor buttons and whether OK is enabled.
std::vector<std::string> OperationPagesShown(const TOperationPagesDlg& d)
{
    std::vector<std::string> shown;
    for (const QLabel* label :
         {d.LabelA7dayQuarvelResultFilePath, d.LabelA7eveQuarvelResultFilePath, d.LabelA7OperationFilePath,
          d.LabelA7ResultFilePath, d.LabelOutA7, d.LabelA9dayQuarvelResultFilePath, d.LabelA9eveQuarvelResultFilePath,
          d.LabelA9OperationFilePath, d.LabelA9ResultFilePath, d.LabelOutA9})
        shown.push_back(FromQString(label->text()));
    for (const QLineEdit* edit : {d.EditA7ResultFile, d.EditA9ResultFile, d.EditWeightDay, d.EditWeightEve})
        shown.push_back(FromQString(edit->text()));
    shown.push_back(FromQString(d.ButtonA7OpEdit->text()));
    shown.push_back(FromQString(d.ButtonA9OpEdit->text()));
    shown.push_back(d.OKBtn->isEnabled() ? "OK enabled" : "OK disabled");
    return shown;
}

// Another project opened (the main window passes its full path) forgets every choice made
// for the last one; the same project opened again keeps them.
TEST_F(OperationPagesTest, AnotherProjectStartsWithoutTheLastOnesChoices)
{
    fs::create_directories(Disk("andere/Out/Basis"));
    for (const char* name : {"proj/Range.wlp", "andere/Range.wlp", "proj/Tal.wlp"})
        WriteFile(name, "x");
    WriteFile("proj/Out/Basis/Range.wlr", "x");
    WriteFile("proj/Out/Basis/Abend.wlr", "x");
    WriteFile("proj/Range_BetriebA9.txt", "x");
    const struct {
        const char* name;
        std::string opened;
        bool kept;
        const char* outputName; // of a day file chosen next
    } rows[] = {
        {"same project again", mTemp.File("proj/Range.wlp"), true, "Range_A7p.txt"},
        {"same project by another way", mTemp.File("proj/Out/../Range.wlp"), true, "Range_A7p.txt"},
        {"another folder, same base name", mTemp.File("andere/Range.wlp"), false, "Range_A7p.txt"},
        {"another project name", mTemp.File("proj/Tal.wlp"), false, "Tal_A7p.txt"},
    };
    const std::vector<std::string> fresh = OperationPagesShown(*mDlg);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        mDlg = std::make_unique<TOperationPagesDlg>();
        mDlg->SetPathState(mState.get());
        mDlg->SetEditor(mEditor.get());
        TOperationPagesDlg& d = *mDlg;
        d.SetProjectBaseName(mTemp.File("proj/Range.wlp"));
        d.EditWeightDay->setText("70");
        Choose(d.ButtonA7dayQuarvelResultFilePath, mTemp.File("proj/Out/Basis/Range.wlr"));
        Choose(d.ButtonA7eveQuarvelResultFilePath, mTemp.File("proj/Out/Basis/Abend.wlr"));
        // The chooser cancelled, "Pfad erstellen?" answered Ja: the proposed file.
        AnswerNextModal([](QWidget* chooser) {
            AnswerNextModal([](QWidget* box) { box->findChild<QPushButton*>("ButtonYes")->click(); });
            QMetaObject::invokeMethod(chooser, "reject");
        });
        d.ButtonA7OperationFilePath->click();
        d.PageControlLSV->setCurrentIndex(1);
        Choose(d.ButtonA9dayQuarvelResultFilePath, mTemp.File("proj/Out/Basis/Range.wlr"));
        Choose(d.ButtonA9OperationFilePath, mTemp.File("proj/Range_BetriebA9.txt"));
        d.PageControlLSV->setCurrentIndex(0);
        const std::vector<std::string> chosen = OperationPagesShown(d);
        ASSERT_EQ(Text(d.LabelA7OperationFilePath), mTemp.File("proj/Range_BetriebA7.txt"));
        ASSERT_TRUE(d.OKBtn->isEnabled());

        d.SetProjectBaseName(r.opened);
        EXPECT_EQ(OperationPagesShown(d), r.kept ? chosen : fresh);
        Choose(d.ButtonA7dayQuarvelResultFilePath, mTemp.File("proj/Out/Basis/Range.wlr"));
        EXPECT_EQ(Text(d.EditA7ResultFile), r.outputName);
        EXPECT_EQ(Text(d.LabelA7OperationFilePath), r.kept ? mTemp.File("proj/Range_BetriebA7.txt") : "");
    }
}

// What a file chooser of the dialog shows when it opens; Return pressed in it when asked.
struct ROperationPagesLook {
    std::string name;   // in the name field
    std::string folder; // listed
    std::string chosen; // what "Öffnen" takes
    bool stayedOpen = false;
    std::string box; // the title of a box the chooser showed itself
};

// A result file in a folder whose name holds letters Windows-1252 lacks, or a line break, is
// refused with the box of the project dialogs: the field keeps its file.
TEST_F(OperationPagesTest, AChooserRefusesAFileTheProgramsCannotHold)
{
    TOperationPagesDlg& d = *mDlg;
    d.SetProjectBaseName(mTemp.File("proj/Range.wlp"));
    d.show();
    const struct {
        const char* folder;
        const Alangu* cause;
    } rows[] = {{test_support::kJapaneseName, &msg1101b}, {"Zeile\nUmbruch", &msg1101a}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        const std::string native = Disk("proj/") + row.folder + "/Range_Eve.wlr";
        fs::create_directories(fs::path(native).parent_path());
        test_support::WriteBytes(native, "x");
        const std::string before = Text(d.LabelA7dayQuarvelResultFilePath);
        test_support::ScriptedUi ui;
        AnswerNextModal([native](QWidget* modal) {
            FileNameEdit(*qobject_cast<QFileDialog*>(modal))->setText(QString::fromStdString(native));
            QMetaObject::invokeMethod(modal, "accept");
        });
        d.ButtonA7dayQuarvelResultFilePath->click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, row.cause->Text() + platform::PathShownOnOneLine(platform::Utf8ToCp1252(native)));
        EXPECT_EQ(Text(d.LabelA7dayQuarvelResultFilePath), before);
    }
}

// Each chooser opens with its own field's file, or with an empty name in its start folder
// (results or project folder), never with the last file chosen for another field; Return on
// the empty name takes nothing.
TEST_F(OperationPagesTest, ChoosersOpenWithTheirOwnFileOrAnEmptyName)
{
    TOperationPagesDlg& d = *mDlg;
    d.SetProjectBaseName(mTemp.File("proj/Range.wlp"));
    fs::create_directories(Disk("proj/Daten"));
    WriteFile("proj/Out/Basis/Range_Eve.wlr", "x");
    WriteFile("proj/Daten/betrieb.txt", "x");
    d.show();
    // The day result as the full path typed into the name field.
    AnswerNextModal([&](QWidget* modal) {
        const QString typed = ToQString(mTemp.File("proj/Out/Basis/Range_Eve.wlr"));
        FileNameEdit(*qobject_cast<QFileDialog*>(modal))->setText(typed);
        QMetaObject::invokeMethod(modal, "accept");
    });
    d.ButtonA7dayQuarvelResultFilePath->click();
    ASSERT_EQ(Text(d.LabelA7dayQuarvelResultFilePath), mTemp.File("proj/Out/Basis/Range_Eve.wlr"));

    // Opens the chooser, looks, presses Return where asked and cancels a chooser left open
    // (the box that may follow a cancelled operating-data choice answered No).
    const auto look = [&](QPushButton* button, bool pressReturn) {
        ROperationPagesLook seen;
        AnswerNextModal([&](QWidget* modal) {
            auto& dialog = *qobject_cast<QFileDialog*>(modal);
            seen.name = FromQString(FileNameEdit(dialog)->text());
            seen.folder = FromQString(dialog.directory().absolutePath());
            seen.chosen = FromQString(dialog.selectedFiles().join(';'));
            if (pressReturn) {
                ASSERT_TRUE(test_support::ReadyForTyping(dialog));
                // A name the chooser cannot take brings a box of its own: noted and closed.
                QTimer closer;
                closer.setInterval(0);
                QObject::connect(&closer, &QTimer::timeout, [&] {
                    QWidget* box = QApplication::activeModalWidget();
                    if (box != nullptr && box != &dialog && box->isVisible()) {
                        seen.box = FromQString(box->windowTitle());
                        box->close();
                    }
                });
                closer.start();
                test_support::PressKey(dialog, Qt::Key_Return);
            }
            seen.stayedOpen = dialog.isVisible();
            if (!seen.stayedOpen)
                return;
            AnswerNextModal([](QWidget* box) {
                if (auto* no = box->findChild<QPushButton*>("ButtonNo"))
                    no->click();
            });
            dialog.reject();
        });
        button->click();
        return seen;
    };

    const ROperationPagesLook operating = look(d.ButtonA7OperationFilePath, true);
    EXPECT_EQ(operating.name, "");
    EXPECT_EQ(operating.folder, mTemp.File("proj"));
    EXPECT_TRUE(operating.stayedOpen) << "Return took " << Text(d.LabelA7OperationFilePath);
    EXPECT_EQ(operating.box, "");
    EXPECT_EQ(Text(d.LabelA7OperationFilePath), "");

    // The operating data clicked in the chooser's list, where it stays marked.
    AnswerNextModal([&](QWidget* modal) {
        auto& dialog = *qobject_cast<QFileDialog*>(modal);
        dialog.setDirectory(ToQString(mTemp.File("proj/Daten")));
        ASSERT_TRUE(test_support::ReadyForTyping(dialog));
        auto* list = dialog.findChild<QListView*>("listView");
        ASSERT_NE(list, nullptr);
        const QModelIndex only = list->model()->index(0, 0, list->rootIndex());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(only).center());
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    d.ButtonA7OperationFilePath->click();
    ASSERT_EQ(Text(d.LabelA7OperationFilePath), mTemp.File("proj/Daten/betrieb.txt"));
    d.PageControlLSV->setCurrentIndex(1);
    const struct {
        const char* name;
        QPushButton* button;
        std::string shownName, folder, chosen;
    } rows[] = {
        {"annex 9 day, nothing chosen", d.ButtonA9dayQuarvelResultFilePath, "", mTemp.File("proj/Out/Basis"), ""},
        {"annex 9 operating data, nothing chosen", d.ButtonA9OperationFilePath, "", mTemp.File("proj"), ""},
        {"annex 7 operating data, its file", d.ButtonA7OperationFilePath, "betrieb.txt", mTemp.File("proj/Daten"),
         mTemp.File("proj/Daten/betrieb.txt")},
        {"annex 9 operating data again", d.ButtonA9OperationFilePath, "", mTemp.File("proj"), ""},
        {"annex 7 day, its file", d.ButtonA7dayQuarvelResultFilePath, "Range_Eve.wlr", mTemp.File("proj/Out/Basis"),
         mTemp.File("proj/Out/Basis/Range_Eve.wlr")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const ROperationPagesLook seen = look(r.button, false);
        EXPECT_EQ(seen.name, r.shownName);
        EXPECT_EQ(seen.folder, r.folder);
        EXPECT_EQ(seen.chosen, r.chosen);
    }
    EXPECT_EQ(Text(d.LabelA7OperationFilePath), mTemp.File("proj/Daten/betrieb.txt"));
    d.close();
}

// A long path keeps the dialog at its width: each path label shows it shortened in the middle
// to the label's width (start and file name kept), paints just that, and gives the whole path
// as its tip.
TEST_F(OperationPagesTest, LongPathsAreShortenedInTheirLabels)
{
    TOperationPagesDlg& d = *mDlg;
    d.show();
    QApplication::processEvents();
    const QSize designed = d.size();
    std::string path = "/Daten";
    for (int i = 0; i < 12; ++i)
        path += "/Schiessanlage Ausgabe " + std::to_string(i);
    path += "/Range_Eve.wlr";
    const QString full = ToQString(path);
    const struct {
        const char* name;
        int page;
        QLabel* label;
    } rows[] = {
        {"A7 day", 0, d.LabelA7dayQuarvelResultFilePath},   {"A7 evening", 0, d.LabelA7eveQuarvelResultFilePath},
        {"A7 operating data", 0, d.LabelA7OperationFilePath}, {"A7 output", 0, d.LabelA7ResultFilePath},
        {"A9 day", 1, d.LabelA9dayQuarvelResultFilePath},   {"A9 evening", 1, d.LabelA9eveQuarvelResultFilePath},
        {"A9 operating data", 1, d.LabelA9OperationFilePath}, {"A9 output", 1, d.LabelA9ResultFilePath},
    };
    for (const auto& r : rows)
        r.label->setText(full);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        d.PageControlLSV->setCurrentIndex(r.page);
        QApplication::processEvents();
        EXPECT_EQ(d.size(), designed);
        auto* label = dynamic_cast<CPathLabel*>(r.label);
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->isVisible());
        const QString shown = label->ShownText();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
        EXPECT_LT(shown.size(), full.size());
        EXPECT_TRUE(shown.startsWith("/Daten/Sch")) << FromQString(shown);
        EXPECT_TRUE(shown.endsWith("Eve.wlr")) << FromQString(shown);
        EXPECT_EQ(label->text(), full) << "the label keeps the dialog's state";

        // Painted as a plain label of its size painting the shortened text.
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(label->font());
        plain.setPalette(label->palette());
        plain.setEnabled(label->isEnabled());
        plain.setText(shown);
        plain.resize(label->size());
        QImage painted(label->size(), QImage::Format_ARGB32), expected(label->size(), QImage::Format_ARGB32);
        painted.fill(Qt::white);
        expected.fill(Qt::white);
        label->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
        plain.render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(painted, expected);

        const QPoint centre = label->rect().center();
        QHelpEvent tip(QEvent::ToolTip, centre, label->mapToGlobal(centre));
        QApplication::sendEvent(label, &tip);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), full);
        QToolTip::hideText();
    }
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

// The day file chosen while the day weight reads 100 stands in for the evening; when the
// weight then drops to 80 the evening is the user's to choose: no evening file and no start
// until one is chosen, and the rating then reads that file as the evening's.
TEST_F(RatingRun, EveningThatStoodInForTheDayIsDroppedWhenTheDayWeightLeavesHundred)
{
    TOperationPagesDlg& d = *mDlg;
    const std::string day = mTemp.File(kFolder + "day.wlr");
    const std::string evening = mTemp.File(kFolder + "eve.wlr");
    Choose(d.ButtonA7dayQuarvelResultFilePath, day);
    Choose(d.ButtonA7OperationFilePath, mTemp.File(kFolder + "betrieb7.txt"));
    ASSERT_EQ(Text(d.LabelA7eveQuarvelResultFilePath), day);
    ASSERT_TRUE(d.OKBtn->isEnabled());

    d.EditWeightDay->setText("80");
    EXPECT_EQ(Text(d.LabelA7eveQuarvelResultFilePath), "");
    EXPECT_TRUE(d.ButtonA7eveQuarvelResultFilePath->isEnabled());
    EXPECT_FALSE(d.OKBtn->isEnabled());
    // Another page and back, as the user may go: still no start without an evening.
    d.PageControlLSV->setCurrentIndex(1);
    d.PageControlLSV->setCurrentIndex(0);
    EXPECT_FALSE(d.OKBtn->isEnabled());

    Choose(d.ButtonA7eveQuarvelResultFilePath, evening);
    EXPECT_TRUE(d.OKBtn->isEnabled());
    // A weight changed again keeps the evening the user chose.
    d.EditWeightDay->setText("70");
    EXPECT_EQ(Text(d.LabelA7eveQuarvelResultFilePath), evening);
    const std::vector<std::string> args = d.BuildRatingLevelArgs();
    ASSERT_EQ(RunRating(args, ""), 0);
    const std::string output = ReadBytes(Disk(kFolder + "Range_A7p.txt"));
    EXPECT_NE(output.find(msg7023.Text() + evening), std::string::npos) << output;
    EXPECT_EQ(output.find(msg7023.Text() + day), std::string::npos);
}

} // namespace
