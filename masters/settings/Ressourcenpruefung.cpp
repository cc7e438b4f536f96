/*
 * Compares the machine and vehicle switches with the person records and lets the user settle a
 * contradiction. For each switch that is off while such records exist it asks one question; Yes
 * hands the ids to a delete function registered from outside, any other answer turns the switch
 * on. The result tells the caller which switches were changed and whether a write failed.
 */
#include "masters/settings/Ressourcenpruefung.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::masters::settings {

namespace P = mivo::fields::person;

namespace {

// The function object lives in a local static, so it is built on first use and can be set or
// queried during static initialisation, whatever the order of the source files.
RessourcenLoeschen& speicher() {
    static RessourcenLoeschen f;
    return f;
}

// The lambda looks at the slot when it is called, so it reports a function registered later as
// well.
const hooks::Declaration kHooks("masters::settings", {{"ressourcenLoeschen", [] { return static_cast<bool>(speicher()); }}});

// One check: the settings key, the flag column in the person table and the first line of the
// question.
struct Art {
    const char* schalter;
    const char* feld;
    const char* zeile1;
};

std::vector<qint64> ressourcen(db::Database& db, const char* feld) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = %1 AND row_deleted = %2 ORDER BY {}", P::per_nid, P::kTable,
                                      feld, P::per_nid)
                              .arg(db.trueLiteral(), db.falseLiteral()));
    std::vector<qint64> ids;
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    return ids;
}

// Text for the list of refused records: `per_cnachname`, or `per_cname` when that is blank, then a
// comma and `per_cvorname` if present. "Bagger" with "2" gives "Bagger, 2". The id stands in when
// the row is gone or has no text.
QString name(db::Database& db, qint64 id) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", P::per_cname, P::per_cnachname, P::per_cvorname,
                                      P::kTable, P::per_nid),
                          {id});
    if (!q.next())
        return QString::number(id);
    const QString nachname = q.value(1).toString().trimmed(), vorname = q.value(2).toString().trimmed();
    QString text = nachname.isEmpty() ? q.value(0).toString().trimmed() : nachname;
    if (!vorname.isEmpty())
        text += QStringLiteral(", ") + vorname;
    return text.isEmpty() ? QString::number(id) : text;
}

}  // namespace

void setRessourcenLoeschen(RessourcenLoeschen loeschen) { speicher() = std::move(loeschen); }
const RessourcenLoeschen& ressourcenLoeschen() { return speicher(); }

Ressourcenergebnis ressourcenPruefen(db::Database& db) {
    Ressourcenergebnis out;
    const Art arten[] = {{"pl_maschinen", P::per_lmaschine, "Es sind Maschinen als Resource angelegt,"},
                         {"pl_fahrzeuge", P::per_lfahrzeug, "Es sind Fahrzeuge als Resource angelegt,"}};
    for (const Art& art : arten) {
        const QString schalter = QString::fromUtf8(art.schalter);
        // A key that is not stored counts as "0" and is checked too; any other value than "0" ends
        // the check for this kind.
        if (frame::getglobsetting(schalter, QStringLiteral("0")).trimmed() != QLatin1String("0"))
            continue;
        const std::vector<qint64> ids = ressourcen(db, art.feld);
        if (ids.empty())
            continue;
        const int antwort = frame::basemsgbox(QString::fromUtf8(art.zeile1) +
                                                  QStringLiteral("\ndie Einstellung dafür steht jedoch auf 'Nein'!\nWollen Sie diese löschen?"),
                                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen"));
        if (antwort == frame::ResultYes) {
            if (!speicher()) {
                frame::nichtVerfuegbar("ressourcenLoeschen",
                                       QStringLiteral("Das Löschen der Ressourcen ist nicht verfügbar; es wurde nichts gelöscht."),
                                       frame::IconExclamation, QStringLiteral("Löschen"));
                // The switch stays "0" and the records remain, so the next run asks again. The
                // other kind is still checked.
                continue;
            }
            std::vector<qint64> uebrig;
            try {
                uebrig = speicher()(db, ids);
            } catch (const std::exception& e) {
                // A failed delete is reported here and does not go into `fehler`, which is kept
                // for failed writes of a switch; the loop goes on.
                frame::detailmsgbox(QStringLiteral("Die Ressourcen konnten nicht gelöscht werden."), QString::fromUtf8(e.what()),
                                    frame::IconStop, QStringLiteral("Löschen"));
                continue;
            }
            if (!uebrig.empty()) {
                QStringList namen;
                for (qint64 id : uebrig)
                    namen << name(db, id);
                frame::basemsgbox(QStringLiteral("Diese Ressourcen wurden nicht gelöscht:\n") + namen.join(QLatin1Char('\n')),
                                  frame::IconExclamation, QStringLiteral("Löschen"));
            }
            // After Yes the switch is left at "0", even if some records were refused.
            continue;
        }
        if (!frame::saveglobsetting(schalter, QStringLiteral("1"))) {
            out.fehler = QStringLiteral("Die Einstellung %1 konnte nicht in die Datei %2 geschrieben werden.")
                             .arg(schalter, frame::globalSettingsFile());
            // Stops at once: if the machine switch cannot be written, the vehicles are not
            // checked. Switches set before remain listed in the result.
            return out;
        }
        out.aufEinGesetzt << schalter;
    }
    return out;
}

}  // namespace mivo::masters::settings
