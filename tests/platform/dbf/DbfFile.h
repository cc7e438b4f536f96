#pragma once

// Writes table files in the old desktop engine's layout for tests of the readers.
#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <utility>
#include <vector>

namespace mivo::test {

struct DbfField {
    QByteArray name;  // Windows western code page
    char type;
    int length;
    int decimals = 0;
};

// One record: deleted mark and the field texts as the file holds them (L: "T"/"F").
using DbfRecord = std::pair<bool, QByteArrayList>;

inline QByteArray dbfBytes(const std::vector<DbfField>& fields, const std::vector<DbfRecord>& rows) {
    int recordLength = 1;
    for (const DbfField& f : fields)
        recordLength += f.length;
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    QByteArray out(32, '\0');
    out[0] = 0x03;
    qToLittleEndian<quint32>(quint32(rows.size()), out.data() + 4);
    qToLittleEndian<quint16>(quint16(headerLength), out.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), out.data() + 10);
    for (const DbfField& f : fields) {
        QByteArray d(32, '\0');
        d.replace(0, f.name.size(), f.name);
        d[11] = f.type;
        d[16] = char(f.length);
        d[17] = char(f.decimals);
        out += d;
    }
    out += char(0x0D);
    for (const auto& [deleted, values] : rows) {
        out += deleted ? '*' : ' ';
        for (std::size_t i = 0; i < fields.size(); ++i)
            out += fields[i].type == 'C' || fields[i].type == 'L'
                       ? values[int(i)].leftJustified(fields[i].length, ' ', true)
                       : values[int(i)].rightJustified(fields[i].length, ' ', true);
    }
    out += char(0x1A);
    return out;
}

inline bool writeDbf(const QString& path, const std::vector<DbfField>& fields, const std::vector<DbfRecord>& rows) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(dbfBytes(fields, rows)) >= 0;
}

}  // namespace mivo::test
