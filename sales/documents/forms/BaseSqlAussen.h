#pragma once

#include "sales/documents/editor/VelmoraProjekt.h"
#include "ui/base/BaseSql.h"

namespace mivo::sales::forms {

// The outside production database as the program reaches it: the ODBC class of the form base
// classes behind the document's outside-connection interface.
class BaseSqlAussen : public AussenSql {
public:
    explicit BaseSqlAussen(db::DataSession& session) : sql_(session) {}
    bool setCdsn(const QString& dsn) override { return sql_.setCdsn(dsn); }
    bool exec(const QString& statement, const QVariantHash& variables, const QString& cursor) override {
        return sql_.exec(statement, variables, cursor);
    }
    void disconnect() override { sql_.disconnect(); }
    int ncount() const override { return sql_.ncount; }
    QString lasterror() const override { return sql_.lasterror; }
    bool begin() override { return sql_.begin(); }
    bool commit() override { return sql_.commit(); }
    void rollback() override { sql_.rollback(); }

private:
    ui::BaseSql sql_;
};

}  // namespace mivo::sales::forms
