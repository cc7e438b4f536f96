#include "schema/Registry.h"

#include "schema/RegistryData.h"

#include <QDate>
#include <QDateTime>

namespace mivo::schema {

namespace {

QVariant convertValue(const def::Value& v, db::FieldType type) {
    const QString text = QString::fromUtf8(v.text);
    switch (v.kind) {
    case def::ValueKind::None:
    case def::ValueKind::Now:
        return {};
    case def::ValueKind::Text:
        return text;
    case def::ValueKind::Logical:
        return text == QLatin1String("1");
    case def::ValueKind::Date:
        if (type == db::FieldType::DateTime)
            return QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        return QDate::fromString(text, Qt::ISODate);
    case def::ValueKind::DateTime:
        return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case def::ValueKind::Number:
        break;
    }
    if (type == db::FieldType::Integer || type == db::FieldType::Logical)
        return text.toLongLong();
    if (type == db::FieldType::Numeric && !text.contains(QLatin1Char('.')))
        return text.toLongLong();
    return text.toDouble();
}

Trigger convertTrigger(def::Trigger t) {
    switch (t) {
    case def::Trigger::OnCreate: return Trigger::OnCreate;
    case def::Trigger::OnAdd: return Trigger::OnAdd;
    case def::Trigger::Once: return Trigger::Once;
    case def::Trigger::EveryRun: return Trigger::EveryRun;
    case def::Trigger::PreStep: return Trigger::PreStep;
    default: return Trigger::OnSeed;
    }
}

std::deque<TableSpec> compiledSpecs() {
    std::deque<TableSpec> out;
    for (int ti = 0; ti < def::kTableCount; ++ti) {
        const def::Table& t = def::kTables[ti];
        TableSpec s;
        s.name = QString::fromUtf8(t.name);
        s.prefix = QString::fromUtf8(t.prefix);
        s.keyField = QString::fromUtf8(t.key);
        s.base = t.base;
        s.history = t.history;
        s.caption = t.caption ? QString::fromUtf8(t.caption) : QString();
        s.file = QString::fromUtf8(t.file);
        s.line = t.line;
        std::vector<FieldSpec> removed;
        for (int fi = 0; fi < t.fieldCount; ++fi) {
            const def::Field& f = t.fields[fi];
            FieldSpec fs;
            fs.meta.name = QString::fromUtf8(f.name);
            fs.meta.type = f.type;
            fs.meta.width = f.width;
            fs.meta.decimals = f.decimals;
            fs.meta.caption = f.caption ? QString::fromUtf8(f.caption) : QString();
            fs.meta.defaultValue = convertValue(f.defaultValue, f.type);
            fs.defaultIsNow = f.defaultValue.kind == def::ValueKind::Now;
            fs.change = f.flags & def::Change;
            fs.createOnly = f.flags & def::CreateOnly;
            fs.remove = f.flags & def::Remove;
            fs.fill = f.fill ? QString::fromUtf8(f.fill) : QString();
            (fs.remove ? removed : s.fields).push_back(fs);
        }
        s.fields.insert(s.fields.end(), removed.begin(), removed.end());
        for (int ii = 0; ii < t.indexCount; ++ii) {
            const def::Index& ix = t.indexes[ii];
            IndexSpec is;
            is.tag = QString::fromUtf8(ix.tag);
            is.expression = QString::fromUtf8(ix.expression);
            is.unique = ix.unique;
            for (int k = 0; k < ix.termCount; ++k)
                is.terms.push_back({QString::fromUtf8(ix.terms[k].func), QString::fromUtf8(ix.terms[k].field),
                                    QString::fromUtf8(ix.terms[k].field2)});
            s.indexes.push_back(is);
        }
        for (int si = 0; si < t.seedCount; ++si) {
            const def::Seed& sd = t.seeds[si];
            SeedSpec ss;
            ss.policy = static_cast<SeedPolicy>(sd.policy);
            ss.migration = sd.migration ? QString::fromUtf8(sd.migration) : QString();
            ss.fn = sd.fn;
            for (int r = 0; r < sd.rowCount; ++r) {
                std::vector<std::pair<QString, QVariant>> row;
                for (int v = 0; v < sd.rows[r].count; ++v) {
                    const def::SeedValue& sv = sd.rows[r].values[v];
                    const QString fname = QString::fromUtf8(sv.field);
                    db::FieldType type = db::FieldType::Character;
                    for (const FieldSpec& fs : s.fields)
                        if (fs.meta.name == fname)
                            type = fs.meta.type;
                    row.emplace_back(fname, convertValue(sv.value, type));
                }
                ss.rows.push_back(row);
            }
            s.seeds.push_back(ss);
        }
        for (int mi = 0; mi < t.migrationCount; ++mi) {
            const def::Migration& m = t.migrations[mi];
            s.migrations.push_back({QString::fromUtf8(m.id), convertTrigger(m.trigger), QString::fromUtf8(m.field),
                                    QString::fromUtf8(m.description), m.fn});
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

const FieldSpec* TableSpec::field(const QString& name) const {
    for (const FieldSpec& f : fields)
        if (f.meta.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IndexSpec* TableSpec::index(const QString& tag) const {
    for (const IndexSpec& i : indexes)
        if (i.tag.compare(tag, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QVariant emptyValue(const db::FieldMeta& field) {
    switch (field.type) {
    case db::FieldType::Character:
    case db::FieldType::Memo:
        return QString();
    case db::FieldType::Integer:
        return qlonglong(0);
    case db::FieldType::Numeric:
        return field.decimals == 0 ? QVariant(qlonglong(0)) : QVariant(0.0);
    case db::FieldType::Currency:
    case db::FieldType::Double:
        return 0.0;
    case db::FieldType::Logical:
        return false;
    case db::FieldType::Date:
        return QDate(1, 1, 1);
    case db::FieldType::DateTime:
        return QDateTime(QDate(1, 1, 1), QTime(0, 0));
    case db::FieldType::General:
        return QByteArray();
    }
    return {};
}

const Registry& Registry::instance() {
    static const Registry registry;
    return registry;
}

Registry::Registry() : specs_(compiledSpecs()), hash_(QString::fromLatin1(def::kRegistryHash)) { buildMetas(); }

Registry::Registry(std::deque<TableSpec> specs, QString hash) : specs_(std::move(specs)), hash_(std::move(hash)) {
    buildMetas();
}

void Registry::buildMetas() {
    for (const TableSpec& s : specs_) {
        byName_.insert(s.name.toLower(), int(metas_.size()));
        db::TableMeta m;
        m.name = s.name;
        m.prefix = s.prefix;
        m.keyField = s.keyField;
        m.history = s.history;
        for (const FieldSpec& f : s.fields)
            if (!f.remove)
                m.fields.push_back(f.meta);
        for (const IndexSpec& i : s.indexes) {
            db::IndexMeta im;
            im.tag = i.tag;
            im.expression = i.expression;
            im.unique = i.unique;
            for (const IndexTerm& t : i.terms) {
                if (!t.field.isEmpty())
                    im.fields << t.field;
                if (!t.field2.isEmpty())
                    im.fields << t.field2;
            }
            m.indexes.push_back(im);
        }
        metas_.push_back(std::move(m));
    }
    // Field names shared by tables of another layout (shared prefixes) type no column.
    for (const db::TableMeta& m : metas_)
        for (const db::FieldMeta& f : m.fields) {
            const QString key = f.name.toLower();
            const auto it = fieldsByName_.constFind(key);
            if (it == fieldsByName_.constEnd())
                fieldsByName_.insert(key, &f);
            else if (it.value() && (it.value()->type != f.type || it.value()->width != f.width ||
                                    it.value()->decimals != f.decimals))
                fieldsByName_.insert(key, nullptr);
        }
}

const db::FieldMeta* Registry::findField(const QString& fieldName) const {
    return fieldsByName_.value(fieldName.toLower(), nullptr);
}

const TableSpec* Registry::spec(const QString& name) const {
    const auto it = byName_.constFind(name.toLower());
    return it == byName_.constEnd() ? nullptr : &specs_[it.value()];
}

const db::TableMeta* Registry::table(const QString& name) const {
    const auto it = byName_.constFind(name.toLower());
    return it == byName_.constEnd() ? nullptr : &metas_[it.value()];
}

QString Registry::caption(const QString& table, const QString& field) const {
    const db::TableMeta* t = this->table(table);
    const db::FieldMeta* f = t ? t->field(field) : nullptr;
    return f ? f->caption : QString();
}

int Registry::width(const QString& table, const QString& field) const {
    const db::TableMeta* t = this->table(table);
    const db::FieldMeta* f = t ? t->field(field) : nullptr;
    return f && f->type == db::FieldType::Character ? f->width : 0;
}

QVariant Registry::newRowValue(const QString& table, const QString& field) const {
    const TableSpec* t = spec(table);
    const FieldSpec* f = t ? t->field(field) : nullptr;
    if (!f || f->remove)
        return {};
    if (f->defaultIsNow) {
        const QDateTime now = QDateTime::currentDateTime();
        return f->meta.type == db::FieldType::Date ? QVariant(now.date())
                                                   : QVariant(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    }
    return f->meta.defaultValue.isValid() ? f->meta.defaultValue : emptyValue(f->meta);
}

bool Registry::history(const QString& table) const {
    const TableSpec* t = spec(table);
    return t ? t->history : false;
}

}  // namespace mivo::schema
