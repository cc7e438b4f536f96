/*
 * Keeps discounts, unit prices and the project's value in step within the session's buffers. Both
 * leave handlers store the discount first and call `projektwertNeu` last, because it reads the
 * discount and the positions back from the buffers. Values are compared before they are set, so an
 * equal value causes no write.
 */
#include "office/projects/ProjektRabatt.h"

#include "frame/core/GlobalSettings.h"
#include "office/projects/Projekt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/ZaehlendePosition.h"
#include "sales/positions/Stueckpreis.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::office::projects {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Z = F::adtzusatz;

using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Compared after trimming, so " 0 " also switches the pricing on; any other value leaves the
// positions as they are.
bool rabatteEinrechnen() { return frame::getglobsetting(QStringLiteral("rabatte"), QStringLiteral("0")).trimmed() == u"0"; }

// Positions kept outside the separate discount, as stored.
QSet<qint64> ohneRabatt(Projekt& p) {
    db::Database& database = p.database();
    // The flag lives in a side table keyed by the position's id; the join to the positions
    // restricts it to this project.
    const QString sql = db::sqlText(u"SELECT z.{} FROM {} z JOIN {} d ON d.{} = z.{} WHERE d.{} = ? AND z.{} = %1 AND ", Z::adz_nadtid,
                                    Z::kTable, D::kTable, D::adt_nid, Z::adz_nadtid, D::adt_naufid, Z::adz_lkeinrabatt)
                            .arg(database.trueLiteral()) +
                        db::liveRows(database, "z");
    QSet<qint64> r;
    // Without the side table no position is exempt. The test has to come before the read, which
    // needs the table.
    if (!database.tableExists(n(Z::kTable)))
        return r;
    database.read(sql, {p.aufnid}, [&](QSqlQuery& q) {
        while (q.next())
            r.insert(q.value(0).toLongLong());
    });
    return r;
}

}  // namespace

void projektwertNeu(Projekt& p) {
    db::Cursor& a = p.auftrag();
    // With a fixed price both value fields keep what they hold.
    if (a.eof() || a.value(n(A::auf_lfestpreis)).toBool())
        return;
    db::Cursor* pos = p.findCursor(Projekt::kPositionen);
    std::vector<sales::WertZeile> zeilen;
    if (pos) {
        const QSet<qint64> ausgenommen = ohneRabatt(p);
        const bool mitOhne = sales::mitOhneBerechnung();
        // Field indexes are looked up once, ahead of the loop over the rows.
        const int id = pos->fieldIndex(n(D::adt_nid)), auf = pos->fieldIndex(n(D::adt_naufid));
        const int vk = pos->fieldIndex(n(D::adt_nvk)), menge = pos->fieldIndex(n(D::adt_nmenge));
        const int alt = pos->fieldIndex(n(D::adt_laktiv)), storno = pos->fieldIndex(n(D::adt_lstorno));
        const int intern = pos->fieldIndex(n(D::adt_lintpos)), zw = pos->fieldIndex(n(D::adt_lzwischen2));
        const int ober = pos->fieldIndex(n(D::adt_lober));
        for (int row = 0; row < pos->rowCount(); ++row) {
            // The cursor can hold hidden rows and rows of other orders; neither may enter the sum.
            if (!pos->isVisible(row) || pos->value(row, auf).toInt() != p.aufnid)
                continue;
            // The five flags are handed over by position, so their order here must match
            // `PositionsArt`.
            const sales::PositionsArt art{pos->value(row, alt).toBool(), pos->value(row, storno).toBool(), pos->value(row, intern).toBool(),
                                          pos->value(row, zw).toBool(), pos->value(row, ober).toBool()};
            if (!sales::zaehlt(art, mitOhne))
                continue;
            // The last entry marks a position that `auf_nrab2` must not reduce.
            zeilen.push_back({pos->value(row, vk).toDecimal(), pos->value(row, menge).toDecimal(), ausgenommen.contains(pos->value(row, id).toInt())});
        }
    }
    const Decimal netto = sales::nettoWert(zeilen, a.value(n(A::auf_nrab2)).toDecimal());
    // `auf_nwertv` is the net value less `auf_nabsrg`: 1000.00 less 200.00 gives 800.00, while
    // `auf_nwert` stays 1000.00. If the subtraction yields no result, the net value is used for
    // both.
    const Decimal wertv = Decimal::sub(netto, a.value(n(A::auf_nabsrg)).toDecimal()).value_or(netto);
    const db::Value neu = db::Value::numeric(netto, 2), neuV = db::Value::numeric(wertv, 2);
    if (!(a.value(n(A::auf_nwert)) == neu))
        a.setValue(n(A::auf_nwert), neu);
    if (!(a.value(n(A::auf_nwertv)) == neuV))
        a.setValue(n(A::auf_nwertv), neuV);
}

bool rabattVerlassen(Projekt& p, const Decimal& rabatt) {
    db::Cursor& a = p.auftrag();
    // Brought to two decimals before the comparison, the same form in which it is stored.
    const db::Value neu = db::Value::numeric(rabatt, 2);
    if (a.eof() || a.value(n(A::auf_nrab)) == neu)
        return false;
    a.setValue(n(A::auf_nrab), neu);
    db::Cursor* pos = p.findCursor(Projekt::kPositionen);
    if (pos && rabatteEinrechnen()) {
        const int auf = pos->fieldIndex(n(D::adt_naufid)), rab = pos->fieldIndex(n(D::adt_nrab));
        const int vk = pos->fieldIndex(n(D::adt_nvk)), vko = pos->fieldIndex(n(D::adt_nvko)), tk = pos->fieldIndex(n(D::adt_ntk));
        for (int row = 0; row < pos->rowCount(); ++row) {
            if (!pos->isVisible(row) || pos->value(row, auf).toInt() != p.aufnid)
                continue;
            if (!(pos->value(row, rab) == neu))
                pos->setValue(row, rab, neu);
            // The price is worked out from `adt_nvko` and `adt_ntk`, not from the current
            // `adt_nvk`, so repeated changes do not add up: a base of 100 without transport gives
            // 90 at 10 %, and 80 at a later 20 %, not 72.
            sales::PreisEingabe e;
            e.vko = pos->value(row, vko).toDecimal();
            e.tk = pos->value(row, tk).toDecimal();
            e.rab = rabatt;
            // Takes its decimals from the field's own definition, so the comparison below sees the
            // value as the column holds it.
            const db::Value preis = db::Value::numeric(sales::stueckpreis(e), pos->fields()[std::size_t(vk)].decimals);
            if (!(pos->value(row, vk) == preis))
                pos->setValue(row, vk, preis);
        }
    }
    // Has to follow the loop, since the value is summed from the new unit prices.
    projektwertNeu(p);
    return true;
}

// Leaves the positions' prices untouched; this discount takes effect in `projektwertNeu` alone.
bool rabatt2Verlassen(Projekt& p, const Decimal& rabatt) {
    db::Cursor& a = p.auftrag();
    const db::Value neu = db::Value::numeric(rabatt, 2);
    if (a.eof() || a.value(n(A::auf_nrab2)) == neu)
        return false;
    a.setValue(n(A::auf_nrab2), neu);
    projektwertNeu(p);
    return true;
}

}  // namespace mivo::office::projects
