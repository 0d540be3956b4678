// The one text with which every program says that a file or folder could not be opened,
// written, removed or made: what failed, the name, and why, in the run's language. The cause
// comes from the system's error number, but never in the C library's English: the
// programs' users read German, French or Italian, and "No space left on device" in a
// German log is no answer to them.
//
//   FileFailureText(FileAction::Write, "/d/Out/a.wld", ENOSPC)
//     "Kann Datei nicht erzeugen: /d/Out/a.wld (kein Speicherplatz mehr auf dem Datenträger)"
//
// Write covers creating, writing, closing and putting a file in place (the rename of its
// temporary); its text begins with msgWriteErr, so that a caller that looks for that text
// still finds it. An error number of 0 (a failure without one) gives the text without a cause.
// A temporary of platform/TempFiles.h ("<name>.~quarvel<pid>.part") is named by the file it
// is written for: the user knows that one. A name refused at a link that another user put
// in a folder others may write (platform::kForeignLinkError, platform/SharedFiles.h) names
// that link (platform::LastRefusedEntry) with its own cause. A table of the programs'
// installation refused as another user's or as one others may write (platform::
// kUntrustedTableError, platform/OwnTables.h) is named with UntrustedFileText's words.
// Names are Windows-1252, as everywhere inside the programs.
#pragma once

#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "platform/DynamicLibrary.h"

enum class FileAction {
    Read,        // opening or reading a file
    Write,       // creating, writing, closing or putting in place a file
    Remove,      // removing a file
    MakeFolder,  // making a folder
    RemoveFolder // removing a folder (its first words are msg4309's)
};

// The cause of `error` (an errno value) in the current language, for `action`: "kein
// Speicherplatz mehr auf dem Datenträger", "keine Berechtigung", ...; a missing name is a
// missing folder for Write and MakeFolder (the file is to be made there) and a missing file
// otherwise. Empty for 0. A number none of the texts covers is named by its number.
std::string FileFailureCause(FileAction action, int error);

// What failed, `name` and, in parentheses, the cause: the line to show or to throw.
std::string FileFailureText(FileAction action, const std::string& name, int error);

// `name` (or the other user's link that refused it) and, in parentheses, the cause: what a
// message that has its own words before the file names.
std::string FileAndCause(FileAction action, const std::string& name, int error);

// Why the file `name` (a program, a library, a path file or a table it names) is neither run,
// loaded, copied for a run nor read: whose it is or which folder on its way others may write
// (platform::JudgeTrust), and what to do. Empty when `refused` is none.
std::string UntrustedFileText(const std::string& name, const platform::RUntrusted& refused);

// Why the file `name`, an input a program finds by a name beside the project's inputs rather
// than in its texts (the ground cover's grid), is not read: whose it is or that others may
// change it (platform::JudgeOwnFile), and what to do. Empty when `refused` is none.
std::string UntrustedBesideFileText(const std::string& name, const platform::RUntrusted& refused);

// The words of UntrustedFileText in its parentheses: whose the file is, or who may change it or
// a folder on its way. Empty when `refused` is none.
std::string UntrustedCause(const platform::RUntrusted& refused);

// The words before a file's name that say it belongs to a set of files replaced only in part by
// the record `record` (platform::IncompleteSetOf) of another user, `owner`: the record is that
// user's file, no trace of a run of this one's, and what to do about it.
std::string ForeignSetRecordText(const std::string& record, uid_t owner);

// The rows of this unit, for the checks over whole tables.
const std::vector<MsgRow>& FileFailureRows();

extern const Alangu msgFileFailRemove;
extern const Alangu msgFileFailMakeFolder;
extern const Alangu msgFileFailNoSpace;
extern const Alangu msgFileFailNoPermission;
extern const Alangu msgFileFailReadOnly;
extern const Alangu msgFileFailNoFolder;
extern const Alangu msgFileFailNoFile;
extern const Alangu msgFileFailTooLarge;
extern const Alangu msgFileFailNameTooLong;
extern const Alangu msgFileFailIsFolder;
extern const Alangu msgFileFailDevice;
extern const Alangu msgFileFailNotEmpty;
extern const Alangu msgFileFailBusy;
extern const Alangu msgFileFailForeignLink;
extern const Alangu msgFileFailForeignFile;
extern const Alangu msgFileFailTemporaryLost;
extern const Alangu msgFileFailForeignSetRecord;
extern const Alangu msgFileFailNotFolder;
extern const Alangu msgFileFailLinkLoop;
extern const Alangu msgFileFailPipe;
extern const Alangu msgFileFailNotAFile;
extern const Alangu msgFileFailNameTaken;
extern const Alangu msgFileFailOther;
extern const Alangu msgUntrustedFile;
extern const Alangu msgUntrustedBesideFile;
extern const Alangu msgUntrustedForeignFile;
extern const Alangu msgUntrustedOthersWriteFile;
extern const Alangu msgUntrustedForeignFolder;
extern const Alangu msgUntrustedOthersWriteFolder;
extern const Alangu msgUntrustedNoWay;
