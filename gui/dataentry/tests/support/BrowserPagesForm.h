// Test support: a small browser form with the browser form's pages in their order and keys
// (the global data, receivers, sources, shooting houses, screens, obstacles, buildings, the
// five ground-cover kinds, the noise map, the weather, and the road when asked for), each page
// with the fields the map and the opening of a project need, registered as the program does.
// The global data is read from the project; the other pages are not, unless asked for.
#pragma once

#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QWidget>

#include <string>
#include <vector>

#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelPoly_b.h"
#include "gui/dataentry/QelPrefs_b.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QelRegister.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtColors.h"

namespace test_support {

// The pages, their keys and pens (passive, active) and the kind of their place field.
struct RPageSpec {
    const char* key;
    TColor pen;
    TColor penH;
    bool onePoint; // a coordinate field "Koor", else a polygon "Koor"
};

inline const std::vector<RPageSpec>& BrowserPageSpecs()
{
    static const std::vector<RPageSpec> specs{
        {"Globale_Daten", 0x000000, 0x000000, false},
        {"Empfangspunkt", 0x0000A0, 0x0000FF, true},
        {"Quelle", 0xA00000, 0xFF0000, true},
        {"Sch\xFCtzenhaus", 0xA000A0, 0xFF00FF, false},
        {"Hochblende", 0x00A0A0, 0x00FFFF, false},
        {"Hindernis", 0x404040, 0x808080, false},
        {"Gebaeude", 0x00A000, 0x00FF00, false},
        {"Wald", 0x205020, 0x30A030, false},
        {"Fels", 0x505050, 0x909090, false},
        {"Wasser", 0xA05000, 0xFF8000, false},
        {"Poroes", 0x50A050, 0x80FF80, false},
        {"Versiegelt", 0x303030, 0x606060, false},
        {"L\xE4rmkarte", 0x00A0FF, 0x80FFFF, false},
        {"Meteosituation", 0xA0A0A0, 0xF0F0F0, false},
        {"Strasse", 0x6060A0, 0x8080FF, false},
    };
    return specs;
}

class BrowserPagesForm {
public:
    // The first `pages` pages of the table. With `receiversRead` the receivers are read from
    // the project too.
    explicit BrowserPagesForm(std::size_t pages = 14, bool receiversRead = false) : mReceiversRead(receiversRead)
    {
        bar = window.menuBar();
        tabs = new QTabWidget(&window);
        window.setCentralWidget(tabs);
        prefs.PageControl = tabs;
        prefs.MainMenu = bar;
        // With a map panel the browser makes its map requests.
        panel = new QWidget(&window);
        prefs.Panel = panel;
        prefs.Filter = "*.wlp|*.WLP";
        prefs.DefaultExt = "wlp";
        const auto& specs = BrowserPageSpecs();
        for (std::size_t i = 0; i < pages && i < specs.size(); ++i)
            AddPage(specs[i]);
    }

    void Register()
    {
        QelRegisterBegin(tabs, &prefs);
        for (Page& p : mPages) {
            QelRegisterPage(p.page, p.label);
            for (TQelString_b* s : p.strings)
                QelRegisterString(s);
            if (p.koor != nullptr)
                QelRegisterKoor(p.koor);
            if (p.poly != nullptr)
                QelRegisterPoly(p.poly);
        }
        QelRegisterEnd();
    }

    struct Page {
        QWidget* page = nullptr;
        TQelReg_b* label = nullptr;
        std::vector<TQelString_b*> strings;
        TQelKoor_b* koor = nullptr;
        TQelPoly_b* poly = nullptr;
    };

    QMainWindow window;
    QMenuBar* bar = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* panel = nullptr;
    TQelPrefs_b prefs;
    std::vector<Page> mPages;

private:
    bool mReceiversRead = false;

    TQelString_b* String(QWidget* page, const std::string& key)
    {
        auto* edit = new TQelString_b(page);
        edit->nDanKey = key;
        return edit;
    }

    void AddPage(const RPageSpec& spec)
    {
        Page p;
        p.page = new QWidget;
        tabs->addTab(p.page, spec.key);
        p.label = new TQelReg_b(p.page);
        p.label->nDanKey = spec.key;
        p.label->nPen = TPen{spec.pen, 1, psSolid};
        p.label->nPenH = TPen{spec.penH, 1, psSolid};
        const std::string key = spec.key;
        if (key == "Globale_Daten") {
            // The global data as the project files of these tests hold them.
            p.label->nRW = true;
            p.label->nSinglePage = true;
            for (const char* k : {"Topo", "Kartenbild", "Prim\xE4rfl\xE4" "chen", "Gebaeude", "GeneigteFlaechen"})
                p.strings.push_back(String(p.page, k));
        } else if (key == "Gebaeude") {
            for (const char* k : {"Name", "Oberfltyp", "Gemeinde", "ES", "Adresse", "Plz", "Ort", "Nutzung"})
                p.strings.push_back(String(p.page, k));
        } else if (key == "Wald" || key == "Fels" || key == "Wasser" || key == "Poroes" || key == "Versiegelt") {
            p.strings.push_back(String(p.page, "Name"));
            p.strings.push_back(String(p.page, key == "Poroes" ? "GndTypeP" : "GndType"));
            p.label->nCycle = true;
        } else {
            p.strings.push_back(String(p.page, "Name"));
            p.label->nRW = key == "Empfangspunkt" && mReceiversRead;
        }
        if (key != "Globale_Daten") {
            if (spec.onePoint) {
                p.koor = new TQelKoor_b(p.page);
                p.koor->nDanKey = "Koor";
                p.koor->nHasZ = true;
                p.koor->resize(141, 20);
            } else {
                p.poly = new TQelPoly_b(p.page);
                p.poly->nDanKey = "Koor";
                p.poly->nHasZ = true;
                p.poly->nHasH = true;
            }
        }
        mPages.push_back(p);
    }
};

} // namespace test_support
