#include "gui/dataentry/QelReal_b.h"

TQelReal_b::TQelReal_b(QWidget* parent) : TQelEdit(parent) {}
