#include "sales/positions/Neukalk.h"

#include "articles/KalkDienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace P = F::auftragdetail;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

}  // namespace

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
        kalkArtikel = (adtid != 0 && k.rowCount() > 0) ? k.value(0, 0).toInt() : wert(P::adt_nartid).toInt();
        session.close(alias);
    }

    // The routine is looked up before the first write, so a missing one changes nothing.
    const auto& kalkulieren = articles::dienst(articles::kalkDienste().kalkulieren, "kalkulieren");

    if (stamm != 0)
        pos.setValue(row, pos.fieldIndex(n(P::adt_cartnr)), db::Value(artnr));
    if (kalkArtikel == 0)
        return;
    articles::KalkulierenAufruf aufruf;
    aufruf.artnid = kalkArtikel;
    aufruf.masse.breit = wert(P::adt_nbreit).toDecimal();
    aufruf.masse.hoch = wert(P::adt_nhoch).toDecimal();
    aufruf.masse.tief = wert(P::adt_ntief).toDecimal();
    const char* params[] = {P::adt_nparam1, P::adt_nparam2, P::adt_nparam3, P::adt_nparam4, P::adt_nparam5, P::adt_nparam6};
    for (int i = 0; i < 6; ++i)
        aufruf.masse.param[std::size_t(i)] = wert(params[i]).toDecimal();
    aufruf.menge = wert(P::adt_nmenge).toDecimal();
    const db::Decimal preis = kalkulieren(session, aufruf);

    if (optionen.lneukalk)
        formel = true;
    if (preis != db::Decimal(0) && formel && !wert(P::adt_lfixpreis).toBool() && !optionen.lnopreis)
        pos.setValue(row, pos.fieldIndex(n(P::adt_nvko)), db::Value::numeric(preis, 2));
}

}  // namespace mivo::sales
