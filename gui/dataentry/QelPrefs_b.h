// The settings of the data-entry framework on the browser form: its page control, the menu
// for the page and element entries, the map panel and the project file dialogs' filter.
#pragma once

#include <QMenuBar>
#include <QObject>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <string>

class TQelPrefs_b : public QObject {
public:
    explicit TQelPrefs_b(QObject* parent = nullptr);

    QTabWidget* PageControl = nullptr; // the register pages, one group per page
    QMenuBar* MainMenu = nullptr;      // the menu that receives page and element entries
    QWidget* Panel = nullptr;          // the map panel; none: the browser works without map
    std::string Filter = "*.txt|*.TXT"; // filter of the project open and save dialogs
    std::string DefaultExt;            // default extension of those dialogs
    std::string TestPath;              // a project opened at the end of the registration
    std::function<void(QObject* sender)> OnTest; // called after that project was opened
};
