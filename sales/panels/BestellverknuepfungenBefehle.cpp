/*
 * Carries out the commands of the purchase order page by joining the session's cursors, questions
 * to the user and the callbacks that the program registers in one shared BestellDienste object.
 * The two commands that attach a purchase order save the sales document first, then take its id
 * and number from the "auftrag" cursor. bestellungZuordnen is the one place here that writes
 * assignments, and it settles all questions before its transaction begins. Opening and exporting
 * work on the rows already built into the work cursor, so that cursor has to exist beforehand.
 */
#include "sales/panels/BestellverknuepfungenBefehle.h"

#include "articles/ArtikelDienste.h"
#include "frame/core/AppContext.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/panels/Bestellverknuepfungen.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::panels {

namespace {

namespace A = mivo::fields::auftrag;
namespace B = mivo::fields::bestell;
namespace D = mivo::fields::bestelldetails;
namespace L = mivo::fields::auftragbestell;

constexpr int kBestellungTyp = 12;  // type code of purchase orders
// The auf_nstatus value of an order; the export gives its sheet a title only for a document of
// this kind.
constexpr int kAuftrag = 11;

QString n(const char* name) { return QString::fromUtf8(name); }

// The object is built on first use, so registering callbacks does not depend on the order in which
// static objects are initialised.
BestellDienste& dienste() {
    static BestellDienste d;
    return d;
}

// Returns the flag it was given, so callers can chain checks with ||; the first missing callback
// stops the chain and only one message appears.
bool verfuegbar(bool vorhanden, const char* name) {
    if (!vorhanden)
        frame::basemsgbox(articles::nichtVerfuegbar(n(name)), frame::IconExclamation);
    return vorhanden;
}

// The host's document as its form holds it.
db::Cursor* beleg(db::DataSession& session) {
    db::Cursor* c = session.cursor(QStringLiteral("auftrag"));
    return c && !c->eof() ? c : nullptr;
}

// The document saved, with its id; nullopt when it has none (the save told why).
struct Beleg {
    qint64 id = 0;
    QString nummer;
};
// The save callback returns nothing, so the id found afterwards decides. The cursor is looked up
// after the callback, not before, so that id and number are those the save left behind.
std::optional<Beleg> gespeichert(BestellHost& host) {
    if (host.speichern)
        host.speichern();
    db::Cursor* c = beleg(host.session);
    if (!c || c->value(n(A::auf_nid)).toInt() == 0)
        return std::nullopt;
    return Beleg{c->value(n(A::auf_nid)).toInt(), c->value(n(A::auf_cfaufnr)).toString().trimmed()};
}

// Puts the globals back however the command ends.
class AktWiederherstellen {
public:
    // Takes its copies on construction, so it has to be created before a command changes the
    // globals.
    AktWiederherstellen() : ckey_(frame::appContext().nav.akt_ckey), ntyp_(frame::appContext().nav.akt_ntyp) {}
    ~AktWiederherstellen() {
        frame::appContext().nav.akt_ckey = ckey_;
        frame::appContext().nav.akt_ntyp = ntyp_;
    }
    // A copy would write the remembered values back a second time, at the end of its own lifetime.
    AktWiederherstellen(const AktWiederherstellen&) = delete;
    AktWiederherstellen& operator=(const AktWiederherstellen&) = delete;

private:
    QString ckey_;
    int ntyp_;
};

}  // namespace

// Replaces the whole set: a callback left empty in the new object counts as missing, even if an
// earlier call had supplied it.
void setBestellDienste(BestellDienste d) { dienste() = std::move(d); }
const BestellDienste& bestellDienste() { return dienste(); }

namespace {
// Names all five callbacks of BestellDienste; one added to the struct needs its entry here as
// well.
const hooks::Declaration kHooks("sales::panels::bestellDienste",
                                {MIVO_HOOK(bestellDienste(), ordner), MIVO_HOOK(bestellDienste(), bestellungWaehlen),
                                 MIVO_HOOK(bestellDienste(), bestell), MIVO_HOOK(bestellDienste(), position2),
                                 MIVO_HOOK(bestellDienste(), excelExport)});
}  // namespace

void neueBestellung(BestellHost& host) {
    const BestellDienste& d = dienste();
    // Both callbacks are checked before the save, so that the command does not stop halfway after
    // the user has picked a folder.
    if (!verfuegbar(bool(d.ordner), "ordner") || !verfuegbar(bool(d.bestell), "bestell"))
        return;
    AktWiederherstellen zurueck;
    // A new document gets its number and id first, so the purchase order can take them.
    const std::optional<Beleg> b = gespeichert(host);
    if (!b)
        return;
    const std::optional<BestellDienste::Ordner> ordner = d.ordner(kBestellungTyp, frame::appContext().nav.akt_nwerid);
    if (!ordner)
        return;
    // Set only once a folder is chosen; the picker still runs with the previous values.
    frame::appContext().nav.akt_ntyp = kBestellungTyp;
    frame::appContext().nav.akt_ckey = ordner->ckey;
    // The first argument is the purchase order id, as in bestellzeileOeffnen; 0 stands for a new
    // order.
    d.bestell({0, ordner->nwohin, 0, b->id, b->id});
}

Zuordnung bestellungHinzufuegen(BestellHost& host) {
    const BestellDienste& d = dienste();
    if (!verfuegbar(bool(d.bestellungWaehlen), "Bestellungsauswahl"))
        return Zuordnung::Keine;
    const std::optional<Beleg> b = gespeichert(host);
    if (!b)
        return Zuordnung::Keine;
    const qint64 besid = d.bestellungWaehlen();
    if (besid <= 0)
        return Zuordnung::Keine;
    return bestellungZuordnen(host.session, besid, b->id, b->nummer);
}

// The header's document decides first, then the link rows. Take document 9: header 0 becomes 9
// (Zugeordnet); header 9, or header 7 with a link row for 9, changes nothing (BereitsZugeordnet);
// header 7 with a link row for 8 brings the question, where Yes moves the order to 9 and any other
// answer adds a link row for 9; header 7 without link rows gets that link row unasked.
Zuordnung bestellungZuordnen(db::DataSession& session, qint64 besid, qint64 naufid, const QString& aufnr) {
    db::Database& database = session.database();
    // Rows marked as deleted stay in the tables, so both queries must skip them; otherwise a
    // removed link would still count as an assignment.
    const QString lebend = QStringLiteral(" AND \"row_deleted\" = ") + database.falseLiteral();
    QSqlQuery kopf = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", B::bes_naufid, B::kTable, B::bes_nid) + lebend, {besid});
    if (!kopf.next()) {
        frame::basemsgbox(QStringLiteral("Die Bestellung wurde nicht gefunden."), frame::IconStop);
        return Zuordnung::Keine;
    }
    // A NULL header field also reads as 0 and so counts as unassigned.
    const qint64 bisher = kopf.value(0).toLongLong();
    const QString besWhere = db::sqlText(u"{} = ?", B::bes_nid);
    const QVariantMap zuDiesem{{n(B::bes_naufid), naufid}, {n(B::bes_caufnr), aufnr}};
    const auto bereits = [] {
        frame::basemsgbox(QStringLiteral("Bestellung ist bereits zugeordnet"), frame::IconStop);
        return Zuordnung::BereitsZugeordnet;
    };
    // Assigned by its header already: a link of its own would list it twice.
    if (bisher == naufid)
        return bereits();
    bool andere = false;
    if (bisher != 0) {
        QSqlQuery links = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", L::aub_naufid, L::kTable, L::aub_nbesid) + lebend, {besid});
        while (links.next()) {
            if (links.value(0).toLongLong() == naufid)
                return bereits();
            // The loop goes on after finding another document, because a later row may still name
            // this one: with links 8 and 9 and document 9, the second row ends the call.
            andere = true;
        }
    }
    // Asked before anything is written, so that no transaction waits for the user.
    const bool verschieben =
        andere && frame::basemsgbox(QStringLiteral("Bestellung ist bereits einem anderen Auftrag zugeordnet, Zuordnung entfernen ?"),
                                    frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes;
    // A move takes three writes that belong together: a new header beside the old links would list
    // the order under both documents.
    db::Transaction tx(database, db::Database::TxMode::Immediate);
    Zuordnung ergebnis = Zuordnung::Verknuepft;
    if (bisher == 0) {
        session.updateWhere(n(B::kTable), zuDiesem, besWhere, {besid});
        ergebnis = Zuordnung::Zugeordnet;
    } else if (verschieben) {
        // The whole purchase order moves: its header, its positions' order number, no other links.
        session.deleteWhere(n(L::kTable), db::sqlText(u"{} = ?", L::aub_nbesid), {besid});
        session.updateWhere(n(B::kTable), zuDiesem, besWhere, {besid});
        session.updateWhere(n(D::kTable), {{n(D::bdt_caufnr), aufnr}}, db::sqlText(u"{} = ?", D::bdt_nbesid), {besid});
        ergebnis = Zuordnung::Verschoben;
    } else {
        session.insertRow(n(L::kTable), {{n(L::aub_nbesid), besid}, {n(L::aub_naufid), naufid}});
    }
    tx.commit();
    return ergebnis;
}

void bestellzeileOeffnen(db::DataSession& session, int zeile, bool details, bool bestellungOeffnen) {
    db::Cursor* c = session.cursor(n(kCurbestell));
    // A row hidden by the search is refused like a missing cursor.
    if (!c || !c->isVisible(zeile))
        return;
    // Without a current document row there is nothing to commit, and the listed row opens all the
    // same.
    if (beleg(session) && !frame::mivo_tblupdate(session, QStringLiteral("auftrag"), true))
        return;  // the save told why; nothing opens over an unsaved document
    const BestellDienste& d = dienste();
    const qint64 besid = c->value(zeile, c->fieldIndex(B::bes_nid)).toInt();
    if (details && !bestellungOeffnen) {
        const qint64 bdtid = c->value(zeile, c->fieldIndex(D::bdt_nid)).toInt();
        // A row without a position id opens nothing; it does not fall back to the purchase order.
        if (bdtid != 0 && verfuegbar(bool(d.position2), "position2"))
            d.position2(bdtid);
        return;
    }
    if (besid != 0 && verfuegbar(bool(d.bestell), "bestell"))
        d.bestell({besid});
}

void bestellungenExportieren(db::DataSession& session, const std::function<QString()>& datei) {
    db::Cursor* c = session.cursor(n(kCurbestell));
    if (!c)
        return;
    const BestellDienste& d = dienste();
    if (!verfuegbar(bool(d.excelExport), "excel_export"))
        return;
    // Without a callback the path stays empty, which ends the export just like a cancelled file
    // choice.
    const QString file = datei ? datei() : QString();
    if (file.isEmpty())
        return;
    QString titel;
    // Other kinds of document export with an empty title; an order numbered "4711 " gives "Auftrag
    // 4711".
    if (db::Cursor* b = beleg(session); b && b->value(n(A::auf_nstatus)).toInt() == kAuftrag)
        titel = QStringLiteral("Auftrag ") + b->value(n(A::auf_cfaufnr)).toString().trimmed();
    d.excelExport(*c, file, true, c->fieldCount() - 1, titel);
}

}  // namespace mivo::sales::panels
