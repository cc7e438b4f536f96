/*
 * Leads from a project to a sales document: an existing one is picked or a new one is made by the
 * take-over, and the sales document form opens on it. The global navigation context carries the
 * key, the id and the read-only flag, so these are set before the form opens.
 */
#include "office/projects/ProjektNeuvorgang.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektSpeichern.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/Nachfolgerwahl.h"

namespace mivo::office::projects {

bool neuvorgang(Projekt& p, int art) {
    db::Cursor& a = p.auftrag();
    frame::NavContext& nav = frame::appContext().nav;
    const qint64 id = p.aufnid;
    a.locateById(id);
    const bool leseVorher = nav.lreadonly;
    // Returns false itself, so each early exit can restore the row and the flag in a single return
    // statement.
    const auto zurueck = [&] {
        a.locateById(id);
        nav.lreadonly = leseVorher;
        return false;
    };
    const sales::Nachfolgerwahl& wahl = sales::nachfolgerwahl();
    if (!wahl) {
        frame::basemsgbox(sales::nachfolgerwahlFehlt(), frame::IconExclamation);
        return zurueck();
    }
    // A negative answer means cancelled, 0 asks for a new document, and a positive one is the id
    // of the chosen document.
    qint64 beleg = wahl(p.session(), id, art);
    if (beleg < 0)
        return zurueck();
    QString ckey;
    if (beleg == 0) {
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("posueber"), {{QStringLiteral("id"), id}, {QStringLiteral("nadtid"), 0}, {QStringLiteral("typ"), art}},
                               antwort))
            return zurueck();
        beleg = antwort.value(QStringLiteral("nauftrag")).toLongLong();
        if (antwort.value(QStringLiteral("labort")).toBool() || beleg <= 0)
            return zurueck();
        ckey = antwort.value(QStringLiteral("ckey")).toString();
    }
    // The key stays empty for a chosen document; only the take-over supplies one.
    nav.akt_ckey = ckey;
    nav.akt_nid = beleg;
    nav.lreadonly = false;
    nav::openEntryForm({QStringLiteral("auftrag"), {beleg, 0}});
    a.locateById(id);
    return true;
}

bool neuvorgangKnopf(Projekt& p, int art) {
    // Cleared before the save, so neuvorgang remembers false as the earlier state and a cancel
    // afterwards leaves the flag cleared.
    frame::appContext().nav.lreadonly = false;
    if (!projektSpeichern(p))
        return false;
    return neuvorgang(p, art);
}

QString kalenderwoche(const QDate& datum) {
    // At the turn of the year the week may belong to the neighbouring year: 1 January can give "KW
    // 53".
    return QStringLiteral("KW ") + QString::number(datum.isValid() ? datum.weekNumber() : 0);
}

}  // namespace mivo::office::projects
