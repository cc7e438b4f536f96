/*
 * Lists documents or their positions with planned and actual cost figures, for a report or a
 * spreadsheet. The document ids are chosen first, from a single id, the caller's list or a search,
 * and then narrowed to a plant if one is given. Rows with the master data are appended to a
 * session cursor; a second pass runs the post-costing for each row and writes the figures into it.
 * Printing and exporting both start with this calculation, read the cursor and close it
 * afterwards.
 */
#include "production/calc/Vorkalkulation.h"

#include "frame/core/AppEvents.h"
#include "frame/errors/UserError.h"
#include "platform/office/Arbeitsmappe.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "production/calc/Rechnen.h"
#include "production/costing/Nachkalk.h"
#include "purchase/lists/Listenzeilen.h"
#include "sales/receivables/Rechnungsausgang.h"
#include "schema/Fields.h"

#include <set>

namespace mivo::production::calc {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace nk = mivo::sales::postcosting;
using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The `auf_nstatus` values the search by period admits. A single document or the caller's list is
// taken without this check.
constexpr int kAnfrage = 9, kAngebot = 10;

// The result figures of the post-costing the list carries, by column name.
struct Kennzahl {
    const char* name;
    // Pointer to the member of the sums that belongs to the column.
    Decimal nk::Summen::*wert;
};
// Serves both the creation of the columns and their filling, so a new entry here gives the list a
// column and its figure together. The names must stay distinct from the other columns of the list.
const Kennzahl kKennzahlen[] = {
    {"nsollzeit", &nk::Summen::nsollzeit},   {"nistzeit", &nk::Summen::nistzeit},     {"nsolllohn", &nk::Summen::nsolllohn},
    {"nistlohn", &nk::Summen::nistlohn},     {"nsollzeit2", &nk::Summen::nsollzeit2}, {"nistzeit2", &nk::Summen::nistzeit2},
    {"nsolllohn2", &nk::Summen::nsolllohn2}, {"nistlohn2", &nk::Summen::nistlohn2},   {"nsollmat", &nk::Summen::nsollmat},
    {"nistmat", &nk::Summen::nistmat},       {"nsollmasch", &nk::Summen::nsollmasch}, {"nistmasch", &nk::Summen::nistmasch},
    {"nsollrueck", &nk::Summen::nsollrueck}, {"nistrueck", &nk::Summen::nistrueck},   {"nsollfremd", &nk::Summen::nsollfremd},
    {"nistfremd", &nk::Summen::nistfremd},   {"nsollsonst", &nk::Summen::nsollsonst}, {"nistsonst", &nk::Summen::nistsonst},
};

db::FieldMeta spalte(const QString& name, db::FieldType typ, int breite = 0, int stellen = 0) {
    db::FieldMeta m;
    m.name = name;
    m.type = typ;
    m.width = breite;
    m.decimals = stellen;
    return m;
}
// Two decimals, matching the rounding with `r2` before amounts are stored.
db::FieldMeta betrag(const QString& name) { return spalte(name, db::FieldType::Numeric, 16, 2); }

// Besides the visible columns the list carries the document and position ids, which the costing
// pass reads back to know what to calculate for a row.
std::vector<db::FieldMeta> listenspalten() {
    using T = db::FieldType;
    std::vector<db::FieldMeta> s{spalte(n(A::auf_cfaufnr), T::Character, 20), spalte(n(A::auf_cbetreff), T::Memo),
                                 betrag(n(A::auf_nwert)),                       spalte(n(P::adt_npos), T::Character, 30),
                                 spalte(n(P::adt_mpos), T::Memo),               spalte(n(F::adresse::adr_cmatch), T::Character, 80),
                                 betrag(n(A::auf_ngrad)),                       spalte(n(A::auf_nstatus), T::Integer),
                                 betrag(QStringLiteral("gewicht"))};
    for (const Kennzahl& k : kKennzahlen)
        s.push_back(betrag(n(k.name)));
    for (const char* name : {"kost_kalk", "kost_ist"})
        s.push_back(betrag(n(name)));
    s.push_back(spalte(n(A::auf_nid), T::Integer));
    s.push_back(spalte(n(P::adt_nid), T::Integer));
    s.push_back(betrag(QStringLiteral("kost_diff")));
    s.push_back(betrag(QStringLiteral("kost_proz")));
    return s;
}

// The documents of the caller's list, every row in its order.
std::vector<qint64> listenBelege(db::DataSession& session) {
    std::vector<qint64> ids;
    const db::Cursor* erg = session.cursor(QStringLiteral("curerg"));
    // A missing cursor, or one without the id column, gives an empty selection and so an empty
    // list, not an error.
    if (!erg)
        return ids;
    const int f = erg->fieldIndex(QStringLiteral("interne_id"));
    if (f < 0)
        return ids;
    for (int r = 0; r < erg->rowCount(); ++r)
        ids.push_back(erg->value(r, f).toInt());
    return ids;
}

// Searches by entry date `auf_deing`, both ends of the period included, in the order of the ids.
std::vector<qint64> anfragenUndAngebote(db::DataSession& session, const VorkalkAuswahl& a, const QDate& heute) {
    db::Database& d = session.database();
    const sales::listen::Zeitraum z = vorkalkZeitraum(a, heute);
    QString sql = db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (%2, %3) AND {} BETWEEN ? AND ?", A::auf_nid,
                              A::kTable, A::auf_nstatus, A::auf_deing)
                      .arg(d.falseLiteral())
                      .arg(kAnfrage)
                      .arg(kAngebot);
    QVariantList p{z.von, z.bis};
    // Customer 0 means all customers. The value is appended after the two dates because its
    // placeholder comes last in the statement.
    if (a.kunde != 0) {
        sql += db::sqlText(u" AND {} = ?", A::auf_nadrid);
        p << a.kunde;
    }
    sql += db::sqlText(u" ORDER BY {}", A::auf_nid);
    std::vector<qint64> ids;
    const QString alias = QStringLiteral("curvorkalk_belege");
    const db::Cursor& c = session.select(alias, sql, p);
    for (int r = 0; r < c.rowCount(); ++r)
        ids.push_back(c.value(r, 0).toInt());
    session.close(alias);
    return ids;
}

// The documents filed under their own kind in a folder of the plant, each once, by number.
std::vector<qint64> imWerk(db::DataSession& session, const std::vector<qint64>& ids, qint64 werk) {
    namespace Z = F::katzuordnung;
    namespace K = F::kategorien;
    std::vector<qint64> aus;
    // Without ids the IN list would be empty, which is not valid SQL.
    if (ids.empty())
        return aus;
    db::Database& d = session.database();
    QStringList marken;
    // The plant is bound first because its placeholder stands before those of the IN list.
    QVariantList p{werk};
    // The set removes duplicates, which the caller's list may contain: 4, 7, 4 becomes two
    // placeholders with the values 4 and 7.
    for (qint64 id : std::set<qint64>(ids.begin(), ids.end())) {
        marken << QStringLiteral("?");
        p << id;
    }
    // EXISTS instead of a join keeps a document single even if it lies in several folders of the
    // plant. The assignment must match both id and status, since `akt_nzuord` alone does not tell
    // the kind of document. The result is sorted by document number, so the order of the incoming
    // ids is lost.
    const QString sql =
        db::sqlText(u"SELECT a.{} FROM {} a WHERE a.\"row_deleted\" = %1 AND EXISTS (SELECT 1 FROM {} z JOIN {} k ON k.{} = z.{} "
                    u"AND k.\"row_deleted\" = %1 WHERE z.\"row_deleted\" = %1 AND z.{} = a.{} AND z.{} = a.{} AND k.{} = ?) "
                    u"AND a.{} IN (%2) ORDER BY a.{}, a.{}",
                    A::auf_nid, A::kTable, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, A::auf_nid, Z::akt_nstatus,
                    A::auf_nstatus, K::kat_nwerid, A::auf_nid, A::auf_cfaufnr, A::auf_nid)
            .arg(d.falseLiteral())
            .arg(marken.join(u','));
    const QString alias = QStringLiteral("curvorkalk_werk");
    const db::Cursor& c = session.select(alias, sql, p);
    for (int r = 0; r < c.rowCount(); ++r)
        aus.push_back(c.value(r, 0).toInt());
    session.close(alias);
    return aus;
}

// The row of one document (position 0) or of each of its positions, figures still 0.
void zeilenAnlegen(db::DataSession& session, db::Cursor& liste, qint64 beleg, bool proPosition) {
    namespace Ad = F::adresse;
    db::Database& d = session.database();
    const QString kopfAlias = QStringLiteral("curvorkalk_kopf");
    // The customer's row_deleted test belongs to the join condition: in the WHERE clause it would
    // drop documents without a live customer, which are now listed with an empty name.
    const db::Cursor& kopf = session.select(
        kopfAlias,
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, COALESCE(r.{}, '') FROM {} a LEFT JOIN {} r ON r.{} = a.{} AND "
                    u"r.\"row_deleted\" = %1 WHERE a.{} = ? AND a.\"row_deleted\" = %1",
                    A::auf_cfaufnr, A::auf_cbetreff, A::auf_nwert, A::auf_ngrad, A::auf_nstatus, Ad::adr_cmatch, A::kTable, Ad::kTable,
                    Ad::adr_nid, A::auf_nadrid, A::auf_nid)
            .arg(d.falseLiteral()),
        {beleg});
    // An id from the caller may point to a deleted or unknown document; it gets no row.
    if (kopf.rowCount() == 0) {
        session.close(kopfAlias);
        return;
    }
    // The values are copied out so that the head cursor can be closed before the positions are
    // read.
    const std::vector<db::Value> k = kopf.rowAt(0).values;
    session.close(kopfAlias);
    const QString posAlias = QStringLiteral("curvorkalk_pos");
    const db::Cursor& pos = session.select(
        posAlias,
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", P::adt_nid, P::adt_npos,
                    P::adt_mpos, P::adt_nmenge, P::adt_nvk, P::adt_ngew, P::kTable, P::adt_naufid, P::adt_nid)
            .arg(d.falseLiteral()),
        {beleg});
    // Appends a row with the columns common to both modes. Position columns stay unset here, and
    // the cost figures follow in the costing pass.
    const auto neueZeile = [&]() {
        liste.append();
        liste.setValue(n(A::auf_cfaufnr), db::Value(k[0].toString()));
        liste.setValue(n(A::auf_cbetreff), db::Value(k[1].toString()));
        liste.setValue(n(A::auf_nwert), db::Value(r2(k[2].toDecimal())));
        liste.setValue(n(F::adresse::adr_cmatch), db::Value(k[5].toString()));
        liste.setValue(n(A::auf_ngrad), db::Value(r2(k[3].toDecimal())));
        liste.setValue(n(A::auf_nstatus), db::Value(k[4].toInt()));
        liste.setValue(n(A::auf_nid), db::Value(beleg));
    };
    // A document without positions still gets its one row here, with weight 0, whereas the mode
    // per position gives it none.
    if (!proPosition) {
        Decimal gewicht;
        // Each position's weight is rounded before it is added, so the total equals the sum of the
        // weights listed per position: 3 x 1.335 and 2 x 0.333 give 4.01 + 0.67 = 4.68, not 4.67.
        for (int r = 0; r < pos.rowCount(); ++r)
            gewicht = plus(gewicht, r2(mal(pos.value(r, 3).toDecimal(), pos.value(r, 5).toDecimal())));
        neueZeile();
        liste.setValue(QStringLiteral("gewicht"), db::Value(r2(gewicht)));
    } else {
        for (int r = 0; r < pos.rowCount(); ++r) {
            neueZeile();
            const QString text = pos.value(r, 2).toString();
            // Replaces the document's subject, just set by `neueZeile`, with the position's text;
            // the next line likewise replaces the document's value with quantity times `adt_nvk`.
            liste.setValue(n(A::auf_cbetreff), db::Value(text));
            liste.setValue(n(A::auf_nwert), db::Value(r2(mal(pos.value(r, 3).toDecimal(), pos.value(r, 4).toDecimal()))));
            liste.setValue(n(P::adt_npos), db::Value(pos.value(r, 1).toString()));
            liste.setValue(n(P::adt_mpos), db::Value(text));
            liste.setValue(QStringLiteral("gewicht"), db::Value(r2(mal(pos.value(r, 3).toDecimal(), pos.value(r, 5).toDecimal()))));
            liste.setValue(n(P::adt_nid), db::Value(pos.value(r, 0).toInt()));
        }
    }
    session.close(posAlias);
}

// Writes into the current row of the list, so the caller must have moved to it. The two totals are
// set apart from the table because their columns are named differently from the members.
void kennzahlenSetzen(db::Cursor& liste, const nk::Summen& s) {
    for (const Kennzahl& k : kKennzahlen)
        liste.setValue(n(k.name), db::Value(r2(s.*k.wert)));
    liste.setValue(QStringLiteral("kost_ist"), db::Value(r2(s.nkostgesamt)));
    liste.setValue(QStringLiteral("kost_kalk"), db::Value(r2(s.nkostgesamt_soll)));
}

}  // namespace

// Used for the search and for the printed date line alike, so both show the same period. Without
// the date filter it ends at `heute`, which leaves out documents entered with a later date.
sales::listen::Zeitraum vorkalkZeitraum(const VorkalkAuswahl& auswahl, const QDate& heute) {
    if (auswahl.datumFiltern)
        return auswahl.zeitraum;
    return {QDate(1900, 1, 1), heute};
}

// Deviation of the actual from the calculated cost in percent: 200 calculated and 250 actual give
// (250 / 200 - 1) x 100 = 25.00, and 150 actual gives -25.00. A calculated cost of 0 yields 0
// instead of a division. The sign runs against `kost_diff`, which is calculated minus actual, -50
// in the first case.
Decimal kostenProzent(const Decimal& kalk, const Decimal& ist) {
    if (kalk.isZero())
        return r2(Decimal());
    return r2(mal(minus(geteilt(ist, kalk), Decimal(1)), Decimal(100)));
}

// The first source that applies wins: a single document, then the caller's list, then the search.
// Period and customer therefore act only on the search, while the plant filter narrows any of the
// three.
std::vector<qint64> vorkalkBelege(db::DataSession& session, const VorkalkAuswahl& auswahl, const QDate& heute) {
    std::vector<qint64> ids;
    if (auswahl.beleg != 0)
        ids.push_back(auswahl.beleg);
    else if (auswahl.nurAusgewaehlte)
        ids = listenBelege(session);
    else
        ids = anfragenUndAngebote(session, auswahl, heute);
    if (auswahl.werk != 0)
        ids = imWerk(session, ids, auswahl.werk);
    return ids;
}

// Leaves the list open in the session under `kVorkalkListe`, on its first row; the caller closes
// it. Returns the number of rows, which may be 0.
int vorkalkBerechnen(db::DataSession& session, const VorkalkAuswahl& auswahl, const QDate& heute) {
    frame::setStatusText(QStringLiteral("Berechnung"));
    const QString alias = n(kVorkalkListe);
    if (session.cursor(alias))
        session.close(alias);
    db::Cursor& liste = session.createCursor(alias, listenspalten());
    for (qint64 beleg : vorkalkBelege(session, auswahl, heute))
        zeilenAnlegen(session, liste, beleg, auswahl.proPosition);
    const int fAuf = liste.fieldIndex(n(A::auf_nid)), fAdt = liste.fieldIndex(n(P::adt_nid));
    for (int r = 0; r < liste.rowCount(); ++r) {
        // `setValue` writes to the current row, so the cursor has to follow the loop.
        liste.go(r);
        nk::NachkalkAufruf aufruf;
        aufruf.nid = liste.value(r, fAuf).toInt();
        aufruf.nadtid = liste.value(r, fAdt).toInt();
        // Created anew for each row, so a row whose costing fails cannot show the figures of the
        // row before it.
        nk::Summen summen;
        try {
            QString fehler;
            // A call that returns no result leaves the sums at their initial values, just as an
            // exception does.
            if (const auto e = production::costing::nachkalk(session, aufruf, &fehler))
                summen = e->summen;
        } catch (...) {
            // One document that cannot be costed keeps its zeros; the others are still listed.
            frame::reportError(QStringLiteral("Die Vorkalkulation eines Belegs konnte nicht berechnet werden."), std::current_exception(),
                               QStringLiteral("vorkalk"));
        }
        kennzahlenSetzen(liste, summen);
        // Rounded before subtracting so that the difference fits the two columns shown: 10.004 and
        // 10.006 appear as 10.00 and 10.01 and differ by -0.01, where the raw figures would give
        // 0.00.
        const Decimal kalk = r2(summen.nkostgesamt_soll), ist = r2(summen.nkostgesamt);
        liste.setValue(QStringLiteral("kost_diff"), db::Value(r2(minus(kalk, ist))));
        liste.setValue(QStringLiteral("kost_proz"), db::Value(kostenProzent(kalk, ist)));
    }
    liste.first();
    frame::setStatusText(QString());
    return liste.rowCount();
}

// An empty list is handed to the report too. The same `heute` goes into the calculation and the
// date line, so the two cannot disagree around midnight.
bool vorkalkDrucken(db::DataSession& session, const VorkalkAuswahl& auswahl, output::PrintContext& context,
                    const output::ReportArgs& ausgabe, const QDate& heute) {
    vorkalkBerechnen(session, auswahl, heute);
    context.values.set(QStringLiteral("ctitel"), expr::Value(n(kVorkalkTitel)));
    context.values.set(QStringLiteral("cdatum"), expr::Value(sales::rechnungsausgang::cdatum(vorkalkZeitraum(auswahl, heute))));
    context.values.set(QStringLiteral("cwerk"), expr::Value(QString()));
    const bool ok = purchase::lists::listeDrucken(session, n(kVorkalkListe), kVorkalkReport, context, ausgabe);
    // The list is released whatever the report returned; the result was saved before.
    session.close(n(kVorkalkListe));
    return ok;
}

// Calculates the list anew, so nothing needs to be open beforehand. The return value and `fehler`
// come from writing the workbook.
bool vorkalkExportieren(db::DataSession& session, const VorkalkAuswahl& auswahl, const QString& datei, QString& fehler,
                        const QDate& heute) {
    vorkalkBerechnen(session, auswahl, heute);
    // Can be dereferenced directly because the calculation has just created the cursor under this
    // name.
    const db::Cursor& c = *session.cursor(n(kVorkalkListe));
    struct Spalte {
        const char* titel;
        const char* feld;
    };
    // The order of this vector is the order of the sheet's columns. Each `feld` must be a column
    // of the list, since it is looked up there by name.
    std::vector<Spalte> spalten{{"auftrag", A::auf_cfaufnr}, {"kunde", F::adresse::adr_cmatch}, {"bezeichnung", A::auf_cbetreff}};
    // In this mode "bezeichnung" and "position" carry the same text, as the row's subject was
    // replaced with that of the position.
    if (auswahl.proPosition) {
        spalten.push_back({"posnr", P::adt_npos});
        spalten.push_back({"position", P::adt_mpos});
    }
    // Of the cost figures only the actual side is exported; the planned figures and the deviation
    // remain in the cursor.
    for (const Spalte& s : std::initializer_list<Spalte>{{"Auftragswert", A::auf_nwert},
                                                         {"Fertigstellungsgrad", A::auf_ngrad},
                                                         {"Leistung", "kost_ist"},
                                                         {"zeit", "nistzeit"},
                                                         {"lohn", "nistlohn"},
                                                         {"Material", "nistmat"},
                                                         {"Maschinenkosten", "nistmasch"},
                                                         {"Rückstellungen", "nistrueck"},
                                                         {"Fremdleistungen", "nistfremd"},
                                                         {"Sonstiges", "nistsonst"}})
        spalten.push_back(s);
    officefile::Arbeitsmappe mappe;
    // Row 0 holds the titles, so row `r` of the list goes to row `r + 1` of the sheet.
    for (std::size_t i = 0; i < spalten.size(); ++i)
        mappe.text(0, int(i), n(spalten[i].titel), officefile::Arbeitsmappe::Stil::Fett);
    for (int r = 0; r < c.rowCount(); ++r)
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            const db::Value v = c.value(r, c.fieldIndex(n(spalten[i].feld)));
            // Amounts are written as number cells so that the spreadsheet can calculate with them;
            // whatever is not numeric is written as trimmed text.
            if (v.type() == db::FieldType::Numeric)
                mappe.zahl(r + 1, int(i), v.toDecimal().toDouble(), officefile::Arbeitsmappe::Stil::Zahl);
            else
                mappe.text(r + 1, int(i), v.toString().trimmed());
        }
    // The workbook already holds all cells, so the list can go before the file is written, whether
    // or not writing succeeds.
    session.close(n(kVorkalkListe));
    return mappe.schreiben(datei, fehler);
}

}  // namespace mivo::production::calc
