#include "gui/main/tests/support/OpenboxTitleBar.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "gui/main/tests/support/WindowFrame.h"
#include "gui/main/tests/support/XClients.h"

namespace test_support {

namespace {

// Whether the letter of openbox's title layout stands for a button ('L' is the label).
bool IsButtonLetter(char letter)
{
    return std::string_view("NDSIMC").find(letter) != std::string_view::npos;
}

std::string Environment(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

std::string Home()
{
    return Environment("HOME", "/");
}

// The folders of a colon-separated search path.
std::vector<std::string> Folders(const std::string& list)
{
    std::vector<std::string> folders;
    std::istringstream parts(list);
    for (std::string folder; std::getline(parts, folder, ':');)
        if (!folder.empty())
            folders.push_back(folder);
    return folders;
}

// Where openbox looks for rc.xml, in its order.
std::vector<std::string> ConfigFiles()
{
    std::vector<std::string> files{Environment("XDG_CONFIG_HOME", Home() + "/.config") + "/openbox/rc.xml"};
    for (const std::string& folder : Folders(Environment("XDG_CONFIG_DIRS", "/etc/xdg")))
        files.push_back(folder + "/openbox/rc.xml");
    return files;
}

// The theme's name, its title layout and the active window's font out of rc.xml's <theme>.
ROpenboxTitleConfig ParseConfig(const QByteArray& xml)
{
    ROpenboxTitleConfig config;
    QXmlStreamReader reader(xml);
    std::vector<QString> path;
    bool activeFont = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("font") && !path.empty() && path.back() == "theme")
                activeFont = reader.attributes().value("place") == QLatin1String("ActiveWindow");
            path.push_back(reader.name().toString());
        } else if (token == QXmlStreamReader::EndElement) {
            path.pop_back();
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace() && path.size() >= 2) {
            const QString text = reader.text().toString().trimmed();
            const QString& element = path.back();
            const QString& parent = path[path.size() - 2];
            if (parent == "theme" && element == "name")
                config.theme = text.toStdString();
            else if (parent == "theme" && element == "titleLayout")
                config.layout = text.toStdString();
            else if (parent == "font" && activeFont && element == "name")
                config.family = text;
            else if (parent == "font" && activeFont && element == "size")
                config.points = text.toDouble();
            else if (parent == "font" && activeFont && element == "weight")
                config.bold = text.compare("bold", Qt::CaseInsensitive) == 0;
        }
    }
    return config;
}

// The theme's resource file as openbox finds it: the user's themes before the system's.
std::string ThemeFile(const std::string& theme)
{
    std::vector<std::string> roots{Home() + "/.themes",
                                   Environment("XDG_DATA_HOME", Home() + "/.local/share") + "/themes"};
    for (const std::string& folder : Folders(Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share")))
        roots.push_back(folder + "/themes");
    for (const std::string& root : roots) {
        const std::string file = root + "/" + theme + "/openbox-3/themerc";
        if (std::filesystem::is_regular_file(file))
            return file;
    }
    return "";
}

// The theme's resources: "key: value" lines; a key of its own wins over a "*.last" pattern.
class CThemeResources {
public:
    explicit CThemeResources(const std::string& file)
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            const std::size_t colon = line.find(':');
            if (line.empty() || line[0] == '!' || line[0] == '#' || colon == std::string::npos)
                continue;
            mLines.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
    }
    std::optional<std::string> Value(const std::string& key) const
    {
        // "a.b.c" also matches the theme's wildcard line "*.c"; a key without a dot only
        // matches itself.
        const std::size_t dot = key.rfind('.');
        std::string pattern;
        if (dot != std::string::npos) {
            pattern = "*";
            pattern.append(key, dot, std::string::npos);
        }
        std::optional<std::string> matched;
        for (const auto& [name, value] : mLines) {
            if (name == key)
                return value;
            if (!pattern.empty() && name == pattern)
                matched = value;
        }
        return matched;
    }
    int Number(const std::string& key, int fallback) const
    {
        const std::optional<std::string> value = Value(key);
        return value.has_value() && !value->empty() && std::isdigit(static_cast<unsigned char>((*value)[0]))
                   ? std::atoi(value->c_str())
                   : fallback;
    }

private:
    static std::string Trim(const std::string& text)
    {
        const std::size_t first = text.find_first_not_of(" \t\r");
        const std::size_t last = text.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    std::vector<std::pair<std::string, std::string>> mLines;
};

// The resolution fonts are set at on the display, as Xft has it: the resource Xft.dpi, else
// the screen's height in pixels over its height in millimetres.
std::optional<double> DisplayDpi(const std::string& display)
{
    const RToolRun resources = RunOnDisplay(display, {"xprop", "-root", "RESOURCE_MANAGER"});
    const std::size_t xft = resources.output.find("Xft.dpi:");
    if (resources.exitCode == 0 && xft != std::string::npos) {
        // xprop writes the tab after the colon as "\t".
        std::size_t at = xft + std::string("Xft.dpi:").size();
        while (at < resources.output.size() && !std::isdigit(static_cast<unsigned char>(resources.output[at])))
            ++at;
        return std::atof(resources.output.c_str() + at);
    }
    const RToolRun info = RunOnDisplay(display, {"xdpyinfo"});
    const std::size_t resolution = info.output.find("resolution:");
    const std::size_t by = info.output.find('x', resolution);
    if (info.exitCode != 0 || resolution == std::string::npos || by == std::string::npos)
        return std::nullopt;
    return std::atof(info.output.c_str() + by + 1);
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<std::vector<int>> FrameExtents(const std::string& display, const std::string& id)
{
    const RToolRun extents = RunOnDisplay(display, {"xprop", "-id", id, "_NET_FRAME_EXTENTS"});
    const std::size_t equals = extents.output.find(" = ");
    if (extents.exitCode != 0 || equals == std::string::npos)
        return std::nullopt;
    std::vector<int> sides(4);
    char comma = 0;
    std::istringstream numbers(extents.output.substr(equals + 3));
    if (!(numbers >> sides[0] >> comma >> sides[1] >> comma >> sides[2] >> comma >> sides[3]))
        return std::nullopt;
    return sides;
}

// The client's width when the window is viewable.
std::optional<int> ClientWidth(const std::string& display, const std::string& id)
{
    const RToolRun info = RunOnDisplay(display, {"xwininfo", "-id", id});
    const std::size_t width = info.output.find("Width:");
    if (info.exitCode != 0 || info.output.find("Map State: IsViewable") == std::string::npos ||
        width == std::string::npos)
        return std::nullopt;
    return std::atoi(info.output.c_str() + width + std::string("Width:").size());
}

} // namespace

ROpenboxTitleConfig ReadOpenboxTitleConfig()
{
    for (const std::string& file : ConfigFiles()) {
        QFile rc(QString::fromStdString(file));
        if (rc.open(QIODevice::ReadOnly))
            return ParseConfig(rc.readAll());
    }
    return {};
}

namespace {

// What is the same for every window on the display: openbox's configuration, its theme's
// paddings and the display's resolution.
struct RBarFacts {
    ROpenboxTitleConfig config;
    int paddingX = 0;
    int paddingY = 0;
    int clientPaddingX = 0;
    int clientPaddingY = 0;
    bool centred = false;
    std::optional<double> dpi;
};

RBarFacts ReadBarFacts(const std::string& display)
{
    RBarFacts facts;
    facts.config = ReadOpenboxTitleConfig();
    const CThemeResources theme(ThemeFile(facts.config.theme));
    // openbox's defaults for what the theme leaves out.
    facts.paddingX = theme.Number("padding.width", 3);
    facts.paddingY = theme.Number("padding.height", facts.paddingX);
    facts.clientPaddingX = theme.Number("window.client.padding.width", facts.paddingY);
    facts.clientPaddingY = theme.Number("window.client.padding.height", facts.clientPaddingX);
    facts.centred = theme.Value("window.label.text.justify").value_or("left") == "center";
    facts.dpi = DisplayDpi(display);
    return facts;
}

// One reading of the framed window; nothing while it is not viewable or not yet framed.
std::optional<RTitleRoom> ReadTitleRoom(const std::string& display, const RBarFacts& facts, const QWidget& window)
{
    const std::string id = std::to_string(static_cast<unsigned long>(window.winId()));
    const std::optional<std::vector<int>> extents = FrameExtents(display, id);
    const std::optional<int> clientWidth = extents ? ClientWidth(display, id) : std::nullopt;
    if (!clientWidth || !facts.dpi)
        return std::nullopt;

    // The frame's top holds the border, the title bar, the border under it and the client's
    // padding; its sides the border and the padding.
    const int border = (*extents)[0] - facts.clientPaddingX;
    const int barHeight = (*extents)[2] - facts.clientPaddingY - 2 * border;
    // The label is as high as the font's line, the bar adds the vertical padding; a button is
    // two pixels less than the label, and each takes the horizontal padding and a pixel beside
    // it; the icon is two pixels wider. The bar's ends keep the padding and a pixel. openbox
    // keeps every button of its layout in every window's bar, whatever the window's hints say
    // (a dialog of fixed size still shows the maximise button).
    const int button = barHeight - 2 * facts.paddingY - 2;
    int ends[2] = {facts.paddingX + 1, facts.paddingX + 1};
    int side = 0;
    for (const char letter : facts.config.layout) {
        if (letter == 'L')
            side = 1;
        else if (IsButtonLetter(letter))
            ends[side] += button + facts.paddingX + 1 + (letter == 'N' ? 2 : 0);
    }
    // A centred title stands in the middle of the whole bar and is cut in its middle once it
    // reaches the fuller end's buttons; a title set to one side has the label between the
    // ends. The text keeps two pixels clear on each side.
    const int besideText = (facts.centred ? 2 * std::max(ends[0], ends[1]) : ends[0] + ends[1]) + 4;

    // Qt sets fonts in whole pixels; the next whole size up is never narrower than openbox's
    // size in points at the display's resolution.
    QFont font(facts.config.family);
    font.setPixelSize(static_cast<int>(std::ceil(facts.config.points * *facts.dpi / 72.0)));
    font.setBold(facts.config.bold);
    const int text = QFontMetrics(font).horizontalAdvance(window.windowTitle());

    RTitleRoom room;
    room.clientWidth = *clientWidth;
    // The bar spans the client and its padding.
    room.needed = text + besideText - 2 * facts.clientPaddingX;
    room.detail = "has " + std::to_string(room.clientWidth) + ", needs " + std::to_string(room.needed) + " (text " +
                  std::to_string(text) + " px in " + font.family().toStdString() + " " +
                  std::to_string(font.pixelSize()) + " px" + (facts.config.bold ? " bold" : "") + ", bar " +
                  std::to_string(barHeight) + " px high, ends " + std::to_string(ends[0]) + " and " +
                  std::to_string(ends[1]) + " px, layout " + facts.config.layout + ")";
    return room;
}

} // namespace

std::optional<RTitleRoom> OpenboxTitleRoom(const QWidget& window)
{
    const std::string display = std::getenv("DISPLAY");
    // One display per test process.
    static const RBarFacts facts = ReadBarFacts(display);
    // The showing's requests reach the server first.
    QCoreApplication::processEvents();
    std::optional<RTitleRoom> room;
    const bool framed = QTest::qWaitFor([&] { return (room = ReadTitleRoom(display, facts, window)).has_value(); }, 5000);
    return framed ? room : std::nullopt;
}

namespace {

// One reading of the framed window's button; nothing while it is not viewable or not yet
// framed, or when the layout has no such button.
std::optional<QPoint> ReadTitleButtonCentre(const std::string& display, const RBarFacts& facts,
                                            const QWidget& window, char letter)
{
    const std::string& layout = facts.config.layout;
    const std::size_t at = layout.find(letter);
    if (at == std::string::npos || !IsButtonLetter(letter))
        return std::nullopt;
    const std::string id = std::to_string(static_cast<unsigned long>(window.winId()));
    const std::optional<std::vector<int>> extents = FrameExtents(display, id);
    if (!extents)
        return std::nullopt;
    const std::optional<QRect> frame = FrameOnScreen(window);
    if (!frame)
        return std::nullopt;

    // The bar as in ReadTitleRoom: inside the border, as wide as the client with its padding;
    // the buttons left of the label are laid from the bar's left end, those right of it from
    // its right end, each end keeping the padding and a pixel, the buttons the padding and a
    // pixel between them. A button stands a pixel below the vertical padding.
    const int border = (*extents)[0] - facts.clientPaddingX;
    const int barHeight = (*extents)[2] - facts.clientPaddingY - 2 * border;
    const int button = barHeight - 2 * facts.paddingY - 2;
    const int barLeft = frame->left() + border;
    const int barRight = frame->right() + 1 - border; // one past its last pixel
    const auto width = [&](char c) { return button + (c == 'N' ? 2 : 0); };
    const std::size_t label = layout.find('L');
    int left = 0;
    if (label == std::string::npos || at < label) {
        left = barLeft + facts.paddingX + 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (IsButtonLetter(layout[i]))
                left += width(layout[i]) + facts.paddingX + 1;
        }
    } else {
        int right = barRight - facts.paddingX - 1;
        for (std::size_t i = layout.size() - 1; i > at; --i) {
            if (IsButtonLetter(layout[i]))
                right -= width(layout[i]) + facts.paddingX + 1;
        }
        left = right - width(letter);
    }
    const int barTop = frame->top() + border;
    return QPoint(left + width(letter) / 2, barTop + facts.paddingY + 1 + button / 2);
}

} // namespace

std::optional<QPoint> OpenboxTitleButtonCentre(const QWidget& window, char letter)
{
    const std::string display = std::getenv("DISPLAY");
    static const RBarFacts facts = ReadBarFacts(display);
    QCoreApplication::processEvents();
    std::optional<QPoint> centre;
    const bool framed = QTest::qWaitFor(
        [&] { return (centre = ReadTitleButtonCentre(display, facts, window, letter)).has_value(); }, 5000);
    return framed ? centre : std::nullopt;
}

} // namespace test_support
