#include "office/documents/SerienbriefAblage.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/Erinnerungen.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QDir>
#include <QSet>

namespace mivo::office::documents {

namespace {

namespace AF = mivo::fields::aufgaben;
namespace AD = mivo::fields::adresse;
namespace MZ = mivo::fields::matzuordnung;

const hooks::Declaration kDeclaration("office::documents::serienbriefdienste",
                                      {MIVO_HOOK(serienbriefdienste(), wiedervorlage), MIVO_HOOK(serienbriefdienste(), materialien),
                                       MIVO_HOOK(serienbriefdienste(), drucken), MIVO_HOOK(serienbriefdienste(), druckerWaehlen)});

QString n(const char* name) { return QString::fromLatin1(name); }

constexpr int kAktivitaet = 101;

}  // namespace

Serienbriefdienste& serienbriefdienste() {
    static Serienbriefdienste d;
    return d;
}

qint64 adressId(const QVariantMap& zeile) {
    for (auto it = zeile.begin(); it != zeile.end(); ++it)
        if (it.key().compare(QStringLiteral("interne_id"), Qt::CaseInsensitive) == 0)
            return it.value().toLongLong();
    return 0;
}

QString briefpfad(const QString& ordner, qint64 adrid, const QDateTime& zeitstempel, const QString& endung) {
    return QDir(ordner).filePath(QStringLiteral("Anschreiben/ADR%1/Schreiben%2%3")
                                     .arg(adrid)
                                     .arg(zeitstempel.toString(QStringLiteral("yyyyMMddHHmmss")), endung));
}

int ablageEintragen(db::DataSession& session, const std::vector<AbgelegterBrief>& briefe, const Eintragswahl& wahl, bool kontakt,
                    const QDateTime& jetzt) {
    if (briefe.empty())
        return 0;
    const QString zeit = jetzt.toString(QStringLiteral("HH:mm"));
    QSet<qint64> gestempelt;
    db::Transaction tx(session.database());
    for (const AbgelegterBrief& b : briefe) {
        const qint64 aufgabe = session.insertRow(n(AF::kTable), {{n(AF::auf_nadrid), b.adrid},
                                                                 {n(AF::auf_ddate), jetzt.date()},
                                                                 {n(AF::auf_nprio), 2},
                                                                 {n(AF::auf_ntyp), kAktivitaet},
                                                                 {n(AF::auf_ctime), zeit},
                                                                 {n(AF::auf_cbetreff), wahl.betreff.left(80)},
                                                                 {n(AF::auf_mmemo), QString()},
                                                                 {n(AF::auf_manhang), QDir::toNativeSeparators(b.pfad)},
                                                                 {n(AF::auf_nuser), wahl.person},
                                                                 {n(AF::auf_naufid), wahl.naufid},
                                                                 {n(AF::auf_nbesid), wahl.nbesid},
                                                                 {n(AF::auf_lnotify), wahl.erinnern},
                                                                 {n(AF::auf_tnotify), wahl.zeit}});
        if (wahl.erinnern)
            erinnerungenSchreiben(session, aufgabe, wahl.zeit, {qint64(wahl.person)});
        if (kontakt && b.adrid > 0 && !gestempelt.contains(b.adrid)) {
            gestempelt.insert(b.adrid);
            session.updateWhere(n(AD::kTable), {{n(AD::adr_dlkont), jetzt.date()}}, QStringLiteral("%1 = ?").arg(n(AD::adr_nid)),
                                {b.adrid});
        }
    }
    tx.commit();
    return int(briefe.size());
}

int materialSchritt(db::DataSession& session, const QList<QVariantMap>& daten, const QDate& heute) {
    if (frame::basemsgbox(QStringLiteral("Haben Sie dem Serienbrief Material beigefügt"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Werbematerial")) != frame::ResultYes)
        return 0;
    const auto& picker = serienbriefdienste().materialien;
    if (!picker) {
        frame::nichtVerfuegbar("materialien", QStringLiteral("Die Materialauswahl ist nicht verfügbar."), frame::IconExclamation,
                               QStringLiteral("mivo"));
        return 0;
    }
    frame::setStatusText(QStringLiteral("Bitte geben Sie das Material an"));
    const std::optional<std::vector<Materialzeile>> zeilen = picker(session);
    frame::setStatusText(QString());
    if (!zeilen || zeilen->empty()) {
        frame::basemsgbox(QStringLiteral("Kein Material gewählt"), frame::IconExclamation, QStringLiteral("mivo"));
        return 0;
    }
    int geschrieben = 0;
    try {
        db::Transaction tx(session.database());
        for (const QVariantMap& z : daten)
            for (const Materialzeile& m : *zeilen) {
                session.insertRow(n(MZ::kTable), {{n(MZ::mzu_nadrid), adressId(z)},
                                                  {n(MZ::mzu_nmatid), m.nmatid},
                                                  {n(MZ::mzu_nmenge), m.menge},
                                                  {n(MZ::mzu_ddatum), heute}});
                ++geschrieben;
            }
        tx.commit();
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Das Werbematerial wurde nicht gespeichert."), e.message(), frame::IconStop,
                            QStringLiteral("Werbematerial"));
        return 0;
    }
    return geschrieben;
}

}  // namespace mivo::office::documents
