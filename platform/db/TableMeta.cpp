#include "platform/db/TableMeta.h"

namespace mivo::db {

const TableMeta::NameIndex& TableMeta::nameIndex() const {
    if (!nameIndex_ || nameIndex_->data != fields.data() || nameIndex_->size != fields.size()) {
        auto index = std::make_shared<NameIndex>();
        index->data = fields.data();
        index->size = fields.size();
        index->byName.reserve(qsizetype(fields.size()));
        for (int i = int(fields.size()) - 1; i >= 0; --i)  // the first of equal names wins
            index->byName.insert(fields[std::size_t(i)].name.toLower(), i);
        index->upper.reserve(qsizetype(fields.size()));
        for (const FieldMeta& f : fields)
            index->upper << f.name.toUpper();
        nameIndex_ = std::move(index);
    }
    return *nameIndex_;
}

const QString& TableMeta::upperName(std::size_t index) const {
    const NameIndex& names = nameIndex();
    // A name changed in place since the index was built is not the one kept.
    if (names.upper[qsizetype(index)].compare(fields[index].name, Qt::CaseInsensitive) != 0)
        nameIndex_.reset();
    return nameIndex().upper[qsizetype(index)];
}

int TableMeta::fieldIndex(const QString& fieldName) const {
    const NameIndex& names = nameIndex();
    auto it = names.byName.constFind(fieldName);
    if (it == names.byName.constEnd()) {
        const QString lower = fieldName.toLower();
        if (lower == fieldName)
            return -1;
        it = names.byName.constFind(lower);
        if (it == names.byName.constEnd())
            return -1;
    }
    // A name changed in place since the index was built is found by the scan.
    if (fields[std::size_t(it.value())].name.compare(fieldName, Qt::CaseInsensitive) == 0)
        return it.value();
    for (int i = 0; i < int(fields.size()); ++i)
        if (fields[std::size_t(i)].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace mivo::db
