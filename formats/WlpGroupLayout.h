// The rule for the elements of a group of a tagged file, which every reader of a project
// applies before it reads: after a group's count line come exactly that many elements, each
// beginning with the element line of the group's own key and holding at least one field line;
// an element line of another group, an element line after the counted ones, a group line or
// the end of the file where a counted element belongs, field lines before the group's first
// element and a commented-out element or group line whose lines after it are not commented
// out too are refused, naming the line. It is a check on the one reading of the text
// (ProjectText.h), which holds the rest of the grammar, so every reader refuses the same
// files with the same words.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/ProjectText.h"

// The first fault of the tagged file in the order of its lines (a result file, ".wlr" or
// ".wlm", up to the inputs it appends). None when the file follows the rule or cannot be read
// (each reader reports a missing file in its own words).
std::optional<RWlpLayoutFault> CheckWlpGroupLayout(const std::string& fileName);

// The same for a project text held in memory (the bytes of a file).
std::optional<RWlpLayoutFault> CheckWlpGroupLayoutText(std::string_view text);
