// The database behind a database-file field, and the seam of its element dialog. A database
// reads its file into parallel lists (one entry per element, in display order) and names its
// groups; the weapon database is the front end's one implementation. The element dialog shows
// the elements in rows and ends with 1 (take the selected element), 2 (leave it) or 7 (empty
// it); it is made by a factory that the database's own registration installs.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/dataentry/ObjStrings_b.h"

class QListWidget;

class CQelDb {
public:
    virtual ~CQelDb() = default;
    // The extension of the database file, without the dot.
    virtual std::string GetExt() = 0;
    // The caption of the element dialog.
    virtual std::string GetTitle() = 0;
    // Reads the file (full path) into the four lists; false when it cannot be read or the
    // lists do not come out of equal length.
    virtual bool FillList(const std::string& file, std::vector<std::string>& idents,
                          std::vector<std::string>& names, std::vector<int32_t>& groups,
                          std::vector<std::string>& comments) = 0;
    // The caption of every group, indexed by group number.
    virtual void GetGroupNames(std::vector<std::string>& groupNames) = 0;
};

// The element dialog of a database-file control: its rows (a list widget the element list is
// bound to), its caption and its modal showing.
class CQelDbDialog : public QDialog {
public:
    explicit CQelDbDialog(QWidget* parent = nullptr) : QDialog(parent) {}
    // The rows; their current row is the selected one (-1 none).
    virtual QListWidget* Rows() = 0;
    virtual void SetCaption(const std::string& caption);
    // Shows the dialog modally: 1, 2 or 7 (closing it otherwise answers 2).
    virtual int32_t ShowModal();

    // The elements bound to the rows (bound by the implementation when it is made).
    CObjStrings<CMiniDbEl> Elements;
};

// Makes a new element dialog, owned by the caller; installed by the database's registration.
using TQelDbDialogFactory = std::function<CQelDbDialog*()>;
// An empty factory removes it.
void SetQelDbDialogFactory(TQelDbDialogFactory factory);
// A new dialog from the installed factory; nullptr when none is installed.
CQelDbDialog* NewQelDbDialog();
