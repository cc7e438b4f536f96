/*
 * Builds the status check boxes for a document's kind from one static table and carries out what
 * follows when the user toggles one. The function statuskaesten turns matching table rows into
 * Statuskasten values; statuskastenGeaendert and statuskastenTooltip later take such a value back
 * and read its recording kind, journal kind and tag. The shared state is the document's cursors:
 * the handlers expect the field to hold the new value already. Changes to positions go into the
 * position buffer through positionsZeilen, while journal entries are written through the
 * document's session.
 */
#include "sales/documents/editor/Statuskaesten.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "frame/text/FieldCaption.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/editor/Belegflags.h"
#include "sales/documents/editor/PositionsbaumBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QDate>
#include <QDateTime>

#include <initializer_list>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Z = F::auftragzusatz;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The rule that decides a box's enabled state. UnlessReadOnly depends on the read-only flag; the
// other three ignore it and mark the box immerAktiv, so the form can tell both groups apart.
enum class Freigabe {
    UnlessReadOnly,
    Recht,   // right `recht`, `rechtIntern` for an internal customer
    Nie,
    Immer,
};

// One table row. The rows are filled by position, so a new member belongs at the end or every row
// shifts. A field may stand in several rows with different captions and rules, as auf_lfrei does
// for kinds 9, 10 and 14, but within one kind it appears once; keep it so, since the change
// handler recognises a box by its field name.
struct Def {
    const char* feld;
    std::initializer_list<int> arten;
    const char* caption;  // null: the field's caption in the database
    const char* gruppe;
    Freigabe freigabe = Freigabe::UnlessReadOnly;
    int recht = 0, rechtIntern = 0;
    Aufzeichnung aufzeichnung = Aufzeichnung::Keine;
    int journalArt = 0;
    const char* tag = nullptr;
};

constexpr const char* kAuftragsfreigabe = "Auftragsfreigabe";
constexpr const char* kFertigungsfreigabe = "Fertigungsfreigabe";
constexpr const char* kFertigstellung = "Fertigstellung";
constexpr const char* kStatus = "Status";

using enum Freigabe;
constexpr Aufzeichnung J = Aufzeichnung::Journal;
constexpr Aufzeichnung T = Aufzeichnung::Aenderung;

// Display order within each heading.
const Def kKaesten[] = {
    {A::auf_lintern, {11}, "interner Auftrag", kAuftragsfreigabe},
    {A::auf_lpruefk, {11}, "kaufmännisch geprüft", kAuftragsfreigabe, Recht, 15, 17, J, 1},
    {A::auf_lprueft, {11}, "technisch geprüft", kAuftragsfreigabe, Recht, 16, 18, J, 2},
    {A::auf_lkost, {11}, nullptr, kAuftragsfreigabe, Recht, 19, 20, J, 3},
    {A::auf_lkonst, {11}, "Konstruktion erfolgt", kAuftragsfreigabe, Recht, 22, 23, J, 4},
    {A::auf_lab, {11}, "Auftragsbestätigung gedruckt", kAuftragsfreigabe, UnlessReadOnly, 0, 0, T, 0, "Auftragsbestätigung gedruckt"},
    {A::auf_lbestellt, {11, 666}, "Bestellungen komplett", kFertigungsfreigabe, UnlessReadOnly, 0, 0, T, 0, "Bestellungen komplett"},
    {A::auf_lkomplett, {11, 666}, "Wareneingang komplett", kFertigungsfreigabe, UnlessReadOnly, 0, 0, T, 0, "Wareneingang komplett"},
    {A::auf_lplanen, {11}, "In Planung anzeigen", kFertigungsfreigabe},
    {Z::afz_lpmc, {11}, "An PMC übergeben", kFertigungsfreigabe},
    {A::auf_llager, {11}, "Auftrag ist Kostenst.für Lager", kFertigungsfreigabe, Immer},
    {A::auf_lvf, {11}, "Vorfertigung abgeschlossen", kFertigstellung, UnlessReadOnly, 0, 0, T, 0, "Vorfertigung abgeschlossen"},
    {A::auf_lplanok, {11}, "Fertigung abgeschlossen", kFertigstellung, UnlessReadOnly, 0, 0, T, 0, "Fertigung abgeschlossen"},
    {A::auf_lqs, {11}, "QS erfolgt", kFertigstellung, UnlessReadOnly, 0, 0, T, 0, "QS erfolgt"},
    {A::auf_lls, {11}, "Lieferschein kompl. erstellt", kFertigstellung, Nie},
    {A::auf_lreg, {11}, "Rechnung komplett erstellt", kFertigstellung, Nie},
    {A::auf_lrev, {10, 11}, "neue Revision erstellt", kStatus, UnlessReadOnly, 0, 0, T, 0, "Neue Revision erstellt"},
    {A::auf_lpruefk, {9}, "Technische Machbarkeit", kStatus, Recht, 15, 17, J, 1},
    {A::auf_lprueft, {9}, "in Bearbeitung", kStatus, Recht, 16, 18, J, 2},
    {A::auf_lfrei, {9}, "Angebot erstellen", kStatus},
    {A::auf_lfrei, {10}, "Angebot verschickt", kStatus},
    {A::auf_lan, {10}, "Angebot gedruckt", kStatus},
    {A::auf_lnachfass, {10}, "Nachfassen erfolgt", kStatus},
    {A::auf_lfrei, {14}, "Rechnungsfreigabe", kStatus, Recht, 21, 21, J, 5},
    {Z::afz_lversendet, {14}, "Ware versendet", kStatus},
    {A::auf_ldurch, {13, 51}, "durchlaufender Posten", kStatus},
};

bool eine(int art, std::initializer_list<int> arten) {
    for (int a : arten)
        if (a == art)
            return true;
    return false;
}

int belegArt(SalesDocument& doc) { return int(doc.auftrag().value(n(A::auf_nstatus)).toInt()); }
qint64 belegId(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_nid)).toInt(); }

// Gives null both when the side cursor is not open and when it holds no row, so callers need a
// single check before reading or writing the side row.
db::Cursor* zusatz(SalesDocument& doc) {
    db::Cursor* z = doc.findCursor(SalesDocument::kZusatz);
    return z && !z->eof() ? z : nullptr;
}

// The cursor holding the field: the document or its side row.
db::Cursor* traeger(SalesDocument& doc, const QString& feld) {
    if (doc.auftrag().hasField(feld))
        return &doc.auftrag();
    db::Cursor* z = zusatz(doc);
    return z && z->hasField(feld) ? z : nullptr;
}

// A field that neither the document nor its side row carries counts as not set.
bool wert(SalesDocument& doc, const QString& feld) {
    db::Cursor* c = traeger(doc, feld);
    return c && c->value(feld).toBool();
}

bool internerKunde(SalesDocument& doc) {
    namespace R = F::adresse;
    // Without a customer the answer is "not internal" and no query runs, so the first right of
    // each pair applies.
    const qint64 kunde = doc.auftrag().value(n(A::auf_nadrid)).toInt();
    if (kunde <= 0)
        return false;
    return doc.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::adr_lintern, R::kTable, R::adr_nid), {kunde}).toBool();
}

// The document's positions in the buffer, read again first unless they hold edits.
std::vector<int> positionsZeilen(SalesDocument& doc) {
    // The result holds buffer row numbers, valid only until the cursor is read again. Callers
    // therefore fetch them right before use and write without a requery in between.
    std::vector<int> zeilen;
    db::Cursor* p = doc.findCursor(SalesDocument::kPositionen);
    if (!p)
        return zeilen;
    // Rereading brings in the stored state, but would put unsaved edits at risk, hence the
    // condition. Once a caller has changed a position, the next call works on the buffer as it
    // stands.
    if (!p->hasPendingChanges())
        p->requery();
    const qint64 naufid = belegId(doc);
    const int aufid = p->fieldIndex(n(D::adt_naufid));
    // Hidden rows are left out, and so are rows of another document that the buffer may hold, so a
    // bulk change stays within this document's visible positions.
    for (int r = 0; r < p->rowCount(); ++r)
        if (p->isVisible(r) && p->value(r, aufid).toInt() == naufid)
            zeilen.push_back(r);
    return zeilen;
}

void angebotVerschickt(SalesDocument& doc) {
    db::Cursor& auftrag = doc.auftrag();
    if (!auftrag.value(n(A::auf_lfrei)).toBool())
        return;  // clearing keeps sender and date
    auftrag.setValue(n(A::auf_nsuser), qint64(frame::appContext().user.nuserlogin));
    auftrag.setValue(n(A::auf_dsdatum), QDate::currentDate());
}

void wareVersendet(SalesDocument& doc) {
    db::Cursor* z = zusatz(doc);
    if (!z)
        return;
    const bool versendet = z->value(n(Z::afz_lversendet)).toBool();
    // Unlike the offer's sender and date, these two are reset when the box is cleared: user 0 and
    // an empty time. Set and cleared states therefore never leave an old sender behind.
    z->setValue(n(Z::afz_nperidversendet), versendet ? qint64(frame::appContext().user.nuserlogin) : qint64(0));
    z->setValue(n(Z::afz_tversendet), versendet ? QDateTime::currentDateTime() : QDateTime());
}

}  // namespace

std::vector<Statuskasten> statuskaesten(SalesDocument& doc, bool lesend) {
    std::vector<Statuskasten> kaesten;
    const int art = belegArt(doc);
    const bool lagerKostenstelle = frame::getglobsetting(QStringLiteral("lagernichtauftrag"), QStringLiteral("0")).trimmed() == u"1";
    // Three states: -1 not yet read, 0 external, 1 internal. The address query runs at most once
    // per call, and not at all for kinds without a box guarded by a right, such as 10 or 13.
    int intern = -1;  // read once when a right needs it
    for (const Def& d : kKaesten) {
        if (!eine(art, d.arten))
            continue;
        const QString feld = n(d.feld);
        if (!traeger(doc, feld))
            continue;  // the side row is missing
        // The stock cost centre box exists only where the global setting is exactly "1" after
        // trimming; the default "0" hides it.
        if (feld == n(A::auf_llager) && !lagerKostenstelle)
            continue;
        Statuskasten k;
        k.feld = feld;
        // Rows without a caption of their own, here auf_lkost, take the text kept for the field.
        k.caption = d.caption ? n(d.caption) : frame::feldname(feld);
        k.gruppe = n(d.gruppe);
        k.aufzeichnung = d.aufzeichnung;
        k.journalArt = d.journalArt;
        k.tag = d.tag ? n(d.tag) : QString();
        switch (d.freigabe) {
        // The one rule that consults lesend. The flag immerAktiv stays false, so the form may
        // still disable the box when the document becomes read-only.
        case UnlessReadOnly:
            k.aktiv = !lesend;
            break;
        case Recht:
            if (intern < 0)
                intern = internerKunde(doc) ? 1 : 0;
            // For example auf_lpruefk on kind 11 asks for right 15 with an external customer and
            // right 17 with an internal one. The rights are looked up under the document's folder
            // key, so the same user can get different results in two folders.
            k.aktiv = frame::berechtigung(doc.akt_ckey, intern ? d.rechtIntern : d.recht);
            k.immerAktiv = true;
            break;
        // The box is shown for information only. Here immerAktiv does not mean enabled: it says
        // that aktiv, which is false, holds whatever the read-only state is.
        case Nie:
            k.aktiv = false;
            k.immerAktiv = true;
            break;
        // Nothing is assigned to aktiv because its default in Statuskasten is already true;
        // changing that default would disable these boxes.
        case Immer:
            k.immerAktiv = true;
            break;
        }
        if (feld == n(A::auf_llager))
            k.tooltip = QStringLiteral("Bei diesem Auftrag werden Zubuchungen auf Lager gebucht");
        kaesten.push_back(std::move(k));
    }
    return kaesten;
}

// The change is recorded first, then the side effects run. The order matters for "Fertigung
// abgeschlossen": its change entry stands even when the user answers No to the question about the
// positions.
void statuskastenGeaendert(SalesDocument& doc, const Statuskasten& k) {
    if (k.aufzeichnung == Aufzeichnung::Journal) {
        // A journal entry of this type carries the document and the kind but not the new value, so
        // setting and clearing the box both add the same sort of entry.
        JournalEintrag e;
        e.naufid = belegId(doc);
        e.nstatus = k.journalArt;
        journal(doc.session(), e);
    } else if (k.aufzeichnung == Aufzeichnung::Aenderung) {
        // Here the new value goes into the entry. It is read back from the cursor, which is why
        // the form must write the field before calling this.
        hakenJournal(doc, k.tag, wert(doc, k.feld));
    }
    // The kind is needed because auf_lfrei has another meaning on kind 14, where it releases the
    // invoice and must not stamp an offer's sender and date.
    const int art = belegArt(doc);
    if (k.feld == n(A::auf_lfrei) && (art == belegart::kAnfrage || art == belegart::kAngebot))
        angebotVerschickt(doc);
    else if (k.feld == n(Z::afz_lversendet))
        wareVersendet(doc);
    else if (k.feld == n(A::auf_lplanok))
        fertigungAbgeschlossenGeaendert(doc);
}

QString statuskastenTooltip(SalesDocument& doc, const Statuskasten& k) {
    if (!k.tooltip.isEmpty())
        return k.tooltip;
    // Kind and tag must match what statuskastenGeaendert wrote, otherwise the tooltip would list
    // nothing. Both come from the same Statuskasten, so changing a tag in the table also cuts the
    // box off from its older entries.
    if (k.aufzeichnung == Aufzeichnung::Journal)
        return toolshow(doc.session(), belegId(doc), 0, k.journalArt);
    if (k.aufzeichnung == Aufzeichnung::Aenderung)
        return GetToolTipTextFromJournal(doc.session(), belegId(doc), k.tag);
    return {};
}

int ohneBerechnungGeaendert(SalesDocument& doc) {
    // Other kinds leave at once: no change entry, no positions touched and no changed mark.
    const int art = belegArt(doc);
    if (art != belegart::kAuftrag && art != belegart::kLieferschein)
        return 0;
    const bool ohne = doc.auftrag().value(n(A::auf_lohne)).toBool();
    hakenJournal(doc, QStringLiteral("Ohne Berechnung"), ohne);
    int anzahl = 0;
    if (db::Cursor* p = doc.findCursor(SalesDocument::kPositionen)) {
        const std::vector<int> zeilen = positionsZeilen(doc);
        const int f = p->fieldIndex(n(D::adt_lober));
        // Only differing rows are written, so the count tells real changes and untouched positions
        // get no pending edit. With five positions of which two already carry the value, three are
        // set and 3 is reported.
        for (int r : zeilen)
            if (p->value(r, f).toBool() != ohne) {
                p->setValue(r, f, db::Value(ohne));
                ++anzahl;
            }
    }
    if (anzahl > 0)
        frame::basemsgbox(QString::number(anzahl) + QStringLiteral(" Position(en) wurden auf ") +
                              (ohne ? QStringLiteral("ohne Berechnung gesetzt") : QStringLiteral(" berechnen gesetzt")),
                          frame::IconInformation, QStringLiteral("Hinweis"));
    // Set even when no position differed, because the document's own field has changed and still
    // has to be saved.
    doc.changed = true;
    return anzahl;
}

int fertigungAbgeschlossenGeaendert(SalesDocument& doc) {
    // Value "1" switches the whole follow-up off, so the header flag changes without any question.
    if (frame::gettestsetting(QStringLiteral("Fertigung abgeschlossen")).trimmed() == u"1")
        return 0;
    db::Cursor* p = doc.findCursor(SalesDocument::kPositionen);
    if (!p)
        return 0;
    const bool fertig = doc.auftrag().value(n(A::auf_lplanok)).toBool();
    const int f = p->fieldIndex(n(D::adt_lplanok));
    // The differing rows are collected before anything is written, so the question is asked only
    // when there is something to do and a No leaves the buffer untouched.
    std::vector<int> abweichend;
    for (int r : positionsZeilen(doc))
        if (p->value(r, f).toBool() != fertig)
            abweichend.push_back(r);
    if (abweichend.empty())
        return 0;
    const QString frage = QStringLiteral("Soll bei allen Positionen der Haken \"Fertigung abgeschlossen\" %1 werden?")
                              .arg(fertig ? QStringLiteral("gesetzt") : QStringLiteral("entfernt"));
    if (frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return 0;
    const int menge = p->fieldIndex(n(D::adt_nmenge));
    const int gefertigt = p->fieldIndex(n(D::adt_ngefertigt));
    const int infert = p->fieldIndex(n(D::adt_ninfert));
    for (int r : abweichend) {
        p->setValue(r, f, db::Value(fertig));
        // Quantities follow only when the flag is set. With quantity 10, 4 produced and 6 in
        // production, the row becomes 10 produced and 0 in production. Clearing the flag later
        // leaves both as they are, since the earlier split is not kept.
        if (fertig) {
            p->setValue(r, gefertigt, p->value(r, menge));
            p->setValue(r, infert, db::Value(0));
        }
    }
    return int(abweichend.size());
}

bool kugelGeaendert(SalesDocument& doc, int nummer) {
    // Numbers outside 1 to 6 are rejected before the journal is written, so the entries stay
    // within kinds 1001 to 1006, apart from the small kinds 1 to 5 in the table.
    if (nummer < 1 || nummer > 6)
        return false;
    JournalEintrag e;
    e.naufid = belegId(doc);
    e.nstatus = 1000 + nummer;
    journal(doc.session(), e);
    return freiekugelklick(doc, nummer);
}

// Uses the same 1000 + number as kugelGeaendert; the two must change together.
QString kugelTooltip(SalesDocument& doc, int nummer) { return toolshow(doc.session(), belegId(doc), 0, 1000 + nummer); }

}  // namespace mivo::sales
