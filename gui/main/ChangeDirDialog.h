// The folder-tree dialog: the folders below a root as a tree that can move up and down,
// change the drive ("/" and the home folder) and create a folder. The caller sets the start
// folder and the captions, shows it modally and, on OK, takes the folder part of the result.
// Paths are Windows-1252 text with "/"; folders end with "/". Folder names show their letters
// as the system has them (a line break as a pilcrow); a folder the programs cannot hold is
// shown but not walked, and choosing, entering or creating in it is refused with the box of
// the project dialogs.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TFormChangeDirDialog : public QDialog {
public:
    explicit TFormChangeDirDialog(QWidget* parent = nullptr);

    void BuildDirectoryTree();
    void AddDirectories(QTreeWidgetItem* node, const std::string& folder);
    // The selected node's path; `parent` set for the top ".." node.
    void GetPathFromSelected(bool& parent, std::string& path) const;

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    void ButtonChDirClick();
    void ButtonUpperDirClick();
    void ButtonMakeDirClick();
    void ButtonFullTreeClick();
    void DriveComboBoxChange();

    QTreeWidget* TreeView;
    QComboBox* DriveComboBox;
    QPushButton* ButtonFullTree;
    QPushButton* ButtonUpperDir;
    QPushButton* ButtonChDir;
    QPushButton* ButtonMakeDir;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    std::string mRoot;
    std::string mSavedFolder;
    bool mMayClose = false;
    bool mFullTree = false;
    bool mCutShort = false;
    std::string mStartFolder;
    std::string mResultFolder;
    // Nodes in the tree, counted as they are added.
    int32_t mNodeCount = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& text);
    void SelectDrive(const std::string& folder);
};

// Created at start-up and kept for the whole run.
extern TFormChangeDirDialog* FormChangeDirDialog;

// The drives are "/" and the home folder ($HOME with "/"; "/" without one).
std::string HomeFolder();
// True for an existing folder (an empty name is none).
bool FolderExists(const std::string& folder);
// The drive of a folder: the home folder when the folder lies below it, else "/".
std::string DriveOf(const std::string& folder);
