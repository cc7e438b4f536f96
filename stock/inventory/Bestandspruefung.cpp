/*
 * Explodes an article's bill of materials and compares what the stock-keeping components need with
 * what is on hand. bestandAufbauen produces the positions in the order of the explosion;
 * hierarchisch and aufsummiert turn that list into display nodes, and bestandExportieren writes it
 * to a workbook. The last three work only on the list they are given, so views and export made
 * from one list show the same stock figures.
 */
#include "stock/inventory/Bestandspruefung.h"

#include "articles/bom/Aufloesung.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"
#include "platform/office/Arbeitsmappe.h"

#include <QHash>
#include <QSqlQuery>

#include <map>

namespace mivo::stock::inventory {

namespace F = mivo::fields;
namespace R = F::artikel;
namespace S = F::stueckliste;
namespace E = F::mengeneinheit;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

struct Lagerartikel {
    QString ckbez, nnr, einheit;
    bool llager = false;
    db::Decimal bestand;
    bool bestandFehlerhaft = false;
};

// `benötigt` and `menge` are N(14,3): a stock beyond 11 digits before the point does not fit.
bool passt(const db::Decimal& d) { return d.integerDigits() <= 11; }

// The articles of the explosion, read once each.
class Artikelleser {
public:
    // The statement text is built once here and then run once per article. The unit is
    // left-joined, so an article without one is still found and gets an empty unit.
    explicit Artikelleser(db::Database& db)
        : db_(db), sql_(db::sqlText(u"SELECT r.{}, r.{}, r.{}, r.{}, e.{} FROM {} r LEFT JOIN {} e ON e.{} = r.{} "
                                    u"WHERE r.{} = ? AND r.\"row_deleted\" = %1",
                                    R::art_ckbez, R::art_nnr, R::art_llager, R::art_nbestand, E::ein_cbez, R::kTable, E::kTable,
                                    E::ein_nid, R::art_neinid2, R::art_nid)
                            .arg(db.falseLiteral())) {}
    // Null means no live article with this id; that answer is cached too, so a missing article is
    // not queried again. Use the pointer before the next call, because inserting into a QHash can
    // move its entries.
    const Lagerartikel* lesen(qint64 id) {
        auto it = cache_.find(id);
        if (it != cache_.end())
            return it->has_value() ? &**it : nullptr;
        std::optional<Lagerartikel> a;
        QSqlQuery& q = db_.execCached(sql_, {id});
        if (q.next()) {
            a.emplace();
            a->ckbez = q.value(0).toString().trimmed();
            a->nnr = q.value(1).toString().trimmed();
            a->llager = q.value(2).toBool();
            a->bestand = toDecimal(q.value(3));
            a->einheit = q.value(4).toString().trimmed();
            // A stock of 123456789012 has 12 digits and does not fit: it is replaced by 0 and
            // flagged, so the article stays in the list and the caller can report it.
            if (!passt(a->bestand)) {
                a->bestandFehlerhaft = true;
                a->bestand = db::Decimal();
            }
        }
        q.finish();
        it = cache_.insert(id, a);
        return it->has_value() ? &**it : nullptr;
    }

private:
    db::Database& db_;
    QString sql_;
    QHash<qint64, std::optional<Lagerartikel>> cache_;
};

db::Decimal mal(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::mul(a, b).value_or(db::Decimal()); }

}  // namespace

QString zahlText(const db::Decimal& d) { return d.normalized().toString(); }

std::vector<Bestandsposten> bestandAufbauen(db::DataSession& session, qint64 nartid, const db::Decimal& nmenge,
                                            QStringList* meldungen) {
    std::vector<Bestandsposten> out;
    Artikelleser leser(session.database());
    // Articles that are missing or not kept in stock drop out here, for the explosion's rows as
    // well as for the article itself.
    const auto anhaengen = [&](qint64 id, const db::Decimal& benoetigt, int stufe) {
        const Lagerartikel* a = leser.lesen(id);
        if (!a || !a->llager)
            return;
        if (a->bestandFehlerhaft && meldungen)
            meldungen->append(QStringLiteral("Bestand bei Artikel %1 ist fehlerhaft").arg(a->ckbez));
        out.push_back({a->ckbez, a->nnr, a->einheit, benoetigt, a->bestand, id, stufe});
    };
    articles::bom::RekursionAufruf aufruf;
    aufruf.artikel = nartid;
    // Exploded for one piece; the requested quantity is multiplied in below. With 2 per piece and
    // nmenge 5, the position needs 10.
    aufruf.menge = db::Decimal(1);
    aufruf.ohneZeiten = true;
    aufruf.kreisMelden = false;
    articles::bom::rekursion(session, aufruf);
    // rekursion leaves its rows in this cursor of the session, so it must have run before the
    // cursor is fetched.
    const db::Cursor* c = session.cursor(n(articles::bom::kCurStckl));
    if (c && c->rowCount() > 0) {
        const int iArt = c->fieldIndex(n(S::stu_nuartid));
        const int iMenge = c->fieldIndex(n(S::stu_nmenge));
        const int iStufe = c->fieldIndex(QStringLiteral("stufe"));
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->isVisible(r)) {
                // Read in place: the explosion's rows are many and wide.
                const std::vector<db::Value>& w = c->rowAt(r).values;
                anhaengen(w[std::size_t(iArt)].toInt(), mal(w[std::size_t(iMenge)].toDecimal(), nmenge),
                          int(w[std::size_t(iStufe)].toInt()));
            }
    } else {
        // Without any exploded row the article itself is the only candidate, at level 0 and with
        // the full quantity.
        anhaengen(nartid, nmenge, 0);
    }
    // A component used in several places reports its faulty stock each time. This also removes
    // duplicates that were in the caller's list before.
    if (meldungen)
        meldungen->removeDuplicates();
    return out;
}

namespace {
// Only a shortage is shown, with its minus sign; an exactly covered need gives an empty text.
QString fehlText(const db::Decimal& f) { return f.sign() < 0 ? zahlText(f) : QString(); }
}  // namespace

// Positions draw on an article's stock in list order, so the order decides where a shortage
// appears. With 10 on hand and two positions needing 6 each, the first shows 10 available and no
// shortage, the second 4 available and "-2".
std::vector<Bestandsknoten> hierarchisch(const std::vector<Bestandsposten>& bestand) {
    std::vector<Bestandsknoten> out;
    std::map<qint64, db::Decimal> vergeben;
    for (const Bestandsposten& p : bestand) {
        // A reference into the map, starting at a default Decimal for a new article. It holds what
        // earlier positions took and is raised only after this position's rest is worked out.
        db::Decimal& a = vergeben[p.nid];
        const db::Decimal rest = minus(p.menge, a);
        const db::Decimal fehl = minus(rest, p.benoetigt);
        out.push_back({p.nstufe + 1, {p.artikel, p.artnr, zahlText(p.benoetigt), zahlText(rest), fehlText(fehl), p.einheit}, p.nid,
                       fehl});
        a = plus(a, p.benoetigt);
    }
    return out;
}

// One node per article, ordered by id rather than by the explosion. The needs are added up, but
// the stock is taken once from the first position: two needs of 6 against 10 on hand give 12, 10
// and "-2".
std::vector<Bestandsknoten> aufsummiert(const std::vector<Bestandsposten>& bestand) {
    std::map<qint64, Bestandsposten> summe;
    for (const Bestandsposten& p : bestand) {
        auto [it, neu] = summe.try_emplace(p.nid, p);
        // A new entry is a copy of the position and already holds its need; adding it there as
        // well would count it twice.
        if (!neu)
            it->second.benoetigt = plus(it->second.benoetigt, p.benoetigt);
    }
    std::vector<Bestandsknoten> out;
    for (const auto& [id, p] : summe) {
        const db::Decimal fehl = minus(p.menge, p.benoetigt);
        out.push_back({0, {p.artikel, p.artnr, zahlText(p.benoetigt), zahlText(p.menge), fehlText(fehl), p.einheit}, id, fehl});
    }
    return out;
}

bool bestandExportieren(const std::vector<Bestandsposten>& bestand, const QString& pfad, QString* fehler) {
    officefile::Arbeitsmappe m;
    const QStringList kopf{QStringLiteral("artikel"), QStringLiteral("artnr"),   QStringLiteral("benötigt"), QStringLiteral("menge"),
                           QStringLiteral("einheit"), QStringLiteral("nid"), QStringLiteral("nstufe")};
    // This workbook class is addressed from 0, unlike the one in stock/inventory, so the headings
    // take row 0 and the data starts at row 1.
    for (int s = 0; s < kopf.size(); ++s)
        m.text(0, s, kopf[s], officefile::Arbeitsmappe::Stil::Fett);
    int zeile = 1;
    for (const Bestandsposten& p : bestand) {
        m.wert(zeile, 0, p.artikel);
        m.wert(zeile, 1, p.artnr);
        m.zahl(zeile, 2, p.benoetigt.toDouble());
        m.zahl(zeile, 3, p.menge.toDouble());
        m.wert(zeile, 4, p.einheit);
        m.wert(zeile, 5, p.nid);
        m.wert(zeile, 6, p.nstufe);
        ++zeile;
    }
    QString grund;
    const bool ok = m.schreiben(pfad, grund);
    if (!ok && fehler)
        *fehler = grund;
    return ok;
}

}  // namespace mivo::stock::inventory
