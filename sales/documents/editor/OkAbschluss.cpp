#include "sales/documents/editor/OkAbschluss.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/Auftragsbestand.h"
#include "stock/BelegBuchung.h"
#include "stock/StockSettings.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/BelegOrdner.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/OkKundenflags.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"

#include <QDir>

#include <set>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

void hinweis(const OkUmgebung& u, const QString& text) {
    if (u.hinweis)
        u.hinweis(text);
}

// A step that failed after the save: everything written so far is given up with it.
struct Abbruch {};

void bestellbestandZuruecksetzen(db::DataSession& session, qint64 id) {
    namespace B = F::bestelldetails;
    namespace S = F::bestell;
    const QString f = session.database().falseLiteral();
    session.updateWhere(n(B::kTable), {{n(B::bdt_nbestand), 0}},
                        db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} = 0 AND \"row_deleted\" = %1) AND ({} = ? OR ({} = 0 AND {} IN "
                                    u"(SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1)))",
                                    B::bdt_nbesid, S::bes_nid, S::kTable, S::bes_nstatus, B::bdt_naufid, B::bdt_naufid, B::bdt_nbesid,
                                    S::bes_nid, S::kTable, S::bes_naufid)
                            .arg(f),
                        {id, id});
}

// The delivered and invoiced state of every family document whose kind code is not above this
// one's (an invoice, 13, leaves the delivery notes, 14, alone). The state routine of the
// positions recomputes a document's positions and their sources; OK's call means no quantity
// changed, which is what its last argument says.
void familieAktualisieren(SalesDocument& doc, const OkPlan& plan, const OkUmgebung& u, QStringList& fehlt) {
    const auto& pruefen = positionDienste().posPruefen;
    if (!pruefen) {
        fehlt << QStringLiteral("pos_pruefen");
        return;
    }
    db::Database& database = doc.database();
    const QString sql = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::auf_nstatus, A::auf_cfaufnr, A::kTable, A::auf_nid);
    for (qint64 f : suche_auftraege(database, plan.id)) {
        QSqlQuery q = database.exec(sql, {f});
        if (!q.next() || q.value(0).toInt() > plan.kind)
            continue;
        hinweis(u, QStringLiteral("Bitte warten %1 wird aktualisiert").arg(q.value(1).toString().trimmed()));
        pruefen(doc.session(), f, 0, q.value(0).toInt(), false);
    }
    hinweis(u, {});
}

// With "Änderungen für Ordner" OK keeps the folder path instead of the save: a stored path
// naming an existing folder stays; else the folder of the family's order; else the order's
// number (made a safe folder name) below "documentpath". Runs after the final number is drawn.
QString ordnerPfad(SalesDocument& doc, const OkPlan& plan) {
    const db::Cursor& a = doc.auftrag();
    const QString gespeichert = a.value(n(A::auf_mordner)).toString().trimmed();
    if (!gespeichert.isEmpty() && QDir(gespeichert).exists())
        return {};
    QString pfad = getvalue(doc.session(), plan.id, belegart::kAuftrag, n(A::auf_mordner)).toString().trimmed();
    if (pfad.isEmpty()) {
        const QString nummer = plan.kind == belegart::kAuftrag
                                   ? a.value(n(A::auf_cfaufnr)).toString()
                                   : getvalue(doc.session(), plan.id, belegart::kAuftrag, n(A::auf_cfaufnr)).toString();
        pfad = belegOrdner({}, nummer, {}, frame::getglobsetting(QStringLiteral("documentpath")));
    }
    return pfad;
}

void auftragsbestandAktualisieren(SalesDocument& doc, qint64 id) {
    db::Database& database = doc.database();
    std::set<qint64> artikel;
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::adt_nartid2, D::kTable, D::adt_naufid)
            .arg(database.falseLiteral()),
        {id});
    while (q.next())
        artikel.insert(q.value(0).toLongLong());
    // Deleted positions are read with their deletion mark.
    const QString geloescht = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_nartid2, D::kTable, D::adt_nid);
    for (qint64 adt : doc.geloeschtePositionen)
        artikel.insert(database.scalar(geloescht, {adt}).toLongLong());
    const stock::OpenOrderSettings settings = stock::readOpenOrderSettings();
    for (qint64 art : artikel)
        if (art > 0)
            stock::auftragsbestand(doc.session(), settings, art);
}

void abrufePruefflags(db::DataSession& session, const db::Cursor& a, qint64 id) {
    session.updateWhere(n(A::kTable),
                        {{n(A::auf_lprueft), a.value(n(A::auf_lprueft)).toBool()}, {n(A::auf_lpruefk), a.value(n(A::auf_lpruefk)).toBool()}},
                        db::sqlText(u"{} = ? AND {} = ?", A::auf_ndach, A::auf_nstatus), {id, belegart::kAuftrag});
}

}  // namespace

std::optional<OkGeschrieben> okSchreiben(SalesDocument& doc, const OkPlan& plan, const OkUmgebung& u) {
    db::DataSession& session = doc.session();
    db::Database& database = doc.database();
    db::Cursor& a = doc.auftrag();
    // What the save changes in the form's state and the header before its commit, given back
    // when the transaction does not hold.
    const BelegStand standVorher = doc.stand;
    const char* const gemerkt[] = {A::auf_cfaufnr, A::auf_cprojnr, A::auf_mordner};
    std::vector<std::pair<QString, db::Value>> vorher;
    for (const char* f : gemerkt)
        vorher.emplace_back(n(f), a.value(n(f)));
    auto zuruecknehmen = [&] {
        if (database.inTransaction())
            database.rollback();
        doc.stand = standVorher;
        if (a.locateById(plan.id))
            for (const auto& [f, v] : vorher)
                if (!(a.value(f) == v))
                    a.setValue(f, v);
        hinweis(u, {});
    };

    OkGeschrieben out;
    QString meldung;  // a check on the stored values, shown once everything is rolled back
    hinweis(u, QStringLiteral("speichern"));
    doc.stand.lfirstlimit = true;
    database.begin(db::Database::TxMode::Immediate);
    try {
        std::optional<Gespeichert> g = speichernInTransaktion(session, a, doc.stand);
        if (!g)
            throw Abbruch{};
        out.gespeichert = *g;
        // An invoice needs its customer once it has a value; the value is the one just stored.
        if (plan.kind == belegart::kRechnung && plan.kunde == 0 &&
            database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nwert, A::kTable, A::auf_nid), {plan.id})
                    .toDouble() != 0.0) {
            meldung = QStringLiteral("Für die Rechnung ist zwingend ein Kunde aus\ndem Adressenstamm notwendig,\nanderenfalls kann "
                                     "diese Rechnung nicht gebucht werden\nund fehlt in den Statistiken");
            throw Abbruch{};
        }
        if (frame::gettestsetting(QStringLiteral("Änderungen für Ordner")).trimmed() == u"1") {
            const QString pfad = ordnerPfad(doc, plan);
            if (!pfad.isEmpty()) {
                session.updateWhere(n(A::kTable), {{n(A::auf_mordner), QDir::toNativeSeparators(pfad)}},
                                    db::sqlText(u"{} = ?", A::auf_nid), {plan.id});
                if (!QDir(pfad).exists())
                    out.ordner = pfad;
            }
        }
        if (plan.bestellbestand)
            bestellbestandZuruecksetzen(session, plan.id);
        kundenwechselAusfuehren(session, plan.kundenwechsel, database.serverTime().date());
        // Only a rough-planning page that was built holds reservations to store.
        if (doc.grobplanungGezeigt) {
            if (const auto& kapa = belegformDienste().kapaSpeichern)
                kapa(doc);
            else
                out.nichtVerfuegbar << QStringLiteral("kapa_speichern");
        }
        if (doc.changed)
            familieAktualisieren(doc, plan, u, out.nichtVerfuegbar);
        // The open amounts of an invoice or credit note are stored by the save itself.
        out.debitorWarnung = kundenflagsSchreiben(session, plan.kind, plan.kunde);
        if (plan.lagerRichtung != 0) {
            stock::StockContext context;
            context.database = &database;
            context.userId = session.userId() != 0 ? session.userId() : frame::appContext().user.nuserlogin;
            context.settings = stock::readPostingSettings();
            if (!stock::lagbuchen_auftrag(context, plan.id, plan.lagerRichtung).ok())
                throw Abbruch{};
        }
        if (doc.changed && (plan.kind == belegart::kAuftrag || plan.kind == belegart::kProduktionslieferung))
            auftragsbestandAktualisieren(doc, plan.id);
        if (plan.kind == belegart::kAuftrag)
            abrufePruefflags(session, a, plan.id);
        database.commit();
    } catch (const Abbruch&) {
        zuruecknehmen();  // the failing step reported itself
        if (!meldung.isEmpty())
            frame::basemsgbox(meldung, frame::IconInformation, QStringLiteral("Fehlender Kunde"));
        return std::nullopt;
    } catch (const std::exception&) {
        const std::exception_ptr fehler = std::current_exception();
        zuruecknehmen();
        frame::reportError(QStringLiteral("Der Beleg konnte nicht abgeschlossen werden; es wurde nichts gespeichert."), fehler,
                           QStringLiteral("belegOk"));
        return std::nullopt;
    }
    hinweis(u, {});
    return out;
}

}  // namespace mivo::sales
