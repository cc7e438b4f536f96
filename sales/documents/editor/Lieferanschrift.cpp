#include "sales/documents/editor/Lieferanschrift.h"

#include "frame/core/AppContext.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/rights/Rights.h"
#include "masters/Postanschrift.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Kundenwerte.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace L = F::lieferans;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kRechtNeu = 1;

// An address's country code must be one of the country table as stored: the postal block
// compares the code exactly, so a code in another case ("d" for "D") would print a wrong
// country line. An empty code, or a tenant without country table rows, passes.
bool landBekannt(db::Database& db, qint64 adresse) {
    namespace I = F::isoland;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", Ad::adr_cland, Ad::adr_cmatch, Ad::kTable, Ad::adr_nid) +
                              db::liveRows(db),
                          {adresse});
    if (!q.next())
        return true;
    const QString code = q.value(0).toString().trimmed();
    if (code.isEmpty() || !db.tableExists(n(I::kTable)))
        return true;
    const qint64 laender = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE ", I::kTable) + db::liveRows(db)).toLongLong();
    const qint64 treffer =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE TRIM({}) = ? AND ", I::kTable, I::iso_ckz) + db::liveRows(db), {code})
            .toLongLong();
    if (laender == 0 || treffer > 0)
        return true;
    frame::basemsgbox(QStringLiteral("Das Länderkürzel \"%1\" der Adresse \"%2\" ist unbekannt. Die Lieferanschrift bleibt unverändert.")
                          .arg(code, q.value(1).toString().trimmed()),
                      frame::IconExclamation);
    return false;
}

void lieferblock(SalesDocument& doc, const QString& text) {
    db::Cursor& beleg = doc.auftrag();
    if (!(beleg.value(n(A::auf_mans)) == db::Value(text)))
        beleg.setValue(n(A::auf_mans), text);
}

// The postal block `postanschrift` builds for a stored address.
QString postblock(SalesDocument& doc, qint64 adresse) {
    QString block, anrede;
    masters::postanschrift(doc.session(), block, anrede, adresse);
    return block;
}

qint64 gepickt(SalesDocument& doc) {
    const auto& picken = belegformDienste().adressePicken;
    if (!picken) {
        frame::nichtVerfuegbar("adressePicken", QStringLiteral("Adressauswahl nicht verfügbar"), frame::IconExclamation);
        return 0;
    }
    const qint64 id = picken(doc);
    return id > 0 ? id : 0;
}

}  // namespace

void lieferadressenLesen(SalesDocument& doc) {
    db::Database& db = doc.database();
    const qint64 kunde = doc.auftrag().value(n(A::auf_nadrid)).toInt();
    doc.lieferadressen.clear();
    if (kunde == 0)
        return;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT l.{} FROM {} l JOIN {} a ON a.{} = l.{} WHERE l.{} = ? AND ", L::lia_nliefid, L::kTable,
                                      Ad::kTable, Ad::adr_nid, L::lia_nliefid, L::lia_nadrid) +
                              db::liveRows(db, "l") + QStringLiteral(" AND ") + db::liveRows(db, "a") + db::sqlText(u" ORDER BY l.{}", L::lia_nid),
                          {kunde});
    while (q.next())
        if (!doc.lieferadressen.contains(q.value(0).toLongLong()))
            doc.lieferadressen << q.value(0).toLongLong();
}

bool lieferanschriftGewaehlt(SalesDocument& doc, qint64 adresse) {
    if (adresse <= 0 || !landBekannt(doc.database(), adresse))
        return false;
    lieferblock(doc, postblock(doc, adresse));
    return true;
}

qint64 lieferanschriftHinzufuegen(SalesDocument& doc) {
    const qint64 adresse = gepickt(doc);
    if (adresse == 0 || !landBekannt(doc.database(), adresse))
        return 0;
    const qint64 kunde = doc.auftrag().value(n(A::auf_nadrid)).toInt();
    if (kunde == 0) {
        frame::basemsgbox(QStringLiteral("Der Beleg hat keinen Kunden, dem die Lieferanschrift zugeordnet werden kann."),
                          frame::IconExclamation);
        return 0;
    }
    // The assignment belongs to the customer, not to the document: committed at once, alone.
    db::DataSession eigene(doc.database());
    frame::neuer_datensatz(eigene, n(L::kTable), n(L::lia_nid));
    db::Cursor& zeile = *eigene.cursor(n(L::kTable));
    zeile.setValue(n(L::lia_nuser), qint64(frame::appContext().user.nuserlogin));
    zeile.setValue(n(L::lia_nadrid), kunde);
    zeile.setValue(n(L::lia_nliefid), adresse);
    const db::CommitResult r = eigene.commitAll();
    if (!r) {
        frame::basemsgbox(QStringLiteral("Die Lieferanschrift konnte dem Kunden nicht zugeordnet werden.\n") + r.error, frame::IconStop);
        return 0;
    }
    lieferadressenLesen(doc);
    lieferblock(doc, postblock(doc, adresse));
    return adresse;
}

bool lieferanschriftAusAdresse(SalesDocument& doc) {
    const qint64 adresse = gepickt(doc);
    if (adresse == 0 || !landBekannt(doc.database(), adresse))
        return false;
    namespace An = F::anschrift;
    db::Database& db = doc.database();
    const QVariant block = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0 AND ", An::ans_mans, An::kTable,
                                                 An::ans_nadrid, An::ans_nstans) +
                                         db::liveRows(db) + db::sqlText(u" ORDER BY {}", An::ans_nid),
                                     {adresse});
    lieferblock(doc, block.toString());
    return true;
}

bool neuerKunde(SalesDocument& doc) {
    frame::NavContext& nav = frame::appContext().nav;
    // akt_ckey is the navigator's: whatever happens here, it is given back.
    struct Zurueck {
        frame::NavContext& nav;
        QString key;
        ~Zurueck() { nav.akt_ckey = key; }
    } zurueck{nav, nav.akt_ckey};
    const BelegformDienste& dienste = belegformDienste();
    if (!dienste.kundenOrdnerWaehlen || !dienste.neueAdresseErfassen) {
        frame::nichtVerfuegbar(!dienste.kundenOrdnerWaehlen ? "kundenOrdnerWaehlen" : "neueAdresseErfassen",
                               QStringLiteral("Neuer Kunde nicht verfügbar"), frame::IconExclamation);
        return false;
    }
    nav.akt_ckey = QStringLiteral("0_");
    const auto ordner = dienste.kundenOrdnerWaehlen(doc);
    if (!ordner || ordner->first.trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::IconStop);
        return false;
    }
    nav.akt_ckey = ordner->first;
    if (!frame::berechtigung(ordner->first, kRechtNeu)) {
        frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop,
                          QStringLiteral("Keine Berechtigung"));
        return false;
    }
    nav.akt_nid = 0;
    const qint64 neu = dienste.neueAdresseErfassen(doc, ordner->second);
    nav.akt_ckey = zurueck.key;
    if (neu <= 0)
        return false;
    db::Cursor& beleg = doc.auftrag();
    beleg.setValue(n(A::auf_nadrid), neu);
    neueAdresse(doc);
    return true;
}

}  // namespace mivo::sales
