/*
 * Carries out the commands on a document's position list and decides which of their buttons are
 * enabled. The commands first run their guards (a save, a test for a closed or locked document, a
 * question) and then write rows or open an entry form. Commands that change stored positions
 * refresh the form afterwards: cursors without pending edits are reread, and the stored header is
 * merged into the buffered one. Delete and restore work on groups or on positions, depending on
 * `ngroup2`. The selection list and the multiple-edit dialog are registered from outside and reach
 * the commands through the environment struct.
 */
#include "sales/documents/editor/PositionBefehle.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/text/Anzahl.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/Neuordnen.h"
#include "sales/documents/editor/Positionsbaum.h"
#include "sales/documents/editor/PositionsbaumBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/PositionLoeschen.h"
#include "sales/positions/editor/LoeschPruefung.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("mivo");

// A static inside the function is built on first use, so a registration works whatever order the
// program's static objects are built in. `registrierterMehrfachDialog` follows the same pattern.
std::function<bool(db::DataSession&, const QString&)>& registrierteListe() {
    static std::function<bool(db::DataSession&, const QString&)> liste;
    return liste;
}

std::function<bool(SalesDocument&)>& registrierterMehrfachDialog() {
    static std::function<bool(SalesDocument&)> dialog;
    return dialog;
}

qint64 belegId(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_nid)).toInt(); }

// A save supplied by the caller takes precedence; otherwise the standard save runs on the
// document's session, header and state.
bool gespeichert(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    return u.speichern ? u.speichern() : speichern(doc.session(), doc.auftrag(), doc.stand);
}

bool oeffnen(const QString& form, const QVariantList& args, bool modal, bool readOnly = false) {
    nav::EntryFormCall call;
    call.form = form;
    call.args = args;
    call.modal = modal;
    call.readOnly = readOnly;
    return nav::openEntryForm(call);
}

// The form's buffer of positions follows what the command stored, unless it holds edits of its own.
bool listeZeigen(const PositionBefehlUmgebung& u, db::DataSession& session, const QString& caption) {
    // True means the list was not confirmed, so callers act only on false. A missing list counts
    // as cancelled, after a message.
    if (!u.liste) {
        frame::nichtVerfuegbar("positionsListe", QStringLiteral("Auswahlliste nicht verfügbar"), frame::IconExclamation, kTitel);
        return true;
    }
    return u.liste(session, caption);
}

db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0) {
    db::FieldMeta f;
    f.name = n(name);
    f.type = typ;
    f.width = breite;
    return f;
}

// One line of the tick list; `pos` stays empty for groups, which are shown without that column.
struct Eintrag {
    qint64 id = 0;
    QString pos, text;
};

// `geloescht` selects by the deletion mark: false gives the live groups offered for deletion, true
// the deleted ones offered for restoring. `positionen` does the same for positions.
std::vector<Eintrag> gruppen(db::Database& database, qint64 aufid, bool geloescht) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}",
                                            G::pog_nid, G::pog_cgrp, G::kTable, G::pog_naufid, G::pog_nsort, G::pog_nid)
                                    .arg(geloescht ? database.trueLiteral() : database.falseLiteral()),
                                {aufid});
    std::vector<Eintrag> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), {}, q.value(1).toString().trimmed()});
    return out;
}

std::vector<Eintrag> positionen(db::Database& database, qint64 aufid, bool geloescht) {
    // The id as second sort field keeps positions with equal numbers in a fixed order.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}",
                                            D::adt_nid, D::adt_npos, D::adt_cprodukt, D::kTable, D::adt_naufid, D::adt_npos,
                                            D::adt_nid)
                                    .arg(geloescht ? database.trueLiteral() : database.falseLiteral()),
                                {aufid});
    std::vector<Eintrag> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return out;
}

// The tick list `curloeschen`: tick, display columns, the id last.
db::Cursor& tickliste(db::DataSession& session, const std::vector<Eintrag>& eintraege, bool mitPos, const char* idFeld,
                      const std::function<bool(qint64)>& angehakt) {
    std::vector<db::FieldMeta> felder{feld("auswahl", db::FieldType::Logical)};
    if (mitPos)
        felder.push_back(feld("pos", db::FieldType::Character, 30));
    felder.push_back(feld("bezeichnung", db::FieldType::Character, 254));
    felder.push_back(feld(idFeld, db::FieldType::Integer));
    db::Cursor& c = session.createCursor(QStringLiteral("curloeschen"), felder);
    for (const Eintrag& e : eintraege) {
        c.append();
        // The caller decides the initial tick for each id: deletion passes the current selection,
        // restoring ticks nothing.
        c.setValue(QStringLiteral("auswahl"), db::Value(angehakt(e.id)));
        if (mitPos)
            c.setValue(QStringLiteral("pos"), db::Value(e.pos));
        c.setValue(QStringLiteral("bezeichnung"), db::Value(e.text));
        c.setValue(n(idFeld), db::Value(e.id));
    }
    c.first();
    return c;
}

// Copies the ids out of the list, so the callers' loops do not depend on its cursor. A ticked row
// that is hidden does not count.
std::vector<qint64> angehakte(db::Cursor& c, const char* idFeld) {
    std::vector<qint64> ids;
    const int tick = c.fieldIndex(QStringLiteral("auswahl"));
    const int id = c.fieldIndex(n(idFeld));
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r) && c.value(r, tick).toBool())
            ids.push_back(c.value(r, id).toInt());
    return ids;
}

// The single switch between groups and positions, shared by delete and restore so that both act on
// the same kind of row.
bool zeigtGruppen(const SalesDocument& doc) { return doc.ngroup2 != 0; }

// The header row as stored now becomes the buffer's reading, as the commit's merge would take
// it: fields this form did not change take the stored values, its own changes stay on top. So
// the next save does not take the totals the form's own position editor wrote (in a session of
// its own) for another user's change. A field this form changed that the stored row changed too
// leaves the buffer as it was, and the save reports the conflict as before; only the net value
// of a document without fixed price is this form's either way, as the save computes it again
// from the stored positions.
void kopfNachlesen(SalesDocument& doc) {
    db::Cursor* kopf = doc.findCursor(SalesDocument::kAuftrag);
    // Without a current header row that has an id there is nothing to merge into.
    if (!kopf || kopf->eof() || kopf->id() == 0)
        return;
    db::CursorRow& puffer = kopf->rowAt(kopf->position());
    // An appended row has no stored state to compare with, and a changed deletion mark is an edit
    // that a merge of field values would not carry.
    if (puffer.appended || puffer.deleted != puffer.originalDeleted)
        return;
    // The row is read through a separate session, so the form's own cursor keeps its position and
    // its edits.
    db::DataSession lesen(doc.database(), doc.session().catalog());
    db::OpenSpec spec = db::OpenSpec::byKey(n(A::auf_nid), kopf->id());
    spec.readOnly = true;
    db::Cursor& gespeichert = lesen.openTable(n(A::kTable), n(A::kTable), spec);
    // The merge pairs fields by index, so it needs the same number of fields on both sides.
    if (!gespeichert.first() || gespeichert.fieldCount() != kopf->fieldCount())
        return;  // gone meanwhile: the save tells it
    const db::CursorRow& stand = gespeichert.rowAt(gespeichert.position());
    // An equal version means the header was not written since the form read it, so the buffer is
    // current.
    if (stand.rowVersion == puffer.rowVersion)
        return;
    const int wert = kopf->fieldIndex(n(A::auf_nwert));
    // Taken from the stored row and not from the buffer, where the fixed-price flag may be an
    // unsaved edit.
    const bool wertBerechnet = !gespeichert.value(n(A::auf_lfestpreis)).toBool();
    // The result is built in copies and moved into the buffer only after the loop, so that a
    // return in the middle leaves the buffer as it was.
    std::vector<db::Value> werte = stand.values;
    std::vector<db::FieldState> zustaende(werte.size(), db::FieldState::Unchanged);
    bool eigene = false;
    for (std::size_t f = 0; f < werte.size(); ++f) {
        // Three values meet for each field. Read as 10: stored 12 and buffered 10 gives 12; stored
        // 10 and buffered 15 keeps 15 as a change; stored 12 and buffered 15 is a conflict and
        // ends the merge.
        const db::Value& gelesen = puffer.originalValue(int(f));
        if (puffer.values[f] == gelesen)
            continue;
        // The computed net value is exempt: stored 12 against buffered 15 keeps 15 and goes on to
        // the next field.
        if (!(stand.values[f] == gelesen) && !(int(f) == wert && wertBerechnet))
            return;
        werte[f] = puffer.values[f];
        // The two can be equal here only for the net value, when the form and the stored row
        // arrived at the same amount; it then needs no change mark.
        if (!(werte[f] == stand.values[f])) {
            zustaende[f] = db::FieldState::Changed;
            eigene = true;
        }
    }
    puffer.values = std::move(werte);
    // The version moves together with the values: a new version over old values would hide another
    // user's change from the next save.
    puffer.rowVersion = stand.rowVersion;
    if (eigene) {
        // The stored values become the new reading, so a later merge or save measures the form's
        // edits against them.
        puffer.original = stand.values;
        puffer.states = std::move(zustaende);
    } else {
        // With no field left changed, the row keeps neither earlier values nor field states.
        puffer.original.clear();
        puffer.states.clear();
    }
}

}  // namespace

void setPositionsListe(std::function<bool(db::DataSession&, const QString&)> liste) { registrierteListe() = std::move(liste); }
void setMehrfachDialog(std::function<bool(SalesDocument&)> dialog) { registrierterMehrfachDialog() = std::move(dialog); }

namespace {
// The lambdas test the registration when they are called, not when this object is built, so a
// function registered later is still found.
const hooks::Declaration kHooks("sales", {{"positionsListe", [] { return static_cast<bool>(registrierteListe()); }},
                                          {"mehrfachDialog", [] { return static_cast<bool>(registrierterMehrfachDialog()); }}});
}  // namespace

PositionBefehlUmgebung standardUmgebung() {
    PositionBefehlUmgebung u;
    // Both functions are copied, so an environment already handed out does not see a later
    // registration. `speichern` is not set here, which leaves the choice of another save to the
    // caller.
    u.liste = registrierteListe();
    u.mehrfach = registrierterMehrfachDialog();
    u.posLoeschen = [](db::DataSession& s, qint64 aufid, qint64 posid, bool undo) { return pos_loeschen(s, aufid, posid, undo); };
    return u;
}

PositionsKnoepfe positionsKnoepfe(const SalesDocument& doc, bool lreadonly, bool leiharbeit) {
    // Rule A keeps a command enabled on a read-only document as long as `llockfuncpos` is off;
    // rule B needs a writable document. Read-only with that lock off therefore still allows
    // editing but not deleting or renumbering.
    const bool regelA = !lreadonly || !doc.llockfuncpos;
    const bool regelB = !lreadonly;
    // A packing slip keeps editing and sub-positions, but takes no new, inserted, added or copied
    // positions and no groups.
    const bool packzettel = doc.nstatus == belegart::kPackzettel;
    PositionsKnoepfe k;
    k.neu = regelA && !packzettel;
    k.zwischen = regelA && !packzettel;
    k.neuordnen = regelB;
    k.bearbeiten = regelA;
    k.loeschen = regelB;
    k.wiederherstellen = regelA;
    k.schnell = regelA;
    k.zeiterfassung = regelB;
    k.zeiterfassungSichtbar = !leiharbeit && !packzettel;
    k.hinzufuegen = regelA && !packzettel;
    k.hinzufuegenSichtbar = doc.nbefore != 0;
    k.kopieren = regelA && !packzettel;
    k.gruppe = regelA && !packzettel;
    k.unterposition = regelA;
    // Only these kinds show the sub-position button. Whether it is enabled is decided separately
    // by rule A.
    static const int mitUnterpos[] = {belegart::kAnfrage,  belegart::kAngebot,   belegart::kAuftrag,   belegart::kLieferschein,
                                      belegart::kPackzettel, belegart::kRechnung, belegart::kGutschrift};
    k.unterpositionSichtbar = std::find(std::begin(mitUnterpos), std::end(mitUnterpos), doc.nstatus) != std::end(mitUnterpos);
    k.schaetzen = regelB;
    k.schaetzenSichtbar = doc.nstatus == belegart::kAuftrag;
    return k;
}

// Tests the buffered header and shows the message itself, so callers simply return. Completion is
// tested first: a document that is both completed and locked reports only the completion.
bool abgeschlossenOderGesperrt(SalesDocument& doc) {
    const db::Cursor& auftrag = doc.auftrag();
    const QString warnung = QStringLiteral("Warnung");
    if (auftrag.value(n(A::auf_lber)).toBool()) {
        frame::basemsgbox(QStringLiteral("Vorgang ist bereits abgeschlossen"), frame::IconStop, warnung);
        return true;
    }
    if (auftrag.value(n(A::auf_lsperre)).toBool()) {
        frame::basemsgbox(QStringLiteral("Vorgang ist gesperrt"), frame::IconStop, warnung);
        return true;
    }
    return false;
}

bool neuePosition(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    // The flag holds for this one save and is cleared right after it, before the result is looked
    // at, so a refused save does not leave it set.
    doc.stand.lfirstlimit = true;
    const bool ok = gespeichert(doc, u);
    doc.stand.lfirstlimit = false;
    if (!ok || abgeschlossenOderGesperrt(doc))
        return false;
    // Read after the save, so that the new position refers to a header that has been stored.
    const qint64 aufid = belegId(doc);
    if (doc.auftrag().value(n(A::auf_nstatus)).toInt() == belegart::kAuftrag && dokumentQuotiert(doc.database(), aufid) &&
        frame::basemsgbox(QStringLiteral("Dieser Auftrag wurde bereits quotiert,\ndaher ist es nicht ratsam neue Positionen "
                                         "hinzuzufügen\n\nTrotzdem anlegen ?"),
                          frame::ButtonsYesNo | frame::IconExclamation, QStringLiteral("bereits quotiert")) != frame::ResultYes)
        return false;
    // `ngroup` may carry a sign, but the form gets the plain group id: -7 and 7 both pass 7.
    const qint64 gruppe = std::abs(doc.ngroup);
    const bool leiharbeit = doc.auftrag().value(n(A::auf_lauel)).toBool();
    // A project's positions are its calculations, in its current revision.
    if (doc.nstatus == belegart::kProjekt)
        oeffnen(QStringLiteral("positionk"), {0, aufid}, false);
    else
        oeffnen(leiharbeit ? QStringLiteral("pos_reg") : QStringLiteral("position"), {0, aufid, 0, gruppe}, false);
    doc.changed = true;
    return true;
}

bool zwischenfuegen(SalesDocument& doc, const PositionBefehlUmgebung&) {
    if (!checkorder(doc))
        return false;
    const QString keineAuswahl = QStringLiteral("Bitte wählen Sie die Position aus, über der eine neue Position eingefügt werden soll!");
    // With several positions selected, only the first decides where the new one goes.
    const qint64 erste = doc.curSelectPos.isEmpty() ? 0 : doc.curSelectPos.first();
    const qint64 aufid = belegId(doc);
    db::Database& database = doc.database();
    // One snapshot serves the search, the new numbers and the write, so all three work on the same
    // rows.
    const PositionsStand stand = positionsStand(database, aufid);
    const auto it = std::find_if(stand.positionen.begin(), stand.positionen.end(), [&](const PosNummer& p) { return p.id == erste; });
    // The selection may be older than the stored rows, so the id must still be among the positions
    // just read. An empty selection gets the same message.
    if (erste <= 0 || it == stand.positionen.end()) {
        frame::basemsgbox(keineAuswahl, frame::IconExclamation, kTitel);
        return false;
    }
    // Kept as text before the renumbering, because the new position is given the number this one
    // had until now.
    const QString nummer = it->nummer.trimmed();
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich eine neue Position einfügen?\nEs werden alle Position ab der "
                                         "Position \"%1\" neu durchnummeriert!")
                              .arg(nummer),
                          frame::ButtonsYesNo | frame::IconExclamation, kTitel) != frame::ResultYes)
        return false;
    // The following positions are renumbered before the form opens, so that the number handed to
    // it is free. If that does not succeed, no form opens.
    if (!umnummerieren(database, stand, einfuegenNummern(stand.positionen, nummer, belegSchritt(doc))))
        return false;
    positionenAuffrischen(doc);
    // The number is the eighth argument; the zeros before it hold the places of arguments that are
    // not used here.
    oeffnen(QStringLiteral("position"), {0, aufid, 0, 0, 0, 0, 0, nummer}, false);
    doc.changed = true;
    return true;
}

bool neuordnen(SalesDocument& doc) {
    if (abgeschlossenOderGesperrt(doc))
        return false;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich alle Positionen neu nummerieren?"),
                          frame::ButtonsYesNo | frame::IconQuestion, kTitel) != frame::ResultYes)
        return false;
    const qint64 aufid = belegId(doc);
    db::Database& database = doc.database();
    const PositionsStand stand = positionsStand(database, aufid);
    // The new numbers depend on the groups of the tree as well as on the positions. When the
    // renumbering is refused, the buffers and `changed` stay as they were.
    if (!umnummerieren(database, stand, neuordnenNummern(stand.positionen, baumGruppen(database, aufid), belegSchritt(doc))))
        return false;
    positionenAuffrischen(doc);
    doc.changed = true;
    return true;
}

bool bearbeiten(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    if (!gespeichert(doc, u) || abgeschlossenOderGesperrt(doc))
        return false;
    // Several selected positions go to the registered dialog, and its result is the command's
    // result; the tree node below is then not considered.
    if (doc.curSelectPos.size() > 1) {
        if (!u.mehrfach) {
            frame::nichtVerfuegbar("mehrfachbea", QStringLiteral("Mehrfachbearbeitung nicht verfügbar"), frame::IconExclamation, kTitel);
            return false;
        }
        return u.mehrfach(doc);
    }
    // The sign tells the kind of node: 34 is position 34, -12 is group 12, and 0 means nothing is
    // selected.
    const qint64 knoten = doc.selpos;
    if (knoten == 0)
        return false;
    if (knoten > 0)
        return oeffnen(doc.nstatus == belegart::kProjekt ? QStringLiteral("positionk") : QStringLiteral("position"), {knoten}, false,
                       doc.lreadonly);
    // The sign is turned back to give the group id. This dialog opens modally, unlike the position
    // forms.
    return oeffnen(QStringLiteral("posgrp"), {-knoten, belegId(doc)}, true, doc.lreadonly);
}

bool loeschen(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    if (abgeschlossenOderGesperrt(doc))
        return false;
    const qint64 aufid = belegId(doc);
    db::Database& database = doc.database();
    db::DataSession& session = doc.session();
    if (zeigtGruppen(doc)) {
        // The current group is held with a negative sign: -12 ticks group 12 in advance.
        const qint64 aktuell = -doc.ngroup2;
        db::Cursor& liste = tickliste(session, gruppen(database, aufid, false), false, G::pog_nid,
                                      [&](qint64 id) { return id == aktuell; });
        if (!listeZeigen(u, session, QStringLiteral("Löschen"))) {
            const std::vector<qint64> ids = angehakte(liste, G::pog_nid);
            db::Cursor* pos = doc.findCursor(SalesDocument::kPositionen);
            for (qint64 id : ids) {
                session.deleteWhere(n(G::kTable), db::sqlText(u"{} = ?", G::pog_nid), {id});
                // The positions leave the group with the document's next save.
                if (pos) {
                    const int f = pos->fieldIndex(n(D::adt_npogid));
                    // Only the buffer is changed here. Until the next save its rows hold edits, so
                    // `positionenAuffrischen` leaves this cursor alone.
                    for (int r = 0; r < pos->rowCount(); ++r)
                        if (pos->isVisible(r) && pos->value(r, f).toInt() == id)
                            pos->setValue(r, f, db::Value(qint64(0)));
                }
            }
            // Reread only without pending edits, so that unsaved changes to groups are kept.
            if (db::Cursor* g = doc.findCursor(SalesDocument::kGruppen); g && !g->hasPendingChanges())
                g->requery();
            frame::basemsgbox(frame::eintraege(qint64(ids.size())) + QStringLiteral(" gelöscht"), frame::IconInformation,
                              QStringLiteral("Löschen"));
        }
    } else {
        const QVector<qint64> auswahl = doc.curSelectPos;
        // The list is read from the database, so a selected id that is no longer a live position
        // does not appear in it.
        db::Cursor& liste = tickliste(session, positionen(database, aufid, false), true, D::adt_nid,
                                      [&](qint64 id) { return auswahl.contains(id); });
        if (!listeZeigen(u, session, QStringLiteral("Löschen"))) {
            const int posFeld = liste.fieldIndex(QStringLiteral("pos"));
            const int idFeld = liste.fieldIndex(n(D::adt_nid));
            const int tick = liste.fieldIndex(QStringLiteral("auswahl"));
            for (int r = 0; r < liste.rowCount(); ++r) {
                if (!liste.isVisible(r) || !liste.value(r, tick).toBool())
                    continue;
                const qint64 id = liste.value(r, idFeld).toInt();
                // Each position is confirmed on its own. A no skips just that one, and the loop
                // goes on with the next ticked row.
                if (!loeschenBestaetigt(database, id, liste.value(r, posFeld).toString()))
                    continue;
                // The document id is passed as 0, so the position id alone names what to delete.
                // Only a deletion that succeeded is recorded in `geloeschtePositionen`.
                if (u.posLoeschen && u.posLoeschen(session, 0, id, false))
                    doc.geloeschtePositionen.push_back(id);
            }
            // Done once after the loop, so that the form is reread a single time however many
            // positions were ticked.
            positionenAuffrischen(doc);
        }
    }
    doc.changed = true;
    return true;
}

bool wiederherstellen(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    if (abgeschlossenOderGesperrt(doc))
        return false;
    const qint64 aufid = belegId(doc);
    db::Database& database = doc.database();
    db::DataSession& session = doc.session();
    const QString caption = QStringLiteral("Wiederherstellen");
    if (zeigtGruppen(doc)) {
        // Only deleted groups are listed and none is ticked, so restoring needs an explicit
        // choice.
        db::Cursor& liste = tickliste(session, gruppen(database, aufid, true), false, G::pog_nid, [](qint64) { return false; });
        if (!listeZeigen(u, session, caption)) {
            // Adds up what `restoreWhere` returns, so the message can give a smaller number than
            // the rows ticked.
            int anzahl = 0;
            for (qint64 id : angehakte(liste, G::pog_nid))
                anzahl += session.restoreWhere(n(G::kTable), db::sqlText(u"{} = ?", G::pog_nid), {id});
            if (db::Cursor* g = doc.findCursor(SalesDocument::kGruppen); g && !g->hasPendingChanges())
                g->requery();
            frame::basemsgbox(frame::eintraege(anzahl) + QStringLiteral(" wiederhergestellt"), frame::IconInformation, caption);
        }
    } else {
        db::Cursor& liste = tickliste(session, positionen(database, aufid, true), true, D::adt_nid, [](qint64) { return false; });
        if (!listeZeigen(u, session, caption)) {
            // Restoring uses the same function as deletion, with the last argument set to true,
            // and asks no question for single positions.
            for (qint64 id : angehakte(liste, D::adt_nid))
                if (u.posLoeschen)
                    u.posLoeschen(session, 0, id, true);
            positionenAuffrischen(doc);
        }
    }
    doc.changed = true;
    return true;
}

bool neueUnterposition(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    if (!gespeichert(doc, u) || abgeschlossenOderGesperrt(doc))
        return false;
    // Group nodes are negative and become 0 here, so they get the same message as an empty
    // selection: -12 gives 0, 34 stays 34.
    const qint64 eltern = std::max<qint64>(doc.selpos, 0);
    if (eltern == 0) {
        frame::basemsgbox(QStringLiteral("Es können nur Baugruppen zu einer Position angelegt werden"), frame::IconInformation);
        return false;
    }
    // The parent position is the fifth argument; the fourth carries the group without its sign, as
    // in `neuePosition`.
    return oeffnen(QStringLiteral("position"), {0, belegId(doc), 0, std::abs(doc.ngroup), eltern}, false);
}

void positionenAuffrischen(SalesDocument& doc) {
    // A cursor with pending edits is left out, so that the form's unsaved work is not replaced by
    // stored rows.
    for (const char* alias : {SalesDocument::kPositionen, SalesDocument::kGruppen})
        if (db::Cursor* c = doc.findCursor(alias); c && !c->hasPendingChanges())
            c->requery();
    // The header is merged rather than reread, since it may hold edits. This runs even when both
    // lists were skipped, because the command may have changed the stored totals.
    kopfNachlesen(doc);
}

}  // namespace mivo::sales
