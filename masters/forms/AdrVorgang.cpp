/*
 * Starts a new sales document for an address: it settles on a folder key, tests the right on it
 * and opens the order form. The folder is first sought by the current folder's name and otherwise
 * asked from the user. The navigator's current key is shared state: it carries the chosen key
 * during the rights check and the form call, and gets its old value back afterwards.
 */
#include "masters/forms/AdrVorgang.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "masters/forms/OrdnerForm.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <QSqlQuery>
#include <utility>

namespace mivo::masters {

namespace KA = mivo::fields::kategorien;

bool neu_vorgang(db::Database& db, qint64 adresse, int nstatus, const VorgangOrdnerWahl& ordnerWahl,
                 const VorgangRechte& rechte) {
    frame::AppContext& ctx = frame::appContext();
    const QString vorher = ctx.nav.akt_ckey;
    const QString lebend = QStringLiteral(" AND row_deleted = ") + db.falseLiteral();
    QString key;
    qint64 ordnerId = 0;
    // Without a plant in the navigator there is nothing to match the folder name within, so the
    // picker decides.
    if (ctx.nav.akt_nwerid != 0) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND TRIM({}) = ?", KA::kat_ckey,
                                          KA::kTable, KA::kat_ntyp, KA::kat_nwerid, KA::kat_ctext) +
                                  lebend,
                              {nstatus, ctx.nav.akt_nwerid, ctx.nav.akt_ckategorie.trimmed()});
        QStringList keys;
        while (q.next())
            keys << q.value(0).toString().trimmed();
        // Just a unique hit counts. With no folder, or two of the same name, the key stays empty
        // and the picker is asked.
        if (keys.size() == 1)
            key = keys.front();
    }
    if (key.isEmpty()) {
        if (ordnerWahl) {
            key = ordnerWahl(nstatus);
        } else {
            OrdnerAufruf aufruf;
            aufruf.ntype = nstatus;
            aufruf.lnocheck = true;
            const OrdnerErgebnis e = ordner(aufruf);
            key = e.labort ? QString() : e.ckey;
        }
        key = key.trimmed();
        if (key.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::IconStop);
            return false;
        }
        ordnerId = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE TRIM({}) = ?", KA::kat_nid, KA::kTable, KA::kat_ckey) +
                               lebend,
                           {key})
                     .toLongLong();
    }
    // Set before the rights check so that check and form see the new folder; from here on each
    // exit has to put vorher back.
    ctx.nav.akt_ckey = key;
    const bool darf = rechte ? rechte(key, 1) : frame::berechtigung(key, 1);
    if (!darf) {
        frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop,
                          QStringLiteral("Keine Berechtigung"));
        ctx.nav.akt_ckey = vorher;
        return false;
    }
    nav::EntryFormCall call;
    call.form = QStringLiteral("auftrag");
    call.args = {0, ordnerId, nstatus, adresse, 0};
    const bool offen = nav::openEntryForm(call);
    ctx.nav.akt_ckey = vorher;
    return offen;
}

}  // namespace mivo::masters
