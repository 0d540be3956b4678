// Test support of the dialog tests: a stand-in for the desktop's editor, registered as the
// handler of "file" URLs. It records the files it is handed and rewrites them.
#pragma once

#include <QObject>
#include <QUrl>

#include <string>
#include <vector>

#include "gui/dataentry/QtText.h"
#include "platform/tests/support/TempFolder.h"

class EditorStandIn : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> opened;
    std::string newContent;
public slots:
    void open(const QUrl& url)
    {
        opened.push_back(FromQString(url.toLocalFile()));
        test_support::WriteBytes(url.toLocalFile().toStdString(), newContent);
    }
};
