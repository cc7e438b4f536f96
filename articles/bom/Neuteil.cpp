/*
 * Runs two dialog chains around a bill-of-material line: folder picker, right check, then article
 * form, with every dialog reached through the callbacks in `TeilWege`. The picked folder's key
 * goes into the shared application context before the right is asked and the form opens, and a
 * guard object puts the former key back on each return path. Without a picker or a form the chain
 * ends at once with a message.
 */
#include "articles/bom/Neuteil.h"

#include "articles/bom/Fremdleistungen.h"
#include "articles/bom/Komponentenzeile.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles::bom {

namespace auf = mivo::fields::auftrag;

namespace {

const QString kKeineKategorie = QStringLiteral("Sie haben keine Kategorie gewählt");

bool rechtFehlt(const TeilWege& wege, const QString& key) {
    // An unset callback counts as granted; otherwise right 1 is asked for this folder key.
    if (!wege.berechtigung || wege.berechtigung(key, 1))
        return false;
    frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop,
                      QStringLiteral("Keine Berechtigung"));
    return true;
}

// The current folder key comes back whatever way the operation ends.
struct OrdnerSchluessel {
    // Read when the guard is constructed, so the guard has to be declared before `akt_ckey` is
    // overwritten.
    QString vorher = frame::appContext().nav.akt_ckey;
    ~OrdnerSchluessel() { frame::appContext().nav.akt_ckey = vorher; }
};

}  // namespace

qint64 belegKunde(db::Database& db, qint64 naufid) {
    // The table is looked up first, so a database without it gives 0 instead of a failing query.
    if (naufid == 0 || !db.tableExists(QString::fromUtf8(auf::kTable)))
        return 0;
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", auf::auf_nadrid, auf::kTable, auf::auf_nid), {naufid})
        .toLongLong();
}

qint64 neuesTeil(db::Database& db, qint64 naufid, const TeilWege& wege) {
    OrdnerSchluessel schluessel;
    if (!wege.ordner || !wege.artikelform) {
        frame::nichtVerfuegbar(!wege.ordner ? "ordner" : "artikelform", QStringLiteral("Die Artikelanlage ist nicht verfügbar."), frame::IconStop,
                               QStringLiteral("Neues Teil"));
        return 0;
    }
    const OrdnerAntwort o = wege.ordner(997, false, {});
    if (o.labort || o.ckey.trimmed().isEmpty()) {
        frame::basemsgbox(kKeineKategorie, frame::IconStop);
        return 0;
    }
    frame::appContext().nav.akt_ckey = o.ckey;
    if (rechtFehlt(wege, o.ckey))
        return 0;
    ArtikelformAufruf a;
    a.ordner = o.nwohin;
    a.art = artikelartNachOrdnertyp(o.ntypZiel);
    a.kunde = belegKunde(db, naufid);
    // A negative result of the form is raised to 0, so callers see either an article id or 0.
    return std::max<qint64>(0, wege.artikelform(a));
}

bool laserteil(qint64 stuid, qint64 komponente, qint64 kunde, const TeilWege& wege) {
    OrdnerSchluessel schluessel;
    if (!wege.ordner || !wege.artikelform) {
        frame::nichtVerfuegbar(!wege.ordner ? "ordner" : "artikelform", QStringLiteral("Die Artikelanlage ist nicht verfügbar."), frame::IconStop,
                               QStringLiteral("Laserteil"));
        return false;
    }
    OrdnerAntwort vorgabe;
    vorgabe.ckey = QStringLiteral("S1_3a");
    vorgabe.ntypZiel = 64;
    const OrdnerAntwort o = wege.ordner(64, true, vorgabe);
    if (o.labort || o.ckey.trimmed().isEmpty()) {
        frame::basemsgbox(kKeineKategorie, frame::IconStop);
        return false;
    }
    frame::appContext().nav.akt_ckey = o.ckey;
    if (rechtFehlt(wege, o.ckey))
        return false;
    ArtikelformAufruf a;
    a.artikel = komponente;
    a.ordner = o.nwohin;
    a.art = artikelartNachOrdnertyp(o.ntypZiel);
    a.kunde = kunde;
    a.zeile = stuid;
    // The line is published only while the form runs; afterwards it is 0 again, not the value from
    // before.
    setKomponentenzeile(stuid);
    wege.artikelform(a);
    setKomponentenzeile(0);
    // The form's result is not looked at: true means it was opened, even if the user cancelled it.
    return true;
}

}  // namespace mivo::articles::bom
