/*
 * Finds an open follow-up task of the address and user, lets a registered dialog edit it or a new
 * one, and stores the answer. The dialog is kept in a register that setWiedervorlageDialog must
 * fill beforehand; without it the run ends before any write. Task and reminder row are written in
 * one transaction, and only after its commit does the address cursor take the remind date.
 */
#include "masters/AdressWiedervorlage.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::masters {

namespace AF = mivo::fields::aufgaben;
namespace ER = mivo::fields::auferinner;
namespace AD = mivo::fields::adresse;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Function-local static: it is built on first use, so a dialog can be registered even during
// static initialisation.
WiedervorlageDialog& dialogRegister() {
    static WiedervorlageDialog d;
    return d;
}

// The lookup filters by this task type and the insert writes it, so both must use the same value.
constexpr int kWiedervorlage = 101;

}  // namespace

void setWiedervorlageDialog(WiedervorlageDialog dialog) { dialogRegister() = std::move(dialog); }

namespace {
// The lambda looks at the register when it is called, so a dialog set later is still reported.
const hooks::Declaration kHooks("masters", {{"wiedervorlageDialog", [] { return static_cast<bool>(dialogRegister()); }}});
}  // namespace

bool wiedervorlageErstellen(db::DataSession& session, db::Cursor& adresse, int user) {
    db::Database& db = session.database();
    const qint64 adr = adresse.id();
    // Sorted by key and read once: of several matching tasks the one with the lowest id is
    // offered.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND {} = 0 "
                                      u"AND row_deleted = %1 ORDER BY {}",
                                      AF::auf_nid, AF::auf_lnotify, AF::auf_tnotify, AF::auf_cbetreff, AF::auf_manhang,
                                      AF::auf_nuser, AF::kTable, AF::auf_nadrid, AF::auf_ntyp, AF::auf_nuser, AF::auf_naufid,
                                      AF::auf_nid)
                              .arg(db.falseLiteral()),
                          {adr, kWiedervorlage, user});
    qint64 aufgabe = 0;
    Wiedervorlage w;
    std::optional<Wiedervorlage> vorhanden;
    qint64 vorhandenId = 0;
    if (q.next()) {
        vorhandenId = q.value(0).toLongLong();
        vorhanden = Wiedervorlage{q.value(1).toBool(), q.value(2).toDateTime(), q.value(3).toString().trimmed(),
                                  q.value(4).toString(), q.value(5).toInt()};
    }
    q.finish();
    // Answering no leaves the existing task untouched and goes on to a second, new one.
    if (vorhanden && frame::basemsgbox(QStringLiteral("Es ist bereits eine Wiedervorlage vorhanden, möchten Sie diese bearbeiten?"),
                                      frame::ButtonsYesNo | frame::IconQuestion,
                                      QStringLiteral("Wiedervorlage")) == frame::ResultYes) {
        aufgabe = vorhandenId;
        w = *vorhanden;
    } else {
        w = {true, session.serverTime(), adresse.value(n(AD::adr_cmatch)).toString().trimmed(), QString(), user};
    }
    const WiedervorlageDialog& dialog = dialogRegister();
    if (!dialog) {
        frame::nichtVerfuegbar("wiedervorlageDialog", QStringLiteral("Die Wiedervorlage ist nicht verfügbar."), frame::IconInformation,
                               QStringLiteral("Wiedervorlage"));
        return false;
    }
    const std::optional<Wiedervorlage> antwort = dialog(1, aufgabe != 0, w);
    // Remind off stops only a new task; an existing one is still saved, and loses its reminder row
    // below.
    if (!antwort || (aufgabe == 0 && !antwort->lnotify))
        return false;
    const Wiedervorlage& a = *antwort;
    {
        db::Transaction tx(db);
        const QVariantMap werte{{n(AF::auf_cbetreff), a.cbetreff}, {n(AF::auf_manhang), a.manhang},
                                {n(AF::auf_nuser), a.nuser},      {n(AF::auf_lnotify), a.lnotify},
                                {n(AF::auf_tnotify), a.tnotify}};
        if (aufgabe == 0) {
            // Read once, so that date and time of the task come from the same moment, even around
            // midnight.
            const QDateTime jetzt = session.serverTime();
            QVariantMap neu = werte;
            neu.insert(n(AF::auf_nadrid), adr);
            neu.insert(n(AF::auf_ddate), jetzt.date());
            neu.insert(n(AF::auf_nprio), 2);
            neu.insert(n(AF::auf_ntyp), kWiedervorlage);
            neu.insert(n(AF::auf_ctime), jetzt.toString(QStringLiteral("HH:mm")));
            neu.insert(n(AF::auf_mmemo), QString());
            aufgabe = session.insertRow(n(AF::kTable), neu);
        } else {
            session.updateWhere(n(AF::kTable), werte, db::sqlText(u"{} = ?", AF::auf_nid), {aufgabe});
        }
        // Deleted by task, not by user, because the dialog may have changed the user; at most one
        // reminder row remains.
        session.deleteWhere(n(ER::kTable), db::sqlText(u"{} = ?", ER::eri_naufid), {aufgabe});
        if (a.lnotify)
            session.insertRow(n(ER::kTable),
                              {{n(ER::eri_nperid), a.nuser}, {n(ER::eri_naufid), aufgabe}, {n(ER::eri_tnotify), a.tnotify}});
        tx.commit();
    }
    // With remind off the address keeps the date it had.
    if (a.lnotify)
        adresse.setValue(n(AD::adr_dwvl), db::Value(a.tnotify.date()));
    return true;
}

}  // namespace mivo::masters
