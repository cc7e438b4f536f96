#include "schema/DuplicateRows.h"

#include "platform/db/SqlText.h"
#include "schema/Ddl.h"
#include "schema/Fields.h"

#include <QDate>
#include <QDateTime>
#include <stdexcept>
#include <vector>

namespace mivo::schema {

namespace {

namespace Z = mivo::fields::zeituebertrag;
namespace H = mivo::fields::feiertag;

// Tables whose duplicate rows read as one: the readers take the first row by key and sum the
// fields listed here over the rows. A monthly carry-over is read from its first row, its paid-out
// and forfeited days summed over the year's rows; a date is a holiday when any row carries it.
struct OneReading {
    const char* table;
    std::vector<const char*> summed;
};
const OneReading kOneReading[] = {
    {Z::kTable, {Z::ztu_nverfall, Z::ztu_nuausbez}},
    {H::kTable, {}},
};

const OneReading* oneReading(const QString& table) {
    for (const OneReading& r : kOneReading)
        if (table == QString::fromUtf8(r.table))
            return &r;
    return nullptr;
}

constexpr int kNamedGroups = 20;

QString q(const QString& id) { return db::Database::quote(id); }

QString shown(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const QString text = v.toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (text.size() == 10 && date.isValid())  // a SQLite date
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    return text;
}

struct Group {
    qint64 kept = 0;
    QList<qint64> others;
    QStringList values;  // the index key, as shown
};

}  // namespace

QStringList settleDuplicates(db::Database& db, const TableSpec& table, const IndexSpec& index) {
    if (!index.unique || table.keyField.isEmpty())
        return {};
    const db::Engine e = db.engine();
    QStringList terms, termNames;
    for (const IndexTerm& t : index.terms) {
        if (t.func == QLatin1String("numtext")) {  // a pair of columns
            terms << q(t.field) << q(t.field2);
            termNames << t.field << t.field2;
        } else {
            terms << ddl::indexTerm(e, table, t);
            termNames << (t.func.isEmpty() ? t.field : QStringLiteral("%1(%2)").arg(t.func, t.field));
        }
    }
    const QString key = q(table.keyField);
    const QString live = QStringLiteral("\"row_deleted\" = %1").arg(db.falseLiteral());
    // Cheap when there are none, as on every tenant whose index is only being renamed or made anew.
    const QString anyGroup = QStringLiteral("SELECT 1 FROM %1 WHERE %2 GROUP BY %3 HAVING count(*) > 1")
                                 .arg(q(table.name), live, terms.join(QStringLiteral(", ")));
    if (!db.scalar(anyGroup).isValid())
        return {};

    // Each live row with the first key of its group; the rows after the first in key order.
    QStringList keyColumns;
    for (int i = 0; i < terms.size(); ++i)
        keyColumns << QStringLiteral("%1 AS k%2").arg(terms.at(i)).arg(i);
    QStringList outerKeys;
    for (int i = 0; i < terms.size(); ++i)
        outerKeys << QStringLiteral("k%1").arg(i);
    const QString rows = QStringLiteral(
                             "SELECT kept_id, row_id, %1 FROM (SELECT %2 AS row_id, %3, first_value(%2) OVER (PARTITION BY %4 ORDER BY %2) "
                             "AS kept_id FROM %5 WHERE %6) AS g WHERE row_id <> kept_id ORDER BY kept_id, row_id")
                             .arg(outerKeys.join(QStringLiteral(", ")), key, keyColumns.join(QStringLiteral(", ")),
                                  terms.join(QStringLiteral(", ")), q(table.name), live);
    std::vector<Group> groups;
    QSqlQuery r = db.exec(rows);
    while (r.next()) {
        const qint64 first = r.value(0).toLongLong();
        if (groups.empty() || groups.back().kept != first) {
            Group g;
            g.kept = first;
            for (int i = 0; i < terms.size(); ++i)
                g.values << shown(r.value(2 + i));
            groups.push_back(std::move(g));
        }
        groups.back().others << r.value(1).toLongLong();
    }
    r.finish();

    const OneReading* reading = oneReading(table.name);
    const auto keys = [](const QList<qint64>& ids) {
        QStringList out;
        for (qint64 id : ids)
            out << QString::number(id);
        return out.join(QStringLiteral(", "));
    };
    QStringList lines;
    for (const Group& g : groups) {
        if (lines.size() == kNamedGroups) {
            lines << QStringLiteral("… und %1 weitere Gruppen").arg(groups.size() - std::size_t(kNamedGroups));
            break;
        }
        lines << QStringLiteral("%1 %2 wie %1 %3 (%4: %5)")
                     .arg(table.keyField, keys(g.others))
                     .arg(g.kept)
                     .arg(termNames.join(QStringLiteral(", ")), g.values.join(QStringLiteral(", ")));
    }
    if (!reading)
        throw std::runtime_error(QStringLiteral("Der eindeutige Index %1 kann nicht angelegt werden, die Tabelle enthält "
                                                "doppelte Einträge:\n%2")
                                     .arg(ddl::indexName(table.name, index.tag), lines.join(QLatin1Char('\n')))
                                     .toStdString());

    QStringList summedNames;
    for (const char* f : reading->summed)
        summedNames << QString::fromUtf8(f);
    for (const Group& g : groups) {
        QVariantList ids;
        for (qint64 id : g.others)
            ids << id;
        const QString in = db::placeholders(ids.size());
        if (!summedNames.isEmpty()) {
            QStringList sets;
            for (const QString& f : summedNames) {
                const FieldSpec* spec = table.field(f);
                const int decimals = spec ? spec->meta.decimals : 0;
                sets << QStringLiteral("%1 = round(%1 + (SELECT COALESCE(sum(%1), 0) FROM %2 WHERE %3 IN (%4)), %5)")
                            .arg(q(f), q(table.name), key, in)
                            .arg(decimals);
            }
            QVariantList params;
            for (int i = 0; i < summedNames.size(); ++i)
                params << ids;
            params << g.kept;
            db.exec(QStringLiteral("UPDATE %1 SET %2, \"row_version\" = \"row_version\" + 1 WHERE %3 = ?")
                        .arg(q(table.name), sets.join(QStringLiteral(", ")), key),
                    params);
        }
        db.exec(QStringLiteral("UPDATE %1 SET \"row_deleted\" = %2, \"row_version\" = \"row_version\" + 1 WHERE %3 IN (%4)")
                    .arg(q(table.name), db.trueLiteral(), key, in),
                ids);
    }
    QString head = QStringLiteral("Tabelle %1: doppelte Einträge als gelöscht markiert, sie bleiben lesbar; es gilt jeweils der erste")
                       .arg(table.name);
    if (!summedNames.isEmpty())
        head += QStringLiteral(", %1 der übrigen sind zu ihm addiert").arg(summedNames.join(QStringLiteral(", ")));
    return QStringList{head + QLatin1Char(':')} + lines;
}

}  // namespace mivo::schema
