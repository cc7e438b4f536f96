#include "purchase/positions/Aufteilung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "purchase/Betraege.h"
#include "purchase/positions/Auftragszuordnung.h"
#include "purchase/positions/Mengenregeln.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace L = F::auftragbestell;
namespace B = F::bestelldetails;
namespace S = F::bestell;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

db::Decimal wert(const db::Cursor& c, int row, const char* feld) { return c.value(row, c.fieldIndex(n(feld))).toDecimal(); }
qint64 id(const db::Cursor& c, int row, const char* feld) { return c.value(row, c.fieldIndex(n(feld))).toInt(); }

}  // namespace

QString mengeAnzeige(const db::Decimal& menge) { return mengeText(menge).replace(QLatin1Char('.'), QLatin1Char(',')); }

Aufteilung::Aufteilung(db::DataSession& session) : session_(session) {}

db::Cursor& Aufteilung::links() const { return *session_.cursor(n(L::kTable)); }

bool Aufteilung::oeffnen(qint64 bdtid, qint64 besid, std::optional<db::Decimal> menge) {
    db::Database& database = session_.database();
    QSqlQuery p = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", B::bdt_nmenge, B::bdt_nbesid, B::kTable, B::bdt_nid) +
                                    db::liveRows(database),
                                {bdtid});
    const bool gespeichert = p.next();
    if (besid <= 0 && gespeichert)
        besid = p.value(1).toLongLong();
    const bool beleg = bdtid > 0 && besid > 0 &&
                       database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", S::kTable, S::bes_nid) + db::liveRows(database), {besid})
                               .toInt() > 0;
    if (!beleg) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
        return false;
    }
    bdtid_ = bdtid;
    besid_ = besid;
    bestellmenge_ = menge ? *menge : gespeichert ? db::storedDecimal(p.value(0)) : db::Decimal();
    db::OpenSpec spec = db::OpenSpec::byKey(n(L::aub_nbdtid), bdtid);
    spec.order = n(L::aub_nid);
    session_.openTable(n(L::kTable), n(L::kTable), spec).first();
    return true;
}

std::vector<Zuordnungszeile> Aufteilung::zeilen() const {
    std::vector<Zuordnungszeile> out;
    const db::Cursor& c = links();
    db::Database& database = session_.database();
    for (int r = 0; r < c.rowCount(); ++r) {
        if (c.rowAt(r).deleted)
            continue;
        Zuordnungszeile z;
        z.zeile = r;
        z.aufid = id(c, r, L::aub_naufid);
        z.adtid = id(c, r, L::aub_nadtid);
        const Auftragsanzeige a = auftragsanzeige(database, z.adtid, z.aufid, 0);
        z.vorgang = a.vorgang;
        z.position = a.position;
        z.menge = wert(c, r, L::aub_nmenge);
        z.geliefert = wert(c, r, L::aub_nmenge2);
        z.berechnet = wert(c, r, L::aub_nueber);
        out.push_back(z);
    }
    return out;
}

db::Decimal Aufteilung::zugeordnet() const {
    db::Decimal summe;
    for (const Zuordnungszeile& z : zeilen())
        summe = plus(summe, z.menge);
    return summe;
}

QString Aufteilung::zuordnen(const QString& vorgang, const QString& position, std::optional<db::Decimal> menge) {
    db::Database& database = session_.database();
    const Auftragszuordnung a = auftragZuordnen(database, vorgang);
    if (!a.ok)
        return a.meldung;
    qint64 adtid = a.nadtid;
    if (!position.trimmed().isEmpty()) {
        adtid = auftragspositionZuordnen(database, a.naufid, position);
        if (adtid == 0)
            return QStringLiteral("Position nicht gefunden");
    }
    db::Cursor& c = links();
    int vorhanden = -1;
    db::Decimal andere;
    for (const Zuordnungszeile& z : zeilen()) {
        if (z.aufid == a.naufid && z.adtid == adtid)
            vorhanden = z.zeile;
        else
            andere = plus(andere, z.menge);
    }
    // Without a quantity the link takes what is still without one.
    const db::Decimal anteil = menge ? *menge : minus(bestellmenge_, andere);
    if (anteil.sign() <= 0)
        return QStringLiteral("Bitte geben Sie eine Menge ein!");
    if (vorhanden < 0) {
        c.appendWithDefaults();
        c.setValue(n(L::aub_nbdtid), db::Value(bdtid_));
        c.setValue(n(L::aub_nbesid), db::Value(besid_));
        c.setValue(n(L::aub_naufid), db::Value(a.naufid));
        c.setValue(n(L::aub_nadtid), db::Value(adtid));
    } else {
        c.go(vorhanden);
    }
    c.setValue(n(L::aub_nmenge), db::Value::numeric(anteil, 3));
    return {};
}

QString Aufteilung::entfernen(int zeile) {
    db::Cursor& c = links();
    if (zeile < 0 || zeile >= c.rowCount() || c.rowAt(zeile).deleted)
        return {};
    if (wert(c, zeile, L::aub_nmenge2).sign() > 0 || wert(c, zeile, L::aub_nueber).sign() > 0)
        return QStringLiteral("Die Zuordnung ist bereits geliefert oder berechnet und kann nicht entfernt werden.");
    c.go(zeile);
    c.markDeleted();
    return {};
}

QString Aufteilung::pruefen() const {
    const db::Decimal summe = zugeordnet();
    if (bestellmenge_ < summe)
        return QStringLiteral("Die zugeordnete Menge von %1 übersteigt die Bestellmenge von %2.").arg(mengeAnzeige(summe), mengeAnzeige(bestellmenge_));
    return {};
}

QString bedienteAuftraege(db::Database& database, qint64 bdtid) {
    QStringList zeilen;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", L::aub_naufid, L::aub_nadtid, L::aub_nmenge, L::kTable,
                                            L::aub_nbdtid) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", L::aub_nid),
                                {bdtid});
    while (q.next()) {
        const Auftragsanzeige a = auftragsanzeige(database, q.value(1).toLongLong(), q.value(0).toLongLong(), 0);
        QString zeile = a.vorgang;
        if (!a.position.isEmpty())
            zeile += QStringLiteral(" Pos ") + a.position;
        zeilen << zeile + QStringLiteral(": ") + mengeAnzeige(db::storedDecimal(q.value(2)));
    }
    return zeilen.join(QLatin1Char('\n'));
}

}  // namespace mivo::purchase::positions
