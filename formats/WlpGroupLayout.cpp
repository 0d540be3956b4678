// The rule for a group's elements (see WlpGroupLayout.h), judged on the one reading.
#include "formats/WlpGroupLayout.h"

std::optional<RWlpLayoutFault> CheckWlpGroupLayout(const std::string& fileName)
{
    return CProjectText::FromFile(fileName, CProjectText::KindOf(fileName)).Fault();
}

std::optional<RWlpLayoutFault> CheckWlpGroupLayoutText(std::string_view text)
{
    return CProjectText::FromBytes(text).Fault();
}
