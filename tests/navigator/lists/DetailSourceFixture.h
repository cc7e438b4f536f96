#pragma once

#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/DetailRegistration.h"

#include <QHash>
#include <gtest/gtest.h>

namespace mivo::test {

// A detail-grid case on both engines: a scratch tenant with the named tables, one list row
// (or none) and refreshgrid2 with every registered block, as the program calls it.
class DetailCase : public ::testing::TestWithParam<db::Engine> {
protected:
    using K = navigator::lists::ColumnKind;
    static QString u(const char* s) { return QString::fromUtf8(s); }

    void open(std::initializer_list<const char*> tables) {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        db->setCatalog(&schema::Registry::instance());
        createSchemaTables(*db, tables);
        navigator::lists::registerDetailServices();
    }
    void TearDown() override {
        navigator::lists::setDetailBuilder({});
        navigator::lists::clearDetailBlocks();
    }
    void sql(const char* text, const QVariantList& params = {}) { db->exec(u(text), params); }

    // The list: columns by name (the first the id `interne_id`), one row of values or none.
    void listOf(const QStringList& names, const std::vector<K>& kinds, std::vector<std::vector<QVariant>> rows) {
        list = navigator::lists::ResultSet(names, kinds, 0);
        list.setRows(std::move(rows));
    }
    void listOf(qint64 id) { listOf({u("interne_id")}, {K::Integer}, {{id}}); }

    // The detail grid of the list's first row (or of no row).
    std::optional<navigator::lists::DetailGrid> build(int type) {
        request.db = db.get();
        request.typeCode = type;
        request.list = &list;
        request.row = list.rowCount() > 0 ? 0 : -1;
        if (!request.today.isValid())
            request.today = QDate(2024, 5, 15);
        request.setting = [this](const QString& key, const QString& fallback, const QString&) { return settings.value(key, fallback); };
        return navigator::lists::buildDetail(request);
    }
    std::optional<navigator::lists::DetailGrid> build(int type, qint64 id) {
        listOf(id);
        return build(type);
    }

    static QString shown(const navigator::lists::DetailGrid& g) {
        QStringList out;
        for (const navigator::lists::DetailColumn& c : g.columns)
            out << c.caption;
        return out.join(u'|');
    }
    static QString hidden(const navigator::lists::DetailGrid& g) {
        const QStringList names = g.rows.names();
        return names.mid(names.size() - g.hiddenTail).join(u'|');
    }
    // The cells of a column, "|" between rows; numbers as plain numbers, empty values empty.
    static QString cells(const navigator::lists::DetailGrid& g, const char* column) {
        QStringList out;
        const int c = g.rows.column(u(column));
        if (c < 0)
            return u("<none>");
        for (int r = 0; r < g.rows.rowCount(); ++r) {
            const QVariant& v = g.rows.value(r, c);
            out << (v.isNull() ? QString() : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
        }
        return out.join(u'|');
    }
    static QString footer(const navigator::lists::DetailGrid& g, int button) {
        const auto& f = g.footer[std::size_t(button - 1)];
        return f ? f->simplified() : u("<keep>");
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    navigator::lists::ResultSet list;
    navigator::lists::DetailRequest request;
    QHash<QString, QString> settings;
};

}  // namespace mivo::test
