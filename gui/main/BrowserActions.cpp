// The element browser's handlers: navigation between pages and elements, what each page and
// the additional-information form show when a page comes up, receivers moved to the facade
// of a building, the muzzle moved to the firing line of a shooting house, the outlines of the
// shooting houses, the whole-metre raster spacing and the routines the main window runs when
// it opens a project. Main thread only; every field is reached through the browser model.
#include "gui/main/Browser.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpConstants.h"
#include "foundation/UiServices.h"
#include "gui/core/BrowserRules.h"
#include "gui/core/BrowserSchema.h"
#include "gui/dataentry/BoxGuard.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/maps/GrPlotWin.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/Main.h"
#include "gui/main/PreRunCheck.h"
#include "gui/main/WinMain.h"
#include "platform/Paths.h"

namespace {

// The pages the handlers address by position (the schema's order).
constexpr uint32_t cPageReceivers = 1;
constexpr uint32_t cPageSources = 2;
constexpr uint32_t cPageHouses = 3;
constexpr uint32_t cGroupBuildings = 6;

const std::string kKoor = "Koor";
const std::string kName = "Name";
const std::string kBuildingRef = "Geb\xE4ude";
const std::string kBuildingGroup = "Gebaeude";
// A receiver in an open window lies this far outside the facade; so does a muzzle in front
// of the firing line.
constexpr double cFacadeOffset = 0.16;
// How far the single receiver alignment, the mass alignment and the muzzle alignment look.
constexpr int32_t cReceiverReach = 30;
constexpr int32_t cMassReach = 2;
constexpr int32_t cMuzzleReach = 10;

// The descriptive fields of a building, in the order of the information form's edits.
constexpr std::array<const char*, 6> kBuildingInfoKeys = {"Gemeinde", "ES", "Adresse", "Plz", "Ort", "Nutzung"};
// Their controls on the building page.
constexpr std::array<const char*, 6> kBuildingInfoControls = {"QelString161", "QelString162", "QelString163",
                                                              "QelString164", "QelString165", "QelString166"};

CQelBrowser& Model() { return CQelBrowser::Instance(); }

bool MoreInfoVisible() { return FormMoreInfo != nullptr && FormMoreInfo->isVisible(); }

std::string Text(const CQel& element, const std::string& key)
{
    std::string text;
    if (CQelSub* field = CQelBrowser::FindField(&element, key))
        field->GetString(text);
    return text;
}

// The group at a page, its current element committed: what the controls show counts.
CQelGroup* CommittedGroup(uint32_t page)
{
    CQelGroup* group = Model().GetGroup(page);
    if (group != nullptr)
        group->CommitCurrent();
    return group;
}

std::string EditText(const TBrowser& form, const char* name)
{
    const auto* edit = form.findChild<TQelEdit*>(name);
    return edit != nullptr ? edit->Text() : std::string();
}

// Shows the building a receiver refers to in the information form, or empties its building
// fields when the reference is empty or names no building.
void ShowReceiverBuilding(TBrowser& form)
{
    // Only an empty reference skips the comment; one of blanks names no building below.
    const std::string reference = EditText(form, "QelString9");
    if (reference.empty()) {
        FormMoreInfo->ClearEditFields();
        return;
    }
    Model().ShowComment();
    std::string name;
    std::string info[6];
    if (!form.FindBuildingInfo(reference, name, info)) {
        FormMoreInfo->ClearEditFields();
        return;
    }
    FormMoreInfo->LabelBuilding->setText(ToQString(name));
    for (std::size_t i = 0; i < 6; ++i)
        FormMoreInfo->Edits[i]->setText(ToQString(info[i]));
}

// The building shown on the building page, into the information form.
void ShowPageBuilding(const TBrowser& form)
{
    FormMoreInfo->LabelBuilding->setText(ToQString(EditText(form, "QelString11")));
    for (std::size_t i = 0; i < 6; ++i)
        FormMoreInfo->Edits[i]->setText(ToQString(EditText(form, kBuildingInfoControls[i])));
}

// The moved point goes into a coordinate field; its height stays (NearestElement hands the
// height back as the fourth component, which is what SetV4 takes).
bool MoveToNearest(CQelSub& koor, uint32_t group, int32_t reach, bool firstEdgeOnly, std::string& found)
{
    CV4 point;
    koor.GetV4(point);
    CV4 moved;
    if (!Model().NearestElement(CV2{point.x, point.y}, point.z, point.w, group, reach, cFacadeOffset, firstEdgeOnly,
                                moved, found))
        return false;
    koor.SetV4(moved);
    return true;
}

// The form's show, hide and mouse-leave events and the raster control's mouse leave, to
// their handlers.
class CBrowserEvents : public QObject {
public:
    CBrowserEvents(TBrowser& form, QWidget* raster) : QObject(&form), mForm(form), mRaster(raster) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The form being destroyed hides itself: no handler runs on a half-destroyed form.
        if (dynamic_cast<TBrowser*>(parent()) == nullptr)
            return false;
        if (watched == &mForm) {
            // Only the form's own showing and hiding, not the window system's (minimise).
            if (event->type() == QEvent::Show && !event->spontaneous())
                RunShowingExceptions([this] { mForm.FormShow(); });
            else if (event->type() == QEvent::Hide && !event->spontaneous())
                RunShowingExceptions([this] { mForm.FormHide(); });
            else if (event->type() == QEvent::Leave)
                RunShowingExceptions([this] { mForm.FormMouseLeave(); });
        } else if (watched == mRaster && event->type() == QEvent::Leave) {
            // Through the guard: the no-number box that the handler may open takes the pointer
            // from the field, and that leave must not open a second box over the first.
            RunBoxHandler([this] { RunShowingExceptions([this] { mForm.QelReal1MouseLeave(); }); });
        }
        return false;
    }

private:
    TBrowser& mForm;
    QWidget* mRaster;
};

} // namespace

// ---- wiring

void TBrowser::ConnectActions()
{
    auto* raster = findChild<QWidget*>("QelReal1");
    auto* events = new CBrowserEvents(*this, raster);
    installEventFilter(events);
    if (raster != nullptr)
        raster->installEventFilter(events);
    // Leaving the raster spacing with the keyboard checks it as leaving it with the pointer.
    if (auto* spacing = dynamic_cast<TQelReal_b*>(raster))
        spacing->OnCheckExit = [this] { RunShowingExceptions([this] { QelReal1MouseLeave(); }); };

    const auto onClick = [this](QAbstractButton* button, void (TBrowser::*handler)()) {
        if (button != nullptr)
            connect(button, &QAbstractButton::clicked, this,
                    [this, handler] { RunShowingExceptions([this, handler] { (this->*handler)(); }); });
    };
    onClick(BtnUp, &TBrowser::BtnUpClick);
    onClick(BtnDown, &TBrowser::BtnDownClick);
    onClick(BtnLeft, &TBrowser::BtnLeftClick);
    onClick(BtnRight, &TBrowser::BtnRightClick);
    onClick(findChild<QPushButton*>("ButtonNearToBuilding"), &TBrowser::ButtonNearToBuildingClick);
    onClick(findChild<QPushButton*>("ButtonAllNearToBuilding"), &TBrowser::ButtonAllNearToBuildingClick);
    onClick(findChild<QPushButton*>("ButtonAwayFromBuilding"), &TBrowser::ButtonAwayFromBuildingClick);
    onClick(findChild<QPushButton*>("ButtonAdjustSrcKoord"), &TBrowser::ButtonAdjustSrcKoordClick);
    onClick(findChild<QPushButton*>("ButtonDraw"), &TBrowser::ButtonDrawClick);
    onClick(findChild<QPushButton*>("ButtonSaveAndLoad"), &TBrowser::ButtonSaveAndLoadClick);
    onClick(findChild<QPushButton*>("ButtonPlotBallistik"), &TBrowser::ButtonPlotBallistikClick);

    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int page) { RunShowingExceptions([this, page] { PageShow(page); }); });

    // "Changed" handlers run on every change of the text, typed or set by code.
    const auto onChange = [this](const char* name, std::function<void()> handler) {
        if (auto* edit = findChild<QLineEdit*>(name))
            connect(edit, &QLineEdit::textChanged, this, [handler] { RunShowingExceptions(handler); });
    };
    for (const int control : {3, 4, 5})
        onChange(("qelSh" + std::to_string(control)).c_str(), [this, control] { HouseMeasureChange(control); });
    onChange("QelString11", [this] { QelString11Change(); });
    for (int i = 0; i < 6; ++i)
        onChange(kBuildingInfoControls[static_cast<std::size_t>(i)], [this, i] { BuildingFieldChange(i); });
    onChange("QelString9", [this] { QelString9Change(); });
}

// ---- navigation

void TBrowser::BtnUpClick()
{
    QelPrevPage();
    StartCoordinateEdit();
}

void TBrowser::BtnDownClick()
{
    QelNextPage();
    StartCoordinateEdit();
}

void TBrowser::BtnLeftClick()
{
    QelPrevElement();
    StartCoordinateEdit();
}

void TBrowser::BtnRightClick()
{
    QelNextElement();
    StartCoordinateEdit();
}

void TBrowser::FirstElementClick()
{
    Model().CommitComment();
    QelFirstElement();
    StartCoordinateEdit();
}

void TBrowser::LastElementClick()
{
    Model().CommitComment();
    QelLastElement();
    StartCoordinateEdit();
}

void TBrowser::StartCoordinateEdit()
{
    const char* name = nullptr;
    switch (PageControl1->currentIndex()) {
    case cPageSources:
        name = "QelKoor1";
        break;
    case cPageReceivers:
        name = "QelKoor3";
        break;
    case cPageHouses:
        name = "qelSh1";
        break;
    default:
        return;
    }
    // The coordinate field's own start on a left click: it takes the control's text and
    // begins map editing.
    auto* control = findChild<TQelKoor_b*>(name);
    if (control != nullptr && control->OnMouseDown)
        control->OnMouseDown(Qt::LeftButton, Qt::NoModifier, false);
}

// ---- the form

void TBrowser::FormShow()
{
    if (FormMoreInfo != nullptr)
        FormMoreInfo->setVisible(FormMoreInfo->mShownOnDemand);
    if (!mFirstShow)
        return;
    mFirstShow = false;
    // The coordinates' companion edits exist now.
    ChainTabsAsShown();
}

void TBrowser::FormHide()
{
    if (FormMoreInfo != nullptr)
        FormMoreInfo->hide();
}

void TBrowser::FormMouseLeave()
{
    Model().UpdateMap();
}

// ---- page preparation

void TBrowser::PageShow(int page)
{
    if (page < 0 || page >= static_cast<int>(BrowserSchema::Pages().size()))
        return;
    const std::string_view tab = BrowserSchema::Pages()[static_cast<std::size_t>(page)].Tab;
    if (Main != nullptr)
        Main->UpdateElementCommands();
    if (tab == "Sch")
        PrepareShootingHousePage();
    else if (tab == "Hbl")
        PrepareScreenPage();
    else if (tab == "Hnd")
        PrepareObstaclePage();
    else if (tab == "Gbd")
        ShowBuildingSurfaceType();
    else if (tab == "Met")
        PrepareMeteoPage();
    if (!MoreInfoVisible())
        return;
    if (tab == "Rcv") {
        FormMoreInfo->ShowAllFields();
        ShowReceiverBuilding(*this);
    } else if (tab == "Gbd") {
        FormMoreInfo->ShowEditFields();
        ShowPageBuilding(*this);
    } else if (tab == "Wld" || tab == "Fls" || tab == "Gew" || tab == "Por" || tab == "Ver") {
        FormMoreInfo->HideAllFields();
    } else if (tab != "Str") {
        FormMoreInfo->ShowCommentField();
    }
}

// ---- "Changed" handlers

namespace {

// Marks a "Changed" handler as running for its lifetime.
class CChangeGuard {
public:
    explicit CChangeGuard(bool& running) : mRunning(running), mEntered(!running) { mRunning = true; }
    ~CChangeGuard()
    {
        if (mEntered)
            mRunning = false;
    }
    CChangeGuard(const CChangeGuard&) = delete;
    CChangeGuard& operator=(const CChangeGuard&) = delete;
    // False when another handler was running already: this call is one of its own changes.
    bool Entered() const { return mEntered; }

private:
    bool& mRunning;
    bool mEntered;
};

} // namespace

void TBrowser::HouseMeasureChange(int control)
{
    CChangeGuard guard(mInChange);
    if (!guard.Entered())
        return;
    auto* edit = findChild<TQelReal_b*>(QString("qelSh%1").arg(control));
    if (edit != nullptr && edit->Text().empty())
        edit->SetText("0.00");
}

void TBrowser::QelString11Change()
{
    CChangeGuard guard(mInChange);
    // Only the building page's own building: the fill of the building group after a project
    // was opened must not replace the receiver's building in the form.
    if (!guard.Entered() || !MoreInfoVisible() || PageControl1->currentIndex() != static_cast<int>(cGroupBuildings))
        return;
    FormMoreInfo->LabelBuilding->setText(ToQString(EditText(*this, "QelString11")));
}

void TBrowser::BuildingFieldChange(int i)
{
    CChangeGuard guard(mInChange);
    if (!guard.Entered() || !MoreInfoVisible() || PageControl1->currentIndex() != static_cast<int>(cGroupBuildings) ||
        i < 0 || i >= 6)
        return;
    const auto index = static_cast<std::size_t>(i);
    FormMoreInfo->Edits[index]->setText(ToQString(EditText(*this, kBuildingInfoControls[index])));
}

void TBrowser::QelString9Change()
{
    CChangeGuard guard(mInChange);
    if (!guard.Entered() || !MoreInfoVisible() || PageControl1->currentIndex() != static_cast<int>(cPageReceivers))
        return;
    ShowReceiverBuilding(*this);
}

// ---- receivers and buildings

void TBrowser::ButtonNearToBuildingClick()
{
    MoveReceiverToBuilding();
}

void TBrowser::MoveReceiverToBuilding()
{
    CQelGroup* receivers = CommittedGroup(cPageReceivers);
    if (receivers == nullptr)
        return;
    CQel* receiver = receivers->Current();
    CQelSub* koor = CQelBrowser::FindField(receiver, kKoor);
    CQelSub* building = CQelBrowser::FindField(receiver, kBuildingRef);
    if (koor == nullptr || building == nullptr)
        return;
    std::string found;
    if (MoveToNearest(*koor, cGroupBuildings, cReceiverReach, false, found)) {
        building->SetString(found);
    } else {
        BoxOK(msg8087.Text(), msg8393.Text());
        building->SetString("");
    }
    receivers->ShowCurrent();
    StartCoordinateEdit();
}

void TBrowser::ButtonAllNearToBuildingClick()
{
    if (BoxYesNo(msg8647.Text(), msg8646.Text()) == mrYes)
        MoveAllReceiversToBuildings();
}

void TBrowser::MoveAllReceiversToBuildings()
{
    CQelGroup* receivers = CommittedGroup(cPageReceivers);
    if (receivers == nullptr)
        return;
    for (const auto& receiver : receivers->Elements()) {
        CQelSub* koor = CQelBrowser::FindField(receiver.get(), kKoor);
        CQelSub* building = CQelBrowser::FindField(receiver.get(), kBuildingRef);
        if (koor == nullptr || building == nullptr || Text(*receiver, kName).empty() ||
            Text(*receiver, kBuildingRef).empty())
            continue;
        std::string found;
        if (!MoveToNearest(*koor, cGroupBuildings, cMassReach, false, found))
            continue;
        building->SetString(found);
        // At once: the next search commits the current element's controls into its fields.
        if (receiver.get() == receivers->Current()) {
            receivers->ShowCurrent();
            StartCoordinateEdit();
        }
    }
    Model().UpdateMap();
}

void TBrowser::ButtonAwayFromBuildingClick()
{
    CQelGroup* receivers = CommittedGroup(cPageReceivers);
    if (receivers == nullptr)
        return;
    if (CQelSub* building = CQelBrowser::FindField(receivers->Current(), kBuildingRef))
        building->SetString("");
    receivers->ShowCurrent();
    StartCoordinateEdit();
}

bool TBrowser::FindBuildingInfo(const std::string& reference, std::string& name, std::string (&info)[6])
{
    CQelGroup* buildings = Model().FindGroup(kBuildingGroup);
    if (buildings == nullptr)
        return false;
    for (const auto& building : buildings->Elements()) {
        const std::string candidate = Text(*building, kName);
        if (!BuildingRefMatches(reference, candidate))
            continue;
        name = candidate;
        for (std::size_t i = 0; i < 6; ++i)
            info[i] = Text(*building, kBuildingInfoKeys[i]);
        return true;
    }
    return false;
}

// ---- shooting houses

void TBrowser::ButtonAdjustSrcKoordClick()
{
    BuildShootingHouseOutlines();
    CQelGroup* sources = CommittedGroup(cPageSources);
    if (sources == nullptr)
        return;
    CQelSub* koor = CQelBrowser::FindField(sources->Current(), kKoor);
    if (koor == nullptr)
        return;
    // The first edge of a house runs from its front left to its front right corner, the
    // firing line; its left side faces the screens, so the muzzle lands in front of it.
    std::string found;
    if (!MoveToNearest(*koor, cPageHouses, cMuzzleReach, true, found))
        BoxOK(msg8093.Text(), msg8393.Text());
    sources->ShowCurrent();
    StartCoordinateEdit();
}

void TBrowser::ButtonDrawClick()
{
    BuildShootingHouseOutlines();
    Model().UpdateMap();
}

namespace {

double Real(const CQel& element, const std::string& key)
{
    double value = 0;
    if (CQelSub* field = CQelBrowser::FindField(&element, key))
        field->GetReal(value);
    return value;
}

CV4 Point(const CQel& element, const std::string& key)
{
    CV4 point;
    if (CQelSub* field = CQelBrowser::FindField(&element, key))
        field->GetV4(point);
    return point;
}

CShootingHouseBase HouseBase(const CQel& house)
{
    const CV4 left = Point(house, "BaseL");
    const CV4 right = Point(house, "BaseR");
    CShootingHouseBase base;
    base.left = CV3{left.x, left.y, left.w};
    base.right = CV2{right.x, right.y};
    base.depth = Real(house, "Tiefe");
    base.leftX = Real(house, "BlendeLX");
    base.leftH = Real(house, "BlendeLH");
    base.rightX = Real(house, "BlendeRX");
    base.rightH = Real(house, "BlendeRH");
    return base;
}

} // namespace

void TBrowser::BuildShootingHouseOutlines()
{
    CQelGroup* houses = Model().FindGroup(std::string(cGroupSchuetzenhaus));
    if (houses == nullptr)
        return;
    houses->CommitCurrent();
    for (const auto& house : houses->Elements()) {
        AV4 outline;
        // Without a firing line there is no outline; this house and the following ones keep
        // theirs.
        if (!ShootingHouseOutline(HouseBase(*house), outline))
            return;
        CQelSub* polygon = CQelBrowser::FindField(house.get(), "KoorSch");
        if (polygon == nullptr)
            return;
        polygon->Clear();
        for (const CV4& vertex : outline)
            polygon->SetV4(vertex);
        houses->ShowCurrent();
        house->CollectMapPoints();
    }
}

// ---- the projectile path

void TBrowser::ButtonPlotBallistikClick()
{
    PlotProjectilePath();
}

// ---- the raster spacing

namespace {

// The field of the raster spacing's number control; null without a noise map.
const CQelSubReal* RasterField(const TQelReal_b& control)
{
    CQelGroup* noiseMap = Model().FindGroup(std::string(cGroupLaermkarte));
    if (noiseMap == nullptr || noiseMap->Elements().empty())
        return nullptr;
    return dynamic_cast<const CQelSubReal*>(CQelBrowser::FindField(noiseMap->Current(), control.nDanKey));
}

// The raster spacing's number field shows its value again; an empty field shows empty.
void ShowPreviousValue(TQelReal_b& control)
{
    if (const CQelSubReal* field = RasterField(control))
        ShowRealValue(control, field->Value(), field->Valid(), true, control.nFormat, control.nPrecision,
                      control.nDigits);
}

// The field shows the mark of a spacing that is no valid number, as the number field does
// (ShowRealValue): nothing was typed there.
bool RasterShowsInvalidMark(const TQelReal_b& control)
{
    const CQelSubReal* field = RasterField(control);
    return field != nullptr && ShowsInvalidMark(control.Text(), field->Value(), field->Valid());
}

} // namespace

void TBrowser::QelReal1MouseLeave()
{
    auto* raster = findChild<TQelReal_b*>("QelReal1");
    if (raster == nullptr)
        return;
    // Passing the pointer over the mark of a spacing that is no valid number changes nothing,
    // nor over a spacing nobody typed: it stays as the project gave it.
    if (RasterShowsInvalidMark(*raster))
        return;
    if (const CQelSubReal* field = RasterField(*raster); field != nullptr && field->ControlUntouched())
        return;
    std::string spacing;
    try {
        spacing = WholeMetreSpacing(raster->Text());
    } catch (const EConvertError&) {
        // The user's own language, not the conversion's English. The field shows its previous
        // spacing again before the box opens, as every number field does with a text that is
        // no number: what the box sets off finds a readable field.
        ShowPreviousValue(*raster);
        NoNumberBox();
        return;
    }
    // The kernel refuses a spacing that is not above 0 (an empty field read as 0 included):
    // the field refuses it first, with the reason, and shows its spacing again. An empty
    // field left empty was not typed into: it stays as it is.
    if (spacing == "0" || spacing.starts_with('-')) {
        const CQelSubReal* field = RasterField(*raster);
        if (Trim(raster->Text()).empty() && (field == nullptr || !field->Valid()))
            return;
        if (field == nullptr)
            raster->SetText("");
        ShowPreviousValue(*raster);
        NoNumberBox(msg8541b.Text());
        return;
    }
    raster->SetText(spacing);
}

// ---- routines for the main window

void TBrowser::ResetAllGroups()
{
    std::vector<CQelGroup>& groups = Model().Groups();
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        group->Reset();
}

void TBrowser::StripMeteoFileFolders()
{
    CQelGroup* meteo = Model().FindGroup(std::string(cGroupMeteosituation));
    if (meteo == nullptr)
        return;
    meteo->CommitCurrent();
    for (const auto& situation : meteo->Elements())
        if (CQelSub* file = CQelBrowser::FindField(situation.get(), "MeteoFile")) {
            std::string path;
            file->GetString(path);
            file->SetString(platform::NamePart(path));
        }
    meteo->ShowCurrent();
}

void TBrowser::CollectPlanPoints(AV2& muzzles, AV2& targets, AV2& receivers)
{
    std::vector<CV3_A> muzzles3, targets3, receivers3;
    CollectPlanPoints3D(Model(), muzzles3, targets3, receivers3);
    const auto plan = [](const std::vector<CV3_A>& from, AV2& to) {
        to.clear();
        for (const CV3_A& p : from)
            to.push_back(CV2{p.x, p.y});
    };
    plan(muzzles3, muzzles);
    plan(targets3, targets);
    plan(receivers3, receivers);
}
