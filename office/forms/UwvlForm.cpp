/*
 * Lets the user pick one follow-up or task from a modal table and turns the choice into an id.
 * uwvlWaehlen loads the rows and opens the dialog only if there are some. The form keeps its own
 * copy of the rows, and the table's row number doubles as the index into it. Each button handler
 * stores the id before it calls finish, so uwvlWaehlen can read it once exec returns.
 */
#include "office/forms/UwvlForm.h"

#include "frame/core/AppContext.h"
#include "ui/base/BaseButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::office {

namespace {
QString zeitText(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(); }
}  // namespace

// The table is filled in the order of zeilen and sorting stays off, which okClick relies on: were
// the user able to sort, table row 2 would no longer be zeilen_[2].
UwvlForm::UwvlForm(const ui::FormSetup& setup, const std::vector<UwvlZeile>& zeilen, int nparam, QWidget* parent)
    : StandardForm(setup, parent), zeilen_(zeilen) {
    setObjectName(QStringLiteral("uwvl"));
    setWindowTitle(nparam == kUwvlAufgaben ? QStringLiteral("Aufgaben") : QStringLiteral("Wiedervorlagen"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    const QStringList spalten = uwvlSpalten(nparam);
    liste = new QTableWidget(int(zeilen.size()), int(spalten.size()), this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setHorizontalHeaderLabels(spalten);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->verticalHeader()->hide();
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const UwvlZeile& z = zeilen[std::size_t(r)];
        // The cells must follow the column order of uwvlSpalten(nparam): four values for tasks,
        // two for follow-ups.
        const QStringList texte = nparam == kUwvlAufgaben
                                      ? QStringList{z.datum.toString(QStringLiteral("dd.MM.yyyy")), z.zeit, z.betreff, zeitText(z.erinnerung)}
                                      : QStringList{zeitText(z.erinnerung), z.betreff};
        for (int c = 0; c < texte.size(); ++c)
            liste->setItem(r, c, new QTableWidgetItem(texte[c]));
    }
    liste->resizeColumnsToContents();
    // With the first row preselected, OK without any click answers the first entry.
    if (!zeilen.empty())
        liste->selectRow(0);
    haupt->addWidget(liste);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    neu = new ui::BaseButton(QStringLiteral("Neu"), this);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    for (ui::BaseButton* b : {ok, neu, abbrechen})
        knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &UwvlForm::okClick);
    connect(neu, &QPushButton::clicked, this, &UwvlForm::neuClick);
    connect(abbrechen, &QPushButton::clicked, this, &UwvlForm::abbrechenClick);
    // The first press of the double click has already made the row current, so okClick needs none
    // of the signal's arguments.
    connect(liste, &QTableWidget::cellDoubleClicked, this, [this] { okClick(); });
}

void UwvlForm::okClick() {
    const int r = liste->currentRow();
    // Without a current row the answer is 0, the same as Neu.
    naufgab_ = r >= 0 && r < int(zeilen_.size()) ? zeilen_[std::size_t(r)].id : 0;
    finish(QDialog::Accepted);
}

void UwvlForm::neuClick() {
    naufgab_ = 0;
    finish(QDialog::Accepted);
}

void UwvlForm::abbrechenClick() {
    naufgab_ = -1;
    finish(QDialog::Rejected);
}

qint64 uwvlWaehlen(const ui::FormSetup& setup, qint64 nid, int nparam, int nmsgtype, int nuser) {
    // The setup's database goes before the tenant's. With neither, the result is 0, just as for an
    // empty list.
    db::Database* db = setup.database ? setup.database : frame::appContext().tenant.database;
    if (!db)
        return 0;
    const std::vector<UwvlZeile> zeilen = uwvlListe(*db, nid, nparam, nmsgtype, nuser);
    if (zeilen.empty())
        return 0;
    UwvlForm form(setup, zeilen, nparam);
    form.exec();
    return form.naufgab();
}

}  // namespace mivo::office
