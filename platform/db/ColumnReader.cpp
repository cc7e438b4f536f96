#include "platform/db/ColumnReader.h"
#include "platform/db/Database.h"

#include <cstring>
#include <type_traits>

namespace mivo::db {

bool sameStored(const QVariant& a, const QVariant& b) {
    const int type = a.typeId();
    if (type != b.typeId())
        return false;
    // The null mark directly: isNull() asks the type's interface on every call. The engines'
    // values are never pointers, the one case where isNull() says more.
    const bool aNull = a.data_ptr().is_null, bNull = b.data_ptr().is_null;
    if (aNull || bNull)
        return aNull == bNull;
    const auto same = [&](auto* kind) {
        using T = std::remove_pointer_t<decltype(kind)>;
        return *static_cast<const T*>(a.constData()) == *static_cast<const T*>(b.constData());
    };
    switch (type) {
    case QMetaType::QString:
        return same(static_cast<QString*>(nullptr));
    case QMetaType::LongLong:
        return same(static_cast<qlonglong*>(nullptr));
    case QMetaType::Int:
        return same(static_cast<int*>(nullptr));
    case QMetaType::Bool:
        return same(static_cast<bool*>(nullptr));
    case QMetaType::ULongLong:
        return same(static_cast<qulonglong*>(nullptr));
    case QMetaType::UInt:
        return same(static_cast<uint*>(nullptr));
    case QMetaType::Double: {
        const double x = *static_cast<const double*>(a.constData()), y = *static_cast<const double*>(b.constData());
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
        return false;  // dates, blobs and the rest are converted every time
    }
}

Value columnValue(const FieldMeta& f, const QVariant& stored, bool keepNulls) {
    return keepNulls && stored.isNull() ? Value::null(f.type) : fromStorage(f, stored);
}

ColumnReader::ColumnReader(const std::vector<FieldMeta>& fields, bool keepNulls)
    : fields_(fields), keepNulls_(keepNulls) {}

void ColumnReader::read(const QSqlQuery& query, std::vector<Value>& out) {
    const std::size_t n = fields_.size();
    const bool first = stored_.empty();
    if (first) {
        stored_.resize(n);
        values_.resize(n);
    }
    for (std::size_t i = 0; i < n; ++i) {
        QVariant v = query.value(int(i));
        if (first || !sameStored(v, stored_[i])) {
            values_[i] = columnValue(fields_[i], v, keepNulls_);
            stored_[i] = std::move(v);
        }
        out.push_back(values_[i]);
    }
}

QString readColumn(Engine engine, const FieldMeta& f) {
    const QString q = Database::quote(f.name);
    if (engine == Engine::PostgreSQL && (f.type == FieldType::Date || f.type == FieldType::DateTime))
        return q + QStringLiteral("::text");
    return q;
}

}  // namespace mivo::db
