// The weather statistics dialog ("Zusammenstellung der Wettersituationen"): reads a folder of
// meteo statistics once per project, proposes the weather area that fits the project best,
// shows that area's situations from the most to the least frequent, checks the most frequent
// ones up to a minimum day coverage and hands the checked situations to the element browser.
// Modal results: 1 OK ("Übernehmen"), 2 Cancel.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "acoustics/MeteoSituationsRec.h"
#include "foundation/aku1.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TFormWeatherDlg : public QDialog {
public:
    explicit TFormWeatherDlg(QWidget* parent = nullptr);
    ~TFormWeatherDlg() override;

    // The project's map rectangle, handed to the areas by UpdateProjectChange.
    void PrepareProjectMapArea(double xmin, double ymin, double xmax, double ymax);
    // Copies of the muzzles, targets and receivers that decide the proposed area.
    void SetImportantPoints(const AV2& muzzles, const AV2& targets, const AV2& receivers);
    // Run after the user picks another area; empty for none.
    void SetProcedure(std::function<void()> callback);
    // True when the statistics are ready: at once when they were read for this project;
    // otherwise the nine files of `folder` are read (missing files, a failed read or tables
    // that do not fit: a box and false) and the project applied.
    bool LoadMeteoStatisticsFiles(const std::string& folder);
    // The areas overlapping the project, the proposal selected, its situations checked up
    // to the minimum coverage. Without any area: empty lists, sums 0, no callback.
    void UpdateProjectChange();
    // The next LoadMeteoStatisticsFiles reads the files again (a project was opened).
    void ResetStatsLoaded();
    // The checked situations in the order shown.
    void GetMeteoSituations(AMeteoSituation& situations) const;
    // The polygon of the selected area; empty without a selection inside the areas.
    void GetSelecedAreaPolygon(AV2& polygon) const;

    // Handlers.
    void ListBoxMeteoPolygonClick();
    void CheckListBoxClickCheck(QListWidgetItem* item);
    void ButtonAllCheckedClick();
    void ButtonAllUncheckedClick();
    void EditMinPercentChange();

    QListWidget* ListBoxMeteoPolygon;
    QListWidget* CheckListBox;
    QLineEdit* EditMinPercent;
    QPushButton* ButtonProposal;
    QPushButton* ButtonAllChecked;
    QPushButton* ButtonAllUnchecked;
    QLineEdit* EditCount;
    QLineEdit* EditCountChecked;
    QLineEdit* EditDay;
    QLineEdit* EditDayChecked;
    QLineEdit* EditEve;
    QLineEdit* EditEveChecked;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

protected:
    // Escape and the window's close button answer Cancel (2).
    void reject() override;
    // Cancel (2) restores what the dialog showed when it opened.
    void done(int result) override;
    // Every showing places the dialog centred on the screen.
    void showEvent(QShowEvent* event) override;

private:
    struct Holder;

    // The area to propose (an index into the area list): by important points, else by the
    // largest overlap with the project, else 0.
    int32_t ProposedArea() const;
    // The situation table of area-list entry `row`, checked from the minimum coverage,
    // shown. A row without statistics shows no situation.
    void ShowArea(int32_t row);
    void SelectFromMinimumCoverage();
    void RefreshList();
    void RefreshSums();
    // What the dialog shows now, kept at its opening; put back by a cancel.
    void KeepShown();
    void RestoreShown();

    std::unique_ptr<Holder> mHolder;
    double mArea[4] = {0, 0, 0, 0};
    AV2 mMuzzles, mTargets, mReceivers;
    bool mStatsLoaded = false;
    std::function<void()> mProcedure;
    // Refilling the check list must not count as the user's checking.
    bool mFilling = false;
};

// The one weather statistics dialog; made by the main window at start-up.
extern TFormWeatherDlg* FormWeatherDlg;
