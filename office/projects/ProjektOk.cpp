/*
 * Runs the OK of the project form as a fixed sequence on the buffered order row: tidy, check,
 * queue the leader's message, save, then follow up. The message has to be in the session's buffers
 * before `projektSpeichern` runs, because that call writes all buffers in one transaction. The
 * navigator entry and the limit check come after the save, as they need a stored project.
 */
#include "office/projects/ProjektOk.h"

#include "frame/core/AppContext.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "masters/Kreditlimit.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektSpeichern.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;
namespace M = mivo::fields::messages;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Blanks and breaks are stripped from a copy, so a list with content keeps its text as typed. A
// list of " \r\n" is emptied and its flag becomes false.
void anhaengeBereinigen(db::Cursor& a) {
    const QString liste = a.value(n(A::auf_manhang)).toString();
    QString rest = liste;
    rest.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (rest.isEmpty() && !liste.isEmpty())
        a.setValue(n(A::auf_manhang), QString());
    const bool voll = !rest.isEmpty();
    if (a.value(n(A::auf_lanhang)).toBool() != voll)
        a.setValue(n(A::auf_lanhang), db::Value(voll));
}

// Stops at the first missing field, so the user sees one message per OK.
bool pflichtfelder(const db::Cursor& a) {
    if (a.value(n(A::auf_cbetreff)).toString().trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Bezeichnung ein"), frame::IconStop, QStringLiteral("Fehler"));
        return false;
    }
    if (a.value(n(A::auf_nbearb)).toInt() <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Projektleiter ein"), frame::IconStop, QStringLiteral("Fehler"));
        return false;
    }
    return true;
}

void limitPruefen(Projekt& p) {
    const qint64 kunde = p.auftrag().value(n(A::auf_nadrid)).toInt();
    // `p.limit` is set before the call, so a check that throws is not repeated at the next OK.
    if (p.limit || kunde <= 0)
        return;
    p.limit = true;
    try {
        masters::limit(kunde, true);
    } catch (const std::exception& e) {
        // The project is stored; a check that could not run is only told.
        frame::detailmsgbox(QStringLiteral("Das Kreditlimit konnte nicht geprüft werden."), QString::fromUtf8(e.what()),
                            frame::IconExclamation, QStringLiteral("Limit"));
    }
}

}  // namespace

qint64 leiterMelden(Projekt& p, qint64 leiterBeimOeffnen) {
    const db::Cursor& a = p.auftrag();
    const frame::AppContext& ctx = frame::appContext();
    const qint64 leiter = a.value(n(A::auf_nbearb)).toInt();
    // With leader 7 at the opening and 9 now, user 3 sends a message to 9; if user 9 made the
    // change, none is due.
    if (leiter <= 0 || leiter == leiterBeimOeffnen || leiter == ctx.user.nuserlogin)
        return 0;
    db::Cursor& m = p.cursor(Projekt::kMessages);
    const qint64 id = frame::neuer_datensatz(p.session(), n(Projekt::kMessages), n(M::mes_nid));
    m.setValue(n(M::mes_text), QStringLiteral("Sie wurden von ") + ctx.user.cusername.trimmed() + QStringLiteral(" dem Projekt-Nr. ") +
                                   a.value(n(A::auf_cfaufnr)).toString().trimmed() + QStringLiteral(" als Projektleiter zugeordnet"));
    m.setValue(n(M::mes_nvon), db::Value(qint64(ctx.user.nuserlogin)));
    m.setValue(n(M::mes_nan), db::Value(leiter));
    m.setValue(n(M::mes_ntyp), db::Value(999));
    m.setValue(n(M::mes_naufid), db::Value(qint64(0)));
    return id;
}

bool projektOk(Projekt& p, qint64 leiterBeimOeffnen) {
    db::Cursor& a = p.auftrag();
    // Makes the project's row current first, since the steps below read and write whatever row the
    // cursor is on.
    a.locateById(p.aufnid);
    anhaengeBereinigen(a);
    if (!pflichtfelder(a))
        return false;
    const qint64 nachricht = leiterMelden(p, leiterBeimOeffnen);
    if (!projektSpeichern(p)) {
        // The revert is limited to the message row, so other edits in that table survive.
        if (nachricht > 0 && p.cursor(Projekt::kMessages).locateById(nachricht))
            p.cursor(Projekt::kMessages).revert(db::CommitScope::CurrentRow);
        return false;
    }
    frame::appContext().nav.akt_nid = p.nid;
    limitPruefen(p);
    return true;
}

}  // namespace mivo::office::projects
