#include "frame/forms/AuswahlSubsystem.h"

#include "frame/core/AppContext.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Value.h"

#include <QApplication>
#include <algorithm>

namespace mivo::frame {

namespace {

const QString kCursor = QStringLiteral("curauswahl");
// Each row's place in the handed list; its name keeps it out of the grid.
const QString kNummer = QStringLiteral("interne_zeile");

QString tickKey(const QVariantMap& row) {
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(QLatin1String("auswahl"), Qt::CaseInsensitive) == 0)
            return it.key();
    return QStringLiteral("auswahl");
}

db::FieldMeta column(const QString& name, const QVariantList& rows) {
    db::FieldMeta f{name.toLower(), db::FieldType::Character, 1};
    bool typed = false;
    for (const QVariant& r : rows) {
        const QVariant v = r.toMap().value(name);
        if (!v.isValid() || v.isNull())
            continue;
        const db::Value value = db::fromVariant(v);
        if (!typed) {
            f.type = value.type();
            typed = true;
        }
        if (f.type == db::FieldType::Character)
            f.width = std::max(f.width, int(v.toString().size()));
    }
    if (f.type != db::FieldType::Character)
        f.width = 0;
    return f;
}

bool run(AuswahlDialog dialog, const QVariantMap& args, QVariantMap& answer) {
    db::Database* database = appContext().tenant.database;
    if (!database)
        return false;
    const QVariantList rows = args.value(QStringLiteral("zeilen")).toList();
    const QVariantMap first = rows.isEmpty() ? QVariantMap() : rows.first().toMap();
    const QString tick = tickKey(first);
    QStringList shown = args.value(QStringLiteral("spalten")).toStringList();
    if (!args.contains(QStringLiteral("spalten")))
        for (auto it = first.begin(); it != first.end(); ++it)
            if (it.key() != tick)
                shown << it.key();

    db::DataSession session(*database);
    std::vector<db::FieldMeta> fields{{QStringLiteral("auswahl"), db::FieldType::Logical}};
    for (const QString& name : shown)
        fields.push_back(column(name, rows));
    fields.push_back({kNummer, db::FieldType::Integer});
    db::Cursor& c = session.createCursor(kCursor, fields);
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap row = rows.at(i).toMap();
        c.append();
        c.setValue(QStringLiteral("auswahl"), db::Value(row.value(tickKey(row)).toBool()));
        for (const QString& name : shown)
            if (row.contains(name))
                c.setValue(name.toLower(), db::fromVariant(row.value(name)));
        c.setValue(kNummer, db::Value(qint64(i)));
    }

    AuswahlWindow::Options o;
    o.dialog = dialog;
    o.mode = args.value(QStringLiteral("modus")).toInt();
    o.caption = args.value(args.contains(QStringLiteral("caption")) ? QStringLiteral("caption") : QStringLiteral("titel")).toString();
    o.text = args.value(QStringLiteral("text")).toString();
    if (args.contains(QStringLiteral("nsortorder")))
        o.callerSortorder = args.value(QStringLiteral("nsortorder")).toInt();
    o.folder = args.value(QStringLiteral("ordner")).toString();
    o.kindChoice = args.value(QStringLiteral("dokumentart")).toBool();
    o.columnCount = args.value(QStringLiteral("spaltenzahl")).toInt();
    const AuswahlResult r = auswahl(session, o, QApplication::activeWindow());

    answer.insert(QStringLiteral("labort"), r.labort);
    answer.insert(QStringLiteral("abbruch"), r.labort);
    answer.insert(QStringLiteral("nsortorder"), r.options.nsortorder);
    answer.insert(QStringLiteral("nsortzeit"), r.options.nsortzeit);
    answer.insert(QStringLiteral("lalle"), r.options.lalle);
    answer.insert(QStringLiteral("ntype"), r.ntype);
    // On cancel the handed rows go back unchanged.
    if (r.labort) {
        answer.insert(QStringLiteral("zeilen"), rows);
        answer.insert(QStringLiteral("gewaehlt"), QVariantList());
        return true;
    }
    const db::Cursor& after = *session.cursor(kCursor);  // `auswahl2` may have rebuilt it
    const int fTick = after.fieldIndex(QStringLiteral("auswahl")), fNummer = after.fieldIndex(kNummer);
    const int fName = after.fieldIndex(QStringLiteral("dateiname"));
    const QString key = args.value(QStringLiteral("schluessel")).toString();
    QVariantList out, chosen;
    for (int r2 = 0; r2 < after.rowCount(); ++r2) {
        const int i = int(after.value(r2, fNummer).toInt());
        if (i < 0 || i >= rows.size())
            continue;
        QVariantMap row = rows.at(i).toMap();
        const bool ticked = after.value(r2, fTick).toBool();
        row.insert(tickKey(row), ticked);
        if (fName >= 0 && row.contains(QStringLiteral("dateiname")))  // renamed by `auswahl3`
            row.insert(QStringLiteral("dateiname"), after.value(r2, fName).toString());
        out << row;
        if (ticked)
            chosen << (key.isEmpty() ? QVariant(i) : row.value(key));
    }
    answer.insert(QStringLiteral("zeilen"), out);
    answer.insert(QStringLiteral("gewaehlt"), chosen);
    return true;
}

}  // namespace

void registerAuswahlSubsystems() {
    const std::pair<const char*, AuswahlDialog> names[] = {
        {"auswahl", AuswahlDialog::Auswahl}, {"auswahl2", AuswahlDialog::Auswahl2}, {"auswahl3", AuswahlDialog::Auswahl3}};
    for (const auto& [name, dialog] : names)
        nav::registerSubsystem(QString::fromLatin1(name), [dialog](const QVariantMap& args, QVariantMap& answer) {
            return run(dialog, args, answer);
        });
}

}  // namespace mivo::frame
