/*
 * Runs the costing over a selection of cases and turns the outcome into lists for reports and
 * export. nachkalklauf picks the cases, has the orders of the open ones refreshed, drops cases
 * with no unsettled order, costs the remaining rows one by one and returns them as `curauf`, by
 * case, position or customer. exportliste reads that list by column name and relies on its rows
 * standing case by case. The trimmed case number links cases, orders, invoices and payments, so
 * each query trims it too. A run also writes: in customer mode a chosen wage basis is stored in
 * the cases.
 */
#include "production/costing/Nachkalklauf.h"

#include "articles/Rechnen.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "production/costing/Nachkalk.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/followup/PosPruefen.h"
#include "schema/Fields.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>

namespace mivo::production::costing {

namespace A = mivo::fields::auftrag;
namespace P = mivo::fields::auftragdetail;
namespace R = mivo::fields::adresse;
namespace Z = mivo::fields::zahlungen;
namespace B = mivo::fields::buchungen;
using db::Decimal;
using namespace articles::rechnen;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }

// The first four are document kinds found in auf_nstatus; kAbschlagsrechnung is a value of another
// column, auf_nrgtyp.
constexpr int kVorgang = 1111, kAuftrag = 11, kRechnung = 13, kGutschrift = 51, kAbschlagsrechnung = 3;
constexpr std::size_t kBlock = 500;      // ids bound per statement
constexpr std::size_t kPruefblock = 50;  // orders refreshed at once
// The trimmed case number an invoice or payment counts for.
constexpr const char kFallnummer[] = "fallnummer";

// The figures of a row that the costing fills, in the column order of `curauf`.
enum Zahl {
    // The order carries meaning: the loops below run from nsollzeit to nlager or teilzahlung, and
    // kost_diff and kost_proz stand behind that range because the lists place them last. A new
    // figure needs its name at the same place in kZahlnamen.
    nsollzeit, nistzeit, nsolllohn, nistlohn, nsollzeit2, nistzeit2, nsolllohn2, nistlohn2, nsollmat, nistmat, nsollmasch, nistmasch,
    nsollrueck, nistrueck, nsollfremd, nistfremd, nsollsonst, nistsonst, kost_kalk, kost_ist, nlager, teilrechnung, teilzahlung,
    kost_diff, kost_proz, kZahlen
};
// Indexed by Zahl. A name left out would still compile, shift the later ones and leave a null
// pointer at the end.
const std::array<const char*, kZahlen> kZahlnamen = {
    "nsollzeit", "nistzeit",   "nsolllohn", "nistlohn",  "nsollzeit2", "nistzeit2",  "nsolllohn2", "nistlohn2",    "nsollmat",
    "nistmat",   "nsollmasch", "nistmasch", "nsollrueck", "nistrueck", "nsollfremd", "nistfremd",  "nsollsonst", "nistsonst",
    "kost_kalk", "kost_ist",   "nlager",    "teilrechnung", "teilzahlung", "kost_diff", "kost_proz"};

// A case as read from the database. `nummer` is trimmed, since it is compared with the trimmed
// numbers of orders, invoices and payments.
struct Fall {
    qint64 nid = 0, adrid = 0;
    QString nummer, konr, betreff, match;
    bool lber = false;
    Decimal wert, grad, rab2;
    int nkstatus = 0;
};

// One row of the result: a case, a position or, after nachKunden, a customer. adtid 0 marks a row
// that does not stand for a single position.
struct Zeile {
    QString faufnr, konr, betreff, npos, match, mpos, lohnart;
    Decimal wert, grad;
    std::array<Decimal, kZahlen> z{};
    qint64 adrid = 0, aufid = 0, adtid = 0;
    int nkstatus = 0;
};

// A flag that was never set (NULL) counts as no, so such rows pass the condition.
QString nein(db::Database& d, const char* feld) { return QStringLiteral("COALESCE(%1, %2) = %2").arg(n(feld), d.falseLiteral()); }
// Joined statements need the alias, because the column exists in each of the joined tables and
// would be ambiguous without it.
QString live(db::Database& d, const QString& alias = {}) {
    return (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("\"row_deleted\" = ") + d.falseLiteral();
}
QString liste(qsizetype anzahl) { return QLatin1Char('(') + db::placeholders(anzahl) + QLatin1Char(')'); }

// Runs `fn(teil)` over blocks of the values, so that no statement binds more than kBlock.
template <class T, class Fn>
void bloecke(const std::vector<T>& werte, Fn fn) {
    // 1200 values make calls with 500, 500 and 200; an empty vector makes no call. The fixed
    // parameters a caller puts in front come on top of the block.
    for (std::size_t i = 0; i < werte.size(); i += kBlock) {
        QVariantList teil;
        for (std::size_t j = i; j < std::min(werte.size(), i + kBlock); ++j)
            teil << QVariant::fromValue(werte[j]);
        fn(teil);
    }
}

// NULL gives 0. The text form is tried first so that an exact decimal does not pass through a
// double; only when it cannot be parsed does the double serve, and what is unusable there ends as
// 0.
Decimal dec(const QVariant& v) {
    if (v.isNull())
        return {};
    if (auto d = Decimal::parse(v.toString()))
        return *d;
    return Decimal::fromDouble(v.toDouble()).value_or(Decimal());
}

// The discount is a percentage and is taken off before rounding: 4 × 25.50 at 10 percent is 102 ×
// 90 / 100 = 91.80.
Decimal positionswert(const Decimal& menge, const Decimal& preis, const Decimal& rab2) {
    return runden(div(mul(mul(menge, preis), sub(zahl(100), rab2)), zahl(100)), 2);
}

// Steps 3 to 5: the cases of the selection that pass the filter.
std::vector<Fall> faelle(db::Database& d, const Laufwahl& w, const Laufzeitraeume& z) {
    // A run limited to the selected cases finds nothing when none is selected; it does not fall
    // back to all cases.
    if (w.nurAusgewaehlte && w.auswahl.empty())
        return {};
    // The address's deleted mark is tested in the join, not in WHERE, so a case whose address is
    // gone or deleted stays in the list with an empty match name.
    QString sql = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, r.{} FROM {} a "
                              u"LEFT JOIN {} r ON r.{} = a.{} AND ",
                              A::auf_nid, A::auf_cfaufnr, A::auf_nadrid, A::auf_lber, A::auf_ckonr, A::auf_cbetreff, A::auf_nwert,
                              A::auf_ngrad, A::auf_nnkstatus, A::auf_nrab2, R::adr_cmatch, A::kTable, R::kTable, R::adr_nid, A::auf_nadrid) +
                  live(d, QStringLiteral("r")) + QStringLiteral(" WHERE ") + live(d, QStringLiteral("a")) +
                  db::sqlText(u" AND a.{} = ? AND ", A::auf_nstatus) + nein(d, A::auf_lstorno) + QStringLiteral(" AND ") + nein(d, A::auf_lohne);
    // The values must follow the order of the question marks: kind, dates, customer and, last, the
    // ids of a block.
    QVariantList p{kVorgang};
    // With `stichtag` the entry date does not limit the cases; the period still goes to the later
    // steps through Laufzeitraeume.
    if (!w.stichtag) {
        sql += db::sqlText(u" AND a.{} >= ? AND a.{} <= ?", A::auf_deing, A::auf_deing);
        p << z.von << z.bis;
    }
    if (w.kunde != 0) {
        sql += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
        p << w.kunde;
    }
    // Cases with auf_lteil set are left out in this mode.
    if (w.modus == Laufmodus::teilfertig)
        sql += QStringLiteral(" AND ") + nein(d, A::auf_lteil);
    std::vector<Fall> ergebnis;
    // Appends to `ergebnis`, so it can run once for the whole filter or once per block of ids.
    auto lesen = [&](const QString& text, const QVariantList& werte) {
        QSqlQuery q = d.exec(text, werte);
        const db::Row row(q);
        while (q.next()) {
            Fall f;
            f.nid = row.id(A::auf_nid);
            f.nummer = row.text(A::auf_cfaufnr).trimmed();
            f.adrid = row.id(A::auf_nadrid);
            f.lber = row.value(A::auf_lber).toBool();
            f.konr = row.text(A::auf_ckonr);
            f.betreff = row.text(A::auf_cbetreff);
            f.wert = dec(row.value(A::auf_nwert));
            f.grad = dec(row.value(A::auf_ngrad));
            f.nkstatus = row.value(A::auf_nnkstatus).toInt();
            f.rab2 = dec(row.value(A::auf_nrab2));
            f.match = row.text(R::adr_cmatch).trimmed();
            ergebnis.push_back(std::move(f));
        }
    };
    if (!w.nurAusgewaehlte) {
        lesen(sql, p);
        return ergebnis;
    }
    // Duplicates go first: an id given twice could otherwise land in two blocks and return its
    // case twice.
    std::vector<qint64> ids = w.auswahl;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    bloecke(ids, [&](const QVariantList& teil) {
        lesen(sql + db::sqlText(u" AND a.{} IN ", A::auf_nid) + liste(teil.size()), p + teil);
    });
    return ergebnis;
}

// An order reduced to what the settled check needs: its id, the trimmed number of its case and the
// invoiced flag.
struct Auftragszeile {
    qint64 nid = 0;
    QString vorgang;
    bool lreg = false;
};

// The orders made from the cases (kind 11, not production orders); `mitOhne` keeps those marked
// "kein Auftrag".
std::vector<Auftragszeile> auftraege(db::Database& d, const QStringList& nummern, bool mitOhne) {
    std::vector<Auftragszeile> ergebnis;
    std::vector<QString> werte(nummern.begin(), nummern.end());
    // Orders point to their case by number in auf_cvorgang, not by id; the trimmed column is
    // compared with the numbers that faelle has trimmed.
    const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", A::auf_nid, A::auf_cvorgang, A::auf_lreg, A::kTable) + live(d) +
                        db::sqlText(u" AND {} = ? AND ", A::auf_nstatus) + nein(d, A::auf_lprod) +
                        (mitOhne ? QString() : QStringLiteral(" AND ") + nein(d, A::auf_lohne)) +
                        db::sqlText(u" AND TRIM({}) IN ", A::auf_cvorgang);
    // Sorting by id holds within a block only; the blocks follow each other in the order of
    // `nummern`.
    bloecke(werte, [&](const QVariantList& teil) {
        QSqlQuery q = d.exec(sql + liste(teil.size()) + db::sqlText(u" ORDER BY {}", A::auf_nid), QVariantList{kAuftrag} + teil);
        const db::Row row(q);
        while (q.next())
            ergebnis.push_back({row.id(A::auf_nid), row.text(A::auf_cvorgang).trimmed(), row.value(A::auf_lreg).toBool()});
    });
    return ergebnis;
}

// Settled at the end date: invoiced, and the latest invoice of the family dated by then.
bool abgerechnet(db::Database& d, const Auftragszeile& a, const QDate& ende) {
    // The flag on the order is tested first, which spares the family search and the query for
    // orders not yet invoiced.
    if (!a.lreg)
        return false;
    const std::vector<qint64> familie = sales::suche_auftraege(d, a.nid);
    if (familie.empty())
        return false;
    QVariantList p{kRechnung};
    for (qint64 id : familie)
        p << id;
    // Only the latest invoice decides. With an end date of 31 March and invoices of 10 March and 5
    // April, the order counts as unsettled on 31 March although its flag is set.
    const QVariant letzte = d.scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE ", A::auf_deing, A::kTable) + live(d) +
                                         db::sqlText(u" AND {} = ? AND {} IN ", A::auf_nstatus, A::auf_nid) + liste(qsizetype(familie.size())),
                                     p);
    // MAX over no rows gives NULL: the family has no invoice, so the order is not settled.
    if (letzte.isNull())
        return false;
    const QDate datum = letzte.toDate();
    return datum.isValid() && datum <= ende;
}

// Invoiced amounts and payments of the cases up to the end date, by trimmed case number.
QHash<QString, Decimal> teilrechnungen(db::Database& d, const QStringList& nummern, const QDate& ende) {
    // Invoices carry the case number in auf_cprojnr, unlike orders. Amounts are built from the
    // positions, each discounted and rounded by positionswert, and credit notes are subtracted. A
    // case without invoices gets no entry.
    QHash<QString, Decimal> summe;
    std::vector<QString> werte(nummern.begin(), nummern.end());
    // The trimmed number gets a column name of its own so that the row can be read by it. COALESCE
    // keeps invoices without a type, which a plain comparison with NULL would drop; down-payment
    // invoices are excluded.
    const QString sql = db::sqlText(u"SELECT a.{}, TRIM(a.{}) AS {}, p.{}, p.{}, a.{} FROM {} a JOIN {} p ON p.{} = a.{} AND ", A::auf_nstatus,
                                    A::auf_cprojnr, kFallnummer, P::adt_nmenge, P::adt_nvk, A::auf_nrab2, A::kTable, P::kTable, P::adt_naufid, A::auf_nid) +
                        live(d, QStringLiteral("p")) + QStringLiteral(" WHERE ") + live(d, QStringLiteral("a")) +
                        db::sqlText(u" AND a.{} IN (?, ?) AND a.{} <= ? AND COALESCE(a.{}, 0) <> ? AND TRIM(a.{}) IN ", A::auf_nstatus,
                                    A::auf_dbudat, A::auf_nrgtyp, A::auf_cprojnr);
    bloecke(werte, [&](const QVariantList& teil) {
        QSqlQuery q = d.exec(sql + liste(teil.size()), QVariantList{kRechnung, kGutschrift, ende, kAbschlagsrechnung} + teil);
        const db::Row row(q);
        while (q.next()) {
            const Decimal betrag = positionswert(dec(row.value(P::adt_nmenge)), dec(row.value(P::adt_nvk)), dec(row.value(A::auf_nrab2)));
            Decimal& s = summe[row.text(kFallnummer)];
            s = row.value(A::auf_nstatus).toInt() == kGutschrift ? sub(s, betrag) : add(s, betrag);
        }
    });
    return summe;
}

// Goes from the booking through its payment to the document paid, whose auf_cvorgang names the
// case. Only bookings of kind "ZA" up to the end date count, with their net amount.
QHash<QString, Decimal> teilzahlungen(db::Database& d, const QStringList& nummern, const QDate& ende) {
    QHash<QString, Decimal> summe;
    std::vector<QString> werte(nummern.begin(), nummern.end());
    const QString sql = db::sqlText(u"SELECT TRIM(a.{}) AS {}, b.{} FROM {} b JOIN {} z ON z.{} = b.{} AND ", A::auf_cvorgang, kFallnummer,
                                    B::buc_nbetragnetto,
                                    B::kTable, Z::kTable, Z::zah_nid, B::buc_nzahid) +
                        live(d, QStringLiteral("z")) + db::sqlText(u" JOIN {} a ON a.{} = z.{} AND ", A::kTable, A::auf_nid, Z::zah_naufid) +
                        live(d, QStringLiteral("a")) + QStringLiteral(" WHERE ") + live(d, QStringLiteral("b")) +
                        db::sqlText(u" AND b.{} = ? AND b.{} <= ? AND TRIM(a.{}) IN ", B::buc_cart, B::buc_ddatum, A::auf_cvorgang);
    bloecke(werte, [&](const QVariantList& teil) {
        QSqlQuery q = d.exec(sql + liste(teil.size()), QVariantList{QStringLiteral("ZA"), ende} + teil);
        const db::Row row(q);
        while (q.next()) {
            Decimal& s = summe[row.text(kFallnummer)];
            s = add(s, dec(row.value(B::buc_nbetragnetto)));
        }
    });
    return summe;
}

// Mode 3: the turnover of each customer in the invoice period, credit notes subtracted.
QHash<qint64, Decimal> umsaetze(db::Database& d, const std::vector<qint64>& kunden, const QDate& von, const QDate& bis) {
    // Uses the header amount auf_nwert, not the positions, and the entry date auf_deing. Customers
    // without an invoice in the period are absent from the result; the caller reads them as 0.
    QHash<qint64, Decimal> summe;
    const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", A::auf_nadrid, A::auf_nstatus, A::auf_nwert, A::kTable) + live(d) +
                        QStringLiteral(" AND ") + nein(d, A::auf_lstorno) +
                        db::sqlText(u" AND {} IN (?, ?) AND {} >= ? AND {} <= ? AND {} IN ", A::auf_nstatus, A::auf_deing, A::auf_deing,
                                    A::auf_nadrid);
    bloecke(kunden, [&](const QVariantList& teil) {
        QSqlQuery q = d.exec(sql + liste(teil.size()), QVariantList{kRechnung, kGutschrift, von, bis} + teil);
        const db::Row row(q);
        while (q.next()) {
            Decimal& s = summe[row.id(A::auf_nadrid)];
            const Decimal w = dec(row.value(A::auf_nwert));
            s = row.value(A::auf_nstatus).toInt() == kGutschrift ? sub(s, w) : add(s, w);
        }
    });
    return summe;
}

// Mode 3 with a wage basis chosen: the code into the case, committed at once.
void lohnartSchreiben(db::DataSession& s, qint64 fall, int code) {
    // Opens just this one case by key. A case that no longer exists is skipped, and a failed
    // commit is shown in a message without ending the run; the cursor is closed in these cases as
    // well.
    const QString alias = QStringLiteral("nklauf_fall");
    db::Cursor& c = s.openTable(n(A::kTable), alias, db::OpenSpec::byKey(n(A::auf_nid), fall));
    if (!c.eof()) {
        c.setValue(n(A::auf_nnkstatus), db::Value(code));
        if (const db::CommitResult r = s.commit(c); !r)
            frame::basemsgbox(r.conflicts.empty() ? r.error : r.conflictText(), frame::IconExclamation, QStringLiteral("mivo"));
    }
    s.close(alias);
}

// Copies the totals into the row, rounded to two decimals. kost_kalk and kost_ist come from the
// planned and actual grand totals. The kost_diff entry has no source and is skipped, because
// abweichung derives it later; the invoice and payment figures are also filled by the caller.
void summenUebernehmen(Zeile& z, const nk::Summen& s) {
    const std::array<std::pair<Zahl, const Decimal*>, 22> paare = {{{nsollzeit, &s.nsollzeit},   {nistzeit, &s.nistzeit},
                                                                    {nsolllohn, &s.nsolllohn},   {nistlohn, &s.nistlohn},
                                                                    {nsollzeit2, &s.nsollzeit2}, {nistzeit2, &s.nistzeit2},
                                                                    {nsolllohn2, &s.nsolllohn2}, {nistlohn2, &s.nistlohn2},
                                                                    {nsollmat, &s.nsollmat},     {nistmat, &s.nistmat},
                                                                    {nsollmasch, &s.nsollmasch}, {nistmasch, &s.nistmasch},
                                                                    {nsollrueck, &s.nsollrueck}, {nistrueck, &s.nistrueck},
                                                                    {nsollfremd, &s.nsollfremd}, {nistfremd, &s.nistfremd},
                                                                    {nsollsonst, &s.nsollsonst}, {nistsonst, &s.nistsonst},
                                                                    {nlager, &s.nlager},         {kost_ist, &s.nkostgesamt},
                                                                    {kost_kalk, &s.nkostgesamt_soll}, {kost_diff, nullptr}}};
    for (const auto& [feld, wert] : paare)
        if (wert)
            z.z[feld] = runden(*wert, 2);
}

expr::Value wertOf(const Decimal& d) { return expr::Value(d); }

// Column names and cells are built separately and must stay in step: the same order, the same loop
// bounds and the same condition for `lohnart` in both halves.
report::Rows alsListe(const std::vector<Zeile>& zeilen, bool mitLohnart) {
    QStringList spalten{n(A::auf_cfaufnr), n(A::auf_ckonr), n(A::auf_cbetreff), n(A::auf_nwert), n(P::adt_npos),
                        n(R::adr_cmatch),  n(P::adt_mpos),  n(A::auf_ngrad)};
    for (int i = 0; i <= teilzahlung; ++i)
        spalten << n(kZahlnamen[std::size_t(i)]);
    if (mitLohnart)
        spalten << QStringLiteral("lohnart");
    // Ids and deviation figures close the list, after the optional wage column. exportliste finds
    // the end of each case by the auf_nid column.
    spalten << n(R::adr_nid) << n(A::auf_nid) << n(P::adt_nid) << n(A::auf_nnkstatus) << n(kZahlnamen[kost_diff]) << n(kZahlnamen[kost_proz]);
    report::Rows rows(QStringLiteral("curauf"), spalten);
    for (const Zeile& z : zeilen) {
        std::vector<expr::Value> v{z.faufnr, z.konr, z.betreff, wertOf(z.wert), z.npos, z.match, z.mpos, wertOf(z.grad)};
        for (int i = 0; i <= teilzahlung; ++i)
            v.push_back(wertOf(z.z[std::size_t(i)]));
        if (mitLohnart)
            v.push_back(z.lohnart);
        v.insert(v.end(), {expr::Value(z.adrid), expr::Value(z.aufid), expr::Value(z.adtid), expr::Value(z.nkstatus),
                           wertOf(z.z[kost_diff]), wertOf(z.z[kost_proz])});
        rows.addRow(std::move(v));
    }
    return rows;
}

// The customer list stops at nlager: invoice and payment sums are not gathered in this mode, and
// case or position columns have no meaning for a sum over cases.
report::Rows alsKundenliste(const std::vector<Zeile>& zeilen) {
    QStringList spalten{n(R::adr_cmatch), n(A::auf_nwert)};
    for (int i = nsollzeit; i <= nlager; ++i)
        spalten << n(kZahlnamen[std::size_t(i)]);
    spalten << n(R::adr_nid) << n(kZahlnamen[kost_diff]) << n(kZahlnamen[kost_proz]);
    report::Rows rows(QStringLiteral("curauf"), spalten);
    for (const Zeile& z : zeilen) {
        std::vector<expr::Value> v{z.match, wertOf(z.wert)};
        for (int i = nsollzeit; i <= nlager; ++i)
            v.push_back(wertOf(z.z[std::size_t(i)]));
        v.insert(v.end(), {expr::Value(z.adrid), wertOf(z.z[kost_diff]), wertOf(z.z[kost_proz])});
        rows.addRow(std::move(v));
    }
    return rows;
}

// The two figures have opposite signs. Planned 1000 and actual 1200 give a difference of -200 but
// 20.00 percent.
void abweichung(Zeile& z) {
    z.z[kost_diff] = sub(z.z[kost_kalk], z.z[kost_ist]);
    z.z[kost_proz] = kostProz(z.z[kost_ist], z.z[kost_kalk]);
}

std::vector<Zeile> nachKunden(db::Database& d, const std::vector<Zeile>& zeilen, const Laufzeitraeume& zr) {
    // The map merges the rows by customer id and yields the ids once each and in ascending order,
    // so no customer is queried in two blocks.
    std::map<qint64, Zeile> kunden;
    for (const Zeile& z : zeilen) {
        Zeile& k = kunden[z.adrid];
        k.adrid = z.adrid;
        k.match = z.match;
        // The range includes kost_kalk and kost_ist, which abweichung needs below.
        for (int i = nsollzeit; i <= nlager; ++i)
            k.z[std::size_t(i)] = add(k.z[std::size_t(i)], z.z[std::size_t(i)]);
    }
    std::vector<qint64> ids;
    for (const auto& [id, k] : kunden)
        ids.push_back(id);
    const QHash<qint64, Decimal> umsatz = umsaetze(d, ids, zr.rechnungVon, zr.rechnungBis);
    std::vector<Zeile> ergebnis;
    for (auto& [id, k] : kunden) {
        // The value shown is the turnover of the invoice period, 0 if there is none, not the sum
        // of the case values.
        k.wert = umsatz.value(id);
        // The deviation is worked out anew from the summed costs; adding the percentages of the
        // cases would give a wrong figure.
        abweichung(k);
        ergebnis.push_back(std::move(k));
    }
    // Customers with the same match name keep the order of their ids.
    std::stable_sort(ergebnis.begin(), ergebnis.end(), [](const Zeile& a, const Zeile& b) { return a.match < b.match; });
    return ergebnis;
}

// Stands for "no start date". periodentext recognises it and then prints only the end.
const QDate kAnfang{1900, 1, 1};

}  // namespace

// Numbers outside 0 to 3 fall back to the basic mode, so the cast sees only that range.
Laufmodus laufmodus(int modus) { return modus >= 0 && modus <= 3 ? Laufmodus(modus) : Laufmodus::basis; }

// Proposes the month before the one that lies three days ahead. On 10 March that is February; on
// 29 January the reference day is 1 February, so January is already proposed during its last three
// days.
std::pair<QDate, QDate> vorgabezeitraum(const QDate& heute) {
    const QDate bezug = heute.addDays(3);
    const QDate ersterDiesen(bezug.year(), bezug.month(), 1);
    return {ersterDiesen.addMonths(-1), ersterDiesen.addDays(-1)};
}

// Turns the switches into definite dates, so the queries need no open ends: a filter that is off
// runs from kAnfang to `heute`.
Laufzeitraeume laufzeitraeume(const Laufwahl& w, const QDate& heute) {
    Laufzeitraeume z;
    const bool datum = w.datumFilter || w.stichtag;
    z.von = datum ? w.von : kAnfang;
    z.bis = datum ? w.bis : heute;
    // Outside customer mode costs and invoices share the period of the cases; customer mode
    // replaces both with their own filters.
    z.kostenVon = z.von, z.kostenBis = z.bis;
    z.rechnungVon = z.von, z.rechnungBis = z.bis;
    if (w.modus == Laufmodus::proKunde) {
        z.kostenVon = w.kostenFilter ? w.kostenVon : kAnfang;
        z.kostenBis = w.kostenFilter ? w.kostenBis : heute;
        z.rechnungVon = w.rechnungFilter ? w.rechnungVon : kAnfang;
        z.rechnungBis = w.rechnungFilter ? w.rechnungBis : heute;
    }
    return z;
}

// Dates of a filter that is switched off are not looked at, even if they are empty or reversed.
// The cost and invoice filters count only in customer mode, the one mode that uses them.
bool zeitraumGueltig(const Laufwahl& w) {
    auto gut = [](bool an, const QDate& von, const QDate& bis) { return !an || (von.isValid() && bis.isValid() && von <= bis); };
    if (!gut(w.datumFilter || w.stichtag, w.von, w.bis))
        return false;
    if (w.modus != Laufmodus::proKunde)
        return true;
    return gut(w.kostenFilter, w.kostenVon, w.kostenBis) && gut(w.rechnungFilter, w.rechnungVon, w.rechnungBis);
}

QString periodentext(const QDate& von, const QDate& bis) {
    const QString format = QStringLiteral("dd.MM.yyyy");
    // A period that is exactly one calendar month is named by it: 01.03.2024 to 31.03.2024 gives
    // "März 2024". daysInMonth also covers February in leap years.
    if (von.isValid() && bis.isValid() && von.day() == 1 && von.year() == bis.year() && von.month() == bis.month() &&
        bis.day() == bis.daysInMonth())
        return QLocale(QLocale::German).standaloneMonthName(von.month()) + QLatin1Char(' ') + QString::number(von.year());
    if (von.isValid() && von > kAnfang)
        return von.toString(format) + QStringLiteral(" - ") + bis.toString(format);
    // Reached when the start is missing or is kAnfang. The text begins with a blank: " bis
    // 31.03.2024".
    return QStringLiteral(" bis ") + bis.toString(format);
}

// The basic mode leaves the switch and shares the final return with any value not listed.
QString laufbericht(Laufmodus m) {
    switch (m) {
    case Laufmodus::sollIst: return QStringLiteral("sollist");
    case Laufmodus::teilfertig: return QStringLiteral("teilfertige");
    case Laufmodus::proKunde: return QStringLiteral("nachkalkkunde");
    case Laufmodus::basis: break;
    }
    return QStringLiteral("nachkalkulation");
}

// The basic and the planned/actual mode share one title, although their reports differ.
QString lauftitel(Laufmodus m) {
    switch (m) {
    case Laufmodus::teilfertig: return QStringLiteral("Teilfertige Arbeiten");
    case Laufmodus::proKunde: return QStringLiteral("Nachkalkulation pro Kunde");
    default: break;
    }
    return QStringLiteral("Nachkalkulation");
}

// Codes 1 to 4 are also the range nachkalklauf accepts as a chosen wage basis; other values, such
// as 0, give an empty text.
QString lohnartText(int code) {
    switch (code) {
    case 1: return QStringLiteral("kalk. Lohn");
    case 2: return QStringLiteral("Verrechnugssatz");
    case 3: return QStringLiteral("Stundenlohn(intern)");
    case 4: return QStringLiteral("Verrechnugssatz(intern)");
    default: break;
    }
    return {};
}

// Positive when the costs exceed the plan: 150 against 120 gives 25.00, 90 against 120 gives
// -25.00. Without planned costs the result is 0 instead of a division by zero.
Decimal kostProz(const Decimal& ist, const Decimal& kalk) {
    if (kalk.isZero())
        return {};
    return runden(mul(sub(div(ist, kalk), zahl(1)), zahl(100)), 2);
}

// The steps build on each other: the refresh comes before the settled check reads the orders,
// cases are dropped before rows are made, and the deviations and the sort wait until all rows have
// their figures.
report::Rows nachkalklauf(db::DataSession& s, const Laufwahl& w, const QDate& heute, const Laufmeldung& meldung) {
    // The progress callback is optional; an empty one is skipped.
    auto zeigen = [&](const QString& text) {
        if (meldung)
            meldung(text);
    };
    db::Database& d = s.database();
    const bool proKunde = w.modus == Laufmodus::proKunde;
    // Customer mode costs whole cases, so a wish for positions is ignored there.
    const bool proPosition = w.proPosition && !proKunde;
    zeigen(QStringLiteral("Filter erstellen..."));
    const Laufzeitraeume zr = laufzeitraeume(w, heute);
    std::vector<Fall> auswahl = faelle(d, w, zr);

    // `offen` holds the cases without the auf_lber flag, the only ones whose orders are refreshed;
    // `alle` serves the later queries.
    QStringList offen, alle;
    for (const Fall& f : auswahl) {
        alle << f.nummer;
        if (!f.lber)
            offen << f.nummer;
    }
    // Orders marked "kein Auftrag" are refreshed too, though the settled check below leaves them
    // out.
    const std::vector<Auftragszeile> pruefen = offen.isEmpty() ? std::vector<Auftragszeile>{} : auftraege(d, offen, true);
    // Refreshed a block at a time (one read and one commit per block); the counter shows the
    // block's last order.
    for (std::size_t i = 0; i < pruefen.size(); i += kPruefblock) {
        // With 120 orders the counter shows 50, 100 and 120.
        const std::size_t ende = std::min(pruefen.size(), i + kPruefblock);
        zeigen(QStringLiteral("Auftrag %1 von %2 wird geprüft!").arg(ende).arg(pruefen.size()));
        std::vector<qint64> block;
        for (std::size_t j = i; j < ende; ++j)
            block.push_back(pruefen[j].nid);
        sales::followup::pos_pruefen(s, block);
    }

    zeigen(QStringLiteral("Aufträge ermitteln..."));
    // Queried anew instead of reusing `pruefen`, which lacks the orders of flagged cases and
    // includes those marked "kein Auftrag".
    const std::vector<Auftragszeile> orders = alle.isEmpty() ? std::vector<Auftragszeile>{} : auftraege(d, alle, false);
    zeigen(QStringLiteral("Rechnungen ermitteln..."));
    // One unsettled order is enough to keep a case. Once its number is in the set, its other
    // orders need no further family query.
    QSet<QString> mitArbeit;
    for (const Auftragszeile& a : orders)
        if (!mitArbeit.contains(a.vorgang) && !abgerechnet(d, a, zr.bis))
            mitArbeit.insert(a.vorgang);
    zeigen(QStringLiteral("Rechnungen prüfen..."));
    // This also removes cases for which no order was found at all.
    std::erase_if(auswahl, [&](const Fall& f) { return !mitArbeit.contains(f.nummer); });

    zeigen(QStringLiteral("Ergebnis erstellen..."));
    std::vector<Zeile> zeilen;
    for (const Fall& f : auswahl) {
        Zeile basis;
        basis.faufnr = f.nummer;
        basis.konr = f.konr;
        basis.betreff = f.betreff;
        basis.wert = f.wert;
        basis.match = f.match;
        basis.grad = f.grad;
        basis.adrid = f.adrid;
        basis.aufid = f.nid;
        // In customer mode a chosen wage basis overrides the stored one, matching what is written
        // to the case below.
        basis.nkstatus = proKunde && w.lohnart >= 1 && w.lohnart <= 4 ? w.lohnart : f.nkstatus;
        if (!proPosition) {
            zeilen.push_back(std::move(basis));
            continue;
        }
        // A case without positions yields no row in this view.
        QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", P::adt_nid, P::adt_npos, P::adt_mpos,
                                         P::adt_ckonr, P::adt_nmenge, P::adt_nvk, P::kTable, P::adt_naufid) +
                                 live(d) + db::sqlText(u" ORDER BY {}", P::adt_nid),
                             {f.nid});
        const db::Row row(q);
        while (q.next()) {
            // Each position starts from the data of its case and then replaces text, commission
            // and value with its own; adtid tells nachkalk to cost just this position.
            Zeile z = basis;
            z.adtid = row.id(P::adt_nid);
            z.npos = row.text(P::adt_npos).trimmed();
            z.mpos = row.text(P::adt_mpos);
            z.betreff = z.mpos;
            z.konr = row.text(P::adt_ckonr);
            // The position is valued with the discount of the case, so it is comparable with the
            // costs booked on it.
            z.wert = positionswert(dec(row.value(P::adt_nmenge)), dec(row.value(P::adt_nvk)), f.rab2);
            zeilen.push_back(std::move(z));
        }
    }

    // Fetched once for all cases instead of per row. The customer list has no columns for these
    // sums, so that mode skips both queries.
    const QHash<QString, Decimal> rechnungen = proKunde ? QHash<QString, Decimal>{} : teilrechnungen(d, alle, zr.bis);
    const QHash<QString, Decimal> zahlungen = proKunde ? QHash<QString, Decimal>{} : teilzahlungen(d, alle, zr.bis);
    QSet<qint64> geschrieben;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        Zeile& z = zeilen[i];
        zeigen(QStringLiteral("Nachkalkulation %1 von %2 wird neu berechnet!").arg(i + 1).arg(zeilen.size()));
        // Written before the costing of the row, because the call below passes no wage code.
        if (proKunde && w.lohnart >= 1 && w.lohnart <= 4 && !geschrieben.contains(z.aufid)) {
            lohnartSchreiben(s, z.aufid, w.lohnart);
            geschrieben.insert(z.aufid);
        }
        nk::NachkalkAufruf a;
        a.nid = z.aufid;
        // 0 for a case row, which asks for the case as a whole.
        a.nadtid = z.adtid;
        a.dvon = zr.kostenVon;
        a.dbis = zr.kostenBis;
        // Purchase orders can be left out only in the part-finished mode; in the other modes the
        // switch has no effect.
        a.lnobestell = w.modus == Laufmodus::teilfertig && w.ohneBestellungen;
        // A case that cannot be reckoned keeps its zeros; a failure is reported and logged, and
        // the run goes on with the next row.
        try {
            if (const std::optional<nk::NachkalkErgebnis> e = nachkalk(s, a)) {
                summenUebernehmen(z, e->summen);
                // For a whole case the second planned wage and time are folded into the first: 500
                // and 100 show as 600, while nsolllohn2 keeps its 100. kost_kalk is not affected,
                // since it was taken from the grand total.
                if (z.adtid == 0) {
                    z.z[nsolllohn] = add(z.z[nsolllohn], z.z[nsolllohn2]);
                    z.z[nsollzeit] = add(z.z[nsollzeit], z.z[nsollzeit2]);
                }
            }
        } catch (const std::exception&) {
            frame::reportError(QStringLiteral("Die Nachkalkulation von %1 konnte nicht berechnet werden.").arg(z.faufnr),
                               std::current_exception(), QStringLiteral("nachkalk"));
        }
        // Both sums belong to the case, so in the position view each of its rows shows the full
        // amount; they must not be added up over the rows. A missing entry counts as 0.
        if (!proKunde) {
            z.z[teilrechnung] = rechnungen.value(z.faufnr);
            z.z[teilzahlung] = zahlungen.value(z.faufnr);
        }
    }
    for (Zeile& z : zeilen)
        abweichung(z);
    // Brings the rows of a case together, as exportliste needs, and keeps its positions in id
    // order. The numbers are compared as text, so "10" comes before "9".
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.faufnr < b.faufnr; });
    if (proKunde)
        return alsKundenliste(nachKunden(d, zeilen, zr));
    if (proPosition)
        for (Zeile& z : zeilen)
            z.lohnart = lohnartText(z.nkstatus);
    return alsListe(zeilen, proPosition);
}

// Expects the list nachkalklauf returned and the same Laufwahl, since mode and position view
// decide which columns are read.
report::Rows exportliste(db::DataSession& s, const report::Rows& curauf, const Laufwahl& w, bool abschlag) {
    const QStringList& quelle = curauf.columns();
    // A column the list does not have gives an empty value instead of an error.
    auto spalte = [&](int r, const char* name) -> expr::Value {
        const qsizetype c = quelle.indexOf(n(name));
        return c < 0 ? expr::Value() : curauf.row(r)[std::size_t(c)];
    };
    const bool proKunde = w.modus == Laufmodus::proKunde;
    const bool mitPos = w.proPosition && !proKunde;
    QStringList spalten;
    if (proKunde)
        spalten = {QStringLiteral("kunde"), QStringLiteral("Umsatz"), QStringLiteral("Kalkulation"), QStringLiteral("Leistung"),
                   QStringLiteral("sollzeit"), QStringLiteral("zeit"), QStringLiteral("lohn"), QStringLiteral("Material"),
                   QStringLiteral("Maschinenkosten"), QStringLiteral("Rückstellungen"), QStringLiteral("Fremdleistungen"),
                   QStringLiteral("Sonstiges")};
    else {
        // The headings must match the cells built further down, branch by branch: both differ by
        // mode and by the position view.
        spalten = {QStringLiteral("auftrag"), QStringLiteral("kunde"), QStringLiteral("bezeichnung")};
        if (mitPos)
            spalten << QStringLiteral("posnr") << QStringLiteral("position");
        spalten << QStringLiteral("Auftragswert");
        if (w.modus == Laufmodus::sollIst)
            spalten << QStringLiteral("Fertigstellungsgrad") << QStringLiteral("sollzeit") << QStringLiteral("istzeit")
                    << QStringLiteral("differenz");
        else
            spalten << QStringLiteral("Lohnart") << QStringLiteral("Fertigstellungsgrad") << QStringLiteral("Leistung") << QStringLiteral("zeit")
                    << QStringLiteral("lohn") << QStringLiteral("Material") << QStringLiteral("Maschinenkosten") << QStringLiteral("Rückstellungen")
                    << QStringLiteral("Fremdleistungen") << QStringLiteral("Sonstiges") << QStringLiteral("Abschlag_gestellt");
    }
    report::Rows xls(QStringLiteral("curxls"), spalten);
    // The rows are held back until the end because the down payments still change a cell in them.
    std::vector<std::vector<expr::Value>> zeilen;
    for (int r = 0; r < curauf.count(); ++r) {
        std::vector<expr::Value> v;
        if (proKunde) {
            v = {spalte(r, R::adr_cmatch), spalte(r, A::auf_nwert), spalte(r, "kost_kalk"), spalte(r, "kost_ist"), spalte(r, "nsollzeit"),
                 spalte(r, "nistzeit"), spalte(r, "nistlohn"), spalte(r, "nistmat"), spalte(r, "nistmasch"), spalte(r, "nistrueck"),
                 spalte(r, "nistfremd"), spalte(r, "nistsonst")};
        } else {
            v = {spalte(r, A::auf_cfaufnr), spalte(r, R::adr_cmatch), spalte(r, A::auf_cbetreff)};
            if (mitPos)
                v.insert(v.end(), {spalte(r, P::adt_npos), spalte(r, P::adt_mpos)});
            v.push_back(spalte(r, A::auf_nwert));
            if (w.modus == Laufmodus::sollIst) {
                // Planned minus actual hours: 40 planned and 46 worked give -6.
                const Decimal soll = spalte(r, "nsollzeit").asDecimal(), ist = spalte(r, "nistzeit").asDecimal();
                v.insert(v.end(), {spalte(r, A::auf_ngrad), expr::Value(soll), expr::Value(ist), expr::Value(sub(soll, ist))});
            } else {
                // The wage basis goes out as its code, not as text. The closing 0 reserves the
                // cell of `Abschlag_gestellt`, which the block below may fill.
                v.insert(v.end(), {spalte(r, A::auf_nnkstatus), spalte(r, A::auf_ngrad), spalte(r, "kost_ist"), spalte(r, "nistzeit"),
                                   spalte(r, "nistlohn"), spalte(r, "nistmat"), spalte(r, "nistmasch"), spalte(r, "nistrueck"),
                                   spalte(r, "nistfremd"), spalte(r, "nistsonst"), expr::Value(Decimal())});
            }
        }
        zeilen.push_back(std::move(v));
    }
    // Down payments made on the case: on the last export row of the case (the list stands in
    // case-number order).
    if (abschlag && !proKunde && w.modus != Laufmodus::sollIst) {
        db::Database& d = s.database();
        // The amount goes into the last column, so `Abschlag_gestellt` must stay the last heading.
        // The modes excluded above do not have it.
        const std::size_t ziel = std::size_t(spalten.size() - 1);
        const QString sql = db::sqlText(u"SELECT SUM({}) FROM {} WHERE ", A::auf_nwert, A::kTable) + live(d) +
                            db::sqlText(u" AND {} = ? AND {} = ?", A::auf_nstatus, A::auf_ndach);
        for (int r = 0; r < curauf.count(); ++r) {
            // Compares the case id with that of the next row. With three position rows only the
            // third gets the amount, so a column total counts it once.
            const bool letzte = r + 1 == curauf.count() || spalte(r + 1, A::auf_nid).asNumber() != spalte(r, A::auf_nid).asNumber();
            if (!letzte)
                continue;
            const qint64 fall = qint64(spalte(r, A::auf_nid).asNumber());
            // A case without such invoices makes SUM return NULL, which dec turns into 0.
            zeilen[std::size_t(r)][ziel] = expr::Value(dec(d.scalar(sql, {kRechnung, fall})));
        }
    }
    for (auto& v : zeilen)
        xls.addRow(std::move(v));
    return xls;
}

// Created on first use and shared by later callers, so the hook declaration below can refer to it
// during static initialisation.
NachkalklaufDienste& nachkalklaufDienste() {
    static NachkalklaufDienste d;
    return d;
}

namespace {
// Makes excelExport known to the hook catalogue under this name when the program starts.
const hooks::Declaration kHooks("production::costing::nachkalklaufDienste", {MIVO_HOOK(nachkalklaufDienste(), excelExport)});
}  // namespace

}  // namespace mivo::production::costing
