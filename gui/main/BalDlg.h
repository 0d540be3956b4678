// The weapon list dialog ("Waffe"): the catalogue's weapons under their group headings, one
// line per weapon carrying its element. OK (1) takes the selected weapon, Löschen (7) empties
// the field, Abbrechen or Escape (2) leaves it; Info shows the selected weapon's details.
#pragma once

#include <cstdint>

#include "gui/dataentry/QelDb.h"

class QListWidget;
class QPushButton;
class QWidget;

class TBalDlg : public CQelDbDialog {
public:
    explicit TBalDlg(QWidget* parent = nullptr);

    QListWidget* Rows() override { return TeskListBox; }

    void FormCreate();
    void FormShow();
    void Button1Click();
    // The four buttons below the list, each as wide as the widest caption needs.
    void PlaceButtons();

    QWidget* Panel1;
    QListWidget* TeskListBox;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* DelBtn;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
};

// The instance made at start-up with the other forms.
extern TBalDlg* BalDlg;
