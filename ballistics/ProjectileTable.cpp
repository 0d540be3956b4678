// Reading the projectile table of the ballistics library.

#include "ballistics/ProjectileTable.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/DynamicLibrary.h"
#include "platform/SharedFiles.h"

namespace ballistics {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The next field of `line` from `pos` on; empty at the end of the line.
std::string_view NextField(std::string_view line, std::size_t& pos)
{
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos]))
        ++pos;
    return line.substr(start, pos - start);
}

template <typename T>
bool Convert(std::string_view field, T& value)
{
    if (field.empty())
        return false;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// One data line into a row; false when a field is missing or out of range.
bool ParseRow(std::string_view line, ProjectileRow& row)
{
    std::size_t pos = 0;
    double massG = 0, calibreMm = 0;
    if (!Convert(NextField(line, pos), row.code1) || !Convert(NextField(line, pos), row.code2) ||
        !Convert(NextField(line, pos), row.code3) ||
        !Convert(NextField(line, pos), row.muzzleVelocity) || !Convert(NextField(line, pos), massG) ||
        !Convert(NextField(line, pos), calibreMm) ||
        !Convert(NextField(line, pos), row.projectile.dragCoefficient))
        return false;
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    std::string_view name = line.substr(pos);
    while (!name.empty() && IsBlank(name.back()))
        name.remove_suffix(1);
    row.name = std::string(name);
    row.projectile.massKg = massG / 1000.0;
    row.projectile.calibreM = calibreMm / 1000.0;
    const auto positive = [](double v) { return std::isfinite(v) && v > 0.0; };
    return positive(row.muzzleVelocity) && positive(massG) && positive(calibreMm) &&
           std::isfinite(row.projectile.dragCoefficient) && row.projectile.dragCoefficient >= 0.0;
}

} // namespace

int32_t ProjectileTable::Find(int32_t code1, int32_t code2, int32_t code3) const
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ProjectileRow& r = rows[i];
        if (r.code1 == code1 && r.code2 == code2 && r.code3 == code3)
            return static_cast<int32_t>(i);
    }
    return -1;
}

namespace {

// Why a table is not trusted, in the words of the library's messages.
std::string UntrustedCause(const platform::RUntrusted& refused)
{
    const std::string entry = platform::Cp1252ToUtf8(refused.Entry);
    const std::string owner = platform::Cp1252ToUtf8(platform::OwnerName(refused.Owner));
    switch (refused.Why) {
    case platform::EUntrusted::NotAFile:
        return "keine gewoehnliche Datei";
    case platform::EUntrusted::ForeignFile:
        return "die Datei gehoert dem Benutzer " + owner;
    case platform::EUntrusted::OthersWriteFile:
        return "auch andere Benutzer duerfen die Datei aendern";
    case platform::EUntrusted::ForeignFolder:
        return "der Ordner " + entry + " auf ihrem Weg gehoert dem Benutzer " + owner;
    case platform::EUntrusted::OthersWriteFolder:
        return "im Ordner " + entry + " auf ihrem Weg duerfen auch andere Benutzer schreiben";
    case platform::EUntrusted::NoWay:
    case platform::EUntrusted::None:
        break;
    }
    return "ihr Weg laesst sich nicht pruefen";
}

} // namespace

std::string ReadProjectileTable(const std::string& fileName, ProjectileTable& table)
{
    table.rows.clear();
    // The programs' folder may be one that other users may write: the table is opened by
    // their rule (no other user's link followed, a pipe refused, never waited on), and read
    // only when no other user can have put it there or changed it, as the library beside it:
    // its values decide every level computed with it.
    std::string name;
    int error = 0;
    platform::RUntrusted refused;
    platform::CFileDescriptor in;
    if (platform::Utf8ToCp1252(fileName, name))
        in = platform::OpenTrustedFile(name, error, refused);
    if (refused)
        // The cause first: a caller may keep only the message's first 80 characters.
        return "Geschosstabelle nicht verwendet (" + UntrustedCause(refused) + "): " + fileName +
               ". Sie wird nur gelesen, wenn sie Ihnen oder dem Administrator (root) gehoert und niemand "
               "sonst sie oder einen Ordner auf ihrem Weg aendern darf.";
    if (!in)
        return (error == ENOENT ? "Geschosstabelle nicht gefunden: " : "Geschosstabelle nicht lesbar: ") + fileName;
    std::string text;
    for (char buffer[4096];;) {
        const ssize_t got = read(in.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return "Geschosstabelle nicht lesbar: " + fileName;
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        std::size_t pos = 0;
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        line.remove_prefix(pos);
        if (line.empty() || line.starts_with("//"))
            continue;
        ProjectileRow row;
        if (!ParseRow(line, row)) {
            table.rows.clear();
            return "Geschosstabelle fehlerhaft in Zeile " + std::to_string(n + 1) + ": " + fileName;
        }
        table.rows.push_back(std::move(row));
    }
    return "";
}

} // namespace ballistics
