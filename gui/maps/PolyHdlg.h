// The polygon coordinates dialog: lists the points of a polygon field (x, y, upper- and
// lower-edge height), copies one point's values into edits and writes them back, and shows
// the chosen point on the map through the field's callback. It edits the caller's list in
// place while it is shown.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "gui/dataentry/QelHost.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The list line of a point: x and y fixed with two decimals (precision 15), the heights
// with two decimals (precision 7), five blanks between. The line only shows the point: the
// point keeps its values, so that showing the dialog changes nothing of the project.
std::string FormatPolyPoint(const CV4& point);

class TPolyHdlg : public QDialog, public CPolyHeightsHost {
public:
    explicit TPolyHdlg(QWidget* owner = nullptr);

    // An empty list: nothing with `quiet`, else only a message box. Otherwise lists the
    // points, selects the first (the callback gets 0) and shows the dialog modally; list and
    // callback are forgotten afterwards, also when something fails.
    void ShowPoints(bool quiet, std::vector<CV4>& points, std::function<void(int)> callback) override;
    // Which edits and buttons the caller offers (enabled and visible, or neither).
    void SetEditZShown(bool shown) override;
    void SetEditHShown(bool shown) override;
    void SetSetShown(bool shown) override;

    void FormCreate();
    void ListClick();
    void btnCopyClick();
    void SetClick();

    // Called after "Ersetzen" changed a point: the map collects the points and redraws.
    std::function<void()> mAfterSet;

    QWidget* Panel1;
    QListWidget* List;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *EditX, *EditY, *EditZ, *EditH;
    QPushButton *btnCopy, *Set, *Close;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What "Kopieren" put into the edits (x, y, upper, lower; trimmed) and the point it came from.
    struct RCopied {
        CV4 Point;
        std::string Texts[4];
    };

    std::vector<CV4>* mPoints = nullptr;
    std::function<void(int)> mCallback;
    std::optional<RCopied> mCopied;
};

// Created once at start-up; the polygon fields' heights dialog.
extern TPolyHdlg* PolyHdlg;
