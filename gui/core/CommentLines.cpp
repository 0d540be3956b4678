#include "gui/core/CommentLines.h"

namespace {

// One past the run of backslashes that begins at `at`.
std::size_t RunEnd(const std::string& text, std::size_t at)
{
    const std::size_t end = text.find_first_not_of('\\', at);
    return end == std::string::npos ? text.size() : end;
}

// A line as the comment holds it: a run of backslashes before an "n", or before the break
// that follows the line, is doubled, so that a "\n" the user typed reads back as typed.
std::string EscapedLine(const std::string& line, bool breakFollows)
{
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '\\') {
            out += line[i++];
            continue;
        }
        const std::size_t end = RunEnd(line, i);
        const std::size_t run = end - i;
        const bool beforeBreak = end < line.size() ? line[end] == 'n' : breakFollows;
        out.append(beforeBreak ? 2 * run : run, '\\');
        i = end;
    }
    return out;
}

} // namespace

std::vector<std::string> CommentToLines(const std::string& comment)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < comment.size()) {
        if (comment[i] != '\\') {
            line += comment[i++];
            continue;
        }
        const std::size_t end = RunEnd(comment, i);
        const std::size_t run = end - i;
        if (end < comment.size() && comment[end] == 'n') {
            // An odd run ends the line; the pairs before it are backslashes of the text.
            line.append(run / 2, '\\');
            if (run % 2 == 1) {
                lines.push_back(line);
                line.clear();
            } else {
                line += 'n';
            }
            i = end + 1;
        } else {
            line.append(run, '\\');
            i = end;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string LinesToComment(const std::vector<std::string>& lines)
{
    std::string comment;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            comment += "\\n";
        comment += EscapedLine(lines[i], i + 1 < lines.size());
    }
    return comment;
}
