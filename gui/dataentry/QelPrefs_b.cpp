/*
 * Constructs the settings holder; a parent passed in owns it.
 */
#include "gui/dataentry/QelPrefs_b.h"

TQelPrefs_b::TQelPrefs_b(QObject* parent) : QObject(parent) {}
