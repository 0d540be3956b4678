// The coordinates of a browser element as the frame alignment's plain records: the fields a
// group's rule names read from the element, for the alignment after an opening and for the
// check of a project read aside before it replaces the one shown.
#pragma once

#include "gui/core/AlignCoordinateFrames.h"

class CQel;

// The element's "Name", its coordinate fields in the rule's order (a missing field or one
// without a value is not valid) and the vertices of the rule's polygon field.
RFrameElement ReadFrameElement(const CQel& element, const RFrameGroupRule& rule);
