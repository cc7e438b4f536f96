#include "masters/Adressliste3.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/report/Rows.h"

namespace mivo::masters {

namespace {

// The amount columns the list adds, 18 integer digits and 2 decimals.
const QStringList& amountColumns() {
    static const QStringList names{QStringLiteral("aufvolumen"), QStringLiteral("aufbestand"), QStringLiteral("offrech"),
                                   QStringLiteral("offlief")};
    return names;
}

expr::Value amount(const db::Decimal& d) { return expr::Value(d.rescaled(2).value_or(d)); }

}  // namespace

void adressliste3(const db::Cursor& curerg, db::Database& database, const LimitEnvironment& environment,
                  output::PrintContext& context, const output::ReportArgs& print) {
    const int tick = curerg.fieldIndex(QStringLiteral("auswahl"));
    const int id = curerg.fieldIndex(QStringLiteral("interne_id"));
    QStringList columns;
    std::vector<int> copied;  // list fields carried over; a field named like an amount column yields to it
    for (int f = 0; f < curerg.fieldCount(); ++f) {
        const QString name = curerg.fields()[std::size_t(f)].name;
        if (amountColumns().contains(name, Qt::CaseInsensitive))
            continue;
        columns << name;
        copied.push_back(f);
    }
    columns << amountColumns();
    report::Rows curdata(QStringLiteral("curdata"), columns);
    if (tick >= 0 && id >= 0) {
        for (int r = 0; r < curerg.rowCount(); ++r) {
            if (!curerg.isVisible(r) || !curerg.value(r, tick).toBool())
                continue;
            std::vector<expr::Value> row;
            row.reserve(std::size_t(columns.size()));
            for (int f : copied)
                row.push_back(expr::Value::fromDb(curerg.value(r, f)));
            LimitSums sums;
            if (auto checked = limit(database, environment, curerg.value(r, id).toInt(), false))
                sums = *checked;
            // aufvolumen is a number only when the volume was asked for, which the list does not.
            row.push_back(amount(sums.aufvolumen.value_or(db::Decimal())));
            row.push_back(amount(sums.aufbestand));
            row.push_back(amount(sums.offrech));
            row.push_back(amount(sums.offlief));
            curdata.addRow(std::move(row));
        }
    }
    if (curdata.count() == 0) {
        frame::basemsgbox(QStringLiteral("Es ist keine Adresse ausgewählt."), frame::IconExclamation);
        return;
    }
    output::ReportArgs args = print;
    args.creport = QStringLiteral("reports\\adressliste3");
    output::ReportData data;
    data.rows = &curdata;
    output::prg_report(context, data, args);
}

}  // namespace mivo::masters
