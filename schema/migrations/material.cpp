// Data steps of the material, grade and costing-rate tables.
#include "schema/Migration.h"
#include "schema/migrations/FillSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>
#include <QtEndian>
#include <optional>
#include <vector>

using mivo::db::Database;
using mivo::schema::MigrationContext;

using mivo::schema::fills::hasColumn;
using mivo::schema::fills::sql;

namespace {

QString cut(const QString& text, int width) {
    QString s = text.left(width);
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// A table file of the old desktop engine (dBase layout) as shipped with the program: the
// rates that a new tenant starts with. Read only; the file stays for the next tenant.
class ShippedTable {
public:
    struct Column {
        QString name;  // lower case
        char type = 'C';
        int offset = 0;
        int length = 0;
    };

    static std::optional<ShippedTable> read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        ShippedTable t;
        t.data_ = file.readAll();
        const auto* d = reinterpret_cast<const uchar*>(t.data_.constData());
        if (t.data_.size() < 32)
            return std::nullopt;
        t.count_ = static_cast<int>(qFromLittleEndian<quint32>(d + 4));
        t.headerLength_ = qFromLittleEndian<quint16>(d + 8);
        t.recordLength_ = qFromLittleEndian<quint16>(d + 10);
        int offset = 1;  // after the deletion mark
        for (int at = 32; at + 32 <= t.headerLength_ && d[at] != 0x0D; at += 32) {
            Column c;
            const QByteArray raw(reinterpret_cast<const char*>(d + at), 11);
            c.name = t.text(raw.left(raw.indexOf('\0') < 0 ? 11 : raw.indexOf('\0'))).toLower();
            c.type = static_cast<char>(d[at + 11]);
            c.offset = offset;
            c.length = d[at + 16];
            offset += c.length;
            t.columns_.push_back(c);
        }
        if (t.recordLength_ <= 0 || offset > t.recordLength_)
            return std::nullopt;
        // A file cut short keeps the rows it holds.
        t.count_ = std::min<qint64>(t.count_, (t.data_.size() - t.headerLength_) / t.recordLength_);
        return t;
    }

    int count() const { return count_; }
    bool deleted(int row) const { return record(row)[0] == '*'; }

    // Value of a column of row (0-based): text, or a number for the numeric types.
    QVariant value(int row, const QString& column) const {
        const Column* c = find(column);
        if (!c)
            return {};
        const QByteArray raw = record(row).mid(c->offset, c->length);
        const auto* b = reinterpret_cast<const uchar*>(raw.constData());
        switch (c->type) {
        case 'N':
        case 'F':
            return raw.trimmed().toDouble();
        case 'I':
            return raw.size() == 4 ? QVariant(qFromLittleEndian<qint32>(b)) : QVariant(0);
        case 'B':
            return raw.size() == 8 ? QVariant(qFromLittleEndian<double>(b)) : QVariant(0.0);
        case 'Y':
            return raw.size() == 8 ? QVariant(qFromLittleEndian<qint64>(b) / 10000.0) : QVariant(0.0);
        default:
            return text(raw);
        }
    }

private:
    QByteArray record(int row) const { return data_.mid(headerLength_ + qint64(row) * recordLength_, recordLength_); }

    const Column* find(const QString& name) const {
        for (const Column& c : columns_)
            if (c.name == name)
                return &c;
        return nullptr;
    }

    // The files are written in the Windows western code page.
    static QString text(const QByteArray& raw) {
        QStringDecoder decoder("windows-1252");
        QString s = decoder.isValid() ? QString(decoder(raw)) : QString::fromLatin1(raw);
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        return s;
    }

    QByteArray data_;
    qint64 count_ = 0;
    int headerLength_ = 0;
    int recordLength_ = 0;
    std::vector<Column> columns_;
};

// Rate tables shipped with the program lie in its folder "sonstige tabellen"; installations
// that keep read-only data elsewhere name that folder in MIVO_SHIPPED_DATA_DIR.
QString shippedFile(const QString& name) {
    const QString folder = qEnvironmentVariable("MIVO_SHIPPED_DATA_DIR");
    if (!folder.isEmpty())
        return QDir(folder).filePath(name);
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sonstige tabellen/") + name);
}

struct Mapping {
    const char* source;  // field of the shipped file, as the old engine cut it to ten characters
    const char* target;
    int width;  // text width of the target; 0 for decimal numbers, -1 for integers
};

// Appends the live rows of a shipped rate file, each under its record number as key (rows
// marked deleted leave gaps). A missing file leaves the table empty.
void takeOverShippedRates(MigrationContext& ctx, const QString& fileName, const QString& table,
                          const std::vector<Mapping>& mapping) {
    const std::optional<ShippedTable> file = ShippedTable::read(shippedFile(fileName));
    if (!file)
        return;
    QStringList columns{QStringLiteral("\"sch_nid\"")};
    QStringList marks{QStringLiteral("?")};
    for (const Mapping& m : mapping) {
        columns << Database::quote(QString::fromUtf8(m.target));
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(Database::quote(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (int row = 0; row < file->count(); ++row) {
        if (file->deleted(row))
            continue;
        QVariantList values{row + 1};
        for (const Mapping& m : mapping) {
            const QVariant v = file->value(row, QString::fromUtf8(m.source));
            if (m.width > 0)
                values << cut(v.toString(), m.width);
            else if (m.width < 0)
                values << qRound64(v.toDouble());
            else
                values << v.toDouble();
        }
        ctx.db.exec(insert, values);
    }
}

// The machine text of a cutting price starts as its grade text.
void copyGradeToMachine(MigrationContext& ctx) {
    ctx.db.exec(sql("UPDATE {kalk_schneidpreise} SET {sch_canlage} = {sch_cwerks}, {row_version} = {row_version} + 1"));
}

}  // namespace

MIVO_MIGRATION(werkstoff_fill_wer_nwgpid) {
    // Older tables keep the grade group in wer_nwgrid, which the update drops: carry the
    // values over first so that no grade loses its group.
    if (!hasColumn(ctx.db, QStringLiteral("werkstoff"), QStringLiteral("wer_nwgrid")))
        return;
    ctx.db.exec(sql("UPDATE {werkstoff} SET {wer_nwgpid} = {wer_nwgrid}, {row_version} = {row_version} + 1 "
                    "WHERE {wer_nwgrid} <> 0"));
}

MIVO_MIGRATION(werkstoff_from_article_grades) {
    // One grade per distinct non-empty grade text of the live articles; texts that differ
    // only in trailing blanks are the same grade.
    const QList<QVariantList> rows = mivo::schema::fills::readRows(
        ctx.db.exec(sql("SELECT DISTINCT RTRIM({art_cwerks}) FROM {artikel} WHERE {row_deleted} = ? ORDER BY 1"), {false}));
    const QString insert = sql("INSERT INTO {werkstoff} ({wer_nid}, {wer_cbez}) VALUES (?, ?)");
    QSet<QString> seen;
    for (const QVariantList& row : rows) {
        const QString grade = cut(row[0].toString(), 50);
        if (grade.isEmpty() || seen.contains(grade))
            continue;
        seen.insert(grade);
        ctx.db.exec(insert, {ctx.db.nextId(QStringLiteral("werkstoff"), QStringLiteral("wer_nid")), grade});
    }
}

MIVO_MIGRATION(werkstoffgrp_from_kalk_choices) {
    // While there is no group at all (deleted ones count), one group per line of the choice
    // list of the costing field "werkstoff", upper case, each short name once.
    if (ctx.db.scalar(sql("SELECT COUNT(*) FROM {werkstoffgrp}")).toLongLong() > 0)
        return;
    if (!ctx.db.tableExists(QStringLiteral("kalk")) || !hasColumn(ctx.db, QStringLiteral("kalk"), QStringLiteral("kal_mauswa")))
        return;
    const QList<QVariantList> defs = mivo::schema::fills::readRows(
        ctx.db.exec(sql("SELECT {kal_cname}, {kal_mauswa} FROM {kalk} WHERE {row_deleted} = ? ORDER BY {kal_nid}"), {false}));
    const QString insert = sql("INSERT INTO {werkstoffgrp} ({wgp_nid}, {wgp_ckbez}, {wgp_cbez}) VALUES (?, ?, ?)");
    for (const QVariantList& def : defs) {
        if (def[0].toString().trimmed().toLower() != QLatin1String("werkstoff"))
            continue;
        QSet<QString> seen;
        const QStringList lines = def[1].toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (const QString& line : lines) {
            const QString name = line.trimmed().toUpper();
            const QString shortName = cut(name, 10);
            if (shortName.isEmpty() || seen.contains(shortName))
                continue;
            seen.insert(shortName);
            ctx.db.exec(insert, {ctx.db.nextId(QStringLiteral("werkstoffgrp"), QStringLiteral("wgp_nid")), shortName,
                                 cut(name, 100)});
        }
        break;  // the first field of that name
    }
}

MIVO_MIGRATION(kalk_schneidpreise_fill_sch_canlage) { copyGradeToMachine(ctx); }

MIVO_MIGRATION(kalk_schneidpreise_from_shipped_rates) {
    takeOverShippedRates(ctx, QStringLiteral("schneidpreise.dbf"), QStringLiteral("kalk_schneidpreise"),
                         {{"sch_nartid", "sch_nartid", -1},
                          {"sch_cwerks", "sch_cwerks", 50},
                          {"sch_nmprei", "sch_nmpreis", 0},
                          {"sch_nsprei", "sch_nspreis", 0},
                          {"sch_nsgew", "sch_ngew", 0},
                          {"sch_nstärk", "sch_nstärke", 0}});
    copyGradeToMachine(ctx);
}

MIVO_MIGRATION(kalk_schnittgesch_from_shipped_rates) {
    takeOverShippedRates(ctx, QStringLiteral("schnittgeschwindigkeiten.dbf"), QStringLiteral("kalk_schnittgesch"),
                         {{"sch_nartid", "sch_nartid", -1},
                          {"sch_canlag", "sch_canlage", 50},
                          {"sch_cwerks", "sch_cwerks", 25},
                          {"sch_ngesch", "sch_ngesch", 0},
                          {"sch_nstärk", "sch_nstärke", 0}});
}
