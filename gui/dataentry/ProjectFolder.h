// The project folder and the file names stored relative to it: the folder comes from line 1
// of the front end's "Paths.txt" (asking the user when none is known), chosen files are
// turned into their relative form ("Topo/dhm.txt", "./dhm.txt", "../Data/dhm.txt"), and two
// open-file dialogs serve the file-name and database fields. Texts are Windows-1252 with "/".
#pragma once

#include <QStringList>

#include <string>

class QFileDialog;

// The folder choice the project folder is asked with; the main program installs the one of
// its folder dialog (tests install scripted answers). Not owned.
class CFolderChoice {
public:
    virtual ~CFolderChoice() = default;
    // Shows the choice under the caption, starting at `folder`; true when the user confirmed
    // it, `folder` then holding the folder chosen.
    virtual bool Execute(const std::string& caption, std::string& folder) = 0;
};

// nullptr: no folder choice, every choice counts as cancelled.
void SetFolderChoice(CFolderChoice* choice);
CFolderChoice* FolderChoice();

// The folder whose "Paths.txt" the routines read and write: the program's folder unless a
// tool or test gave another (ending with "/"); empty restores the program's folder.
void SetPathsFileFolder(const std::string& folder);
std::string PathsFileFolder();

// The project folder. With `ask` the user chooses it first; otherwise, or when the choice is
// not confirmed, line 1's folder of a readable path file. Without a readable path file the
// choice is repeated while it names a folder that does not exist; a cancel ends it with the
// default data folder.
std::string GetBaseFolder(bool ask);

// Lets the user choose the project folder, starting at `folder`. Confirmed with an existing
// folder: `folder` = it with a final "/", the path file is rewritten with it and
// `kernelFolder`, true. A folder that does not exist is shown with msg8448 and not stored.
bool ChooseBaseFolder(std::string& folder, const std::string& kernelFolder);

// `file` (absolute) relative to the folder of `base`: one "../" per folder of base not
// shared with the file; a file in base itself gets "./". Without a relative form (either
// not absolute, a drive name such as "E:\x.txt" included): msg8450 and the name, false,
// `file` unchanged.
bool MakePathRelative(const std::string& base, std::string& file);

// Open-file dialog for a file stored relative to the project folder, starting at the file
// when it exists. "bmp" and "tif" offer tif, tiff and bmp pictures in one entry.
bool BrowseFileName(const std::string& ext, std::string& file);
// Open-file dialog for a file kept with its full name; its filter is that of the first call.
bool BrowseAbsoluteFile(const std::string& ext, std::string& file);

// The one converter of VCL filters ("description|pattern;pattern|..."): one Qt name filter
// per pair, "description (pattern pattern)". The dialogs match names without regard to case.
QStringList QtNameFilters(const std::string& vclFilter);
// A file dialog of the front end's own (not the desktop's), owned by nobody: the dialogs are
// made once and kept for the whole run.
QFileDialog* NewFileDialog();

// VCL's ShowMessage: an OK box under the program's name.
void ShowMessage(const std::string& text);
