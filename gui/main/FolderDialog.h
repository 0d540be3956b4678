// The small folder choice: a drive list ("/" and the home folder) and a folder list that
// opens a folder on a double click. Names show their letters as the system has them; a
// folder the programs cannot hold is refused rather than opened or chosen. The caller sets the folder path, calls Execute and reads
// the folder path back; it holds the list's folder after every close.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QListWidget;
class QPushButton;
class QWidget;

class TFolderDialog : public QDialog {
public:
    explicit TFolderDialog(QWidget* parent = nullptr);

    // Shows the dialog modally; true when it ended with OK.
    bool Execute();

    void FormShow();
    void FormClose();
    // The folder list shows `folder` (absolute, ending with "/"): ".." first, then its
    // sub-folders by name.
    void OpenFolder(const std::string& folder);
    const std::string& ListFolder() const { return mListFolder; }

    QWidget* Panel1;
    QComboBox* DriveComboBox1;
    QListWidget* DirectoryListBox1;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // Set by the caller before showing; the result afterwards.
    std::string mFolderPath;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // Opens the folder selected in the list; one the programs cannot hold is not opened
    // (with `tell`, its refusal is shown).
    void OpenSelected(bool tell);
    // Whether the folder selected is one the programs cannot hold; with `tell` the refusal
    // naming the cause and the path is shown.
    bool SelectedRefused(bool tell) const;

    std::string mListFolder;
};

// Created on its first use by the base-folder choice.
extern TFolderDialog* FolderDialog;

// Installs this dialog as the data-entry framework's folder choice: the dialog is made on
// the first choice (owned by nobody, kept for the run), given the caption and the start
// folder and shown modally.
void InstallFolderChoice();
