// The browser form's absolute-height commands: the project stores heights above ground, the
// user often knows absolute ones. The single and the list dialog show terrain height plus
// height above ground and give back new heights above ground, which go into the fields of
// the current page. Heights in metres; user-interface thread only.
#include "gui/main/Browser.h"

#include <QPushButton>

#include <stdexcept>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/WinMain.h"

namespace {

std::string NameOfCurrent(CQelBrowser& model)
{
    std::string name;
    if (CQelSub* field = model.CurrentField("Name"))
        field->GetString(name);
    return name;
}

std::string NameOf(const CQel& element)
{
    std::string name;
    if (CQelSub* field = CQelBrowser::FindField(&element, "Name"))
        field->GetString(name);
    return name;
}

// A coordinate that was placed and lies on the terrain: only such a point can have got a
// new height in the list dialog.
bool OnTerrain(const CQelSub* field)
{
    const auto* koor = dynamic_cast<const CQelSubKoor*>(field);
    double terrain = 0;
    return koor != nullptr && koor->Valid() && TerrainHeightAt(koor->X(), koor->Y(), terrain);
}

} // namespace

void TBrowser::ConnectHeights()
{
    const auto connectButton = [this](const char* name, void (TBrowser::*handler)()) {
        auto* button = findChild<QPushButton*>(name);
        if (button == nullptr)
            throw std::logic_error(std::string("height button missing: ") + name);
        connect(button, &QPushButton::clicked, this,
                [this, handler] { RunShowingExceptions([this, handler] { (this->*handler)(); }); });
    };
    connectButton("ButtonAbsHeights", &TBrowser::ButtonAbsHeightsClick);
    connectButton("ButtonAbsHeightKoor1", &TBrowser::ButtonAbsHeightsKoor1Click);
    connectButton("ButtonAbsHeightKoor2", &TBrowser::ButtonAbsHeightsKoor2Click);
    connectButton("ButtonAbsHeightPoly", &TBrowser::ButtonAbsHeightPolyClick);
}

TFormHeightDlg& TBrowser::HeightDlg()
{
    if (mHeightDlg == nullptr)
        mHeightDlg = new TFormHeightDlg(this);
    return *mHeightDlg;
}

TFormHeightSingleDlg& TBrowser::HeightSingleDlg()
{
    if (mHeightSingleDlg == nullptr)
        mHeightSingleDlg = new TFormHeightSingleDlg(this);
    return *mHeightSingleDlg;
}

void TBrowser::PlaceBeside(QWidget& dialog) const
{
    const QRect frame = frameGeometry();
    dialog.move(frame.x() + frame.width() + 5, frame.y());
}

bool TBrowser::AskHeights(TFormHeightDlg& dlg, std::vector<double>& heights)
{
    if (dlg.NoPointsAdded())
        return false;
    PlaceBeside(dlg);
    if (dlg.exec() != 1 || !dlg.PointsAreInsideMap())
        return false;
    dlg.GetRelHeights(heights);
    return true;
}

void TBrowser::ButtonAbsHeightsClick()
{
    EditPointHeight(msg8095, msg8096, "Koor");
}

void TBrowser::ButtonAbsHeightsKoor1Click()
{
    EditPointHeight(msg8097, msg8098, "Koor");
}

void TBrowser::ButtonAbsHeightsKoor2Click()
{
    EditPointHeight(msg8099, msg8100, "Ziel");
}

void TBrowser::ButtonAbsHeightPolyClick()
{
    HeightDlg().setWindowTitle(ToQString(msg8101.Text()));
    EditPolygonHeights();
}

void TBrowser::EditPointHeight(const Alangu& listCaption, const Alangu& singleCaption, const std::string& key)
{
    HeightDlg().setWindowTitle(ToQString(listCaption.Text()));
    HeightSingleDlg().setWindowTitle(ToQString(singleCaption.Text()));
    EditSingleHeight(key);
}

void TBrowser::EditSingleHeight(const std::string& key)
{
    CQelSub* field = CQelBrowser::Instance().CurrentField(key);
    if (field == nullptr)
        return;
    CV3 point;
    field->GetV3(point);
    TFormHeightSingleDlg& dlg = HeightSingleDlg();
    dlg.AddPoint(point.x, point.y, point.z);
    PlaceBeside(dlg);
    const int result = dlg.exec();
    // A coordinate nobody placed reads (0, 0): it gets no height, and is not made valid.
    if (result == 1 && dlg.PointIsInsideMap() && OnTerrain(field)) {
        dlg.GetRelHeight(point);
        field->SetV3(point);
        field->Show(false);
        return;
    }
    if (dlg.ListWanted())
        EditElementHeights(key);
}

void TBrowser::EditElementHeights(const std::string& key)
{
    CQelBrowser& model = CQelBrowser::Instance();
    if (model.CurrentPage() >= model.Groups().size())
        return;
    CQelGroup& group = model.Groups()[model.CurrentPage()];
    // The elements are read where they are, not stepped through: showing each one redrew
    // the whole map, which froze the window for minutes on a page of many thousand
    // receivers. The element shown first takes what its controls hold.
    group.CommitCurrent();
    const uint32_t current = group.CurrentIndex();
    TFormHeightDlg& dlg = HeightDlg();
    dlg.ClearPoints();
    dlg.SetSelectedItem(static_cast<int32_t>(current));
    // The fields that may be written back, one per element; none where the line may not.
    std::vector<CQelSub*> writable;
    writable.reserve(group.Elements().size());
    for (const auto& element : group.Elements()) {
        CQelSub* field = CQelBrowser::FindField(element.get(), key);
        CV3 point;
        if (field != nullptr)
            field->GetV3(point);
        dlg.AddPoint(NameOf(*element), point.x, point.y, point.z);
        writable.push_back(OnTerrain(field) ? field : nullptr);
    }
    AReal heights;
    if (!AskHeights(dlg, heights))
        return;
    // Writing back every element made an unset coordinate ("ohne Karte") a valid point at
    // (0, 0). Only points on the terrain can have changed, so only they are written.
    for (std::size_t i = 0; i < heights.size() && i < writable.size(); ++i) {
        if (writable[i] == nullptr)
            continue;
        CV3 point;
        writable[i]->GetV3(point);
        writable[i]->SetV3(CV3{point.x, point.y, heights[i]});
    }
    // The controls show the element shown; the others show their heights when shown.
    if (current < writable.size() && writable[current] != nullptr)
        writable[current]->Show(false);
    model.UpdateMap();
}

void TBrowser::EditPolygonHeights()
{
    CQelBrowser& model = CQelBrowser::Instance();
    TFormHeightDlg& dlg = HeightDlg();
    dlg.ClearPoints();
    dlg.SetSelectedItem(-1);
    CQelSub* field = model.CurrentField("Koor");
    if (field == nullptr)
        return;
    const std::string name = NameOfCurrent(model);
    // A vertex holds x, y, the height above ground (z) and the upper height (w).
    AV4 vertices;
    field->GetPoly(vertices);
    for (const CV4& v : vertices)
        dlg.AddPoint(name, v.x, v.y, v.z);
    AReal heights;
    if (!AskHeights(dlg, heights))
        return;
    field->Clear();
    for (std::size_t i = 0; i < vertices.size() && i < heights.size(); ++i)
        field->SetV4(CV4{vertices[i].x, vertices[i].y, heights[i], vertices[i].w});
    field->Show(false);
}
