#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace mivo::purchase::materials {

class Materialerfassung;

// The folder the user chose for a new article (the folder picker with type code 997).
struct Artikelordner {
    QString ckey;      // the folder's menu key, whose number range numbers the article
    qint64 nwohin = 0; // the folder; 0: the article is not filed
    int ntyp = 0;      // its entry type: 62 products, 63 assemblies, else material
};

using OrdnerWahl = std::function<std::optional<Artikelordner>()>;

// "In Stammdaten speichern" for the current line: the line's article, or a new one made from
// the line's text in the chosen folder (numbered and filed); its purchase price `art_nek` and
// the line supplier's price row (the previous values kept); the line linked to the article.
// One transaction: a failure writes nothing (told). The question "Lieferant für diesen Artikel
// nicht vorhanden, anlegen ?" comes before anything is written. Returns the article, 0 when
// nothing was done (no line, no folder chosen, failure).
qint64 inStammdatenSpeichern(Materialerfassung& erfassung, const OrdnerWahl& ordnerWaehlen);

}  // namespace mivo::purchase::materials
