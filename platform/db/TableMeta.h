#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace mivo::db {

// Field types as the schema declares them.
enum class FieldType { Character, Numeric, Integer, Logical, Date, DateTime, Memo, Currency, Double, General };

struct FieldMeta {
    QString name;  // lower-case field name, e.g. "adr_cname"
    FieldType type = FieldType::Character;
    int width = 0;     // C(n): n; N(p,s): p
    int decimals = 0;  // N(p,s): s
    QString caption;   // long caption; empty = none
    QVariant defaultValue;  // default for new rows; invalid = the type's empty value
};

struct TableMeta {
    QString name;       // e.g. "adresse"
    QString prefix;     // e.g. "adr_"
    QString keyField;   // e.g. "adr_nid"; empty for key-less tables
    bool history = true;  // change history written for this table
    std::vector<FieldMeta> fields;

    const FieldMeta* field(const QString& fieldName) const {
        for (const FieldMeta& f : fields)
            if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
                return &f;
        return nullptr;
    }
};

// Where the data engine finds table layouts. The schema subsystem provides the real one;
// tests may provide their own.
class Catalog {
public:
    virtual ~Catalog() = default;
    virtual const TableMeta* table(const QString& name) const = 0;
};

}  // namespace mivo::db
