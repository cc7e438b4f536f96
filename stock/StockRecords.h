#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class QSqlQuery;

#include <map>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::stock {

// The fields of an article the stock routines read.
struct Article {
    qint64 id = 0;
    QString ckbez;
    bool llager = false;
    int nlagart = 0;  // 1 standard, 2 FIFO, 3 LIFO
    bool lbreit = false, lhoch = false, ldick = false;
    db::Decimal nbreit, nhoch, ndick, ntief, ndu, ndu2;
    db::Decimal nbbreit, nbhoch;  // order size
    int nform = 0, neinid = 0, neinid2 = 0;
    db::Decimal nek, nvk;
    bool lprod = false;
    int nfert = 0;
    db::Decimal nbestand, nbestellt, nprod;
    bool lbreitOrLength() const { return lbreit || lhoch; }
};

// One stock parcel (artlager).
struct Parcel {
    qint64 id = 0;
    qint64 place = 0;
    qint64 article = 0;
    db::Decimal bestand, resmenge;
    db::Decimal b, h, dick;
    QString cser;
    QDate ddatum;  // invalid: no receipt date
    db::Decimal ngew;
    bool lrest = false;
    QString ctext;
    db::Decimal nek, nvk;
};

// One row of the movement journal (lagerbewegungen).
struct Movement {
    qint64 id = 0;
    qint64 nbtdid = 0, nartid = 0, nplatz = 0, nalaid = 0, nadtid = 0, narbid = 0, nteiid = 0;
    db::Decimal nmenge, resmenge;
    QDate dldate, dresdatum;
    QString nlnr, cser, cerror;
    db::Decimal nbreit, nhoch, ndick;
    bool lres = false;
};

// Read as the session's table cursors read, so every value comes typed as the field holds it.
// `where` is program SQL with '?' placeholders; only live rows are read, in key order.
// `lock`: the row stays locked until the transaction ends (PostgreSQL `FOR UPDATE`; SQLite's
// write transaction excludes other writers anyway).
std::optional<Article> loadArticle(db::DataSession& session, qint64 id, bool lock = false);
// The live stock-kept articles of the live positions of a sales document, locked as loadArticle
// locks them, in key order.
std::map<qint64, Article> lockDocumentArticles(db::DataSession& session, qint64 documentId);
// The article whose stock a sales position moves, as SQL over the position's alias: its master
// article, else its own. A position's calculation article is a costing copy of the master and
// keeps no stock of its own, so a delivery note issues the master's stock.
QString salesPositionStockArticle(const QString& alias);
std::vector<Parcel> loadParcels(db::DataSession& session, const QString& where, const QVariantList& params);
std::optional<Parcel> loadParcel(db::DataSession& session, qint64 id);
std::vector<Movement> loadMovements(db::DataSession& session, const QString& where, const QVariantList& params);
bool isLivePlace(db::Database& database, qint64 placeId);

// The live places holding live parcels of an article, as the choice of a posting's place asks
// for them: how many and the smallest, and the same of those holding stock on hand.
struct ArticlePlaces {
    int count = 0;
    qint64 first = 0;
    int stocked = 0;
    qint64 firstStocked = 0;
};
ArticlePlaces articlePlaces(db::Database& database, qint64 articleId);
// The four columns of articlePlaces for the article `articleExpr` names (a column of the
// statement they go into), and their values from the current row from column `at` on.
QString articlePlacesColumns(const QString& articleExpr, const QString& falseLiteral);
ArticlePlaces articlePlacesOf(const QSqlQuery& q, int at);

// First column of the first row of a statement kept prepared (the routines repeat few texts
// very often); an invalid QVariant when there is no row.
QVariant cachedScalar(db::Database& database, const QString& sql, const QVariantList& params);

// A decimal bound into program SQL as `CAST(? AS NUMERIC)`: exact on both engines.
QVariant numericParam(const db::Decimal& number);
db::Decimal toDecimal(const QVariant& stored);

}  // namespace mivo::stock

namespace mivo::stock {
// Exact sums and differences of quantities; an overflow (beyond 38 digits) throws.
db::Decimal plus(const db::Decimal& a, const db::Decimal& b);
db::Decimal minus(const db::Decimal& a, const db::Decimal& b);
}  // namespace mivo::stock

namespace mivo::stock {

// The sales document of a sales position, as far as the stock routines read it.
struct OrderOfPosition {
    qint64 id = 0;
    QString cfaufnr;
    bool llager = false;
    bool lber = false;
    bool lplanok = false;
    bool dnk = false;  // post-costed: auf_dnk set
};
std::optional<OrderOfPosition> orderOfPosition(db::DataSession& session, qint64 positionId);
// A sales document read once for all its positions: its number as stored (also when it is
// deleted; empty when there is no row) and, when it is live, what orderOfPosition answers for
// each of its live positions.
struct DocumentHeader {
    QString cfaufnr;
    std::optional<OrderOfPosition> order;
};
// Read along with other rows: the columns for the document under the alias `o` (joined so
// that a missing row gives NULLs), and the header from the current row from column `at` on.
QString documentHeaderColumns(const QString& falseLiteral);
DocumentHeader documentHeaderOf(db::DataSession& session, const QSqlQuery& q, int at);

// A value bound as the field stores it on the session's engine.
QVariant storedParam(db::DataSession& session, const char* table, const char* field, const db::Value& value);

}  // namespace mivo::stock
