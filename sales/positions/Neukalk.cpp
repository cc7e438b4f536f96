/*
 * Recalculates one position row: sets its article number text from the master article, finds its
 * calculation article and hands dimensions, parameters and quantity to the registered
 * `kalkulieren`. The order matters: both articles are read first, then the routine is checked,
 * then the single bill of material line is brought up to date, and the costing runs after that.
 * Its totals and, under several conditions, its price go back into the caller's buffer, which is
 * not saved here.
 */
#include "sales/positions/Neukalk.h"

#include "articles/KalkDienste.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace P = F::auftragdetail;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

// A calculation whose bill of material is just the master article takes that line's data from
// the position. The line is written at once: the costing reads it from the table.
void stuecklistenzeileUebernehmen(db::DataSession& session, db::Cursor& pos, int row, qint64 kalkArtikel, qint64 stamm) {
    namespace S = F::stueckliste;
    // Without a calculation article there is no bill of material to look at, and with master key 0
    // a line without an article could pass for the master's.
    if (kalkArtikel == 0 || stamm == 0)
        return;
    db::Database& database = session.database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::stu_nid,
                                            S::stu_nuartid, S::stu_cartbez, S::kTable, S::stu_nartid)
                                    .arg(database.falseLiteral()),
                                {kalkArtikel});
    if (!q.next())
        return;
    const qint64 zeile = q.value(0).toLongLong();
    const bool ohneKurztext = q.value(2).toString().trimmed().isEmpty();
    // The first line's values are read above because q.next() moves on to the next row. A second
    // line means a real bill of material, which must not be overwritten with the position's data.
    if (q.value(1).toLongLong() != stamm || q.next())
        return;
    const auto wert = [&](const char* field) { return pos.value(row, pos.fieldIndex(n(field))); };
    QVariantMap werte;
    const std::pair<const char*, const char*> texte[] = {{S::stu_martbez, P::adt_mpos},    {S::stu_cteil, P::adt_czgnr},
                                                         {S::stu_manhang, P::adt_mdatei}, {S::stu_cwerks, P::adt_cmaterial}};
    for (const auto& [ziel, quelle] : texte)
        werte.insert(n(ziel), wert(quelle).toString());
    const std::pair<const char*, const char*> zahlen[] = {{S::stu_nbreit, P::adt_nbreit}, {S::stu_nhoch, P::adt_nhoch},
                                                          {S::stu_ntief, P::adt_ntief},   {S::stu_ndick, P::adt_ndick},
                                                          {S::stu_ndu, P::adt_ndu},       {S::stu_ndu2, P::adt_ndu2},
                                                          {S::stu_ngew, P::adt_ngew}};
    // Numbers travel as decimal text, so they do not pass through a floating-point type on the way
    // to the table.
    for (const auto& [ziel, quelle] : zahlen)
        werte.insert(n(ziel), wert(quelle).toDecimal().toString());
    werte.insert(n(S::stu_nadrid), wert(P::adt_nadrid).toInt());
    // The short text is filled only where the line had none; one entered by hand stays, while the
    // fields above are replaced on each run.
    if (ohneKurztext)
        werte.insert(n(S::stu_cartbez), wert(P::adt_cprodukt).toString());
    session.updateWhere(n(S::kTable), werte, db::sqlText(u"{} = ?", S::stu_nid), {zeile});
}

}  // namespace

QString formelpreisNichtBerechnet() {
    return frame::nichtVerfuegbarText("kalkulieren",
                                      QStringLiteral("Formelpreis nicht berechnet: Die Formelkalkulation ist nicht verfügbar."));
}

void neukalk(db::DataSession& session, db::Cursor& pos, int row, const NeukalkOptionen& optionen) {
    const auto wert = [&](const char* field) { return pos.value(row, pos.fieldIndex(n(field))); };
    const qint64 adtid = wert(P::adt_nid).toInt();
    const qint64 stamm = wert(P::adt_nartid2).toInt();
    const QString live = session.database().falseLiteral();
    const QString alias = QStringLiteral("neukalk_artikel");

    bool formel = false;
    QString artnr;
    if (stamm != 0) {
        db::Cursor& a = session.select(alias, db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", A::art_lvk, A::art_nnr,
                                                          A::art_crev, A::kTable, A::art_nid),
                                       {stamm});
        if (a.rowCount() > 0) {
            formel = a.value(0, 0).toBool();
            artnr = a.value(0, 1).toString().trimmed();
            const QString rev = a.value(0, 2).toString().trimmed();
            // Number "4711" with revision "B" becomes "4711-B"; an empty revision adds no dash.
            if (!rev.isEmpty() && !optionen.ohneRevision)
                artnr += QLatin1Char('-') + rev;
        }
        session.close(alias);
    }

    qint64 kalkArtikel = 0;
    {
        db::Cursor& k = session.select(alias,
                                       db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = ", A::art_nid,
                                                   A::kTable, A::art_nadtid) + live + db::sqlText(u" ORDER BY {}", A::art_nid),
                                       {adtid});
        // The article bound to the position wins, the one with the lowest key if there are
        // several. A position still without a key (0) must not pick up an article whose link is 0
        // as well, so it falls back to adt_nartid.
        kalkArtikel = (adtid != 0 && k.rowCount() > 0) ? k.value(0, 0).toInt() : wert(P::adt_nartid).toInt();
        session.close(alias);
    }

    // The routine is looked up before the first write, so a missing one changes nothing.
    const auto& kalkulieren = articles::kalkDienste().kalkulieren;
    if (!optionen.nurErgaenzend)
        articles::dienst(kalkulieren, "kalkulieren");

    // A position without a master article keeps the article number text it has.
    if (stamm != 0)
        pos.setValue(row, pos.fieldIndex(n(P::adt_cartnr)), db::Value(artnr));
    // The number text above is set even when there is nothing to calculate.
    if (kalkArtikel == 0)
        return;
    stuecklistenzeileUebernehmen(session, pos, row, kalkArtikel, stamm);
    // Reached only with nurErgaenzend, as the check above throws otherwise. The number text and
    // the bill of material line are already updated by now; times, weight, area and price keep
    // their values.
    if (!kalkulieren) {
        frame::nichtVerfuegbarImStatus("kalkulieren", formelpreisNichtBerechnet());
        return;
    }
    articles::KalkulierenAufruf aufruf;
    aufruf.artnid = kalkArtikel;
    aufruf.masse.breit = wert(P::adt_nbreit).toDecimal();
    aufruf.masse.hoch = wert(P::adt_nhoch).toDecimal();
    aufruf.masse.tief = wert(P::adt_ntief).toDecimal();
    const char* params[] = {P::adt_nparam1, P::adt_nparam2, P::adt_nparam3, P::adt_nparam4, P::adt_nparam5, P::adt_nparam6};
    for (int i = 0; i < 6; ++i)
        aufruf.masse.param[std::size_t(i)] = wert(params[i]).toDecimal();
    aufruf.menge = wert(P::adt_nmenge).toDecimal();
    articles::KalkSummen summen;  // the caller's totals start from zero
    aufruf.summen = &summen;
    const db::Decimal preis = kalkulieren(session, aufruf);
    // Gives the value the decimals of its buffer field and passes over a field the buffer does not
    // have.
    const auto setzen = [&](const char* field, const db::Decimal& v) {
        const int i = pos.fieldIndex(n(field));
        if (i >= 0)
            pos.setValue(row, i, db::Value::numeric(v, pos.fields()[std::size_t(i)].decimals));
    };
    // The totals are written whatever becomes of the price, so a fixed-price position gets new
    // times, weight and area too.
    setzen(P::adt_nsoll_te, summen.zeitTe);
    setzen(P::adt_nsoll_tr, summen.zeitTr);
    setzen(P::adt_ngew, summen.gewicht);
    setzen(P::adt_nqm, summen.flaeche);

    // Overrides the article's own flag only; a fixed price, lnopreis and a price of 0 still keep
    // the base price as it is.
    if (optionen.lneukalk)
        formel = true;
    // A result of 0 counts as no price: a position at 120.00 stays at 120.00 instead of dropping
    // to 0.
    if (preis != db::Decimal(0) && formel && !wert(P::adt_lfixpreis).toBool() && !optionen.lnopreis)
        pos.setValue(row, pos.fieldIndex(n(P::adt_nvko)), db::Value::numeric(preis, 2));
}

}  // namespace mivo::sales
