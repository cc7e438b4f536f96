#include "sales/documents/BelegSpeichern.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/Belegnummer.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kOrder = 11, kInvoice = 13, kCreditNote = 51;

bool betreffPflicht(int kind) {
    static const int kinds[] = {9, 10, 11, 13, 14, 51, 53, 114};
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds) &&
           frame::getglobsetting(QStringLiteral("Pflichteingabe Betreff"), QStringLiteral("0")).trimmed() == u"1";
}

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

}  // namespace

bool speichern(db::DataSession& session, db::Cursor& auftrag, BelegStand& stand) {
    db::Database& database = session.database();
    const qint64 id = auftrag.id();
    const int kind = int(auftrag.value(n(A::auf_nstatus)).toInt());
    const QString nummer = auftrag.value(n(A::auf_cfaufnr)).toString().trimmed();
    const bool ziehen = stand.nid == 0 || nummer == kNeueNummer;

    if (betreffPflicht(kind) && auftrag.value(n(A::auf_cbetreff)).toString().trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Betreff ein"), frame::IconInformation,
                          QStringLiteral("Betreff fehlt"));
        return false;
    }
    const BelegNummer beleg = belegNummer(auftrag, stand);
    if (!ziehen && auftrag.fieldState(n(A::auf_cfaufnr)) != db::FieldState::Unchanged &&
        nummerVergeben(database, beleg, nummer, true)) {
        melde(QStringLiteral("Nr. bereits vergeben"));
        return false;
    }

    const db::Value vorher = auftrag.value(n(A::auf_cfaufnr));
    const db::Value projektVorher = auftrag.value(n(A::auf_cprojnr));
    auto zuruecksetzen = [&] {
        if (ziehen && auftrag.locateById(id)) {
            auftrag.setValue(n(A::auf_cfaufnr), vorher);
            auftrag.setValue(n(A::auf_cprojnr), projektVorher);
        }
    };
    database.begin(db::Database::TxMode::Immediate);
    try {
        if (ziehen) {
            const Ziehung z = endgueltigeNummer(database, beleg);
            if (!z.ok()) {
                database.rollback();
                melde(z.fehler);
                return false;
            }
            auftrag.setValue(n(A::auf_cfaufnr), z.nummer);
        }
        if (kind == kOrder)
            auftrag.setValue(n(A::auf_cprojnr), auftrag.value(n(A::auf_cfaufnr)));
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
            return false;
        }
        auftragswert(session, id, true);
        if (kind == kInvoice || kind == kCreditNote)
            restwert(session, id, true);
        database.commit();
    } catch (const std::exception&) {
        if (database.inTransaction())
            database.rollback();
        zuruecksetzen();
        frame::reportError(QStringLiteral("Der Beleg konnte nicht gespeichert werden."), std::current_exception(),
                           QStringLiteral("speichern"));
        return false;
    }
    stand.nid = id;
    stand.lsaved = true;
    // The totals were written after the buffered rows: read them back.
    auftrag.requery();
    if (!auftrag.locateById(id)) {
        // A new document's cursor was opened without rows: from now on it holds the stored one.
        auftrag.requery(db::OpenSpec::byKey(n(A::auf_nid), id));
        auftrag.locateById(id);
    }
    return true;
}

}  // namespace mivo::sales
