/*
 * Shares the quantities of a purchase position out among its links to order positions.
 * anteileVerteilen holds the rule, first come first served by link id. verknuepfungenVerteilen
 * applies it to the delivered and invoiced quantities straight in the database and leaves the
 * shares alone, while bestellAufteilen applies it to the shares themselves in the session's
 * cursor, where the change may stay unsaved.
 */
#include "purchase/Verknuepfungen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::purchase {

namespace F = mivo::fields;

// The result has one entry per share in the same order, which the callers rely on when they index
// both. Shares 5, 3, 4 with quantity 6 give 5, 1, 0; with quantity 20 they give 5, 3, 4 and 8 is
// left over.
std::vector<db::Decimal> anteileVerteilen(const std::vector<db::Decimal>& anteile, const db::Decimal& menge) {
    std::vector<db::Decimal> verteilt;
    verteilt.reserve(anteile.size());
    // A zero or negative quantity leaves nothing to hand out, so each link gets zero.
    db::Decimal rest = menge.sign() > 0 ? menge : db::Decimal();
    for (const db::Decimal& anteil : anteile) {
        // A share of zero or less gets zero and takes nothing from the rest; without this a
        // negative share would enlarge the rest for the links after it.
        const db::Decimal teil = anteil.sign() <= 0 ? db::Decimal() : std::min(anteil, rest);
        verteilt.push_back(teil);
        rest = minus(rest, teil);
    }
    return verteilt;
}

void verknuepfungenVerteilen(db::DataSession& session, qint64 bdtid) {
    namespace B = F::bestelldetails;
    namespace L = F::auftragbestell;
    db::Database& database = session.database();
    const QString no = database.falseLiteral();
    QSqlQuery pos = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::bdt_nmenge2,
                                              B::bdt_nueber, B::kTable, B::bdt_nid)
                                      .arg(no),
                                  {bdtid});
    if (!pos.next())
        return;
    const db::Decimal geliefert = stock::toDecimal(pos.value(0));
    const db::Decimal berechnet = stock::toDecimal(pos.value(1));
    pos.finish();
    struct Link {
        qint64 id;
        db::Decimal anteil, geliefert, berechnet;
    };
    std::vector<Link> links;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                            L::aub_nid, L::aub_nmenge, L::aub_nmenge2, L::aub_nueber, L::kTable, L::aub_nbdtid,
                                            L::aub_nid)
                                    .arg(no),
                                {bdtid});
    while (q.next())
        links.push_back({q.value(0).toLongLong(), stock::toDecimal(q.value(1)), stock::toDecimal(q.value(2)),
                         stock::toDecimal(q.value(3))});
    q.finish();
    // Both quantities are spread over the same shares independently. Shares 5 and 5 with 7
    // delivered and 4 invoiced give 5 and 2 delivered, 4 and 0 invoiced.
    std::vector<db::Decimal> anteile;
    for (const Link& l : links)
        anteile.push_back(l.anteil);
    const std::vector<db::Decimal> lieferung = anteileVerteilen(anteile, geliefert);
    const std::vector<db::Decimal> rechnung = anteileVerteilen(anteile, berechnet);
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (links[i].geliefert == lieferung[i] && links[i].berechnet == rechnung[i])
            continue;
        stock::updateRow(session, L::kTable, L::aub_nid, links[i].id,
                         {{L::aub_nmenge2, db::Value::numeric(lieferung[i], 3)}, {L::aub_nueber, db::Value::numeric(rechnung[i], 3)}});
    }
}

bool bestellAufteilen(db::DataSession& session, qint64 bdtid, bool lnosave) {
    namespace B = F::bestelldetails;
    namespace L = F::auftragbestell;
    const auto n = [](const char* f) { return QString::fromUtf8(f); };
    db::Decimal menge;
    db::Cursor* pc = session.cursor(n(B::kTable));
    // A cursor standing on this position goes before the stored row, so a quantity changed there
    // but not yet saved already counts.
    if (pc && !pc->eof() && !pc->bof() && pc->id() == bdtid) {
        menge = pc->value(n(B::bdt_nmenge)).toDecimal();
    } else {
        db::Database& database = session.database();
        menge = stock::toDecimal(database.scalar(
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::bdt_nmenge, B::kTable, B::bdt_nid).arg(database.falseLiteral()),
            {bdtid}));
    }
    db::Cursor& links = session.isOpen(n(L::kTable)) ? *session.cursor(n(L::kTable))
                                                     : session.openTable(n(L::kTable), n(L::kTable), db::OpenSpec::byKey(n(L::aub_nbdtid), bdtid));
    // Remembered so that the caller finds the cursor on the same row afterwards.
    const int zurueck = links.position();
    const int feldId = links.fieldIndex(n(L::aub_nid)), feldPos = links.fieldIndex(n(L::aub_nbdtid)),
              feldMenge = links.fieldIndex(n(L::aub_nmenge));
    std::vector<int> zeilen;
    // A cursor that was already open may hold links of other positions or deleted rows, so each
    // row is checked.
    for (int r = 0; r < links.rowCount(); ++r)
        if (!links.rowAt(r).deleted && links.value(r, feldPos).toInt() == bdtid)
            zeilen.push_back(r);
    // Sorting by id gives the same order as the query in verknuepfungenVerteilen, so both shorten
    // the same links.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](int a, int b) { return links.value(a, feldId).toInt() < links.value(b, feldId).toInt(); });
    std::vector<db::Decimal> anteile;
    for (int r : zeilen)
        anteile.push_back(links.value(r, feldMenge).toDecimal());
    const std::vector<db::Decimal> neu = anteileVerteilen(anteile, menge);
    // Shares only shrink: 5 and 5 with quantity 7 become 5 and 2, and a later quantity of 10
    // leaves them at 5 and 2.
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (!(anteile[i] == neu[i]))
            links.setValue(zeilen[i], feldMenge, db::Value::numeric(neu[i], 3));
    if (zurueck >= 0 && zurueck < links.rowCount())
        links.go(zurueck);
    // True here says nothing about saving; the changed rows wait in the cursor for the caller's
    // commit.
    if (lnosave)
        return true;
    return static_cast<bool>(session.commit(links));
}

}  // namespace mivo::purchase
