/*
 * Builds table descriptions and the three sample tables that the engine tests share. field and
 * tableMeta put one description together, the FixtureCatalog constructor registers three of them,
 * and createAll turns them into real tables. FixtureDbTest calls createAll first and then sets the
 * catalog on the connection.
 */
#pragma once

// Small table layouts for data-engine tests, laid out by the storage conventions.

#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "platform/db/TableMeta.h"

#include <initializer_list>

namespace mivo::test {

inline db::FieldMeta field(const char* name, db::FieldType type, int width = 0, int decimals = 0,
                           QVariant defaultValue = {}) {
    db::FieldMeta f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    f.defaultValue = std::move(defaultValue);
    return f;
}

// The key field is made here: prefix "adr_" gives "adr_nid", an Integer put in front of the
// others. Callers must not list it themselves, and their first field ends up at index 1.
inline db::TableMeta tableMeta(const char* name, const char* prefix, std::vector<db::FieldMeta> fields,
                           std::vector<db::IndexMeta> indexes = {}) {
    db::TableMeta t;
    t.name = QString::fromUtf8(name);
    t.prefix = QString::fromUtf8(prefix);
    t.keyField = t.prefix + QStringLiteral("nid");
    // The UTF-8 temporary lives until the end of this statement, and field has copied it into a
    // QString by then.
    fields.insert(fields.begin(), field((t.keyField).toUtf8().constData(), db::FieldType::Integer));
    t.fields = std::move(fields);
    t.indexes = std::move(indexes);
    return t;
}

using db::FieldType;

// adresse: one field of every type; auftrag/auftragpos: a header with its positions.
class FixtureCatalog : public db::MemoryCatalog {
public:
    FixtureCatalog() {
        add(tableMeta("adresse", "adr_",
                  {field("adr_cname", FieldType::Character, 10), field("adr_nbetrag", FieldType::Numeric, 8, 2),
                   field("adr_nmenge", FieldType::Numeric, 5, 0), field("adr_ianzahl", FieldType::Integer),
                   field("adr_ypreis", FieldType::Currency), field("adr_bwert", FieldType::Double),
                   field("adr_lakt", FieldType::Logical), field("adr_dgeb", FieldType::Date),
                   field("adr_tzeit", FieldType::DateTime), field("adr_mnotiz", FieldType::Memo),
                   field("adr_gbild", FieldType::General),
                   field("adr_cort", FieldType::Character, 20, 0, QStringLiteral("Berlin"))},
                  {{QStringLiteral("cname"), {QStringLiteral("adr_cname")}, QStringLiteral("adr_cname"), false}}));
        // auf_dlaen2 stands before auf_dlaen, so code that matched names by their beginning would
        // hit the wrong field first.
        add(tableMeta("auftrag", "auf_",
                  {field("auf_cnummer", FieldType::Character, 12), field("auf_nsumme", FieldType::Numeric, 12, 2),
                   field("auf_dlaen2", FieldType::DateTime), field("auf_nuser", FieldType::Numeric, 6),
                   field("auf_dlaen", FieldType::DateTime)}));
        add(tableMeta("auftragpos", "apo_",
                  {field("apo_naufid", FieldType::Integer), field("apo_npos", FieldType::Integer),
                   field("apo_ctext", FieldType::Character, 40), field("apo_nmenge", FieldType::Numeric, 10, 3)},
                  {{QStringLiteral("pos"), {QStringLiteral("apo_naufid"), QStringLiteral("apo_npos")},
                    QStringLiteral("apo_naufid,apo_npos"), true}}));
    }

    void createAll(db::Database& db) const {
        // A table added in the constructor needs its name here too, or the catalog knows a table
        // the database lacks. The lookup result is dereferenced unchecked, so each name must match
        // one registered above.
        for (const char* name : {"adresse", "auftrag", "auftragpos"})
            db::createTableFromMeta(db, *table(QString::fromUtf8(name)));
    }
    using db::MemoryCatalog::table;
};

}  // namespace mivo::test
