/*
 * Keeps at most one Qt translator installed in the application and replaces it at each call,
 * loading the qtbase_ file of the language from Qt's translations folder.
 */
#include "gui/main/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QString>
#include <QTranslator>

namespace {

// The installed translation; the application owns it, so it goes with the application.
QPointer<QTranslator> gQtTranslator;

QString QtLanguageCode(int32_t lang)
{
    if (lang == 1)
        return QStringLiteral("fr");
    if (lang == 2)
        return QStringLiteral("it");
    return QStringLiteral("de");
}

} // namespace

bool UseQtTranslations(int32_t lang)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    if (gQtTranslator != nullptr) {
        QCoreApplication::removeTranslator(gQtTranslator);
        // Deleting it also clears the QPointer, so if the load below fails, the next call finds
        // null and not a translator that is already gone.
        delete gQtTranslator;
    }
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_") + QtLanguageCode(lang),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    gQtTranslator = translator;
    return true;
}
