/*
 * Edits the certificate, motor, picture, production kind and set times of a position in the
 * buffers of the editor's session. Most of these values sit in the side record, which the
 * functions fetch through one helper that also returns the position cursor to its row. Certificate
 * changes run through `zeugnisSetzen`, so that a new state and its journal entry stay together.
 * Texts, motor states and addresses are read straight from the database, and the set-time
 * functions check the user's right before they do anything.
 */
#include "sales/positions/editor/Positionsdaten.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegJournal.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace Z = F::adtzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Gets the side record by the position's key and then locates the position again, since fetching
// may move its cursor. Callers go on reading the position's current row, which would otherwise be
// the wrong one.
db::Cursor& zusatz(PositionEdit& edit) {
    const qint64 adtid = edit.position().value(n(P::adt_nid)).toInt();
    db::Cursor& z = seitensatz(edit.session(), QString::fromLatin1(PositionEdit::kZusatz), adtid);
    edit.position().locateById(adtid);
    return z;
}

}  // namespace

QString zeugnisBeschriftung(int status) {
    switch (status) {
    case 1: return QStringLiteral("kein Prüfzeugnis");
    case 2: return QStringLiteral("Prüfzeugnis erforderlich");
    case 3: return QStringLiteral("Prüfzeugnis erhalten");
    case 4: return QStringLiteral("Prüfzeugnisse unvollständig");
    default: return QString();
    }
}

void zeugnisSetzen(PositionEdit& edit, int status) {
    db::Cursor& z = zusatz(edit);
    // Setting the state it already has ends here, so no journal entry is written for a change that
    // did not take place.
    if (z.value(n(Z::adz_nzeugnis)).toInt() == status)
        return;
    z.setValue(n(Z::adz_nzeugnis), status);
    JournalEintrag j;
    j.nadtid = edit.position().value(n(P::adt_nid)).toInt();
    j.nstatus = kZeugnisJournal;
    j.wert = zeugnisBeschriftung(status);
    journal(edit.session(), j);
}

bool zeugnisAuffrischen(PositionEdit& edit) {
    db::Cursor& z = zusatz(edit);
    const int status = int(z.value(n(Z::adz_nzeugnis)).toInt());
    // A text of blanks counts as none. States 2, 3 and 4 are kept, so editing the text does not
    // turn a received certificate (3) back into a required one.
    if (z.value(n(Z::adz_mzeugnis)).toString().trimmed().isEmpty() || (status != 0 && status != 1))
        return false;
    zeugnisSetzen(edit, 2);
    return true;
}

QString zeugnisHistorie(PositionEdit& edit) {
    return toolshow(edit.session(), 0, edit.position().value(n(P::adt_nid)).toInt(), kZeugnisJournal);
}

bool zeugnisTextWaehlen(PositionEdit& edit) {
    const auto& waehlen = positionDienste().navigatorWaehlen;
    // The picker is an optional routine; without it the user is told and nothing changes.
    if (!waehlen) {
        frame::nichtVerfuegbar("navigatorWaehlen", QStringLiteral("Navigator nicht verfügbar"), frame::IconExclamation);
        return false;
    }
    const std::optional<NavigatorWahl> wahl = waehlen(403, {403});
    if (!wahl || wahl->id <= 0)
        return false;
    namespace T = F::texte;
    const QVariant text =
        edit.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", T::txt_mtxt, T::kTable, T::txt_nid), {wahl->id});
    // A picked id without a row leaves the present requirement text alone.
    if (!text.isValid())
        return false;
    // The text goes in first because `zeugnisAuffrischen` reads it back from the side record to
    // decide whether the state rises to 2.
    zusatz(edit).setValue(n(Z::adz_mzeugnis), db::Value::memo(text.toString()));
    zeugnisAuffrischen(edit);
    return true;
}

MotorStatus motorStatus(db::Database& db, qint64 kunde, const QVector<MotorEintrag>& liste, qint64 wert) {
    int platz = 0;
    // With the entries -1, 50 and 60, the value 60 gives place 2 and thus `adr_nm2s`. A value of 0
    // or less, or one not in the list, stays at place 0. If a value occurs twice, the later place
    // counts.
    for (int i = 0; i < liste.size(); ++i)
        if (liste.at(i).wert == wert && wert > 0)
            platz = i;  // the empty entry comes first: the first motor is place 1
    int status = 0;
    // The address has state fields for three motors; the empty entry and any place beyond 3 skip
    // the query and end in the black label.
    if (platz >= 1 && platz <= 3) {
        namespace Ad = F::adresse;
        const char* const felder[] = {Ad::adr_nm1s, Ad::adr_nm2s, Ad::adr_nm3s};
        status = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", felder[platz - 1], Ad::kTable, Ad::adr_nid), {kunde}).toInt();
    }
    // States 1 and 3 share their text and differ in colour alone.
    switch (status) {
    case 1: return {QStringLiteral("Status: Unvollständige ID"), QStringLiteral("orange")};
    case 2: return {QStringLiteral("Status: Vollständige ID"), QStringLiteral("green")};
    case 3: return {QStringLiteral("Status: Unvollständige ID"), QStringLiteral("red")};
    default: return {QStringLiteral("Status: -"), QStringLiteral("black")};
    }
}

void motorWaehlen(PositionEdit& edit, qint64 wert) {
    // The editor's selection follows every call, while the side record is written just on a real
    // change and so is not marked as changed for nothing.
    edit.motorAuswahl = wert;
    db::Cursor& z = zusatz(edit);
    if (z.value(n(Z::adz_nmotorid)).toInt() != wert)
        z.setValue(n(Z::adz_nmotorid), wert);
}

bool motorAnzeigen(PositionEdit& edit, qint64 wert) {
    if (wert <= 0)
        return false;
    namespace Zp = F::zpositionen;
    // The motor row names its address, which the form needs as its first argument; without that
    // row no form is opened.
    const QVariant adresse =
        edit.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Zp::zpo_nadrid, Zp::kTable, Zp::zpo_nid), {wert});
    if (!adresse.isValid())
        return false;
    return nav::openEntryForm({QStringLiteral("adresse"), {adresse.toLongLong(), 0, 0, 0, 0, wert}, false});
}

void bildSetzen(PositionEdit& edit, const QString& pfad) {
    // A blank path is ignored and does not clear the picture; clearing goes through
    // `bildLoeschen`.
    if (!pfad.trimmed().isEmpty())
        edit.position().setValue(n(P::adt_mdatei), db::Value::memo(pfad.trimmed()));
}

void bildLoeschen(PositionEdit& edit) { edit.position().setValue(n(P::adt_mdatei), db::Value::memo(QString())); }

void produktionsart(PositionEdit& edit, int art) {
    db::Cursor& z = zusatz(edit);
    if (z.value(n(Z::adz_nprodtyp)).toInt() != art)
        z.setValue(n(Z::adz_nprodtyp), art);
}

int sollzeitenSchreiben(PositionEdit& edit, const std::vector<SollzeitZeile>& zeilen) {
    namespace S = F::sollzeit;
    if (!frame::berechtigung(QStringLiteral("PROD1"), 66))
        return 0;
    db::DataSession& s = edit.session();
    // Noted before the loop: fetching the set-time rows may move the position cursor, which is put
    // back by this key afterwards.
    const qint64 adtid = edit.position().value(n(P::adt_nid)).toInt();
    int geaendert = 0;
    bool pufferGeaendert = false;
    for (const SollzeitZeile& z : zeilen) {
        db::Cursor& c = puffer::zeile(s, S::kTable, z.solid);
        // The two fields are compared and written separately. The flags are needed later, as after
        // the write the old values are gone.
        const bool datum = c.value(n(S::sol_dfert)).toDate() != z.fertigung;
        const bool puffer = c.value(n(S::sol_npuffer)).toInt() != z.puffer;
        if (datum)
            c.setValue(n(S::sol_dfert), z.fertigung);
        if (puffer)
            c.setValue(n(S::sol_npuffer), z.puffer);
        pufferGeaendert = pufferGeaendert || puffer;
        // A row counts once even when both fields differ: one row with a new date and another with
        // a new date and buffer return 2.
        geaendert += (datum || puffer) ? 1 : 0;
    }
    edit.position().locateById(adtid);
    // Asked after the loop, so once for all rows, and with the new buffer times already in the
    // session for the recomputation. The answer has no influence on the returned count.
    if (pufferGeaendert &&
        frame::basemsgbox(QStringLiteral("Wollen Sie die Fertigungstermine anhand der neuen Pufferzeiten errechnen?"),
                          frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes)
        fertigungstermineBerechnen(edit);
    return geaendert;
}

bool fertigungstermineBerechnen(PositionEdit& edit) {
    // Checked here as well, because the recomputation can also be called without going through
    // `sollzeitenSchreiben`.
    if (!frame::berechtigung(QStringLiteral("PROD1"), 66))
        return false;
    const auto& soldfert = positionDienste().soldfertBerechnen;
    if (!soldfert) {
        frame::nichtVerfuegbar("soldfertBerechnen", QStringLiteral("Die Berechnung der gefertigten Menge ist noch nicht verfügbar."),
                               frame::IconExclamation);
        return false;
    }
    // The first id is the one the editor was opened with (`edit.nid`), not the key read from the
    // position row.
    soldfert(edit.session(), edit.nid, edit.position().value(n(P::adt_dldate)).toDate());
    return true;
}

}  // namespace mivo::sales
