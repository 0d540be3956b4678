/*
 * Puts the texts of the current language on the open windows. A table, built once, names forms and
 * holds rows that pair a control's object name with a message, or that call a routine for texts a
 * plain row can't set. ApplyLanguageTexts walks the table over the top-level widgets with these
 * names, and ApplyRow hands each text on as window title, caption or tool tip. The rows keep the
 * addresses of the messages, not their texts, so the same table serves every switch. The browser
 * form adds its own refill routines through SetBrowserLanguageRoutines.
 */
#include "gui/main/LanguageTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/core/FrmVersionState.h"
#include "gui/dataentry/ColorStyle.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/QtTranslations.h"
#include "platform/Paths.h"

namespace {

// Red and blue are equal here, so the value means the same colour in either byte order.
constexpr TColor clPurple = 0x800080;

// The routines of the browser form that refill its lists in the new language; installed by
// the browser form.
RBrowserLanguageRoutines gBrowserRoutines;

// A label's text as a VCL label shows it: "&&" is one "&", a single "&" marks the access key
// and is not shown.
QString VclLabelText(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after the mark is taken as it is, even when it is another "&": "A&&B"
        // gives "A&B" and "&Datei" gives "Datei". A single "&" at the very end has nothing to mark
        // and stays visible.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// Finds the tab widget a page belongs to. QTabWidget keeps its pages in an inner QStackedWidget,
// so the tab widget is the page's grandparent, not its parent. Gives null for a widget that is no
// tab page, which SetControlText uses as its test.
QTabWidget* TabWidgetOf(QWidget* page)
{
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// ---- Rows that call a routine ----

void AboutVersionLine(QWidget* form)
{
    auto* memo = form->findChild<QPlainTextEdit*>("MemoGUIversionInfo");
    if (memo == nullptr)
        return;
    // Without the version form a temporary state object supplies the line, so the about box gets
    // its text in both cases.
    const std::string line = FrmVersion != nullptr ? FrmVersion->GetGuiVersionText() : CFrmVersionState().GetGuiVersionText();
    memo->setPlainText(ToQString(line));
}

void SetLabelState(QWidget* form, const std::string& text, TColor color)
{
    auto* label = form->findChild<QLabel*>("LabelDLLinfo");
    if (label == nullptr)
        return;
    label->setText(ToQString(text));
    // The palette is a copy, so it has to be set back on the label after the change. Only the
    // window-text role is replaced; the label's other colours stay.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(palette);
}

// The kernel folder as the version form knows it. Without that form the result is empty, which
// ShowLibraryStateOn takes as "library not present".
std::string KernelDirOfThisRun()
{
    return FrmVersion != nullptr ? FrmVersion->GetKernelDir() : std::string();
}

// The label tells whether "baldll_kivo.so" lies in the kernel folder, in the language shown.
void ShowLibraryStateOn(QWidget* form, const std::string& kernelDir)
{
    // The test for an empty folder comes first, so that no path is built from the bare file name
    // and a file elsewhere can't be mistaken for the kernel's library.
    const bool present = !kernelDir.empty() &&
                         platform::EntryExists(platform::FindInputFile(platform::JoinPath(kernelDir, "baldll_kivo.so")));
    if (present)
        SetLabelState(form, msg8040.Text(), clGreen);
    else
        SetLabelState(form, "---", clPurple);
}

// A language switch shows the library's real state in the new language; "---" until the
// next project claimed that a library which is there and plots trajectories was missing.
void BallisticsState(QWidget* form)
{
    ShowLibraryStateOn(form, KernelDirOfThisRun());
}

// The hint memo is hidden while no map picture is named. The map-picture control is the
// file-name button of the field "Kartenbild"; its caption is the file name.
void GeoTiffHint(QWidget* form)
{
    auto* memo = form->findChild<QWidget*>("MemoGeoTiffHint");
    if (memo == nullptr)
        return;
    auto* picture = form->findChild<TQelFileN_b*>("QelFileN2");
    // A missing picture control counts like one with an empty caption: the memo is hidden and
    // keeps its old text. With a caption only the text is set; the visibility is not touched here.
    if (picture == nullptr || picture->Caption().empty()) {
        memo->hide();
        return;
    }
    SetControlText(memo, msg8032.Text());
}

void MeteoPage(QWidget*)
{
    // The routine may not be installed yet, since a language pass can run before the browser form
    // has handed over its set; the row then does nothing.
    if (gBrowserRoutines.prepareMeteoPage)
        gBrowserRoutines.prepareMeteoPage();
}

void PageLists(QWidget*)
{
    // As with the meteo page, an empty routine is skipped rather than called.
    if (gBrowserRoutines.preparePageLists)
        gBrowserRoutines.preparePageLists();
}

// The popup menu of the browser page TabSheet2: its first five entries. The menu is the
// one style menu that every register page but the first opens; it belongs to the browser
// window, not to the page, and is made when the pages are registered, before the language
// file is read, so it is relabelled here at every switch.
void TabSheet2Popup(QWidget* form)
{
    // The page serves only as a test that this is the form with the register pages. The menu
    // itself is fetched from the colour style object, because a search below the form would not
    // reach a menu that belongs elsewhere.
    if (form->findChild<QWidget*>("TabSheet2") == nullptr)
        return;
    QMenu* menu = CColorStyle::Instance().PopupMenu();
    if (menu == nullptr)
        return;
    const Alangu* rows[] = {&msg8443, &msg8444, &msg8445, &msg8446, &msg8447};
    const QList<QAction*> items = menu->actions();
    // Entries are matched by position: the first gets msg8443, the fifth msg8447. A shorter menu
    // ends the loop early, and entries after the fifth keep their text.
    for (int i = 0; i < 5 && i < items.size(); ++i)
        items[i]->setText(ToQString(rows[i]->Text()));
}

// The map's tool menu: the entries of the selection removed, the eleven tools renamed.
void ToolMenu(QWidget*)
{
    QMenu* menu = gTmpMenu.Parent();
    if (menu == nullptr)
        return;
    // This has to come before the count and the renaming. The captions are set by index, so the
    // entries of the selection must be gone for the indices 0 to 10 to meet the eleven tools.
    gTmpMenu.RemoveItems();
    const Alangu* rows[] = {&msg8407, &msg8408, &msg8409, &msg8410, &msg8411, &msg8412,
                            &msg8413, &msg8414, &msg8415, &msg8416, &msg8417};
    const int count = static_cast<int>(menu->actions().size());
    // The second bound protects a menu with fewer entries: with 8 left, only the indices 0 to 7
    // are renamed.
    for (int i = 0; i < 11 && i < count; ++i)
        gTmpMenu.SetCaption(i, rows[i]->Text());
}

// The menu bar of the form. For a QMainWindow, menuBar() makes an empty bar when there is none, so
// the result is not null; for another kind of form the bar is searched among the children and may
// be null, which the callers test.
QMenuBar* MainMenu(QWidget* form)
{
    if (auto* window = qobject_cast<QMainWindow*>(form))
        return window->menuBar();
    return form->findChild<QMenuBar*>();
}

// The run-time menus at index 3 ("Seite") and 4 ("Element") of the main menu.
void RunTimeMenus(QWidget* form)
{
    QMenuBar* bar = MainMenu(form);
    if (bar == nullptr)
        return;
    // These two menus are addressed by position, not by object name. A new top-level menu placed
    // before them shifts the indices, and then this routine and PageMenu, which also uses index 3,
    // must be changed together.
    const QList<QAction*> menus = bar->actions();
    if (menus.size() > 3)
        menus[3]->setText(ToQString(msg8115.Text()));
    if (menus.size() > 4)
        menus[4]->setText(ToQString(msg8116.Text()));
}

// The entries of the page menu: the register labels' texts, the road page's last (it would
// otherwise keep the language the program started in).
void PageMenu(QWidget* form)
{
    QMenuBar* bar = MainMenu(form);
    // The order of the tests matters: the entry at index 3 may be read only when the bar has more
    // than three entries, and its menu() is null when it is a plain entry without a submenu.
    if (bar == nullptr || bar->actions().size() <= 3 || bar->actions()[3]->menu() == nullptr)
        return;
    // The order of the rows is the order of the menu entries. These are the messages the "Browser"
    // table puts on the register labels, so a label and its menu entry read alike; a page added or
    // moved has to be changed in both places.
    const Alangu* rows[] = {&msg8010, &msg8011, &msg8012, &msg8013, &msg8014, &msg8015, &msg8016, &msg8017,
                            &msg8018, &msg8019, &msg8020, &msg8021, &msg8022, &msg8023, &msg8024};
    const QList<QAction*> items = bar->actions()[3]->menu()->actions();
    for (int i = 0; i < 15 && i < items.size(); ++i)
        items[i]->setText(ToQString(rows[i]->Text()));
}

// Each language named in its own language; the tick follows gLang (German for any value
// outside 0 to 2).
void LanguageItems(QWidget* form)
{
    const char* names[] = {"Deutsch1", "Franz1", "Ital1"};
    // A value such as 5 falls back to 0, so exactly one of the three languages is the ticked one.
    const int ticked = gLang == 1 || gLang == 2 ? gLang : 0;
    for (int i = 0; i < 3; ++i) {
        auto* item = form->findChild<QAction*>(names[i]);
        if (item == nullptr)
            continue;
        // The message is indexed with the entry's own number instead of being read in the current
        // language, which is why the three names stay the same after a switch.
        item->setText(ToQString(msg8147[i]));
        // The entry is made checkable first, since a tick shows only on a checkable entry.
        item->setCheckable(true);
        item->setChecked(i == ticked);
    }
}

using T = ELanguageTarget;

// A row for the window title. It needs no control name, as ApplyRow sets the title on the form
// itself. Like the Text and Hint rows it stores the address of the message, so the message must
// live as long as the table; a temporary would leave a dangling pointer.
RLanguageRow Title(const Alangu& m)
{
    return {"", T::Title, &m};
}
// A row for the caption of a control. The suffix is joined directly to the message, without a
// blank, and is the same in every language.
RLanguageRow Text(const char* name, const Alangu& m, const char* suffix = "")
{
    return {name, T::Text, &m, suffix};
}
// A row for the tool tip. A control that needs both a caption and a tool tip gets two rows, as
// "ButtonPlotBallistik" does.
RLanguageRow Hint(const char* name, const Alangu& m)
{
    return {name, T::Hint, &m};
}
// A row that runs a routine on the form. The message is null and the name is not looked up: it
// only tells the reader which control is meant, and the routine has to find that control itself.
RLanguageRow Call(const char* name, void (*call)(QWidget*))
{
    return {name, T::Call, nullptr, "", call};
}

// Builds the tables in the order in which they are applied. The names must equal the object names
// of the forms and controls exactly; a name that is not found is skipped silently, so a misspelt
// one shows only as a text that keeps its old language. Control names need to be distinct only
// within one form: "Label1" stands in several tables with different messages.
std::vector<RLanguageForm> BuildTables()
{
    std::vector<RLanguageForm> tables;
    // There is no Title row, so the window title stays as it is. The two Kivomail controls share
    // one message.
    tables.push_back({"AboutBox",
                      {Text("LabelProductName", msg8000), Text("Copyright", msg8001, "2025"), Text("LabelVorsa", msg8002),
                       Text("LabelVorsaperson", msg8003), Text("LabelKivo", msg8004), Text("LabelKivoperson", msg8005),
                       Text("EditKivomail", msg8006), Text("LabelKivomail", msg8006), Text("LabelEngineering", msg8007),
                       Text("LabelEngineeringPerson", msg8008), Text("LabelVersionInfo", msg8009),
                       Call("MemoGUIversionInfo", AboutVersionLine)}});
    // The register labels come in the order of their messages, msg8010 to msg8024, not of their
    // own numbers. Several messages serve more than one control: msg8058, for example, is on
    // Label50, Label7, Label35 and Label8, so a new wording shows on all four.
    tables.push_back(
        {"Browser",
         {Title(msg8637),
          Text("QelReg4", msg8010),
          Text("QelReg2", msg8011),
          Text("QelReg1", msg8012),
          Text("QelReg10", msg8013),
          Text("QelReg6", msg8014),
          Text("QelReg3", msg8015),
          Text("QelReg11", msg8016),
          Text("QelReg8", msg8017),
          Text("QelReg9", msg8018),
          Text("QelReg12", msg8019),
          Text("QelReg13", msg8020),
          Text("QelReg14", msg8021),
          Text("QelReg5", msg8022),
          Text("QelReg7", msg8023),
          Text("qelStrasseReg", msg8024),
          Call("LabelDLLinfo", BallisticsState),
          Text("Label1", msg8025),
          Text("Label6", msg8026),
          Text("Label25", msg8027),
          Text("Label26", msg8028),
          Text("Label15", msg8030),
          Text("ButtonSaveAndLoad", msg8031),
          Call("MemoGeoTiffHint", GeoTiffHint),
          Text("Label30", msg8035),
          Text("ButtonAwayFromBuilding", msg8036),
          Text("ButtonNearToBuilding", msg8037),
          Text("Label5", msg8038),
          Text("ButtonAbsHeights", msg8039),
          Text("ButtonAllNearToBuilding", msg8645),
          Hint("BtnUp", msg8041),
          Hint("BtnDown", msg8042),
          Hint("BtnLeft", msg8043),
          Hint("BtnRight", msg8044),
          Text("Label3", msg8045),
          Text("ButtonAdjustSrcKoord", msg8046),
          Text("ButtonAbsHeightKoor1", msg8047),
          Text("ButtonAbsHeightKoor2", msg8048),
          Text("Label4", msg8049),
          Text("ButtonPlotBallistik", msg8050),
          Hint("ButtonPlotBallistik", msg8051),
          Text("Label12", msg8052),
          Text("Label11", msg8053),
          Text("Label14", msg8054),
          Text("Label13", msg8055),
          Text("Label16", msg8056),
          Text("Label17", msg8057),
          Text("Label50", msg8058),
          Text("Label24", msg8059),
          Text("Label48", msg8060),
          Text("Label49", msg8061),
          Text("ButtonDraw", msg8062),
          Text("Label9", msg8063),
          Text("Label10", msg8064),
          Text("Label7", msg8058),
          Text("QelPoly5", msg8065),
          Text("Label51", msg8669),
          Text("Label35", msg8058),
          Text("QelPoly1", msg8066),
          Text("ButtonAbsHeightPoly", msg8067),
          Text("QelPoly6", msg8066),
          Text("Label8", msg8058),
          Text("Label47", msg8068),
          Text("Label36", msg8069),
          Text("QelPoly3", msg8070),
          Text("Label42", msg8071),
          Text("Label37", msg8069),
          Text("QelPoly4", msg8070),
          Text("Label43", msg8071),
          Text("Label38", msg8069),
          Text("QelPoly7", msg8070),
          Text("Label44", msg8071),
          Text("Label39", msg8069),
          Text("QelPoly8", msg8070),
          Text("Label45", msg8071),
          Text("Label40", msg8069),
          Text("QelPoly9", msg8070),
          Text("Label46", msg8071),
          Text("Label21", msg8072),
          Text("Label20", msg8073),
          Text("QelPoly2", msg8070),
          Text("Label19", msg8074),
          Text("Label18", msg8075),
          Text("ButtonMeteoStat", msg8076),
          Text("Label22", msg8077),
          Text("Label23", msg8078),
          Text("Label27", msg8079),
          Text("Label28", msg8080),
          Text("Label29", msg8081),
          Text("Label32", msg8082),
          Text("Label33", msg8083),
          Text("Label34", msg8084),
          Call("", MeteoPage),
          Text("qelStrasseKoor", msg8066)}});
    tables.push_back({"ViewKoord", {Title(msg8103)}});
    // The entries are found by object name, except for the menus that RunTimeMenus and PageMenu
    // reach by position. The main window's title has no row and is left alone.
    tables.push_back({"Main",
                      {Text("MenuDatei", msg8104),
                       Text("Bearbeiten1", msg8105),
                       Text("Navigation1", msg8106),
                       Text("Berechnung1", msg8107),
                       Text("Extras1", msg8108),
                       Text("Optionen1", msg8109),
                       Text("MenuFavorites", msg8110),
                       Text("MenuTools", msg8111),
                       Text("meAnalyse", msg8112),
                       Text("meFreq", msg8113),
                       Text("Info1", msg8114),
                       Call("", RunTimeMenus),
                       Text("Projektneu1", msg8117),
                       Text("Projektffnen1", msg8118),
                       Text("Projektspeichern1", msg8119),
                       Text("Projektspeichernunter1", msg8120),
                       Text("Projektschliessen1", msg8121),
                       Text("Import1", msg8122),
                       Text("Export1", msg8123),
                       Text("Dateiansehen", msg8124),
                       Text("Beenden1", msg8125),
                       Text("Elementhinzufgen1", msg8126),
                       Text("Elementduplizieren1", msg8127),
                       Text("Elementlschen1", msg8128),
                       Text("Elementnachoben1", msg8129),
                       Text("Elementnachunten1", msg8130),
                       Text("Browser1", msg8131),
                       Text("BrowserOhneZusatz", msg8131a),
                       Text("VorherigeSeite1", msg8132),
                       Text("NchsteSeite1", msg8133),
                       Text("VorherigesElement1", msg8134),
                       Text("NchstesElement1", msg8135),
                       Text("ErstesElement1", msg8136),
                       Text("LetztesElement1", msg8137),
                       Call("", PageMenu),
                       Text("Immissionpegel1", msg8138),
                       Text("Beurteilungspegel1", msg8139),
                       Text("CopyKoord", msg8140),
                       Text("Hhenlinien1", msg8141),
                       Text("Lineal1", msg8142),
                       Text("Parameterprfen1", msg8607),
                       Text("VersionRechenkern1", msg8143),
                       Text("DetailAnalyse1", msg8144),
                       Text("menuOptionsBmpAuto", msg8145),
                       Text("menuOptionsBuildingsAuto", msg8146),
                       Call("", LanguageItems)}});
    // The rows for TabSheetA7 and TabSheetA9 name tab pages: for a plain page widget
    // SetControlText puts the text on the tab. Both pages share most messages, but the operation
    // file buttons differ (msg8224 and msg8230).
    tables.push_back({"OperationPagesDlg",
                      {Title(msg8219), Text("TabSheetA7", msg8220), Text("Label1", msg8221),
                       Text("ButtonA7dayQuarvelResultFilePath", msg8222),
                       Text("ButtonA7eveQuarvelResultFilePath", msg8223), Text("ButtonA7OperationFilePath", msg8224),
                       Text("LabelWeightDay", msg8229), Text("LabelWeightEve", msg8229), Text("LabelOutA7", msg8225),
                       Text("TabSheetA9", msg8226), Text("Label2", msg8221),
                       Text("ButtonA9dayQuarvelResultFilePath", msg8222),
                       Text("ButtonA9eveQuarvelResultFilePath", msg8223), Text("ButtonA9OperationFilePath", msg8230),
                       Text("LabelOutA9", msg8225), Text("OKBtn", msg8227), Text("CancelBtn", msg8228)}});
    // The Cancel button uses msg8228 like those of OperationPagesDlg and RunKernelDlg, so a change
    // of that message reaches all three dialogs.
    tables.push_back({"EditOpDlg",
                      {Title(msg8614), Text("ButtonSave", msg8615), Text("ButtonCancel", msg8228),
                       Text("ButtonInit", msg8616), Text("ButtonPaste", msg8617), Text("ButtonCopy", msg8618),
                       Text("ButtonClear", msg8620), Text("ButtonDelRows", msg8621), Text("LabelF2", msg8622),
                       Text("ButtonSaveAs", msg8640)}});
    // The four mode boxes have only Hint rows, so their captions are the same in every language;
    // the radio buttons and the multi box get both a caption and a tool tip.
    tables.push_back({"RunKernelDlg",
                      {Title(msg8239), Text("Label3", msg8240), Text("RadioButtonPunkt", msg8241),
                       Text("RadioButtonRaster", msg8242), Text("CheckBoxMulti", msg8655), Text("OKBtn", msg8227),
                       Text("CancelBtn", msg8228), Hint("CheckBoxBasic", msg8243), Hint("CheckBoxMeteo", msg8244),
                       Hint("CheckBoxForest", msg8245), Hint("CheckBoxReflect", msg8246),
                       Hint("RadioButtonPunkt", msg8247), Hint("RadioButtonRaster", msg8248),
                       Hint("CheckBoxMulti", msg8656)}});
    // The last four rows are the legend texts, shared with ImportDlg. The fourth sits on Label12
    // here and on Label13 there, because Label13 already carries a caption of its own in this
    // dialog.
    tables.push_back({"ExportDlg",
                      {Title(msg8255),
                       Text("Label7", msg8256),
                       Text("Label1", msg8257),
                       Text("Label2", msg8258),
                       Text("Label3", msg8259),
                       Text("Label4", msg8260),
                       Text("Label5", msg8261),
                       Text("Label9", msg8262),
                       Text("Label13", msg8263),
                       Text("Label16", msg8264),
                       Text("Label10", msg8265),
                       Text("Label11", msg8266),
                       Text("Label8", msg8267),
                       Text("Label6", msg8268),
                       Text("OKBtn", msg8269),
                       Text("CancelBtn", msg8270),
                       Hint("EditProjectPath", msg8271),
                       Hint("EditTopoPath", msg8272),
                       Hint("EditImagPath", msg8273),
                       Hint("EditAreaPath", msg8274),
                       Hint("EditBldgPath", msg8275),
                       Hint("EditKorrPath", msg8276),
                       Hint("EditA7Path", msg8277),
                       Hint("EditA9Path", msg8278),
                       Hint("EditRasA7Path", msg8279),
                       Hint("EditRasA9Path", msg8280),
                       Hint("EditPrgPath", msg8281),
                       Hint("EditExportPath", msg8282),
                       Text("Label17", msg8544),
                       Text("Label18", msg8545),
                       Text("Label19", msg8546),
                       Text("Label12", msg8573)}});
    // The button captions msg8288 and msg8289 are shared with FormHeightSingleDlg and FrmVersion,
    // while the tool tips are this dialog's own.
    tables.push_back({"FormHeightDlg",
                      {Text("LabelName", msg8283), Text("LabelRelHeight", msg8284), Text("LabelAbsHeight", msg8285),
                       Text("LabelHeight", msg8286), Text("ButtonModifyHeights", msg8287),
                       Text("ButtonCancel", msg8288), Text("ButtonOK", msg8289), Hint("ButtonModifyHeights", msg8290),
                       Hint("ButtonCancel", msg8291), Hint("ButtonOK", msg8292)}});
    tables.push_back({"FormHeightSingleDlg",
                      {Text("Label1", msg8294), Text("Label2", msg8295), Text("ButtonList", msg8296),
                       Text("ButtonCancel", msg8288), Text("ButtonOK", msg8289), Hint("EditRel", msg8297),
                       Hint("EditAbs", msg8298), Hint("ButtonList", msg8299), Hint("ButtonCancel", msg8300),
                       Hint("ButtonOK", msg8301)}});
    // Both ways to import have their controls here. Label7 and Label11 share msg8314, the two "do
    // ask" boxes share msg8572, and one tool tip, msg8565, serves four file boxes.
    tables.push_back({"ImportDlg",
                      {Title(msg8312),
                       Text("Label6", msg8313),
                       Text("Label7", msg8314),
                       Text("Label11", msg8314),
                       Text("Label10", msg8550),
                       Text("Label1", msg8315),
                       Text("Label2", msg8316),
                       Text("Label3", msg8317),
                       Text("Label4", msg8318),
                       Text("Label5", msg8319),
                       Text("Label8", msg8320),
                       Text("Label9", msg8321),
                       Text("OkButtonStandard", msg8551),
                       Text("OKBtn", msg8323),
                       Text("CancelBtn", msg8324),
                       Text("ButtonDefaultParameterCheck", msg8611),
                       Hint("EditImportPath", msg8325),
                       Hint("EditStandardProjectPath", msg8553),
                       Hint("EditProjectPath", msg8326),
                       Hint("EditTopoPath", msg8327),
                       Hint("EditImagPath", msg8328),
                       Hint("EditAreaPath", msg8329),
                       Hint("EditBldgPath", msg8330),
                       Hint("EditPrgPath", msg8331),
                       Hint("EditPrgPathGUI", msg8332),
                       Text("Label17", msg8544),
                       Text("Label18", msg8545),
                       Text("Label19", msg8546),
                       Text("Label13", msg8573),
                       Hint("CheckBoxTopo", msg8565),
                       Hint("CheckBoxImag", msg8565),
                       Hint("CheckBoxArea", msg8565),
                       Hint("CheckBoxBldg", msg8565),
                       Text("CheckBoxDoAskStandard", msg8572),
                       Text("CheckBoxDoAsk", msg8572)}});
    tables.push_back({"FormWeatherDlg",
                      {Title(msg8360),
                       Text("LabelMeteoPolygon", msg8361),
                       Text("LabelMeteositu", msg8362),
                       Text("LabelMinPercent", msg8363),
                       Text("ButtonProposal", msg8364),
                       Text("ButtonAllChecked", msg8365),
                       Text("ButtonAllUnchecked", msg8366),
                       Text("LabelName", msg8367),
                       Text("LabelClass", msg8368),
                       Text("LabelWind", msg8369),
                       Text("LabelTemp", msg8370),
                       Text("LabelHumid", msg8371),
                       Text("LabelDay", msg8372),
                       Text("LabelEve", msg8373),
                       Text("LabelDayEve", msg8374),
                       Text("LabelCount", msg8375),
                       Text("LabelDayPercent", msg8376),
                       Text("LabelEvePercent", msg8377),
                       Text("Label3", msg8378),
                       Text("Label4", msg8379),
                       Text("LabelSumChecked", msg8380),
                       Text("LabelSumAll", msg8381),
                       Text("ButtonCancel", msg8382),
                       Text("ButtonOK", msg8383),
                       Hint("ButtonCancel", msg8384),
                       Hint("ButtonOK", msg8385)}});
    tables.push_back({"FormUserInformation", {Title(msg8498), Text("ButtonOK", msg8403)}});
    // Not a form: the map view's one tool menu.
    tables.push_back({"", {Call("", ToolMenu)}});
    // A form may have more than one table. This one runs after the first "Browser" table, and the
    // name in the row is only a note, since the routine looks for the page itself.
    tables.push_back({"Browser", {Call("TabSheet2", TabSheet2Popup)}});
    tables.push_back({"FrmVersion",
                      {Title(msg8482), Text("Label1", msg8483), Text("ButtonPrg", msg8484),
                       Text("ButtonShowVersion", msg8485), Text("ButtonCancel", msg8288), Text("ButtonOK", msg8289)}});
    // Comes after the other two "Browser" tables, so the page lists are refilled when the captions
    // of the form are already in the new language.
    tables.push_back({"Browser", {Call("", PageLists)}});
    tables.push_back({"FormParameterCheck",
                      {Title(msg8601), Text("CheckBoxDeviations", msg8602), Text("CheckBoxOnlyTesk", msg8603),
                       Text("ButtonCreateParameterFile", msg8604), Text("ButtonCallEdtor", msg8605),
                       Text("ButtonExit", msg8606), Text("LabelHint", msg8639)}});
    // Label0 uses the message of the browser's register label QelReg11, so both change together.
    tables.push_back({"FormMoreInfo",
                      {Title(msg8625), Text("LabelComment", msg8626), Text("Label0", msg8016), Text("Label1", msg8627),
                       Text("Label2", msg8628), Text("Label3", msg8629), Text("Label4", msg8630),
                       Text("Label5", msg8631), Text("Label6", msg8632)}});
    return tables;
}

void ApplyRow(QWidget* form, const RLanguageRow& row)
{
    // Call rows must be handled before anything else: they have no message to read, and in the
    // table without a form name the form is null. For the same reason that table may hold only
    // Call rows, as the code below uses the form.
    if (row.target == T::Call) {
        row.call(form);
        return;
    }
    const std::string text = row.message->Text() + row.suffix;
    if (row.target == T::Title) {
        form->setWindowTitle(ToQString(text));
        return;
    }
    // The search covers all levels below the form but not the form itself, and gives one object.
    // If two controls share a name, only one of them is relabelled.
    QObject* control = form->findChild<QObject*>(row.name);
    if (control == nullptr)
        return;
    if (row.target == T::Hint)
        SetControlHint(control, text);
    else
        SetControlText(control, text);
}

} // namespace

// Replaces the whole set, so both routines have to be given in one call; one left empty is skipped
// from then on. Nothing is run here: the routines are called at the next language pass, and what
// they refer to must still exist then.
void SetBrowserLanguageRoutines(RBrowserLanguageRoutines routines)
{
    gBrowserRoutines = std::move(routines);
}

// The tables are built at the first call and then kept to the end of the program, so the reference
// stays valid. A language switch needs no rebuild, because the texts are read from the messages
// when the rows are applied.
const std::vector<RLanguageForm>& LanguageTables()
{
    static const std::vector<RLanguageForm> tables = BuildTables();
    return tables;
}

// All top-level widgets with exactly this object name, hidden ones included, so several windows of
// one kind are all relabelled. A form embedded in another widget is no top-level widget and is not
// found.
std::vector<QWidget*> FindForms(const char* name)
{
    std::vector<QWidget*> forms;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name))
            forms.push_back(widget);
    return forms;
}

// Call it after gLang has been changed, since Qt's translations and the ticks of the language menu
// are taken from it. It reaches the forms that exist at that moment; a form made later needs
// another pass or has to set its texts itself.
void ApplyLanguageTexts()
{
    // Qt's own dialogs (file choice, colour, message boxes) follow the language as well.
    UseQtTranslations(gLang);
    for (const RLanguageForm& table : LanguageTables()) {
        // An empty form name marks rows that belong to no window. They run once per pass, whether
        // or not a form is open, while the rows of a named table run once for each form found and
        // not at all when there is none.
        if (table.form[0] == '\0') {
            for (const RLanguageRow& row : table.rows)
                ApplyRow(nullptr, row);
            continue;
        }
        for (QWidget* form : FindForms(table.form))
            for (const RLanguageRow& row : table.rows)
                ApplyRow(form, row);
    }
}

// Sets the caption in the way the control's class needs it; the first matching branch wins. The
// control must not be null, as the last branches ask it for its properties. A control that fits no
// branch is left unchanged.
void SetControlText(QObject* control, const std::string& cp1252)
{
    const QString text = ToQString(cp1252);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // QLabel reads "&" as an access key only when it has a buddy and otherwise shows it
        // literally, so without a buddy the marks are taken out first.
        label->setText(label->buddy() == nullptr ? VclLabelText(text) : text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // Buttons, like menus and actions, interpret "&" themselves, so their text goes in
        // unchanged.
        button->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        // Set as plain text so that characters such as "<" are shown and not read as markup.
        rich->setPlainText(text);
    } else if (auto* widget = qobject_cast<QWidget*>(control); widget != nullptr && TabWidgetOf(widget) != nullptr) {
        // The caption belongs to the tab, not to the page widget, so it is set through the page's
        // index. A page whose class matched an earlier branch, such as a group box, gets its own
        // title instead.
        QTabWidget* tabs = TabWidgetOf(widget);
        tabs->setTabText(tabs->indexOf(widget), text);
    } else if (control->property("text").isValid()) {
        // Reaches other classes that offer a "text" property, without naming them here; "title" is
        // tried only when there is no "text".
        control->setProperty("text", text);
    } else if (control->property("title").isValid()) {
        control->setProperty("title", text);
    }
}

// Widgets and actions have no common base class with a tool tip, hence the two branches; other
// objects are ignored. An empty text removes the tool tip.
void SetControlHint(QObject* control, const std::string& cp1252)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(ToQString(cp1252));
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setToolTip(ToQString(cp1252));
}

// Shows the state for the folder the caller gives, on every open browser form. It lasts only until
// the next language pass, which takes the folder from the version form again, so the two should
// agree.
void ShowBallisticsLibraryState(const std::string& kernelDir)
{
    for (QWidget* form : FindForms("Browser"))
        ShowLibraryStateOn(form, kernelDir);
}

void ShowBallisticsLibraryState()
{
    ShowBallisticsLibraryState(KernelDirOfThisRun());
}
