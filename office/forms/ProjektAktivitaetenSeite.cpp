#include "office/forms/ProjektAktivitaetenSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "office/projects/Projekt.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QDate>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace A = mivo::fields::auftrag;

ProjektAktivitaetenSeite::ProjektAktivitaetenSeite(projects::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent) {
    setObjectName(QStringLiteral("aktivitaeten"));
    auto* seite = new QHBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid1"));
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Datum"), QStringLiteral("Uhrzeit"), QStringLiteral("Text")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    seite->addWidget(grid, 1);
    auto* knoepfe = new QVBoxLayout;
    hinzufuegen = new ui::BaseButton(QStringLiteral("Hinzufügen"), this);
    bearbeiten = new ui::BaseButton(QStringLiteral("Bearbeiten"), this);
    loeschen = new ui::BaseButton(QStringLiteral("Löschen"), this);
    for (ui::BaseButton* b : {hinzufuegen, bearbeiten, loeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    seite->addLayout(knoepfe);
    connect(hinzufuegen, &QPushButton::clicked, this, &ProjektAktivitaetenSeite::hinzufuegenKlick);
    connect(bearbeiten, &QPushButton::clicked, this, &ProjektAktivitaetenSeite::bearbeitenKlick);
    connect(loeschen, &QPushButton::clicked, this, &ProjektAktivitaetenSeite::loeschenKlick);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { bearbeitenKlick(); });
}

void ProjektAktivitaetenSeite::aktivieren() {
    liste_ = projects::projektAktivitaeten(projekt_.database(), projekt_.aufnid);
    projects::aktivitaetenAblegen(projekt_.session(), liste_);
    grid->setRowCount(int(liste_.size()));
    for (int i = 0; i < int(liste_.size()); ++i) {
        const projects::Aktivitaet& a = liste_[std::size_t(i)];
        const QString werte[] = {QString::number(a.id), a.datum.toString(QStringLiteral("dd.MM.yyyy")), a.uhrzeit, a.betreff};
        for (int c = 0; c < 4; ++c)
            grid->setItem(i, c, new QTableWidgetItem(werte[c]));
    }
    grid->resizeColumnToContents(0);
    grid->resizeColumnToContents(1);
    if (!liste_.empty())
        grid->selectRow(0);
}

void ProjektAktivitaetenSeite::hinzufuegenKlick() {
    // aufgab(nid, nkat, ddatum, czeit, ntyp, nadrid, naufid): a new task of the customer and the project.
    const qint64 kunde = projekt_.auftrag().value(QString::fromUtf8(A::auf_nadrid)).toInt();
    nav::openEntryForm({QStringLiteral("aufgab"), {0, 0, QDate(), QString(), 0, kunde, projekt_.aufnid}});
}

void ProjektAktivitaetenSeite::bearbeitenKlick() {
    const int z = grid->currentRow();
    if (z < 0 || z >= int(liste_.size()))
        return;
    nav::openEntryForm({QStringLiteral("aufgab"), {liste_[std::size_t(z)].id}});
}

void ProjektAktivitaetenSeite::loeschenKlick() {
    const int z = grid->currentRow();
    if (z < 0 || z >= int(liste_.size()))
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return;
    projects::aktivitaetLoeschen(projekt_.session(), liste_[std::size_t(z)].id);
    aktivieren();
}

}  // namespace mivo::office::forms
