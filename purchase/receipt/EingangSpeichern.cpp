#include "purchase/receipt/EingangSpeichern.h"

#include "articles/MengeBerechnen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "stock/Bestellmenge.h"
#include "purchase/PositionBuchungen.h"
#include "purchase/Positionspreis.h"
#include "purchase/Preiseintrag.h"
#include "purchase/Statuspruefung.h"
#include "purchase/Verknuepfungen.h"
#include "schema/Fields.h"
#include "stock/PrepaymentLock.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>

namespace mivo::purchase::receipt {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;
namespace S = F::bestell;
namespace L = F::auftragbestell;
using db::Decimal;
using stock::minus;
using stock::plus;
using stock::toDecimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
Value menge3(const Decimal& d) { return Value::numeric(d, 3); }
// The count of a position's stored partial deliveries.
constexpr const char kTeile[] = "teile";

// What the save reads of a position before writing it.
struct Position {
    qint64 id = 0, nartid = 0, nadtid = 0;
    QString pos;
    Decimal nmenge, nmenge2, nmenge3, ngew;
    QString crgnr, clsnr, ccharge;
    QDate dldate2;
    qint64 nlplid = 0, nperid2 = 0;
    bool lgeprueft = false;
    int teile = 0;  // stored partial deliveries
};

std::map<qint64, Position> positionenLesen(db::Database& database, qint64 besid) {
    std::map<qint64, Position> out;
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, "
                    u"(SELECT COUNT(*) FROM {} t WHERE t.{} = d.{} AND t.\"row_deleted\" = %1) AS {} FROM {} d WHERE d.{} = ? AND d.\"row_deleted\" = %1",
                    B::bdt_nid, B::bdt_nartid, B::bdt_nadtid, B::bdt_npos, B::bdt_nmenge, B::bdt_nmenge3, B::bdt_ngew, B::bdt_crgnr,
                    B::bdt_lgeprueft, B::bdt_nmenge2, B::bdt_clsnr, B::bdt_ccharge, B::bdt_dldate2, B::bdt_nlplid, B::bdt_nperid2, T::kTable,
                    T::tei_nbdtid, B::bdt_nid, kTeile, B::kTable, B::bdt_nbesid)
            .arg(database.falseLiteral()),
        {besid});
    const db::Row row(q);
    while (q.next()) {
        Position p;
        p.id = row.id(B::bdt_nid);
        p.nartid = row.id(B::bdt_nartid);
        p.nadtid = row.id(B::bdt_nadtid);
        p.pos = row.text(B::bdt_npos).trimmed();
        p.nmenge = stock::toDecimal(row.value(B::bdt_nmenge));
        p.nmenge3 = stock::toDecimal(row.value(B::bdt_nmenge3));
        p.ngew = stock::toDecimal(row.value(B::bdt_ngew)).rescaled(3).value_or(Decimal());
        p.crgnr = row.text(B::bdt_crgnr);
        p.lgeprueft = db::fromVariant(row.value(B::bdt_lgeprueft)).toBool();
        p.nmenge2 = stock::toDecimal(row.value(B::bdt_nmenge2));
        p.clsnr = row.text(B::bdt_clsnr).trimmed();
        p.ccharge = row.text(B::bdt_ccharge).trimmed();
        p.dldate2 = db::fromVariant(row.value(B::bdt_dldate2)).toDate();
        p.nlplid = row.id(B::bdt_nlplid);
        p.nperid2 = row.id(B::bdt_nperid2);
        p.teile = row.value(kTeile).toInt();
        out.emplace(p.id, p);
    }
    return out;
}

bool geaendert(const EingangListe& liste, std::size_t i) {
    const auto& vorher = liste.vorher();
    return i >= vorher.size() || vorher[i].liefermenge != liste.zeilen()[i].liefermenge;
}

// Weights and lengths reprice the position: the quantity calculator on the position's
// dimensions gives the price units in one quantity unit.
void neuBepreisen(db::DataSession& session, articles::Kalkulation& kalk, qint64 bdtid, const std::optional<Decimal>& gewicht) {
    db::Cursor& c = session.openTable(n(B::kTable), QStringLiteral("we_preis"), db::OpenSpec::byKey(n(B::bdt_nid), bdtid));
    if (!c.first())
        return;
    if (gewicht) {
        c.setValue(n(B::bdt_ngew), Value::numeric(*gewicht, 3));
        c.setValue(n(B::bdt_lman), Value(true));
    }
    const auto d = [&](const char* f) { return c.value(n(f)).toDecimal(); };
    articles::MengeEingabe e;
    e.lman = c.value(n(B::bdt_lman)).toBool();
    e.larteinheit = true;
    e.ngew = d(B::bdt_ngew);
    e.neinid = c.value(n(B::bdt_neinid)).toInt();
    e.neinid2 = c.value(n(B::bdt_neinid2)).toInt();
    e.nartid = c.value(n(B::bdt_nartid)).toInt();
    e.nbreit = d(B::bdt_nbreit);
    e.nhoch = d(B::bdt_nhoch);
    e.ntief = d(B::bdt_ntief);
    e.ndu = d(B::bdt_ndu);
    e.ndu2 = d(B::bdt_ndu2);
    e.ndick = d(B::bdt_ndick);
    e.nform = c.value(n(B::bdt_nform)).toInt();
    const articles::MengeErgebnis r = kalk.menge_berechnen(e);
    purchase::preisBerechnen(c, r.nmenge);
    const db::CommitResult cr = session.commit(c, db::CommitScope::CurrentRow);
    if (!cr)
        throw db::DbError(cr.errorKind, cr.conflicts.empty() ? cr.error : cr.conflictText());
}

QString positionsName(const Position& p) { return QStringLiteral("Pos. %1").arg(p.pos.isEmpty() ? QString::number(p.id) : p.pos); }

// The sales positions the document's positions serve, directly or through a link, with the
// order holding each: read once for the prepayment check and the re-checks.
struct Bediente {
    std::map<qint64, std::set<qint64>> jePosition;  // purchase position -> sales positions
    std::map<qint64, std::pair<qint64, QString>> auftrag;  // sales position -> order id, number
    std::map<qint64, bool> gesperrt;  // order -> prepayment lock, as asked
};

Bediente bedienteLesen(db::Database& database, const std::map<qint64, Position>& positionen, qint64 besid) {
    namespace P = F::auftragdetail;
    namespace A = F::auftrag;
    Bediente out;
    for (const auto& [id, p] : positionen)
        if (p.nadtid != 0)
            out.jePosition[id].insert(p.nadtid);
    const QString no = database.falseLiteral();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT l.{}, l.{} FROM {} l JOIN {} d ON d.{} = l.{} WHERE d.{} = ? AND l.{} <> 0 "
                                            u"AND l.\"row_deleted\" = %1 AND d.\"row_deleted\" = %1",
                                            L::aub_nbdtid, L::aub_nadtid, L::kTable, B::kTable, B::bdt_nid, L::aub_nbdtid, B::bdt_nbesid,
                                            L::aub_nadtid)
                                    .arg(no),
                                {besid});
    const db::Row link(q);
    while (q.next())
        out.jePosition[link.id(L::aub_nbdtid)].insert(link.id(L::aub_nadtid));
    std::set<qint64> alle;
    for (const auto& [id, adts] : out.jePosition)
        alle.insert(adts.begin(), adts.end());
    std::vector<qint64> ids(alle.begin(), alle.end());
    for (std::size_t i = 0; i < ids.size(); i += 500) {
        const std::size_t n = std::min<std::size_t>(500, ids.size() - i);
        QVariantList params;
        for (std::size_t k = 0; k < n; ++k)
            params << ids[i + k];
        QSqlQuery o = database.exec(db::sqlText(u"SELECT d.{}, a.{}, a.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE a.\"row_deleted\" = %1 AND d.{} IN (",
                                                P::adt_nid, A::auf_nid, A::auf_cfaufnr, P::kTable, A::kTable, A::auf_nid, P::adt_naufid, P::adt_nid)
                                            .arg(no) +
                                        db::placeholders(qsizetype(n)) + QStringLiteral(")"),
                                    params);
        const db::Row row(o);
        while (o.next())
            out.auftrag[row.id(P::adt_nid)] = {row.id(A::auf_nid), row.text(A::auf_cfaufnr).trimmed()};
    }
    return out;
}

// The refusal of a locked order among the position's sales positions, worded as the posting
// routine words it; empty when none is locked. Each order is asked once.
QString vorkasseSperre(db::Database& database, Bediente& b, qint64 bdtid) {
    const auto it = b.jePosition.find(bdtid);
    if (it == b.jePosition.end())
        return {};
    const stock::PrepaymentLock& lock = stock::prepaymentLock();
    if (!lock)
        return stock::prepaymentCheckMissing();
    for (qint64 adtid : it->second) {
        const auto o = b.auftrag.find(adtid);
        if (o == b.auftrag.end())
            continue;
        auto g = b.gesperrt.find(o->second.first);
        if (g == b.gesperrt.end())
            g = b.gesperrt.emplace(o->second.first, lock(database, o->second.first, false)).first;
        if (g->second)
            return QStringLiteral("Der Auftrag \"%1\" muss erst bezahlt werden!").arg(o->second.second);
    }
    return {};
}

// Every field OK writes of a row, against the list as built: a row typed into.
bool bearbeitet(const EingangListe& liste, std::size_t i) {
    const auto& vorher = liste.vorher();
    if (i >= vorher.size())
        return true;
    const EingangZeile& z = liste.zeilen()[i];
    const EingangZeile& w = vorher[i];
    return z.liefermenge != w.liefermenge || z.charge != w.charge || z.lieferschein != w.lieferschein || z.lieferdatum != w.lieferdatum ||
           z.lplid != w.lplid || z.untermengen != w.untermengen;
}

// The stored delivery a row stands for is no longer what the list was built from: another
// workstation changed or deleted it, or received on a position the row showed as it was.
bool anderswoGeaendert(const EingangZeile& z, const Position& p, const std::map<qint64, GespeicherteLieferung>& teile) {
    if (z.lieferZeile()) {
        const auto t = teile.find(*z.teiid);
        return t == teile.end() || t->second.bdtid != z.bdtid || t->second.menge != z.liefermenge2 || t->second.reklamiert != z.zeileReklamiert;
    }
    if (!z.positionsZeile() && !z.uebernahme)
        return false;  // a new delivery stands for nothing stored
    return p.teile > 0 || p.nmenge2 != z.liefermenge2 || p.nmenge3 != z.zeileReklamiert;
}

// Ends the save's transaction: deliveries this list changes were changed elsewhere meanwhile.
struct Veraltet {
    QStringList positionen;
};

// Ends the save's transaction: with what was received elsewhere meanwhile, this receipt
// delivers more than ordered; asked outside the transaction.
struct Mehrlieferung {
    struct Zeile {
        qint64 bdtid = 0;
        QString pos;
        Decimal bestellt, geliefert, danach;
    };
    std::vector<Zeile> zeilen;
};

QString veraltetText(const QStringList& positionen) {
    const bool eine = positionen.size() == 1;
    return (eine ? QStringLiteral("Die Lieferung zu Pos. %1 wurde") : QStringLiteral("Die Lieferungen zu Pos. %1 wurden"))
               .arg(positionen.join(QStringLiteral(", "))) +
           QStringLiteral(" inzwischen an einem anderen Arbeitsplatz geändert.\r\rDie Liste zeigt jetzt den gespeicherten Stand; "
                          "bitte erfassen Sie Ihre Änderung erneut.");
}

QString mehrText(const Mehrlieferung& m) {
    QStringList zeilen;
    for (const Mehrlieferung::Zeile& z : m.zeilen)
        zeilen << QStringLiteral("Pos. %1: bestellt %2, geliefert %3, mit diesem Wareneingang %4")
                      .arg(z.pos, mengeText(z.bestellt), mengeText(z.geliefert), mengeText(z.danach));
    return QStringLiteral("Inzwischen wurde an einem anderen Arbeitsplatz geliefert; mit diesem Wareneingang wird mehr "
                          "geliefert als bestellt:\r\r") +
           zeilen.join(QStringLiteral("\r")) + QStringLiteral("\r\rMöchten Sie trotzdem speichern?");
}

// The position holds live postings of its own delivery, made before it had partial deliveries.
bool eigeneBuchungen(db::Database& database, qint64 bdtid) {
    namespace M = F::lagerbewegungen;
    return database
        .scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = 0 AND \"row_deleted\" = %1", M::kTable, M::lag_nbtdid, M::lag_nteiid)
                    .arg(database.falseLiteral()),
                {bdtid})
        .isValid();
}

// The store-place question comes first, so that "Nein" leaves nothing written; false for "Nein".
bool ohneLagerplatzFortfahren(const EingangListe& liste) {
    if (frame::getglobsetting(QStringLiteral("keinlagerplatzwarnung"), QStringLiteral("0")).trimmed() == u"1")
        return true;
    int ohne = 0;
    for (std::size_t i = 0; i < liste.zeilen().size(); ++i) {
        const EingangZeile& z = liste.zeilen()[i];
        if (z.lplid == 0 && z.artLager && z.liefermenge.sign() > 0 && geaendert(liste, i))
            ++ohne;
    }
    if (ohne == 0)
        return true;
    const QString text = QStringLiteral("Bei ") + (ohne == 1 ? QStringLiteral("einer Position") : QStringLiteral("%1 Positionen").arg(ohne)) +
                         QStringLiteral(" wurde kein Lagerplatz hinterlegt!\r\rMöchten Sie trotzdem fortfahren?");
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconStop, QStringLiteral("mivo")) == frame::ResultYes;
}

// Refused before anything is written: negative quantities and places that do not exist. The
// refusal, shown; empty when the rows may be saved.
QString eingabeFehler(db::Database& database, const std::vector<EingangZeile>& zeilen) {
    for (const EingangZeile& z : zeilen) {
        QString fehler;
        if (z.liefermenge.sign() < 0)
            fehler = kNegativeMenge;
        else if (z.lplid != 0 && z.liefermenge.sign() > 0 && !stock::isLivePlace(database, z.lplid))
            fehler = QStringLiteral("Pos. %1: Der Lagerort ist nicht vorhanden.").arg(z.pos);
        if (!fehler.isEmpty()) {
            frame::basemsgbox(fehler, frame::IconStop);
            return fehler;
        }
    }
    return {};
}

// One attempt of the save inside its transaction, step by step, and what the steps share.
class Speicherlauf {
public:
    Speicherlauf(stock::StockContext& context, db::DataSession& session, const EingangBeleg& beleg, EingangListe& liste,
                 const SpeicherOptionen& optionen, QStringList& abgelehnt)
        : context_(context), database_(*context.database), session_(session), zeit_(session), beleg_(beleg), liste_(liste),
          zeilen_(liste.zeilen()), optionen_(optionen), abgelehnt_(abgelehnt), user_(context.userId), heute_(zeit_.time().date()) {}

    // Throws Veraltet or Mehrlieferung before anything is written, DbError when a write fails.
    void ausfuehren(const std::map<qint64, Decimal>& angenommen) {
        lesen();
        veralteteMelden();
        mehrlieferungMelden(angenommen);
        untermengenUebernehmen();
        ersteLieferungenAnlegen();
        teillieferungenSchreiben();
        positionenSummieren();
        positionenOhneTeileSchreiben();
        lagerBuchen();
        nachpruefen();
    }

private:
    // Two workstations receiving the same document take turns: each reads what the other stored.
    void lesen() {
        std::vector<qint64> ids;
        for (const EingangZeile& z : zeilen_)
            if (ids.empty() || ids.back() != z.bdtid)
                ids.push_back(z.bdtid);
        gehalten_ = lieferungenHalten(database_, ids);
        positionen_ = positionenLesen(database_, beleg_.besid);
        std::set<qint64> gesehen;
        for (const EingangZeile& z : zeilen_)
            if (positionen_.count(z.bdtid) && gesehen.insert(z.bdtid).second)
                listenIds_.push_back(z.bdtid);
        auslassen_.assign(zeilen_.size(), false);
    }

    // What changed elsewhere since the list was built: a row left alone is not written over it;
    // a stored delivery changed here as well stops the save. A new delivery on a position
    // received meanwhile goes on as a further delivery.
    void veralteteMelden() {
        Veraltet veraltet;
        for (std::size_t i = 0; i < zeilen_.size(); ++i) {
            const EingangZeile& z = zeilen_[i];
            const auto p = positionen_.find(z.bdtid);
            if (p == positionen_.end() || !anderswoGeaendert(z, p->second, gehalten_))
                continue;
            if (!bearbeitet(liste_, i))
                auslassen_[i] = true;
            else if (!(z.positionsZeile() && z.liefermenge2.isZero()) && !veraltet.positionen.contains(z.pos))
                veraltet.positionen << z.pos;
        }
        if (!veraltet.positionen.isEmpty())
            throw veraltet;
    }

    // Over-delivery that the list could not show: what was delivered meanwhile and what this
    // receipt adds pass the ordered quantity; a position already accepted at what it holds now
    // is not asked again.
    void mehrlieferungMelden(const std::map<qint64, Decimal>& angenommen) {
        const std::vector<EingangZeile>& vorher = liste_.vorher();
        Mehrlieferung mehr;
        for (qint64 id : listenIds_) {
            const Position& p = positionen_[id];
            const EingangZeile* wie = nullptr;
            Decimal dazu;
            bool neu = false, untermengen = false;
            for (std::size_t i = 0; i < zeilen_.size(); ++i) {
                if (zeilen_[i].bdtid != id || auslassen_[i])
                    continue;
                untermengen = untermengen || zeilen_[i].untermengen;
                if (i < vorher.size() && !wie)
                    wie = &vorher[i];
                const Decimal d = minus(zeilen_[i].liefermenge, i < vorher.size() ? vorher[i].liefermenge : Decimal());
                neu = neu || d.sign() > 0;
                dazu = stock::plus(dazu, d);
            }
            if (!wie || !neu || untermengen)
                continue;
            const Decimal damals = stock::minus(wie->bestellmenge, wie->offen), jetzt = minus(p.nmenge2, p.nmenge3);
            const Decimal danach = stock::plus(jetzt, dazu);
            if (Decimal::compare(jetzt, damals) <= 0 || Decimal::compare(danach, p.nmenge) <= 0)
                continue;
            if (const auto a = angenommen.find(id); a != angenommen.end() && a->second == jetzt)
                continue;
            mehr.zeilen.push_back({id, p.pos, p.nmenge, jetzt, danach});
        }
        if (!mehr.zeilen.empty())
            throw mehr;
    }

    // Short quantities accepted: the ordered quantity becomes what was delivered.
    void untermengenUebernehmen() {
        for (qint64 id : listenIds_) {
            Decimal summe;
            bool markiert = false;
            for (const EingangZeile& z : zeilen_)
                if (z.bdtid == id) {
                    markiert = markiert || z.untermengen;
                    summe = stock::plus(summe, z.liefermenge);
                }
            if (!markiert)
                continue;
            stock::updateRow(session_, B::kTable, B::bdt_nid, id,
                             {{B::bdt_nurmenge, menge3(positionen_[id].nmenge)}, {B::bdt_nmenge, menge3(summe)}, {B::bdt_luntermeng, Value(true)}});
            positionen_[id].nmenge = summe;
        }
    }

    // A delivery made from the position's own figures takes over their postings.
    void uebernommen(qint64 bdtid, qint64 teiid, bool geaendertHier) {
        if (geaendertHier || eigeneBuchungen(database_, bdtid)) {
            abgleich_[bdtid].insert(teiid);
            abgleich_[bdtid].insert(0);
        }
    }

    // The delivery another workstation recorded on the position itself stays, as its first
    // partial delivery.
    void ersteLieferung(Position& p) {
        if (p.teile != 0 || p.nmenge2.sign() <= 0)
            return;
        const qint64 erste =
            stock::insertRow(session_, T::kTable,
                             {{T::tei_nbdtid, Value(p.id)}, {T::tei_nmenge, menge3(p.nmenge2)}, {T::tei_nmenge3, menge3(p.nmenge3)},
                              {T::tei_clsnr, Value(p.clsnr)}, {T::tei_ddatum, Value(p.dldate2)}, {T::tei_ccharge, Value(p.ccharge)},
                              {T::tei_nlplid, Value(p.nlplid)}, {T::tei_nperid, Value(p.nperid2)}, {T::tei_crgnr, Value(p.crgnr)},
                              {T::tei_lgeprueft, Value(p.lgeprueft)}});
        uebernommen(p.id, erste, false);
        ++p.teile;
    }

    // Another workstation received on a position of this list meanwhile: this list's new
    // delivery becomes a further one (a position row typed into, or a new row beside a takeover
    // row left alone).
    void ersteLieferungenAnlegen() {
        for (std::size_t i = 0; i < zeilen_.size(); ++i) {
            EingangZeile& z = zeilen_[i];
            if (!z.positionsZeile() || auslassen_[i] || !positionen_.count(z.bdtid) || z.liefermenge.sign() <= 0 || !geaendert(liste_, i))
                continue;
            Position& p = positionen_[z.bdtid];
            if (!anderswoGeaendert(z, p, gehalten_))
                continue;
            ersteLieferung(p);
            z.teiid = 0;
            z.zeileReklamiert = Decimal();
        }
        for (std::size_t i = 0; i < zeilen_.size(); ++i) {
            if (!zeilen_[i].uebernahme || !auslassen_[i] || !positionen_.count(zeilen_[i].bdtid))
                continue;
            const qint64 id = zeilen_[i].bdtid;
            bool neu = false;
            for (std::size_t j = 0; j < zeilen_.size(); ++j)
                neu = neu || (zeilen_[j].bdtid == id && !auslassen_[j] && !zeilen_[j].positionsZeile() && !zeilen_[j].lieferZeile() &&
                              !zeilen_[j].uebernahme && zeilen_[j].liefermenge.sign() > 0);
            if (neu)
                ersteLieferung(positionen_[id]);
        }
    }

    // The partial deliveries: written, a new one inserted (a takeover with the position's
    // invoice figures), a cleared one deleted.
    void teillieferungenSchreiben() {
        for (std::size_t i = 0; i < zeilen_.size(); ++i) {
            EingangZeile& z = zeilen_[i];
            if (z.positionsZeile() || auslassen_[i] || !positionen_.count(z.bdtid))
                continue;
            const Position& p = positionen_[z.bdtid];
            const bool hier = geaendert(liste_, i);
            if (z.liefermenge.sign() > 0) {
                stock::FieldValues werte{{T::tei_nbdtid, Value(z.bdtid)},
                                         {T::tei_nmenge, menge3(stock::plus(z.liefermenge, z.zeileReklamiert))},
                                         {T::tei_clsnr, Value(z.lieferschein)},
                                         {T::tei_ddatum, Value(z.lieferdatum.isValid() ? z.lieferdatum : liste_.kopf.datum)},
                                         {T::tei_ccharge, Value(z.charge)},
                                         {T::tei_nlplid, Value(z.lplid)}};
                if (z.lieferZeile()) {
                    stock::updateRow(session_, T::kTable, T::tei_nid, *z.teiid, werte);
                    if (hier)
                        abgleich_[z.bdtid].insert(*z.teiid);
                    continue;
                }
                werte.push_back({T::tei_nperid, Value(qint64(user_))});
                if (z.uebernahme) {
                    werte.push_back({T::tei_nmenge3, menge3(p.nmenge3)});
                    werte.push_back({T::tei_crgnr, Value(p.crgnr)});
                    werte.push_back({T::tei_lgeprueft, Value(p.lgeprueft)});
                }
                z.teiid = stock::insertRow(session_, T::kTable, werte);
                if (z.uebernahme)
                    uebernommen(z.bdtid, *z.teiid, hier);
                else
                    abgleich_[z.bdtid].insert(*z.teiid);
                z.uebernahme = false;
            } else if (z.lieferZeile()) {
                session_.deleteWhere(n(T::kTable), db::sqlText(u"{} = ?", T::tei_nid), {*z.teiid});
                abgleich_[z.bdtid].insert(*z.teiid);
                z.teiid = 0;
            } else if (z.uebernahme && hier) {
                // The earlier delivery cleared before it became a partial delivery.
                abgleich_[z.bdtid].insert(0);
            }
        }
    }

    // A position's weight or lengths changed in the list: it is priced anew.
    void gewichtUndLaenge(qint64 id) {
        const Position& p = positionen_[id];
        const EingangZeile* erste = nullptr;
        bool laenge = false;
        for (const EingangZeile& z : zeilen_)
            if (z.bdtid == id) {
                if (!erste)
                    erste = &z;
                laenge = laenge || z.laengeGeaendert;
            }
        const bool gewicht = erste && erste->einzelgewicht != p.ngew;
        if (!gewicht && !laenge)
            return;
        if (!kalk_)
            kalk_.emplace(session_);
        neuBepreisen(session_, *kalk_, id, gewicht ? std::optional<Decimal>(erste->einzelgewicht) : std::nullopt);
    }

    // The positions: weights and lengths, then the totals of their partial deliveries.
    void positionenSummieren() {
        for (qint64 id : listenIds_) {
            gewichtUndLaenge(id);
            QSqlQuery q = database_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", T::tei_nmenge,
                                                     T::tei_nmenge3, T::tei_ddatum, T::kTable, T::tei_nbdtid)
                                             .arg(database_.falseLiteral()),
                                         {id});
            int anzahl = 0;
            Decimal geliefert, reklamiert;
            QDate zuletzt;
            const db::Row row(q);
            while (q.next()) {
                ++anzahl;
                geliefert = stock::plus(geliefert, stock::toDecimal(row.value(T::tei_nmenge)));
                reklamiert = stock::plus(reklamiert, stock::toDecimal(row.value(T::tei_nmenge3)));
                const QDate d = db::fromVariant(row.value(T::tei_ddatum)).toDate();
                if (d.isValid() && (!zuletzt.isValid() || d > zuletzt))
                    zuletzt = d;
            }
            const auto vonPosition = [id](const EingangZeile& z) { return z.bdtid == id && z.positionsZeile(); };
            const auto vonLieferung = [id](const EingangZeile& z) { return z.bdtid == id && !z.positionsZeile(); };
            if (anzahl > 0) {
                mitTeilen_.insert(id);
                // Its deliveries keep their places; the position has none of its own.
                stock::updateRow(session_, B::kTable, B::bdt_nid, id,
                                 {{B::bdt_nmenge2, menge3(geliefert)},
                                  {B::bdt_nmenge3, menge3(reklamiert)},
                                  {B::bdt_clsnr, Value(QStringLiteral("diverse"))},
                                  {B::bdt_dldate2, Value(zuletzt)},
                                  {B::bdt_nlplid, Value(qint64(0))},
                                  {B::bdt_nperid2, Value(qint64(user_))}});
                QString cmsg;
                purchase::preisEintragen(session_, id, cmsg);
            } else if (std::any_of(zeilen_.begin(), zeilen_.end(), vonLieferung) && std::none_of(zeilen_.begin(), zeilen_.end(), vonPosition)) {
                // Its last partial delivery was cleared: nothing stays delivered, nor in stock.
                stock::updateRow(session_, B::kTable, B::bdt_nid, id, {{B::bdt_nmenge2, menge3(Decimal())}, {B::bdt_nmenge3, menge3(Decimal())}});
            }
        }
    }

    // The positions without partial deliveries take their row; the row a position was received
    // with gives it its place.
    void positionenOhneTeileSchreiben() {
        const bool alleZeilen = frame::gettestsetting(QStringLiteral("PositionenDatumWareneingang")).trimmed() == u"1";
        for (std::size_t i = 0; i < zeilen_.size(); ++i) {
            const EingangZeile& z = zeilen_[i];
            if (!z.positionsZeile() || auslassen_[i] || !positionen_.count(z.bdtid))
                continue;
            if (!alleZeilen && z.liefermenge.sign() <= 0)
                continue;
            const Position& p = positionen_[z.bdtid];
            stock::updateRow(session_, B::kTable, B::bdt_nid, z.bdtid,
                             {{B::bdt_nmenge2, menge3(stock::plus(z.liefermenge, p.nmenge3))},
                              {B::bdt_clsnr, Value(z.lieferschein)},
                              {B::bdt_dldate2, Value(z.lieferdatum.isValid() ? z.lieferdatum : heute_)},
                              {B::bdt_nperid2, Value(z.perid)},
                              {B::bdt_ccharge, Value(z.charge)}});
            QString cmsg;
            purchase::preisEintragen(session_, z.bdtid, cmsg);
            if (geaendert(liste_, i)) {
                abgleich_[z.bdtid].insert(0);
                if (z.lplid != 0 && z.liefermenge.sign() > 0 && !mitTeilen_.count(z.bdtid) && z.lplid != p.nlplid)
                    ort_[z.bdtid] = z.lplid;
            }
        }
    }

    // The direction of the receipt's postings: a supplier standing for own stock makes it an
    // issue, a stock posting proper; the posting routine itself turns postings of orders not
    // kept on stock into reservations.
    purchase::Richtung richtung() {
        namespace D = F::adresse;
        purchase::Richtung r;
        if (beleg_.adrid != 0 &&
            db::fromVariant(database_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adr_llager, D::kTable, D::adr_nid), {beleg_.adrid}))
                .toBool()) {
            r.vorzeichen = -1;
            r.bestandsbuchung = true;
        }
        return r;
    }

    // Sales links and stock: the postings of the deliveries changed here; a refused one is listed.
    void lagerBuchen() {
        if (optionen_.keineLagerbuchungen)
            return;
        Bediente bediente = bedienteLesen(database_, positionen_, beleg_.besid);
        const bool buchen = (beleg_.status == 0 || beleg_.status == 5) && !beleg_.direkt;
        const purchase::Richtung r = richtung();
        for (qint64 id : listenIds_) {
            purchase::verknuepfungenVerteilen(session_, id);
            const auto a = abgleich_.find(id);
            if (!buchen || a == abgleich_.end())
                continue;
            const Position& p = positionen_[id];
            if (const auto o = ort_.find(id); o != ort_.end())
                stock::updateRow(session_, B::kTable, B::bdt_nid, id, {{B::bdt_nlplid, Value(o->second)}});
            if (p.nartid == 0) {
                abgelehnt_ << positionsName(p) + QStringLiteral(": kein Artikel eingegeben");
                continue;
            }
            if (const QString sperre = vorkasseSperre(database_, bediente, id); !sperre.isEmpty()) {
                abgelehnt_ << positionsName(p) + QStringLiteral(": ") + sperre;
                continue;
            }
            try {
                const purchase::PositionsBestand bestand = purchase::positionsBestand(database_, id);
                purchase::abgleichendBuchen(session_, context_, id, bestand.nartid, purchase::buchungenPlanen(bestand, r), a->second);
            } catch (const db::DbError& e) {
                abgelehnt_ << positionsName(p) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        }
    }

    // The purchasing re-checks, the attachment list, and the articles' open purchase quantities,
    // which follow the delivered ones.
    void nachpruefen() {
        db::Cursor& bes = session_.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), beleg_.besid));
        if (bes.first()) {
            purchase::rechnungstellungPruefen(bes);
            if (optionen_.anhang)
                bes.setValue(n(S::bes_manhang), Value::memo(*optionen_.anhang));
            const db::CommitResult rb = session_.commit(bes, db::CommitScope::CurrentRow);
            if (!rb)
                throw db::DbError(rb.errorKind, rb.conflicts.empty() ? rb.error : rb.conflictText());
        }
        purchase::bestellungPruefen(session_, beleg_.besid);
        std::set<qint64> bedient{0};
        for (const auto& [id, p] : positionen_)
            bedient.insert(p.nadtid);
        for (qint64 adtid : bedient)
            purchase::bestellposPruefen(session_, adtid);
        std::set<qint64> artikel;
        for (const auto& [id, p] : positionen_)
            if (p.nartid > 0)
                artikel.insert(p.nartid);
        for (qint64 a : artikel)
            stock::bestellmengeAktualisieren(session_, a);
    }

    stock::StockContext& context_;
    db::Database& database_;
    db::DataSession& session_;
    const db::DataSession::ServerTimeScope zeit_;
    const EingangBeleg& beleg_;
    EingangListe& liste_;
    std::vector<EingangZeile>& zeilen_;
    const SpeicherOptionen& optionen_;
    QStringList& abgelehnt_;
    const int user_;
    const QDate heute_;

    std::map<qint64, GespeicherteLieferung> gehalten_;
    std::map<qint64, Position> positionen_;
    std::vector<qint64> listenIds_;  // the list's positions that exist, in list order
    std::vector<bool> auslassen_;    // rows another workstation's change stands over
    // The partial deliveries whose postings follow them, per position (0: the position's own delivery).
    std::map<qint64, std::set<qint64>> abgleich_;
    std::set<qint64> mitTeilen_;        // positions with stored partial deliveries after their totals
    std::map<qint64, qint64> ort_;      // the place a position without partial deliveries takes
    std::optional<articles::Kalkulation> kalk_;
};

}  // namespace

QString abgelehntText(const QStringList& abgelehnt) {
    if (abgelehnt.isEmpty())
        return {};
    return QStringLiteral("Die Lieferungen sind gespeichert; folgende Lagerbuchungen wurden nicht durchgeführt:\r\r") +
           abgelehnt.join(QStringLiteral("\r"));
}

std::map<qint64, GespeicherteLieferung> lieferungenHalten(db::Database& database, const std::vector<qint64>& bdtids) {
    database.holdRows(n(B::kTable), n(B::bdt_nid), bdtids);
    // Held first, then read: a writer of a partial delivery that does not hold its position is
    // waited for, and its row read as it committed it.
    const auto lesen = [&](const auto& zeile) {
        for (std::size_t i = 0; i < bdtids.size(); i += 500) {
            const std::size_t k = std::min<std::size_t>(500, bdtids.size() - i);
            const QVariantList params(bdtids.begin() + qsizetype(i), bdtids.begin() + qsizetype(i + k));
            QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (", T::tei_nid,
                                                    T::tei_nbdtid, T::tei_nmenge, T::tei_nmenge3, T::kTable, T::tei_nbdtid)
                                                .arg(database.falseLiteral()) +
                                            db::placeholders(qsizetype(k)) + QStringLiteral(")"),
                                        params);
            const db::Row row(q);
            while (q.next())
                zeile(row);
        }
    };
    std::vector<qint64> ids;
    if (database.engine() == db::Engine::PostgreSQL) {
        lesen([&](const db::Row& row) { ids.push_back(row.id(T::tei_nid)); });
        database.holdRows(n(T::kTable), n(T::tei_nid), std::move(ids));
    }
    std::map<qint64, GespeicherteLieferung> out;
    lesen([&](const db::Row& row) {
        out[row.id(T::tei_nid)] = {row.id(T::tei_nbdtid), stock::toDecimal(row.value(T::tei_nmenge)), stock::toDecimal(row.value(T::tei_nmenge3))};
    });
    return out;
}

SpeicherErgebnis wareneingangSpeichern(stock::StockContext& context, const EingangBeleg& beleg, EingangListe& liste, const SpeicherOptionen& optionen) {
    SpeicherErgebnis out;
    db::Database& database = *context.database;
    std::vector<EingangZeile>& zeilen = liste.zeilen();
    out.fehler = eingabeFehler(database, zeilen);
    if (!out.fehler.isEmpty())
        return out;
    if (!ohneLagerplatzFortfahren(liste)) {
        out.abgebrochen = true;
        return out;
    }
    // Saved state of the list rows, put back when the transaction does not commit.
    const std::vector<EingangZeile> davor = zeilen;
    // Positions whose delivery elsewhere the user accepted delivering beyond the order: what was
    // delivered then; asked again when still more arrived meanwhile.
    std::map<qint64, Decimal> angenommen;
    for (;;) {
        db::DataSession session(database);
        frame::attachStandardHooks(session, context.userId);
        try {
            db::Transaction tx(database, db::Database::TxMode::Immediate);
            Speicherlauf lauf(context, session, beleg, liste, optionen, out.abgelehnt);
            lauf.ausfuehren(angenommen);
            tx.commit();
        } catch (const Veraltet& v) {
            zeilen = davor;
            out.fehler = veraltetText(v.positionen);
            frame::basemsgbox(out.fehler, frame::IconExclamation, QStringLiteral("Wareneingang"));
            liste.neuLesen(beleg.besid);
            out.neuGelesen = true;
            return out;
        } catch (const Mehrlieferung& m) {
            zeilen = davor;
            out.abgelehnt.clear();
            if (frame::basemsgbox(mehrText(m), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Wareneingang")) == frame::ResultYes) {
                for (const Mehrlieferung::Zeile& z : m.zeilen)
                    angenommen[z.bdtid] = z.geliefert;
                continue;
            }
            out.abgebrochen = true;
            liste.neuLesen(beleg.besid);
            out.neuGelesen = true;
            return out;
        } catch (const std::exception& e) {
            zeilen = davor;
            out.abgelehnt.clear();
            out.fehler = QStringLiteral("Der Wareneingang wurde nicht gespeichert:\n%1").arg(frame::userErrorMessage(e));
            frame::basemsgbox(out.fehler, frame::IconStop, QStringLiteral("Speichern"));
            return out;
        }
        out.gespeichert = true;
        return out;
    }
}

}  // namespace mivo::purchase::receipt
