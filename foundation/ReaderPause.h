// The pause of a console program after a message its user must read (a warning, the reason
// of a failure): at a terminal the prompt and a wait for Enter. Without a terminal nobody can
// press a key, so there is neither prompt nor wait; a front end that started the program and
// shows its output learns instead that the output must stay in view (the reader notice).
#pragma once

#include <string>

// The environment variable in which a front end names the descriptor of its notice pipe
// (decimal). The program writes one byte to it at its first pause without a terminal.
inline constexpr const char* kReaderNoticeVariable = "QUARVEL_READER_NOTICE_FD";

// At a terminal: writes the prompt (Windows-1252; with a line end when `promptOwnLine`,
// else the cursor waits behind it; an empty prompt writes nothing) and reads standard input
// up to the next line end. Otherwise: GiveReaderNotice and no output.
void PauseForReader(const std::string& prompt, bool promptOwnLine = false);

// Writes the reader notice once per program: to the descriptor that kReaderNoticeVariable
// names, when that is the write end of a pipe; nothing otherwise (no such variable, a
// descriptor closed or reused for something else since). Never throws.
void GiveReaderNotice();
