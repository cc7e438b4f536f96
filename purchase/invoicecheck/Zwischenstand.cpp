/*
 * Stores an unfinished invoice check and takes it back into an open one. Writing puts the header
 * into the invoice row and then brings the cost lines in step with the ticked rows, all in one
 * transaction. Loading goes the other way for the rows only and hands back the invoice id, with
 * which rechnungLesen can fetch the header. Rows and stored lines meet through the pair of
 * position id and link; the position id is negative in the table and positive in memory. The
 * header object carries its id and its stored flag from one write to the next, and these decide
 * between update and insert.
 */
#include "purchase/invoicecheck/Zwischenstand.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "purchase/Betraege.h"
#include "purchase/invoicecheck/Rechnungspruefung.h"
#include "schema/Fields.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"

#include <QMap>
#include <QSqlQuery>

#include <cstdlib>

namespace mivo::purchase::invoicecheck {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace M = F::materf;
namespace E = F::eingangsrg;
using db::Decimal;
using db::Value;

namespace {

Decimal dz(const QVariant& v) { return stock::toDecimal(v); }
// Rounds before the value is built, so a computed amount such as 12.3456 goes to the table as
// 12.35.
Value betrag(const Decimal& d) { return Value::numeric(gerundet(d, 2), 2); }
// Trims first and cuts afterwards, so blanks in front use up none of the width. Longer text loses
// its end without a message.
QString text(const QString& t, int breite) { return t.trimmed().left(breite); }

// The order is the contract with rechnungLesen, which reads the result by position from 0
// (erg_nid) to 36 (erg_nskt2). A field added or moved here shifts the later indexes there; adding
// at the end leaves them as they are.
const char* const kKopffelder[] = {E::erg_nid,     E::erg_nart,     E::erg_nadrid,   E::erg_crgnr,    E::erg_cbelegnr, E::erg_ddatum,
                                   E::erg_ddatum2, E::erg_dbdatum,  E::erg_dnetto,   E::erg_dueber,    E::erg_nust,     E::erg_nkonid,
                                   E::erg_nkosid,  E::erg_naufid,   E::erg_ngrpid,   E::erg_nbesid,   E::erg_nperid2,  E::erg_ckostst,
                                   E::erg_ckosttr, E::erg_cbukreis, E::erg_cverwend1, E::erg_cverwend2, E::erg_cverwend3, E::erg_nrgnetto2,
                                   E::erg_nrab,    E::erg_nfracht,  E::erg_ndiff,    E::erg_nrgnetto, E::erg_nmwst,    E::erg_nrgbrutto,
                                   E::erg_nskonto1, E::erg_nskonto2, E::erg_nskb1,   E::erg_nskb2,    E::erg_ngutschrift, E::erg_nskt1,
                                   E::erg_nskt2};

// Key of a stored line: the position and the link.
using Schluessel = std::pair<qint64, qint64>;

// Maps the stored lines of the given rows to their line ids. A row with bdtid 4711 and aubid 3 is
// looked up as -4711 in the table and comes back under the key {4711, 3}, so callers can ask with
// the values of the row itself.
QMap<Schluessel, qint64> gespeicherteZeilen(db::Database& d, const std::vector<Pruefzeile>& zeilen) {
    QMap<Schluessel, qint64> out;
    QStringList ids;
    for (const Pruefzeile& z : zeilen)
        ids << QString::number(-z.bdtid);
    // Without rows the list would be an empty IN (), which is not standard SQL, so nothing is
    // asked at all.
    if (ids.isEmpty())
        return out;
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (%2) AND \"row_deleted\" = %1 ORDER BY {}", M::maf_nid, M::maf_nbdtid,
                                     M::maf_naubid, M::kTable, M::maf_nbdtid, M::maf_nid)
                             .arg(d.falseLiteral(), ids.join(u',')));
    while (q.next()) {
        const Schluessel k{-q.value(1).toLongLong(), q.value(2).toLongLong()};
        // The query is ordered by line id, so of several lines with the same key the one with the
        // lowest id counts. zwischenstandLaden picks by the same rule; the two must agree, or a
        // save would update another line than the one that was loaded.
        if (!out.contains(k))
            out.insert(k, q.value(0).toLongLong());
    }
    return out;
}

}  // namespace

// Builds the SELECT from kKopffelder and fills the header by position. Kind, document and order
// reference keep the sign they have in the table, so an interim row comes back with kind -10 or
// -11 and negative references; zwischenstandSchreiben accepts them in that form.
std::optional<Rechnungskopf> rechnungLesen(db::Database& d, qint64 ergid) {
    QStringList felder;
    for (const char* f : kKopffelder)
        felder << db::Database::quote(QString::fromUtf8(f));
    QSqlQuery q = d.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4")
                             .arg(felder.join(QStringLiteral(", ")), db::Database::quote(QString::fromUtf8(E::kTable)),
                                  db::Database::quote(QString::fromUtf8(E::erg_nid)), d.falseLiteral()),
                         {ergid});
    if (!q.next())
        return std::nullopt;
    const auto v = [&q](int i) { return q.value(i); };
    const auto t = [&q](int i) { return q.value(i).toString().trimmed(); };
    const auto dt = [&q](int i) { return db::fromVariant(q.value(i)).toDate(); };
    Rechnungskopf k;
    k.ergid = v(0).toLongLong();
    // Marks the header as coming from the table, so that the next rechnungSchreiben tries an
    // update of this id before it inserts.
    k.gespeichert = true;
    k.art = v(1).toInt();
    k.adrid = v(2).toLongLong();
    k.crgnr = t(3);
    k.cbelegnr = t(4);
    k.ddatum = dt(5);
    k.ddatum2 = dt(6);
    k.dbdatum = dt(7);
    k.dnetto = dt(8);
    k.dueber = dt(9);
    k.nust = v(10).toLongLong();
    k.nkonid = v(11).toLongLong();
    k.nkosid = v(12).toLongLong();
    k.naufid = v(13).toLongLong();
    k.ngrpid = v(14).toLongLong();
    k.nbesid = v(15).toLongLong();
    k.nperid2 = v(16).toLongLong();
    k.ckostst = t(17);
    k.ckosttr = t(18);
    k.cbukreis = t(19);
    k.cverwend1 = t(20);
    k.cverwend2 = t(21);
    k.cverwend3 = t(22);
    k.nrgnetto2 = dz(v(23));
    k.nrab = dz(v(24));
    k.nfracht = dz(v(25));
    k.ndiff = dz(v(26));
    k.nrgnetto = dz(v(27));
    k.nmwst = dz(v(28));
    k.nrgbrutto = dz(v(29));
    k.nskonto1 = dz(v(30));
    k.nskonto2 = dz(v(31));
    k.nskb1 = dz(v(32));
    k.nskb2 = dz(v(33));
    k.ngutschrift = dz(v(34));
    k.nskt1 = v(35).toInt();
    k.nskt2 = v(36).toInt();
    return k;
}

// Writes art, nbesid and naufid as passed, not the values in k, and leaves those three in k
// untouched. What does change in k is the id and the stored flag after an insert, so a second call
// with the same header finds its own row again.
qint64 rechnungSchreiben(db::DataSession& session, Rechnungskopf& k, int art, qint64 nbesid, qint64 naufid) {
    const stock::FieldValues werte{{E::erg_nart, Value(qint64(art))},
                                   {E::erg_nadrid, Value(k.adrid)},
                                   {E::erg_crgnr, Value(text(k.crgnr, 20))},
                                   {E::erg_cbelegnr, Value(text(k.cbelegnr, 10))},
                                   {E::erg_ddatum, Value(k.ddatum)},
                                   {E::erg_ddatum2, Value(k.ddatum2)},
                                   {E::erg_dbdatum, Value(k.dbdatum)},
                                   {E::erg_dnetto, Value(k.dnetto)},
                                   {E::erg_dueber, Value(k.dueber)},
                                   {E::erg_nust, Value(k.nust)},
                                   {E::erg_nkonid, Value(k.nkonid)},
                                   {E::erg_nkosid, Value(k.nkosid)},
                                   {E::erg_naufid, Value(naufid)},
                                   {E::erg_ngrpid, Value(k.ngrpid)},
                                   {E::erg_nbesid, Value(nbesid)},
                                   {E::erg_nperid2, Value(k.nperid2)},
                                   {E::erg_ckostst, Value(text(k.ckostst, 10))},
                                   {E::erg_ckosttr, Value(text(k.ckosttr, 10))},
                                   {E::erg_cbukreis, Value(text(k.cbukreis, 2))},
                                   {E::erg_cverwend1, Value(text(k.cverwend1, 27))},
                                   {E::erg_cverwend2, Value(text(k.cverwend2, 27))},
                                   {E::erg_cverwend3, Value(text(k.cverwend3, 27))},
                                   {E::erg_nrgnetto2, betrag(k.nrgnetto2)},
                                   {E::erg_nrab, betrag(k.nrab)},
                                   {E::erg_nfracht, betrag(k.nfracht)},
                                   {E::erg_ndiff, betrag(k.ndiff)},
                                   {E::erg_nrgnetto, betrag(k.nrgnetto)},
                                   {E::erg_nmwst, betrag(k.nmwst)},
                                   {E::erg_nrgbrutto, betrag(k.nrgbrutto)},
                                   {E::erg_nskonto1, betrag(k.nskonto1)},
                                   {E::erg_nskonto2, betrag(k.nskonto2)},
                                   {E::erg_nskb1, betrag(k.nskb1)},
                                   {E::erg_nskb2, betrag(k.nskb2)},
                                   {E::erg_nskt1, Value(qint64(k.nskt1))},
                                   {E::erg_nskt2, Value(qint64(k.nskt2))}};
    // An update that changes nothing writes no row, so the row's existence is asked for itself.
    db::Database& d = session.database();
    // The flag alone is not enough: after an insert that was rolled back, k still says it is
    // stored while the table has no such row. The count is then 0 and the row is inserted again.
    if (k.gespeichert && d.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", E::kTable, E::erg_nid), {k.ergid}).toInt() > 0) {
        stock::updateRow(session, E::kTable, E::erg_nid, k.ergid, werte);
        return k.ergid;
    }
    stock::FieldValues neu = werte;
    // A header that already has an id keeps it when inserted again; with id 0 the field is left
    // out and insertRow supplies the id.
    if (k.ergid != 0)
        neu.push_back({E::erg_nid, Value(k.ergid)});
    k.ergid = stock::insertRow(session, E::kTable, neu);
    k.gespeichert = true;
    return k.ergid;
}

// Runs the header first because the lines need its invoice id, then goes through the rows once.
// The header is written even when no row is ticked. An exception on the way leaves before the
// commit, so header and lines are stored together or not at all.
void zwischenstandSchreiben(db::Database& d, Rechnungspruefung& p, int user) {
    db::DataSession session(d);
    frame::attachStandardHooks(session, user);
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    Rechnungskopf& k = p.kopf();
    // Kind 0 becomes -10 and kind 1 becomes -11, while a kind that is already negative stays.
    // Together with the negated absolute values of the references below, this lets a loaded state
    // be saved again without its signs flipping back: 55 and -55 are both written as -55.
    const int art = k.art >= 0 ? -(10 + k.art) : k.art;
    const qint64 ergid = rechnungSchreiben(session, k, art, -std::abs(k.nbesid), -std::abs(k.naufid));
    const QMap<Schluessel, qint64> gespeichert = gespeicherteZeilen(d, p.zeilen());
    for (const Pruefzeile& z : p.zeilen()) {
        // QMap::value gives 0 for a missing key, so 0 stands for a row without a stored line.
        const qint64 vorhanden = gespeichert.value({z.bdtid, z.aubid});
        if (!z.geprueft) {
            if (vorhanden != 0)
                session.deleteWhere(QString::fromUtf8(M::kTable), db::sqlText(u"{} = ?", M::maf_nid), {vorhanden});
            continue;
        }
        // Prices and surcharges are kept with four decimals, quantities with three, the other
        // figures with two. Of the VAT only the id is stored; loading looks the rate up again.
        stock::FieldValues werte{{M::maf_nergid, Value(ergid)},
                                 {M::maf_nbdtid, Value(-z.bdtid)},
                                 {M::maf_naubid, Value(z.aubid)},
                                 {M::maf_npreiso, Value::numeric(gerundet(z.preis, 4), 4)},
                                 {M::maf_nrab, betrag(z.rabatt)},
                                 {M::maf_ntz, betrag(z.tz)},
                                 {M::maf_ntza, Value::numeric(gerundet(z.zuschlag1, 4), 4)},
                                 {M::maf_ntzb, Value::numeric(gerundet(z.zuschlag2, 4), 4)},
                                 {M::maf_nmenge, Value::numeric(gerundet(z.menge, 3), 3)},
                                 {M::maf_cregnr, Value(text(z.rechnung, 20))},
                                 {M::maf_ckostst, Value(text(z.kostenstelle, 10))},
                                 {M::maf_ckto, Value(text(z.aufwandskonto, 10))},
                                 {M::maf_cbukreis, Value(text(z.buchungskreis, 2))},
                                 {M::maf_nust, Value(z.ust)}};
        // The second discount belongs to checks over several documents. For a single document the
        // field is left out of the write, so an update does not touch what the line holds there.
        if (p.mehrere())
            werte.push_back({M::maf_nkalk3, betrag(z.rabatt2)});
        if (vorhanden != 0)
            stock::updateRow(session, M::kTable, M::maf_nid, vorhanden, werte);
        else
            stock::insertRow(session, M::kTable, werte);
    }
    tx.commit();
}

// Collects the stored lines first and then walks the rows of the check, so a line without a
// matching row is ignored and a row without a line keeps the state it was opened with. The header
// is not read here.
qint64 zwischenstandLaden(db::Database& d, Rechnungspruefung& p) {
    QStringList ids;
    for (const Pruefzeile& z : p.zeilen())
        ids << QString::number(-z.bdtid);
    if (ids.isEmpty())
        return 0;
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (%2) "
                                     u"AND \"row_deleted\" = %1 ORDER BY {}",
                                     M::maf_nbdtid, M::maf_naubid, M::maf_nergid, M::maf_npreiso, M::maf_nrab, M::maf_ntz, M::maf_ntza,
                                     M::maf_ntzb, M::maf_nmenge, M::maf_cregnr, M::maf_ckostst, M::maf_ckto, M::maf_cbukreis, M::maf_nust,
                                     M::maf_nkalk3, M::kTable, M::maf_nbdtid, M::maf_nid)
                             .arg(d.falseLiteral(), ids.join(u',')));
    struct Zeile {
        qint64 ergid;
        std::vector<QVariant> v;
    };
    QMap<Schluessel, Zeile> gefunden;
    while (q.next()) {
        const Schluessel k{-q.value(0).toLongLong(), q.value(1).toLongLong()};
        if (gefunden.contains(k))
            continue;
        Zeile z{q.value(2).toLongLong(), {}};
        // Columns 3 to 14 move to indexes 0 to 11 of v: the price is v[0], the VAT id v[10], the
        // second discount v[11]. A change to the SELECT has to be followed both here and in the
        // assignments below.
        for (int i = 3; i <= 14; ++i)
            z.v.push_back(q.value(i));
        gefunden.insert(k, z);
    }
    qint64 ergid = 0;
    for (int i = 0; i < int(p.zeilen().size()); ++i) {
        Pruefzeile& z = p.zeilen()[std::size_t(i)];
        const auto it = gefunden.constFind({z.bdtid, z.aubid});
        if (it == gefunden.constEnd())
            continue;
        // The id comes from the first row in the order of the check that has a line, not from the
        // lowest line id. Later rows do not change it.
        if (ergid == 0)
            ergid = it->ergid;
        const std::vector<QVariant>& v = it->v;
        z.geprueft = true;
        z.preis = dz(v[0]);
        z.rabatt = dz(v[1]);
        z.tz = dz(v[2]);
        z.zuschlag1 = dz(v[3]);
        z.zuschlag2 = dz(v[4]);
        z.menge = dz(v[5]);
        z.rechnung = v[6].toString().trimmed();
        z.kostenstelle = v[7].toString().trimmed();
        z.aufwandskonto = v[8].toString().trimmed();
        z.buchungskreis = v[9].toString().trimmed();
        z.ust = v[10].toLongLong();
        // An id without a known rate leaves the percentage the row already had.
        if (const std::optional<Ustsatz> s = p.ustsatz(z.ust))
            z.mwst = s->satz;
        if (p.mehrere())
            z.rabatt2 = dz(v[11]);
        // Called after the values are in place, and with true so that only this row is recomputed.
        // The full call would also make a proposal and recompute header sums, VAT and cash
        // discount while the rows are still being restored.
        p.checkclick(i, true);
    }
    return ergid;
}

}  // namespace mivo::purchase::invoicecheck
