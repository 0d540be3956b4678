// The main routine of quarvel_Kernel: identity and command line, one run of the product
// driver, the memory check; the result is the process exit code.
#pragma once

#include <cstdint>

// Title box, command-line check (1 for a wrong command line), the run of CConsoleQuarvel
// with the global lock and parallel jobs on, then the memory check: msg4137 when memory
// did not grow, the leak report on the console and in "MemoryLeak.txt" beside the visible
// log when it grew after a successful run. Returns the run's exit code (0 to 4).
int32_t KernelMain();
