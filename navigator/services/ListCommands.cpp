/*
 * Carries out three commands of the list: printing the marked rows, writing responsible users into
 * marked addresses and handing out a phone number. The first two report back through the refresh
 * flags in the application context, which are shared by the whole program, and through the
 * window's `noactivate`. The phone command changes no flags itself; it checks and returns text.
 */
#include "navigator/services/ListCommands.h"

#include "frame/core/AppContext.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "frame/nav/Subsystems.h"

namespace mivo::navigator {

namespace F = mivo::fields;

namespace {
// The address on a cursor of its own, read again now: the list may be older than the row.
db::Cursor* openAddress(db::DataSession& session, qint64 id) {
    // Each call reuses the same alias and closes it first, so a cursor from an earlier call must
    // not be used after the next one. The save in `zustaendig` finds the row by this name.
    const QString alias = QStringLiteral("zustaendig");
    session.close(alias);
    db::Cursor& c = session.openTable(QString::fromUtf8(F::adresse::kTable), alias,
                                      db::OpenSpec::byKey(QString::fromUtf8(F::adresse::adr_nid), id));
    return c.first() && !c.eof() ? &c : nullptr;
}
}  // namespace

bool eintragDrucken(const std::vector<OpenWindow>& forms, const PrintRequest& request, RefreshState& window) {
    // Forms without a `saveAll` are passed over. Forms saved before the one that refuses stay
    // saved.
    for (const OpenWindow& form : forms)
        if (form.saveAll && !form.saveAll())
            return false;  // the unsaved form keeps its edits; printing now would show old data
    frame::RefreshRequests& flags = frame::appContext().refresh;
    flags.lneuereintrag = false;
    flags.laktualisieren = false;
    frame::NavContext& nav = frame::appContext().nav;
    // A list without an id column also keeps the former `aid`, whatever `marked` holds.
    if (request.hasIdColumn && !request.marked.isEmpty())
        nav.aid = request.marked;
    window.noactivate = true;
    nav.akt_nwerid = request.akt_werid;
    QVariantList ids;
    for (qint64 id : nav.aid)
        ids << id;
    QVariantMap answer;
    const bool printed = nav::runSubsystem(QStringLiteral("ausdruck"),
                                      {{QStringLiteral("typ"), request.akt_typ}, {QStringLiteral("order"), request.akt_order},
                                       {QStringLiteral("ids"), ids}},
                                      answer);
    // Whatever the dialog left in these flags is overwritten, and the update is requested even
    // when nothing was printed.
    flags.lneuereintrag = false;
    flags.labfrageneu = false;
    flags.laktualisieren = true;
    return printed;
}

int zustaendig(db::DataSession& session, const QVector<qint64>& marked, const ResponsiblePicker& pick, RefreshState& window) {
    namespace A = F::adresse;
    // Set ahead of the checks: every early return leaves it true, and only an answered picker sets
    // it back.
    window.noactivate = true;
    if (marked.isEmpty() || !pick)
        return 0;
    QString preselected;
    // A single address offers its present codes to the picker without a question; several need a
    // Yes first and start with nothing ticked.
    if (marked.size() == 1) {
        db::Cursor* one = openAddress(session, marked.first());
        if (!one)
            return 0;  // gone since the list was built
        preselected = one->value(QString::fromUtf8(A::adr_czustaendig)).toString().trimmed();
    } else if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich %1 Adressen ändern").arg(marked.size()),
                                 frame::ButtonsYesNo + frame::IconQuestion) != frame::ResultYes) {
        return 0;
    }
    // Only nullopt cancels. An empty text is an answer and is written to the addresses like any
    // other.
    const std::optional<QString> answer = pick(preselected);
    if (!answer)
        return 0;
    frame::appContext().refresh.laktualisieren = true;
    window.noactivate = false;
    int changed = 0;
    // Every address is read and saved by itself, so a failed save does not stop the rest. Of five
    // marked, one gone and one not saved, the result is 3.
    for (qint64 id : marked) {
        db::Cursor* c = openAddress(session, id);
        if (!c)
            continue;  // an address deleted meanwhile is passed over
        c->setValue(QString::fromUtf8(A::adr_czustaendig), db::Value(*answer));
        if (frame::mivo_tblupdate(session, QStringLiteral("zustaendig")))
            ++changed;
    }
    // A single change is not announced; the caller still gets the count.
    if (changed > 1)
        frame::basemsgbox(QStringLiteral("%1 Adressen angepasst").arg(changed), frame::IconInformation);
    return changed;
}

std::optional<QString> eintragTelkop(int typeCode, const std::vector<OpenWindow>& windows, const QString& phone) {
    // Tested first, so other lists never get as far as the open-windows check. A row without a
    // number gives an empty text, not nullopt.
    if (typeCode != 1996) {
        frame::basemsgbox(QStringLiteral("Diese Funktion ist nur im Vertriebsinnendienst möglich"), frame::IconInformation,
                          QStringLiteral("mivo"));
        return std::nullopt;
    }
    if (!checkopenwindows(windows))
        return std::nullopt;
    return phone.trimmed();
}

}  // namespace mivo::navigator
