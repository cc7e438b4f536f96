#pragma once

#include "office/Wiedervorlage.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::office::mail {

// One mail (or fax) of a run as it is logged: the recipient's address, subject, merged text and
// the template's attachment lines.
struct Laufzeile {
    qint64 adrid = 0;
    QString betreff;
    QString text;
    QString anhang;
};

// What the follow-up dialog answered for the log.
struct Protokollwahl {
    bool erinnern = false;
    QDateTime zeit;
    QString betreff;
    int person = 0;
};

// The dialogs the log asks through, filled where the forms are registered. Empty: the log says
// "Die Wiedervorlage ist nicht verfügbar." and writes nothing.
struct Protokolldienste {
    std::function<WiedervorlageAntwort(const WiedervorlageFrage&)> wiedervorlage;
};
Protokolldienste& protokolldienste();

// Writes the run's activities: per row a task of kind 101 ("Email: " + the chosen subject, the
// row's text and attachments, owner the chosen person), its reminder when on, and the last
// contact `adr_dlkont` (a date field) = the day of `t0` for every address; all rows in one transaction, so a failure
// leaves nothing behind (throws DbError then). Returns the tasks written.
int versandProtokollieren(db::DataSession& session, const QList<Laufzeile>& lauf, const Protokollwahl& wahl,
                          const QDateTime& t0, int angemeldet);

// The dialog's answer as the log takes it: cancelled means no reminder, the subject as it stood
// and the proposed person.
Protokollwahl protokollwahl(const WiedervorlageAntwort& antwort, int vorgeschlagen);

// After a run: asks `frage` (Yes/No, title "Dokument aufnehmen"), on Yes the follow-up dialog
// with the subject shown (preset: no reminder, now, the run's last subject, the logged-in user)
// and logs the run whatever the dialog's way of closing. A failed write is told in German.
// Returns the tasks written.
int protokollAnbieten(db::DataSession& session, const QList<Laufzeile>& lauf, const QString& frage, int angemeldet);

inline const QString kFrageEmails = QStringLiteral("Möchten Sie die Emails in die Aktivitäten-Liste aufnehmen");
inline const QString kFrageFaxe = QStringLiteral("Möchten Sie die Faxe in die Aktivitäten-Liste aufnehmen");

}  // namespace mivo::office::mail
