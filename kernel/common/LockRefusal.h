// The words that tell a user whose lock keeps a calculation off its task tree or output
// folder, when it is another user's: the programs' refusals (msg4309a, msg4309b) name the
// folder, and this names that user and the lock file, so that the user knows whom to ask.
#pragma once

#include <string>

namespace platform {
class CFileLock;
}

// " (gesperrt vom Benutzer nobody: /p/Ausgabe/Resultate/Quarvel.lock)" in the run's language,
// to follow the refusal, when the last Take of `lock` on `lockFile` (Windows-1252) found it
// held by another user (platform::CFileLock::LockOwner); empty otherwise.
std::string LockOwnerText(const platform::CFileLock& lock, const std::string& lockFile);
