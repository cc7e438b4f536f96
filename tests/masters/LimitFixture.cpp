/*
 * Sets up a scratch database with three tables and fills it row by row for credit-limit tests.
 * LimitTenant owns the database, and LimitDocuments writes through its own session on a database
 * handed in by reference, which must outlive it. Rows are built from the top down: the id
 * address() returns goes into document(), and that id into position().
 */
#include "tests/masters/LimitFixture.h"

#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

namespace mivo::test::limits {

namespace F = mivo::fields;
namespace A = F::adresse;
namespace O = F::auftrag;
namespace D = F::auftragdetail;

namespace {
QString name(const char* field) { return QString::fromLatin1(field); }
const char* const kTables[] = {A::kTable, O::kTable, D::kTable};
}  // namespace

db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// scratch_ is declared before db_, so it exists when connect() runs and is destroyed only after
// the connection.
LimitTenant::LimitTenant(db::Engine engine) : scratch_(engine), db_(scratch_.connect()) {
    createSchemaTables(*db_, {A::kTable, O::kTable, D::kTable});
}

void LimitTenant::clear() {
    for (const char* table : kTables)
        db_->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(name(table))));
}

QString LimitTenant::state() {
    QString out;
    for (const char* table : kTables) {
        // SUM over no rows is NULL and would blank the joined text, so COALESCE makes an empty
        // table read "0/0". Two rows with row_version 1 and 2 read "2/3".
        const QVariant rows = db_->scalar(QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(\"row_version\"), 0) FROM %1")
                                              .arg(db::Database::quote(name(table))));
        out += name(table) + QLatin1Char(' ') + rows.toString() + QLatin1Char(';');
    }
    return out;
}

qint64 LimitDocuments::address(double limit, const QDate& until, bool noCheck) {
    QVariantMap v{{name(A::adr_nlimit), limit}, {name(A::adr_llimit), noCheck}, {name(A::adr_cname), QStringLiteral("Kunde")}};
    // The default date is invalid and leaves adr_dlimit out of the insert altogether.
    if (until.isValid())
        v.insert(name(A::adr_dlimit), until);
    return session_.insertRow(name(A::kTable), v);
}

qint64 LimitDocuments::document(qint64 address, int kind, double value, const QVariantMap& more) {
    QVariantMap v{{name(O::auf_nadrid), address}, {name(O::auf_nstatus), kind}, {name(O::auf_nwertv), value}};
    // Merged last, so an entry in `more` replaces a header field of the same name set above.
    v.insert(more);
    return session_.insertRow(name(O::kTable), v);
}

qint64 LimitDocuments::position(qint64 document, double qty, double price, qint64 source, const QVariantMap& more) {
    QVariantMap v{{name(D::adt_naufid), document},
                  {name(D::adt_nmenge), qty},
                  {name(D::adt_nvk), price},
                  {name(D::adt_nadtid2), source},
                  {name(D::adt_npos), QStringLiteral("01")}};
    v.insert(more);
    return session_.insertRow(name(D::kTable), v);
}

}  // namespace mivo::test::limits
