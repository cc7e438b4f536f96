/*
 * Changes supplier prices for a list of articles, either by applying the chosen price options to
 * each supplier row or by entering the prices of the latest orders. preisanpassung checks the
 * chosen master data, opens a session and a transaction and lets Lauf process one article after
 * another. Lauf works on two shared cursors, articles and supplier rows, whose positions it must
 * set before each access. Buffered changes reach the database with commitAll, and the result is
 * reported as ok only after the final commit.
 */
#include "purchase/EkPreisanpassung.h"

#include "articles/Rechnen.h"
#include "articles/prices/Lesen.h"
#include "articles/prices/VkPreisanpassung.h"
#include "frame/core/AppContext.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Preiseintrag.h"
#include "schema/Fields.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <map>

namespace mivo::purchase {

using articles::PreisEinstellungen;
using articles::prices::Artikelliste;
using articles::prices::Fortschritt;
using articles::prices::neuerListenpreis;
using articles::prices::PreisLauf;

namespace F = mivo::fields;
namespace arl = mivo::fields::artlief;
namespace art = mivo::fields::artikel;
using db::Decimal;
using namespace articles::rechnen;

// Keeps the ratio between foreign and euro price: with e0 = 100, e1 = 110 and w0 = 80 the result
// is 110 × 80 / 100 = 88.00. The test of w0 comes first, so if both old prices are 0 the new euro
// price is taken.
Decimal neuerFremdpreis(const Decimal& e0, const Decimal& e1, const Decimal& w0) {
    if (w0.isZero())
        return e1;
    if (e0.isZero())
        return Decimal();
    return runden(div(mul(e1, w0), e0), 2);
}

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
Decimal dez(const db::Cursor& c, const char* field) { return c.value(n(field)).toDecimal(); }

// A chosen supplier or currency that is gone refuses the run before anything changes.
QString fehlendeStammdaten(db::Database& db, const EkAnpassung& o) {
    if (o.lieferant != 0 && !articles::prices::zeileVorhanden(db, F::adresse::kTable, F::adresse::adr_nid, o.lieferant))
        return QStringLiteral("Der gewählte Lieferant ist nicht mehr vorhanden; es wurde nichts geändert.");
    if (!o.letzteBestellung && o.waehrung && !articles::prices::zeileVorhanden(db, F::waehrung::kTable, F::waehrung::wae_nid, *o.waehrung))
        return QStringLiteral("Die gewählte Währung ist nicht mehr vorhanden; es wurde nichts geändert.");
    return {};
}

// The purchase positions whose prices the take-over enters: per supplier the order position
// of the latest priced delivery date among its orders and price requests, newest first.
std::vector<qint64> letztePositionen(db::Database& db, qint64 artikel, qint64 nurLieferant) {
    namespace B = F::bestelldetails;
    namespace S = F::bestell;
    const QString no = db.falseLiteral();
    QString sql = db::sqlText(u"SELECT s.{}, s.{}, b.{}, b.{} FROM {} b JOIN {} s ON s.{} = b.{} "
                              u"WHERE b.{} = ? AND b.{} <> 0 AND s.{} IN (0, 1) AND b.\"row_deleted\" = %1 "
                              u"AND s.\"row_deleted\" = %1",
                              S::bes_nadrid, S::bes_nstatus, B::bdt_dldate2, B::bdt_nid, B::kTable, S::kTable, S::bes_nid,
                              B::bdt_nbesid, B::bdt_nartid, B::bdt_npreis, S::bes_nstatus)
                      .arg(no);
    QVariantList params{artikel};
    if (nurLieferant != 0) {
        sql += db::sqlText(u" AND s.{} = ?", S::bes_nadrid);
        params << nurLieferant;
    }
    sql += db::sqlText(u" ORDER BY b.{}", B::bdt_nid);
    struct Stand {
        QDate letzte;          // latest date among orders and price requests
        std::map<QDate, qint64> bestellung;  // first order position per date
    };
    std::map<qint64, Stand> jeLieferant;
    // Rows arrive in ascending position id. Since emplace does not replace an existing key, the
    // lowest position id wins for each supplier and date.
    db.read(sql, params, [&](QSqlQuery& q) {
        while (q.next()) {
            const QDate d = q.value(2).toDate();
            if (!d.isValid())
                continue;
            Stand& s = jeLieferant[q.value(0).toLongLong()];
            // Price requests (status 1) move the latest date but are not remembered as positions;
            // only orders (status 0) are.
            if (!s.letzte.isValid() || d > s.letzte)
                s.letzte = d;
            if (q.value(1).toInt() == 0)
                s.bestellung.emplace(d, q.value(3).toLongLong());
        }
        return 0;
    });
    std::vector<std::pair<QDate, qint64>> treffer;
    // A supplier counts only if an order carries its latest date. With an order of 3 March and a
    // price request of 10 March it yields nothing; with a further order of 10 March it yields that
    // order's position.
    for (const auto& [lieferant, s] : jeLieferant)
        if (const auto it = s.bestellung.find(s.letzte); it != s.bestellung.end())
            treffer.emplace_back(s.letzte, it->second);
    // Suppliers with the same date keep the ascending supplier order of the map, which makes the
    // sequence repeatable.
    std::stable_sort(treffer.begin(), treffer.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<qint64> ids;
    for (const auto& t : treffer)
        ids.push_back(t.second);
    return ids;
}

// State of one run over all articles. The options and settings are held by reference and must
// outlive the object, and the cursors belong to the session. The two row indexes are built once,
// so a supplier row added during the run has to be entered in zeilen_ by hand.
class Lauf {
public:
    Lauf(db::DataSession& s, const std::vector<qint64>& ids, const EkAnpassung& o, const PreisEinstellungen& e)
        : s_(s), o_(o), e_(e) {
        artikel_ = &articles::prices::oeffnen(s, F::artikel::kTable, art::art_nid, ids);
        artlief_ = &articles::prices::oeffnen(s, arl::kTable, arl::arl_nartid, ids);
        s.openTable(n(F::mengeneinheit::kTable), n(F::mengeneinheit::kTable));
        s.openTable(n(F::waehrung::kTable), n(F::waehrung::kTable));
        for (int i = 0; i < artikel_->rowCount(); ++i) {
            artikel_->go(i);
            artikelZeile_.insert(artikel_->id(), i);
        }
        for (int i = 0; i < artlief_->rowCount(); ++i) {
            artlief_->go(i);
            zeilen_[artlief_->value(n(arl::arl_nartid)).toInt()].push_back(i);
        }
    }

    void artikel(qint64 id) {
        const auto gefunden = artikelZeile_.constFind(id);
        // Sets the article cursor for everything below, including preisoptionen, which writes to
        // the article without searching for it again.
        if (gefunden != artikelZeile_.cend())
            artikel_->go(*gefunden);
        if (gefunden != artikelZeile_.cend() && o_.kalkulation) {
            artikel_->setValue(n(art::art_nkalk), db::Value(*o_.kalkulation));
            ++kalkZaehler_;
        }
        // With a group chosen, an article whose row was not loaded is skipped too, since its group
        // cannot be compared.
        if (o_.artikelgruppe != 0 &&
            (gefunden == artikelZeile_.cend() || artikel_->value(n(art::art_nagrid)).toInt() != o_.artikelgruppe))
            return;
        if (o_.letzteBestellung)
            uebernehmen(id);
        else
            preisoptionen(id, gefunden != artikelZeile_.cend());
    }

    // Takes the larger counter instead of the sum, because one article can be counted in both: 5
    // articles with a new calculation value and 8 changed supplier rows report 8.
    int angepasst() const { return std::max(zeilenZaehler_, kalkZaehler_); }

private:
    // Reads the supplier by row number without moving the cursor, so it can be used while the
    // cursor stands on another row. Without a chosen supplier every row matches.
    bool passt(int zeile) const {
        return o_.lieferant == 0 || artlief_->value(zeile, artlief_->fieldIndex(n(arl::arl_nadrid))).toInt() == o_.lieferant;
    }

    void preisoptionen(qint64 id, bool artikelDa) {
        std::vector<int>& zeilen = zeilen_[id];
        bool vorhanden = false;
        // Rows deleted in the session do not count as present, although they keep their place in
        // the index.
        for (int z : zeilen)
            vorhanden = vorhanden || (!artlief_->rowAt(z).deleted && passt(z));
        if (!vorhanden && o_.standardZuweisen && o_.lieferant != 0) {
            // The other rows give up the standard mark before the new row receives it, so the
            // article does not end up with two standard suppliers.
            for (int z : zeilen) {
                artlief_->go(z);
                if (artlief_->value(n(arl::arl_lkz)).toBool())
                    artlief_->setValue(n(arl::arl_lkz), db::Value(false));
            }
            frame::neuer_datensatz(s_, n(arl::kTable), n(arl::arl_nid));
            artlief_->setValue(n(arl::arl_nadrid), db::Value(o_.lieferant));
            artlief_->setValue(n(arl::arl_lkz), db::Value(true));
            artlief_->setValue(n(arl::arl_nartid), db::Value(id));
            // Entering the new row here lets the loop below apply the price options to it like to
            // any other row of the supplier.
            zeilen.push_back(artlief_->position());
        }
        // Without a matching supplier row the change goes to the article's own purchase price.
        // vorhanden still describes the state before the insertion above, so this also happens
        // when a standard row has just been added.
        if (!vorhanden && o_.aenderung && artikelDa)
            artikel_->setValue(n(art::art_nek), db::Value(neuerListenpreis(dez(*artikel_, art::art_nek), *o_.aenderung, o_.inEuro)));
        QString cmsg;
        for (int z : zeilen) {
            if (artlief_->rowAt(z).deleted || !passt(z))
                continue;
            artlief_->go(z);
            ++zeilenZaehler_;
            // Called while the row still holds its old prices; it has to stay ahead of every
            // assignment below.
            articles::preise_sichern(*artlief_);
            const auto setzen = [&](const char* feld, const std::optional<Decimal>& wert) {
                // An option that is not set leaves its field as it is, whereas a set value of 0 is
                // written.
                if (wert)
                    artlief_->setValue(n(feld), db::Value(*wert));
            };
            if (o_.waehrung)
                artlief_->setValue(n(arl::arl_nwaeid), db::Value(*o_.waehrung));
            setzen(arl::arl_nlz, o_.legierung);
            setzen(arl::arl_nsz, o_.schrott);
            if (o_.aenderung) {
                // The old euro price is read before it is overwritten, because the foreign price
                // is scaled by the ratio of new to old.
                const Decimal e0 = dez(*artlief_, arl::arl_npreis2);
                const Decimal e1 = neuerListenpreis(e0, *o_.aenderung, o_.inEuro);
                artlief_->setValue(n(arl::arl_npreisw), db::Value(neuerFremdpreis(e0, e1, dez(*artlief_, arl::arl_npreisw))));
                artlief_->setValue(n(arl::arl_npreis2), db::Value(e1));
            }
            setzen(arl::arl_nrab, o_.rabatt);
            setzen(arl::arl_ntz, o_.teuerung);
            setzen(arl::arl_ntza, o_.zuschlag1);
            setzen(arl::arl_ntzb, o_.zuschlag2);
            // The article cursor is shared, so it is put back on this article for each row before
            // the prices are recalculated.
            if (artikelDa)
                artikel_->go(artikelZeile_.value(id));
            // Comes last, when all changed inputs of the row are in place.
            preise_aktualisieren(s_, artlief_->id(), false, cmsg, e_);
        }
    }

    void uebernehmen(qint64 id) {
        for (qint64 bdt : letztePositionen(s_.database(), id, o_.lieferant)) {
            QString cmsg;
            // Only positions whose price was really entered are counted.
            if (purchase::preisEintragen(s_, bdt, cmsg))
                ++zeilenZaehler_;
        }
    }

    db::DataSession& s_;
    const EkAnpassung& o_;
    const PreisEinstellungen& e_;
    db::Cursor* artikel_ = nullptr;
    db::Cursor* artlief_ = nullptr;
    QHash<qint64, int> artikelZeile_;
    QHash<qint64, std::vector<int>> zeilen_;
    int zeilenZaehler_ = 0;
    int kalkZaehler_ = 0;
};

}  // namespace

PreisLauf preisanpassung(db::Database& db, const Artikelliste& liste, const EkAnpassung& optionen,
                      const Fortschritt& fortschritt, const PreisEinstellungen& einstellungen) {
    PreisLauf ergebnis;
    // Checked before session and transaction exist, so a refusal has nothing to undo.
    if (const QString fehlt = fehlendeStammdaten(db, optionen); !fehlt.isEmpty()) {
        ergebnis.fehler = fehlt;
        return ergebnis;
    }
    const std::vector<qint64> ids = zuBearbeiten(liste, optionen.alleArtikel);
    try {
        db::DataSession session(db);
        frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
        db::DataSession::ServerTimeScope zeit(session);
        db.begin();
        try {
            Lauf lauf(session, ids, optionen, einstellungen);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                lauf.artikel(ids[i]);
                // Reports a running count, for three articles (1, 3), (2, 3) and (3, 3). The
                // callback runs inside the open transaction, so an exception from it undoes the
                // whole run.
                if (fortschritt)
                    fortschritt(int(i) + 1, int(ids.size()));
            }
            // A failed save is returned as a result, not thrown, and therefore needs its own
            // rollback. Conflicts are described in preference to the general error text.
            const db::CommitResult result = session.commitAll();
            if (!result.ok) {
                db.rollback();
                ergebnis.fehler = result.conflicts.empty() ? result.error : result.conflictText();
                return ergebnis;
            }
            db.commit();
            ergebnis.angepasst = lauf.angepasst();
            ergebnis.ok = true;
        } catch (...) {
            db.rollback();
            throw;
        }
    } catch (const std::exception& e) {
        ergebnis.fehler = frame::userErrorMessage(e);
    }
    return ergebnis;
}

}  // namespace mivo::purchase
