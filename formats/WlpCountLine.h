// The count line that follows every group line of a tagged file: "\xA8N\xA8", a TAB and the
// number of elements. The kernel's group reader, the multi-run driver, the front end and the
// generic reader under the GIS export all judge the line after the group line (blank and
// "//" lines passed over) as written through ReadWlpCountLine: neither a "#" nor a
// byte-order mark before the key is dropped or shifted away first. A hand-edited line is so
// either read alike by all of them or refused by all of them; each of them also refuses a
// group whose count differs from its elements (a group line or the end of the file where a
// counted element belongs, an element of the group after the counted ones).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class EWlpCountLine {
    Count,       // a number of elements: 0 to 2^31 - 1
    Negative,    // a whole number below 0
    NoNumber,    // the count field is no whole number
    NoCountLine, // the line is no count line at all
};

struct RWlpCountLine {
    EWlpCountLine Verdict = EWlpCountLine::NoCountLine;
    int32_t Count = 0; // the number for Count and Negative, else 0
};

// Reads one line as a count line. Its first TAB field is "\xA8N\xA8" (a to z folded; blanks
// after it allowed, none before it, and no "#" of a commented-out line); everything after
// the first TAB, with blanks and TABs around it, is one whole number: optional sign, decimal
// digits, nothing inside. So "\xA8N\xA8\t3", "\xA8N\xA8\t\t3 " and "\xA8N\xA8 \t3" count 3,
// while "\xA8N\xA8\t1 2", "\xA8N\xA8\t3\tx", "\xA8N\xA8\t3\xA8" and "\xA8N\xA8 3" are refused:
// every writer writes the bare number, and a count guessed from such a line would drop or
// invent elements without a word.
RWlpCountLine ReadWlpCountLine(std::string_view line);

// The line as an error message shows it: TABs and other control characters as blanks, so
// that the message stays one field of the tab-separated status and error files.
std::string ShownCountLine(std::string_view line);
// The line as an error message quotes it: as ShownCountLine, or with each TAB shown as "<TAB>"
// (`tabsShown`). A line of more than 200 characters is quoted to its 200th and marked " [...]".
std::string ShownLine(std::string_view line, bool tabsShown);
