#include "office/mail/Versandprotokoll.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/Erinnerungen.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::office::mail {

namespace {

namespace AF = mivo::fields::aufgaben;
namespace AD = mivo::fields::adresse;

const hooks::Declaration kDeclaration("office::mail::protokolldienste", {MIVO_HOOK(protokolldienste(), wiedervorlage)});

QString n(const char* name) { return QString::fromLatin1(name); }

constexpr int kAktivitaet = 101;
constexpr int kAdressenJeSchritt = 500;

void letzterKontakt(db::DataSession& session, const QList<qint64>& adressen, const QDateTime& t0) {
    for (qsizetype i = 0; i < adressen.size(); i += kAdressenJeSchritt) {
        const QList<qint64> teil = adressen.mid(i, kAdressenJeSchritt);
        QVariantList ids;
        for (qint64 a : teil)
            ids << a;
        const QString platz = QStringList(QList<QString>(teil.size(), QStringLiteral("?"))).join(QLatin1Char(','));
        session.updateWhere(n(AD::kTable), {{n(AD::adr_dlkont), t0.date()}}, db::sqlText(u"{} IN (", AD::adr_nid) + platz + u')', ids);
    }
}

}  // namespace

Protokolldienste& protokolldienste() {
    static Protokolldienste d;
    return d;
}

int versandProtokollieren(db::DataSession& session, const QList<Laufzeile>& lauf, const Protokollwahl& wahl,
                          const QDateTime& t0, int angemeldet) {
    if (lauf.isEmpty())
        return 0;
    const QString betreff = (QStringLiteral("Email: ") + wahl.betreff.trimmed()).left(80);
    const QString zeit = t0.toString(QStringLiteral("HH:mm"));
    QList<qint64> adressen;
    QSet<qint64> gesehen;
    // The server's time read once: every row of the run is stamped alike.
    const db::DataSession::ServerTimeScope serverzeit(session);
    db::Transaction tx(session.database());
    for (const Laufzeile& z : lauf) {
        const qint64 aufgabe = session.insertRow(n(AF::kTable), {{n(AF::auf_nadrid), z.adrid},
                                                                 {n(AF::auf_ddate), t0.date()},
                                                                 {n(AF::auf_nprio), 2},
                                                                 {n(AF::auf_ntyp), kAktivitaet},
                                                                 {n(AF::auf_ctime), zeit},
                                                                 {n(AF::auf_cbetreff), betreff},
                                                                 {n(AF::auf_mmemo), z.text.trimmed()},
                                                                 {n(AF::auf_manhang), z.anhang.trimmed()},
                                                                 {n(AF::auf_lemailhatanhang), !z.anhang.trimmed().isEmpty()},
                                                                 {n(AF::auf_nuser), wahl.person},
                                                                 {n(AF::auf_nuser2), angemeldet},
                                                                 {n(AF::auf_lnotify), wahl.erinnern},
                                                                 {n(AF::auf_tnotify), wahl.zeit}});
        if (wahl.erinnern)
            erinnerungenSchreiben(session, aufgabe, wahl.zeit, {qint64(wahl.person)});
        if (z.adrid > 0 && !gesehen.contains(z.adrid)) {
            gesehen.insert(z.adrid);
            adressen << z.adrid;
        }
    }
    letzterKontakt(session, adressen, t0);
    tx.commit();
    return int(lauf.size());
}

Protokollwahl protokollwahl(const WiedervorlageAntwort& a, int vorgeschlagen) {
    if (a.labort)
        return {false, a.tnotify, a.cbetreff, vorgeschlagen};
    return {a.lnotify, a.tnotify, a.cbetreff, a.nuserAuf > 0 ? a.nuserAuf : vorgeschlagen};
}

int protokollAnbieten(db::DataSession& session, const QList<Laufzeile>& lauf, const QString& frage, int angemeldet) {
    if (lauf.isEmpty())
        return 0;
    if (frame::basemsgbox(frage, frame::ButtonsYesNo, QStringLiteral("Dokument aufnehmen")) != frame::ResultYes)
        return 0;
    const auto& dialog = protokolldienste().wiedervorlage;
    if (!dialog) {
        frame::nichtVerfuegbar("wiedervorlage", QStringLiteral("Die Wiedervorlage ist nicht verfügbar."), frame::IconExclamation,
                               QStringLiteral("mivo"));
        return 0;
    }
    const QDateTime t0 = QDateTime::currentDateTime();
    WiedervorlageFrage f;
    f.nstatus = 1;
    f.lnotify = false;
    f.tnotify = t0;
    f.cbetreff = lauf.isEmpty() ? QString() : lauf.last().betreff;
    f.nuserAuf = angemeldet;
    const Protokollwahl wahl = protokollwahl(dialog(f), angemeldet);
    try {
        return versandProtokollieren(session, lauf, wahl, t0, angemeldet);
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Aktivitäten wurden nicht gespeichert."), e.message(), frame::IconStop,
                            QStringLiteral("Dokument aufnehmen"));
        return 0;
    }
}

}  // namespace mivo::office::mail
