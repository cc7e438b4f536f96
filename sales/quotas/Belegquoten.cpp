/*
 * Handles the user's actions on quota rows held in a cursor: adding a month, following up a typed
 * value, checking a month or year, and deleting. The first two read rows into plain `Zeile`
 * values, compute on those and write the result back, leaving the change in the cursor. Deleting
 * differs, as it goes through to the database at once. The month check and the deletion know
 * nothing of orders, so other quota lists can use them too.
 */
#include "sales/quotas/Belegquoten.h"

#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/Quoten.h"
#include "sales/quotas/Quotenzeilen.h"
#include "schema/Fields.h"

namespace mivo::sales::quotas {

namespace {
namespace Q = mivo::fields::auftragquoten;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

bool belegquoteHinzufuegen(db::Cursor& quoten, qint64 aufnid, const db::Decimal& auftragswert, const QDate& auftragsdatum) {
    const std::vector<Zeile> bisher = zeilen(quoten, quotenfelder());
    // Exactly 100 % still passes and adds a row; 100.01 % is refused.
    if (summieren(bisher).proz > db::Decimal(100)) {
        frame::basemsgbox(QStringLiteral("Quotierung überschreitet 100%"), frame::IconExclamation, QStringLiteral("Warnung"));
        return false;
    }
    // Computed from the rows read before the append, so the new blank row does not count among
    // them.
    const Zeile z = naechsteBelegquote(bisher, auftragswert, auftragsdatum);
    quoten.appendWithDefaults();
    const int r = quoten.position();
    quoten.setValue(r, quoten.fieldIndex(n(Q::auq_naufid)), db::Value(aufnid));
    // Position 0 marks a quota of the whole order; position quotas carry the position's id here.
    quoten.setValue(r, quoten.fieldIndex(n(Q::auq_nadtid)), db::Value(qint64(0)));
    schreiben(quoten, r, z, quotenfelder());
    return true;
}

void belegquoteBearbeitet(db::Cursor& quoten, int row, const QString& feld, const db::Decimal& auftragswert) {
    const std::optional<Eingabe> e = eingabe(feld, quotenfelder());
    // A typed quantity changes nothing here, since an order-wide quota is worked out from the
    // order value alone. Fields outside the quota are passed over too.
    if (!e || *e == Eingabe::Menge)
        return;
    Zeile z = zeile(quoten, row, quotenfelder());
    belegquoteNachEingabe(z, *e, auftragswert);
    schreiben(quoten, row, z, quotenfelder());
}

bool monatJahrPruefen(db::Cursor& zeilen, int row, const QString& feld, const char* monat, const char* jahr) {
    // The caller names its month and year fields, so one check serves cursors with different
    // columns. An edit in another field stands unchecked.
    const bool istMonat = feld == QLatin1String(monat);
    if (!istMonat && feld != QLatin1String(jahr))
        return true;
    const int i = zeilen.fieldIndex(feld);
    const int wert = int(zeilen.value(row, i).toInt());
    if (istMonat ? monatGueltig(wert) : jahrGueltig(wert))
        return true;
    frame::basemsgbox(istMonat ? QStringLiteral("ungültiger Monat") : QStringLiteral("ungültiges Jahr"), frame::IconExclamation);
    // oldValue() takes no row, so the cursor is moved to the edited row before the former value is
    // fetched.
    zeilen.go(row);
    zeilen.setValue(row, i, zeilen.oldValue(feld));
    return false;
}

bool quoteLoeschen(db::DataSession& session, db::Cursor& zeilen, int row) {
    // A row out of range or hidden by the filter is turned down before the user is asked anything.
    if (row < 0 || row >= zeilen.rowCount() || !zeilen.isVisible(row))
        return false;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return false;
    // markDeleted() acts on the current row, hence the move first. The result is that of the
    // update which stores the deletion.
    zeilen.go(row);
    zeilen.markDeleted();
    return frame::mivo_tblupdate(session, zeilen.alias(), false, true);
}

}  // namespace mivo::sales::quotas
