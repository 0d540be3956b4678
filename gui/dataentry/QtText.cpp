// Conversions through the code-page table of platform/.
#include "gui/dataentry/QtText.h"

#include "platform/CodePage.h"

QString ToQString(const std::string& cp1252)
{
    // fromStdString reads UTF-8, hence the conversion first.
    return QString::fromStdString(platform::Cp1252ToUtf8(cp1252));
}

std::string FromQString(const QString& text)
{
    return platform::Utf8ToCp1252(text.toStdString());
}

QString ToMenuText(const std::string& cp1252)
{
    // "R&D" becomes "R&&D", which a menu shows as "R&D".
    return ToQString(cp1252).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
