/*
 * Turns marked list rows into one production order for the own firm. The rows are first reduced to
 * Auftrag entries, then the user picks a folder, and only then does a transaction create the
 * number, the document, its folder entry, the address data and the positions. Helpers report
 * failure by throwing, which ends in a single catch that returns 0. Once committed, the open-order
 * quantities are updated per article and the document form is opened.
 */
#include "production/listcommands/Produktionsauftrag.h"

#include "frame/core/AppContext.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/editor/Kundenwerte.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "schema/Fields.h"
#include "stock/Auftragsbestand.h"
#include "stock/StockSettings.h"

#include <QDate>

#include <algorithm>

namespace mivo::production::listcommands {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace ADR = F::adresse;
namespace ANS = F::anschrift;
namespace Z = F::katzuordnung;
namespace AU = F::ausschuss;
using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
constexpr int kOrdnerTyp = 2011;

// Remembers the current key on construction and puts it back on destruction, so every way out of
// produktionsauftrag restores it, early returns and exceptions included.
struct SchluesselZurueck {
    QString vorher = frame::appContext().nav.akt_ckey;
    ~SchluesselZurueck() { frame::appContext().nav.akt_ckey = vorher; }
};

// One position to make: the article and quantity, or the scrapped position copied.
struct Auftrag {
    // For a scrap row kopie and ausschuss hold the position to copy and the scrap record to close;
    // for the other lists both stay 0, and later code tests for that 0.
    qint64 artikel = 0;
    qint64 kopie = 0;
    Decimal menge;
    qint64 ausschuss = 0;
};

// The position editor unseen on the new document, inside the caller's transaction.
void positionAnlegen(db::Database& db, qint64 aufid, const Auftrag& a) {
    sales::PositionEdit edit(db);
    sales::PositionAufruf aufruf;
    aufruf.naufid = aufid;
    aufruf.ncopy = a.kopie;
    // A copy passes -1 as the article and names its source in ncopy; otherwise ncopy is 0 and the
    // article is given. With kopie 0 and artikel 7 the call carries nartid 7.
    aufruf.nartid = a.kopie != 0 ? -1 : a.artikel;
    aufruf.nmenge = a.menge;
    // Any result other than Erledigt becomes an exception, so the caller leaves its transaction
    // before the commit.
    if (sales::positionOeffnen(edit, aufruf) != sales::PositionOeffnung::Erledigt)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Position wurde nicht angelegt."));
}

// `auftrag_neue_adresse`: the document takes the own firm's data as the form does for a new
// customer (VAT rate, terms, texts, postal block), stored in the caller's transaction.
void adresseEintragen(db::Database& db, qint64 aufid) {
    // The document gets a session of its own on the same database, so its changes have to be
    // committed here before the positions are added. Conflicts, if there are some, take precedence
    // over the plain error text in the exception.
    sales::SalesDocument doc(db);
    sales::BelegAufruf aufruf;
    aufruf.nid = aufid;
    if (sales::belegOeffnen(doc, aufruf) != sales::BelegOeffnung::Offen)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Produktionsauftrag ließ sich nicht öffnen."));
    sales::neueAdresse(doc);
    if (const db::CommitResult r = doc.session().commitAll(); !r.ok)
        throw db::DbError(db::DbErrorKind::Other, r.conflicts.empty() ? r.error : r.conflictText());
}

}  // namespace

qint64 produktionsauftrag(db::DataSession& session, int listentyp, const std::vector<QVariantMap>& markiert) {
    // Must stand before akt_ckey is overwritten, because it captures the old value when it is
    // constructed.
    SchluesselZurueck zurueck;
    frame::AppContext& ctx = frame::appContext();
    // Set before the first check, so the refresh is requested even when nothing is selected or the
    // user cancels.
    ctx.refresh.laktualisieren = true;
    ctx.nav.akt_ckey = QStringLiteral("PROD1");
    db::Database& db = session.database();
    if (markiert.empty()) {
        frame::basemsgbox(QStringLiteral("Sie haben nichts ausgewählt"), frame::IconStop, QStringLiteral("keine Auswahl"));
        return 0;
    }
    const bool ausschuss = listentyp == -1299 || listentyp == 1299;
    std::vector<Auftrag> auftraege;
    for (const QVariantMap& z : markiert) {
        if (ausschuss) {
            // The values follow the member order of Auftrag: article, position to copy, quantity,
            // scrap record. On the scrap list interne_id is the scrap record, whereas in the other
            // branch it is the article.
            auftraege.push_back({z.value(QStringLiteral("interne_artid")).toLongLong(), z.value(QStringLiteral("interne_adtid")).toLongLong(),
                                 db::storedDecimal(z.value(QStringLiteral("ausschuss"))), z.value(QStringLiteral("interne_id")).toLongLong()});
        } else {
            const Decimal menge = db::storedDecimal(z.value(QStringLiteral("produktionsmenge")));
            // Rows without a positive quantity are dropped: of quantities 5, 0 and -2 only the 5
            // becomes a position.
            if (menge.sign() > 0)
                auftraege.push_back({z.value(QStringLiteral("interne_id")).toLongLong(), 0, menge, 0});
        }
    }
    QVariantMap antwort;
    // The folder is asked for before the transaction begins, so none is held open while the user
    // decides. A failed call and a cancelled dialog both end here with nothing written.
    if (!nav::runSubsystem(QStringLiteral("ordner"),
                           {{QStringLiteral("typ"), kOrdnerTyp}, {QStringLiteral("lnocheck"), true}, {QStringLiteral("lnummer"), false},
                            {QStringLiteral("ckey"), ctx.nav.akt_ckey}},
                           antwort) ||
        antwort.value(QStringLiteral("labort")).toBool())
        return 0;
    const qint64 ordner = antwort.value(QStringLiteral("nwohin")).toLongLong();
    // MIN settles the case of several addresses flagged as own: the one with the lowest id is
    // used.
    const qint64 firma =
        db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ", ADR::adr_nid, ADR::kTable, ADR::adr_leigen) + db.trueLiteral() +
                      QStringLiteral(" AND ") + db::liveRows(db))
            .toLongLong();
    qint64 aufid = 0;
    try {
        // The number, the document and all that hangs on it share this transaction. An exception
        // destroys tx without a commit before the handler runs.
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        frame::NeueNummer args;
        args.ckey = QStringLiteral("PROD1");
        args.ddatum = QDate::currentDate();
        args.lentguelt = true;
        const QString nummer = frame::neue_nummer(db, args);
        if (nummer.isEmpty())
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Nummernkreis „PROD1“ liefert keine Nummer."));
        // Sorting by id makes the pick repeatable when several rows qualify: the lowest id comes
        // first.
        const QString anschrift =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0 AND ", ANS::ans_mans, ANS::kTable, ANS::ans_nadrid,
                                  ANS::ans_nstans) +
                          db::liveRows(db) + db::sqlText(u" ORDER BY {}", ANS::ans_nid),
                      {firma})
                .toString();
        const QDate heute = QDate::currentDate();
        // The new id is needed by the folder entry, the address step and each position, so this
        // insert has to come first.
        aufid = session.insertRow(n(A::kTable), {{n(A::auf_nstatus), 11},
                                                 {n(A::auf_lprod), true},
                                                 {n(A::auf_deing), heute},
                                                 {n(A::auf_dbudat), heute},
                                                 {n(A::auf_cfaufnr), nummer},
                                                 {n(A::auf_nadrid), firma},
                                                 {n(A::auf_mans), anschrift},
                                                 {n(A::auf_nbearb), ctx.user.nuserlogin}});
        // Folder 0 means that none was chosen; the document is then left without a folder entry.
        if (ordner != 0)
            session.insertRow(n(Z::kTable), {{n(Z::akt_nkatid), ordner}, {n(Z::akt_nstatus), kOrdnerTyp}, {n(Z::akt_nzuord), aufid}});
        // Runs before the positions so that the document already has its VAT rate and terms when
        // the position editor opens on it.
        adresseEintragen(db, aufid);
        for (const Auftrag& a : auftraege) {
            positionAnlegen(db, aufid, a);
            // Closing the scrap record in the same transaction as its replacement position means
            // neither can be stored without the other.
            if (a.ausschuss != 0)
                session.updateWhere(n(AU::kTable), {{n(AU::aus_lerledigt), true}}, db::sqlText(u"{} = ?", AU::aus_nid), {a.ausschuss});
        }
        tx.commit();
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Der Produktionsauftrag konnte nicht angelegt werden; es wurde nichts gespeichert."),
                           std::current_exception(), QStringLiteral("Produktionsauftrag"));
        // Returns a literal 0 because aufid may already hold the id of a document that was not
        // kept.
        return 0;
    }
    const stock::OpenOrderSettings einstellungen = stock::readOpenOrderSettings();
    // Collects each article once, in order of first appearance, and skips 0: articles 7, 9, 7 lead
    // to two updates, for 7 and 9.
    std::vector<qint64> artikel;
    for (const Auftrag& a : auftraege)
        if (a.artikel != 0 && std::find(artikel.begin(), artikel.end(), a.artikel) == artikel.end())
            artikel.push_back(a.artikel);
    for (qint64 art : artikel)
        stock::auftragsbestand(session, einstellungen, art);
    // The key is still PROD1 during this call, since zurueck restores the old one only when the
    // function returns.
    nav::openEntryForm({QStringLiteral("auftrag"), {aufid, ordner, 11, firma, 0, 0, true}});
    return aufid;
}

}  // namespace mivo::production::listcommands
