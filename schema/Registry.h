#pragma once

#include "platform/db/TableMeta.h"
#include "schema/Migration.h"

#include <QString>
#include <QStringList>
#include <QHash>
#include <QVariant>
#include <deque>
#include <utility>
#include <vector>

namespace mivo::schema {

// One part of an index expression: a plain field, or a function of one field
// (lower year month day isoweek isoyear val empty), numtext(number, text), or deleted().
struct IndexTerm {
    QString func;  // empty for the plain field
    QString field;
    QString field2;
};

struct IndexSpec {
    QString tag;         // lower case; the index is named <table>__<tag>
    QString expression;  // canonical text as declared
    std::vector<IndexTerm> terms;
    bool unique = false;
};

struct FieldSpec {
    db::FieldMeta meta;
    bool change = false;      // an existing column of another width/decimals is altered to this type
    bool createOnly = false;  // only made when the table is created
    bool remove = false;      // dropped when present; not part of the table any more
    bool defaultIsNow = false;  // the default is the current date or time
    QString fill;             // migration filling it once when the column is added
};

enum class SeedPolicy { OnCreate, OnEmpty, EnsureKeys, FromData };

struct SeedSpec {
    SeedPolicy policy = SeedPolicy::OnCreate;
    QString migration;  // may be empty
    MigrationFn fn = nullptr;
    std::vector<std::vector<std::pair<QString, QVariant>>> rows;
};

// OnSeed: runs as part of its seed, when the seed's policy applies. PreStep: every run, before
// the table step inspects the table (for layouts the step cannot repair by itself).
enum class Trigger { OnCreate, OnAdd, Once, EveryRun, OnSeed, PreStep };

struct MigrationSpec {
    QString id;
    Trigger trigger = Trigger::Once;
    QString field;
    QString description;
    MigrationFn fn = nullptr;
};

struct TableSpec {
    QString name;
    QString prefix;
    QString keyField;  // empty: no key
    bool base = false;
    bool history = true;
    QString caption;
    std::vector<FieldSpec> fields;  // live fields first, in declared order (key first); then removed ones
    std::vector<IndexSpec> indexes;
    std::vector<SeedSpec> seeds;
    std::vector<MigrationSpec> migrations;
    QString file;  // declaration file, for messages
    int line = 0;

    const FieldSpec* field(const QString& name) const;
    const IndexSpec* index(const QString& tag) const;
};

// The schema every tenant has: compiled from the declaration files, the same for every
// process. Serves table layouts to the data engine (Catalog), captions (`feldname`), widths
// for the forms, defaults for new rows and the history exclusions.
class Registry : public db::Catalog {
public:
    static const Registry& instance();

    // Table layout without removed fields; nullptr for an unknown table.
    const db::TableMeta* table(const QString& name) const override;
    // A field by its name alone; null when unknown or declared differently in two tables.
    const db::FieldMeta* findField(const QString& fieldName) const override;
    const TableSpec* spec(const QString& name) const;
    const std::deque<TableSpec>& tables() const { return specs_; }

    // Stamp of this registry: changes whenever a declaration changes.
    QString hash() const { return hash_; }

    // The stored caption of a field, or "" when it has none (or is unknown).
    QString caption(const QString& table, const QString& field) const;
    // The width of a C(n) field (0 for other types and unknown fields).
    int width(const QString& table, const QString& field) const;
    // The value a new row gets: the declared default (now for "now"), else the type's empty value.
    QVariant newRowValue(const QString& table, const QString& field) const;
    // Whether changes to the table are written to the change history.
    bool history(const QString& table) const;

    // For tests: a registry built from other data than the compiled one.
    Registry(std::deque<TableSpec> specs, QString hash);

private:
    Registry();
    void buildMetas();

    std::deque<TableSpec> specs_;
    std::deque<db::TableMeta> metas_;
    QHash<QString, int> byName_;  // lower-case table name -> position in specs_ and metas_
    QHash<QString, const db::FieldMeta*> fieldsByName_;  // lower-case field name -> its layout
    QString hash_;
};

// The empty value of a field type as the program sees it (QString, qlonglong, double, bool,
// QDate 0001-01-01, QDateTime 0001-01-01 00:00:00, QByteArray).
QVariant emptyValue(const db::FieldMeta& field);

}  // namespace mivo::schema
