/*
 * Shows the stock of a position's master article, prepares and opens a complaint position, and
 * binds a serial-number row to a position. Both stock functions read the article row through one
 * helper directly from the database, so they see stored amounts, while what they change goes into
 * the editor's buffers or its view flags. The supplier comes from the calculation article and the
 * stock from the master article, two separate fields of the position. Routines of other modules
 * are reached through `PositionDienste`; when one is missing, the user gets a message and the
 * caller gets false.
 */
#include "sales/positions/editor/PositionsBestand.h"

#include "articles/KalkDienste.h"
#include "articles/Rechnen.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "stock/Auftragsbestand.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace A = F::artikel;
namespace O = F::auftrag;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

// The stock columns of one article row. With `gefunden` false the other members hold just their
// defaults, so callers test it before they use an amount or a flag.
struct Artikelstand {
    bool gefunden = false;
    Decimal bestand, reserviert, auftragsbestand;
    bool lager = false, lager2 = false;
};

Artikelstand artikelstand(db::Database& database, qint64 artid) {
    Artikelstand a;
    // A position without a master article holds 0 here, which saves the query and gives the same
    // result as a row that is missing or marked deleted.
    if (artid == 0)
        return a;
    // The values are read below by index 0 to 4, so the order of the columns and those reads must
    // change together.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                            A::art_nbestand, A::art_nreserviert, A::art_naufbest, A::art_llager,
                                            A::art_llager2, A::kTable, A::art_nid)
                                    .arg(database.falseLiteral()),
                                {artid});
    if (!q.next())
        return a;
    a.gefunden = true;
    a.bestand = db::storedDecimal(q.value(0));
    a.reserviert = db::storedDecimal(q.value(1));
    a.auftragsbestand = db::storedDecimal(q.value(2));
    a.lager = db::storedBool(q.value(3));
    a.lager2 = db::storedBool(q.value(4));
    return a;
}

}  // namespace

BestandsAnzeige bestandAktualisieren(PositionEdit& edit) {
    namespace L = F::artlief;
    db::Cursor& pos = edit.position();
    db::Database& database = edit.database();
    // A supplier already entered is left alone; only an empty one is filled. A position with no
    // calculation article has nothing to take it from.
    if (pos.value(n(P::adt_nadrid)).toInt() == 0) {
        if (const qint64 kalk = pos.value(n(P::adt_nartid)).toInt(); kalk != 0) {
            // Several price rows may carry the flag; ordering by the key makes the one with the
            // lowest id win, so repeated refreshes agree.
            const QVariant lieferant = database.scalar(
                db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %2 AND \"row_deleted\" = %1 ORDER BY {}", L::arl_nadrid,
                            L::kTable, L::arl_nartid, L::arl_lkz, L::arl_nid)
                    .arg(database.falseLiteral(), database.trueLiteral()),
                {kalk});
            // No flagged row, or one with supplier 0, leaves the position's field as it is and so
            // does not touch the buffer.
            if (lieferant.isValid() && lieferant.toLongLong() != 0)
                pos.setValue(n(P::adt_nadrid), db::Value(lieferant.toLongLong()));
        }
    }
    BestandsAnzeige anzeige;
    const Artikelstand a = artikelstand(database, pos.value(n(P::adt_nartid2)).toInt());
    if (!a.gefunden)
        return anzeige;
    anzeige.stammartikel = true;
    // With the second stock flag the reserved amount is taken off. Stock 10 and 4 reserved give 6
    // with the flag and 10 without it.
    anzeige.bestand = a.lager2 ? articles::rechnen::sub(a.bestand, a.reserviert) : a.bestand;
    anzeige.auftragsbestand = a.auftragsbestand;
    // A strict comparison: for a quantity of 8, a stock of 6 is red, while a stock of exactly 8 is
    // not.
    anzeige.rot = anzeige.bestand < pos.value(n(P::adt_nmenge)).toDecimal();
    return anzeige;
}

void bestandsfelderOeffnen(PositionEdit& edit) {
    const qint64 stamm = edit.position().value(n(P::adt_nartid2)).toInt();
    // Just the flags of this read are used. The amounts may be out of date, because the order
    // stock is recomputed further down.
    const Artikelstand a = artikelstand(edit.database(), stamm);
    edit.ansicht.bestand = a.gefunden;
    edit.ansicht.auftragsbestand = a.gefunden && a.lager;
    if (edit.ansicht.auftragsbestand)
        stock::auftragsbestand(edit.database(), edit.session().userId(), stock::readOpenOrderSettings(), stamm);
}

std::optional<PositionAufruf> reklamationsAufruf(PositionEdit& edit) {
    // Kind 11 is the order; on other documents there is no call to build, and callers must check
    // the optional.
    if (edit.beleg().value(n(O::auf_nstatus)).toInt() != 11)
        return std::nullopt;
    db::Cursor& pos = edit.position();
    PositionAufruf aufruf;
    aufruf.naufid = pos.value(n(P::adt_naufid)).toInt();
    aufruf.ncopy = pos.value(n(P::adt_nid)).toInt();
    aufruf.reklamation = true;
    const Decimal menge = pos.value(n(P::adt_nmenge3)).toDecimal();
    aufruf.nmenge = menge.isZero() ? Decimal(1) : menge;
    return aufruf;
}

bool reklamationErstellen(PositionEdit& edit) {
    const std::optional<PositionAufruf> aufruf = reklamationsAufruf(edit);
    if (!aufruf)
        return false;
    try {
        // A missing routine makes `dienst` throw, which ends in the message below. True says that
        // the opener was called, not what the user did in the second editor.
        articles::dienst(positionDienste().positionOeffnen, "position")(*aufruf);
        return true;
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
        return false;
    }
}

bool seriennummerZuordnen(PositionEdit& edit) {
    namespace S = F::seriennr;
    const PositionDienste& dienste = positionDienste();
    try {
        // Both routines are looked up first, so a missing one changes nothing.
        const auto& waehlen = articles::dienst(dienste.seriennummerWaehlen, "Auswahl Seriennummern");
        const auto& abgleichen = articles::dienst(dienste.seriennummer, "Seriennummer");
        const qint64 gewaehlt = waehlen();
        // Zero or a negative id counts as no choice: no cursor is opened and the position's text
        // stays as it is.
        if (gewaehlt <= 0)
            return false;
        db::Cursor& pos = edit.position();
        const qint64 adtid = pos.value(n(P::adt_nid)).toInt();
        // One cursor per chosen row: an earlier assignment in this editor stays in its buffer.
        db::Cursor& ser = edit.session().openTable(n(S::kTable), QStringLiteral("%1_%2").arg(n(kSeriennummer)).arg(gewaehlt),
                                                   db::OpenSpec::byKey(n(S::ser_nid), gewaehlt));
        if (!ser.locateById(gewaehlt)) {
            frame::basemsgbox(QStringLiteral("Datensatz wurde nicht gefunden!"), frame::ButtonsOk | frame::IconExclamation,
                              QStringLiteral("mivo"));
        } else {
            // The three bindings stay in the buffer of this cursor until the session is saved, so
            // leaving the editor without saving does not bind the number.
            ser.setValue(n(S::ser_naufid), db::Value(pos.value(n(P::adt_naufid)).toInt()));
            ser.setValue(n(S::ser_nadtid), db::Value(adtid));
            ser.setValue(n(S::ser_nartid), db::Value(pos.value(n(P::adt_nartid2)).toInt()));
        }
        // Runs after the row has its bindings and is given the session, not the database, because
        // the new assignment exists only in the session's buffer at this point.
        abgleichen(edit.session(), adtid);
        return true;
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
        return false;
    }
}

}  // namespace mivo::sales
