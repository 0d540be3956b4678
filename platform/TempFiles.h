// Results written whole or not at all: a result file is written under a temporary name in
// its own folder ("<name>.~quarvel<process id>.part") and renamed over its name once
// complete, so that a run that stops or fails midway never leaves half a file under a
// result's name. The mark "~quarvel" tells such a temporary from a user's file
// ("Plan.12.part"): the clean-up of left temporaries removes nothing without it.
// A name that is a symbolic link is followed (over every level) to the file it names: the
// temporary is written beside that file and renamed over it, taking its permissions, and
// the link stays a link.
// Names are Windows-1252 text, as everywhere inside the programs.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The temporary name of `target` for this process: "<target>.~quarvel<pid>.part", in its
// folder; for a link the name of the file it names in place of `target`. A name too long to
// take the mark within the file system's limit gives its beginning and a hash of the whole
// name in place of "<target>" (table temporaries included), so that a temporary fits
// wherever its final name fits.
std::string TemporaryName(const std::string& target);

// The temporary name of a dBASE table `target` ("<folder><stem>.dbf") for this process:
// "<folder><stem>.dbf.~quarvel<pid>.part.dbf". The shapefile library chooses a table's file
// name by its extension, and writes its code-page file beside it under the same stem with
// ".cpg"; CommitTable renames both.
std::string TemporaryTableName(const std::string& target);

// Renames `temporary` over `target`, or over the file it names when it is a link (one step:
// a reader sees the old file or the new one). The new file keeps the permission bits of the
// file it replaces, or of the one RemoveOldResult removed there. False when that fails; the
// temporary is removed then.
bool CommitFile(const std::string& temporary, const std::string& target);

// CommitFile for a table written under TemporaryTableName(target), with its code-page
// file (stem + ".cpg") when there is one. The code-page file of the table it replaces (of
// any case) goes first: it would declare the new table's texts in its own code page.
bool CommitTable(const std::string& temporary, const std::string& target);

// Removes the file without a word when it exists (a temporary that is given up).
void DiscardFile(const std::string& temporary);

// Removes an old result before a run writes it anew, so that none is left behind a run that
// fails. A name that is a symbolic link stays a link: the file it names (over every level)
// is removed, and the new result is written there. The removed file's permission bits are
// kept for this process, and CommitFile gives them to the file that takes its place. A
// folder, and a name that names nothing, stay; failures are ignored.
void RemoveOldResult(const std::string& target);

// DiscardFile for a table's temporary and its code-page file.
void DiscardTable(const std::string& temporary);

// True when `name` (a name without folder) is a temporary of this scheme, and the process
// that wrote it no longer runs (its own process counts as gone: none is written yet when a
// run clears its folders).
bool IsLeftTemporary(const std::string& name);

// Removes from `folder` (not its sub-folders) the temporaries that runs which no longer
// exist left behind; a file whose writer still runs stays. Returns how many were removed.
int RemoveLeftTemporaries(const std::string& folder);

// Removes beside `target` (the file it names, for a link) its temporaries
// ("<target>.~quarvel<pid>.part") that writers which no longer run left, or this process
// (which is not writing `target` while it calls this). Temporaries of other files, and one
// whose writer still runs, stay. Returns how many were removed.
int RemoveLeftTemporariesOf(const std::string& target);

// RemoveLeftTemporaries for each of `folders`: a folder named more than once is swept once,
// an empty name (a folder the run does not use) not at all. Returns how many were removed.
int RemoveLeftTemporaries(const std::vector<std::string>& folders);

} // namespace platform
