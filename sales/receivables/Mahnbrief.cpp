/*
 * Turns the run list into letters whose rows a layout can print. `briefeBilden` groups the list
 * rows by index, `rechnungszeilen` fills one row per invoice from the list, the order values and
 * the level's texts, and `zusatzzeilenAnhaengen` then adds payments and deductions, which copy
 * their head values from the first invoice row. `berichtszeilen` hands the finished rows over. The
 * enum `Spalte` and the names in `spalten()` run in parallel; the placeholders, the amount display
 * and the report rows rest on that. The database is only read here.
 */
#include "sales/receivables/Mahnbrief.h"

#include "output/BelegtexteFormat.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace mivo::sales::mahnung {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace B = F::buchungen;
namespace Z = F::zahlungen;

using db::Decimal;

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

// Columns that the placeholders show with two decimals and separators; an amount column left out
// here would appear as a plain number.
bool betragsspalte(int c) {
    return c == kSumme || c == kOffen || c == kOffen2 || c == kGebuehr || c == kZinsen || c == kMahnwert || c == kEigenwert;
}

// The place found is also the `Spalte` value, as both lists have the same order. Case does not
// matter, and -1 means that there is no such column.
int spalteNamens(const QString& name) {
    const QStringList& s = spalten();
    for (int i = 0; i < s.size(); ++i)
        if (s[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// "?, ?" over the ids, with the ids as values.
QString inListe(const std::vector<qint64>& ids, QVariantList& werte) {
    for (qint64 id : ids)
        werte << id;
    return db::placeholders(qsizetype(ids.size()));
}

std::vector<Zusatzzeile> zusatzLesen(db::Database& database, const QString& sql, const QVariantList& werte,
                                     const std::function<Zusatzzeile(QSqlQuery&)>& zeile) {
    std::vector<Zusatzzeile> out;
    database.read(sql, werte, [&](QSqlQuery& q) {
        while (q.next())
            out.push_back(zeile(q));
    });
    return out;
}

}  // namespace

const QStringList& spalten() {
    // One name per `Spalte` value, in the same order. A new column goes into both at the same
    // place, or the values after it land under the wrong names.
    static const QStringList s{t(A::auf_cfaufnr), t(A::auf_cbetreff), t(A::auf_mans), t(A::auf_mrans), t(A::auf_deing),
                               t(A::auf_nmahn), t(A::auf_dmahn), t(A::auf_nzahid), t(F::adresse::adr_nid),
                               t(F::adresse::adr_cdeb), t(F::adresse::adr_ckred), t(F::adresse::adr_cmatch),
                               t(F::adresse::adr_ckdnr), t(F::adresse::adr_ckdlief), t("ctitel"), t("cvortext"),
                               t("cnachtext"), t("rechnungssumme"), t("netto_fällig"), t("restbetrag"), t("restbetrag2"),
                               t("interne_id"), t("interne_adrid"), t("mahngebühren"), t("verzugszinsen"),
                               t(F::adresse::adr_cfax), t("mahnwert"), t("ndach"), t("narnr"), t("eigenwert"),
                               t(F::person::per_cname), t("bearbeiter_tel"), t("bearbeiter_fax"), t("bearbeiter_mail")};
    return s;
}

// Each customer is numbered at the first row: for customers 7, 3, 7 the map holds 7 -> 0 and 3 ->
// 1, as `emplace` ignores the repeat. The ordered map of letters is keyed by that number and the
// level (0 when the levels share a letter). Rows 7/level 2, 3/level 1, 7/level 1 therefore give
// the letters 7/1, 7/2, 3/1 with `jeStufe`, and without it two letters, the first of them mixed.
std::vector<Brief> briefeBilden(const std::vector<Laufzeile>& liste, bool jeStufe) {
    std::map<qint64, std::size_t> kundenfolge;  // customer -> place of its first row
    for (std::size_t i = 0; i < liste.size(); ++i)
        kundenfolge.emplace(liste[i].adrId, kundenfolge.size());
    std::map<std::pair<std::size_t, int>, Brief> briefe;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Laufzeile& z = liste[i];
        Brief& b = briefe[{kundenfolge[z.adrId], jeStufe ? z.stufe : 0}];
        b.adrId = z.adrId;
        b.laufzeilen.push_back(i);
    }
    std::vector<Brief> out;
    out.reserve(briefe.size());
    for (auto& [schluessel, b] : briefe) {
        // Earliest due date first; an invoice without one last; equal dates keep the list's order.
        std::stable_sort(b.laufzeilen.begin(), b.laufzeilen.end(), [&](std::size_t x, std::size_t y) {
            const QDate& a = liste[x].faellig;
            const QDate& c = liste[y].faellig;
            // An invalid QDate compares as less than a valid one, so without this test the
            // invoices lacking a due date would come first.
            if (a.isValid() != c.isValid())
                return a.isValid();
            return a < c;
        });
        // Comparing with the first row is enough to find a second level; with letters per level
        // there is none to find.
        for (std::size_t i : b.laufzeilen)
            if (liste[i].stufe != liste[b.laufzeilen.front()].stufe)
                b.gemischt = true;
        out.push_back(std::move(b));
    }
    return out;
}

// The sign is taken out, the smaller amount chosen and the sign put back, so that negative
// documents are compared by size like positive ones. With 1190 open, predecessors owing 238 gross
// and an own value of 595 gross, 952 remain and 595 is dunned; with sign -1 and -1190 open the
// result is -595.
Decimal mahnwert(const Laufzeile& z, const Decimal& eigenwertNetto, const Decimal& vorgaengerNetto) {
    const Decimal s(z.vorzeichen);
    const Decimal offen = times(z.offen, s);  // as owed, positive while something is open
    const Decimal rest = minus(offen, bruttoWert(vorgaengerNetto, z.satz));
    const Decimal eigen = bruttoWert(eigenwertNetto, z.satz);
    return times(rest < eigen ? rest : eigen, s);
}

// The time overdue does not enter: 250 open at a rate of 4 gives 10, whether the invoice is a day
// or a year late.
Decimal verzugszinsen(const Decimal& offen, const Decimal& satz) { return rounded(percentOf(offen, satz)); }

// Needs at least one list row, as the currency comes from the first. The rows grow in a local
// vector and reach the letter only when all its texts could be filled. After a failure
// `brief.zeilen` is empty, so the caller must not go on to read the title from it.
bool rechnungszeilen(db::Database& database, Brief& brief, const std::vector<Laufzeile>& liste, const Mahntexte& texte,
                     const Briefwerte& werte, QString* fehler) {
    std::vector<Zeile> zeilen;
    zeilen.reserve(brief.laufzeilen.size());
    brief.waehrung = liste[brief.laufzeilen.front()].waehrung;
    if (brief.waehrung.isEmpty())
        brief.waehrung = t("€");
    for (std::size_t i : brief.laufzeilen) {
        const Laufzeile& z = liste[i];
        // A mixed letter takes the texts, fee and rate stored for level -1, so that its rows share
        // one wording instead of each bringing that of its own level.
        const Mahntext m = texte.stufe(brief.gemischt ? -1 : z.stufe);
        const Decimal eigen = getauftragswert(database, z.aufId);
        // Only an invoice with a source can have predecessors; for the others the deduction is
        // zero and the query is spared.
        const Decimal vorgaenger = z.ndach != 0 ? vorgaengerrestwert(database, z.ndach, z.narnr) : Decimal();
        Zeile r(kSpalten);
        r[kNummer] = z.nummer;
        r[kBetreff] = z.betreff;
        r[kMans] = z.mans;
        r[kMrans] = z.mrans;
        r[kDatum] = z.datum;
        r[kStufe] = z.stufe;
        r[kGemahnt] = z.gemahnt;
        r[kZahId] = z.zahId;
        r[kAdrNid] = z.adrId;
        r[kDeb] = z.deb;
        r[kKred] = z.kred;
        r[kMatch] = z.match;
        r[kKdnr] = z.kdnr;
        r[kKdlief] = z.kdlief;
        r[kTitel] = titel(m.titel, brief.gemischt, z.stufe).left(100);
        r[kSumme] = z.summe;
        r[kFaellig] = z.faellig;
        r[kOffen] = z.offen;
        r[kOffen2] = z.offen2;
        r[kInterneId] = z.aufId;
        r[kInterneAdrid] = z.adrId;
        r[kGebuehr] = rounded(m.gebuehr);
        r[kZinsen] = verzugszinsen(z.offen, m.zins);
        r[kFax] = z.fax;
        r[kMahnwert] = mahnwert(z, eigen, vorgaenger);
        r[kNdach] = z.ndach;
        r[kNarnr] = z.narnr;
        r[kEigenwert] = eigen;
        r[kBearbeiter] = z.bearbeiter;
        r[kBearbeiterTel] = z.bearbeiterTel;
        r[kBearbeiterFax] = z.bearbeiterFax;
        r[kBearbeiterMail] = z.bearbeiterMail;
        // Looks a placeholder up among the two values that are no columns, then among the row's
        // own. It reads `r` by reference, so the other columns must be filled before the texts are
        // built. The two text columns are refused because they are still being made and a text
        // cannot contain itself. An unknown name answers nothing.
        const Platzhalterwert wert = [&](const QString& name) -> std::optional<QString> {
            if (name.compare(t("cwährung"), Qt::CaseInsensitive) == 0)
                return brief.waehrung;
            if (name.compare(t("zahlung_gebucht"), Qt::CaseInsensitive) == 0)
                return anzeige(expr::Value(werte.zahlungGebucht), false);
            const int c = spalteNamens(name);
            if (c < 0 || c == kVortext || c == kNachtext)
                return std::nullopt;
            return anzeige(r[std::size_t(c)], betragsspalte(c));
        };
        QString grund;
        const std::optional<QString> vor = platzhalterFuellen(m.vortext, wert, &grund);
        // The closing text is tried only after the opening one succeeded, so that `grund` keeps
        // the reason of the first failure.
        const std::optional<QString> nach = vor ? platzhalterFuellen(m.nachtext, wert, &grund) : std::nullopt;
        if (!vor || !nach) {
            if (fehler)
                *fehler = QStringLiteral("Der Text der Mahnstufe %1 kann nicht verwendet werden.\n%2")
                              .arg(brief.gemischt ? -1 : z.stufe)
                              .arg(grund);
            brief.zeilen.clear();
            return false;
        }
        r[kVortext] = *vor;
        r[kNachtext] = *nach;
        zeilen.push_back(std::move(r));
    }
    brief.zeilen = std::move(zeilen);
    return true;
}

// The booked amount is negated: a payment of 200 stands as -200 in the sum column and a booking of
// -50 as 50. The open amounts are left at their default.
std::vector<Zusatzzeile> teilzahlungen(db::Database& database, const Brief& brief, const std::vector<Laufzeile>& liste) {
    std::vector<qint64> ids;
    for (std::size_t i : brief.laufzeilen)
        ids.push_back(liste[i].aufId);
    QVariantList werte;
    const QString in = inListe(ids, werte);
    const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (%1) AND \"row_deleted\" = %2 ORDER BY {}, {}",
                                    B::buc_ctext, B::buc_nbetragbrutto, B::buc_ddatum, B::kTable, B::buc_naufid,
                                    B::buc_ddatum, B::buc_nid)
                            .arg(in, database.falseLiteral());
    return zusatzLesen(database, sql, werte, [](QSqlQuery& q) {
        Zusatzzeile z;
        z.text = q.value(0).toString().trimmed();
        if (z.text.isEmpty())
            z.text = t("Zahlung");
        z.summe = -db::storedDecimal(q.value(1));
        z.datum = output::gespeichertesDatum(q.value(2));
        return z;
    });
}

std::vector<Zusatzzeile> akontozahlungen(db::Database& database, qint64 adrId) {
    // Two links are tested: the payment's own invoice field, where NULL counts like 0, and an
    // undeleted order row of status 13 that points back to the payment. Either link takes the
    // payment out of the result.
    const QString sql =
        db::sqlText(u"SELECT z.{}, z.{}, z.{} FROM {} z WHERE z.{} = ? AND COALESCE(z.{}, 0) = 0 AND z.\"row_deleted\" = %1"
                    u" AND NOT EXISTS (SELECT 1 FROM {} a WHERE a.{} = z.{} AND a.{} = 13 AND a.\"row_deleted\" = %1)"
                    u" ORDER BY z.{}, z.{}",
                    Z::zah_ctext, Z::zah_nbetrag, Z::zah_ddatum, Z::kTable, Z::zah_nadrid, Z::zah_naufid, A::kTable,
                    A::auf_nzahid, Z::zah_nid, A::auf_nstatus, Z::zah_ddatum, Z::zah_nid)
            .arg(database.falseLiteral());
    return zusatzLesen(database, sql, {adrId}, [](QSqlQuery& q) {
        Zusatzzeile z;
        z.text = t("Akonto ") + q.value(0).toString().trimmed();
        z.summe = -db::storedDecimal(q.value(1));
        z.datum = output::gespeichertesDatum(q.value(2));
        return z;
    });
}

std::vector<Zusatzzeile> unberechtigteAbzuege(db::Database& database, qint64 adrId) {
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %2"
                                    u" ORDER BY {}, {}",
                                    Z::zah_nskonto, Z::zah_nbonus, Z::zah_nsonst, Z::zah_ddatum, Z::kTable, Z::zah_nadrid,
                                    Z::zah_lberecht, Z::zah_ddatum, Z::zah_nid)
                            .arg(database.trueLiteral(), database.falseLiteral());
    return zusatzLesen(database, sql, {adrId}, [](QSqlQuery& q) {
        Zusatzzeile z;
        z.text = t("unberechtigter Abzug");
        // Unlike a payment, a deduction keeps its sign and stands in the open columns too. Fields
        // of 20, 0 and 5 make one row with 25 in all three amounts.
        z.summe = plus(plus(db::storedDecimal(q.value(0)), db::storedDecimal(q.value(1))), db::storedDecimal(q.value(2)));
        z.offen = z.summe;
        z.offen2 = z.summe;
        z.datum = output::gespeichertesDatum(q.value(3));
        return z;
    });
}

void zusatzzeilenAnhaengen(Brief& brief, const std::vector<Zusatzzeile>& zusatz) {
    if (brief.zeilen.empty())
        return;
    // Has to be a copy: `push_back` below may move the rows to new storage, and a reference to the
    // first one would then dangle.
    const Zeile kopf = brief.zeilen.front();
    for (const Zusatzzeile& z : zusatz) {
        Zeile r(kSpalten);
        for (int c : {kBetreff, kMans, kMrans, kDeb, kKred, kMatch, kKdnr, kKdlief, kFax, kBearbeiter, kBearbeiterTel,
                      kBearbeiterFax, kBearbeiterMail})
            r[std::size_t(c)] = kopf[std::size_t(c)];
        r[kZahId] = 0;
        r[kNummer] = z.text;
        r[kDatum] = z.datum;
        r[kStufe] = -1;
        r[kGemahnt] = QDate();
        r[kAdrNid] = brief.adrId;
        r[kTitel] = kopf[kTitel];
        r[kVortext] = kopf[kVortext];
        r[kNachtext] = kopf[kNachtext];
        r[kSumme] = z.summe;
        r[kFaellig] = z.datum;
        r[kOffen] = z.offen;
        r[kOffen2] = z.offen2;
        r[kInterneId] = 0;
        r[kInterneAdrid] = 0;
        // Fee, interest, dunned amount and own value belong to the invoice rows; an added row
        // contributes nothing to them.
        for (int c : {kGebuehr, kZinsen, kMahnwert, kEigenwert})
            r[std::size_t(c)] = Decimal();
        r[kNdach] = 0;
        r[kNarnr] = 0;
        brief.zeilen.push_back(std::move(r));
    }
}

bool offeneZahlungen(db::Database& database, const std::vector<qint64>& kunden) {
    // Without customers there is nothing to ask, and the IN list would have no entries.
    if (kunden.empty())
        return false;
    QVariantList werte;
    const QString in = inListe(kunden, werte);
    // A payment counts in two cases: it has no undeleted booking at all, or at least one of its
    // undeleted bookings names no invoice (NULL or 0). A payment booked partly to an invoice and
    // partly to none is therefore found as well.
    const QString sql =
        db::sqlText(u"SELECT 1 FROM {} z WHERE z.{} IN (%1) AND z.\"row_deleted\" = %2 AND ("
                    u"NOT EXISTS (SELECT 1 FROM {} b WHERE b.{} = z.{} AND b.\"row_deleted\" = %2)"
                    u" OR EXISTS (SELECT 1 FROM {} b WHERE b.{} = z.{} AND COALESCE(b.{}, 0) = 0 AND b.\"row_deleted\" = %2))",
                    Z::kTable, Z::zah_nadrid, B::kTable, B::buc_nzahid, Z::zah_nid, B::kTable, B::buc_nzahid, Z::zah_nid,
                    B::buc_naufid)
            .arg(in, database.falseLiteral());
    return database.read(sql, werte, [](QSqlQuery& q) { return q.next(); });
}

// Filters like `unberechtigteAbzuege`, so a yes here means that at least one of the customers has
// rows there.
bool unberechtigteZahlungen(db::Database& database, const std::vector<qint64>& kunden) {
    if (kunden.empty())
        return false;
    QVariantList werte;
    const QString in = inListe(kunden, werte);
    const QString sql = db::sqlText(u"SELECT 1 FROM {} WHERE {} IN (%1) AND {} = %2 AND \"row_deleted\" = %3", Z::kTable,
                                    Z::zah_nadrid, Z::zah_lberecht)
                            .arg(in, database.trueLiteral(), database.falseLiteral());
    return database.read(sql, werte, [](QSqlQuery& q) { return q.next(); });
}

// The rows go in unchanged, so each must hold its values in the order of `spalten()`.
report::Rows berichtszeilen(const Brief& brief) {
    report::Rows rows(t("curmahnung"), spalten());
    for (const Zeile& z : brief.zeilen)
        rows.addRow(z);
    return rows;
}

// Null values and invalid dates give an empty text. A number is grouped only when `betrag` asks
// for it; otherwise it takes the general display form.
QString anzeige(const expr::Value& v, bool betrag) {
    if (v.isNull())
        return {};
    if (v.isDate() || v.isDateTime()) {
        const QDate d = v.asDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    if (v.isNumber() && betrag) {
        QString s = v.asDecimal().toString(2);
        // The sign is set aside so that the grouping counts digits only; -123.00 would otherwise
        // become -.123,00.
        const bool minus = s.startsWith(u'-');
        if (minus)
            s.remove(0, 1);
        const qsizetype punkt = s.indexOf(u'.');
        QString ganz = s.left(punkt);
        // The points go in from the right, so the positions still to come stay valid: 1234567 gets
        // one at 4, then one at 1, and reads 1.234.567. The test i > 0 keeps 123 from gaining a
        // leading point.
        for (qsizetype i = ganz.size() - 3; i > 0; i -= 3)
            ganz.insert(i, u'.');
        return (minus ? QStringLiteral("-") : QString()) + ganz + u',' + s.mid(punkt + 1);
    }
    if (v.isText())
        return v.asText().trimmed();
    return v.toDisplay();
}

}  // namespace mivo::sales::mahnung
