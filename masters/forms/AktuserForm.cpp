/*
 * Shows the logged-in users as rows of number and name and keeps them current with a ten-second
 * timer. The constructor fills the table once but leaves the timer stopped; showing the form
 * queries again and starts it, hiding stops it. The timer, the constructor and the show event
 * share one refresh, which rebuilds the rows from the session's database and the form's own lock
 * service.
 */
#include "masters/forms/AktuserForm.h"

#include "frame/core/AppContext.h"
#include "masters/persons/AngemeldeteBenutzer.h"
#include "platform/db/DataSession.h"
#include "platform/db/RecordLockService.h"
#include "ui/base/BaseLabel.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::masters::forms {

AktuserForm::AktuserForm(const ui::FormSetup& setup, std::unique_ptr<db::RecordLockService> locks, QWidget* parent)
    : StandardForm(setup, parent), locks_(std::move(locks)) {
    setObjectName(QStringLiteral("aktuser"));
    setWindowTitle(QStringLiteral("Anmeldeüberwachung"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Aktuell angemeldete Benutzer"), this));
    liste = new QTableWidget(0, 2, this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->horizontalHeader()->hide();
    liste->verticalHeader()->hide();
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setColumnWidth(0, 50);
    liste->setColumnWidth(1, 190);
    l->addWidget(liste);
    resize(280, 320);
    aktualisieren();
    takt = new QTimer(this);
    takt->setInterval(10000);
    connect(takt, &QTimer::timeout, this, &AktuserForm::aktualisieren);
}

// Defined here because the header only forward-declares RecordLockService, and deleting locks_
// needs the complete type.
AktuserForm::~AktuserForm() = default;

void AktuserForm::showEvent(QShowEvent* e) {
    StandardForm::showEvent(e);
    // A show event while the timer already runs neither queries again nor restarts the interval.
    if (!takt->isActive()) {
        aktualisieren();
        takt->start();
    }
}

void AktuserForm::hideEvent(QHideEvent* e) {
    takt->stop();
    StandardForm::hideEvent(e);
}

void AktuserForm::aktualisieren() {
    const QVector<persons::AngemeldeteZeile> zeilen =
        persons::angemeldeteBenutzer(session().database(), *locks_, frame::appContext().user.nuserlogin);
    // A shorter result drops the surplus rows, so nobody who has left stays listed.
    liste->setRowCount(int(zeilen.size()));
    const QIcon eigen = style()->standardIcon(QStyle::SP_DialogYesButton);
    for (int r = 0; r < int(zeilen.size()); ++r) {
        auto* nr = new QTableWidgetItem(zeilen[r].nummer);
        if (zeilen[r].eigene)
            nr->setIcon(eigen);
        // The table owns its items and deletes the one it replaces, so repeated refreshes do not
        // pile up.
        liste->setItem(r, 0, nr);
        liste->setItem(r, 1, new QTableWidgetItem(zeilen[r].name));
    }
}

}  // namespace mivo::masters::forms
