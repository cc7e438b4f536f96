#pragma once

#include <QString>
#include <QStringList>

namespace mivo::articles {

// What decides which pages of the article form stay: the kind, the settings and the user's
// price rights. Pages are named by caption; the inner pages of the description page ("VK-Preise",
// "Erlöskonten") are named in the same list, their captions being distinct from the main pages'.
struct SeitenRegeln {
    int kind = 0;
    bool materialWieProdukt = false;           // "aufteilung_artikel" = "1"
    bool keineStuecklisteBeiMaterial = false;  // "stckl_artikel" = "1"
    bool rohmaterialFakturieren = false;       // "rohmaterial" = "1"
    bool staffelpreiseKalkulation = false;     // feature switch: kind 4 keeps "Staffelpreise"
    bool fibu3 = false;                        // "Fibu" = "3" keeps "Erlöskonten"
    bool laserSatz = false;                    // kind 4: a `masartikel` row of the article exists
    bool darfNichtPreis = false;
    bool darfNichtEkPreis = false;
};

struct Seitenwahl {
    QStringList entfernt;  // in the order removed, each caption once
    QString startSeite;    // empty: "Beschreibung", the frame's first page
};

// The pages the form removes for its article and the page it opens on.
Seitenwahl seitenWaehlen(const SeitenRegeln& r);

}  // namespace mivo::articles
