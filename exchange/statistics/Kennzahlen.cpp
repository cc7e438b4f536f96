/*
 * Evaluates the sales and purchase documents of a key date into a grid of counts and sums, and
 * turns the same documents into drill-down tables. kennzahlenRechnen does the database reading: it
 * collects the year's documents up to the key date in one vector, books each into the periods it
 * matches, then adds stock and work in progress. The list functions work from the finished
 * Kennzahlen without querying again. Counting and belegListe both select through imZeitraum, so a
 * list shows the documents behind its figure. The lists share the same session tables, so a new
 * one replaces the last.
 */
#include "exchange/statistics/Kennzahlen.h"

#include "exchange/statistics/StatistikAuftragswerte.h"
#include "exchange/statistics/StatistikKategorien.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/TableMeta.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::exchange::statistics {

namespace F = mivo::fields;
using db::Decimal;

namespace {

// The index plus one is the section number, so the order is fixed by the grid in
// Kennzahlen::werte: 13 stands at index 2 and is section 3. The status list in verkauf's query
// holds the same five codes and has to change together with this one.
constexpr int kArten[5] = {11, 14, 13, 114, 51};
const QString kDetails = QStringLiteral("details");
const QString kSummen = QStringLiteral("cursummen");

// Gives 0 for a code that is not in kArten; kennzahlenRechnen leaves such documents out of the
// grid.
int abschnittDerArt(int nstatus) {
    for (int i = 0; i < 5; ++i)
        if (kArten[i] == nstatus)
            return i + 1;
    return 0;
}

void verkauf(db::Database& database, const KennzahlAuswahl& a, Kennzahlen& k) {
    namespace A = F::auftrag;
    namespace Ad = F::adresse;
    const QString nein = database.falseLiteral();
    // This FROM and WHERE part is shared by both queries below. The false literal is filled in
    // here, before the text is appended, because the arg call of the second query reaches only its
    // own SELECT part.
    QString von = db::sqlText(u" FROM {} a WHERE a.\"row_deleted\" = %1 AND a.{} IN (11, 13, 14, 114, 51) AND a.{} BETWEEN ? AND ? "
                              u"AND a.{} = %1 AND a.{} = %1 AND a.{} = %1 AND a.{} = %1 AND a.{} = %1",
                              A::kTable, A::auf_nstatus, A::auf_dbudat, A::auf_lstorno, A::auf_ldurch, A::auf_lintern, A::auf_lrev,
                              A::auf_lprod)
                      .arg(nein);
    // Documents of type 3 stay only with a number above 1: number 1 is dropped, number 2 is kept.
    if (a.ohneErsteAbschlag)
        von += db::sqlText(u" AND (a.{} <> 3 OR a.{} > 1)", A::auf_nrgtyp, A::auf_narnr);
    const QVariantList params{QDate(a.stichtag.year(), 1, 1), a.stichtag};
    // Values the whole selection through one id subquery. It needs the same conditions and
    // parameters as the row query below, so that the ids read there are the ones valued here.
    auto werte = auftragswerte(database, db::sqlText(u"SELECT a.{}", A::auf_nid) + von, params);
    // The name comes from a subselect and not from a join, so a document whose address is deleted
    // or missing still counts.
    const QString sql = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, "
                                    u"(SELECT r.{} FROM {} r WHERE r.{} = a.{} AND r.\"row_deleted\" = %1) AS {}",
                                    A::auf_nid, A::auf_nstatus, A::auf_cfaufnr, A::auf_dbudat, Ad::adr_cmatch, Ad::kTable, Ad::adr_nid,
                                    A::auf_nadrid, Ad::adr_cmatch)
                            .arg(nein) +
                        von + db::sqlText(u" ORDER BY a.{}, a.{}", A::auf_nstatus, A::auf_nid);
    database.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            const qint64 id = row.id(A::auf_nid);
            k.belege.push_back({abschnittDerArt(row.value(A::auf_nstatus).toInt()), id, row.text(A::auf_cfaufnr).trimmed(),
                                row.text(Ad::adr_cmatch).trimmed(), datumWert(row.value(A::auf_dbudat)), werte[id]});
        }
    });
}

// Serves section 6 (erg_nart 0) and section 7 (erg_nart 1); each has its own choice of date
// column.
void eingang(db::Database& database, const KennzahlAuswahl& a, int abschnitt, Kennzahlen& k) {
    namespace E = F::eingangsrg;
    namespace Ad = F::adresse;
    const int wahl = abschnitt == 6 ? a.datumRechnung : a.datumGutschrift;
    // Only the choice 2 takes erg_ddatum; any other value falls back to erg_ddatum2. The chosen
    // column filters, sorts and becomes the document's date, so the later period test works on the
    // same date as the query.
    const char* datum = wahl == 2 ? E::erg_ddatum : E::erg_ddatum2;
    const QString sql =
        db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, (SELECT r.{} FROM {} r WHERE r.{} = e.{} AND r.\"row_deleted\" = %1) AS {} "
                    u"FROM {} e "
                    u"WHERE e.\"row_deleted\" = %1 AND e.{} = ? AND e.{} BETWEEN ? AND ? ORDER BY e.{}, e.{}",
                    E::erg_nid, E::erg_crgnr, datum, E::erg_nrgnetto, Ad::adr_cmatch, Ad::kTable, Ad::adr_nid, E::erg_nadrid, Ad::adr_cmatch,
                    E::kTable,
                    E::erg_nart, datum, datum, E::erg_nid)
            .arg(database.falseLiteral());
    database.read(sql, {abschnitt == 6 ? 0 : 1, QDate(a.stichtag.year(), 1, 1), a.stichtag}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next())
            k.belege.push_back({abschnitt, row.id(E::erg_nid), row.text(E::erg_crgnr).trimmed(), row.text(Ad::adr_cmatch).trimmed(),
                                datumWert(row.value(datum)), db::storedDecimal(row.value(E::erg_nrgnetto))});
    });
}

// Closes both tables before creating the new `details`, since the lists differ in their columns.
// The stock and work-in-progress lists create no totals table, so one left from belegListe would
// otherwise stand beside them.
db::Cursor& liste(db::DataSession& session, std::vector<db::FieldMeta> felder) {
    session.close(kDetails);
    session.close(kSummen);
    return session.createCursor(kDetails, std::move(felder));
}

}  // namespace

// Sections 6 and up share the code 32. Smaller numbers are clamped to 1..5, so 0 gives the code of
// section 1 instead of reading outside the array.
int abschnittTyp(int k) { return k >= 6 ? 32 : kArten[std::clamp(k, 1, 5) - 1]; }

// The first test holds for all periods, so the year limit also cuts the week and the day before.
// For Thursday 2 January 2025 the week begins on Monday 30 December 2024, yet only documents from
// 1 January on count.
bool imZeitraum(int periode, const QDate& datum, const QDate& stichtag) {
    if (!datum.isValid() || datum > stichtag || datum.year() != stichtag.year())
        return false;
    switch (periode) {
    case 0: return datum == stichtag;
    case 1: return datum == stichtag.addDays(-1);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: for Wednesday 15 May 2024 the start is 1 -
    // 3 = -2 days, which is Monday 13 May.
    case 2: return datum >= stichtag.addDays(1 - stichtag.dayOfWeek());
    case 3: return datum.month() == stichtag.month();
    default: return true;
    }
}

// The documents have to be collected before the grid is filled, and the stock and work-in-progress
// lists before their totals, which are computed from the stored lists.
Kennzahlen kennzahlenRechnen(db::Database& database, const KennzahlAuswahl& auswahl) {
    Kennzahlen k;
    k.stichtag = auswahl.stichtag;
    verkauf(database, auswahl, k);
    eingang(database, auswahl, 6, k);
    eingang(database, auswahl, 7, k);
    for (const KennzahlBeleg& b : k.belege) {
        // Section 0 would give the index -1 below.
        if (b.abschnitt < 1)
            continue;
        // The periods overlap, so one document can raise several cells. One dated on the key date
        // counts in the day, week, month and year, but not in the day before.
        for (int p = 0; p < kPerioden; ++p)
            if (imZeitraum(p, b.datum, auswahl.stichtag)) {
                Kennzahl& z = k.werte[std::size_t(b.abschnitt - 1)][std::size_t(p)];
                ++z.anzahl;
                z.summe = plus(z.summe, b.betrag);
            }
    }
    k.lager = lagerposten(database, Bewertung::A);
    k.lagerwert = lagerwert(k.lager, Bewertung::A);
    k.teilfertig = teilfertigPositionen(database, Bewertung::A, auswahl.stichtag);
    k.teilfertigwert = teilfertigWert(k.teilfertig);
    return k;
}

// Takes k as 1..7 and the period as 0..4, like the grid, and applies the same test as the counting
// loop to the stored documents.
int belegListe(db::DataSession& session, const Kennzahlen& kennzahlen, int k, int periode) {
    using T = db::FieldType;
    db::Cursor& c = liste(session, {{QStringLiteral("lfd"), T::Integer},
                                    {QStringLiteral("nr"), T::Character, 50},
                                    {QStringLiteral("datum"), T::Date},
                                    {QStringLiteral("name"), T::Character, 60},
                                    {QStringLiteral("summe"), T::Numeric, 12, 2},
                                    {QStringLiteral("id"), T::Integer}});
    // The totals row's columns stand under the list's.
    db::Cursor& s = session.createCursor(kSummen, c.fields());
    Decimal summe;
    int lfd = 0;
    for (const KennzahlBeleg& b : kennzahlen.belege) {
        if (b.abschnitt != k || !imZeitraum(periode, b.datum, kennzahlen.stichtag))
            continue;
        c.append();
        c.setValue(QStringLiteral("lfd"), ++lfd);
        c.setValue(QStringLiteral("nr"), b.nr);
        c.setValue(QStringLiteral("datum"), b.datum);
        c.setValue(QStringLiteral("name"), b.name);
        // Rounds only for display; if rescaling fails, the amount is shown as it is. The total
        // below adds the unrounded amounts and is rounded once, so three rows of 1.004 show 1.00
        // each and a total of 3.01.
        c.setValue(QStringLiteral("summe"), b.betrag.rescaled(2).value_or(b.betrag));
        c.setValue(QStringLiteral("id"), b.id);
        summe = plus(summe, b.betrag);
    }
    // The totals row is written even when no document matched; the return value 0 is what marks
    // the empty list.
    s.append();
    s.setValue(QStringLiteral("name"), QStringLiteral("Summen"));
    s.setValue(QStringLiteral("summe"), summe.rescaled(2).value_or(summe));
    return lfd > 0 ? abschnittTyp(k) : 0;
}

int lagerListe(db::DataSession& session, const Kennzahlen& kennzahlen) {
    using T = db::FieldType;
    db::Cursor& c = liste(session, {{QStringLiteral("lfd"), T::Integer},
                                    {QStringLiteral("nr"), T::Character, 50},
                                    {QStringLiteral("bezeichnung"), T::Character, 60},
                                    {QStringLiteral("datum"), T::Date},
                                    {QStringLiteral("bestand"), T::Numeric, 12, 2},
                                    {QStringLiteral("wert"), T::Numeric, 12, 2},
                                    {QStringLiteral("summe"), T::Numeric, 12, 2},
                                    {QStringLiteral("id"), T::Integer}});
    int lfd = 0;
    // The lots come as kennzahlenRechnen stored them, so the list agrees with the lagerwert
    // computed from the same vector.
    for (const Lagerposten& p : kennzahlen.lager) {
        c.append();
        c.setValue(QStringLiteral("lfd"), ++lfd);
        c.setValue(QStringLiteral("nr"), p.nr);
        c.setValue(QStringLiteral("bezeichnung"), p.bezeichnung);
        c.setValue(QStringLiteral("datum"), p.datum);
        c.setValue(QStringLiteral("bestand"), p.bestand.rescaled(2).value_or(p.bestand));
        c.setValue(QStringLiteral("wert"), p.wert.rescaled(2).value_or(p.wert));
        c.setValue(QStringLiteral("summe"), p.summe.rescaled(2).value_or(p.summe));
        // These rows stand for no single document, so the id column carries 0.
        c.setValue(QStringLiteral("id"), 0);
    }
    return 0;
}

int teilfertigListe(db::DataSession& session, const Kennzahlen& kennzahlen) {
    using T = db::FieldType;
    db::Cursor& c = liste(session, {{QStringLiteral("lfd"), T::Integer},
                                    {QStringLiteral("nr"), T::Character, 50},
                                    {QStringLiteral("menge"), T::Numeric, 12, 2},
                                    {QStringLiteral("vkpreis"), T::Numeric, 12, 2},
                                    {QStringLiteral("wert"), T::Numeric, 12, 2},
                                    {QStringLiteral("summe"), T::Numeric, 12, 2},
                                    {QStringLiteral("material"), T::Numeric, 12, 2},
                                    {QStringLiteral("lohn"), T::Numeric, 12, 2},
                                    {QStringLiteral("id"), T::Integer}});
    int lfd = 0;
    for (const Teilfertigposition& p : kennzahlen.teilfertig) {
        c.append();
        c.setValue(QStringLiteral("lfd"), ++lfd);
        c.setValue(QStringLiteral("nr"), p.nr);
        // Pairs each column name with the address of its field, so the six amounts share one
        // rounding rule. A name here must match a column declared above.
        for (const auto& [feld, wert] : {std::pair{"menge", &p.menge}, {"vkpreis", &p.vkpreis}, {"wert", &p.wert},
                                         {"summe", &p.summe}, {"material", &p.material}, {"lohn", &p.lohn}})
            c.setValue(QString::fromLatin1(feld), wert->rescaled(2).value_or(*wert));
        c.setValue(QStringLiteral("id"), 0);
    }
    return 0;
}

}  // namespace mivo::exchange::statistics
