/*
 * Compares the prices of the requests and orders found for a bill-of-material line and can take
 * one of them into that line. vergleichStarten() delivers the starting data once in start_;
 * aufbauen() turns it into vergleich_ and fills the grid, again after a row was opened or a price
 * taken over. The other handlers map the current or clicked grid row through listenzeile() to an
 * entry of vergleich_.zeilen.
 */
#include "articles/prices/forms/PreisvglDialog.h"

#include "articles/prices/forms/ListenTabelle.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::articles::prices {

PreisvglDialog::PreisvglDialog(db::Database& db, qint64 stu_nid, qint64 bdt_nid, db::DataSession* aufrufer, QWidget* parent)
    : QDialog(parent), db_(db), aufrufer_(aufrufer), stu_nid_(stu_nid), start_(vergleichStarten(db, stu_nid, bdt_nid)) {
    setObjectName(QStringLiteral("preisvgl"));
    // On an error the constructor stops before any widget is made, so grid, alle and the buttons
    // stay null. aufbauen() and preisUebernehmen() may therefore be called only when geoeffnet()
    // is true.
    if (!start_.fehler.isEmpty()) {
        frame::basemsgbox(start_.fehler, frame::IconExclamation, QStringLiteral("Preisvergleich"));
        return;
    }
    geoeffnet_ = true;
    setWindowTitle(QStringLiteral("Preisvergleich"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(1000, 450);
    auto* layout = new QVBoxLayout(this);
    ueberschrift = new QLabel(start_.kurzname, this);
    ueberschrift->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(ueberschrift);
    alle = new QCheckBox(QStringLiteral("alle Anfragen/Bestellungen zu diesem Artikel anzeigen"), this);
    alle->setObjectName(QStringLiteral("alle"));
    // Without a component there is nothing to widen the query by; the hidden box stays unticked
    // and aufbauen() keeps to the positions.
    alle->setVisible(start_.komponente != 0);
    layout->addWidget(alle);
    grid = new ListenTabelle(this);
    grid->setObjectName(QStringLiteral("grid1"));
    layout->addWidget(grid, 1);
    auto* unten = new QHBoxLayout;
    auto* gruppe = new QGroupBox(QStringLiteral("Mit Doppelklick"), this);
    auto* optionen = new QHBoxLayout(gruppe);
    oeffnenPosition = new QRadioButton(QStringLiteral("Position öffnen"), gruppe);
    // The leading space is meant: zeileGewechselt() puts the document type of the current row in
    // front.
    oeffnenBeleg = new QRadioButton(QStringLiteral(" öffnen"), gruppe);
    oeffnenPosition->setChecked(true);
    optionen->addWidget(oeffnenPosition);
    optionen->addWidget(oeffnenBeleg);
    unten->addWidget(gruppe);
    btnUebernehmen = new QPushButton(QStringLiteral("Preis übernehmen"), this);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    unten->addWidget(btnUebernehmen);
    unten->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    layout->addLayout(unten);
    // clicked fires for the user's clicks, not for setChecked() in code.
    connect(alle, &QCheckBox::clicked, this, &PreisvglDialog::aufbauen);
    connect(grid, &QTableWidget::currentCellChanged, this, &PreisvglDialog::zeileGewechselt);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        const int i = grid->listenzeile(zeile);
        if (i < 0)
            return;
        const VergleichZeile& z = vergleich_.zeilen[std::size_t(i)];
        if (oeffnenBeleg->isChecked())
            nav::openEntryForm({QStringLiteral("bestell"), {z.beleg}, true, false});
        else
            nav::openEntryForm({QStringLiteral("position2"), {z.position}, true, false});
        aufbauen();
    });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { preisUebernehmen(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    aufbauen();
}

void PreisvglDialog::aufbauen() {
    // The user flag is a prohibition, hence the negation: flag set means sichtbar is false.
    const bool sichtbar = !frame::appContext().user.ldarfnichtekpreis;
    // Ticked, the query goes by the component and gets no positions; unticked, it goes by the
    // line's positions and gets no component.
    vergleich_ = alle->isChecked() ? vergleichsliste(db_, {}, start_.komponente, sichtbar)
                                   : vergleichsliste(db_, start_.positionen, std::nullopt, sichtbar);
    // The grid wants a list of indexes to show. There is no search here, so it gets all of them in
    // order: three rows give 0, 1, 2.
    std::vector<int> zeilen(vergleich_.zeilen.size());
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        zeilen[i] = int(i);
    grid->zeigen(vergleich_.liste, zeilen);
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
    // Called directly because currentCellChanged fires only when the current cell really changes;
    // the label must also be right for an empty list or an unchanged cell.
    zeileGewechselt();
}

void PreisvglDialog::zeileGewechselt() {
    const int i = grid->listenzeile(grid->currentRow());
    // With no current row the label is just " öffnen".
    const QString art = i < 0 ? QString() : belegartText(vergleich_.zeilen[std::size_t(i)].art);
    oeffnenBeleg->setText(art + QStringLiteral(" öffnen"));
}

bool PreisvglDialog::preisUebernehmen() {
    const int i = grid->listenzeile(grid->currentRow());
    if (i < 0)
        return false;
    QString fehler;
    // The prefix selects the free function; without it the name would mean this member, which
    // takes no arguments.
    if (!prices::preisUebernehmen(db_, aufrufer_, stu_nid_, vergleich_.zeilen[std::size_t(i)], fehler)) {
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Preisvergleich"));
        return false;
    }
    // Reads the comparison again after the take-over, which also moves the cursor back to the
    // first row.
    aufbauen();
    return true;
}

}  // namespace mivo::articles::prices
