#include "gui/core/CommentLines.h"

std::vector<std::string> CommentToLines(const std::string& comment)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < comment.size()) {
        const std::size_t at = comment.find("\\n", start);
        if (at == std::string::npos) {
            lines.push_back(comment.substr(start));
            break;
        }
        lines.push_back(comment.substr(start, at - start));
        start = at + 2;
    }
    return lines;
}

std::string LinesToComment(const std::vector<std::string>& lines)
{
    std::string comment;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            comment += "\\n";
        comment += lines[i];
    }
    return comment;
}
