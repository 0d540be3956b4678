// The project's height model bound to the map picture: loading it, the terrain height at a
// world point, its extent for the map, and the contour lines of one level at a time drawn
// over the map; the contour dialog steps the level up and down.
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class CBigMap;
class CDhmNewMap;
class QLabel;
class QPainter;
class QPushButton;

class CLiso {
public:
    explicit CLiso(CBigMap& picture);
    ~CLiso();
    CLiso(const CLiso&) = delete;
    CLiso& operator=(const CLiso&) = delete;

    // An ESRI ASCII grid when the file's first word is "ncols", else a DHM text grid. Never
    // raises: a failure leaves the model unloaded.
    void Load(const std::string& fileName);
    void Unload() { mLoaded = false; }
    bool Loaded() const { return mLoaded; }
    // West, north, east and south, truncated to whole metres; bare code 97 when not loaded.
    void GetExtent(double& xMin, double& yMax, double& xMax, double& yMin) const;
    // The terrain height, NaN outside the grid (also where the centred grid has no node yet
    // near the west and south edges); bare code 97 when not loaded.
    double HeightAt(const CV2& p) const;
    // The lines of the level in world coordinates; bare code 97 when not loaded.
    void TraceContours(double level, std::vector<AV2>& lines) const;
    // Redraws the picture and draws the level's lines in red over it.
    void DrawContourAt(double level);
    // Bare code 97 when not loaded; opens the contour dialog drawing on the canvas.
    void ShowContourDialog(QPainter* canvas);
    // The model, for its owner's own questions (null before the first load).
    CDhmNewMap* Model() const { return mModel.get(); }

private:
    void Need() const;

    std::unique_ptr<CDhmNewMap> mModel;
    QPainter* mCanvas = nullptr;
    CBigMap& mPicture;
    bool mLoaded = false;
};

using TIsoLevelFunc = void (*)(void* data, double level);

// The contour-line dialog: extent, lowest and highest height, and the current level that
// four buttons step by 10 m and 1 m.
class TIsoDlg : public QDialog {
public:
    explicit TIsoDlg(QWidget* parent = nullptr);

    QLabel *lblMin, *lblMax, *lblH, *Label1, *Label2, *Label3;
    QLabel *lblW, *lblN, *lblO, *lblS;
    QPushButton *Button1, *Button2, *Button3, *Button4, *OKBtn;

    TIsoLevelFunc mCallback = nullptr;
    void* mData = nullptr;

    // Reads the level label as a whole number, adds the step, writes it back and calls the
    // callback. A label that is no whole number, or a step beyond 32 bits, shows the box
    // "Keine Zahl" and leaves the level.
    void Step(int32_t delta);
    // Escape in any button closes the dialog.
    void reject() override { done(2); }
};

// Fills the program's one contour dialog (created on first use) for the model, calls the
// callback with the first level and shows the dialog modally.
void ShowIsoDialog(TIsoLevelFunc callback, void* data, const CDhmNewMap& model);
// The dialog ShowIsoDialog uses (null before its first use).
TIsoDlg* IsoDialog();
// The program's one contour dialog: made at start-up, or by ShowIsoDialog on its first use.
extern TIsoDlg* gIsoDialog;
