// The browser form's identifier lists: the surface-type combo boxes of shooting houses,
// screens and obstacles with their hidden type fields, the building's surface type, the
// meteo file lists of the weather page, and the weather situations taken from the meteo
// statistics dialog. The lists themselves are read by gui/core's BrowserLists; this file
// keeps the widgets in step. Handlers of text edits run on every change of the text, also
// when code sets it, as the original's change events did.
#include "gui/main/Browser.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <utility>

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "foundation/UiServices.h"
#include "gui/core/BrowserLists.h"
#include "gui/core/BrowserSchema.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/LanguageTexts.h"
#include "gui/main/Weatherdlg.h"
#include "gui/main/WinMain.h"
#include "platform/Paths.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

// The pages whose surface-type lists follow a language switch.
constexpr int cPageScreens = 4;
constexpr int cPageObstacles = 5;

template <typename T>
T* Child(const QObject& form, const char* name)
{
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr)
        throw std::logic_error(std::string("browser control missing: ") + name);
    return child;
}

TQelString_b* Edit(const QObject& form, const char* name) { return Child<TQelString_b>(form, name); }
QComboBox* Combo(const QObject& form, const char* name) { return Child<QComboBox>(form, name); }

// The kernel-choice form as the front end's path state; none before it is created.
const CFrmVersionState* PathState() { return FrmVersion; }

Astring Entries(const QComboBox& combo)
{
    Astring entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.push_back(FromQString(combo.itemText(i)));
    return entries;
}

void Fill(QComboBox& combo, const Astring& entries)
{
    combo.clear();
    for (const std::string& entry : entries)
        combo.addItem(ToQString(entry));
}

// The identifier of the selected entry; false when nothing is selected.
bool SelectedName(const QComboBox& combo, std::string& name)
{
    if (combo.currentIndex() < 0)
        return false;
    name = BrowserLists::PartBeforeEquals(FromQString(combo.currentText()));
    return true;
}

bool NameGiven(const TQelString_b& name) { return !Trim(name.Text()).empty(); }

// Marks the handler of an edit as running for its lifetime; a handler that finds itself
// running already returns at once (it set a text of its own edit).
class CBusy {
public:
    CBusy(std::vector<std::string>& busy, std::string key) : mBusy(busy), mKey(std::move(key))
    {
        mEntered = std::find(busy.begin(), busy.end(), mKey) == busy.end();
        if (mEntered)
            busy.push_back(mKey);
    }
    ~CBusy()
    {
        if (mEntered)
            mBusy.erase(std::find(mBusy.begin(), mBusy.end(), mKey));
    }
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;
    bool Entered() const { return mEntered; }

private:
    std::vector<std::string>& mBusy;
    std::string mKey;
    bool mEntered = false;
};

// A combo box, the hidden field that stores the identifier of its selection, and the name
// edit of its element.
struct RTypePair {
    const char* combo;
    const char* field;
    const char* name;
};
constexpr RTypePair cObstacleType{"ComboBox1", "QelString10", "QelString3"};
constexpr RTypePair cScreenType{"ComboBox2", "QelHb1", "QelString8"};
constexpr RTypePair cHouseType{"ComboBoxHouse", "QelStringHouse", "qelSh0"};
constexpr RTypePair cLeftScreenType{"ComboBoxLeft", "QelStringLeft", "qelSh0"};
constexpr RTypePair cRightScreenType{"ComboBoxRight", "QelStringRight", "qelSh0"};

// A handler run from a signal: an exception must not unwind through Qt, so it is shown as the
// application's exception display shows it, and the program goes on.
void RunHandler(TBrowser& form, void (TBrowser::*handler)())
{
    RunShowingExceptions([&] { (form.*handler)(); });
}

// The weather page's index in the schema.
int MeteoPage()
{
    const std::span<const BrowserSchema::RPage> pages = BrowserSchema::Pages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].GroupKey == cGroupMeteosituation)
            return static_cast<int>(i);
    throw std::logic_error("browser schema without weather page");
}

} // namespace

void TBrowser::ConnectLists()
{
    const auto onText = [this](const char* name, void (TBrowser::*handler)()) {
        connect(Edit(*this, name), &QLineEdit::textChanged, this, [this, handler] { RunHandler(*this, handler); });
    };
    onText("QelString3", &TBrowser::QelString3Change);
    onText("QelString8", &TBrowser::QelString8Change);
    onText("qelSh0", &TBrowser::qelSh0Change);
    onText("QelString5", &TBrowser::QelString5Change);
    onText("QelString10", &TBrowser::QelString10Change);
    onText("QelHb1", &TBrowser::QelHb1Change);
    onText("QelStringHouse", &TBrowser::QelStringHouseChange);
    onText("QelStringLeft", &TBrowser::QelStringLeftChange);
    onText("QelStringRight", &TBrowser::QelStringRightChange);
    onText("QelString12", &TBrowser::QelString12Change);
    onText("QelString14", &TBrowser::QelString14Change);

    // Only the user's pick: a selection made by code is no change, as in the original.
    const auto onPick = [this](const char* name, void (TBrowser::*handler)()) {
        connect(Combo(*this, name), &QComboBox::activated, this, [this, handler] { RunHandler(*this, handler); });
    };
    onPick("ComboBox1", &TBrowser::ComboBox1Change);
    onPick("ComboBox2", &TBrowser::ComboBox2Change);
    onPick("ComboBoxHouse", &TBrowser::ComboBoxHouseChange);
    onPick("ComboBoxLeft", &TBrowser::ComboBoxLeftChange);
    onPick("ComboBoxRight", &TBrowser::ComboBoxRightChange);
    onPick("ComboBox4", &TBrowser::ComboBox4Change);
    connect(Child<QPushButton>(*this, "ButtonMeteoStat"), &QPushButton::clicked, this,
            [this] { RunHandler(*this, &TBrowser::ButtonMeteoStatClick); });

    // The language switch refills the lists; a routine left behind by a destroyed form
    // does nothing.
    const QPointer<TBrowser> self(this);
    RBrowserLanguageRoutines routines;
    routines.prepareMeteoPage = [self] {
        if (self != nullptr)
            self->PrepareMeteoPage();
    };
    routines.preparePageLists = [self] {
        if (self == nullptr)
            return;
        switch (self->PageControl1->currentIndex()) {
        case BrowserSchema::cPageShootingHouses:
            self->PrepareShootingHousePage();
            break;
        case cPageScreens:
            self->PrepareScreenPage();
            break;
        case cPageObstacles:
            self->PrepareObstaclePage();
            break;
        case BrowserSchema::cPageBuildings:
            self->ShowBuildingSurfaceType();
            break;
        default:
            break;
        }
    };
    SetBrowserLanguageRoutines(std::move(routines));
}

// ---- Surface types

void TBrowser::LoadSurfaceTypes(QComboBox* target)
{
    Astring entries = Entries(*target);
    if (BrowserLists::LoadSurfaceTypes(PathState(), entries))
        Fill(*target, entries);
}

void TBrowser::SelectComboByName(QComboBox* combo, const std::string& text)
{
    // A value that is none of the entries selects none: the box shows the value as written,
    // marked, and no entry stands in its place (an empty value shows empty).
    combo->setPlaceholderText(ToQString(BrowserLists::NotInListText(text)));
    combo->setCurrentIndex(BrowserLists::IndexByName(Entries(*combo), text));
}

namespace {

void PrepareTypePairs(TBrowser& form, std::initializer_list<RTypePair> pairs)
{
    for (const RTypePair& pair : pairs) {
        QComboBox* combo = Combo(form, pair.combo);
        form.LoadSurfaceTypes(combo);
        TBrowser::SelectComboByName(combo, Edit(form, pair.field)->Text());
    }
}

// The hidden type field changed: the combo box follows it. An element without a name (a new
// one) gets the first type in an empty field; a named element's empty or unknown type is the
// project's and stays as written, shown as it is. Without entries nothing is selected and
// the field keeps its text.
void TypeFieldChanged(const TBrowser& form, const RTypePair& pair)
{
    TQelString_b* field = Edit(form, pair.field);
    QComboBox* combo = Combo(form, pair.combo);
    TBrowser::SelectComboByName(combo, field->Text());
    if (field->Text().empty() && !NameGiven(*Edit(form, pair.name)) && combo->count() > 0) {
        field->SetText(BrowserLists::PartBeforeEquals(FromQString(combo->itemText(0))));
        TBrowser::SelectComboByName(combo, field->Text());
    }
}

void ComboChanged(const TBrowser& form, const RTypePair& pair)
{
    std::string name;
    if (SelectedName(*Combo(form, pair.combo), name))
        Edit(form, pair.field)->SetText(name);
}

// A name changed: the combo boxes are usable only for a named element; their fields take
// the selected identifiers, or are emptied for an unnamed one. An empty field of a named
// element takes the first entry when nothing is selected (an element named on the page
// gets the first type; an element being shown gets its own type right after its name). A
// combo box without entries (no table), or with a value none of them is, leaves its field
// as it is.
void NameChanged(const TBrowser& form, const char* nameEdit, std::initializer_list<RTypePair> pairs)
{
    const bool named = NameGiven(*Edit(form, nameEdit));
    for (const RTypePair& pair : pairs) {
        QComboBox* combo = Combo(form, pair.combo);
        combo->setEnabled(named);
        TQelString_b* field = Edit(form, pair.field);
        std::string name;
        if (!named)
            field->SetText("");
        else if (SelectedName(*combo, name))
            field->SetText(name);
        else if (field->Text().empty() && combo->count() > 0)
            field->SetText(BrowserLists::PartBeforeEquals(FromQString(combo->itemText(0))));
    }
}

} // namespace

void TBrowser::PrepareShootingHousePage()
{
    PrepareTypePairs(*this, {cHouseType, cLeftScreenType, cRightScreenType});
}

void TBrowser::PrepareScreenPage()
{
    PrepareTypePairs(*this, {cScreenType});
}

void TBrowser::PrepareObstaclePage()
{
    PrepareTypePairs(*this, {cObstacleType});
}

void TBrowser::ShowBuildingSurfaceType()
{
    Edit(*this, "QelString13")->SetText(BrowserLists::SurfaceTypeEntry(PathState(), Edit(*this, "QelString12")->Text()));
}

void TBrowser::QelString12Change()
{
    ShowBuildingSurfaceType();
}

void TBrowser::QelString3Change()
{
    const CBusy busy(mListsBusy, "QelString3");
    if (busy.Entered())
        NameChanged(*this, "QelString3", {cObstacleType});
}

void TBrowser::QelString8Change()
{
    const CBusy busy(mListsBusy, "QelString8");
    if (!busy.Entered())
        return;
    NameChanged(*this, "QelString8", {cScreenType});
    // The advice against screens shows unless the name is empty; unlike the list, blanks count.
    const bool empty = Edit(*this, "QelString8")->Text().empty();
    SetControlText(Child<QLabel>(*this, "Label51"), empty ? std::string() : msg8669.Text());
}

void TBrowser::qelSh0Change()
{
    const CBusy busy(mListsBusy, "qelSh0");
    if (busy.Entered())
        NameChanged(*this, "qelSh0", {cHouseType, cLeftScreenType, cRightScreenType});
}

void TBrowser::QelString10Change()
{
    const CBusy busy(mListsBusy, "QelString10");
    if (busy.Entered())
        TypeFieldChanged(*this, cObstacleType);
}

void TBrowser::QelHb1Change()
{
    const CBusy busy(mListsBusy, "QelHb1");
    if (busy.Entered())
        TypeFieldChanged(*this, cScreenType);
}

void TBrowser::QelStringHouseChange()
{
    const CBusy busy(mListsBusy, "QelStringHouse");
    if (busy.Entered())
        TypeFieldChanged(*this, cHouseType);
}

void TBrowser::QelStringLeftChange()
{
    const CBusy busy(mListsBusy, "QelStringLeft");
    if (busy.Entered())
        TypeFieldChanged(*this, cLeftScreenType);
}

void TBrowser::QelStringRightChange()
{
    const CBusy busy(mListsBusy, "QelStringRight");
    if (busy.Entered())
        TypeFieldChanged(*this, cRightScreenType);
}

void TBrowser::ComboBox1Change()
{
    ComboChanged(*this, cObstacleType);
}

void TBrowser::ComboBox2Change()
{
    ComboChanged(*this, cScreenType);
}

void TBrowser::ComboBoxHouseChange()
{
    ComboChanged(*this, cHouseType);
}

void TBrowser::ComboBoxLeftChange()
{
    ComboChanged(*this, cLeftScreenType);
}

void TBrowser::ComboBoxRightChange()
{
    ComboChanged(*this, cRightScreenType);
}

// ---- Meteo file list

void TBrowser::LoadMeteoFileList(QComboBox* target)
{
    Astring lines = Entries(*target);
    if (BrowserLists::LoadMeteoFileList(PathState(), lines))
        Fill(*target, lines);
}

void TBrowser::QelString5Change()
{
    Combo(*this, "ComboBox4")->setEnabled(NameGiven(*Edit(*this, "QelString5")));
}

void TBrowser::PrepareMeteoPage()
{
    QelString5Change();
    QComboBox* files = Combo(*this, "ComboBox3");
    LoadMeteoFileList(files);
    // The visible list shows the same lines by their file names alone.
    QComboBox* shown = Combo(*this, "ComboBox4");
    Astring names;
    for (const std::string& line : Entries(*files))
        names.push_back(platform::NamePart(BrowserLists::PartBeforeEquals(line)));
    Fill(*shown, names);
    SelectComboByName(files, Edit(*this, "QelString14")->Text());
    QelString14Change();
}

void TBrowser::QelString14Change()
{
    const CFrmVersionState* state = PathState();
    const CBusy busy(mListsBusy, "QelString14");
    if (state == nullptr || !busy.Entered())
        return;
    TQelString_b* field = Edit(*this, "QelString14");
    QComboBox* files = Combo(*this, "ComboBox3");
    // A new situation (no name yet) gets the first line; a named one's empty or unknown file
    // is the project's: it stays as written and shows as it is. An empty list has no line 0.
    if (field->Text().empty() && !NameGiven(*Edit(*this, "QelString5")) && files->count() > 0)
        field->SetText(BrowserLists::PartBeforeEquals(FromQString(files->itemText(0))));
    SelectComboByName(files, field->Text());
    QComboBox* shown = Combo(*this, "ComboBox4");
    shown->setPlaceholderText(files->placeholderText());
    shown->setCurrentIndex(files->currentIndex() < shown->count() ? files->currentIndex() : -1);
    auto* memo = Child<QPlainTextEdit>(*this, "Memo1");
    memo->clear();
    if (files->currentIndex() >= 0)
        memo->setPlainText(ToQString(BrowserLists::PartAfterEquals(FromQString(files->currentText()))));
    shown->setToolTip(
        ToQString(platform::JoinPath(state->GetKernelDir(), state->GetKernelPathValue("Meteoprofile"))));
}

void TBrowser::ComboBox4Change()
{
    const int index = Combo(*this, "ComboBox4")->currentIndex();
    QComboBox* files = Combo(*this, "ComboBox3");
    if (index < 0 || index >= files->count())
        return;
    files->setCurrentIndex(index);
    Edit(*this, "QelString14")->SetText(BrowserLists::PartBeforeEquals(FromQString(files->itemText(index))));
}

// ---- Meteo statistics

namespace {

// The control of the weather page's field `key`.
TQelEdit* MeteoControl(const TBrowser& form, std::string_view key)
{
    const int page = MeteoPage();
    const std::span<const BrowserSchema::RField> fields = BrowserSchema::Pages()[static_cast<std::size_t>(page)].Fields;
    for (std::size_t j = 0; j < fields.size(); ++j)
        if (fields[j].Key == key)
            if (auto* edit = dynamic_cast<TQelEdit*>(form.FieldControl(page, static_cast<int>(j))))
                return edit;
    throw std::logic_error("weather page without edit for " + std::string(key));
}

// Steps 2 to 5 of taking statistics situations: the dialog prepared, the statistics loaded,
// the dialog shown. True with the taken situations when the user pressed OK; false when the
// statistics could not be loaded (the dialog said why) or the user cancelled.
bool AskWeatherDialog(TBrowser& form, AMeteoSituation& taken)
{
    TFormWeatherDlg* dialog = FormWeatherDlg;
    const CFrmVersionState* state = PathState();
    if (dialog == nullptr || state == nullptr)
        return false;
    const QPointer<TBrowser> self(&form);
    dialog->SetProcedure([self] {
        if (self != nullptr)
            RunHandler(*self, &TBrowser::OnWeatherSelectionChanged);
    });
    AV2 muzzles, targets, receivers;
    form.CollectPlanPoints(muzzles, targets, receivers);
    dialog->SetImportantPoints(muzzles, targets, receivers);
    // Without a facade there is no terrain model: its extent is all zero, as an empty one's.
    const CReliefWrapper* relief = gQuarvelInputsWrapper.get();
    if (relief != nullptr)
        dialog->PrepareProjectMapArea(relief->mWest, relief->mSouth, relief->mEast, relief->mNorth);
    else
        dialog->PrepareProjectMapArea(0, 0, 0, 0);
    if (!dialog->LoadMeteoStatisticsFiles(platform::JoinPath(state->GetGuiDir(), "MeteoStat")))
        return false;
    form.SetMeteoAreasFromDialog();
    CQelBrowser::Instance().UpdateMap();
    const int result = dialog->exec();
    // The areas stand on the map only while the dialog is open. Left in the situations they
    // would be the first points of the element shown when the situations are replaced, and
    // the map would move to an area's corner.
    form.ClearMeteoAreas();
    if (result != mrOk)
        return false;
    dialog->GetMeteoSituations(taken);
    return true;
}

// The weather situations of the current page replaced by `taken`, one element each, filled
// through the controls as the user would fill them.
void ReplaceWeatherSituations(const TBrowser& form, const AMeteoSituation& taken)
{
    CQelBrowser& model = CQelBrowser::Instance();
    // The button lies on the weather page; any other current page is left alone.
    if (model.CurrentPage() != static_cast<uint32_t>(MeteoPage()))
        return;
    model.DeleteAllElements();
    model.FirstElement();
    for (const RMeteoSituation& situation : taken) {
        const BrowserLists::RWeatherFields f = BrowserLists::WeatherFieldsOf(situation);
        MeteoControl(form, "Name")->SetText(f.Name);
        MeteoControl(form, "MeteoFile")->SetText(f.MeteoFile);
        MeteoControl(form, "Windrichtung")->SetText(f.WindDir);
        MeteoControl(form, "Haeuf_Tag")->SetText(f.FreqDay);
        MeteoControl(form, "Haeuf_Abend")->SetText(f.FreqEvening);
        MeteoControl(form, "Haeuf_Nacht")->SetText(f.FreqNight);
        MeteoControl(form, "Temp_10m")->SetText(f.Temp);
        MeteoControl(form, "RF_10m")->SetText(f.RF);
        model.AddElement();
    }
    // The empty element after the last situation (or the one emptied element).
    model.DeleteElement();
}

} // namespace

void TBrowser::ButtonMeteoStatClick()
{
    auto* button = Child<QPushButton>(*this, "ButtonMeteoStat");
    const QString caption = button->text();
    SetControlText(button, msg8094.Text());
    // The weather areas live on the map only while the dialog is open, whatever happens.
    const auto finish = [this, button, &caption] {
        ClearMeteoAreas();
        CQelBrowser::Instance().UpdateMap();
        button->setText(caption);
    };
    try {
        AMeteoSituation taken;
        if (AskWeatherDialog(*this, taken))
            ReplaceWeatherSituations(*this, taken);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TBrowser::OnWeatherSelectionChanged()
{
    SetMeteoAreasFromDialog();
    CQelBrowser::Instance().UpdateMap();
}

namespace {

// Every weather situation's area field set to the polygon's points (x, y, 0, 0).
void SetMeteoAreas(const AV2& polygon)
{
    CQelGroup* group = CQelBrowser::Instance().FindGroup(std::string(cGroupMeteosituation));
    if (group == nullptr)
        return;
    for (const std::unique_ptr<CQel>& situation : group->Elements()) {
        CQelSub* area = CQelBrowser::FindField(situation.get(), "KoorMeteoArea");
        if (area == nullptr)
            continue;
        area->Clear();
        for (const CV2& p : polygon)
            area->SetV4(CV4{p.x, p.y, 0, 0});
        situation->CollectMapPoints();
    }
}

} // namespace

void TBrowser::ClearMeteoAreas()
{
    SetMeteoAreas({});
}

void TBrowser::SetMeteoAreasFromDialog()
{
    AV2 polygon;
    if (FormWeatherDlg != nullptr)
        FormWeatherDlg->GetSelecedAreaPolygon(polygon);
    SetMeteoAreas(polygon);
}
