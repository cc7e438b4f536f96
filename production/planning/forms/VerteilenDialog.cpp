/*
 * Asks for delivery date and lead time and shows the capacity groups of a cursor in a grid.
 * verteilen() runs the dialog and copies the two values back to its caller after OK. accept()
 * stands between the button and closing: it rejects an unreadable date, so the getters yield a
 * valid one afterwards.
 */
#include "production/planning/forms/VerteilenDialog.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/planning/forms/Spaltenschutz.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo::production::planning::forms {

namespace {
const QString kDatum = QStringLiteral("dd.MM.yyyy");
}

VerteilenDialog::VerteilenDialog(db::DataSession& session, const QString& alias, const QDate& liefertermin, int wochen,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("grobplanung_dialog"));
    setWindowTitle(QStringLiteral("Grobplanung"));
    auto* l = new QVBoxLayout(this);
    auto* felder = new QFormLayout;
    l->addLayout(felder);
    liefer_ = new QLineEdit(liefertermin.toString(kDatum), this);
    felder->addRow(QStringLiteral("Liefertermin:"), liefer_);
    auto* dauer = new QHBoxLayout;
    wochen_ = new QSpinBox(this);
    wochen_->setRange(0, 999);
    wochen_->setValue(wochen);
    dauer->addWidget(wochen_);
    dauer->addWidget(new QLabel(QStringLiteral("Wochen"), this));
    dauer->addStretch(1);
    felder->addRow(QStringLiteral("Durchlaufzeit"), dauer);
    grid_ = new ui::BaseGrid(this, false);
    grid_->lSortable = false;
    const db::Cursor* c = session.cursor(alias);
    std::vector<ui::GridColumn> spalten;
    // Leaves out the last field: a cursor with three fields gives two columns. The final flag is
    // set for the first column alone, and a field without a caption is headed by its name.
    for (int i = 0; c && i + 1 < c->fieldCount(); ++i) {
        const db::FieldMeta& f = c->fields()[std::size_t(i)];
        spalten.push_back({f.name, f.name, f.caption.isEmpty() ? f.name : f.caption, i == 0});
    }
    grid_->setRecordSource(session, alias, spalten);
    // Starts at 1, so the first column stays open to input while the others are grey and locked.
    for (int i = 1; i < int(spalten.size()); ++i)
        grid_->setItemDelegateForColumn(i, new Spaltenschutz(grid_));
    l->addWidget(grid_, 1);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // accept() is virtual, so this connection reaches the override below with its date check.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(knoepfe);
    resize(480, 360);
}

// Text that is no real date, such as 31.02.2025, gives an invalid QDate, which accept() tests for.
QDate VerteilenDialog::liefertermin() const { return QDate::fromString(liefer_->text().trimmed(), kDatum); }
int VerteilenDialog::wochen() const { return wochen_->value(); }

void VerteilenDialog::accept() {
    if (!liefertermin().isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)"), frame::IconExclamation);
        return;
    }
    // The start is the delivery date less whole weeks: 20.03.2025 with 2 weeks gives 06.03.2025. A
    // start today raises no message, and an earlier one merely informs before the dialog closes.
    if (liefertermin().addDays(-qint64(wochen()) * 7) < QDate::currentDate())
        frame::basemsgbox(QStringLiteral("Beginn liegt vor dem aktuellen Datum"), frame::IconInformation, QStringLiteral("Konflikt"));
    QDialog::accept();
}

// Both references are written only after OK, so a cancelled dialog leaves the caller's date and
// weeks unchanged. The dialog finds the cursor through its session and alias, so it must be
// registered there under that alias.
bool verteilen(QDate& liefertermin, int& wochen, db::Cursor& gruppen) {
    VerteilenDialog d(gruppen.session(), gruppen.alias(), liefertermin, wochen);
    if (d.exec() != QDialog::Accepted)
        return false;
    liefertermin = d.liefertermin();
    wochen = d.wochen();
    return true;
}

}  // namespace mivo::production::planning::forms
