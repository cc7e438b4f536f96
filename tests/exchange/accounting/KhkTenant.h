#pragma once

#include "tests/articles/ArticleTenant.h"

#include "platform/db/StoredValues.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::test {

// The article tenant with the address, payment-term and incoming-invoice tables the exchange
// with the accounting package reads and writes.
class KhkTenant : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {QStringLiteral("adresse"), QStringLiteral("kommunikation"), QStringLiteral("anschrift"), QStringLiteral("anrede"),
                                 QStringLiteral("bankvbg"), QStringLiteral("skonto"), QStringLiteral("materf"), QStringLiteral("eingangsrg"),
                                 QStringLiteral("konten"), QStringLiteral("auftrag"), QStringLiteral("bestell"), QStringLiteral("umsatzsteuer")});
    }

public:
    static QString s(const char* t) { return QString::fromUtf8(t); }
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        QSqlQuery q = db->exec(sql, params);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                const auto d = db::Decimal::parse(v.toString());
                cells << (v.typeId() != QMetaType::QString && d ? d->toString() : v.toString().trimmed());
            }
            out << cells.join(u'|');
        }
        return out;
    }
    int count(const QString& table) { return scalar(s("SELECT COUNT(*) FROM \"%1\" WHERE \"row_deleted\" = ").arg(table) + db->falseLiteral()).toInt(); }
};

}  // namespace mivo::test
