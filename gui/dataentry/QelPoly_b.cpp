/*
 * Only passes the parent on; the settings keep their defaults.
 */
#include "gui/dataentry/QelPoly_b.h"

TQelPoly_b::TQelPoly_b(QWidget* parent) : TQelButton(parent) {}
