// Small file and folder operations of the whole system: opening text files with a result
// instead of an exception, deleting, removing, copying and searching folders, handing a file
// to the desktop, and fixed-decimal number texts. Names are Windows-1252 with "/" (a
// backslash counts as "/" too); none of these operations throws. Walks never follow links.
#pragma once

#include <string>

#include "TextFile.h"

// Opens `file` on `name` for reading from its start. Looks the name up as an input file
// (exact name first, else the unique match ignoring ASCII case). False when it cannot be
// opened; `file` is then closed.
bool OpenRead(TextFile& file, const std::string& name);

// Creates or empties the named file for writing. False when that fails (for example a
// missing folder); `file` is then closed.
bool OpenWrite(TextFile& file, const std::string& name);

// Opens an existing file for writing at its end. A missing file gives false, creates
// nothing and leaves `file` as it was; any other failure gives false and closes `file`.
bool OpenAppend(TextFile& file, const std::string& name);

// As OpenAppend when the file exists, else as OpenWrite.
bool OpenGeneral(TextFile& file, const std::string& name);

// Deletes the file (a symbolic link itself, never its target); every failure is ignored.
void DelFile(const std::string& fileName);

// Hands the file to the desktop ("xdg-open" with its absolute path), without waiting.
// Nothing visible happens when the file or xdg-open is missing or the start fails.
void ShowLog(const std::string& fileName);

// Deletes every entry other than a folder in the folder part of `path` (up to and
// including its last "/": give a folder with a final "/" or any file in it); sub-folders
// stay. Failures are ignored.
void DelAllFiles(const std::string& path);

// True when the folder part of `path` (as for DelAllFiles) holds no entry other than
// folders, and when that folder does not exist.
bool DirEmpty(const std::string& path);

// Deletes everything in `folder` (with or without a final "/"), sub-folders recursively,
// then the folder itself. Failed steps are skipped: what cannot be deleted keeps its
// folder and the folders above it. An empty name, the root and a folder that is itself a
// symbolic link are left alone.
void ForceRemoveDir(const std::string& folder);

// Deletes every entry of `folder` and removes its sub-folders recursively; removes the
// folder itself only when `removeFolder` is set. Failures are ignored; the same names as
// for ForceRemoveDir are left alone.
void ClearDirectory(const std::string& folder, bool removeFolder);

// Copies every file of `sourceFolder` into the existing `targetFolder` under the same
// name, replacing files there (each copy is written beside its target and renamed over
// it); sub-folders are not copied and a symbolic link is copied as a link. Stops at the
// first failed copy and returns false; true when everything was copied, also when the
// source is empty or missing.
bool CopyDir(const std::string& sourceFolder, const std::string& targetFolder);

// Searches `folder` and its sub-folders, depth first and the folder itself before its
// sub-folders, for an entry named `fileName` (exact, else the unique match ignoring ASCII
// case). Sub-folders whose names begin with "." (hidden) and symbolic links are not
// entered. On success `foundFolder` is the folder holding it, with a final "/"; on failure
// it is empty.
bool FindFileInSubDirOf(const std::string& folder, const std::string& fileName,
                        std::string& foundFolder);

// `x` in fixed notation with one, two or three decimals ("." as the separator).
std::string SysDecimal1(double x);
std::string SysDecimal2(double x);
std::string SysDecimal3(double x);
