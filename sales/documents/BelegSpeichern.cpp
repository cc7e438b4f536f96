/*
 * Saves a document with everything that hangs on it. speichern runs speichernInTransaktion and, if
 * that gave a result, speichernAbschliessen; Gespeichert carries from one to the other what must
 * wait until the data is committed. The first half does its checks, then sets number, project
 * number and folder in the cursor, flushes the session's buffers and lets the follow-up
 * calculations work on the stored rows. BelegStand is the memory between saves: it helps decide
 * whether a number is drawn and whether related prices are refreshed, and the second half updates
 * it.
 */
#include "sales/documents/BelegSpeichern.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/errors/UserError.h"
#include "frame/procs/Guarantees.h"
#include "masters/Kreditlimit.h"
#include "masters/LetzterUmsatz.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/BelegDienste.h"
#include "sales/documents/BelegOrdner.h"
#include "sales/documents/Belegstand.h"
#include "sales/documents/Belegnummer.h"
#include "sales/documents/Gruppensummen.h"
#include "sales/documents/Kugeln.h"
#include "sales/documents/VerwandtePreise.h"
#include "sales/documents/VerwandteSperren.h"
#include "schema/Fields.h"

#include <QDir>
#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kOrder = 11, kInvoice = 13, kCreditNote = 51;

template <std::size_t N>
bool eine(int kind, const int (&kinds)[N]) {
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// The kind is tested first, so the setting is only read for a document that could need a subject.
bool betreffPflicht(int kind) {
    static const int kinds[] = {9, 10, 11, 13, 14, 51, 53, 114};
    return eine(kind, kinds) &&
           frame::getglobsetting(QStringLiteral("Pflichteingabe Betreff"), QStringLiteral("0")).trimmed() == u"1";
}

// Collects what drawing and checking a number need. The process number, when filled, stands in for
// the project number: process "V7" with project "P3" gives "V7".
BelegNummer belegNummer(const db::Cursor& c, const BelegStand& stand) {
    BelegNummer b;
    b.ckey = stand.ckey;
    b.datum = c.value(n(A::auf_deing)).toDate();
    b.nstatus = int(c.value(n(A::auf_nstatus)).toInt());
    b.nrev = int(c.value(n(A::auf_nrev)).toInt());
    b.naufid = c.id();
    b.ndach = c.value(n(A::auf_ndach)).toInt();
    b.kdnr = stand.kdnr;
    const QString vorgang = c.value(n(A::auf_cvorgang)).toString().trimmed();
    b.projekt = vorgang.isEmpty() ? c.value(n(A::auf_cprojnr)).toString().trimmed() : vorgang;
    b.sparte = c.value(n(A::auf_csparte)).toString().trimmed();
    return b;
}

void melde(const QString& text) { frame::basemsgbox(text, frame::IconStop, QStringLiteral("Speichern")); }

void protokolliere(const QString& text) {
    frame::ErrorLogEntry e;
    e.message = text;
    e.programFile = QStringLiteral("speichern");
    e.currentTable = QString::fromUtf8(A::kTable);
    frame::appendErrorLog(e);
}

// The save calls the prepayment check and does not use its answer, so a missing one is only
// logged.
void vorkassePruefen(db::Database& database, qint64 id) {
    if (const auto& pruefen = stock::prepaymentLock())
        pruefen(database, id, false);
    else
        protokolliere(stock::prepaymentCheckMissing());
}

// Runs for the listed kinds, so for an order (11) but not for an invoice (13), and is skipped
// without a customer. The answer of limit() is not used, so it does not decide whether the save
// goes on.
void kreditlimitPruefen(const db::Cursor& c, const BelegStand& stand, int kind) {
    static const int kinds[] = {9, 10, 11, 14, 114, 777};
    const qint64 kunde = c.value(n(A::auf_nadrid)).toInt();
    if (stand.lfirstlimit || stand.limit || kunde == 0 || !eine(kind, kinds))
        return;
    masters::limit(kunde, true);
}

// Both flags go to every position; only positions that lack them are written.
void positionsFlags(db::DataSession& session, const db::Cursor& c, qint64 id) {
    // This sets flags and clears none: removing one in the header leaves the positions as they
    // are. It has to run after the buffers are flushed, or positions added in this save would not
    // be in the table yet.
    const QString f = session.database().falseLiteral();
    const std::pair<const char*, const char*> flags[] = {{A::auf_lbestellt, D::adt_lbestellt},
                                                          {A::auf_lkomplett, D::adt_lkomplett}};
    for (const auto& [kopf, position] : flags)
        if (c.value(n(kopf)).toBool())
            session.updateWhere(n(D::kTable), {{n(position), true}},
                                db::sqlText(u"{} = ? AND {} = %1", D::adt_naufid, position).arg(f), {id});
}

// On by default: only the value "1" turns the folder handling off.
bool ordnerBeimSpeichern() { return frame::gettestsetting(QStringLiteral("Änderungen für Ordner")).trimmed() != u"1"; }

void eloStruktur(db::DataSession& session, qint64 id) {
    if (const auto& elo = belegDienste().elostruktur)
        elo(session, id, 4);
    else
        frame::nichtVerfuegbarImStatus("elostruktur", QStringLiteral("Beim Speichern ausgelassen: Archivstruktur nicht verfügbar"));
}

}  // namespace

std::optional<Gespeichert> speichernInTransaktion(db::DataSession& session, db::Cursor& auftrag, BelegStand& stand) {
    db::Database& database = session.database();
    const qint64 id = auftrag.id();
    const int kind = int(auftrag.value(n(A::auf_nstatus)).toInt());
    const QString nummer = auftrag.value(n(A::auf_cfaufnr)).toString().trimmed();
    // A stored document that still carries the placeholder number gets its final one now as well.
    const bool ziehen = stand.nid == 0 || nummer == kNeueNummer;

    if (betreffPflicht(kind) && auftrag.value(n(A::auf_cbetreff)).toString().trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Betreff ein"), frame::IconInformation,
                          QStringLiteral("Betreff fehlt"));
        return std::nullopt;
    }
    const BelegNummer beleg = belegNummer(auftrag, stand);
    // Just a number changed since the last save is checked. The call leaves out the document's own
    // row, so it cannot collide with itself.
    if (!ziehen && auftrag.fieldState(n(A::auf_cfaufnr)) != db::FieldState::Unchanged &&
        nummerVergeben(database, beleg, nummer, true)) {
        melde(QStringLiteral("Nr. bereits vergeben"));
        return std::nullopt;
    }
    vorkassePruefen(database, id);
    kreditlimitPruefen(auftrag, stand, kind);

    // The fields this function may set itself. After a failure they must go back: a stored
    // document that kept a drawn number in place of the placeholder would not draw again, and the
    // next save would use a number whose counter step was rolled back.
    const char* const gemerkt[] = {A::auf_cfaufnr, A::auf_cprojnr, A::auf_mordner};
    std::vector<std::pair<QString, db::Value>> vorher;
    for (const char* f : gemerkt)
        vorher.emplace_back(n(f), auftrag.value(n(f)));
    // The cursor may stand elsewhere after a failed flush, hence the search first. Values that are
    // still equal are not set again.
    auto zuruecksetzen = [&] {
        if (auftrag.locateById(id))
            for (const auto& [f, v] : vorher)
                if (!(auftrag.value(f) == v))
                    auftrag.setValue(f, v);
    };
    const qint64 kunde = auftrag.value(n(A::auf_nadrid)).toInt();
    Gespeichert g;
    g.id = id;
    g.kind = kind;
    g.ersteSicherung = ziehen;
    QString& neuerOrdner = g.neuerOrdner;
    QStringList& nichtAngepasst = g.nichtAngepasst;  // related positions left alone, named once the save holds
    VerwandteSperren sperren;
    // Taken before this save's transaction starts. Positions of closed documents are left out, and
    // a document not stored yet takes no locks here.
    if (stand.lpricechanged && stand.nid != 0)
        for (const VerwandtePosition& v : verwandtePositionen(session, id))
            if (!v.belegGeschlossen)
                sperren.nehmen(v.id, session.userId() != 0 ? session.userId() : frame::appContext().user.nuserlogin);
    // This function has not changed the cursor before this line, so the checks above can simply
    // return.
    database.begin(db::Database::TxMode::Immediate);
    try {
        if (ziehen) {
            const Ziehung z = endgueltigeNummer(database, beleg);
            if (!z.ok()) {
                // Rolled back before the message, so the window does not open inside this save's
                // own transaction. The cursor needs no reset, because its first change comes
                // below.
                database.rollback();
                melde(z.fehler);
                return std::nullopt;
            }
            auftrag.setValue(n(A::auf_cfaufnr), z.nummer);
            if (z.nummer.isEmpty())
                g.ohneNummernkreis = beleg.ckey;
        }
        // Needs the final number, so it follows the draw; the folder below depends on it in the
        // same way when there is no process number.
        if (kind == kOrder)
            auftrag.setValue(n(A::auf_cprojnr), auftrag.value(n(A::auf_cfaufnr)));
        if (ordnerBeimSpeichern()) {
            // Stored with this save, so the path is never left pending in the buffer.
            neuerOrdner = belegOrdner(auftrag.value(n(A::auf_mordner)).toString(), auftrag.value(n(A::auf_cfaufnr)).toString(),
                                      auftrag.value(n(A::auf_cvorgang)).toString(),
                                      frame::getglobsetting(QStringLiteral("documentpath")));
            if (!neuerOrdner.isEmpty())
                auftrag.setValue(n(A::auf_mordner), db::Value::memo(QDir::toNativeSeparators(neuerOrdner)));
        }
        // All three must hold: an invoice (13), type 2, and the lock flag.
        const bool schlussrechnungGesperrt = kind == kInvoice && auftrag.value(n(A::auf_nrgtyp)).toInt() == 2 &&
                                             auftrag.value(n(A::auf_lsperre)).toBool();
        // The steps below take the document's key and work on stored rows, so the buffers must be
        // flushed first. A failed flush comes back as a result, not as an exception, and is undone
        // right here.
        const db::CommitResult result = session.commitAll();
        if (!result) {
            database.rollback();
            zuruecksetzen();
            const QString detail = result.conflicts.empty() ? result.error : result.conflictText();
            frame::detailmsgbox(result.conflicts.empty()
                                    ? QStringLiteral("Der Beleg konnte nicht gespeichert werden.")
                                    : QStringLiteral("Der Beleg wurde inzwischen von einem anderen Benutzer geändert. Bitte laden "
                                                     "Sie ihn neu; Ihre Änderungen bleiben erhalten."),
                                detail, frame::IconStop, QStringLiteral("Speichern"));
            return std::nullopt;
        }
        positionsFlags(session, auftrag, id);
        g.positionenVerschoben = gruppensummenSpeichern(session, id);
        if (schlussrechnungGesperrt)
            frame::setMeilenStein(session, F::buergschaft::brg_lsrg_mst1, id, 0, true);
        auftragswert(session, id, true);
        belegstandAktualisieren(session, {id});
        if (kind == kInvoice || kind == kCreditNote)
            restwert(session, id, true);
        for (int kugel = 1; kugel <= 6; ++kugel)
            KugelAktualisieren(session, id, kugel);
        if (stand.lpricechanged)
            RefreshPrice(session, id, &nichtAngepasst, &sperren);
        masters::letztenUmsatzSpeichern(session, kunde);
        database.commit();
    } catch (const std::exception&) {
        // The transaction may already be over when the exception arrives.
        if (database.inTransaction())
            database.rollback();
        zuruecksetzen();
        frame::reportError(QStringLiteral("Der Beleg konnte nicht gespeichert werden."), std::current_exception(),
                           QStringLiteral("speichern"));
        return std::nullopt;
    }
    return g;
}

// Call it only once the data is committed: it tells the form that the document is stored and
// touches the disk, and a rollback would undo neither.
void speichernAbschliessen(db::DataSession& session, db::Cursor& auftrag, BelegStand& stand, const Gespeichert& g) {
    verwandteNichtAngepasstMelden(g.nichtAngepasst);
    if (g.ohneNummernkreis)
        frame::basemsgbox(ohneNummernkreisHinweis(session.database(), *g.ohneNummernkreis), frame::IconInformation,
                          QStringLiteral("Kein Nummernkreis"));
    const qint64 id = g.id;
    // From now on a save draws no number unless the placeholder stands in the field.
    stand.nid = id;
    stand.lsaved = true;
    stand.lpricechanged = false;
    // A folder that cannot be made is passed over: the path stays for the next try.
    if (!g.neuerOrdner.isEmpty())
        QDir().mkpath(g.neuerOrdner);
    // ersteSicherung is true exactly when this save drew the number, so an order saved again under
    // its number does not build the structure a second time.
    if (g.ersteSicherung && g.kind == kOrder &&
        frame::getglobsetting(QStringLiteral("ELO-Struktur anlegen"), QStringLiteral("0")).trimmed() == u"1")
        eloStruktur(session, id);
    gruppenNachladen(session, g.positionenVerschoben);
    // The totals were written after the buffered rows: read them back.
    auftrag.requery();
    if (!auftrag.locateById(id)) {
        // A new document's cursor was opened without rows: from now on it holds the stored one.
        auftrag.requery(db::OpenSpec::byKey(n(A::auf_nid), id));
        auftrag.locateById(id);
    }
}

// Without a result the form's state and the folder on disk remain untouched.
bool speichern(db::DataSession& session, db::Cursor& auftrag, BelegStand& stand) {
    const std::optional<Gespeichert> g = speichernInTransaktion(session, auftrag, stand);
    if (!g)
        return false;
    speichernAbschliessen(session, auftrag, stand, *g);
    return true;
}

}  // namespace mivo::sales
