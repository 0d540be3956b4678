/*
 * Constructs the page's label; its settings start at the header's defaults.
 */
#include "gui/dataentry/QelReg_b.h"

TQelReg_b::TQelReg_b(QWidget* parent) : QLabel(parent) {}
