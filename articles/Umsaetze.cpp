/*
 * Builds the lists that show where an article is used or what it turned over, and totals them. For
 * the chosen kind a builder puts together the column definitions, the SQL text and its bound
 * values in one structure. The entry function creates a session cursor from the columns, runs the
 * SQL, converts each row, applies the price rights and adds up quantity and value. Result columns
 * are read by position, so column definitions and SELECT list must keep the same order. A helper
 * hides the differences between PostgreSQL and SQLite.
 */
#include "articles/Umsaetze.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QStringList>

namespace mivo::articles {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace S = F::stueckliste;
namespace K = F::artikel;
namespace D = F::adresse;

namespace {

using db::FieldMeta;
using db::FieldType;

// "a"."field" of a table alias, the name from the generated constants.
QString c(const char* alias, const char* field) {
    return QString::fromLatin1(alias) + u'.' + db::Database::quote(QString::fromUtf8(field));
}
// Gives the quoted table name followed by its alias, as needed after FROM or JOIN.
QString t(const char* table, const char* alias) {
    return db::Database::quote(QString::fromUtf8(table)) + u' ' + QString::fromLatin1(alias);
}

// Field names are plain Latin-1 constants, captions are UTF-8 because they can hold umlauts.
FieldMeta text(const char* name, const char* caption, int width) {
    return {QString::fromLatin1(name), FieldType::Character, width, 0, QString::fromUtf8(caption), {}};
}
FieldMeta zahl(const char* name, const char* caption, int decimals) {
    return {QString::fromLatin1(name), FieldType::Numeric, 18, decimals, QString::fromUtf8(caption), {}};
}
FieldMeta ganz(const char* name, const char* caption) {
    return {QString::fromLatin1(name), FieldType::Integer, 0, 0, QString::fromUtf8(caption), {}};
}
FieldMeta datum(const char* name, const char* caption) {
    return {QString::fromLatin1(name), FieldType::Date, 0, 0, QString::fromUtf8(caption), {}};
}
FieldMeta logisch(const char* name) { return {QString::fromLatin1(name), FieldType::Logical, 0, 0, {}, {}}; }

// Writes the SQL pieces that depend on the database. Anything that is not PostgreSQL is treated as
// SQLite.
class Abfrage {
public:
    explicit Abfrage(db::Database& db) : db_(db), pg_(db.engine() == db::Engine::PostgreSQL) {}

    QString lebt(const char* alias) const {
        return QString::fromLatin1(alias) + QStringLiteral(".\"row_deleted\" = ") + db_.falseLiteral();
    }
    QString nein(const QString& feld) const { return feld + QStringLiteral(" = ") + db_.falseLiteral(); }
    QString ja(const QString& feld) const { return feld + QStringLiteral(" = ") + db_.trueLiteral(); }
    // An exact product: SQLite's REAL would multiply in binary.
    QString mal(const QStringList& faktoren) const {
        // The factors a, b, c become "(a * b * c)" on PostgreSQL and "mivo_mul(mivo_mul(a, b), c)"
        // on SQLite, where the connection has to provide that function. The list must hold at
        // least one factor, since front() is taken unchecked.
        if (pg_)
            return u'(' + faktoren.join(QStringLiteral(" * ")) + u')';
        QString r = faktoren.front();
        for (qsizetype i = 1; i < faktoren.size(); ++i)
            r = QStringLiteral("mivo_mul(%1, %2)").arg(r, faktoren[i]);
        return r;
    }
    // Both forms give a plain number: strftime yields the text '03' for March, and the cast makes
    // it 3.
    QString monat(const QString& feld) const {
        return pg_ ? QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS integer)").arg(feld)
                   : QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(feld);
    }
    QString verbinden(const QString& links, const QString& rechts) const {
        return QStringLiteral("%1 || %2").arg(links, rechts);
    }
    db::Database& db() const { return db_; }

private:
    db::Database& db_;
    bool pg_;
};

// Converts a result column to the type its definition asks for. NULL becomes the empty value of
// that type, numbers take the field's decimals and texts are trimmed. Dates may arrive as a date
// or as ISO text, of which the first ten characters count; year 1 or earlier gives an empty date.
db::Value lesen(const QVariant& v, const FieldMeta& f) {
    if (v.isNull())
        return db::Value::empty(f.type);
    switch (f.type) {
    case FieldType::Numeric: return db::Value::numeric(db::fromVariant(v).toDecimal(), f.decimals);
    case FieldType::Integer: return db::Value(qint64(db::fromVariant(v).toInt()));
    case FieldType::Logical: return db::Value(db::fromVariant(v).toBool());
    case FieldType::Date: {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return db::Value(d.isValid() && d.year() > 1 ? d : QDate());
    }
    default: return db::Value(v.toString().trimmed());
    }
}

// The where-used lists of offers, invoices, delivery notes and orders: one SELECT for the
// direct positions and one for the calculations' component lines, joined as a set union.
struct Teil {
    QString spalten;  // the select list
    QString von;      // FROM ... joins
    QString wo;       // conditions
    QString gruppe;   // GROUP BY
};

// Adds no ORDER BY, because in a UNION the sorting has to follow the last SELECT.
QString auswahl(const Teil& t) {
    QString s = QStringLiteral("SELECT ") + t.spalten + QStringLiteral(" FROM ") + t.von + QStringLiteral(" WHERE ") + t.wo;
    if (!t.gruppe.isEmpty())
        s += QStringLiteral(" GROUP BY ") + t.gruppe;
    return s;
}

// Everything the entry function needs to run one list. `felder` must follow the order of the
// SELECT list and `werte` the order of the ? marks in `sql`, for both are matched by position.
struct Liste {
    std::vector<FieldMeta> felder;
    QString sql;
    QVariantList werte;
    bool mengeFiltern = true;  // rows with quantity 0 are dropped
    // Looked up by name in the finished cursor; a list without such a column has no quantity
    // total.
    QString mengeFeld = QStringLiteral("menge");
    QStringList vkFelder;  // money columns under the sales-price right
    QStringList ekFelder;  // under the purchase-price right
    int summenStellen = -1;  // the totals rounded, -1: as summed
    QString wertFeld = QStringLiteral("wert");
    QString lieferFeld;  // "Letzte Lieferung" from this column
};

// Offers (10), invoices (13) and delivery notes (14).
Liste belegListe(const Abfrage& q, qint64 artikel, int art) {
    Liste l;
    l.felder = {text("nr", "Nr", 20), text("kunde", "kunde", 80), zahl("menge", "menge", 3), zahl("wert", "Wert", 2)};
    QString datumSpalte;
    if (art == 10) {
        // An offer's date belongs to the document and is therefore grouped by as well. A delivery
        // note's date comes from its positions and is an aggregate, so it stays out of GROUP BY.
        // Invoices get no date column.
        l.felder.push_back(datum("datum", "datum"));
        datumSpalte = c("a", A::auf_deing);
    } else if (art == 14) {
        l.felder.push_back(datum("lieferdatum", "Lieferdatum"));
        datumSpalte = QStringLiteral("MAX(%1)").arg(c("p", P::adt_dldate));
        l.lieferFeld = QStringLiteral("lieferdatum");
    }
    l.felder.push_back(ganz("interne_id", "interne_id"));
    l.vkFelder = {QStringLiteral("wert")};
    const QString kopf = c("a", A::auf_cfaufnr) + u',' + c("d", D::adr_cmatch);
    // Grouping starts with the document id, so two documents with the same number and customer
    // remain separate rows.
    const QString gruppe = c("a", A::auf_nid) + u',' + kopf + (art == 10 ? u',' + datumSpalte : QString());
    const QString datumSp = datumSpalte.isEmpty() ? QString() : datumSpalte + u',';
    // An inner join: a document without a live address does not appear in these lists.
    const QString kundeJoin = QStringLiteral(" JOIN ") + t(D::kTable, "d") + QStringLiteral(" ON ") + c("d", D::adr_nid) + u'=' +
                              c("a", A::auf_nadrid) + QStringLiteral(" AND ") + q.lebt("d");
    const QString beleg = t(A::kTable, "a") + kundeJoin;

    Teil direkt;
    // Rounds each position before adding. Three positions worth 0.333 give 0.33 × 3 = 0.99,
    // whereas rounding the sum would give 1.00.
    direkt.spalten = kopf + QStringLiteral(", SUM(") + c("p", P::adt_nmenge) + QStringLiteral("), SUM(ROUND(") +
                     q.mal({c("p", P::adt_nmenge), c("p", P::adt_nvk)}) + QStringLiteral(", 2)), ") + datumSp +
                     c("a", A::auf_nid);
    direkt.von = beleg + QStringLiteral(" JOIN ") + t(P::kTable, "p") + QStringLiteral(" ON ") + c("p", P::adt_naufid) +
                 u'=' + c("a", A::auf_nid) + QStringLiteral(" AND ") + q.lebt("p");
    direkt.wo = c("a", A::auf_nstatus) + QStringLiteral(" = ? AND ") + c("p", P::adt_nartid2) + QStringLiteral(" = ? AND ") +
                q.lebt("a");
    direkt.gruppe = gruppe;

    Teil kalk;
    // Here the quantity is the position's times the component line's: 5 pieces sold with 2 per
    // piece count as 10.
    kalk.spalten = kopf + QStringLiteral(", SUM(") + q.mal({c("p", P::adt_nmenge), c("s", S::stu_nmenge)}) +
                   QStringLiteral("), SUM(ROUND(") + q.mal({c("s", S::stu_nmenge), c("p", P::adt_nmenge), c("p", P::adt_nvk)}) +
                   QStringLiteral(", 2)), ") + datumSp + c("a", A::auf_nid);
    // The path leads from the component line to the calculation article that owns it, from there
    // through `art_nadtid` to the document position and on to the document. Articles with
    // `art_nadtid` 0 belong to no position and drop out.
    kalk.von = t(S::kTable, "s") + QStringLiteral(" JOIN ") + t(K::kTable, "k") + QStringLiteral(" ON ") + c("k", K::art_nid) +
               u'=' + c("s", S::stu_nartid) + QStringLiteral(" AND ") + q.lebt("k") + QStringLiteral(" AND ") +
               c("k", K::art_nadtid) + QStringLiteral(" <> 0 JOIN ") + t(P::kTable, "p") + QStringLiteral(" ON ") +
               c("p", P::adt_nid) + u'=' + c("k", K::art_nadtid) + QStringLiteral(" AND ") + q.lebt("p") +
               QStringLiteral(" JOIN ") + t(A::kTable, "a") + QStringLiteral(" ON ") + c("a", A::auf_nid) + u'=' +
               c("p", P::adt_naufid) + kundeJoin;
    kalk.wo = c("s", S::stu_nuartid) + QStringLiteral(" = ? AND ") + q.lebt("s") + QStringLiteral(" AND ") +
              c("a", A::auf_nstatus) + QStringLiteral(" = ? AND ") + q.lebt("a");
    kalk.gruppe = gruppe;
    // Columns are sorted by number, here document number, customer and quantity, because the two
    // halves of the UNION need not share column names.
    l.sql = auswahl(direkt) + QStringLiteral(" UNION ") + auswahl(kalk) + QStringLiteral(" ORDER BY 1, 2, 3");
    // The second half asks for the article before the status, hence the mirrored order.
    l.werte = {art, artikel, artikel, art};
    return l;
}

// Orders (11): open quantities, production orders, call-offs, summary or detail view.
Liste auftragListe(const Abfrage& q, qint64 artikel, const UmsatzSchalter& sw) {
    Liste l;
    l.summenStellen = 2;
    if (sw.details) {
        l.felder = {text("nr", "Nr", 20),         text("pos", "pos", 50),         text("kunde", "kunde", 80),
                    text("seriennr", "seriennr", 50), text("motor", "motor", 50), text("getriebe", "getriebe", 50),
                    datum("datum", "datum")};
        // The detail view has no quantity column, so there is nothing to filter by, and both
        // totals stay 0.
        l.mengeFiltern = false;
    } else {
        l.felder = {text("nr", "Nr", 20), text("kunde", "kunde", 80), zahl("menge", "menge", 3), zahl("wert", "Wert", 2),
                    datum("datum", "datum")};
        l.vkFelder = {QStringLiteral("wert")};
    }
    l.felder.push_back(ganz("interne_id", "interne_id"));
    // These two columns go at the very end, matching `extra`, which is appended to both SELECT
    // lists below.
    if (sw.abrufauftraege) {
        l.felder.push_back(ganz(F::auftrag::auf_ndach, F::auftrag::auf_ndach));
        l.felder.push_back(logisch(F::auftrag::auf_labruf));
    }
    // For open orders the quantity is what is left: 10 ordered and 4 delivered count as 6.
    const QString menge = sw.nurOffen ? u'(' + c("p", P::adt_nmenge) + QStringLiteral(" - ") + c("p", P::adt_ngeliefert) + u')'
                                      : c("p", P::adt_nmenge);
    // The status is written into the text and not bound, so the article is the one value either
    // half needs. Both halves share these conditions.
    QString wo = c("a", A::auf_nstatus) + QStringLiteral(" = 11 AND ") + q.nein(c("a", A::auf_lstorno)) +
                 QStringLiteral(" AND ") + q.lebt("a");
    // The comparison drops positions delivered in full or beyond, so the open quantity above is
    // greater than 0.
    if (sw.nurOffen)
        wo += QStringLiteral(" AND ") + q.nein(c("a", A::auf_lber)) + QStringLiteral(" AND ") + c("p", P::adt_nmenge) +
              QStringLiteral(" > ") + c("p", P::adt_ngeliefert);
    if (sw.prodAusblenden)
        wo += QStringLiteral(" AND ") + q.nein(c("a", A::auf_lprod));
    // With the switch, orders marked `auf_labruf` are shown and those pointing to such a live
    // order through `auf_ndach` are left out. Without it the marked orders are left out and the
    // ones pointing to them remain. Either way the same demand is not shown at both levels.
    if (sw.abrufauftraege)
        wo += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + t(A::kTable, "r") + QStringLiteral(" WHERE ") +
              c("r", A::auf_nid) + u'=' + c("a", A::auf_ndach) + QStringLiteral(" AND ") + q.ja(c("r", A::auf_labruf)) +
              QStringLiteral(" AND ") + q.lebt("r") + u')';
    else
        wo += QStringLiteral(" AND ") + q.nein(c("a", A::auf_labruf));
    // Unlike in the document lists, the address is a LEFT JOIN here: an order without a live
    // address stays, with an empty customer.
    const QString kunde = QStringLiteral("COALESCE(") + c("d", D::adr_cmatch) + QStringLiteral(", '')");
    const QString extra = sw.abrufauftraege ? u',' + c("a", A::auf_ndach) + u',' + c("a", A::auf_labruf) : QString();
    const QString kundeJoin = QStringLiteral(" LEFT JOIN ") + t(D::kTable, "d") + QStringLiteral(" ON ") + c("d", D::adr_nid) +
                              u'=' + c("a", A::auf_nadrid) + QStringLiteral(" AND ") + q.lebt("d");
    const QString beleg = t(A::kTable, "a") + kundeJoin;
    const QString posJoin = t(P::kTable, "p") + QStringLiteral(" ON ") + c("p", P::adt_naufid) + u'=' + c("a", A::auf_nid) +
                            QStringLiteral(" AND ") + q.lebt("p");
    // A position without a serial number keeps its row, with empty texts; one with two different
    // serial numbers gives two rows.
    const QString serie = QStringLiteral(" LEFT JOIN ") + t(F::seriennr::kTable, "r2") + QStringLiteral(" ON ") +
                          c("r2", F::seriennr::ser_nadtid) + u'=' + c("p", P::adt_nid) + QStringLiteral(" AND ") + q.lebt("r2");
    const auto serCol = [&](const char* f) { return QStringLiteral("COALESCE(") + c("r2", f) + QStringLiteral(", '')"); };
    const QString serien = serCol(F::seriennr::ser_cser) + u',' + serCol(F::seriennr::ser_cmotor) + u',' +
                           serCol(F::seriennr::ser_cgetriebe);

    Teil direkt;
    direkt.von = beleg + QStringLiteral(" JOIN ") + posJoin;
    direkt.wo = c("p", P::adt_nartid2) + QStringLiteral(" = ? AND ") + wo;
    Teil kalk;
    // A line that hangs under another takes that line's quantity as its factor.
    const QString faktor = QStringLiteral("CASE WHEN ") + c("s", S::stu_nstuid2) + QStringLiteral(" <> 0 THEN COALESCE(") +
                           c("o", S::stu_nmenge) + u',' + c("s", S::stu_nmenge2) + QStringLiteral(") ELSE ") +
                           c("s", S::stu_nmenge2) + QStringLiteral(" END");
    // Alias o is the line above the component line. If that line is missing or deleted, the LEFT
    // JOIN gives NULL and the factor falls back to the component line's own `stu_nmenge2`.
    kalk.von = t(S::kTable, "s") + QStringLiteral(" LEFT JOIN ") + t(S::kTable, "o") + QStringLiteral(" ON ") +
               c("o", S::stu_nid) + u'=' + c("s", S::stu_nstuid2) + QStringLiteral(" AND ") + q.lebt("o") +
               QStringLiteral(" JOIN ") + t(K::kTable, "k") + QStringLiteral(" ON ") + c("k", K::art_nid) + u'=' +
               c("s", S::stu_nartid) + QStringLiteral(" AND ") + q.lebt("k") + QStringLiteral(" AND ") +
               c("k", K::art_nadtid) + QStringLiteral(" <> 0 JOIN ") + t(P::kTable, "p") + QStringLiteral(" ON ") +
               c("p", P::adt_nid) + u'=' + c("k", K::art_nadtid) + QStringLiteral(" AND ") + q.lebt("p") +
               QStringLiteral(" JOIN ") + t(A::kTable, "a") + QStringLiteral(" ON ") + c("a", A::auf_nid) + u'=' +
               c("p", P::adt_naufid) + kundeJoin;
    kalk.wo = c("s", S::stu_nuartid) + QStringLiteral(" = ? AND ") + q.lebt("s") + QStringLiteral(" AND ") + wo;
    if (sw.details) {
        direkt.spalten = c("a", A::auf_cfaufnr) + u',' + c("p", P::adt_npos) + u',' + kunde + u',' + serien + u',' +
                         c("a", A::auf_deing) + u',' + c("a", A::auf_nid) + extra;
        // Joined in the detail view alone: in the summary, a position with two serial numbers
        // would be added up twice.
        direkt.von += serie;
        kalk.spalten = c("a", A::auf_cfaufnr) + u',' +
                       q.verbinden(q.verbinden(c("p", P::adt_npos), QStringLiteral("'/'")), c("s", S::stu_cpos)) + u',' +
                       kunde + u',' + serien + u',' + c("a", A::auf_deing) + u',' + c("a", A::auf_nid) + extra;
        kalk.von += serie;
    } else {
        // `extra` has to be grouped by too, because its columns appear in the SELECT list outside
        // any aggregate.
        const QString gruppe = c("a", A::auf_nid) + u',' + c("a", A::auf_cfaufnr) + u',' + c("d", D::adr_cmatch) + u',' +
                               c("a", A::auf_deing) + extra;
        direkt.spalten = c("a", A::auf_cfaufnr) + u',' + kunde + QStringLiteral(", SUM(") + menge +
                         QStringLiteral("), SUM(ROUND(") + q.mal({menge, c("p", P::adt_nvk)}) + QStringLiteral(", 2)), ") +
                         c("a", A::auf_deing) + u',' + c("a", A::auf_nid) + extra;
        direkt.gruppe = gruppe;
        // With an open or ordered quantity of 5, a line quantity of 2 and a factor of 3 the row
        // counts 5 × 2 × 3 = 30. The value multiplies the same product by the position's price and
        // is rounded per line, the quantity once after adding.
        kalk.spalten = c("a", A::auf_cfaufnr) + u',' + kunde + QStringLiteral(", ROUND(SUM(") +
                       q.mal({menge, c("s", S::stu_nmenge), faktor}) + QStringLiteral("), 3), SUM(ROUND(") +
                       q.mal({c("s", S::stu_nmenge), menge, faktor, c("p", P::adt_nvk)}) + QStringLiteral(", 2)), ") +
                       c("a", A::auf_deing) + u',' + c("a", A::auf_nid) + extra;
        kalk.gruppe = gruppe;
    }
    // Summary rows of one document in quantity order, detail rows in position order.
    l.sql = auswahl(direkt) + QStringLiteral(" UNION ") + auswahl(kalk) + QStringLiteral(" ORDER BY 1, 2, 3");
    l.werte = {artikel, artikel};
    return l;
}

// Purchase orders (kind 0) or supplied-material delivery notes (6) of the article itself.
Liste bestellListe(const Abfrage& q, qint64 artikel, const UmsatzSchalter& sw) {
    namespace B = F::bestell;
    namespace BD = F::bestelldetails;
    Liste l;
    l.felder = {text("nr", "Nr", 20),          text("lieferant", "lieferant", 80), datum("bestelldatum", "Bestelldatum"),
                datum("lieferdatum", "Lieferdatum"), zahl("menge", "menge", 3),   zahl("geliefert", "geliefert", 3),
                zahl("offen", "offen", 3),      zahl("wert", "Wert", 2),          ganz("interne_id", "interne_id")};
    l.ekFelder = {QStringLiteral("wert")};
    // Purchase rows are kept even when their quantity is 0.
    l.mengeFiltern = false;
    const QString bestellt = c("p", BD::bdt_nmenge);
    const QString geliefert = c("p", BD::bdt_nmenge2);
    Teil t1;
    // The open quantity is worked out per position, so surplus on one does not offset another: 10
    // ordered with 12 delivered gives 0, 5 ordered with 2 delivered gives 3, and together 3 are
    // open.
    t1.spalten = c("b", B::bes_nextid) + u',' + c("d", D::adr_cmatch) + u',' + c("b", B::bes_dbdate) + QStringLiteral(", MAX(") + c("p", BD::bdt_dldate2) +
                 QStringLiteral("), SUM(") + bestellt + QStringLiteral("), SUM(") + geliefert + QStringLiteral("), SUM(CASE WHEN ") +
                 bestellt + QStringLiteral(" > ") + geliefert + QStringLiteral(" THEN ") + bestellt + QStringLiteral(" - ") +
                 geliefert + QStringLiteral(" ELSE 0 END), SUM(ROUND(") + q.mal({bestellt, c("p", BD::bdt_npreis)}) +
                 QStringLiteral(", 2)), ") + c("b", B::bes_nid);
    t1.von = t(B::kTable, "b") + QStringLiteral(" JOIN ") + t(BD::kTable, "p") + QStringLiteral(" ON ") +
             c("p", BD::bdt_nbesid) + u'=' + c("b", B::bes_nid) + QStringLiteral(" AND ") + q.lebt("p") +
             QStringLiteral(" JOIN ") + t(D::kTable, "d") + QStringLiteral(" ON ") + c("d", D::adr_nid) + u'=' +
             c("b", B::bes_nadrid) + QStringLiteral(" AND ") + q.lebt("d");
    t1.wo = c("b", B::bes_nstatus) + QStringLiteral(" = ? AND ") + c("p", BD::bdt_nartid) + QStringLiteral(" = ? AND ") +
            q.lebt("b");
    // This filters positions, not whole purchase orders, so the sums of a partly delivered order
    // cover its open positions alone.
    if (sw.nurOffen)
        t1.wo += QStringLiteral(" AND ") + geliefert + QStringLiteral(" < ") + bestellt;
    t1.gruppe = c("b", B::bes_nid) + u',' + c("b", B::bes_nextid) + u',' + c("d", D::adr_cmatch) + u',' + c("b", B::bes_dbdate);
    // Newest order date first; the ninth column, the internal id, decides between orders of the
    // same day.
    l.sql = auswahl(t1) + QStringLiteral(" ORDER BY 3 DESC, 9 DESC");
    l.werte = {sw.beistell ? 6 : 0, artikel};
    return l;
}

// Monthly turnover of one year by booking date; credit notes count negative, their cost not.
Liste statistikListe(const Abfrage& q, qint64 artikel, const UmsatzSchalter& sw) {
    namespace Z = F::adtzusatz;
    Liste l;
    l.felder = {ganz("jahr", "jahr"),   ganz("monat", "monat"),        zahl("menge", "menge", 2),
                zahl("wert", "Wert", 2), zahl("deckungsbeitrag", "Deckungsbeitrag", 2), text("monjahr", "monjahr", 3),
                ganz("interne_id", "interne_id"), ganz(F::auftragdetail::adt_nid, F::auftragdetail::adt_nid), zahl("kosten", "kosten", 2)};
    // The margin is hidden together with the value, as it is derived from sales prices.
    l.vkFelder = {QStringLiteral("wert"), QStringLiteral("deckungsbeitrag")};
    l.mengeFiltern = false;
    l.summenStellen = 2;
    const QString vorzeichen = QStringLiteral("CASE WHEN ") + c("a", A::auf_nstatus) + QStringLiteral(" = 51 THEN -1 ELSE 1 END");
    const QString monat = q.monat(c("a", A::auf_dbudat));
    // Turnover is added up exactly and rounded once per month, not per position as in the document
    // lists.
    const QString wert = QStringLiteral("ROUND(SUM(") + q.mal({vorzeichen, c("p", P::adt_nmenge), c("p", P::adt_nvk)}) +
                         QStringLiteral("), 2)");
    // A position without a side row or without a stored cost counts with cost 0, so its whole
    // value goes into the margin.
    const QString kosten = QStringLiteral("ROUND(SUM(") +
                           q.mal({c("p", P::adt_nmenge), QStringLiteral("COALESCE(") + c("z", Z::adz_nherkost) +
                                                               QStringLiteral(", 0)")}) +
                           QStringLiteral("), 2)");
    Teil t1;
    // A year of 0 or less stands for the current one.
    const int jahr = sw.jahr > 0 ? sw.jahr : QDate::currentDate().year();
    // The empty text holds the place of `monjahr`, which is filled with the month's short name
    // after reading. The ids are the highest ones of the month.
    t1.spalten = QString::number(jahr) + QStringLiteral(" AS jahr, ") + monat + QStringLiteral(" AS monat, ROUND(SUM(") +
                 q.mal({vorzeichen, c("p", P::adt_nmenge)}) + QStringLiteral("), 2), ") + wert + u',' + wert +
                 QStringLiteral(" - ") + kosten + QStringLiteral(", '', MAX(") + c("a", A::auf_nid) + QStringLiteral("), MAX(") +
                 c("p", P::adt_nid) + QStringLiteral("), ") + kosten;
    t1.von = t(A::kTable, "a") + QStringLiteral(" JOIN ") + t(P::kTable, "p") + QStringLiteral(" ON ") + c("p", P::adt_naufid) +
             u'=' + c("a", A::auf_nid) + QStringLiteral(" AND ") + q.lebt("p") + QStringLiteral(" LEFT JOIN ") +
             t(Z::kTable, "z") + QStringLiteral(" ON ") + c("z", Z::adz_nadtid) + u'=' + c("p", P::adt_nid) +
             QStringLiteral(" AND ") + q.lebt("z");
    // Invoices take in the credit notes (51) with fixed numbers. Any other kind is bound as a
    // value, so the number of ? marks differs and `werte` has to follow the same condition below.
    const QString arten = sw.statistikArt == 13 ? QStringLiteral("IN (13, 51)") : QStringLiteral("= ?");
    t1.wo = c("a", A::auf_nstatus) + u' ' + arten + QStringLiteral(" AND ") + q.nein(c("a", A::auf_lstorno)) +
            QStringLiteral(" AND ") + c("a", A::auf_dbudat) + QStringLiteral(" >= ? AND ") + c("a", A::auf_dbudat) +
            QStringLiteral(" <= ? AND (") + c("p", P::adt_nartid2) + QStringLiteral(" = ? OR ") + c("p", P::adt_nartid) +
            QStringLiteral(" = ?) AND ") + q.lebt("a");
    // The month is enough as a group, because the date range covers a single year.
    t1.gruppe = monat;
    l.sql = auswahl(t1) + QStringLiteral(" ORDER BY 2");
    if (sw.statistikArt != 13)
        l.werte << sw.statistikArt;
    // PostgreSQL gets a real date. SQLite has no date type, so it gets ISO text, which sorts and
    // compares in date order.
    const auto tag = [&](int m, int d) {
        const QDate date(jahr, m, d);
        return q.db().engine() == db::Engine::PostgreSQL ? QVariant(date) : QVariant(date.toString(Qt::ISODate));
    };
    // The article is bound twice, for `adt_nartid2` and `adt_nartid`. The OR between them counts a
    // position once even when both match.
    l.werte << tag(1, 1) << tag(12, 31) << artikel << artikel;
    return l;
}

// Maps the kind of list to its builder; the three document lists differ by the status number
// passed on. A value outside the enumeration gives an empty list without columns.
Liste liste(const Abfrage& q, qint64 artikel, UmsatzListe art, const UmsatzSchalter& sw) {
    switch (art) {
    case UmsatzListe::Angebot: return belegListe(q, artikel, 10);
    case UmsatzListe::Rechnungen: return belegListe(q, artikel, 13);
    case UmsatzListe::Lieferscheine: return belegListe(q, artikel, 14);
    case UmsatzListe::Auftrag: return auftragListe(q, artikel, sw);
    case UmsatzListe::Bestellung: return bestellListe(q, artikel, sw);
    case UmsatzListe::Statistik: return statistikListe(q, artikel, sw);
    }
    return {};
}

}  // namespace

// Month 3 gives "Mär"; a number outside 1 to 12 gives an empty text.
QString monatKurz(int monat) {
    static const char* const kNamen[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return monat >= 1 && monat <= 12 ? QString::fromUtf8(kNamen[monat - 1]) : QString();
}

// Counts the leading columns meant for display. Those behind them, such as `interne_id`, are in
// the cursor but not shown, so these numbers must be adjusted when a builder adds or moves
// columns.
int umsatzSichtbareSpalten(UmsatzListe art, const UmsatzSchalter& sw) {
    switch (art) {
    case UmsatzListe::Angebot:
    case UmsatzListe::Lieferscheine: return 5;
    case UmsatzListe::Rechnungen: return 4;
    case UmsatzListe::Auftrag: return sw.details ? 7 : 5;
    case UmsatzListe::Bestellung: return 8;
    case UmsatzListe::Statistik: return 6;
    }
    return 0;
}

UmsatzSummen umsatzListe(db::DataSession& session, const QString& alias, qint64 artikel, UmsatzListe art,
                         const UmsatzSchalter& sw) {
    const Abfrage q(session.database());
    const Liste l = liste(q, artikel, art, sw);
    // Created before the article is tested, so the caller gets a cursor with the right columns
    // even when it stays empty.
    db::Cursor& cur = session.createCursor(alias, l.felder);
    UmsatzSummen summen;
    if (artikel <= 0)
        return summen;  // an article never saved is nowhere used
    std::vector<int> vk, ek;
    for (const QString& f : l.vkFelder)
        vk.push_back(cur.fieldIndex(f));
    for (const QString& f : l.ekFelder)
        ek.push_back(cur.fieldIndex(f));
    // A missing column is expected to give a negative index, which the tests in the loop use to
    // skip that step.
    const int mengeSp = cur.fieldIndex(l.mengeFeld);
    const int wertSp = cur.fieldIndex(l.wertFeld);
    const int monatSp = art == UmsatzListe::Statistik ? cur.fieldIndex(QStringLiteral("monat")) : -1;
    const int lieferSp = l.lieferFeld.isEmpty() ? -1 : cur.fieldIndex(l.lieferFeld);
    Decimal menge, wert;
    QSqlQuery r = session.database().exec(l.sql, l.werte);
    const int n = int(l.felder.size());
    while (r.next()) {
        std::vector<db::Value> zeile;
        zeile.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            zeile.push_back(lesen(r.value(i), l.felder[std::size_t(i)]));
        // Skipped rows reach neither the cursor nor the totals nor the row count.
        if (l.mengeFiltern && mengeSp >= 0 && zeile[std::size_t(mengeSp)].toDecimal().isZero())
            continue;
        // Hidden amounts are set to 0 before the row is stored and added up, so the total does not
        // give them away either.
        for (int i : vk)
            if (sw.keinVk)
                zeile[std::size_t(i)] = db::Value::numeric(Decimal(), 2);
        for (int i : ek)
            if (sw.keinEk)
                zeile[std::size_t(i)] = db::Value::numeric(Decimal(), 2);
        // Replaces the empty text from the query, using the month number already converted in this
        // row.
        if (monatSp >= 0)
            zeile[std::size_t(cur.fieldIndex(QStringLiteral("monjahr")))] = db::Value(monatKurz(int(zeile[std::size_t(monatSp)].toInt())));
        cur.append();
        for (int i = 0; i < n; ++i)
            cur.setValue(cur.position(), i, zeile[std::size_t(i)]);
        // If an addition fails, for instance by overflow, the sum so far is kept and the row is
        // left out of it.
        if (mengeSp >= 0)
            menge = Decimal::add(menge, zeile[std::size_t(mengeSp)].toDecimal()).value_or(menge);
        if (wertSp >= 0)
            wert = Decimal::add(wert, zeile[std::size_t(wertSp)].toDecimal()).value_or(wert);
        // Rows without a valid date do not count; the latest of the others is kept.
        if (lieferSp >= 0) {
            const QDate d = zeile[std::size_t(lieferSp)].toDate();
            if (d.isValid() && (!summen.letzteLieferung.isValid() || d > summen.letzteLieferung))
                summen.letzteLieferung = d;
        }
        ++summen.zeilen;
    }
    cur.first();
    // Without a quantity column, as in the order details, or without rows, both totals keep their
    // initial values.
    if (summen.zeilen > 0 && mengeSp >= 0) {
        // If rescaling fails, the unrounded sum is returned.
        summen.menge = l.summenStellen >= 0 ? menge.rescaled(l.summenStellen).value_or(menge) : menge;
        summen.wert = l.summenStellen >= 0 ? wert.rescaled(l.summenStellen).value_or(wert) : wert;
    }
    return summen;
}

}  // namespace mivo::articles
