// The acoustics library's lines in the run log: plain information lines and counted
// warnings. A program that keeps no log (empty gFileNameLogTmp, as the front end) gets no
// lines; its warnings are still counted. Safe from any thread (the global lock is taken).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Writes the line to the run log, when the program keeps one. Throws EInOutError when the
// log is kept but the write fails.
void RunLogLine(const std::string& text);

// A warning: the line to the run log (when kept), one more in `counter` and the log copy
// step. Throws EInOutError when the log is kept but the write fails.
void RunLogWarning(std::atomic<int32_t>& counter, const std::string& text);
