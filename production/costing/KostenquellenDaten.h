#pragma once

#include "platform/db/Value.h"
#include "production/costing/Kalkulationsbasis.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariantList>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

// What every cost source of the post-costing reads alike: the cost types and units, read once
// per call, the settings, the family's and the positions' ids and the period.
namespace mivo::production::costing::quellen {

// A cost type's name and kind (`grp_nart`); a line without an existing cost type is material.
struct Kostenart {
    QString name;
    int art = 2;
};

class Stammdaten {
public:
    explicit Stammdaten(db::Database& db);
    Kostenart kostenart(qint64 grpid) const;
    bool kostenartGibtEs(qint64 grpid) const { return arten_.contains(grpid); }
    // A unit the row names (0 names none) exists.
    bool einheitGibtEs(qint64 einid) const { return einid == 0 || einheiten_.contains(einid); }
    QString einheit(qint64 einid) const { return einheiten_.value(einid); }
    // The piece unit: the first unit of kind 4, unit 1 when there is none.
    qint64 stueck() const { return stueck_; }

private:
    QHash<qint64, Kostenart> arten_;
    QHash<qint64, QString> einheiten_;
    qint64 stueck_ = 1;
};

struct Schalter {
    bool aenderungen = false;      // switch "Änderungen Nachkalkulation"
    bool sollAlsIst = false;       // "Soll Material als Ist Material"
    bool ablager = false;          // stock postings are costed
    bool besbuchen = false;        // purchase orders are costed
    bool erbuchen = false;         // manual actual values instead of incoming invoices
    bool einzelbuchungen = false;  // workstation: "Lagerbuchungen nicht zusammenfassen"
    static Schalter lesen();
};

// One call's view of its input.
struct Kontext {
    Kontext(db::DataSession& session, const Kalkulationsbasis& basis);
    db::DataSession& session;
    db::Database& db;
    const Kalkulationsbasis& basis;
    Schalter schalter;
    Stammdaten stamm;
    QDate von, bis;
    QVariantList familie;      // auf_nid of the family
    QVariantList positionen;   // adt_nid of curpos
    QHash<qint64, QString> posnr;
    qint64 position() const { return basis.aufruf.nadtid > 0 ? basis.aufruf.nadtid : 0; }
    bool imZeitraum(const QDate& d) const { return d.isValid() && d >= von && d <= bis; }
    QString live() const;  // "row_deleted = false" literal of the engine
};

// "(?, ?, ?)" for an IN list of `anzahl` values; never called with none.
QString inListe(qsizetype anzahl);

// Reading query columns, of a QSqlQuery or of the rows zeilenDurchgehen hands.
template <typename Zeile>
Decimal dez(const Zeile& q, int i) {
    return db::fromVariant(q.value(i)).toDecimal();
}
template <typename Zeile>
QDate datum(const Zeile& q, int i) {
    return db::fromVariant(q.value(i)).toDate();
}
template <typename Zeile>
qint64 id(const Zeile& q, int i) {
    return q.value(i).toLongLong();
}
template <typename Zeile>
QString text(const Zeile& q, int i) {
    return q.value(i).toString();
}

// A part kind of the electrical parts begins with "EK".
bool elektro(const QString& teilart);

// The value of one bill-of-material line: ROUND(ROUND(qty × price, 2) × factor × (1 + factor2 %)
// + ROUND(weight × coating × qty, 2), 2); an order bill's factor of 0 counts as 1.
struct Stuecklistenzeile {
    Decimal menge, preis, kalk1, kalk4, gewicht, beschichtung;
};
Decimal zeilenwert(const Stuecklistenzeile& z, bool auftragsstueckliste);

}  // namespace mivo::production::costing::quellen
