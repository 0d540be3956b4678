// Test support: the heading under which the front end's box refuses a project for a fault of
// the one reading of a project text, by the kind of the fault: the lines of a group's
// elements, a file cut in its last line, a file without its start line, any other line out of
// a project's layout.
#pragma once

#include "catalogues/LanguageGUI.h"
#include "formats/ProjectText.h"

namespace test_support {

inline const Alangu& ProjectBoxHeading(EWlpLayoutFault kind)
{
    switch (kind) {
    case EWlpLayoutFault::ForeignElement:
    case EWlpLayoutFault::OutsideElement:
    case EWlpLayoutFault::CommentedMarker:
    case EWlpLayoutFault::EmptyElement:
        return msg8428c;
    case EWlpLayoutFault::CutLine:
        return msg8428e;
    case EWlpLayoutFault::NoStart:
        return msg8428g;
    default:
        return msg8428d;
    }
}

} // namespace test_support
