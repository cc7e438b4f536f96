#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::stock::inventory {

// One row of the cursor `bestand` of the stock check.
struct Bestandsposten {
    QString artikel, artnr, einheit;
    db::Decimal benoetigt;  // per one article down the tree, times the requested quantity
    db::Decimal menge;      // the component's stock on hand
    qint64 nid = 0;
    int nstufe = 0;
};

// `bestand` of `nartid` for `nmenge`: the stock-kept lines of the explosion over all levels,
// in explosion order (a line not kept in stock is left out, its components stay); without a
// bill of material the article itself when it is kept in stock. `meldungen` gets the message
// of a stock that does not fit the field (its row keeps 0).
std::vector<Bestandsposten> bestandAufbauen(db::DataSession& session, qint64 nartid, const db::Decimal& nmenge,
                                            QStringList* meldungen = nullptr);

// One node of a tree of the form: level, the six column texts, the article id as cargo.
struct Bestandsknoten {
    int stufe = 0;
    QStringList spalten;  // Artikel; ArtNr; benötigt; verfügbar; Fehlmenge (empty when none); Einheit
    qint64 nid = 0;
    db::Decimal fehlmenge;  // below 0 when the stock does not cover the row
};

// "Artikel hierarisch anzeigen": the stock given to the rows of an article in list order.
std::vector<Bestandsknoten> hierarchisch(const std::vector<Bestandsposten>& bestand);
// "Artikel aufsummieren": one node per article (ascending id), the need summed.
std::vector<Bestandsknoten> aufsummiert(const std::vector<Bestandsposten>& bestand);

// "Excel export": every column of `bestand` into a new workbook; false with `fehler`.
bool bestandExportieren(const std::vector<Bestandsposten>& bestand, const QString& pfad, QString* fehler = nullptr);

// Numbers as the trees show them: trailing zeros dropped.
QString zahlText(const db::Decimal& d);

}  // namespace mivo::stock::inventory
