#include "purchase/invoices/Registration.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/Bezahlt.h"
#include "platform/db/DataSession.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DbError.h"
#include "purchase/Lieferantenzahlung.h"
#include "purchase/invoices/Archivbruecke.h"
#include "purchase/invoices/Rechnungsdienste.h"

namespace mivo::purchase::invoices {

namespace {

// A failed write of the booking (a lock wait run out, a lost connection) changes nothing.
bool buchen(db::DataSession& session, const Lieferantenzahlung& z) {
    try {
        return zahlungBuchen(session, z);
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Zahlung konnte nicht gebucht werden; es wurde nichts geändert."), e.message(),
                            frame::IconStop, QStringLiteral("Zahlung"));
        return false;
    }
}

}  // namespace

void registerIncomingInvoiceServices() {
    Rechnungsdienste d;
    d.zahlungBuchen = [](db::DataSession& session, const Zahlungsauftrag& a) {
        return buchen(session, a);
    };
    d.teilzahlungen = [](QWidget*, qint64 nergid) { nav::openEntryForm({QStringLiteral("teilzahl"), {nergid}, true, false}); };
    d.archivzustand = [] { return archivzustandLesen(); };
    d.scannen = [](Archivform& form) { scannen(form); };
    d.verschlagworten = [](Archivform& form) { verschlagworten(form); };
    d.dokumentAnzeigen = [](qint64 eloid) { dokumentAnzeigen(eloid); };
    d.kontoauszugAnzeigen = [](const QString& auszug) { kontoauszugAnzeigen(auszug); };
    setRechnungsdienste(std::move(d));
    // "Bezahlt" on the lists of incoming invoices and credit notes: the whole gross of each as
    // paid today, unless it already carries payments (the routine says so).
    const auto bezahlt = [](qint64 id) {
        db::DataSession session(*frame::appContext().tenant.database);
        buchen(session, {id, QDate::currentDate(), {}, {}, {}, 0, std::nullopt});
    };
    nav::setBezahltDienst(32, bezahlt);
    nav::setBezahltDienst(1032, bezahlt);
}

}  // namespace mivo::purchase::invoices
