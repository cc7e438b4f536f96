/*
 * Reads the recorded program changes from the database and shows them in a read-only table.
 * Loading and display are separate: the dialog works on the rows it is given and never touches the
 * database.
 */
#include "frame/forms/ProgaendDialog.h"

#include "platform/db/Database.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::frame {

QVector<ProgramChange> loadProgramChanges(db::Database& db, const QDate& since) {
    QVector<ProgramChange> rows;
    if (!db.tableExists(QStringLiteral("aenderungen")))
        return rows;
    // The literal for "false" comes from the database object because its spelling differs between
    // systems. Rows whose text is NULL drop out too, since the comparison is not true for them.
    QString sql = QStringLiteral("SELECT datum, modul, text FROM aenderungen WHERE row_deleted = %1 AND text <> ''")
                      .arg(db.falseLiteral());
    QVariantList params;
    if (since.isValid()) {
        // The date is bound as an ISO string, and the placeholder and its parameter are added
        // together so that their numbers match.
        sql += QStringLiteral(" AND datum >= ?");
        params << since.toString(Qt::ISODate);
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" ORDER BY datum DESC"), params);
    while (q.next()) {
        const QVariant d = q.value(0);
        // Accepts a column delivered as a date or as text. Of a text such as "2024-03-05 00:00:00"
        // only the first ten characters, "2024-03-05", are parsed.
        const QDate date = d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
        rows.push_back({date, q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    }
    return rows;
}

ProgaendDialog::ProgaendDialog(QVector<ProgramChange> changes, std::function<void(const QVector<ProgramChange>&)> print,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("progaend"));
    setWindowTitle(QStringLiteral("Information über Programmänderungen "));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Seit dem letzten Update wurden folgende Änderungen durchgeführt"), this));
    auto* grid = new QTableWidget(int(changes.size()), 3, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Modul"), QStringLiteral("Text")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < changes.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(changes[r].datum.toString(QStringLiteral("dd.MM.yyyy"))));
        grid->setItem(r, 1, new QTableWidgetItem(changes[r].modul));
        grid->setItem(r, 2, new QTableWidgetItem(changes[r].text));
    }
    grid->resizeRowsToContents();
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(QStringLiteral("Drucken"), this);
    printButton->setObjectName(QStringLiteral("drucken"));
    // Calling an empty std::function throws, so the button is usable only when a print routine was
    // given.
    printButton->setEnabled(bool(print));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->addWidget(printButton);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // Captured by value, because the constructor's parameters are gone by the time the button is
    // clicked.
    connect(printButton, &QPushButton::clicked, this, [print, changes] { print(changes); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // The flag starts as true, so every way of closing other than OK counts as an abort.
        labort_ = false;
        accept();
    });
}

}  // namespace mivo::frame
