#pragma once

#include "sales/postcosting/Nachkalkergebnis.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace mivo::db {
class DataSession;
}
namespace mivo::output {
struct PrintContext;
}
namespace mivo::report {
class Rows;
}

// What the post-costing page reaches of its neighbours: the post-costing routine and its forms
// (manual values, cost details, overview), the outside time imports, the period dialog and the
// spreadsheet export. Registered by the program; a missing one says in German that it is not
// available and changes nothing.
namespace mivo::sales::postcosting {

// The overview `nachkalküb` of a document or a position. With `drucken` it prints without
// showing, as the first report of the set in `druck`.
struct Uebersichtaufruf {
    qint64 naufid = 0;
    qint64 nposid = 0;
    Decimal erloes;
    bool drucken = false;
    QDate dvon, dbis;
    QString posnr, produkt;
};

// The period dialog `zeitraum` with the post-costing's four check boxes and the sort choice.
struct Zeitraumfrage {
    QDate dvon, dbis;
    bool l1 = true, l2 = true, l3 = true, l4 = false;
};
struct Zeitraumantwort {
    QDate dvon, dbis;
    bool l1 = false, l2 = false, l3 = false, l4 = false;
    int nOrder = 1;  // 1 "Nach Datum sortieren", 2 "Nach Name sortieren"
};

struct NachkalkDienste {
    // `nachkalk`: the post-costing of a document or one of its positions; nullopt when it
    // failed (it has told the user).
    std::function<std::optional<NachkalkErgebnis>(db::DataSession& session, const NachkalkAufruf& aufruf)> nachkalk;
    // `istvorgaben`: manual values of the document (nstatus 1 actual, 2 target).
    std::function<void(qint64 nid, int nstatus, qint64 npos)> istvorgaben;
    // `nachkalkdetails`: shows the cost lines (delivered purchase lines when `geliefert`).
    std::function<void(const std::vector<Kostenzeile>& zeilen, bool geliefert)> nachkalkdetails;
    std::function<void(const Uebersichtaufruf& aufruf, output::PrintContext& druck)> nachkalkueb;
    // Booked times of the document number from the outside production and time system, and from
    // the outside time recording.
    std::function<void(const QString& auftragsnr)> velmorabde2;
    std::function<void(const QString& auftragsnr)> azebde;
    std::function<std::optional<Zeitraumantwort>(const Zeitraumfrage& frage)> zeitraum;
    // `excel_export`: one list into a workbook the export asks the file for, shown afterwards.
    std::function<void(const report::Rows& liste)> excelExport;
};
void setNachkalkDienste(NachkalkDienste dienste);
const NachkalkDienste& nachkalkDienste();

// The German words for a missing service ("Die Nachkalkulation ist nicht verfügbar.").
QString dienstFehltText(const QString& dienst);
// Says it with an exclamation icon.
void dienstFehlt(const QString& dienst);

}  // namespace mivo::sales::postcosting
