/*
 * Reads a dBase/FoxPro table whole into memory and decodes single values from the raw bytes on
 * request. The read step checks the header, builds the column list with running offsets and
 * settles how many records can be used. Value and deletion lookups then find the column and the
 * start of the record in that same buffer. They check only the row and the column, because a file
 * whose columns do not fit its record length is refused at reading.
 */
#include "platform/dbf/DbfTable.h"

#include "platform/ini/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <limits>

namespace mivo::dbf {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kHeaderEnd = 0x0D;

// The first byte of the file: dBase III to V, FoxBASE, FoxPro and Visual FoxPro, each with or
// without memo file. Anything else is not a table, whatever its name.
bool knownVersion(uchar b) {
    static constexpr uchar kVersions[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63,
                                          0x7B, 0x83, 0x8B, 0x8E, 0xCB, 0xE5, 0xF5, 0xFB};
    return std::find(std::begin(kVersions), std::end(kVersions), b) != std::end(kVersions);
}

QString rightTrimmed(QString s) {
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

QString cp1252(const char* data, int length) { return ini::decodeCp1252(QByteArray(data, length)); }

}  // namespace

std::optional<DbfTable> DbfTable::read(const QString& path, QString* error) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto fail = [&](const QString& why) -> std::optional<DbfTable> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Die Tabelle %1 kann nicht geöffnet werden: %2").arg(shown, file.errorString()));
    DbfTable t;
    t.data_ = file.readAll();
    const auto damaged = [&] {
        return fail(QStringLiteral("Die Datei %1 ist keine Tabellendatei (dBase/FoxPro) oder beschädigt.").arg(shown));
    };
    const qint64 size = t.data_.size();
    const auto* d = reinterpret_cast<const uchar*>(t.data_.constData());
    if (size < kHeaderSize || !knownVersion(d[0]))
        return damaged();
    const quint32 declared = qFromLittleEndian<quint32>(d + 4);
    t.headerLength_ = qFromLittleEndian<quint16>(d + 8);
    t.recordLength_ = qFromLittleEndian<quint16>(d + 10);
    if (t.headerLength_ < kHeaderSize + 1 || t.headerLength_ > size || t.recordLength_ < 1)
        return damaged();
    int offset = 1;  // after the deletion mark
    bool ended = false;
    // Descriptors follow one another up to the 0x0D byte, and header bytes after it are not looked
    // at. A descriptor that would run past the header leaves `ended` false, so the file is refused
    // below.
    for (int at = kHeaderSize; at < t.headerLength_; at += kDescriptorSize) {
        if (d[at] == kHeaderEnd) {
            ended = true;
            break;
        }
        if (at + kDescriptorSize > t.headerLength_)
            break;
        const char* raw = reinterpret_cast<const char*>(d + at);
        Column c;
        // The name takes up to 11 bytes and stops at the first zero byte, if there is one.
        c.name = rightTrimmed(cp1252(raw, int(std::find(raw, raw + 11, '\0') - raw))).toLower();
        c.type = static_cast<char>(d[at + 11]);
        c.offset = offset;
        c.length = d[at + 16];
        offset += c.length;
        t.columns_.push_back(c);
    }
    if (!ended || offset > t.recordLength_)
        return damaged();
    // Counts only records that are there in full: 300 bytes with a 129 byte header and 50 byte
    // records hold 3, even if the header declares 10.
    const qint64 whole = (size - t.headerLength_) / t.recordLength_;
    t.count_ = int(std::min<qint64>({qint64(declared), whole, qint64(std::numeric_limits<int>::max())}));
    return t;
}

const DbfTable::Column* DbfTable::find(const QString& name) const {
    for (const Column& c : columns_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const char* DbfTable::record(int row) const {
    if (row < 0 || row >= count_)
        return nullptr;
    // Widened before multiplying: row 100000 of 30000 byte records starts 3000000000 bytes in,
    // more than an int holds.
    return data_.constData() + headerLength_ + qint64(row) * recordLength_;
}

bool DbfTable::deleted(int row) const {
    const char* r = record(row);
    return r && r[0] == '*';
}

QVariant DbfTable::value(int row, const QString& column) const {
    const Column* c = find(column);
    const char* r = record(row);
    if (!c || !r)
        return {};
    const char* raw = r + c->offset;
    const auto* b = reinterpret_cast<const uchar*>(raw);
    switch (c->type) {
    case 'N':
    case 'F':
        // A blank or unreadable number gives 0.
        return QByteArray(raw, c->length).trimmed().toDouble();
    case 'I':
        // Any other width gives zero, so that the fixed-size read stays inside the column.
        return c->length == 4 ? QVariant(qFromLittleEndian<qint32>(b)) : QVariant(0);
    case 'B':
        return c->length == 8 ? QVariant(qFromLittleEndian<double>(b)) : QVariant(0.0);
    case 'Y':
        // Stored as an integer with four implied decimals: 123400 reads as 12.34.
        return c->length == 8 ? QVariant(qFromLittleEndian<qint64>(b) / 10000.0) : QVariant(0.0);
    case 'L':
        return c->length > 0 && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y');
    default:
        return rightTrimmed(cp1252(raw, c->length));
    }
}

}  // namespace mivo::dbf
