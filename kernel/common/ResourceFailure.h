// The programs' own words for a run that ran out of memory or could not start a worker
// thread: one line in the run's language naming what the program was doing, in place of the
// library's text ("std::bad_alloc", "Resource temporarily unavailable"), which tells a user
// nothing. Used by the main routines of the kernel, the multi-run driver and the rating
// program, each from its main thread.
#pragma once

#include <exception>
#include <string>

// Whether the exception is the library's report of memory that ran out (std::bad_alloc) or of
// a thread the system could not start (std::system_error with EAGAIN, as std::thread throws
// when the thread's stack cannot be had).
bool IsResourceFailure(const std::exception& error);

// msg4137a (memory) or msg4137b (a thread) followed by `doing`; for any other exception its
// own text.
std::string FailureText(const std::exception& error, const std::string& doing);

// What the program's main thread is doing, for the line above: set at each stage (a file
// being read, a mode, a source); empty before the first stage.
void SetRunStage(const std::string& stage);
const std::string& RunStage();
