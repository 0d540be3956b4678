// The input files a run's results carry, read once at the run's start (see InputTexts.h).
#include "kernel/driver/InputTexts.h"

#include <exception>
#include <utility>

#include "foundation/StringLists.h"
#include "foundation/TitleBlocks.h"

CInputTexts::CInputTexts(const std::vector<std::string>& files, const RRead& read)
{
    for (const std::string& file : files) {
        if (file.empty()) {
            continue;
        }
        if (file == read.FileName) {
            mTexts.push_back(RText{file, read.Lines});
            continue;
        }
        RText text{file, {}};
        bool read = false;
        try {
            read = ReadTextLines(file, text.Lines);
        } catch (const std::exception&) {
            // A file that fails while it is read is as unreadable as one that cannot be
            // opened: the results are worth more than its section.
            read = false;
        }
        if (read) {
            mTexts.push_back(std::move(text));
        }
    }
}

bool CInputTexts::AppendTo(const std::string& target) const
{
    std::string sections;
    for (const RText& text : mTexts) {
        sections += "\r\n" + MakeTitle(text.FileName);
        for (const std::string& line : text.Lines) {
            sections += line + "\r\n";
        }
        sections += "\r\n\r\n\r\n";
    }
    return AppendStrToLargeFile(sections, target);
}
