/*
 * Provides the common window of the booking lists: head line, table and buttons. Derived classes
 * deliver the content through lesen() and open the editor through bearbeiten(); aufbauen() turns
 * the content into table rows. Opening, creating and a confirmed deletion end in a rebuild, as do
 * the check box and the window's activation, so the table holds no state of its own beyond the
 * booking ids.
 */
#include "time/bookings/forms/BuchungslisteRahmen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace mivo::time::bookings::forms {

namespace I = mivo::fields::istzeit;

// An invalid time gives an empty cell.
QString BuchungslisteRahmen::zeitText(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(); }

// Leaves the table empty: the derived constructor has to call aufbauen() once its own members are
// set.
BuchungslisteRahmen::BuchungslisteRahmen(const ui::FormSetup& setup, const QString& name, const QStringList& spalten, const QDate& tag,
                                         QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Zeiterfassung"));
    titleLabel()->hide();
    autosperr = false;
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Nr."), this));
    nummer = new ui::BaseLabel(QString(), this);
    nummer->setObjectName(QStringLiteral("nummer"));
    kopf->addWidget(nummer);
    kopf->addSpacing(20);
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Werker"), this));
    werker = new ui::BaseLabel(QString(), this);
    werker->setObjectName(QStringLiteral("werker"));
    kopf->addWidget(werker, 1);
    nurHeute = new QCheckBox(QStringLiteral("nur heute "), this);
    nurHeute->setObjectName(QStringLiteral("nurheute"));
    // With a fixed day the choice between today and all bookings has no use, so the box is shown
    // only without one.
    nurHeute->setVisible(!tag.isValid());
    kopf->addWidget(nurHeute);
    contentLayout()->addLayout(kopf);

    tabelle = new QTableWidget(0, int(spalten.size()), this);
    tabelle->setObjectName(QStringLiteral("liste"));
    tabelle->setHorizontalHeaderLabels(spalten);
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle->verticalHeader()->hide();
    tabelle->horizontalHeader()->setStretchLastSection(true);
    contentLayout()->addWidget(tabelle, 1);

    auto* knoepfe = new QHBoxLayout;
    loeschenKnopf = new ui::BaseButton(QStringLiteral("Löschen"), this);
    loeschenKnopf->setObjectName(QStringLiteral("loeschen"));
    neuKnopf = new ui::BaseButton(QStringLiteral("Neue Buchung"), this);
    neuKnopf->setObjectName(QStringLiteral("neu"));
    knoepfe->addWidget(loeschenKnopf);
    knoepfe->addWidget(neuKnopf);
    knoepfe->addStretch(1);
    contentLayout()->addLayout(knoepfe);
    connect(nurHeute, &QCheckBox::toggled, this, [this] { aufbauen(); });
    connect(tabelle, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) { oeffnen(zeile); });
    connect(loeschenKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(neuKnopf, &QPushButton::clicked, this, [this] { neueBuchung(); });
}

// Reads everything anew and replaces all rows, which also drops the current selection.
void BuchungslisteRahmen::aufbauen() {
    const Inhalt l = lesen();
    // Emptied before the check, so an unknown person does not leave the rows of an earlier load
    // standing.
    tabelle->setRowCount(0);
    if (!l.personGefunden) {
        nummer->setText(QString());
        werker->setText(QStringLiteral("interner Fehler"));
        return;
    }
    nummer->setText(l.nummer);
    werker->setText(l.name);
    tabelle->setRowCount(int(l.zeilen.size()));
    for (int r = 0; r < int(l.zeilen.size()); ++r) {
        const auto& [id, zellen] = l.zeilen[std::size_t(r)];
        for (int c = 0; c < zellen.size(); ++c) {
            auto* item = new QTableWidgetItem(zellen[c]);
            // The id travels with the first cell of the row; buchungDerZeile reads it from there,
            // so column 0 must always get an item.
            if (c == 0)
                item->setData(Qt::UserRole, id);
            tabelle->setItem(r, c, item);
        }
    }
    tabelle->resizeColumnsToContents();
}

// Yields 0 when the row has no first cell, which covers the -1 that currentRow() returns without a
// selection.
qint64 BuchungslisteRahmen::buchungDerZeile(int zeile) const {
    const QTableWidgetItem* item = tabelle->item(zeile, 0);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void BuchungslisteRahmen::oeffnen(int zeile) {
    const qint64 id = buchungDerZeile(zeile);
    if (id <= 0)
        return;
    bearbeiten(id);
    // The editor may have changed times or texts, so the list is read again however it was left.
    aufbauen();
}

void BuchungslisteRahmen::loeschen() {
    // Fetched before the question is asked: closing the message box can activate this window
    // again, and the rebuild in event() would lose the current row. Without a selection the id is
    // 0 and no question appears.
    const qint64 id = buchungDerZeile(tabelle->currentRow());
    if (id <= 0 || frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo | frame::IconQuestion,
                                     QStringLiteral("Löschen")) != frame::ResultYes)
        return;
    // Built from the form's object name, so the short-lived cursor has an alias apart from the
    // other cursors of the session.
    const QString alias = objectName() + QStringLiteral("_loeschen");
    db::Cursor& c = session().openTable(QString::fromUtf8(I::kTable), alias, db::OpenSpec::byKey(QString::fromUtf8(I::ist_nid), id));
    // If the booking is already gone, nothing is deleted and no message appears; the rebuild below
    // then removes it from the list.
    if (c.first()) {
        c.markDeleted();
        const db::CommitResult r = session().commit(c);
        // Conflicts are reported in preference to the general error text; the cursor is closed in
        // either case.
        if (!r.ok)
            frame::basemsgbox(r.conflicts.empty() ? r.error : r.conflictText(), frame::IconExclamation);
    }
    session().close(alias);
    aufbauen();
}

void BuchungslisteRahmen::neueBuchung() {
    // 0 is the id that tells bearbeiten() to start a new booking.
    bearbeiten(0);
    aufbauen();
}

bool BuchungslisteRahmen::event(QEvent* e) {
    // Coming back from another window reloads the list, so changes made there show up. The check
    // on tabelle skips activations without a table to fill.
    if (e->type() == QEvent::WindowActivate && tabelle)
        aufbauen();
    return StandardForm2::event(e);
}

}  // namespace mivo::time::bookings::forms
