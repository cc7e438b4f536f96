/*
 * Builds the document history of an address as named cursors in the session. One query per side
 * collects the documents, and pageumsatz copies the rows of one tab and year out of that cursor,
 * so changing tabs needs no new query except for the incoming invoices. The position functions
 * fill two cursors that match row by row and therefore share filter and order. On the way into the
 * lists, computed columns are converted to money and dates, since the engine's own typing is not
 * reliable for them.
 */
#include "masters/AdressHistorie.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <algorithm>

namespace mivo::masters {

namespace AU = mivo::fields::auftrag;
namespace UM = mivo::fields::umsatzsteuer;
namespace ZA = mivo::fields::zahlungen;
namespace BE = mivo::fields::bestell;
namespace ER = mivo::fields::eingangsrg;
namespace AT = mivo::fields::auftragdetail;
namespace BD = mivo::fields::bestelldetails;
namespace AR = mivo::fields::artikel;

namespace {

QString lebend(db::Database& db, const char* alias) {
    // Begins with AND, so it can only follow an existing condition. The same text serves in WHERE
    // and in the ON part of a join.
    return QStringLiteral(" AND %1.row_deleted = %2").arg(QString::fromLatin1(alias), db.falseLiteral());
}

// The sales documents of the address as the history lists them; `zahlungen` adds the payments.
QString umsatzSql(db::Database& db, bool zahlungen) {
    // lsumme is a constant false in each row. nbrutto adds the tax to the net value: 100 at 19 %
    // gives 119.00. The 19 also applies when the tax record is missing or deleted, as the join
    // then yields NULL.
    QString sql = db::sqlText(u"SELECT %1 AS lsumme, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, "
                              u"a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, "
                              u"ROUND(a.{} * COALESCE(u.{}, 19) / 100 + a.{}, 2) AS nbrutto",
                              AU::auf_cfaufnr, AU::auf_nid, AU::auf_nstatus, AU::auf_nust,
                              AU::auf_cbetreff, AU::auf_deing, AU::auf_dldate, AU::auf_derst, AU::auf_nwertv,
                              AU::auf_nkalk2, AU::auf_creg, AU::auf_crnr, AU::auf_drdate, AU::auf_dbudat, AU::auf_dzdatum,
                              AU::auf_nmahn, AU::auf_lber, AU::auf_lstorno, AU::auf_nrestwert, AU::auf_nwertv, UM::ums_nsatz,
                              AU::auf_nwertv)
                      .arg(db.falseLiteral());
    if (zahlungen)
        // + 0.0: a decimal column also when the first document has no payment.
        sql += db::sqlText(u", z.zahldatum, COALESCE(z.nzahlbetrag, 0) + 0.0 AS nzahlbetrag");
    // The deleted test belongs to the ON part; in WHERE it would drop documents without a live tax
    // record.
    sql += db::sqlText(u" FROM {} a LEFT JOIN {} u ON u.{} = a.{}", AU::kTable, UM::kTable, UM::ums_nid, AU::auf_nust) +
           lebend(db, "u");
    // Payments are summed per document before the join, so a document with three payments stays
    // one row. The address filter inside limits the sum to this address's documents; its
    // placeholder comes before the one of the outer WHERE, so the address must be bound twice when
    // payments are included.
    if (zahlungen)
        sql += db::sqlText(u" LEFT JOIN (SELECT p.{} AS naufid, MAX(p.{}) AS zahldatum, SUM(COALESCE(p.{}, 0)) AS nzahlbetrag "
                           u"FROM {} p JOIN {} d ON d.{} = p.{} WHERE d.{} = ?",
                           ZA::zah_naufid, ZA::zah_ddatum, ZA::zah_nbetrag, ZA::kTable, AU::kTable, AU::auf_nid,
                           ZA::zah_naufid, AU::auf_nadrid) +
               lebend(db, "p") + db::sqlText(u" GROUP BY p.{}) z ON z.naufid = a.{}", ZA::zah_naufid, AU::auf_nid);
    // A NULL in auf_lohne also excludes the document, as the comparison is then not true.
    sql += db::sqlText(u" WHERE a.{} = ? AND a.{} IN (9, 10, 11, 13, 14, 51) AND a.{} = ", AU::auf_nadrid, AU::auf_nstatus,
                       AU::auf_lohne) +
           db.falseLiteral() + lebend(db, "a");
    return sql;
}

QString einkaufSql(db::Database& db) {
    // The total is selected a second time as nbrutto, so supplier lists carry the same money
    // column as sales lists. A kind missing from this IN list leaves its tab empty.
    return db::sqlText(u"SELECT %1 AS lsumme, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{} AS nbrutto, b.{} "
                       u"FROM {} b WHERE b.{} = ? AND b.{} IN (1, 0, 5, 2, 6, 10, 11, 4, 1214)",
                       BE::bes_nextid, BE::bes_nid, BE::bes_nstatus, BE::bes_nust, BE::bes_cbetreff,
                       BE::bes_dbdate, BE::bes_derst, BE::bes_ngeswert, BE::bes_ngeswert, BE::bes_lerledigt, BE::kTable,
                       BE::bes_nadrid, BE::bes_nstatus)
               .arg(db.falseLiteral()) +
           lebend(db, "b");
}

QString eingangSql(db::Database& db) {
    return db::sqlText(u"SELECT e.* FROM {} e WHERE e.{} = ?", ER::kTable, ER::erg_nadrid) + lebend(db, "e");
}

QString posSql(db::Database& db, const char* tabelle, const char* id, const char* beleg, const char* artikel,
               const char* preis, const char* menge, const char* datum) {
    // The left join keeps positions without an article, with empty article columns. The total is
    // computed from the unrounded price: 3 pieces at 0.333 show 0.33 each but 1.00 in all. The
    // test against 0 keeps positions that belong to no document from appearing when the number
    // passed is 0.
    return db::sqlText(u"SELECT r.{} AS artikelnr, r.{} AS kurzbezeichnung, r.{} AS langname, ROUND(p.{}, 2) AS verkaufspreis, "
                       u"p.{} AS menge, ROUND(p.{} * p.{}, 2) AS gesamtpreis, p.{} AS lieferdatum FROM {} p "
                       u"LEFT JOIN {} r ON r.{} = p.{}",
                       AR::art_nnr, AR::art_ckbez, AR::art_cname, preis, menge, menge, preis, datum, tabelle, AR::kTable,
                       AR::art_nid, artikel) +
           lebend(db, "r") + db::sqlText(u" WHERE p.{} = ? AND p.{} <> 0", beleg, beleg) + lebend(db, "p") +
           db::sqlText(u" ORDER BY p.{}", id);
}

// One row per position of the document, as posSql orders them: the article to open.
QString artikelSql(db::Database& db, const char* tabelle, const char* id, const char* beleg, const char* artikel) {
    // Condition and order must stay the same as in posSql: a filter added to just one of them
    // would shift the rows, and a grid row would open the wrong article. No join is needed, since
    // the article number stands in the position itself.
    return db::sqlText(u"SELECT COALESCE(p.{}, 0) AS artid FROM {} p WHERE p.{} = ? AND p.{} <> 0", artikel, tabelle, beleg,
                       beleg) +
           lebend(db, "p") + db::sqlText(u" ORDER BY p.{}", id);
}

void curartikelFuellen(db::DataSession& session, bool einkauf, qint64 beleg) {
    // Table, id and document column must be the ones posanzeigen and posanzeigeneinkauf hand to
    // posSql.
    const QString sql = einkauf ? artikelSql(session.database(), BD::kTable, BD::bdt_nid, BD::bdt_nbesid, BD::bdt_nartid)
                                : artikelSql(session.database(), AT::kTable, AT::adt_nid, AT::adt_naufid, AT::adt_nartid2);
    session.select(QStringLiteral("curartikel"), sql, {beleg}).first();
}

// Computed and renamed columns come typed by the engine's first value (SQLite: text or real);
// the lists show them as money with two places and as dates.
struct Spaltentypen {
    // Column indexes, not names; they fit only rows with the field layout they were taken from.
    std::vector<int> betraege;
    std::vector<int> daten;
};

// Changes the field descriptions in place and returns where the named columns are, so that the
// rows can be converted without comparing names again. A name that does not occur is passed over,
// as nzahlbetrag is on the purchase side.
Spaltentypen spaltenTypisieren(std::vector<db::FieldMeta>& felder, std::initializer_list<const char16_t*> betraege,
                               std::initializer_list<const char16_t*> daten) {
    Spaltentypen t;
    for (int i = 0; i < int(felder.size()); ++i) {
        db::FieldMeta& f = felder[std::size_t(i)];
        if (std::any_of(betraege.begin(), betraege.end(), [&](const char16_t* n) { return f.name == QStringView(n); })) {
            f.type = db::FieldType::Numeric;
            f.width = 14;
            f.decimals = 2;
            t.betraege.push_back(i);
        } else if (std::any_of(daten.begin(), daten.end(), [&](const char16_t* n) { return f.name == QStringView(n); })) {
            f.type = db::FieldType::Date;
            t.daten.push_back(i);
        }
    }
    return t;
}

// Brings the values of one row in line with the types spaltenTypisieren gave the fields; the row
// must already hold its data.
void zeileTypisieren(db::CursorRow& zeile, const Spaltentypen& t) {
    for (int i : t.betraege)
        zeile.values[std::size_t(i)] = db::Value::numeric(zeile.values[std::size_t(i)].toDouble(), 2);
    for (int i : t.daten) {
        const db::Value& d = zeile.values[std::size_t(i)];
        // Text such as "2025-03-05 10:30:00" is cut to its first ten characters and read as an ISO
        // date; text that does not parse gives an invalid date. The new value is complete before
        // it replaces the one d refers to.
        zeile.values[std::size_t(i)] =
            db::Value(d.type() == db::FieldType::Character ? QDate::fromString(d.toString().left(10), Qt::ISODate) : d.toDate());
    }
}

// The positions of one document under the list's own column names, typed for the grid.
db::Cursor& positionenLesen(db::DataSession& session, const QString& sql, qint64 beleg) {
    // The query goes into an intermediate cursor because the field types must be corrected before
    // "curPOS" is created.
    const QString roh = QStringLiteral("curPOS_gelesen");
    db::Cursor& quelle = session.select(roh, sql, {beleg});
    // A copy, so the corrected types do not touch the cursor being read.
    std::vector<db::FieldMeta> felder = quelle.fields();
    const Spaltentypen t = spaltenTypisieren(felder, {u"verkaufspreis", u"gesamtpreis"}, {u"lieferdatum"});
    db::Cursor& pos = session.createCursor(QStringLiteral("curPOS"), felder);
    for (int z = 0; z < quelle.rowCount(); ++z) {
        pos.appendRow(false, false);
        db::CursorRow& zeile = pos.rowAt(pos.rowCount() - 1);
        // The copy replaces the whole row, so the conversion has to come after it.
        zeile = quelle.rowAt(z);
        zeileTypisieren(zeile, t);
    }
    // Only now, as quelle refers to this cursor throughout the loop.
    session.close(roh);
    pos.first();
    return pos;
}

}  // namespace

// The order here is the tab order, and pageumsatz finds a tab by its place, counted from 1. Each
// kind must also be in the IN list of umsatzSql.
const QVector<HistorieReiter>& vertriebReiter() {
    static const QVector<HistorieReiter> r = {
        {9, QStringLiteral("9"), QStringLiteral("Anfragen")},          {10, QStringLiteral("10"), QStringLiteral("Angebote")},
        {11, QStringLiteral("11"), QStringLiteral("Aufträge")},        {14, QStringLiteral("14"), QStringLiteral("Lieferscheine")},
        {13, QStringLiteral("13"), QStringLiteral("Rechnungen")},      {51, QStringLiteral("51"), QStringLiteral("Gutschriften")}};
    return r;
}

// The entry with -1 must stay in fifth place, where kEingangsReiter expects it; an entry inserted
// before it means changing that constant too. The -1 is no document kind, as these rows come from
// another table.
const QVector<HistorieReiter>& einkaufReiter() {
    static const QVector<HistorieReiter> r = {
        {1, QStringLiteral("1"), QStringLiteral("Preisanfragen")},
        {0, QStringLiteral("0"), QStringLiteral("Bestellungen")},
        {5, QStringLiteral("5"), QStringLiteral("Abrufe")},
        {2, QStringLiteral("2"), QStringLiteral("Rücksendungen")},
        {-1, QStringLiteral("eingang"), QStringLiteral("Eingangsrechnungen")},
        {6, QStringLiteral("6"), QStringLiteral("Beistellungen")},
        {10, QStringLiteral("10"), QStringLiteral("Materialanforderungen")},
        {11, QStringLiteral("11"), QStringLiteral("Materialanfragen")},
        {4, QStringLiteral("4"), QStringLiteral("Lageranforderungen")},
        {1214, QStringLiteral("1214"), QStringLiteral("Weitere")}};
    return r;
}

db::Cursor& curUmsatzFuellen(db::DataSession& session, qint64 adresse) {
    // The address is bound once for the payments subquery and once for the documents. The
    // descending id settles the order of documents with the same creation value.
    return session.select(QStringLiteral("curUmsatz"),
                          umsatzSql(session.database(), true) +
                              db::sqlText(u" ORDER BY a.{} DESC, a.{} DESC", AU::auf_derst, AU::auf_nid),
                          {adresse, adresse});
}

db::Cursor& curEinkaufAllFuellen(db::DataSession& session, qint64 adresse) {
    return session.select(QStringLiteral("curEinkaufAll"),
                          einkaufSql(session.database()) +
                              db::sqlText(u" ORDER BY b.{} DESC, b.{} DESC", BE::bes_derst, BE::bes_nid),
                          {adresse});
}

db::Cursor& curEinkaufFuellen(db::DataSession& session, qint64 adresse) {
    return session.select(QStringLiteral("curEinkauf"),
                          eingangSql(session.database()) +
                              db::sqlText(u" ORDER BY e.{} DESC, e.{} DESC", ER::erg_ddatum, ER::erg_nid),
                          {adresse});
}

db::Cursor& pageumsatz(db::DataSession& session, qint64 adresse, bool einkauf, int index, std::optional<int> jahr) {
    const QVector<HistorieReiter>& reiter = einkauf ? einkaufReiter() : vertriebReiter();
    // index must lie between 1 and the number of tabs; the overview, index 0, has no entry.
    const HistorieReiter& r = reiter.at(index - 1);
    // Sales tab 3 has the tag "11" and fills "curumsatz11".
    const QString alias = (einkauf ? QStringLiteral("cureinkauf") : QStringLiteral("curumsatz")) + r.tag;
    // The incoming invoices are read anew on each call; the other tabs take their rows from the
    // side's cursor as it was built at the activation.
    const bool eingang = einkauf && index == kEingangsReiter;
    const QString basis = einkauf ? QStringLiteral("curEinkaufAll") : QStringLiteral("curUmsatz");
    // An open side cursor is used as it is, without a check that it belongs to adresse. After a
    // change of address the caller must first refill it, or the tabs show the previous address's
    // documents.
    const db::Cursor& quelle = eingang                   ? curEinkaufFuellen(session, adresse)
                               : session.isOpen(basis) ? *session.cursor(basis)
                               : einkauf               ? curEinkaufAllFuellen(session, adresse)
                                                       : curUmsatzFuellen(session, adresse);
    // -1 switches off the kind test below, since all incoming invoices belong to the one tab.
    const int fArt = eingang ? -1 : quelle.fieldIndex(QString::fromLatin1(einkauf ? BE::bes_nstatus : AU::auf_nstatus));
    // The year counts by invoice date for incoming invoices and by creation for all other
    // documents.
    const int fJahr = quelle.fieldIndex(QString::fromLatin1(eingang ? ER::erg_ddatum : einkauf ? BE::bes_derst : AU::auf_derst));
    const auto imJahr = [&](int z) {
        const db::Value v = quelle.value(z, fJahr);
        // Reads *jahr unchecked, so it may be called only when a year is given; the loop tests
        // jahr first.
        return (v.type() == db::FieldType::Date ? v.toDate() : v.toDateTime().date()).year() == *jahr;
    };
    // The computed columns come typed by the engine's first value; the list shows them as money
    // and as a date.
    std::vector<db::FieldMeta> felder = quelle.fields();
    const Spaltentypen typen = spaltenTypisieren(felder, {u"nbrutto", u"nzahlbetrag"}, {u"zahldatum"});
    db::Cursor& liste = session.createCursor(alias, felder);
    for (int z = 0; z < quelle.rowCount(); ++z) {
        // For sales tab 3 and the year 2024 this keeps rows of kind 11 created in 2024; without a
        // year the kind alone decides.
        if ((fArt >= 0 && quelle.value(z, fArt).toInt() != r.art) || (jahr && !imJahr(z)))
            continue;
        // Same fields: the row is taken over as read, nothing pending.
        liste.appendRow(false, false);
        db::CursorRow& zeile = liste.rowAt(liste.rowCount() - 1);
        zeile = quelle.rowAt(z);
        // Must follow the copy, which brings in the values as the engine typed them.
        zeileTypisieren(zeile, typen);
    }
    liste.first();
    return liste;
}

db::Cursor& posanzeigen(db::DataSession& session, qint64 aufid) {
    // Filled from the same document number as the positions, so both cursors change together and
    // their rows keep matching.
    curartikelFuellen(session, false, aufid);
    return positionenLesen(session,
                           posSql(session.database(), AT::kTable, AT::adt_nid, AT::adt_naufid, AT::adt_nartid2, AT::adt_nvk,
                                  AT::adt_nmenge, AT::adt_dldate),
                           aufid);
}

// The purchase counterpart of posanzeigen: the same two steps and the same result columns, read
// from the supplier positions with their own price, quantity and date columns.
db::Cursor& posanzeigeneinkauf(db::DataSession& session, qint64 besid) {
    curartikelFuellen(session, true, besid);
    return positionenLesen(session,
                           posSql(session.database(), BD::kTable, BD::bdt_nid, BD::bdt_nbesid, BD::bdt_nartid, BD::bdt_npreis,
                                  BD::bdt_nmenge, BD::bdt_dldate),
                           besid);
}

}  // namespace mivo::masters
