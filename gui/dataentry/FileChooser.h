// Keyboard habits that every file chooser of the front end shares, on Qt's own (non-native)
// file dialog: what a user typing a name and pressing Return expects of it.
#pragma once

#include <cstddef>
#include <string>

class QFileDialog;
class QLineEdit;
class QString;

// Fits the chooser once, after it is created and set to Qt's own dialog: when it opens, its
// name field has the focus and its file name (a preset one) is selected, so that typing
// replaces it; Return in the name field
// closes the completion list, whether the chooser then closes or opens a folder (Qt leaves the
// list open over whatever window comes next, where it takes the next key).
void FitFileChooser(QFileDialog& dialog);

// The chooser's file name field; nullptr when the dialog has none.
QLineEdit* FileNameEdit(QFileDialog& dialog);

// Sets where the chooser opens, before it is shown: on the field's own file when `fieldFile`
// names an existing file (its folder, its name in the name field), else in `folder` with an
// empty name field and no file marked in the list. A kept chooser thus never offers the file of
// its last use, which may be another field's file of another kind (Qt's selectFile with an
// empty name leaves the field as it was). Both names in Windows-1252; an empty `folder`
// leaves the chooser's folder.
void StartChooserAt(QFileDialog& dialog, const std::string& fieldFile, const std::string& folder);

// A path chosen in a chooser of a file or folder, as the system has it: when the programs
// cannot hold it (a line break, a letter Windows-1252 lacks, a name too long, also for the
// names a run derives with `derivedSuffix` more bytes), a box names the cause and the path
// as the project dialogs do, and true: the caller takes the choice for none and writes
// nothing for it.
bool RefuseUnholdablePath(const QString& path, std::size_t derivedSuffix = 0);

// The file chosen in an accepted chooser as Windows-1252 text; false (nothing chosen) when
// the chooser was cancelled or its answer was refused by RefuseUnholdablePath.
bool ChosenFile(QFileDialog& dialog, std::string& chosen, std::size_t derivedSuffix = 0);
