/*
 * Collects a date, ticked workers and two kinds of duty and passes them to montschichtEinplanen in
 * one call. The date also drives the worker tree: it is copied into the tree's selection before
 * each listing, at the start and after later edits. Nothing is planned until OK, and the dialog
 * closes as accepted only when that call succeeds.
 */
#include "production/dayplan/forms/MontschichtDialog.h"

#include "frame/core/AppContext.h"
#include "production/dayplan/Tagplan2form.h"
#include "production/dayplan/Tagplanform.h"
#include "production/forms/Werkerbaum.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::production::dayplan::forms {

MontschichtDialog::MontschichtDialog(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("montschicht"));
    setWindowTitle(QStringLiteral("Montage und Schichtdienst"));
    auto* g = new QGridLayout(this);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Fertigungstermin"), this), 0, 0);
    datum = new QDateEdit(folgenderArbeitstag(QDate::currentDate()), this);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setCalendarPopup(true);
    datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    g->addWidget(datum, 0, 1);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Werker"), this), 1, 0, Qt::AlignTop);
    werker = new production::forms::Werkerbaum(session(), this);
    // Ticks only mark: the tree writes nothing itself.
    werker->auswahl().speichern = false;
    // Set before auflisten, so that the first listing already runs with the date shown.
    werker->auswahl().dfert = datum->date();
    werker->auflisten();
    g->addWidget(werker, 1, 1);
    montage = new QCheckBox(QStringLiteral("Montage"), this);
    montage->setObjectName(QStringLiteral("montage"));
    schichtdienst = new QCheckBox(QStringLiteral("Schichtdienst"), this);
    schichtdienst->setObjectName(QStringLiteral("schichtdienst"));
    g->addWidget(montage, 2, 1);
    g->addWidget(schichtdienst, 3, 1);
    auto* k = new QHBoxLayout;
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    k->addStretch(1);
    k->addWidget(ok);
    k->addWidget(abbrechen);
    g->addLayout(k, 4, 0, 1, 2);
    // Reacts to the finished entry and not to each changed digit, so half-typed dates do not cause
    // a new listing.
    connect(datum, &QDateEdit::editingFinished, this, [this] {
        werker->auswahl().dfert = datum->date();
        werker->auflisten();
    });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
}

bool MontschichtDialog::okClick() {
    // Read from the tree at the moment of OK. The list may be empty and is passed on as it is.
    std::vector<qint64> ticked;
    for (const Werkerknoten& k : werker->auswahl().knoten())
        if (k.haken)
            ticked.push_back(k.person);
    // Only a negative result is a failure; 0 also closes the dialog. On failure it stays open with
    // its entries.
    if (montschichtEinplanen(session(), datum->date(), ticked, montage->isChecked(), schichtdienst->isChecked()) < 0)
        return false;
    // Set only after successful planning, so a cancelled or failed run leaves the flag untouched.
    frame::appContext().refresh.laktualisieren = true;
    finish(QDialog::Accepted);
    return true;
}

}  // namespace mivo::production::dayplan::forms
