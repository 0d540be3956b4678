// The operating-data editor ("Betriebsdaten"): one annex-7 or annex-9 operating-data file in
// a grid, filled from a template or the file, edited cell by cell or through the clipboard,
// and saved under its name or a new one. The cells live in CEditOpTable; the grid shows them.
// Modal results: 1 after a successful save, 2 for Cancel.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

#include "gui/main/EditopdlgTable.h"

class QFileDialog;
class QLabel;
class QPushButton;

// The grid's model: the table's cells as the grid's items (Windows-1252 <-> Qt text).
class CEditOpModel : public QAbstractTableModel {
public:
    explicit CEditOpModel(CEditOpTable& table, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // After the table changed as a whole.
    void Reload();
    // How many texts the check has refused so far (each with the box).
    int Refusals() const { return mRefusals; }
    // Runs after each refusal's box with the refused cell.
    void SetOnRefusal(std::function<void(const QModelIndex&)> onRefusal) { mOnRefusal = std::move(onRefusal); }
    // The box text of a refused count: what the cell needs, its column heading and row.
    std::string CountRefusal(int32_t col, int32_t row) const;

private:

    CEditOpTable& mTable;
    int mRefusals = 0;
    std::function<void(const QModelIndex&)> mOnRefusal;
};

// The grid: Enter moves one row down, also out of an open cell editor.
class TEditOpGrid : public QTableView {
public:
    explicit TEditOpGrid(QWidget* parent = nullptr);
    // Hands the text of an open cell editor to the model, through the same check as Enter,
    // and closes the editor; nothing when no editor is open.
    void CommitOpenEditor();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void MoveDown();
};

class TEditOpDlg : public QDialog {
public:
    explicit TEditOpDlg(QWidget* parent = nullptr);

    // File name, source names and annex (true: annex 9) before every showing.
    void DoSet(const std::string& fileName, const std::vector<std::string>& sourceNames, bool annex9);
    // The template of the annex with the source names.
    void InitFields();
    // The file into the grid, or the template when it does not exist.
    void LoadFromFile();
    // Writes the grid to the file (beside it first, then renamed); false when it failed.
    bool SaveToFile();
    void ClearAllFields();
    void ClearSelectedFields();
    void DeleteSelectedRows();
    // The captions in the current language.
    void ApplyTexts();

    // The grid's selected rectangle; the current cell when nothing is selected.
    REditOpSelection Selection() const;
    // The file written last (after OK) or set by DoSet.
    const std::string& FileName() const { return mFileName; }
    CEditOpTable& Table() { return mTable; }

    void ButtonCopyClick();
    void ButtonPasteClick();
    void ButtonInitClick();
    void ButtonClearClick();
    void ButtonDelRowsClick();
    void ButtonSaveClick();
    void ButtonSaveAsClick();
    void FormShow();
    bool FormCloseQuery(int result) const;

    TEditOpGrid* StringGridEditOp;
    QPushButton* ButtonCopy;
    QPushButton* ButtonPaste;
    QPushButton* ButtonInit;
    QPushButton* ButtonClear;
    QPushButton* ButtonDelRows;
    QPushButton* ButtonSaveAs;
    QPushButton* ButtonSave;
    QPushButton* ButtonCancel;
    QLabel* LabelF2;
    QFileDialog* SaveDialog;

protected:
    // Sets the texts and places the editor centred on the screen.
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    // Escape and the window's close button answer Cancel (2).
    void reject() override;

private:
    // The widths after the table changed: 340 pixels for the names, 75 for the values.
    void ShowTable();
    // A failed save: the file and the cause of the failure (mSaveError); the editor stays open.
    void ReportWriteError(const std::string& file);
    // The text of a cell still being edited into the table before a save; false when the
    // check refused it (the box was shown and the cell kept its value).
    bool TakeOpenCell();

    std::vector<std::string> mSourceNames;
    bool mAnnex9 = false;
    std::string mFileName;
    bool mCloseFlag = true;
    // The system's error number of the last save that failed: the cause its box names.
    int mSaveError = 0;
    // A count was refused and the focus is not back on its cell yet: a save now would write
    // the cell's old value behind the user's back (the click on a save button that committed
    // the refused text).
    bool mRefusalPending = false;
    CEditOpTable mTable;
    CEditOpModel* mModel;
};

// Created once at start-up.
extern TEditOpDlg* EditOpDlg;
