// Name splitting and joining of the GIS field mapping.

#include "project/gis/ImpExpMapper.h"

#include "base/TextRules.h"

void SplitStr(std::string_view separator, std::string_view text, std::string& first,
              std::string& second)
{
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) {
        first = std::string(text);
        second.clear();
        return;
    }
    first = Trim(text.substr(0, at));
    second = Trim(text.substr(at + separator.size()));
}

void CombineStr(std::string_view first, std::string_view second, std::string& joined)
{
    joined = Trim(first);
    const std::string rest = Trim(second);
    if (!rest.empty())
        joined += ";" + rest;
}
