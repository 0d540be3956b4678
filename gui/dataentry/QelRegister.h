// The registration of the browser form: the form's constructor calls QelRegisterBegin once,
// then per register page QelRegisterPage followed by one field registration per data-entry
// control of the page, and finally QelRegisterEnd. The browser gets one group per page (the
// n-th registered page is page n of the page control), each with a prototype element holding
// one field per control in call order, which is the fields' order in the project file.
#pragma once

class QTabWidget;
class QWidget;
class TQelDbEl_b;
class TQelDbPath_b;
class TQelFileN_b;
class TQelKoor_b;
class TQelPoly_b;
class TQelPrefs_b;
class TQelReal_b;
class TQelReg_b;
class TQelString_b;

// CErrCode 44 without page control, prefs or the prefs' main menu.
void QelRegisterBegin(QTabWidget* pageControl, TQelPrefs_b* prefs);
// The page itself is not used: pages meet groups by position.
void QelRegisterPage(QWidget* sheet, TQelReg_b* label);
// Each: a field of the control's kind appended to the last page's prototype and initialised;
// CErrCode 123 before the first page.
void QelRegisterReal(TQelReal_b* control);
void QelRegisterString(TQelString_b* control);
void QelRegisterKoor(TQelKoor_b* control);
void QelRegisterPoly(TQelPoly_b* control);
void QelRegisterFileN(TQelFileN_b* control);
void QelRegisterDbPath(TQelDbPath_b* control);
void QelRegisterDbEl(TQelDbEl_b* control);
// Gives every group its first element, hides the tabs, inserts the page and element
// submenus at 3 and 4, selects page 0 and opens the test project when one is named; CErrCode
// 88 when the page control has fewer pages than there are groups.
void QelRegisterEnd();
