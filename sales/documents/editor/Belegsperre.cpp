/*
 * Inverts one of a document's two lock flags, adds the change entry and saves at once. Checks and
 * password come first, while nothing is altered yet; flag and entry are then set together so that
 * one save takes both. If that save fails, both are taken back by hand.
 */
#include "sales/documents/editor/Belegsperre.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/Belegflags.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kRechtSperrePasswort = 67;

// A missing prompt counts as a refusal, so a form that supplies none cannot change an order lock.
bool passwortGegeben(const SperrUmgebung& u) { return u.passwort && u.passwort(); }

// A booked invoice: user 1 goes on after the information, every other user is refused.
bool gebuchtErlaubt(db::Cursor& auftrag) {
    if (auftrag.value(n(A::auf_tgebucht)).isEmpty())
        return true;
    if (frame::appContext().user.nuserlogin != 1) {
        frame::basemsgbox(QStringLiteral("Wurde bereits gebucht, entsperren nicht mehr möglich"), frame::IconStop,
                          QStringLiteral("Nicht möglich"));
        return false;
    }
    frame::basemsgbox(QStringLiteral("Wurde bereits gebucht"), frame::IconInformation, QStringLiteral("Gebucht"));
    return true;
}

}  // namespace

bool sperreWechseln(SalesDocument& doc, Sperrart art, const SperrUmgebung& umgebung) {
    db::Cursor& auftrag = doc.auftrag();
    if (art == Sperrart::Rechnung) {
        // The booking check runs before the password prompt, so a refused user is not asked for a
        // password first.
        if (!gebuchtErlaubt(auftrag))
            return false;
        // Withholding right 67 spares its holder the password.
        if (frame::berechtigung(doc.akt_ckey, kRechtSperrePasswort) && !passwortGegeben(umgebung))
            return false;
    } else if (!passwortGegeben(umgebung)) {
        return false;
    }
    // From here on both locks take the same steps; only the field differs.
    const QString feld = n(art == Sperrart::Auftrag ? A::auf_lsperre2 : A::auf_lsperre);
    const bool vorher = auftrag.value(feld).toBool();
    auftrag.setValue(feld, !vorher);
    const qint64 eintrag = hakenJournal(doc, kTagGesperrt, !vorher);
    if (speichern(doc.session(), auftrag, doc.stand))
        return true;
    // Not stored: the flag and its entry go back, every other edit stays for the user.
    auftrag.setValue(feld, vorher);
    // The entry is found by the key hakenJournal returned, so other unsaved journal rows are not
    // touched.
    if (db::Cursor* journal = doc.findCursor(SalesDocument::kJournal); journal && journal->locateById(eintrag))
        journal->markDeleted();
    return false;
}

}  // namespace mivo::sales
