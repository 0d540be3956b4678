/*
 * Finds the project folder and turns files picked in a dialog into names relative to it.
 * GetBaseFolder reads the path file and falls back on the installed folder choice; a confirmed
 * choice is written back to the same file at once. BrowseFileName takes that folder as its base,
 * runs a kept dialog and passes the answer through MakePathRelative. The folder choice, the path
 * file's folder and the two dialogs are state shared by the whole program, so SetFolderChoice has
 * to run before a choice can succeed.
 */
#include "gui/dataentry/ProjectFolder.h"

#include <QDir>
#include <QFileDialog>

#include <filesystem>
#include <system_error>
#include <vector>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/core/PathsFile.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/FileChooser.h"
#include "gui/dataentry/QtText.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "project/PathFiles.h"

namespace {

CFolderChoice* gFolderChoice = nullptr;
std::string gPathsFileFolder;

std::string PathsFolder()
{
    return PathsFileFolder();
}

// An empty name counts as missing. With the error code passed in, a failed lookup answers false
// instead of throwing.
bool FolderExists(const std::string& folder)
{
    std::error_code ignored;
    return !folder.empty() && std::filesystem::is_directory(platform::Cp1252ToUtf8(folder), ignored);
}

enum class EChoice { Chosen, Cancelled, Missing };

// Works on a copy: `folder` and the path file change only once the chosen folder is known to
// exist. Missing is kept apart from Cancelled because GetBaseFolder asks again after the first but
// stops at the second.
EChoice ChooseFolder(std::string& folder, const std::string& kernelFolder)
{
    std::string chosen = folder;
    if (gFolderChoice == nullptr || !gFolderChoice->Execute(msg8448.Text(), chosen))
        return EChoice::Cancelled;
    const std::string p = platform::WithFinalDelimiter(platform::NormalizePath(chosen));
    if (!FolderExists(p)) {
        ShowMessage(msg8448.Text() + p);
        return EChoice::Missing;
    }
    folder = p;
    WritePathsFile(PathsFolder(), p, kernelFolder);
    return EChoice::Chosen;
}

// The path's folders and name after lexical normalisation ("." and ".." steps resolved).
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    // A path with a final "/" ends in an empty part; were it kept, MakePathRelative would count
    // one folder too many and write an extra "../".
    for (const std::filesystem::path& part : normal.relative_path())
        if (!part.empty())
            parts.push_back(part.string());
    return parts;
}

// The dialog's filter, with names matched without regard to case.
void SetDialogFilter(QFileDialog& dialog, const std::string& filter)
{
    dialog.setNameFilters(QtNameFilters(filter));
    // Only the case bit is taken out; the dialog's other filter bits stay.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
}

QFileDialog* gBrowseDialog = nullptr;
QFileDialog* gAbsoluteDialog = nullptr;

// Takes the pointer by reference so that the dialog made on the first call is stored in the
// caller's variable and found there by later calls.
QFileDialog* OpenDialog(QFileDialog*& dialog)
{
    if (dialog == nullptr) {
        dialog = NewFileDialog();
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    return dialog;
}

} // namespace

void SetFolderChoice(CFolderChoice* choice)
{
    gFolderChoice = choice;
}

CFolderChoice* FolderChoice()
{
    return gFolderChoice;
}

void SetPathsFileFolder(const std::string& folder)
{
    gPathsFileFolder = folder;
}

std::string PathsFileFolder()
{
    return gPathsFileFolder.empty() ? platform::ProgramFolder() : gPathsFileFolder;
}

void ShowMessage(const std::string& text)
{
    BoxOK(text, GetExeBaseName());
}

// `second` is read only to be handed to ChooseFolder, which rewrites the path file and would
// otherwise lose the kernel folder.
std::string GetBaseFolder(bool ask)
{
    std::string line1, line2, first, second;
    const bool readable = ReadPathsLines(PathsFolder() + "Paths.txt", line1, line2);
    ReadPathsFile(PathsFolder(), first, second);
    std::string folder = first;
    if (ask && ChooseFolder(folder, second) == EChoice::Chosen)
        return folder;
    // With a readable path file a cancelled or missing choice is not repeated; the stored folder
    // stands.
    if (readable)
        return first;
    for (;;) {
        // Every round starts again at the stored folder, not at the missing one just refused.
        folder = first;
        switch (ChooseFolder(folder, second)) {
        case EChoice::Chosen:
            return folder;
        case EChoice::Cancelled:
            return first;
        case EChoice::Missing:
            break;
        }
    }
}

bool ChooseBaseFolder(std::string& folder, const std::string& kernelFolder)
{
    return ChooseFolder(folder, kernelFolder) == EChoice::Chosen;
}

// Skips the leading folders both paths share, climbs out of the rest of base and descends to the
// file. Base "/a/b/" and file "/a/c/x.txt" share one folder, which gives "../" and then "c/x.txt",
// so "../c/x.txt". Folder names are compared with regard to case.
bool MakePathRelative(const std::string& base, std::string& file)
{
    const std::string baseFolder = platform::FolderPart(base);
    const std::string name = platform::NormalizePath(file);
    if (!platform::IsAbsolutePath(baseFolder) || !platform::IsAbsolutePath(name)) {
        ShowMessage(msg8450.Text() + "\n" + file);
        return false;
    }
    const std::vector<std::string> from = Components(baseFolder);
    const std::vector<std::string> to = Components(name);
    std::size_t shared = 0;
    // The bound shared + 1 keeps the last part of `to`, the file name, out of the comparison, so
    // at least the name is left for the result.
    while (shared < from.size() && shared + 1 < to.size() && from[shared] == to[shared])
        ++shared;
    std::string relative;
    for (std::size_t i = shared; i < from.size(); ++i)
        relative += "../";
    for (std::size_t i = shared; i < to.size(); ++i)
        relative += (i > shared ? "/" : "") + to[i];
    // Only a file directly in base has no "/" at this point: "dhm.txt" becomes "./dhm.txt".
    file = relative.find('/') == std::string::npos ? "./" + relative : relative;
    return true;
}

bool BrowseFileName(const std::string& ext, std::string& file)
{
    QFileDialog* dialog = OpenDialog(gBrowseDialog);
    if (ext == "bmp" || ext == "tif") {
        // The empty text before the bar makes QtNameFilters show the patterns alone, "(*.tif
        // *.tiff *.bmp)".
        SetDialogFilter(*dialog, "|*.tif;*.tiff;*.bmp");
    } else {
        SetDialogFilter(*dialog, "*." + ext + "|*." + ext);
        dialog->setDefaultSuffix(ToQString(ext));
    }
    // Even with false this can open the folder choice, when "Paths.txt" is not readable. The final
    // delimiter matters because MakePathRelative works on the folder part of base.
    const std::string base = platform::WithFinalDelimiter(ExpandFileName(GetBaseFolder(false)));
    // The one dialog serves every file field: it opens on this field's file, or with no name,
    // never with the one another field took last.
    StartChooserAt(*dialog, file.empty() ? std::string() : ExpandFileName(platform::JoinPath(base, file)), base);
    dialog->exec();
    // A file the programs cannot hold is refused: the field keeps its file.
    std::string chosen;
    if (!ChosenFile(*dialog, chosen))
        return false;
    // The conversion works on `chosen`, so a file without a relative form leaves `file` as it was.
    if (!MakePathRelative(base, chosen))
        return false;
    file = chosen;
    return true;
}

bool BrowseAbsoluteFile(const std::string& ext, std::string& file)
{
    if (gAbsoluteDialog == nullptr) {
        OpenDialog(gAbsoluteDialog);
        SetDialogFilter(*gAbsoluteDialog, "*." + ext + "|*." + ext);
        gAbsoluteDialog->setDefaultSuffix(ToQString(ext));
    }
    gAbsoluteDialog->exec();
    std::string chosen;
    if (!ChosenFile(*gAbsoluteDialog, chosen))
        return false;
    file = chosen;
    return true;
}

// Splits at each "|" and takes the parts in pairs: "*.txt|*.txt" gives "*.txt (*.txt)". A last
// description without a pattern is dropped, and an empty filter gives an empty list.
QStringList QtNameFilters(const std::string& vclFilter)
{
    std::vector<std::string> parts(1);
    for (const char c : vclFilter) {
        if (c == '|')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    QStringList filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = ToQString(parts[i + 1]);
        patterns.replace(';', ' ');
        const QString description = ToQString(parts[i]);
        filters << (description.isEmpty() ? "(" + patterns + ")" : description + " (" + patterns + ")");
    }
    return filters;
}

QFileDialog* NewFileDialog()
{
    auto* dialog = new QFileDialog(nullptr);
    // Set before FitFileChooser, which looks for the name field that belongs to Qt's own dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    FitFileChooser(*dialog);
    return dialog;
}
