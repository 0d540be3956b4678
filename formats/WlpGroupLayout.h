// The one rule for the elements of a group of a tagged file, which every reader of a project
// applies before it reads: the kernel's group reader, the multi-run driver's generic reader,
// the front end's check and open and the reader under the GIS export. After a group's count
// line come exactly that many elements, each beginning with the element line of the group's
// own key and holding at least one field line; an element line of another group, an element
// line after the counted ones, a group line or the end of the file where a counted element
// belongs, field lines before the group's first element and a commented-out element or group
// line whose lines after it are not commented out too are refused, naming the line. So none
// of the readers drops an element, takes one as the fields of another or reads fields from
// the next group without a word, and every one of them refuses the same files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class EWlpLayoutFault {
    ByteOrderMark,   // a UTF-8 byte-order mark begins a file that is no UTF-8 (line 1)
    CountLine,       // the line after a group line is no count line (msg4101a)
    CountOfElements, // the count differs from the group's elements (msg4101b, the count line)
    ForeignElement,  // an element line of another group in the group (msg4101c)
    OutsideElement,  // a field or point line before the group's first element (msg4101d)
    CommentedMarker, // a commented-out element or group line whose lines stay (msg4101e)
    EmptyElement,    // an element line without a field line before the next one (msg4101f)
    FileEnds,        // the file ends where a count line or a counted element belongs
};

struct RWlpLayoutFault {
    EWlpLayoutFault Kind = EWlpLayoutFault::FileEnds;
    // The line named: the count line for CountLine and CountOfElements, else the line at
    // fault; 0 for FileEnds.
    int64_t LineNumber = 0;
    std::string Line;     // that line as written
    std::string GroupKey; // the group being read, without markers ("" before the first)
    // The text that follows "file; " in the calculation programs' refusal (empty for
    // FileEnds, a file cut short, which each reader reports as such).
    std::string Text() const;
};

// Checks the tagged file by the rule above, from its start line ("\xA8Start\xA8"; from its first
// line when it has none) up to its end or a line that begins with 60 "-" (the inputs a result
// file appends). Lines whose trimmed text is empty and "//" lines are passed over; a line
// that begins with "#" is commented out. None when the file follows the rule or cannot be
// read (each reader reports a missing file in its own words). A file that begins with the
// UTF-8 byte-order mark is checked as the line reader reads it, converted from UTF-8; one
// that is no UTF-8 after the mark is refused naming the mark and line 1.
std::optional<RWlpLayoutFault> CheckWlpGroupLayout(const std::string& fileName);

// The same for a text held in memory (the bytes of a file).
std::optional<RWlpLayoutFault> CheckWlpGroupLayoutText(std::string_view text);

// The first fault of the group `groupKey` (key without markers, compared as group keys are),
// or the byte-order mark's: a reader of one group is refused by its own group's fault even
// where another group, one it never reads, has a fault before it.
std::optional<RWlpLayoutFault> CheckWlpGroupLayoutOf(const std::string& fileName, std::string_view groupKey);

// True for a line commented out ("#" first) that, without its leading "#", is an element or
// group line: the readers that give "#" lines a meaning do not take it for an element.
bool IsCommentedMarkerLine(std::string_view line);
