#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QHash>
#include <memory>
#include <deque>
#include <vector>

namespace mivo::db {

struct CursorLayout;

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

// An index tag: the order and seek key of cursors. `fields` holds the plain fields the
// expression orders by (a composite `f1,f2` gives two); `expression` keeps the declared text.
struct IndexMeta {
    QString tag;
    QStringList fields;
    QString expression;
    bool unique = false;
};

struct TableMeta {
    QString name;       // e.g. "adresse"
    QString prefix;     // e.g. "adr_"
    QString keyField;   // e.g. "adr_nid"; empty for key-less tables
    bool history = true;  // change history written for this table
    std::vector<FieldMeta> fields;
    std::vector<IndexMeta> indexes;
    bool readOnly = false;  // never written through the layer

    const IndexMeta* index(const QString& tag) const {
        for (const IndexMeta& i : indexes)
            if (i.tag.compare(tag, Qt::CaseInsensitive) == 0)
                return &i;
        return nullptr;
    }

    const FieldMeta* field(const QString& fieldName) const {
        const int i = fieldIndex(fieldName);
        return i < 0 ? nullptr : &fields[std::size_t(i)];
    }
    // The place of a field in `fields` by its name, ignoring case; -1 when absent. Wide tables
    // are looked up by name for every value written, so an index of the names is built on
    // first use, and again once `fields` was replaced or resized.
    int fieldIndex(const QString& fieldName) const;
    // The field's name in capitals, as change texts show it; kept with the name index.
    const QString& upperName(std::size_t index) const;

    // The name index fieldIndex() keeps (not part of the layout).
    struct NameIndex {
        const FieldMeta* data = nullptr;
        std::size_t size = 0;
        QHash<QString, int> byName;  // lower-case names
        QStringList upper;           // the names in capitals, in field order
    };
    const NameIndex& nameIndex() const;
    mutable std::shared_ptr<const NameIndex> nameIndex_;
    // What every table cursor on these fields shares (Cursor.cpp), set up on the first open.
    mutable std::shared_ptr<const CursorLayout> cursorLayout_;
};

// Where the data engine finds table layouts. The schema subsystem provides the real one;
// tests may provide their own.
class Catalog {
public:
    virtual ~Catalog() = default;
    virtual const TableMeta* table(const QString& name) const = 0;
    // A field by its name alone, for typing the columns of queries (SQLite stores dates as
    // text; the layout tells they are dates). Null when unknown or not unique enough.
    virtual const FieldMeta* findField(const QString& fieldName) const {
        (void)fieldName;
        return nullptr;
    }
};

// A catalog held in memory: for tests, local tools and tables built at run time.
class MemoryCatalog : public Catalog {
public:
    void add(TableMeta table) { tables_.push_back(std::move(table)); }
    const TableMeta* table(const QString& name) const override {
        for (const TableMeta& t : tables_)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }

    const FieldMeta* findField(const QString& fieldName) const override {
        for (const TableMeta& t : tables_)
            if (const FieldMeta* f = t.field(fieldName))
                return f;
        return nullptr;
    }

private:
    std::deque<TableMeta> tables_;  // stable addresses: cursors keep pointers
};

}  // namespace mivo::db
