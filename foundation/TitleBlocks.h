// Title blocks that separate sections of output files, appending whole files or texts to
// other files, debug tables that dump an array, and the pause of the console help. Text is
// Windows-1252 and written unchanged; every line ends with CR LF.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "foundation/aku1.h"

class TextFile;

// Width of the rule of a title block.
inline constexpr int32_t cTitleRuleWidth = 87;

// The title block: a rule of 87 "-" and CR LF; when the title is not empty, the title
// centred in 87 characters ((87 - length) div 2 blanks before it, none when the title is
// 86 characters or longer), CR LF, the rule again and CR LF.
std::string MakeTitle(const std::string& title);

// Writes the title block to an open text file and flushes it. Throws EInOutError on a write
// error.
void WriteTitle(TextFile& file, const std::string& title);
// Writes the title block to a byte stream, one byte per character. Throws EInOutError when
// the stream fails.
void WriteTitle(std::ostream& stream, const std::string& title);

// Appends the named file to `target` as a section: an empty line, the title block with the
// file name as title, every line of the file, three empty lines. A file that cannot be read
// gives the section without lines and a counted file warning (msg1302) in the run log.
// The file is read whole before anything is written, so it may be the target's own file.
// Write errors on the target and on the log throw EInOutError.
void AppendFile(const std::string& fileName, TextFile& target);
// The same section with the lines of `fileName` already read (a file judged before it was read,
// never read by its name again).
void AppendLines(const std::string& fileName, const Astring& lines, TextFile& target);

// Appends the small file to the end of the existing large file: CR LF, the title block with
// the small file's name, every line of the small file with CR LF, then CR LF three times.
// False, with nothing written, when the small file cannot be read or the large file does not
// exist. The small file is read whole first, so it may be the large file itself. Throws EInOutError when the large file exists but cannot be opened or written.
bool AppendSmallToLargeFile(const std::string& smallFileName, const std::string& largeFileName);
// The same with the small file's lines already read (a file judged before it was read).
bool AppendLinesToLargeFile(const std::string& smallFileName, const Astring& lines, const std::string& largeFileName);

// Appends `text` to the end of the existing large file, without a line end of its own. False
// when the large file does not exist; EInOutError as AppendSmallToLargeFile.
bool AppendStrToLargeFile(const std::string& text, const std::string& largeFileName);

// Debug tables: a header and one TAB-separated row per element, written under the global
// lock to a file that is created or emptied. A file that cannot be created gives a counted
// file warning (msg1052) in the run log and no table; the lock is released on every path.
// Numbers are fixed-point with "." ("10:2": two decimals right-aligned in 10 characters).
//
// "x y z", each coordinate 10:2.
void WriteArray(const std::string& fileName, const AV3& points);
// "Value:" with the value 10:2, then "x y" and the coordinates 10:2.
void WriteArray(const std::string& fileName, double value, const AV2& points);
// "real imag", each part with ten decimals.
void WriteArray(const std::string& fileName, const AC& values);
// "Index Wert": `count` rows from element `first` on, the index right-aligned in 10, the
// element 10:2. A count of 0 or less writes the header alone; a range that is not inside the
// array throws ERangeError before anything is written.
void WriteArray(const std::string& fileName, int32_t first, int32_t count, const AReal& values);

// Pauses for the given number of seconds (0 or less: returns at once). Sleeps on the steady
// clock, so that neither a busy processor nor a change of the wall clock is involved.
void CPUburn(int32_t seconds);
