/*
 * Builds the rows that a payment is assigned to. The request is first turned into one SQL
 * condition on the documents; that condition selects the documents and then, reused, their
 * bookings. Each row then gets its gross value, discount tiers, due amount, the part booked by
 * this payment and the part booked by others. The settings decide whether amounts are judged per
 * document or across the documents sharing the same `auf_ndach`. Nothing is written to the
 * database here.
 */
#include "sales/receivables/OffenePosten.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <set>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace B = F::buchungen;
namespace Z = F::auftragzusatz;
namespace U = F::umsatzsteuer;
namespace R = F::adresse;

using db::Decimal;

// Lines that are not a number, zero or negative are skipped without an error: "12", " 7 ", "abc",
// "12" on four lines give 12 and 7.
std::vector<qint64> idListe(const QString& text) {
    std::vector<qint64> ids;
    std::set<qint64> gesehen;
    for (const QString& zeile : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = zeile.trimmed().toLongLong(&ok);
        if (ok && id > 0 && gesehen.insert(id).second)
            ids.push_back(id);
    }
    return ids;
}

namespace {

// The other deduction stated in the document's additions.
constexpr const char kSonstigerAbzug[] = "sonstiger_abzug";

// Accepts a date, a date with time, or text whose first ten characters are an ISO date, so
// "2024-03-05T10:00:00" gives 5 March 2024. Other content gives an invalid date, which the callers
// must test before adding days.
QDate datumVon(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

struct Buchung {
    qint64 aufid = 0, zahid = 0;
    int nstatus = 0;
    qint64 ndach = 0;
    QString art;
    Decimal brutto;  // in the document's sign
};

// Documents of the list and the SQL that selects them (with its bound values).
struct Auswahl {
    QString bedingung;  // over auftrag "a"
    QVariantList werte;
    bool ausgewaehlt = false;  // selection mode: ticked
};

QString live(db::Database& d, const char* alias) {
    return QStringLiteral(" AND %1.\"row_deleted\" = %2").arg(QString::fromLatin1(alias), d.falseLiteral());
}

// A new payment takes its documents from the lines of `mrg`. For a stored one they are gathered
// from its bookings, from documents that carry its id, and from the stored `zahNaufid`; an id
// found in several places is kept once, at its first position.
std::vector<qint64> kandidaten(db::Database& d, const ListenAnfrage& a) {
    if (a.neu)
        return idListe(a.mrg);
    std::vector<qint64> ids;
    std::set<qint64> gesehen;
    const auto dazu = [&](qint64 id) {
        if (id > 0 && gesehen.insert(id).second)
            ids.push_back(id);
    };
    QSqlQuery q = d.exec(db::sqlText(u"SELECT DISTINCT b.{} FROM {} b WHERE b.{} = ?", B::buc_naufid, B::kTable, B::buc_nzahid) +
                             live(d, "b"),
                         {a.zahId});
    while (q.next())
        dazu(q.value(0).toLongLong());
    q = d.exec(db::sqlText(u"SELECT a.{} FROM {} a WHERE a.{} = ?", A::auf_nid, A::kTable, A::auf_nzahid) + live(d, "a"), {a.zahId});
    while (q.next())
        dazu(q.value(0).toLongLong());
    dazu(a.zahNaufid);
    return ids;
}

// Appends the ids to `werte` in the order of the placeholders, so call it at the point where its
// text follows the conditions already bound.
QString inListe(const char* feld, const std::vector<qint64>& ids, QVariantList& werte) {
    for (qint64 id : ids)
        werte.push_back(id);
    return QStringLiteral("a.\"%1\" IN (%2)").arg(QString::fromLatin1(feld), db::placeholders(qsizetype(ids.size())));
}

// The first source that applies wins: documents already chosen, then the target, then the order,
// then the payer. With `arKumuliert` the chosen documents are passed over, so the list comes from
// one of the later sources. None means there is nothing to select by.
std::optional<Auswahl> auswahl(db::Database& d, const ListenAnfrage& a, const Zahlungseinstellungen& e) {
    Auswahl w;
    const std::vector<qint64> ids = kandidaten(d, a);
    const QString arten = QStringLiteral("a.\"%1\" IN (13, 51, 913)").arg(QString::fromLatin1(A::auf_nstatus));
    if (!ids.empty() && !e.arKumuliert) {
        w.ausgewaehlt = true;
        w.bedingung = inListe(A::auf_nid, ids, w.werte);
        return w;
    }
    if (a.ziel > 0) {
        // A document without a parent, or one not found, gives 0 here and is then listed alone
        // instead of with its family.
        const qint64 dach = e.arKumuliert ? d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_ndach, A::kTable,
                                                                  A::auf_nid),
                                                     {a.ziel})
                                                .toLongLong()
                                          : 0;
        if (dach > 0) {
            w.bedingung = arten + QStringLiteral(" AND a.\"%1\" = ?").arg(QString::fromLatin1(A::auf_ndach));
            w.werte = {dach};
        } else {
            w.bedingung = QStringLiteral("a.\"%1\" = ?").arg(QString::fromLatin1(A::auf_nid));
            w.werte = {a.ziel};
        }
        return w;
    }
    if (a.projid > 0) {
        w.bedingung = arten + QStringLiteral(" AND a.\"%1\" = ?").arg(QString::fromLatin1(A::auf_ndach));
        w.werte = {a.projid};
        return w;
    }
    if (a.zahler > 0) {
        // The payer is bound twice: once for documents addressed to it, once for those of
        // addresses that name it as `adr_nzentrale`. The brackets keep the OR from bypassing the
        // conditions on status and `auf_lber`.
        w.bedingung = arten + db::sqlText(u" AND a.{} = %1 AND (a.{} = ? OR a.{} IN (SELECT z.{} FROM {} z WHERE z.{} = ?))",
                                          A::auf_lber, A::auf_nadrid, A::auf_nadrid, R::adr_nid, R::kTable, R::adr_nzentrale)
                                  .arg(d.falseLiteral());
        w.werte = {a.zahler, a.zahler};
        return w;
    }
    return std::nullopt;
}

QString artText(int rgtyp) {
    return rgtyp == 2 ? QStringLiteral("Schlussrechnung") : rgtyp == 3 ? QStringLiteral("Abschlagsrechnung") : QStringLiteral("Rechnung");
}

}  // namespace

std::vector<Zuordnungszeile> offenePostenAufbauen(db::Database& d, const ListenAnfrage& a, const Zahlungseinstellungen& e) {
    std::vector<Zuordnungszeile> zeilen;
    if (a.zahId <= 0)
        return zeilen;
    const std::optional<Auswahl> w = auswahl(d, a, e);
    if (!w)
        return zeilen;

    // The left joins keep documents that have no address or tax row. MAX reduces the additions to
    // a single value, so several rows there cannot list a document twice.
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, r.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{},"
                    u" a.{}, u.{}, (SELECT MAX(z.{}) FROM {} z WHERE z.{} = a.{} AND z.\"row_deleted\" = %1) AS {}"
                    u" FROM {} a LEFT JOIN {} r ON r.{} = a.{} AND r.\"row_deleted\" = %1"
                    u" LEFT JOIN {} u ON u.{} = a.{} WHERE ",
                    A::auf_nid, A::auf_cfaufnr, A::auf_deing, R::adr_cmatch, A::auf_cbetreff, A::auf_nwert, A::auf_nabsrg,
                    A::auf_nsko, A::auf_nsktag, A::auf_nsko2, A::auf_nsktag2, A::auf_nnetto, A::auf_lber, A::auf_ndach,
                    A::auf_nstatus, A::auf_nrgtyp, A::auf_nust, U::ums_nsatz, Z::afz_nsonsabzug, Z::kTable, Z::afz_naufid,
                    A::auf_nid, kSonstigerAbzug, A::kTable, R::kTable, R::adr_nid, A::auf_nadrid, U::kTable, U::ums_nid, A::auf_nust)
            .arg(d.falseLiteral()) +
        w->bedingung + live(d, "a") + db::sqlText(u" ORDER BY a.{}, a.{}, a.{}", A::auf_deing, A::auf_cfaufnr, A::auf_nid);
    QSqlQuery q = d.exec(sql, w->werte);
    // Stored terms needed for the calculation but not kept in the row. `roh[i]` belongs to
    // `zeilen[i]`, so both vectors must be filled together and must not be reordered separately.
    struct Roh {
        Decimal nwert, nabsrg, nsko, nsko2;
        int sktag = 0, sktag2 = 0, netto = 0;
    };
    std::vector<Roh> roh;
    const db::Row row(q);
    while (q.next()) {
        Zuordnungszeile z;
        Roh r;
        z.aufNid = row.id(A::auf_nid);
        z.nr = row.text(A::auf_cfaufnr).trimmed();
        z.datum = datumVon(row.value(A::auf_deing));
        z.kunde = row.text(R::adr_cmatch).trimmed();
        z.betreff = row.text(A::auf_cbetreff).trimmed();
        r.nwert = db::storedDecimal(row.value(A::auf_nwert));
        r.nabsrg = db::storedDecimal(row.value(A::auf_nabsrg));
        r.nsko = db::storedDecimal(row.value(A::auf_nsko));
        r.sktag = row.value(A::auf_nsktag).toInt();
        r.nsko2 = db::storedDecimal(row.value(A::auf_nsko2));
        r.sktag2 = row.value(A::auf_nsktag2).toInt();
        r.netto = row.value(A::auf_nnetto).toInt();
        z.aufLber = db::storedBool(row.value(A::auf_lber));
        z.aufNdach = row.id(A::auf_ndach);
        z.aufNstatus = row.value(A::auf_nstatus).toInt();
        z.aufNrgtyp = row.value(A::auf_nrgtyp).toInt();
        z.umsNsatz = db::storedDecimal(row.value(U::ums_nsatz));
        z.sonstigerabzug = db::storedDecimal(row.value(kSonstigerAbzug));
        z.zuordnen = w->ausgewaehlt;
        z.art = artText(z.aufNrgtyp);
        zeilen.push_back(std::move(z));
        roh.push_back(r);
    }
    if (zeilen.empty())
        return zeilen;

    // Every booking of the listed documents, and in payment-table mode of their families.
    std::vector<Buchung> buchungen;
    // The text ends in " AND " and has no bound values of its own. The documents are aliased "a"
    // here as well, which is why the condition from `auswahl` fits this query unchanged.
    const QString buchungSql =
        db::sqlText(u"SELECT b.{}, b.{}, a.{}, a.{}, b.{}, b.{} FROM {} b JOIN {} a ON a.{} = b.{} WHERE b.{} > 0", B::buc_naufid,
                    B::buc_nzahid, A::auf_nstatus, A::auf_ndach, B::buc_cart, B::buc_nbetragbrutto, B::kTable, A::kTable,
                    A::auf_nid, B::buc_naufid, B::buc_naufid) +
        live(d, "b") + live(d, "a") + QStringLiteral(" AND ");
    const auto lies = [&](const QString& bedingung, const QVariantList& werte) {
        QSqlQuery b = d.exec(buchungSql + bedingung, werte);
        const db::Row row(b);
        while (b.next()) {
            Buchung x;
            x.aufid = row.id(B::buc_naufid);
            x.zahid = row.id(B::buc_nzahid);
            x.nstatus = row.value(A::auf_nstatus).toInt();
            x.ndach = row.id(A::auf_ndach);
            x.art = row.text(B::buc_cart).trimmed();
            x.brutto = imBelegvorzeichen(x.art, db::storedDecimal(row.value(B::buc_nbetragbrutto)), x.nstatus);
            buchungen.push_back(std::move(x));
        }
    };
    // Stays empty unless `zahlungstabelle` is set and a listed document has a parent. In that case
    // the bookings of the listed documents alone are read.
    std::set<qint64> familien;
    if (e.zahlungstabelle)
        for (const Zuordnungszeile& z : zeilen)
            if (z.aufNdach > 0)
                familien.insert(z.aufNdach);
    if (familien.empty()) {
        lies(w->bedingung, w->werte);
    } else {
        // Works on a copy, to which the family ids are added after the values of the first
        // condition, matching the order of the two parts in the OR. One query with OR returns a
        // booking once even if both parts match, so it is not summed twice.
        QVariantList werte = w->werte;
        const QString familie = inListe(A::auf_ndach, std::vector<qint64>(familien.begin(), familien.end()), werte);
        lies(QStringLiteral("((%1) OR (%2 AND a.\"%3\" IN (13, 51)))").arg(w->bedingung, familie, QString::fromLatin1(A::auf_nstatus)),
             werte);
    }
    // The maps hold pointers into `buchungen`, so nothing may be added to that vector from here
    // on.
    std::map<qint64, std::vector<const Buchung*>> proBeleg, proFamilie;
    for (const Buchung& b : buchungen) {
        proBeleg[b.aufid].push_back(&b);
        if (b.ndach > 0 && (b.nstatus == 13 || b.nstatus == 51))
            proFamilie[b.ndach].push_back(&b);
    }

    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        Zuordnungszeile& z = zeilen[i];
        const Roh& r = roh[i];
        const int s = z.vorzeichen();
        // Loads the document value on first use and keeps it in the row, so modes that do not need
        // it cause no extra query and the others cause one per row.
        const auto wert = [&]() -> const Decimal& {
            if (!z.auftragswert)
                z.auftragswert = getauftragswert(d, z.aufNid);
            return *z.auftragswert;
        };
        Decimal n;
        // The base before tax: the full document value for ticked rows; with `umsatzabschlag`,
        // that value less `nabsrg`, so 1000 with 300 deducted gives 700; otherwise the stored
        // `nwert`.
        if (w->ausgewaehlt)
            n = wert();
        else if (e.umsatzabschlag)
            n = minus(wert(), r.nabsrg);
        else
            n = r.nwert;
        z.brutto = bruttoWert(n, z.umsNsatz);
        if (s < 0)
            z.brutto = -z.brutto;
        // In payment-table mode the discount is a share of the document value, otherwise of the
        // signed gross amount. With a rate of 2, a base of 1000 gives 20.
        if (e.zahlungstabelle) {
            z.skonto1 = rounded(percentOf(wert(), r.nsko));
            z.skonto2 = rounded(percentOf(wert(), r.nsko2));
        } else {
            z.skonto1 = rounded(percentOf(z.brutto, r.nsko));
            z.skonto2 = rounded(percentOf(z.brutto, r.nsko2));
        }
        // Without a valid document date the deadlines stay invalid, and the comparisons below then
        // grant no discount.
        if (z.datum.isValid()) {
            z.skonto1Bis = z.datum.addDays(r.sktag);
            z.skonto2Bis = z.datum.addDays(r.sktag2);
            z.faellig = z.datum.addDays(r.netto);
        }
        z.betragMitSkonto1 = minus(z.brutto, z.skonto1);
        z.betragMitSkonto2 = minus(z.brutto, z.skonto2);
        // The first tier has priority, and its last day still counts. For a document of 1 March
        // with 10 days, a payment dated 11 March takes `skonto1`; on 12 March the second tier
        // applies if its deadline has not passed. With no payment date, the full gross amount is
        // due.
        Decimal t;
        if (a.datum.isValid() && z.skonto1Bis.isValid() && a.datum <= z.skonto1Bis)
            t = z.skonto1;
        else if (a.datum.isValid() && z.skonto2Bis.isValid() && a.datum <= z.skonto2Bis)
            t = z.skonto2;
        z.faelligerBetrag = minus(z.brutto, t);

        // This payment's own rows: cash part and discount together are what it settled.
        Decimal za, sk;
        // Bookings of other kinds are ignored. With 970 as "ZA" and 30 as "SK", `betragbrutto`
        // becomes 1000 and `betragskonto` 30, so the discount is contained in the first amount. A
        // document without bookings gets an empty list and zero sums.
        for (const Buchung* b : proBeleg[z.aufNid]) {
            if (b->zahid != a.zahId)
                continue;
            if (b->art == u"ZA")
                za = plus(za, b->brutto);
            else if (b->art == u"SK")
                sk = plus(sk, b->brutto);
        }
        z.betragbrutto = plus(za, sk);
        z.betragskonto = sk;

        // Other payments and set-offs on the row's document (and its family).
        const std::vector<const Buchung*>& kreis =
            e.zahlungstabelle && z.aufNdach > 0 ? proFamilie[z.aufNdach] : proBeleg[z.aufNid];
        // Bookings of this payment are skipped because they were summed above. The status must
        // match, so in a family a booking on a document with another status does not reduce this
        // row.
        Decimal p, abschlag;
        bool vorhanden = false;
        for (const Buchung* b : kreis) {
            if (b->zahid == a.zahId || b->nstatus != z.aufNstatus)
                continue;
            vorhanden = true;
            p = plus(p, b->brutto);
            // Only a family can contain bookings of another document, so this sum stays zero when
            // the row is judged by itself.
            if (b->aufid != z.aufNid)
                abschlag = plus(abschlag, b->brutto);
        }
        // A booking by another payment is what triggers the reduction, not the size of the sum.
        // Without one, the due amount keeps its value from the discount step.
        if (vorhanden) {
            if (e.zahlungstabelle) {
                // The rest is raised to zero if overpaid and then limited to the document value.
                // With a gross and due amount of 1190 and 1200 already booked, -10 becomes 0 and
                // `bereitsGezahlt` shows 1190.
                Decimal f = minus(z.faelligerBetrag, p);
                if (f.sign() < 0)
                    f = Decimal();
                z.faelligerBetrag = f < wert() ? f : wert();
                z.bereitsGezahlt = p < z.brutto ? p : z.brutto;
            } else {
                // Per document there is no limit: 1200 booked against 1190 leaves a due amount of
                // -10.
                z.faelligerBetrag = minus(z.faelligerBetrag, p);
                z.bereitsGezahlt = p;
            }
        }
        // Discount taken by other payments is counted on the row's own document, even when the
        // amounts above came from its family.
        for (const Buchung* b : proBeleg[z.aufNid])
            if (b->zahid != a.zahId && b->art == u"SK")
                z.gewSkonto = plus(z.gewSkonto, b->brutto);
        z.abschlagszahlungen = e.abschlagBezahlt ? abschlag : Decimal();
    }
    return zeilen;
}

}  // namespace mivo::sales
