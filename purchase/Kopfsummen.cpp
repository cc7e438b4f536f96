/*
 * Totals a document's positions from the buffered cursor and switches the document to and from a
 * single fixed price. The fixed-price row is an ordinary position recognised by its position
 * number alone, so each public function finds it by walking the cursor. festpreisAnlegen and
 * festpreisBetrag commit at once, whereas festpreisEntfernen leaves its deletion in the buffer for
 * the caller to store.
 */
#include "purchase/Kopfsummen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "purchase/Betraege.h"
#include "purchase/Bestellwert.h"
#include "schema/Fields.h"

#include <vector>

namespace mivo::purchase {

namespace B = mivo::fields::bestelldetails;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// Reads by row index and does not move the cursor, so the caller's current row survives the walk.
// Rows that are not visible and rows of other documents in the same cursor are skipped.
template <typename Fn>
void jedePosition(const db::Cursor& p, qint64 besid, Fn fn) {
    const int fBes = p.fieldIndex(n(B::bdt_nbesid));
    for (int row = 0; row < p.rowCount(); ++row)
        if (p.isVisible(row) && p.value(row, fBes).toInt() == besid)
            fn(row);
}

// The number is compared untrimmed on purpose: QString::trimmed() counts a no-break space as white
// space and would leave nothing to match.
bool istFestpreis(const db::Cursor& p, int row) {
    return p.value(row, p.fieldIndex(n(B::bdt_npos))).toString() == QString(kFestpreisNummer);
}

bool speichern(db::Cursor& p) {
    const db::CommitResult r = p.session().commit(p, db::CommitScope::AllRows);
    if (r.ok)
        return true;
    frame::basemsgbox(QStringLiteral("Speichern fehlgeschlagen\n") + r.error, frame::IconStop, QStringLiteral("Festpreis"));
    return false;
}

}  // namespace

Kopfsummen kopfsummen(const db::Cursor& p, qint64 besid, const db::Decimal& rabatt, const db::Decimal& fracht) {
    Kopfsummen s;
    std::vector<WertPosition> bestellt, geliefert;
    const int fMenge = p.fieldIndex(n(B::bdt_nmenge)), fMenge2 = p.fieldIndex(n(B::bdt_nmenge2)),
              fPreis = p.fieldIndex(n(B::bdt_npreis));
    jedePosition(p, besid, [&](int row) {
        const db::Decimal preis = p.value(row, fPreis).toDecimal();
        bestellt.push_back({p.value(row, fMenge).toDecimal(), preis});
        geliefert.push_back({p.value(row, fMenge2).toDecimal(), preis});
        s.hatFestpreis = s.hatFestpreis || istFestpreis(p, row);
    });
    // Without positions the freight is left out too, so a document with freight alone totals 0
    // rather than the freight.
    if (bestellt.empty()) {
        s.bestellt = s.geliefert = s.festpreis = gerundet(db::Decimal(), 2);
        return s;
    }
    s.bestellt = bestellwert(bestellt, rabatt, fracht);
    s.geliefert = bestellwert(geliefert, rabatt, fracht);
    s.festpreis = bestellwert(bestellt, {}, {});
    return s;
}

bool festpreisAnlegen(db::Cursor& p, qint64 besid) {
    const int vorher = p.position();
    jedePosition(p, besid, [&](int row) {
        if (istFestpreis(p, row))
            return;
        p.setValue(row, p.fieldIndex(n(B::bdt_npreis)), gerundet(db::Decimal(), 2));
        p.setValue(row, p.fieldIndex(n(B::bdt_npreiso)), gerundet(db::Decimal(), 2));
    });
    // The append has to come before the setValue calls below: they name no row and therefore write
    // to the current one.
    p.appendWithDefaults(true);
    p.setValue(n(B::bdt_nbesid), besid);
    p.setValue(n(B::bdt_npos), QString(kFestpreisNummer));
    p.setValue(n(B::bdt_nmenge), dezimal(1));
    p.setValue(n(B::bdt_mpos), QStringLiteral("Festpreis"));
    const bool ok = speichern(p);
    if (vorher >= 0)
        p.go(vorher);
    return ok;
}

bool festpreisBetrag(db::Cursor& p, qint64 besid, const db::Decimal& betrag) {
    int festpreis = -1;
    jedePosition(p, besid, [&](int row) {
        if (festpreis < 0 && istFestpreis(p, row))
            festpreis = row;
    });
    if (festpreis < 0)
        return false;
    for (const char* f : {B::bdt_npreis, B::bdt_npreiso, B::bdt_npreis2})
        p.setValue(festpreis, p.fieldIndex(n(f)), betrag);
    return speichern(p);
}

bool festpreisEntfernen(db::Cursor& p, qint64 besid) {
    // Row numbers are gathered first, so that no row is deleted while jedePosition is still
    // testing visibility.
    std::vector<int> zeilen;
    jedePosition(p, besid, [&](int row) {
        if (istFestpreis(p, row))
            zeilen.push_back(row);
    });
    if (zeilen.empty())
        return false;
    const int vorher = p.position();
    for (const int row : zeilen) {
        p.go(row);
        p.markDeleted();
    }
    // Back onto the row that was current, else the first one the list still shows.
    if (!(vorher >= 0 && p.isVisible(vorher) && p.go(vorher)))
        p.first();
    return true;
}

}  // namespace mivo::purchase
