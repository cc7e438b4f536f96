/*
 * Stores the project's session in one transaction and draws the final number inside it. The number
 * goes into the buffered row before `commitAll`, so it is written together with the other edits.
 * The document folder and the state in `Projekt` change after the commit, because a rollback could
 * not undo them.
 */
#include "office/projects/ProjektSpeichern.h"

#include "frame/core/AppContext.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektNummer.h"
#include "office/projects/ProjektOeffnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"

#include <QDir>

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

void melden(const QString& detail) {
    frame::detailmsgbox(QStringLiteral("Das Projekt konnte nicht gespeichert werden."), detail, frame::IconStop,
                        QStringLiteral("Speichern"));
}

// The folder made at the opening under the provisional number follows the final one while it
// is still empty; otherwise the final number gets a folder of its own.
void ordnerNachziehen(const QString& vorlaeufig, const QString& endgueltig) {
    // An existing target folder is left as it is, and a number without a folder name ends the work
    // here.
    const QString ziel = projektOrdner(endgueltig);
    if (ziel.isEmpty() || QDir(ziel).exists())
        return;
    const QString alt = projektOrdner(vorlaeufig);
    // Hidden files count as content, so a folder holding just one of them stays where it is. A
    // failed rename falls through to `mkpath`.
    if (!alt.isEmpty() && alt != ziel && QDir(alt).exists() && QDir(alt).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) &&
        QDir().rename(alt, ziel))
        return;
    QDir().mkpath(ziel);
}

}  // namespace

bool projektSpeichern(Projekt& p) {
    db::Database& database = p.database();
    db::DataSession& session = p.session();
    db::Cursor& a = p.auftrag();
    if (a.eof())
        return false;
    const qint64 id = a.id();
    // A database rollback does not reach the buffers, so both number fields are remembered here
    // and put back by `zuruecknehmen`.
    const db::Value nummerVorher = a.value(n(A::auf_cfaufnr));
    const db::Value projnrVorher = a.value(n(A::auf_cprojnr));
    auto zuruecknehmen = [&] {
        // `begin` itself may have thrown, in which case there is no transaction to roll back.
        if (database.inTransaction())
            database.rollback();
        if (a.locateById(id)) {
            if (!(a.value(n(A::auf_cfaufnr)) == nummerVorher))
                a.setValue(n(A::auf_cfaufnr), nummerVorher);
            if (!(a.value(n(A::auf_cprojnr)) == projnrVorher))
                a.setValue(n(A::auf_cprojnr), projnrVorher);
        }
    };
    db::CommitOptions optionen;
    optionen.userId = frame::appContext().user.nuserlogin;
    optionen.changedReally = true;
    QString endgueltig;
    try {
        database.begin(db::Database::TxMode::Immediate);
        if (p.nummerVorlaeufig) {
            NummerWerte werte{a.value(n(A::auf_deing)).toDate(), kundennummer(database, a.value(n(A::auf_nadrid)).toInt())};
            endgueltig = endgueltigeNummer(database, werte, id);
            QString key = nummernSchluessel(database);
            // An empty number is a failure only where a mask is defined; without one the save goes
            // on.
            if (endgueltig.isEmpty() && !frame::get_maske(database, key).isEmpty()) {
                zuruecknehmen();
                melden(QStringLiteral("Es konnte keine Projekt-Nr. vergeben werden."));
                return false;
            }
            a.setValue(n(A::auf_cfaufnr), endgueltig);
            // A subproject keeps the `auf_cprojnr` it already has.
            if (!p.unterprojekt)
                a.setValue(n(A::auf_cprojnr), endgueltig);
        }
        const db::CommitResult r = session.commitAll(optionen);
        if (!r.ok) {
            // Undone before the message appears, so no transaction stays open while the box waits
            // for the user.
            zuruecknehmen();
            melden(r.conflicts.empty() ? r.error : r.conflictText());
            return false;
        }
        database.commit();
    } catch (const std::exception& e) {
        zuruecknehmen();
        melden(QString::fromUtf8(e.what()));
        return false;
    }
    if (p.nummerVorlaeufig)
        ordnerNachziehen(nummerVorher.toString(), endgueltig);
    // Cleared after the folder step, which still depends on it; a later save then keeps the
    // number.
    p.nummerVorlaeufig = false;
    p.nid = id;
    p.aufnid = id;
    a.locateById(id);
    return true;
}

}  // namespace mivo::office::projects
