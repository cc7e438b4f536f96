#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::masters {

// What the follow-up dialog shows and answers.
struct Wiedervorlage {
    bool lnotify = true;   // remind
    QDateTime tnotify;     // remind at
    QString cbetreff;
    QString manhang;       // attachments
    int nuser = 0;         // user to remind
};

// The follow-up dialog `wiedervorlage`(status, exists) of the tasks subsystem: the answer, or
// nothing when the user cancelled. Until that subsystem registers one, asking for it says
// "nicht verfügbar" and nothing is stored.
using WiedervorlageDialog = std::function<std::optional<Wiedervorlage>(int status, bool vorhanden, const Wiedervorlage&)>;
void setWiedervorlageDialog(WiedervorlageDialog dialog);

// "Neue Wiedervorlage erstellen" for the address (current row of `adresse`) and the user:
// the user's follow-up of the address not tied to a document is edited on request, else a new
// one is made; a new one with remind off stores nothing. The task and its reminder are written
// at once; with remind on, `adr_dwvl` (in the form's buffer) takes the remind date. True when
// something was stored.
bool wiedervorlageErstellen(db::DataSession& session, db::Cursor& adresse, int user);

}  // namespace mivo::masters
