/*
 * Fills a database with addresses, sales documents, their positions and their folders, and offers
 * the query helpers that benchmarks run on it. Rows are computed in SQL from their number i,
 * without random values, so the same sizes give the same data. generate() creates the tables,
 * loads them, then adds the indexes and statistics; definition() returns the same tables and
 * indexes as text. folderOrders() sets the size of the three large folders both for the loading
 * and for the count in filings(), so the two agree.
 */
#include "bench/support/SalesTenant.h"

#include "bench/support/BenchSupport.h"
#include "schema/Ddl.h"
#include "schema/Fields.h"
#include "schema/Registry.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace mivo::bench::sales {

namespace {

// The result is dereferenced directly, so the name must be known to the registry; the callers here
// pass names from tables().
const schema::TableSpec& spec(const QString& table) { return *schema::Registry::instance().spec(table); }

bool pg(db::Database& db) { return db.engine() == db::Engine::PostgreSQL; }

// `days` is an SQL expression and must not be negative, because the SQLite form puts a plus sign
// before it. 5 days give 2020-01-06 on both engines.
QString date(db::Database& db, const QString& days) {
    return pg(db) ? QStringLiteral("(DATE '2020-01-01' + (%1)::int)").arg(days)
                  : QStringLiteral("date('2020-01-01', '+' || (%1) || ' days')").arg(days);
}
// PostgreSQL gets a boolean, SQLite a number: for i = 18 the condition i % 9 = 0 becomes true or
// 1.
QString flag(db::Database& db, const QString& cond) {
    return pg(db) ? QStringLiteral("(%1)").arg(cond) : QStringLiteral("((%1) * 1)").arg(cond);
}

// One of `words` picked by `index` (an SQL expression over i): fixture text with umlauts, so that
// a sort in the German collation has something to do.
QString pick(std::initializer_list<const char*> words, const QString& index) {
    // The words go between single quotes as they are, so they must not contain an apostrophe.
    QString cases;
    int n = 0;
    for (const char* w : words)
        cases += QStringLiteral(" WHEN %1 THEN '%2'").arg(n++).arg(QString::fromUtf8(w));
    // The doubled %% stays in the result, and the caller has to replace it by a single % after its
    // last arg(). With 24 words and index i * 7, row 1 takes word 7, counted from 0.
    return QStringLiteral("(CASE (%1) %% %2%3 END)").arg(index).arg(n).arg(cases);
}

// The multipliers 7, 11, 13 and 3 share no factor with the lengths of their lists (24, 13, 18 and
// 8), so all words come up and neighbouring rows differ. The postcode is 10000 plus a remainder
// below 89999, which keeps it at five digits: row 1 gets 10037.
void addresses(db::Database& db, int count) {
    const QString name = pick({"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Schulz",
                               "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf", "Schröder", "Neumann",
                               "Zimmermann", "Krüger", "Köhler", "König", "Öztürk", "Ähren"},
                              QStringLiteral("i * 7"));
    const QString first = pick({"Anna", "Bernd", "Claudia", "Dieter", "Eva", "Jürgen", "Karin", "Jörg", "Björn", "Sören",
                                "Änne", "Ömer", "Zoë"},
                               QStringLiteral("i * 11"));
    const QString town = pick({"Berlin", "Hamburg", "München", "Köln", "Frankfurt am Main", "Düsseldorf", "Nürnberg",
                               "Münster", "Mönchengladbach", "Saarbrücken", "Osnabrück", "Lübeck", "Aachen", "Essen",
                               "Übach-Palenberg", "Zwickau", "Ölbronn", "Ärzen"},
                              QStringLiteral("i * 13"));
    const QString street = pick({"Hauptstraße", "Schulstraße", "Gartenweg", "Bahnhofstraße", "Am Mühlbach", "Übergasse",
                                 "Lindenallee", "Kirchgasse"},
                                QStringLiteral("i * 3"));
    insertSeries(db,
                 QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma, adr_cname, adr_cvname, adr_cstrasse, "
                                "adr_cplz, adr_cort, adr_ctel1)"),
                 QStringLiteral("i, 'KUNDE ' || (i * 7919 %% 100000), 'Firma ' || i, %1, %2, %3 || ' ' || (1 + i %% 180), "
                                "'' || (10000 + i * 37 %% 89999), %4, '0' || (200 + i %% 700) || '/' || (100000 + i * 7919 %% 899999)")
                     .arg(name, first, street, town)
                     .replace(QStringLiteral("%%"), QStringLiteral("%")),
                 count);
}

void documents(db::Database& db, const Sizes& sizes) {
    // The count is 64 bits wide, so the product with the positions per document below is computed
    // in 64 bits too.
    const qint64 n = sizes.documents;
    // Fifty persons cover the numbers the documents refer to, 1 + i % 50 and 1 + i % 37. The
    // address number is likewise a remainder plus 1, so it stays between 1 and the number of
    // addresses, which must not be 0.
    insertSeries(db, QStringLiteral("INSERT INTO person (per_nid, per_cname)"), QStringLiteral("i, 'Bearbeiter ' || i"), 50);
    // Three in four documents are orders; the rest offers, invoices, delivery notes.
    insertSeries(db,
                 QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_cbetreff, auf_deing, "
                                "auf_dldate, auf_nbearb, auf_nerstuser, auf_nwertv, auf_lber, auf_lab)"),
                 QStringLiteral("i, CASE WHEN i %% 4 = 0 THEN 10 + (i / 4) %% 5 ELSE 11 END, 'AU-' || i, 1 + i * 31 %% %1, "
                                "'Betreff ' || (i %% 977), %2, %3, 1 + i %% 50, 1 + i %% 37, (i %% 1000) * 1.25, %4, %5")
                     .arg(sizes.addresses)
                     .arg(date(db, QStringLiteral("i %% 1500")), date(db, QStringLiteral("i %% 1500 + 20")),
                          flag(db, QStringLiteral("i %% 9 = 0")), flag(db, QStringLiteral("i %% 2 = 0")))
                     .replace(QStringLiteral("%%"), QStringLiteral("%")),
                 n);
    // A single % is right here and in the next statement, since neither text goes through the
    // replacement used above.
    insertSeries(db, QStringLiteral("INSERT INTO auftragzusatz (afz_nid, afz_naufid, afz_cfeld1)"),
                 QStringLiteral("i, i, 'Feld ' || (i % 13)"), n);
    // Rows 6 to 10 belong to document 2, as (i + 4) / 5 is a whole-number division, and get the
    // positions 2, 3, 4, 5 and 1. The fixed 5 has to agree with kPositionsPerDocument, or rows
    // would point past the last document or leave some without positions.
    insertSeries(db, QStringLiteral("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_cprodukt)"),
                 QStringLiteral("i, (i + 4) / 5, '' || (i % 5 + 1), i % 17 + 1, 'Teil ' || (i % 5000)"), n * kPositionsPerDocument);
}

void folders(db::Database& db, const Sizes& sizes) {
    const qint64 n = sizes.documents;
    insertSeries(db, QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext, kat_ckey)"),
                 QStringLiteral("i, 11, 'Ordner ' || i, '' || i"), kFolders);
    for (qint64 f : {kFolder1k, kFolder10k, kFolder100k})
        db.exec(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext, kat_ckey) VALUES (?, 11, ?, ?)"),
                {f, QStringLiteral("Bench %1").arg(f), QString::number(f)});
    // Files each document once, in one of the folders 1 to 2000, so kFolders must not be below
    // 2000. Document 1 lands in folder 8.
    insertSeries(db, QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus)"),
                 QStringLiteral("i, i, 1 + i * 7 % 2000, 11"), n);
    // The first 1k, 10k and 100k orders (ids not divisible by 4) in their folders.
    qint64 link = n + 1;
    // `link` moves on by the rows just written, so the three blocks of keys overlap neither each
    // other nor the filings 1 to n. The order number i + (i - 1) / 3 turns 1, 2, 3, 4 into 1, 2,
    // 3, 5. The blocks all start at order 1, so the low orders are in all three folders besides
    // their ordinary one.
    for (auto [folder, count] : {std::pair{kFolder1k, 1000}, std::pair{kFolder10k, 10000}, std::pair{kFolder100k, 100000}}) {
        const qint64 orders = folderOrders(sizes, count);
        insertSeries(db, QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus)"),
                     QStringLiteral("%1 + i, i + (i - 1) / 3, %2, 11").arg(link).arg(folder), orders);
        link += orders;
    }
}

}  // namespace

// The cap of three quarters keeps the order numbers in folders() within the documents. With 20,000
// documents the folders hold 1,000, 10,000 and 15,000 orders.
qint64 folderOrders(const Sizes& sizes, int count) { return std::min<qint64>(count, sizes.documents * 3 / 4); }

// Must match the rows folders() writes to katzuordnung: one per document plus the three large
// folders, so 46,000 for 20,000 documents.
qint64 filings(const Sizes& sizes) {
    return sizes.documents + folderOrders(sizes, 1000) + folderOrders(sizes, 10000) + folderOrders(sizes, 100000);
}

// generate() and definition() both follow this list. auftragsarten, adtzusatz and aufgaben are
// created but get no rows from the loading functions here.
const QStringList& tables() {
    static const QStringList t{QStringLiteral("auftrag"),      QStringLiteral("adresse"),    QStringLiteral("auftragzusatz"),
                               QStringLiteral("auftragsarten"), QStringLiteral("person"),     QStringLiteral("auftragdetail"),
                               QStringLiteral("adtzusatz"),     QStringLiteral("katzuordnung"), QStringLiteral("kategorien"),
                               QStringLiteral("aufgaben")};
    return t;
}

QString definition(db::Engine engine) {
    QStringList ddl;
    for (const QString& table : tables())
        ddl << schema::ddl::createTable(engine, spec(table));
    for (const QString& table : tables())
        for (const schema::IndexSpec& index : spec(table).indexes)
            ddl << schema::ddl::createIndex(engine, spec(table), index);
    // The separator stands between statements, so the last one ends without a semicolon.
    return ddl.join(QStringLiteral(";\n"));
}

// Expects a database without these tables. Creation, rows and indexes are committed together at
// the end.
void generate(db::Database& db, const Sizes& sizes) {
    db::Transaction tx(db);
    for (const QString& table : tables())
        db.exec(schema::ddl::createTable(db.engine(), spec(table)));
    addresses(db, sizes.addresses);
    documents(db, sizes);
    folders(db, sizes);
    // Indexes come after the rows, so that each is built once over the full table instead of being
    // updated with every insert.
    for (const QString& table : tables())
        for (const schema::IndexSpec& index : spec(table).indexes)
            db.exec(schema::ddl::createIndex(db.engine(), spec(table), index));
    tx.commit();
    // Gives the query planner statistics on the new rows; without them it would choose its plans
    // for freshly filled tables by default assumptions.
    db.exec(QStringLiteral("ANALYZE"));
}

int readQuery(db::Database& db, const navigator::lists::Sql& sql) {
    QSqlQuery q(db.handle());
    // Has to be set before the query runs. Qt then need not keep rows already passed, so a long
    // list does not add up in memory.
    q.setForwardOnly(true);
    q.prepare(sql.text);
    for (const QVariant& v : sql.params)
        q.addBindValue(v);
    q.exec();
    // Asked once before the loop, because record() builds a description of the columns on each
    // call.
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        // Each value is fetched and handed to DoNotOptimize, so that the cost of reading the
        // columns is part of the measurement and cannot be optimised away.
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

// The request keeps a pointer to `db`, so the connection must outlive it. Type code 11 is the
// status that the filter below asks for.
navigator::lists::ListRequest orderList(db::Database& db, qint64 folder) {
    navigator::lists::ListRequest r;
    r.db = &db;
    r.typeCode = 11;
    r.nodeKey = QStringLiteral("AUF");
    r.registryKey = r.nodeKey;
    r.table = QStringLiteral("auftrag");
    r.idField = fields::auftrag::auf_nid;
    r.registryFilter = QStringLiteral("auf_nstatus = 11");
    r.folderId = folder;
    // Folder 0 stands for no folder: the marked set then stays as the request was created.
    if (folder != 0)
        r.folders.marked = {folder};
    // A fixed day keeps the request the same on each run. It lies after the generated dates, which
    // end 1,519 days after 2020-01-01, in February 2024.
    r.date = QDate(2024, 5, 1);
    return r;
}

}  // namespace mivo::bench::sales
