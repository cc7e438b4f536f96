/*
 * Lists the sub-projects and starts opening, creating and deleting them. Each row carries its
 * project's id in the UserRole of column 0, which is the link from the visible list to the
 * records: double click and deletion both read it back. The list itself is never patched; after a
 * deletion it is rebuilt through the same path as on activation.
 */
#include "office/forms/ProjektUnterprojekteSeite.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/ProjektOrdnerwahl.h"
#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektUnterprojekte.h"
#include "ui/base/StandardForm2.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;

ProjektUnterprojekteSeite::ProjektUnterprojekteSeite(pj::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent) {
    setObjectName(QStringLiteral("pgUnterprojekte"));
    auto* layout = new QVBoxLayout(this);
    liste_ = projektListe(this, {QStringLiteral("Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("Datum")});
    layout->addWidget(liste_);
    auto* knoepfe = new QHBoxLayout;
    neu_ = new QPushButton(QStringLiteral("Neues Unterprojekt"), this);
    loeschen_ = new QPushButton(QStringLiteral("Unterprojekt löschen"), this);
    knoepfe->addWidget(neu_);
    knoepfe->addWidget(loeschen_);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);
    connect(neu_, &QPushButton::clicked, this, &ProjektUnterprojekteSeite::neuesUnterprojekt);
    connect(loeschen_, &QPushButton::clicked, this, &ProjektUnterprojekteSeite::unterprojektLoeschen);
    // No read-only check here, so a sub-project can be opened from a read-only project too.
    connect(liste_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        nav::openEntryForm({QStringLiteral("projekt"), {item->data(0, Qt::UserRole), projekt_.nkat}});
    });
}

void ProjektUnterprojekteSeite::aktivieren() {
    neu_->setEnabled(!projektLesend(this, projekt_));
    loeschen_->setEnabled(!projektLesend(this, projekt_));
    // Cleared before the guarded load, so a failed query leaves an empty list and not the rows of
    // the last showing. Items made with the list as parent belong to it, and clear() deletes them.
    liste_->clear();
    geschuetzt(QStringLiteral("Unterprojekte"), [this] {
        for (const pj::ProjektBeleg& b : pj::unterprojekte(projekt_)) {
            auto* item = new QTreeWidgetItem(liste_, {b.nummer, b.betreff, b.datum.toString(QStringLiteral("dd.MM.yyyy"))});
            item->setData(0, Qt::UserRole, b.id);
        }
    });
}

void ProjektUnterprojekteSeite::neuesUnterprojekt() {
    if (projektLesend(this, projekt_))
        return;
    // Navigator state shared by the application, reset before the folder dialog and the new form
    // run.
    frame::appContext().nav.lreadonly = false;
    const std::optional<qint64> ordner = projektOrdnerWaehlen(pj::kProjekt, this);
    std::optional<qint64> id;
    // Two ways to stop: an exception, already told by the guard, or a call that returned without
    // an id. In both cases this form stays open.
    if (!geschuetzt(QStringLiteral("Neues Unterprojekt"), [&] { id = pj::unterprojektAnlegen(projekt_, ordner.value_or(0)); }) || !id)
        return;
    nav::openEntryForm({QStringLiteral("projekt"), {*id, ordner.value_or(0)}});
    // Closing comes last, because the page is a child of this form and must not be used once the
    // form may be gone.
    if (ui::StandardForm2* form = projektFormular(this))
        form->close();
}

void ProjektUnterprojekteSeite::unterprojektLoeschen() {
    QTreeWidgetItem* item = liste_->currentItem();
    if (projektLesend(this, projekt_) || !item)
        return;
    // Stays false when the deletion throws or reports that nothing was deleted; the list and its
    // selection are then kept.
    bool geloescht = false;
    geschuetzt(QStringLiteral("Löschen"), [&] { geloescht = pj::unterprojektLoeschen(projekt_, item->data(0, Qt::UserRole).toLongLong()); });
    // The rebuild deletes the row behind item, so item must not be used after this.
    if (geloescht)
        aktivieren();
}

}  // namespace mivo::office::forms
