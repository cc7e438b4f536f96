#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace mivo::dbf {

// A free table of the old desktop engine (dBase/FoxPro layout), read whole and only read:
// the rate tables shipped with the program and an installation's own tables beside it.
// Texts are in the Windows western code page (cp1252).
class DbfTable {
public:
    struct Column {
        QString name;  // lower case, as the engine cut it (at most ten characters)
        char type = 'C';
        int offset = 0;  // in the record, after the deletion mark
        int length = 0;
    };

    // Null when the file cannot be opened or holds no table; `error` then says why (German,
    // naming the file). A file cut short keeps the records it holds whole.
    static std::optional<DbfTable> read(const QString& path, QString* error = nullptr);

    int count() const { return count_; }
    const std::vector<Column>& columns() const { return columns_; }
    bool hasColumn(const QString& name) const { return find(name) != nullptr; }
    bool deleted(int row) const;

    // The value of a column (name in any case) of a record (0-based): a text right-trimmed,
    // a number for N, F, I, B and Y, a bool for L. Invalid for an unknown column or record.
    QVariant value(int row, const QString& column) const;

private:
    const Column* find(const QString& name) const;
    const char* record(int row) const;

    QByteArray data_;
    int count_ = 0;
    int headerLength_ = 0;
    int recordLength_ = 0;
    std::vector<Column> columns_;
};

}  // namespace mivo::dbf
