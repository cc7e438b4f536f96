#pragma once

// The rows eight workstations save at once (the save worker and its test share them).
#include "platform/db/TableMeta.h"
#include "tests/platform/db/DbFixtures.h"

namespace mivo::test::saveworker {

constexpr int kWorkers = 8;
constexpr int kRows = 2;  // every worker saves every row: the most contention
inline const QString kTable = QStringLiteral("werkstueck");
inline const QString kShared = QStringLiteral("wst_nsum");  // every worker counts it in its saves
inline const QString kAdded = QStringLiteral("wst_nadd");   // every worker adds to it in SQL

// Each worker counts its own field up; nobody else changes it.
inline QString ownField(int worker) { return QStringLiteral("wst_n%1").arg(worker); }

inline db::TableMeta table() {
    std::vector<db::FieldMeta> fields;
    std::vector<QByteArray> names;
    for (int w = 0; w < kWorkers; ++w)
        names.push_back(ownField(w).toUtf8());
    for (const QByteArray& n : names)
        fields.push_back(test::field(n.constData(), db::FieldType::Numeric, 10));
    fields.push_back(test::field("wst_nsum", db::FieldType::Numeric, 10));
    fields.push_back(test::field("wst_nadd", db::FieldType::Numeric, 10));
    fields.push_back(test::field("wst_dlaen2", db::FieldType::DateTime));
    fields.push_back(test::field("wst_nuser", db::FieldType::Numeric, 6));
    fields.push_back(test::field("wst_dlaen", db::FieldType::DateTime));
    db::TableMeta t = test::tableMeta("werkstueck", "wst_", std::move(fields));
    t.history = false;
    return t;
}

}  // namespace mivo::test::saveworker
