/*
 * Explodes a bill of material depth first into two session cursors, one for the lines and one for
 * the set times, with quantities multiplied along the path. Each call of rekursion builds a Lauf,
 * whose constructor prepares column positions and SQL; laufen then readies the cursors, reads what
 * lies below the start in bulk and lets ebene walk it. The rows read are kept in maps for that one
 * call and shared by all levels of the walk. A cycle ends the descent at the repeated component
 * and is reported after the walk. rekursion_stl fills the same line cursor from stored sub-lines
 * instead.
 */
#include "articles/bom/Aufloesung.h"

#include "articles/Rechnen.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;
namespace art = mivo::fields::artikel;
using db::Decimal;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A cumulated quantity is a product over the whole path: the result columns keep six decimals
// so that a deep bill of small quantities is not rounded at every level.
constexpr int kMengeStellen = 6;
const Decimal& kBestandGrenze() {
    static const Decimal v(qint64(999999999));
    return v;
}

db::FieldMeta feld(const QString& name, db::FieldType type, int width, int decimals = 0) {
    db::FieldMeta f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// The columns come out in the order of `fields`, so result column i belongs to fields[i]. The
// readers below rely on that and fetch by position, with the extra article columns following from
// index fields.size().
QString spaltenliste(const std::vector<db::FieldMeta>& fields, const QString& tabelle) {
    QStringList s;
    for (const db::FieldMeta& f : fields)
        s << tabelle + QStringLiteral(".\"") + f.name + QLatin1Char('"');
    return s.join(QStringLiteral(", "));
}

// The lines of one bill of material as read, with their component's stock.
struct Zeile {
    std::vector<db::Value> werte;
    qint64 id = 0, komponente = 0, sort = 0;
    Decimal menge;
    db::Value bestand = db::Value::numeric(Decimal(), 3);
    bool lager = false;
    QString pos, komponenteNr;
};
// Parallel lists: losgroesse[i] is the lot size for the row werte[i], so both must grow together.
struct Zeiten {
    std::vector<std::vector<db::Value>> werte;
    std::vector<Decimal> losgroesse;
};

// One explosion, from the caller's arguments to the filled cursors. It keeps only a reference to
// the arguments, so they must outlive it.
class Lauf {
public:
    Lauf(db::DataSession& s, const RekursionAufruf& a) : s_(s), db_(s.database()), aufruf_(a) {
        const QString f = db_.falseLiteral();
        stuFelder_ = s_.tableMeta(n(stu::kTable)).fields;
        solFelder_ = s_.tableMeta(n(sol::kTable)).fields;
        const auto index = [](const std::vector<db::FieldMeta>& fs, const char* name) {
            for (std::size_t i = 0; i < fs.size(); ++i)
                if (fs[i].name == QLatin1String(name))
                    return int(i);
            return -1;
        };
        iNid_ = index(stuFelder_, stu::stu_nid);
        iArt_ = index(stuFelder_, stu::stu_nartid);
        iUart_ = index(stuFelder_, stu::stu_nuartid);
        iMenge_ = index(stuFelder_, stu::stu_nmenge);
        iStufe_ = index(stuFelder_, stu::stu_nstufe);
        iBaugr_ = index(stuFelder_, stu::stu_nbaugr);
        iSort_ = index(stuFelder_, stu::stu_nsort);
        iPos_ = index(stuFelder_, stu::stu_cpos);
        jNid_ = index(solFelder_, sol::sol_nid);
        jArt_ = index(solFelder_, sol::sol_nartid);
        jMenge_ = index(solFelder_, sol::sol_nmenge);
        jBaugr_ = index(solFelder_, sol::sol_nbaugr);
        jStuid_ = index(solFelder_, sol::sol_nstuid);
        // The LEFT JOIN keeps a line whose component article is absent or deleted. The test for
        // deleted articles has to stay in the ON clause: in WHERE it would drop such lines from
        // the explosion. The three article columns follow the line's own columns.
        const QString zeilenKopf =
            QStringLiteral("SELECT %1, a.%2, a.%3, a.%4 FROM %5 s LEFT JOIN %6 a ON a.%7 = s.%8 AND a.\"row_deleted\" = %9 WHERE ")
                .arg(spaltenliste(stuFelder_, QStringLiteral("s")), db::sqlText(u"{}", art::art_nbestand),
                     db::sqlText(u"{}", art::art_llager), db::sqlText(u"{}", art::art_nnr), db::sqlText(u"{}", stu::kTable),
                     db::sqlText(u"{}", art::kTable), db::sqlText(u"{}", art::art_nid), db::sqlText(u"{}", stu::stu_nuartid), f);
        // Equal sort value and position: the key decides, so that both engines give one order.
        const QString zeilenFuss = db::sqlText(u" AND s.{} <= 0 AND s.\"row_deleted\" = %1", stu::stu_nstuid2).arg(f);
        const QString folge = db::sqlText(u"s.{}, s.{}, s.{}", stu::stu_nsort, stu::stu_cpos, stu::stu_nid);
        const QString zeilenFolge = QStringLiteral(" ORDER BY ") + folge;
        sqlZeilenArtikel_ = zeilenKopf + db::sqlText(u"s.{} = ?", stu::stu_nartid) + zeilenFuss + zeilenFolge;
        sqlZeilenKopf_ = zeilenKopf + db::sqlText(u"s.{} = ?", stu::stu_nst2id) + zeilenFuss + zeilenFolge;
        // A plain JOIN here, unlike the lines: set times whose article is absent or deleted are
        // left out. The article's lot size follows as the last column.
        sqlZeitenKopf_ = QStringLiteral("SELECT %1, a.%2 FROM %3 t JOIN %4 a ON a.%5 = t.%6 AND a.\"row_deleted\" = %7 WHERE ")
                             .arg(spaltenliste(solFelder_, QStringLiteral("t")), db::sqlText(u"{}", art::art_nmenge),
                                  db::sqlText(u"{}", sol::kTable), db::sqlText(u"{}", art::kTable),
                                  db::sqlText(u"{}", art::art_nid), db::sqlText(u"{}", sol::sol_nartid), f);
        // Every article reached below level 0 (the components of the level-0 lines, of their
        // lines, and so on), as the walk descends: top-level lines only. UNION stops at a cycle.
        const QString inErreicht = QStringLiteral(" IN (SELECT id FROM erreicht)");
        // Builds the bulk queries in a fixed order, entry 0 starting from an article and entry 1
        // from a header; allesLesen picks by that index. Only the first step differs, since the
        // deeper steps go by the component article.
        for (const char* start : {stu::stu_nartid, stu::stu_nst2id}) {
            const QString erreicht =
                db::sqlText(u"WITH RECURSIVE erreicht(id) AS (SELECT s.{} FROM {} s WHERE s.{} = ? AND s.{} <= 0 AND s.{} <> 0 AND "
                            u"s.\"row_deleted\" = %1 UNION SELECT s.{} FROM {} s JOIN erreicht e ON s.{} = e.id WHERE s.{} <= 0 AND "
                            u"s.{} <> 0 AND s.\"row_deleted\" = %1) ",
                            stu::stu_nuartid, stu::kTable, start, stu::stu_nstuid2, stu::stu_nuartid, stu::stu_nuartid, stu::kTable,
                            stu::stu_nartid, stu::stu_nstuid2, stu::stu_nuartid)
                    .arg(f);
            sqlAlleZeilen_ << erreicht + zeilenKopf + db::sqlText(u"s.{}", stu::stu_nartid) + inErreicht + zeilenFuss +
                              db::sqlText(u" ORDER BY s.{}, ", stu::stu_nartid) + folge;
            sqlAlleZeiten_ << erreicht + sqlZeitenKopf_ + db::sqlText(u"t.{}", sol::sol_nartid) + inErreicht;
        }
        jLas_ = index(solFelder_, sol::sol_nlasid);
        jSchritt_ = index(solFelder_, sol::sol_nlasarbid);
    }

    RekursionErgebnis laufen() {
        const Decimal q = aufruf_.menge ? *aufruf_.menge : Decimal(1);
        // A call at level 0 starts with fresh cursors; one at a deeper level appends to those
        // already there. This comes before the check for an empty start so that the cursors exist
        // even when there is nothing to explode.
        if (aufruf_.stufe == 0 || !s_.cursor(n(kCurStckl)))
            cursorAnlegen();
        stckl_ = s_.cursor(n(kCurStckl));
        zeiten_ = s_.cursor(n(kCurSollzeit));
        RekursionErgebnis e;
        if (aufruf_.artikel == 0 && aufruf_.kopf == 0)
            return e;
        allesLesen();
        QList<qint64> pfad;
        // The start article is on the path from the beginning, so a component that leads back to
        // it counts as a cycle. A call by header alone starts with an empty path.
        if (aufruf_.artikel != 0)
            pfad << aufruf_.artikel;
        ebene(aufruf_.stufe, aufruf_.artikel, q, aufruf_.sortwert, aufruf_.parent, aufruf_.kopf, aufruf_.laserzeiten,
              aufruf_.laserschritte, aufruf_.praefix, aufruf_.ungespeicherteZeiten, aufruf_.laserWeitergeben,
              aufruf_.mainparent, pfad);
        // Cycles do not make the call fail: the rows down to each repeated component are in the
        // cursor, and e.kreise tells the caller about them.
        e.ok = true;
        e.kreise = kreise_;
        if (!kreise_.isEmpty()) {
            frame::ErrorLogEntry log;
            log.message = kreisText(kreise_);
            log.programFile = QStringLiteral("rekursion");
            log.currentTable = n(stu::kTable);
            frame::appendErrorLog(log);
            if (aufruf_.kreisMelden)
                frame::basemsgbox(kreisText(kreise_), frame::IconExclamation, QStringLiteral("Stückliste"));
        }
        stckl_->first();
        return e;
    }

private:
    void cursorAnlegen() {
        std::vector<db::FieldMeta> z = stuFelder_;
        z[std::size_t(iMenge_)].width = 19;
        z[std::size_t(iMenge_)].decimals = kMengeStellen;
        // The order of the added columns is fixed: ebene writes them by offset from the number of
        // table columns, stufe at 0 up to struktpos at 5. A column inserted in between has to be
        // matched there. The same holds for the three columns added to the set times below.
        z.push_back(feld(QStringLiteral("stufe"), db::FieldType::Integer, 8));
        z.push_back(feld(QStringLiteral("parent"), db::FieldType::Integer, 12));
        z.push_back(feld(QStringLiteral("mainparent"), db::FieldType::Integer, 12));
        z.push_back(feld(QStringLiteral("bestand"), db::FieldType::Numeric, 19, 3));
        z.push_back(feld(QStringLiteral("lager"), db::FieldType::Logical, 1));
        z.push_back(feld(QStringLiteral("struktpos"), db::FieldType::Character, 100));
        for (db::FieldMeta& f : z)
            f.defaultValue = QVariant();
        std::vector<db::FieldMeta> t = solFelder_;
        t[std::size_t(jMenge_)].width = 19;
        t[std::size_t(jMenge_)].decimals = kMengeStellen;
        t.push_back(feld(QStringLiteral("losgroesse"), db::FieldType::Numeric, 11, 3));
        t.push_back(feld(QStringLiteral("parent"), db::FieldType::Integer, 12));
        t.push_back(feld(QStringLiteral("mainparent"), db::FieldType::Integer, 12));
        for (db::FieldMeta& f : t)
            f.defaultValue = QVariant();
        s_.close(n(kCurStckl));
        s_.close(n(kCurSollzeit));
        s_.createCursor(n(kCurStckl), std::move(z));
        s_.createCursor(n(kCurSollzeit), std::move(t));
    }

    static db::Value ganz(qint64 v) { return db::Value(v); }

    // One row appended as read: the line's values copied over the new row's empty ones, no
    // edit state, so the cursor reads like a fetched one. Returns the row's values.
    static std::vector<db::Value>& anhaengen(db::Cursor& c, const std::vector<db::Value>& werte) {
        c.appendAsRead(werte);
        // Reads the row back at the current position, so it depends on appendAsRead leaving the
        // cursor on the new row. ebene is done with the reference before the next append and
        // should stay so.
        return c.rowAt(c.position()).values;
    }

    // The lines of level 0's article or header, and of every article reached below it: each
    // read once per call however often it occurs.
    const std::vector<Zeile>& zeilen(qint64 artikel, qint64 kopf) {
        // Headers and articles share one map; the sign keeps them apart, so article 5 has key 5
        // and header 5 has key -5.
        const qint64 schluessel = kopf != 0 ? -kopf : artikel;
        if (auto it = zeilen_.find(schluessel); it != zeilen_.end())
            return it->second;
        std::vector<Zeile>& liste = zeilen_[schluessel];
        // After the bulk read only the start can still need its own query, because the bulk read
        // covers what lies below it. For another key, a missing entry means no lines, and the
        // empty list just created is the answer. If a cycle leads back to the start article, its
        // list is already there and the lookup above returns it.
        if (!allesGelesen_ || schluessel == startSchluessel())
            zeilenEinlesen(kopf != 0 ? sqlZeilenKopf_ : sqlZeilenArtikel_, kopf != 0 ? kopf : artikel,
                           [&](qint64) -> std::vector<Zeile>& { return liste; });
        return liste;
    }

    qint64 startSchluessel() const { return aufruf_.kopf != 0 ? -aufruf_.kopf : aufruf_.artikel; }

    // Reads the lines of `sql` (bound to `wert`), each into the list `ziel` gives for its owner.
    template <typename Ziel>
    void zeilenEinlesen(const QString& sql, qint64 wert, Ziel&& ziel) {
        const int nf = int(stuFelder_.size());
        const std::size_t breite = std::size_t(stckl_->fieldCount());
        db_.read(sql, {wert}, [&](QSqlQuery& q) {
            while (q.next()) {
                Zeile z;
                z.werte.reserve(breite);
                for (int i = 0; i < nf; ++i)
                    z.werte.push_back(this->wert(q, i, stuFelder_[std::size_t(i)]));
                z.id = z.werte[std::size_t(iNid_)].toInt();
                z.komponente = z.werte[std::size_t(iUart_)].toInt();
                z.sort = z.werte[std::size_t(iSort_)].toInt();
                z.menge = z.werte[std::size_t(iMenge_)].toDecimal();
                z.pos = z.werte[std::size_t(iPos_)].toString().trimmed();
                // The first article column is NULL when the component has no undeleted article row
                // or no stock value; the line then keeps stock 0, lager false and an empty number.
                if (z.komponente != 0 && !q.isNull(nf)) {
                    const Decimal bestand = db::fromVariant(q.value(nf)).toDecimal();
                    // A stock of 999999999 is kept, anything above it is taken as 0.
                    z.bestand = db::Value::numeric(bestand > kBestandGrenze() ? Decimal() : bestand, 3);
                    z.lager = q.value(nf + 1).toBool();
                    z.komponenteNr = q.value(nf + 2).toString().trimmed();
                }
                std::vector<Zeile>& liste = ziel(z.werte[std::size_t(iArt_)].toInt());
                liste.push_back(std::move(z));
            }
        });
    }

    // Everything below level 0 in one read each for the lines and the set times, instead of
    // two reads per article reached; an article reached without lines or set times has none.
    void allesLesen() {
        const int start = aufruf_.kopf != 0 ? 1 : 0;
        const qint64 wert = aufruf_.kopf != 0 ? aufruf_.kopf : aufruf_.artikel;
        zeilenEinlesen(sqlAlleZeilen_[start], wert, [&](qint64 artikel) -> std::vector<Zeile>& { return zeilen_[artikel]; });
        if (!aufruf_.ohneZeiten)
            zeitenEinlesen(sqlAlleZeiten_[start] + zeitenFuss(true), wert,
                           [&](qint64 artikel) -> Zeiten& { return zeitenMemo_[artikel]; });
        // Set only after the reads: from here on zeilen and zeitenLesen take a missing key other
        // than the start's as an empty result instead of querying for it.
        allesGelesen_ = true;
    }

    // The field's type decides the kind of value, not the type the driver delivers. A NULL becomes
    // the type's empty value, which lets the callers convert without a check of their own.
    db::Value wert(const QSqlQuery& q, int i, const db::FieldMeta& f) const {
        const QVariant v = q.value(i);
        if (v.isNull())
            return db::Value::empty(f.type);
        switch (f.type) {
        case db::FieldType::Numeric:
        case db::FieldType::Currency:
            return db::Value::numeric(db::fromVariant(v).toDecimal(), f.decimals);
        case db::FieldType::Integer:
            return db::Value(v.toLongLong());
        case db::FieldType::Logical:
            return db::Value(v.toBool());
        case db::FieldType::Memo:
            return db::Value::memo(v.toString());
        case db::FieldType::Date:
            return db::Value(v.toDate());
        case db::FieldType::DateTime:
            return db::Value(v.toDateTime());
        case db::FieldType::Double:
            return db::Value(v.toDouble());
        default:
            return db::Value(v.toString());
        }
    }

    // The set-time filters of the call (a deeper level may drop the laser flags: zeitPasst) and
    // the order; `alle`: grouped by article first.
    QString zeitenFuss(bool alle) const {
        QString sql = db::sqlText(u" AND t.{} = 0", sol::sol_nbaugr);
        if (!aufruf_.laserzeiten)
            sql += db::sqlText(u" AND t.{} <= 0", sol::sol_nlasid);
        if (!aufruf_.laserschritte)
            sql += db::sqlText(u" AND t.{} = 0", sol::sol_nlasarbid);
        sql += QStringLiteral(" AND t.\"row_deleted\" = %1 ORDER BY ").arg(db_.falseLiteral());
        if (alle)
            sql += db::sqlText(u"t.{}, ", sol::sol_nartid);
        return sql + db::sqlText(u"t.{}, t.{}", sol::sol_npos, sol::sol_nid);
    }

    // The same two conditions as in zeitenFuss, applied to rows already read. A change to one has
    // to be made in the other and in ungespeichert, or stored and buffered rows would be chosen by
    // different rules.
    bool zeitPasst(const std::vector<db::Value>& w, bool laser, bool schritte) const {
        return (laser || w[std::size_t(jLas_)].toDouble() <= 0) && (schritte || w[std::size_t(jSchritt_)].toDouble() == 0);
    }

    // The stored set times of an article (or header) with the call's laser flags.
    const Zeiten& zeitenLesen(qint64 artikel, qint64 kopf) {
        const qint64 schluessel = kopf != 0 ? -kopf : artikel;
        if (auto it = zeitenMemo_.find(schluessel); it != zeitenMemo_.end())
            return it->second;
        Zeiten& z = zeitenMemo_[schluessel];
        if (!allesGelesen_ || schluessel == startSchluessel())
            zeitenEinlesen(sqlZeitenKopf_ + (kopf != 0 ? db::sqlText(u"t.{} = ?", sol::sol_nst2id) : db::sqlText(u"t.{} = ?", sol::sol_nartid)) +
                               zeitenFuss(false),
                           kopf != 0 ? kopf : artikel, [&](qint64) -> Zeiten& { return z; });
        return z;
    }

    template <typename Ziel>
    void zeitenEinlesen(const QString& sql, qint64 wert, Ziel&& ziel) {
        const int nf = int(solFelder_.size());
        db_.read(sql, {wert}, [&](QSqlQuery& q) {
            while (q.next()) {
                std::vector<db::Value> w;
                w.reserve(std::size_t(nf) + 3);
                for (int i = 0; i < nf; ++i)
                    w.push_back(this->wert(q, i, solFelder_[std::size_t(i)]));
                const Decimal los = db::fromVariant(q.value(nf)).toDecimal();
                Zeiten& z = ziel(w[std::size_t(jArt_)].toInt());
                // A lot size of 0 counts as 1, here as in losgroesse, which leaves 0 free to mean
                // that the article does not exist.
                z.losgroesse.push_back(los.isZero() ? Decimal(1) : los);
                z.werte.push_back(std::move(w));
            }
        });
    }

    // Level 0 with unsaved set times: the session's buffer over the stored rows of the article.
    Zeiten ungespeichert(qint64 artikel, qint64 kopf, bool laser, bool schritte) {
        const Zeiten& gespeichert = zeitenLesen(artikel, kopf);
        const db::Cursor* puffer = s_.cursor(n(sol::kTable));
        if (!puffer || puffer->fieldCount() == 0)
            return gespeichert;
        // A stored row carries the lot size of its article, so the first one spares a query. Only
        // when there are no stored set times is the article looked up, first in its table, then in
        // the session's buffer.
        const Decimal los = gespeichert.losgroesse.empty() ? gepufferteLosgroesse(artikel) : gespeichert.losgroesse.front();
        const int jNid = puffer->fieldIndex(n(sol::sol_nid));
        const int jArt = puffer->fieldIndex(n(sol::sol_nartid)), jKopf = puffer->fieldIndex(n(sol::sol_nst2id));
        const int jLas = puffer->fieldIndex(n(sol::sol_nlasid)), jSchritt = puffer->fieldIndex(n(sol::sol_nlasarbid));
        const int jBg = puffer->fieldIndex(n(sol::sol_nbaugr));
        Zeiten out;
        QSet<qint64> gesehen;
        for (int r = 0; r < puffer->rowCount(); ++r) {
            const db::CursorRow& row = puffer->rowAt(r);
            const qint64 id = row.values[std::size_t(jNid)].toInt();
            // Entered before the tests below: a row the buffer holds as deleted, or changed so
            // that it no longer matches, must also keep its stored version out of the result.
            gesehen.insert(id);
            if (row.deleted)
                continue;
            const bool passt = (kopf != 0 ? row.values[std::size_t(jKopf)].toInt() == kopf
                                          : row.values[std::size_t(jArt)].toInt() == artikel) &&
                               row.values[std::size_t(jBg)].toInt() == 0 &&
                               (laser || row.values[std::size_t(jLas)].toInt() <= 0) &&
                               (schritte || row.values[std::size_t(jSchritt)].toInt() == 0);
            // Lot size 0 here means that the article was found neither in the table nor in the
            // buffer, so its set times are left out.
            if (!passt || los.isZero())
                continue;
            std::vector<db::Value> w;
            for (const db::FieldMeta& f : solFelder_) {
                const int j = puffer->fieldIndex(f.name);
                w.push_back(j >= 0 ? row.values[std::size_t(j)] : db::Value::empty(f.type));
            }
            out.werte.push_back(std::move(w));
            out.losgroesse.push_back(los);
        }
        // Stored rows the buffer does not hold stay as stored.
        for (std::size_t i = 0; i < gespeichert.werte.size(); ++i)
            if (!gesehen.contains(gespeichert.werte[i][std::size_t(jNid_)].toInt())) {
                out.werte.push_back(gespeichert.werte[i]);
                out.losgroesse.push_back(gespeichert.losgroesse[i]);
            }
        return out;
    }

    // The lot size of an article that exists (0 when it does not: its set times are not taken).
    Decimal losgroesse(qint64 artikel) {
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", art::art_nmenge,
                                           art::kTable, art::art_nid)
                                   .arg(db_.falseLiteral()),
                               {artikel});
        if (!q.next())
            return Decimal();
        const Decimal los = db::fromVariant(q.value(0)).toDecimal();
        return los.isZero() ? Decimal(1) : los;
    }

    // The lot size of level 0's article: a new one not stored yet has its row in the session's
    // buffer, and its buffered set times count as those of a stored one.
    Decimal gepufferteLosgroesse(qint64 artikel) {
        const Decimal gespeichert = losgroesse(artikel);
        const db::Cursor* a = s_.cursor(n(art::kTable));
        // losgroesse gives a stored article at least a nonzero value, so that settles it; only 0
        // leads on to the buffer.
        if (!gespeichert.isZero() || !a || a->fieldCount() == 0)
            return gespeichert;
        const int jNid = a->fieldIndex(n(art::art_nid)), jMenge = a->fieldIndex(n(art::art_nmenge));
        if (jNid < 0 || jMenge < 0)
            return gespeichert;
        for (int r = 0; r < a->rowCount(); ++r) {
            const db::CursorRow& row = a->rowAt(r);
            if (!row.deleted && row.values[std::size_t(jNid)].toInt() == artikel) {
                const Decimal los = row.values[std::size_t(jMenge)].toDecimal();
                return los.isZero() ? Decimal(1) : los;
            }
        }
        return gespeichert;
    }

    // Serves the text of a cycle, so the lookup is made only when one is met and then remembered.
    // Deleted articles are found too, and one without a number is shown by its id.
    QString nummer(qint64 artikel) {
        if (auto it = nummern_.constFind(artikel); it != nummern_.cend())
            return *it;
        const QString nr = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", art::art_nnr, art::kTable, art::art_nid),
                                      {artikel})
                               .toString()
                               .trimmed();
        return nummern_[artikel] = nr.isEmpty() ? QString::number(artikel) : nr;
    }

    // Appends the set times of article A, or of the header, then its lines, and calls itself for a
    // line's component right after that line's row, which gives the cursor its top-down order. L
    // is the level, Q the quantity multiplied so far, P the line it hangs under, M the top-level
    // line and X the position prefix. pfad holds the articles from the start down to here and is
    // handed back unchanged.
    void ebene(int L, qint64 A, const Decimal& Q, qint64 sortwert, qint64 P, qint64 kopf, bool laser, bool schritte,
               const QString& X, bool ungesichert, bool weiter, qint64 M, QList<qint64>& pfad) {
        // 5. Set times.
        if (!aufruf_.ohneZeiten) {
            Zeiten gepuffert;
            const bool puffer = L == aufruf_.stufe && ungesichert;
            if (puffer)
                gepuffert = ungespeichert(A, kopf, laser, schritte);
            const Zeiten& z = puffer ? gepuffert : zeitenLesen(A, kopf);
            // The rows were read with the call's laser flags; a deeper level may have dropped them.
            const bool sieben = !puffer && ((aufruf_.laserzeiten && !laser) || (aufruf_.laserschritte && !schritte));
            const int nf = int(solFelder_.size());
            for (std::size_t i = 0; i < z.werte.size(); ++i) {
                if (sieben && !zeitPasst(z.werte[i], laser, schritte))
                    continue;
                std::vector<db::Value>& w = anhaengen(*zeiten_, z.werte[i]);
                w[std::size_t(jBaugr_)] = db::Value(A);
                w[std::size_t(jMenge_)] = db::Value::numeric(mul(Q, w[std::size_t(jMenge_)].toDecimal()), kMengeStellen);
                // A stored line reference is kept; only a set time without one is attached to the
                // line being exploded.
                if (w[std::size_t(jStuid_)].toInt() == 0)
                    w[std::size_t(jStuid_)] = db::Value(P);
                w[std::size_t(nf)] = db::Value::numeric(z.losgroesse[i], 3);
                w[std::size_t(nf) + 1] = ganz(P);
                w[std::size_t(nf) + 2] = ganz(M);
            }
        }
        // 6. Lines, in their order; each explodes its component at once.
        const std::vector<Zeile>& liste = zeilen(A, kopf);
        for (const Zeile& z : liste) {
            // The quantity grows by multiplication: called with 2, a line of 3 gives 6, and a
            // sub-line of 0.5 under it gives 3. C itself goes on to the next level, not the value
            // fitted to the column.
            const Decimal C = mul(z.menge, Q);
            qint64 sort = sortwert, m = M;
            // A level-0 line starts its own group: its sort value and id go unchanged to
            // everything below it, so the rows under a line with sort value 20 carry 20 as well. A
            // call that starts deeper takes both from its arguments instead.
            if (L == 0) {
                sort = z.sort;
                m = z.id;
            }
            const QString struktpos = (X.isEmpty() ? z.pos : X + QLatin1Char('.') + z.pos).left(100);
            std::vector<db::Value>& w = anhaengen(*stckl_, z.werte);
            const std::size_t n = z.werte.size();
            w[std::size_t(iMenge_)] = db::Value::numeric(C, kMengeStellen);
            w[std::size_t(iStufe_)] = db::Value(qint64(L));
            w[std::size_t(iBaugr_)] = db::Value(A);
            w[std::size_t(iSort_)] = db::Value(sort);
            w[n] = ganz(L);
            w[n + 1] = ganz(P);
            w[n + 2] = ganz(m);
            w[n + 3] = z.bestand;
            w[n + 4] = db::Value(z.lager);
            w[n + 5] = db::Value(struktpos);
            // The row stays, but nothing is exploded for a line without a component or one that
            // names its own article. The latter is not listed as a cycle.
            if (z.komponente == 0 || z.komponente == A)
                continue;
            // Only the articles above this line count, not all those seen: a component used in two
            // branches is exploded in both. On a path 1, 5, 7 a line with component 5 gives the
            // chain 5 → 7 → 5, and the descent stops there, with the line's row already written.
            if (pfad.contains(z.komponente)) {
                QStringList kette;
                for (qint64 a : pfad.mid(pfad.indexOf(z.komponente)))
                    kette << nummer(a);
                kette << (z.komponenteNr.isEmpty() ? QString::number(z.komponente) : z.komponenteNr);
                kreise_ << kette.join(QStringLiteral(" → "));
                continue;
            }
            pfad << z.komponente;
            // The laser flags reach one level down at most: they pass when weiter is set, and
            // weiter itself goes on as false, so from the second level below the start both are
            // off. The header is 0 from here on, as a component's lines are found by article.
            ebene(L + 1, z.komponente, C, sort, z.id, 0, weiter && laser, weiter && schritte, struktpos.trimmed(), false,
                  false, m, pfad);
            pfad.removeLast();
        }
    }

    db::DataSession& s_;
    db::Database& db_;
    const RekursionAufruf& aufruf_;
    std::vector<db::FieldMeta> stuFelder_, solFelder_;
    int iNid_ = -1, iArt_ = -1, iUart_ = -1, iMenge_ = -1, iStufe_ = -1, iBaugr_ = -1, iSort_ = -1, iPos_ = -1;
    int jNid_ = -1, jArt_ = -1, jMenge_ = -1, jBaugr_ = -1, jStuid_ = -1, jLas_ = -1, jSchritt_ = -1;
    QStringList sqlAlleZeilen_, sqlAlleZeiten_;  // by the article, by the header
    bool allesGelesen_ = false;
    QString sqlZeilenArtikel_, sqlZeilenKopf_, sqlZeitenKopf_;
    // ebene loops over one of these lists by reference while deeper levels add keys. std::map
    // keeps references to its elements valid on insertion; a container that moves its elements
    // when it grows would break the walk.
    std::map<qint64, std::vector<Zeile>> zeilen_;
    std::map<qint64, Zeiten> zeitenMemo_;  // the article, or minus the header
    QHash<qint64, QString> nummern_;
    QStringList kreise_;
    db::Cursor* stckl_ = nullptr;
    db::Cursor* zeiten_ = nullptr;
};

}  // namespace

QString kreisText(const QStringList& kreise) {
    return QStringLiteral("Stückliste enthält einen Kreis: %1").arg(kreise.join(QStringLiteral("; ")));
}

// A new Lauf for each call, so rows kept by an earlier one are not reused and changes stored in
// between are seen.
RekursionErgebnis rekursion(db::DataSession& session, const RekursionAufruf& aufruf) {
    Lauf lauf(session, aufruf);
    return lauf.laufen();
}

// Fills the line cursor with the stored sub-lines of the line stuid, one level deep and with their
// quantities as stored, in place of an explosion. Returns false when that line does not exist or
// is deleted.
bool rekursion_stl(db::DataSession& session, int stufe, qint64 stuid, const QString& praefix) {
    // The cursor has the explosion's columns, filled from the stored sub-lines.
    RekursionAufruf leer;
    leer.ohneZeiten = true;
    rekursion(session, leer);
    db::Database& db = session.database();
    const auto& felder = session.tableMeta(n(stu::kTable)).fields;
    const QString f = db.falseLiteral();
    if (db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", stu::kTable, stu::stu_nid).arg(f),
                  {stuid})
            .toInt() == 0)
        return false;
    // These are lines the walk leaves out: its queries take only rows with stu_nstuid2 up to 0,
    // while here that column names the parent line.
    const db::Cursor& unter = session.select(
        QStringLiteral("rekursion_stl_zeilen"),
        QStringLiteral("SELECT %1 FROM %2 s WHERE ").arg(spaltenliste(felder, QStringLiteral("s")), db::sqlText(u"{}", stu::kTable)) +
            db::sqlText(u"s.{} = ? AND s.\"row_deleted\" = %1 ORDER BY s.{}, s.{}", stu::stu_nstuid2, stu::stu_nsort, stu::stu_nid).arg(f),
        {stuid});
    db::Cursor& c = *session.cursor(n(kCurStckl));
    const int posFeld = unter.fieldIndex(n(stu::stu_cpos));
    for (int r = 0; r < unter.rowCount(); ++r) {
        c.append();
        for (int i = 0; i < unter.fieldCount(); ++i)
            c.setValue(c.position(), c.fieldIndex(unter.fields()[std::size_t(i)].name), unter.value(r, i));
        // A stored sub-line's position already begins with its top-level line's ("10.2" below
        // "10"); the prefix is not put before it a second time.
        const QString pos = unter.value(r, posFeld).toString().trimmed();
        const QString p = praefix.trimmed();
        // The dot belongs to the test: with prefix 10, position 10.2 stays as it is, while 100
        // becomes 10.100.
        const QString struktpos = p.isEmpty() || pos.startsWith(p + QLatin1Char('.')) ? pos : p + QLatin1Char('.') + pos;
        c.setValue(QStringLiteral("stufe"), db::Value(qint64(stufe)));
        c.setValue(n(stu::stu_nstufe), db::Value(qint64(stufe)));
        c.setValue(QStringLiteral("parent"), db::Value(stuid));
        c.setValue(QStringLiteral("struktpos"), db::Value(struktpos.left(100)));
    }
    // unter refers to this cursor and must not be used after the close.
    session.close(QStringLiteral("rekursion_stl_zeilen"));
    c.first();
    return true;
}

}  // namespace mivo::articles::bom
