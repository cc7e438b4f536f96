/*
 * Works out what the earlier down-payment invoices of a family take off the invoice being printed,
 * and hands the result both to the print variables and to the stored `auf_nabsrg`. The entry point
 * first empties those variables, then loads the invoice from the database or from rows already
 * read, and decides by invoice type and settings whether anything is deducted. If so, it walks the
 * earlier invoices in order of running number, turns each into net, VAT and gross, adds one line
 * per invoice to the parallel text lists and lowers the remaining totals. A separate setting
 * replaces this walk with a plain listing of the calling form's payment table. Writing back comes
 * last and is skipped for a locked invoice.
 */
#include "sales/print/Abschlagsabzuege.h"

#include "frame/dialogs/MessageService.h"
#include "output/BelegtexteFormat.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::print {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace AZ = F::auftragzusatz;
namespace B = F::buchungen;
namespace ZA = F::zahlungen;
namespace U = F::umsatzsteuer;
namespace W = F::waehrung;

using db::Decimal;
using expr::Value;
using sales::minus;
using sales::percentOf;
using sales::plus;
using sales::rounded;
using sales::times;

namespace {

// The invoice kind stated in the document's first additions row.
constexpr const char kRechnungstyp2[] = "rechnungstyp2";

// The values of one invoice that the calculation needs, used both for the printed invoice and for
// each earlier one it is compared with.
struct Rechnung {
    qint64 id = 0;
    int rgtyp = 0, narnr = 0, rgtyp2 = 0;
    qint64 ndach = 0;
    Decimal nwert, faktor = Decimal(1);
    // Empty means that no live VAT key was found, which differs from a rate of 0: the printed
    // invoice is refused without a rate, while an earlier invoice is then counted with 0 percent.
    std::optional<Decimal> satz;
    bool gesperrt = false;
    Decimal absrg;  // the stored auf_nabsrg
    QDate deing, dbudat;
    QString nummer, waehrung;
};

// The select list and joins shared by the single read and the family read. The text is built once
// and keeps `%1` open for the database's false literal, so a caller must fill it with `arg` before
// appending a WHERE that uses the alias `a`. The joins are left joins, so an invoice without a VAT
// key or currency still comes back, with nulls in those columns. The subquery takes the live
// additions row with the lowest id.
const QString& rechnungSql() {
    static const QString sql = db::sqlText(
        u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, u.{}, a.{}, a.{}, a.{}, a.{}, w.{},"
        u" (SELECT z.{} FROM {} z WHERE z.{} = a.{} AND z.\"row_deleted\" = %1 ORDER BY z.{} LIMIT 1) AS {}, a.{}, a.{}"
        u" FROM {} a LEFT JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = %1"
        u" LEFT JOIN {} w ON w.{} = a.{} AND w.\"row_deleted\" = %1",
        A::auf_nid, A::auf_nrgtyp, A::auf_narnr, A::auf_ndach, A::auf_nwert, U::ums_nsatz, A::auf_lsperre, A::auf_deing,
        A::auf_dbudat, A::auf_cfaufnr, W::wae_ckbez, AZ::afz_nrgtyp2, AZ::kTable, AZ::afz_naufid, A::auf_nid, AZ::afz_nid,
        kRechnungstyp2, A::auf_nfaktor, A::auf_nabsrg, A::kTable, U::kTable, U::ums_nid, A::auf_nust, W::kTable, W::wae_nid, A::auf_nwaeid);
    return sql;
}

// The current row of a read of rechnungSql().
Rechnung rechnungAus(const db::Row& row) {
    Rechnung r;
    r.id = row.id(A::auf_nid);
    r.rgtyp = row.value(A::auf_nrgtyp).toInt();
    r.narnr = row.value(A::auf_narnr).toInt();
    r.ndach = row.id(A::auf_ndach);
    r.nwert = db::storedDecimal(row.value(A::auf_nwert));
    // A null rate must stay empty here; converting it would make it indistinguishable from a real
    // rate of 0.
    if (const QVariant satz = row.value(U::ums_nsatz); !satz.isNull())
        r.satz = db::storedDecimal(satz);
    r.gesperrt = db::storedBool(row.value(A::auf_lsperre));
    r.deing = output::gespeichertesDatum(row.value(A::auf_deing));
    r.dbudat = output::gespeichertesDatum(row.value(A::auf_dbudat));
    r.nummer = row.text(A::auf_cfaufnr).trimmed();
    r.waehrung = row.text(W::wae_ckbez).trimmed();
    if (r.waehrung.isEmpty())
        r.waehrung = QStringLiteral("\u20ac");
    r.rgtyp2 = row.value(kRechnungstyp2).toInt();
    const Decimal f = db::storedDecimal(row.value(A::auf_nfaktor));
    // A stored factor of 0 counts as 1, because amounts are multiplied by it and would otherwise
    // all vanish.
    r.faktor = f.isZero() ? Decimal(1) : f;
    r.absrg = db::storedDecimal(row.value(A::auf_nabsrg));
    return r;
}

std::optional<Rechnung> rechnungLesen(db::Database& database, qint64 id) {
    return database.read(rechnungSql().arg(database.falseLiteral()) + db::sqlText(u" WHERE a.{} = ?", A::auf_nid), {id},
                         [](QSqlQuery& q) { return q.next() ? std::optional<Rechnung>(rechnungAus(db::Row(q))) : std::nullopt; });
}

// The same values from the invoice's rows read ahead (its VAT rate only from a live key row).
std::optional<Rechnung> rechnungAus(const Belegdaten& d) {
    // No header row means no invoice, the same answer `rechnungLesen` gives for an unknown id.
    if (d.kopf.count() == 0)
        return std::nullopt;
    const auto zahl = [&](const char* name) { return d.feld(name).asDecimal().toInt64().value_or(0); };
    Rechnung r;
    r.id = zahl(A::auf_nid);
    r.rgtyp = int(zahl(A::auf_nrgtyp));
    r.narnr = int(zahl(A::auf_narnr));
    r.ndach = zahl(A::auf_ndach);
    r.nwert = d.feld(A::auf_nwert).asDecimal();
    if (d.ustLebend)
        r.satz = d.ustSatz;
    r.gesperrt = d.feld(A::auf_lsperre).asBool();
    r.deing = Belegdaten::datum(d.feld(A::auf_deing));
    r.dbudat = Belegdaten::datum(d.feld(A::auf_dbudat));
    r.nummer = Belegdaten::text(d.feld(A::auf_cfaufnr));
    r.waehrung = d.waehrung.isEmpty() ? QStringLiteral("\u20ac") : d.waehrung;
    r.rgtyp2 = d.rgtyp2;
    const Decimal f = d.feld(A::auf_nfaktor).asDecimal();
    r.faktor = f.isZero() ? Decimal(1) : f;
    r.absrg = d.feld(A::auf_nabsrg).asDecimal();
    return r;
}

// What was paid on one invoice. Without any rows the sum stays 0 and the date invalid.
struct Bezahlt {
    Decimal summe;
    QDate letzte;
};

// Adds up the live rows of one invoice, from the payments table if `ausZahlungen` is set and
// otherwise from the bookings. The column names must be switched together with the query, since
// the rows are read by name.
Bezahlt bezahlt(db::Database& database, qint64 id, bool ausZahlungen) {
    static const QString buchungen = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::buc_nbetragbrutto,
                                                 B::buc_ddatum, B::kTable, B::buc_naufid);
    static const QString zahlungen = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", ZA::zah_nbetrag,
                                                 ZA::zah_ddatum, ZA::kTable, ZA::zah_naufid);
    const char* betrag = ausZahlungen ? ZA::zah_nbetrag : B::buc_nbetragbrutto;
    const char* datum = ausZahlungen ? ZA::zah_ddatum : B::buc_ddatum;
    Bezahlt b;
    database.read((ausZahlungen ? zahlungen : buchungen).arg(database.falseLiteral()), {id}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            b.summe = plus(b.summe, db::storedDecimal(row.value(betrag)));
            const QDate d = output::gespeichertesDatum(row.value(datum));
            // A row without a valid date still counts in the sum; it just cannot become the latest
            // payment date.
            if (d.isValid() && (!b.letzte.isValid() || d > b.letzte))
                b.letzte = d;
        }
    });
    return b;
}

// The earlier down-payment invoices of the family, in ascending running number.
std::vector<Rechnung> fruehere(db::Database& database, const Rechnung& r, bool stornierteMit) {
    // Without a parent id there is no family to search, and comparing with 0 would gather
    // unrelated invoices that have no parent either.
    if (r.ndach <= 0)
        return {};
    // The two halves are filled with `arg` separately and then joined. The order of `params` has
    // to follow the question marks as conditions are appended below.
    QString sql = rechnungSql().arg(database.falseLiteral()) +
                  db::sqlText(u" WHERE a.{} = 13 AND a.{} = 3 AND a.{} = ? AND a.{} <> ? AND a.\"row_deleted\" = %1", A::auf_nstatus,
                              A::auf_nrgtyp, A::auf_ndach, A::auf_nid)
                      .arg(database.falseLiteral());
    QVariantList params{r.ndach, r.id};
    // A down-payment invoice sees only those with a lower running number: number 3 gets 1 and 2.
    // Other types get the whole family except themselves.
    if (r.rgtyp == 3) {
        sql += db::sqlText(u" AND a.{} < ?", A::auf_narnr);
        params << r.narnr;
    }
    if (!stornierteMit)
        sql += db::sqlText(u" AND a.{} = %1", A::auf_lstorno).arg(database.falseLiteral());
    sql += db::sqlText(u" ORDER BY a.{}, a.{}", A::auf_narnr, A::auf_nid);
    std::vector<Rechnung> liste;
    database.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next())
            liste.push_back(rechnungAus(row));
    });
    return liste;
}

// One text per list entry, lines joined by line breaks.
struct Listen {
    // Each inner list is one printed column, and entry k of every column in a group belongs to the
    // same invoice or payment. Whoever adds a line must append to all columns of the group, with
    // an empty text if need be, or the columns slip against each other.
    std::vector<QStringList> abschlag = std::vector<QStringList>(7), abschlag2 = std::vector<QStringList>(5),
                             waehrung = std::vector<QStringList>(6);
};

void setzeListe(expr::Variables& v, const QString& name, const std::vector<QStringList>& zeilen) {
    std::vector<Value> elemente;
    for (const QStringList& z : zeilen)
        elemente.emplace_back(z.join(output::kZeilenumbruch));
    v.setArray(name, std::move(elemente));
}

// Sets all of the deduction variables at once, so that no value of a previously printed document
// can remain beside new ones.
void setzeAlles(expr::Variables& v, const Listen& l, const Decimal& summe, const Decimal& netto, const Decimal& mwst,
                const Decimal& brutto, const QString& zahlbetrag) {
    setzeListe(v, QStringLiteral("abschlagsrechnungen"), l.abschlag);
    setzeListe(v, QStringLiteral("abschlagsrechnungen2"), l.abschlag2);
    setzeListe(v, QStringLiteral("abschlagsrechnungen_w\u00e4hrung"), l.waehrung);
    v.set(QStringLiteral("nsumme_abschlag"), summe);
    v.set(QStringLiteral("nzahlbetrag_netto"), netto);
    v.set(QStringLiteral("nzahlbetrag_mwst"), mwst);
    v.set(QStringLiteral("nzahlbetrag_brutto"), brutto);
    v.set(QStringLiteral("zahlbetrag"), zahlbetrag);
}

// "+19%": how far the gross exceeds the net, in whole percent; empty for a net of 0.
QString aufschlag(const Decimal& netto, const Decimal& brutto) {
    if (netto.isZero())
        return {};
    // For net 1000 and gross 1190 this is 190 * 100 / 1000 = 19, printed as "+19%".
    const auto quote = Decimal::div(times(minus(brutto, netto), Decimal(100)), netto);
    return QStringLiteral("+") + (quote ? rounded(*quote, 0).toString(0) : QString()) + QLatin1Char('%');
}

QString einfach(const Decimal& d) { return d.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The deducted sum and the totals that follow from it; a sum already stored is not written again,
// and totals just stored by the caller stay when the sum did not change (they follow from it).
void speichern(db::DataSession& session, const Rechnung& r, const Decimal& absrg, bool wertGespeichert) {
    const bool gleich = r.absrg == absrg;
    if (!gleich)
        session.updateWhere(QString::fromLatin1(A::kTable), {{QString::fromLatin1(A::auf_nabsrg), absrg.toString(2)}},
                            db::sqlText(u"{} = ?", A::auf_nid), {r.id});
    // Runs after the update above, because the totals follow from the stored sum.
    if (!gleich || !wertGespeichert)
        sales::auftragswert(session, r.id, true);
}

// Builds the label of a list line: number 2 with `rgtyp2` 1 and a payment gives "2.AZR(bezahlt)".
// With `akonto` set, `rgtyp2` has no influence and the same line reads "2.Akontozahlung".
QString satzLabel(int narnr, int rgtyp2, bool bezahlt, bool akonto) {
    const QString nr = QString::number(narnr) + QLatin1Char('.');
    if (akonto)
        return nr + (bezahlt ? QStringLiteral("Akontozahlung") : QStringLiteral("Akontoanforderung"));
    return nr + (rgtyp2 == 1 ? QStringLiteral("AZR") : QStringLiteral("AR")) +
           (bezahlt ? QStringLiteral("(bezahlt)") : QStringLiteral("(berechnet)"));
}

// The payment table of the calling form, when it is open.
db::Cursor* zahlungstabelle(db::DataSession& session) {
    // The alias is looked up regardless of case. A null result is a normal case, and the caller
    // then prints empty lists.
    for (const QString& alias : session.aliases())
        if (alias.compare(QStringLiteral("curzahlung"), Qt::CaseInsensitive) == 0)
            return session.cursor(alias);
    return nullptr;
}

}  // namespace

void abschlagswerteLeeren(DruckKontext& kontext) { setzeAlles(kontext.print.values, Listen{}, {}, {}, {}, {}, QString()); }

// Returns false only when a deduction is due but the invoice has no VAT rate; by then the
// variables are emptied and nothing has been stored. An invoice that is not found returns true
// with empty variables. `gelesen`, if given, replaces the read by `invoiceId`, and
// `wertGespeichert` says that the caller has just stored the totals.
bool abschlagsabzuege(db::DataSession& session, DruckKontext& kontext, qint64 invoiceId, bool wertGespeichert,
                      const Belegdaten* gelesen) {
    db::Database& database = session.database();
    expr::Variables& v = kontext.print.values;
    Listen listen;
    abschlagswerteLeeren(kontext);
    const std::optional<Rechnung> r = gelesen ? rechnungAus(*gelesen) : rechnungLesen(database, invoiceId);
    if (!r)
        return true;
    const bool kumuliert = kontext.setting(QStringLiteral("ar_kumuliert")) == QLatin1String("1");
    // A down-payment invoice (type 3) deducts only in cumulative mode. Type 2 deducts only if the
    // setting, which is worded as a negation, is exactly "0"; any other text, an empty one
    // included, means no deduction.
    const bool abziehend =
        (r->rgtyp == 3 && kumuliert) ||
        (r->rgtyp == 2 &&
         kontext.setting(QStringLiteral("Abschlagsrechnungen nicht von Schlussrechnung abziehen")) == QLatin1String("0"));
    if (!abziehend) {
        // Storing 0 also removes a sum left from an earlier run under other settings.
        if (!r->gesperrt)  // a locked invoice keeps what was printed on it
            speichern(session, *r, Decimal(), wertGespeichert);
        return true;
    }
    if (!r->satz) {
        frame::basemsgbox(QStringLiteral("Umsatzsteuer ist falsch eingegeben!"), frame::IconStop);
        return false;
    }
    Decimal netto = r->nwert;
    Decimal mwst = rounded(percentOf(netto, *r->satz));
    Decimal brutto = plus(netto, mwst);
    Decimal summe, abgezogen;
    QString zahlbetrag;

    if (kontext.setting(QStringLiteral("zahlungstabelle")) == QLatin1String("1")) {
        Decimal betragSumme;
        if (db::Cursor* z = zahlungstabelle(session)) {
            const int datum = z->fieldIndex(QStringLiteral("datum")), art = z->fieldIndex(QStringLiteral("art")),
                      nummer = z->fieldIndex(F::auftrag::auf_cfaufnr),
                      nett = z->fieldIndex(F::buchungen::buc_nbetragnetto), betrag = z->fieldIndex(QStringLiteral("betrag"));
            // The column checks sit in the loop condition, so a table lacking one of the five
            // columns yields no lines at all.
            for (int row = 0; datum >= 0 && art >= 0 && nummer >= 0 && nett >= 0 && betrag >= 0 && row < z->rowCount(); ++row) {
                if (!z->isVisible(row))
                    continue;
                const Decimal b = z->value(row, betrag).toDecimal();
                const QDate d = z->value(row, datum).toDate();
                // Lists only payments up to the invoice's `dbudat`. If that date is invalid, every
                // row is skipped.
                if (b.isZero() || !d.isValid() || !r->dbudat.isValid() || d > r->dbudat)
                    continue;
                const Decimal n = z->value(row, nett).toDecimal();
                listen.abschlag[0] << output::datumText(d);
                listen.abschlag[1] << z->value(row, art).toString().trimmed();
                listen.abschlag[2] << z->value(row, nummer).toString().trimmed();
                // The columns are laid out differently from the invoice walk below: here net, VAT
                // and gross are in 3 to 5, there in 2 to 4 with the last payment date in 5. A
                // print layout has to match the mode.
                listen.abschlag[3] << einfach(n);
                listen.abschlag[4] << einfach(minus(b, n));
                listen.abschlag[5] << einfach(b);
                listen.abschlag[6] << aufschlag(n, b);
                betragSumme = plus(betragSumme, b);
            }
        }
        // In this mode `nzahlbetrag_brutto` carries the sum of the listed payments, not a
        // remaining amount, and nothing is deducted.
        setzeAlles(v, listen, {}, {}, {}, betragSumme, QString());
        if (!r->gesperrt)
            speichern(session, *r, Decimal(), wertGespeichert);
        return true;
    }

    const bool nurBezahlte = kontext.setting(QStringLiteral("Abschlagbezahlt")) == QLatin1String("1");
    const bool akonto = kontext.setting(QStringLiteral("akontobez")) == QLatin1String("1");
    const bool ausZahlungen = kontext.schalter(QStringLiteral("ausdruckAbschlagsrechnungen")) == QLatin1String("1");
    const Decimal f = r->faktor;
    Decimal basis;
    // `ausZahlungen` serves two purposes: it lets cancelled invoices into the list and it makes
    // the paid sums come from the payments table.
    for (const Rechnung& e : fruehere(database, *r, ausZahlungen)) {
        const Bezahlt b = bezahlt(database, e.id, ausZahlungen);
        const Decimal satz = e.satz.value_or(Decimal());
        const Decimal eigenNetto = rounded(times(e.nwert, f));
        const Decimal eigenMwst = rounded(percentOf(eigenNetto, satz));
        const Decimal eigenBrutto = plus(eigenNetto, eigenMwst);
        Decimal n, m, g;
        // Once anything is paid, the paid amount counts instead of the billed one, so a part
        // payment deducts just that part.
        if (b.summe.sign() > 0 || nurBezahlte) {
            g = rounded(times(b.summe, f));
            // Takes the net out of a paid gross: 1190 at 19 percent gives 1190 * 100 / 119 = 1000.
            // The VAT is then the difference, 190, so that net and VAT add up to the gross exactly
            // despite rounding.
            const auto geteilt = Decimal::div(times(g, Decimal(100)), plus(Decimal(100), satz));
            n = rounded(sales::checked(geteilt));
            m = minus(g, n);
        } else {
            // In cumulative mode each invoice states the total so far, so only its growth over the
            // previous one is deducted: after 1000, an invoice of 2500 counts 1500. Otherwise
            // `basis` stays 0 and the full net counts.
            n = minus(eigenNetto, basis);
            m = rounded(percentOf(n, satz));
            g = plus(n, m);
        }
        // Moves on for paid invoices too, since the next unpaid one is still measured against this
        // invoice's full net rather than against what was paid.
        if (kumuliert)
            basis = eigenNetto;
        // Has to stand before the lists and sums, so that an unpaid invoice neither prints a line
        // nor lowers the totals.
        if (nurBezahlte && b.summe.sign() <= 0)
            continue;
        const bool istBezahlt = b.summe.sign() > 0;
        listen.abschlag[0] << output::datumText(e.deing);
        listen.abschlag[1] << satzLabel(e.narnr, e.rgtyp2, istBezahlt, akonto);
        listen.abschlag[2] << output::betragText(n);
        listen.abschlag[3] << output::betragText(m);
        listen.abschlag[4] << output::betragText(g);
        listen.abschlag[5] << output::datumText(b.letzte);
        listen.abschlag[6] << aufschlag(n, g);
        listen.abschlag2[0] << e.nummer;
        listen.abschlag2[1] << output::datumText(e.deing);
        listen.abschlag2[2] << output::betragText(eigenNetto);
        listen.abschlag2[3] << output::betragText(eigenMwst);
        listen.abschlag2[4] << output::betragText(eigenBrutto);
        // The currency is that of the earlier invoice, not of the one being printed.
        const QString w = QLatin1Char(' ') + e.waehrung;
        listen.waehrung[0] << output::datumText(e.deing);
        listen.waehrung[1] << satzLabel(e.narnr, e.rgtyp2, istBezahlt, akonto);
        listen.waehrung[2] << output::betragText(n) + w;
        listen.waehrung[3] << output::betragText(m) + w;
        listen.waehrung[4] << output::betragText(g) + w;
        listen.waehrung[5] << output::datumText(b.letzte);
        // Two sums run side by side: `summe` is gross and goes to print, `abgezogen` is net and is
        // what gets stored in `auf_nabsrg`.
        summe = plus(summe, g);
        abgezogen = plus(abgezogen, n);
        // With factor 1, an invoice of 5000 net at 19 percent starts at 5000, 950 and 5950;
        // deducting 1000, 190 and 1190 leaves 4000, 760 and 4760.
        netto = minus(netto, n);
        mwst = minus(mwst, m);
        brutto = minus(brutto, g);
    }
    // Without a net deduction the text stays empty, so no separate payable line is offered. The
    // tabs separate the label, net, VAT and gross.
    if (!abgezogen.isZero())
        zahlbetrag = QStringLiteral("Zahlbetrag\t") + output::betragText(netto) + QLatin1Char('\t') + output::betragText(mwst) + QLatin1Char('\t') +
                     output::betragText(brutto);
    setzeAlles(v, listen, summe, rounded(times(netto, f)), rounded(times(mwst, f)), rounded(times(brutto, f)), zahlbetrag);
    if (!r->gesperrt)
        speichern(session, *r, abgezogen, wertGespeichert);
    return true;
}

}  // namespace mivo::sales::print
