/*
 * Adds the order's surcharge percentage to the actual costs, builds the grand totals and works out
 * the figures written back to the order. zuschlaegeUndSummen changes the totals in place and
 * appends its surcharge lines to the detail list before sorting it. rueckschrieb only reads the
 * totals, so it needs them after that step: its margin rests on nkostgesamt. It writes nothing
 * itself, but returns the five figures to the caller.
 */
#include "production/costing/NachkalkZuschlaege.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "production/costing/NachkalkLesen.h"
#include "sales/documents/Auftragsfamilie.h"
#include "schema/Fields.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <set>

namespace mivo::production::costing {

using namespace articles::rechnen;
namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;

namespace {

const Decimal kHundert(100);

Decimal zuschlagRunde(Decimal& summe, const Decimal& p, const char* text, const QDate& dbis, std::vector<nk::Kostenzeile>& kalkdetails) {
    const Decimal z = runden(div(mul(summe, p), kHundert), 2);
    summe = add(summe, z);
    if (!z.isZero()) {
        nk::Kostenzeile k;
        k.vorgang = QStringLiteral("Zuschläge");
        k.gruppe = QStringLiteral("Zuschläge");
        // A single no-break space, not an empty name. As the surcharge lines share this supplier
        // and the same `vorgang`, the later stable sort keeps them in the order they were added.
        k.lieferant = QString(QChar(0xA0));
        k.menge = Decimal(1);
        k.wert = z;
        k.art = 1;
        // The percentage is printed the German way with two decimals: 7.5 gives "Zuschlag auf
        // Material 7,50 %".
        k.text = QString::fromUtf8(text) + QLatin1Char(' ') + QLocale(QLocale::German).toString(runden(p, 2).toDouble(), 'f', 2) +
                 QStringLiteral(" %");
        k.text2 = k.text;
        k.datum = dbis;
        kalkdetails.push_back(k);
    }
    return z;
}

}  // namespace

// Run it once per set of totals, since it overwrites the amounts it reads. Wages (nistlohn,
// nistlohn2) and the planned amounts get no surcharge here.
void zuschlaegeUndSummen(const Kostenbeleg& beleg, const QDate& dbis, nk::Summen& s, std::vector<nk::Kostenzeile>& kalkdetails,
                         std::vector<nk::Kostenzeile>& kalkdetails2) {
    const Decimal p = beleg.nmatauf;
    // Keeps the material cost before surcharge; the first zuschlagRunde call below overwrites
    // nistmat.
    s.nistmatohnemgk = s.nistmat;
    // For the second material sum the surcharge is only stored beside it: nistmat2 itself stays as
    // it was and no detail line is made.
    s.nistmatzu2 = runden(div(mul(s.nistmat2, p), kHundert), 2);
    s.nistmatohnemgk2 = s.nistmat2;
    zuschlagRunde(s.nistmat, p, "Zuschlag auf Material", dbis, kalkdetails);
    zuschlagRunde(s.nistfremd, p, "Zuschlag auf Fremdleistungen", dbis, kalkdetails);
    zuschlagRunde(s.nistmasch, p, "Zuschlag auf Maschinenkosten", dbis, kalkdetails);
    zuschlagRunde(s.nistrueck, p, "Zuschlag auf Rückstellungen", dbis, kalkdetails);
    zuschlagRunde(s.nistsonst, p, "Zuschlag auf sonstige Kosten", dbis, kalkdetails);

    // Sorted only now, so that the surcharge lines just added take their place among the others.
    // The collator follows German rules for umlauts instead of comparing character codes.
    QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
    std::stable_sort(kalkdetails.begin(), kalkdetails.end(), [&deutsch](const nk::Kostenzeile& a, const nk::Kostenzeile& b) {
        const int l = deutsch.compare(a.lieferant, b.lieferant);
        return l != 0 ? l < 0 : deutsch.compare(a.vorgang, b.vorgang) < 0;
    });
    // This list is ordered by supplier alone; lines of one supplier keep the order they came in.
    std::stable_sort(kalkdetails2.begin(), kalkdetails2.end(),
                     [&deutsch](const nk::Kostenzeile& a, const nk::Kostenzeile& b) { return deutsch.compare(a.lieferant, b.lieferant) < 0; });

    // Both totals add the same seven kinds of cost, but the actual one already holds the
    // surcharges, so it must be formed after the calls above.
    s.nkostgesamt_soll = add(add(add(add(add(add(s.nsollmat, s.nsolllohn), s.nsolllohn2), s.nsollfremd), s.nsollmasch), s.nsollrueck), s.nsollsonst);
    s.nkostgesamt = add(add(add(add(add(add(s.nistmat, s.nistlohn), s.nistlohn2), s.nistfremd), s.nistmasch), s.nistrueck), s.nistsonst);
    s.nkostgesamt2 = s.nkostgesamt;
    // A percentage of the surcharged total, kept apart and not added to it: 1000.00 at 5 gives
    // 50.00.
    s.nvkz = runden(div(mul(s.nkostgesamt, beleg.nvkz), kHundert), 2);
}

Rueckschrieb rueckschrieb(db::DataSession& session, const Kostenbeleg& beleg, const Kalkulationsbasis& basis, const nk::Summen& s) {
    db::Database& db = session.database();
    const QString lebt = db::liveRows(db);
    const bool fall = beleg.nstatus == 1111;
    std::vector<qint64> zaehlende;
    if (fall) {
        // A case without number has no orders: an empty number would match every order without one.
        if (!beleg.cvorgang.trimmed().isEmpty()) {
            // For a case the families start from its orders (kind 11) carrying the same case
            // number; for other documents they start from the members of basis.familie.
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 11 AND {} = ? AND ", A::auf_nid, A::kTable, A::auf_nstatus,
                                              A::auf_cvorgang) +
                                      lebt + db::sqlText(u" ORDER BY {}", A::auf_nid),
                                  {beleg.cvorgang});
            while (q.next())
                zaehlende.push_back(q.value(0).toLongLong());
        }
    } else
        for (const Familienbeleg& f : basis.familie)
            zaehlende.push_back(f.aufNid);
    // Each document of the families once, however many of them it belongs to.
    std::set<qint64> belege;
    for (qint64 id : zaehlende)
        for (qint64 x : sales::suche_auftraege(db, id))
            belege.insert(x);
    const bool kumuliert = frame::getglobsetting(QStringLiteral("ar_kumuliert")).trimmed() == u"1";
    Decimal berechnet, gutgeschrieben;
    // Without a document there is no list to query, and both sums stay 0.
    if (!belege.empty()) {
        QVariantList werte;
        const QString liste = inListe(std::vector<qint64>(belege.begin(), belege.end()), werte);
        QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} IN (13, 51) AND {} IN ", A::auf_nid, A::auf_nstatus,
                                  A::auf_lfestpreis, A::auf_nwert, A::auf_nrab, A::kTable, A::auf_nstatus, A::auf_nid) +
                      liste + QStringLiteral(" AND ") + lebt;
        // Type 3 is then left out for invoices and credit notes alike.
        if (kumuliert)
            sql += db::sqlText(u" AND {} <> 3", A::auf_nrgtyp);
        const Spalte wert(session, A::kTable, A::auf_nwert), rab(session, A::kTable, A::auf_nrab);
        const Spalte menge(session, D::kTable, D::adt_nmenge), vk(session, D::kTable, D::adt_nvk);
        const QString positionen = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = %1 AND {} = %1 AND ", D::adt_nmenge, D::adt_nvk,
                                               D::kTable, D::adt_naufid, D::adt_lintpos, D::adt_lstorno)
                                       .arg(db.falseLiteral()) +
                                   lebt;
        struct Rechnung {
            qint64 id;
            int kind;
            bool fest;
            Decimal wert, rab;
        };
        // The invoices are read to the end first, so their query is closed before the position
        // queries run, one per invoice.
        std::vector<Rechnung> rechnungen;
        {
            QSqlQuery q = db.exec(sql, werte);
            while (q.next())
                rechnungen.push_back({q.value(0).toLongLong(), q.value(1).toInt(), db::storedBool(q.value(2)), wert(q.value(3)).toDecimal(),
                                      rab(q.value(4)).toDecimal()});
        }
        for (const Rechnung& r : rechnungen) {
            Decimal summe;
            // A fixed-price document counts with its header amount; otherwise its positions are
            // added up.
            if (r.fest)
                summe = r.wert;
            else {
                // A discount of 3 gives the factor 0.97. Each position is rounded before it is
                // added: 3 × 9.99 × 0.97 = 29.0709 counts as 29.07.
                const Decimal anteil = div(sub(kHundert, r.rab), kHundert);
                QSqlQuery q = db.exec(positionen, {r.id});
                while (q.next())
                    summe = add(summe, runden(mul(mul(menge(q.value(0)).toDecimal(), vk(q.value(1)).toDecimal()), anteil), 2));
            }
            (r.kind == 13 ? berechnet : gutgeschrieben) = add(r.kind == 13 ? berechnet : gutgeschrieben, summe);
        }
    }
    Rueckschrieb w;
    Decimal auftragswert = beleg.nwert;
    Decimal vorkalk = runden(add(add(add(add(add(add(add(s.nsolllohn, s.nsolllohn2), s.nsollmat), s.nsollfremd), s.nsollmasch), s.nsollrueck),
                                     s.nsollsonst),
                                 beleg.ntk),
                             2);
    // The planned costs plus ntk stand in only when the order has no value. With nwert 0, planned
    // costs of 800 and ntk 50, both become 850; with nwert 1000, nvwert is written back as 0.
    if (!auftragswert.isZero())
        vorkalk = Decimal(0);
    else
        auftragswert = vorkalk;
    // Invoiced amounts replace the order value, less credit notes: 1200 and 200 give 1000. This
    // comes after the choice above, so vorkalk is not touched by it.
    if ((beleg.lber && berechnet.sign() > 0) || (fall && !berechnet.isZero()))
        auftragswert = sub(berechnet, gutgeschrieben);
    // Without actual costs there is nothing to divide by, and both margin fields keep their
    // initial value. An order value of 1000 against costs of 800 gives nkalk 25.00 (percent) and
    // nkalk2 200.
    if (!s.nkostgesamt.isZero()) {
        w.nkalk = runden(mul(sub(div(auftragswert, s.nkostgesamt), Decimal(1)), kHundert), 2);
        w.nkalk2 = sub(auftragswert, s.nkostgesamt);
    }
    w.nherst = runden(add(add(add(add(add(add(s.nistlohn, s.nistlohn2), s.nistmat), s.nistfremd), s.nistmasch), s.nistrueck), s.nistsonst), 2);
    w.nvwert = vorkalk;
    w.nistzeit = s.nistzeit;
    return w;
}

}  // namespace mivo::production::costing
