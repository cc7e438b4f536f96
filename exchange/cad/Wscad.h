#pragma once

#include "exchange/cad/MdbTabelle.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::exchange::cad {

// One part of a WS-Cad parts table. Missing texts are empty; missing numbers stay unset.
struct WscadTeil {
    QString bauteilname, hersteller, artikel, einheit, lieferant, memofeld;
    std::optional<double> anzahl, preis;
};

// A WS-Cad database read through mdbtools (Access files cannot be written here).
struct WscadDatei {
    bool gelesen = false;
    QString tabelle;                // the parts table
    std::vector<WscadTeil> teile;   // in the table's order
    QString grund;                  // why it could not be read (for the error log)
};
// With `ersatzTabelle` a file without a readable `WSCADTRANSLATE2` row takes the table "mat"
// (the import); without it such a file is refused (the search and the browser).
WscadDatei wscadLesen(const QString& datei, bool ersatzTabelle);

// The distinct suppliers of the parts, sorted; parts without supplier give the empty name.
QStringList wscadLieferanten(const std::vector<WscadTeil>& teile);

// The search of the parts database: parts without remark whose columns contain each filled text.
struct WscadSuche {
    QString artikel, nummer, hersteller, lieferant;
};
std::vector<WscadTeil> wscadSuchen(const std::vector<WscadTeil>& teile, const WscadSuche& suche);

// The import of a parts list into purchase orders: one order per ticked supplier of the
// project, numbered in the chosen folder's range and filed there, in one transaction.
struct WscadAuftrag {
    std::vector<WscadTeil> teile;
    QStringList lieferanten;  // the ticked ones, in the grid's order
    qint64 projekt = 0;
    QString projektnr;
    bool preise = true;
    QString schluessel;       // folder key of the number range
    qint64 ordner = 0;        // the folder the orders are filed in (0: none)
    qint64 bearbeiter = 0;
};
struct WscadBestellungen {
    std::vector<qint64> ids;  // the new orders in supplier order
    QString fehler;           // empty when written; nothing is written otherwise
};
WscadBestellungen wscadBestellen(db::DataSession& session, const WscadAuftrag& auftrag);

// The supplier's address: the one whose short name contains the name; of several, the one filed
// in a supplier folder; 0 when none or more than one remain.
qint64 wscadLieferantenadresse(db::Database& db, const QString& name);
// The unit whose trimmed name equals the text; unit 2 when none or several match.
qint64 wscadEinheit(db::Database& db, const QString& einheit);

}  // namespace mivo::exchange::cad
