/*
 * Sets up a test database for the exchange with the accounting package and offers short ways to
 * look into it. SetUp adds the tables to those of the article tenant, and the query helpers then
 * work on the same connection. Results come back as plain text in one form for all engines, so a
 * test can compare them with fixed strings.
 */
#pragma once

#include "tests/articles/ArticleTenant.h"

#include "platform/db/StoredValues.h"

#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

namespace mivo::test {

// The article tenant with the address, payment-term and incoming-invoice tables the exchange
// with the accounting package reads and writes.
class KhkTenant : public ArticleTenant {
protected:
    // The base class must go first, since the tables are created on the connection it opens.
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {QStringLiteral("adresse"), QStringLiteral("kommunikation"), QStringLiteral("anschrift"), QStringLiteral("anrede"),
                                 QStringLiteral("bankvbg"), QStringLiteral("skonto"), QStringLiteral("materf"), QStringLiteral("eingangsrg"),
                                 QStringLiteral("konten"), QStringLiteral("auftrag"), QStringLiteral("bestell"), QStringLiteral("umsatzsteuer"),
                                 // what the article copy of a laser part reads
                                 QStringLiteral("stueckliste"), QStringLiteral("sollzeit"), QStringLiteral("masartikel"), QStringLiteral("artschneid"),
                                 QStringLiteral("merkmale"), QStringLiteral("postexte"), QStringLiteral("kalkpara"), QStringLiteral("artzusatz"),
                                 QStringLiteral("auftragdetail"), QStringLiteral("adtzusatz"), QStringLiteral("zwerte"), QStringLiteral("zpositionen")});
    }

public:
    static QString s(const char* t) { return QString::fromUtf8(t); }
    // Gives one string per record, with the cells joined by a bar.
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        QSqlQuery q = db->exec(sql, params);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Numbers as written, without the column's scale: PostgreSQL hands numerics over as text.
                const bool zahl = v.typeId() != QMetaType::QString || q.record().field(i).metaType().id() != QMetaType::QString;
                // A cell counts as a number only if the value or its column is not text and the
                // content parses, so a text cell "10.00" stays as it is.
                const auto d = db::Decimal::parse(v.toString());
                QString t = zahl && d ? d->toString() : v.toString().trimmed();
                // Zeros are cut only behind a decimal point: 12.500 becomes 12.5 and 3.00 becomes
                // 3, but 100 stays 100.
                if (zahl && d && t.contains(u'.')) {
                    while (t.endsWith(u'0'))
                        t.chop(1);
                    if (t.endsWith(u'.'))
                        t.chop(1);
                }
                cells << t;
            }
            out << cells.join(u'|');
        }
        return out;
    }
    // Rows marked as deleted are left out. The table name goes into the statement as given.
    int count(const QString& table) { return scalar(s("SELECT COUNT(*) FROM \"%1\" WHERE \"row_deleted\" = ").arg(table) + db->falseLiteral()).toInt(); }
};

}  // namespace mivo::test
