/*
 * Reads an article's stock movements from the database into a vector and shows them in a table
 * that can be narrowed to one place. aktivieren is the one place that loads: it refills the
 * vector, the place box and then the table, while filtern only redraws from the vector already
 * held. The id of each movement travels in the first cell of its table row, and loeschen takes it
 * from there. Deleting ends in a fresh load, so the table follows the database and not the outcome
 * the page expected.
 */
#include "stock/levels/forms/LagerbewegungenSeite.h"

#include "articles/forms/ArtikelForm.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/forms/Passwort2Dialog.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "stock/levels/forms/Eingabe.h"
#include "stock/postings/forms/Buchungskontext.h"
#include "ui/base/StandardForm2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::stock::levels::forms {

// Builds the widgets and wires them but reads nothing; the table stays empty until aktivieren
// runs.
LagerbewegungenSeite::LagerbewegungenSeite(articles::ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("lagerbewegungen"));
    // The database is fetched from the form's session at each call, not when the page is built. As
    // a replaceable function it lets loeschen run without the dialog.
    bestaetigen = [this] { return frame::passwort2(&kontext_.form.session().database(), QStringLiteral("Sperre"), false, {}, this); };
    auto* l = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    lagerort = new QComboBox(this);
    lagerort->setObjectName(QStringLiteral("curlagerorte"));
    geloeschte = new QCheckBox(QStringLiteral("gelöschte Buchungen anzeigen"), this);
    weg = new QPushButton(QStringLiteral("Löschen"), this);
    weg->setToolTip(QStringLiteral("Löschen"));
    neu = new QPushButton(QStringLiteral("Neue Lagerbuchungen"), this);
    neu->setToolTip(QStringLiteral("neue Lagerbuchungen"));
    oben->addWidget(lagerort);
    oben->addWidget(geloeschte);
    oben->addStretch(1);
    oben->addWidget(neu);
    oben->addWidget(weg);
    l->addLayout(oben);
    keine = new QLabel(QStringLiteral("Keine Lagerbuchungen vorhanden"), this);
    l->addWidget(keine);
    // The 14 columns are matched by position with the labels below and with the text array in
    // listeZeigen, so a new column has to be added in all three and in the loop there.
    liste = new QTableWidget(0, 14, this);
    liste->setObjectName(QStringLiteral("curlager2"));
    liste->setHorizontalHeaderLabels({QStringLiteral("Lagerort"), QStringLiteral("Buchungstext"), QStringLiteral("Buchungsdatum"),
                                      QStringLiteral("Datum"), QStringLiteral("Länge"), QStringLiteral("Breite"),
                                      QStringLiteral("Zugang/Abgang"), QStringLiteral("Reservierung"), QStringLiteral("bis zum "),
                                      QStringLiteral("Auftrag"), QStringLiteral("Vorgang"), QStringLiteral("Bestand alt"),
                                      QStringLiteral("Bestand neu"), QStringLiteral("gebucht durch")});
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->verticalHeader()->hide();
    l->addWidget(liste, 1);
    // activated fires for a choice by the user, not when code fills the box or sets its index, so
    // the refill in aktivieren does not call filtern halfway through.
    connect(lagerort, &QComboBox::activated, this, &LagerbewegungenSeite::filtern);
    // Deleted rows are not in the vector unless they were asked for, so this switch needs a new
    // read where the place filter needs only a redraw.
    connect(geloeschte, &QCheckBox::clicked, this, [this] { aktivieren(false); });
    connect(weg, &QPushButton::clicked, this, &LagerbewegungenSeite::loeschen);
    connect(neu, &QPushButton::clicked, this, &LagerbewegungenSeite::neueBuchungen);
}

// Reloads everything whatever the argument says, and the place filter falls back to the first
// entry each time. After a failed read the page shows the message and then looks as it does for an
// article without movements.
void LagerbewegungenSeite::aktivieren(bool) {
    try {
        zeilen_ = bewegungsliste(kontext_.form.session().database(), kontext_.artnid, geloeschte->isChecked());
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
        // Drops the rows of the previous load, so that no outdated movement stays visible or can
        // be picked for deletion.
        zeilen_.clear();
    }
    gebaut_ = true;
    const bool da = !zeilen_.empty();
    // The places are derived from the rows just read, so the box has to be rebuilt after the read
    // and before listeZeigen, which asks it for the current place.
    lagerort->clear();
    for (const auto& [name, id] : lagerorte(zeilen_))
        lagerort->addItem(name, id);
    lagerort->setCurrentIndex(0);
    listeZeigen();
    liste->setVisible(da);
    lagerort->setVisible(da);
    keine->setVisible(!da);
}

// Rebuilds the table from the vector for the chosen place, without touching the database.
void LagerbewegungenSeite::listeZeigen() {
    // Place 0 stands for no filter. An empty box has no current data, which also converts to 0.
    // With place 7 chosen, a row of place 3 is skipped and one of place 7 is shown.
    const qint64 platz = lagerort->currentData().toLongLong();
    liste->setRowCount(0);
    for (const Bewegungszeile& z : zeilen_) {
        if (platz != 0 && z.platz != platz)
            continue;
        // The table row is counted separately from the vector, because filtered rows leave no gap:
        // the third movement may well be table row 0.
        const int r = liste->rowCount();
        liste->insertRow(r);
        const QString texte[] = {z.lagerort,          z.buchungstext,           datumText(z.buchungsdatum),
                                 datumText(z.datum),  zahlText(z.laenge, 2),    zahlText(z.breite, 2),
                                 zahlText(z.menge, 3), zahlText(z.reservierung, 2), datumText(z.bisZum),
                                 z.auftrag,           z.vorgang,                zahlText(z.bestandAlt, 2),
                                 zahlText(z.bestandNeu, 2), z.gebuchtDurch};
        for (int c = 0; c < 14; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            // Carries the movement's id for loeschen, which could not use the row number as an
            // index into the vector while a filter is on.
            if (c == 0)
                item->setData(Qt::UserRole, z.id);
            liste->setItem(r, c, item);
        }
    }
    liste->resizeColumnsToContents();
    // Preselects the first row shown, so loeschen has a current row right after a load or a change
    // of filter.
    if (liste->rowCount() > 0)
        liste->setCurrentCell(0, 0);
}

void LagerbewegungenSeite::filtern(int) { listeZeigen(); }

void LagerbewegungenSeite::loeschen() {
    // Without a current row currentRow is -1 and item returns null, which the check below turns
    // into a message.
    const QTableWidgetItem* item = liste->item(liste->currentRow(), 0);
    if (!gebaut_ || !item) {
        frame::basemsgbox(QStringLiteral("nicht möglich"));
        return;
    }
    // Asked only once a row is known to be selected; a refusal leaves database and table
    // untouched.
    if (!bestaetigen())
        return;
    try {
        StockContext k = postings::forms::buchungskontext(kontext_.form.session().database());
        // The id has to be read before aktivieren runs, since rebuilding the table destroys the
        // item.
        bewegungLoeschen(k, item->data(Qt::UserRole).toLongLong());
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop);
    }
    // Runs after a failure too, so the table shows what the database holds now.
    aktivieren(false);
}

void LagerbewegungenSeite::neueBuchungen() {
    // An article form is saved before the posting opens, and a save that does not succeed cancels
    // the opening. A form of another type fails the cast and goes straight on.
    if (auto* form = dynamic_cast<articles::ArtikelForm*>(&kontext_.form); form && !form->formSpeichern())
        return;
    nav::openEntryForm({QStringLiteral("bestandsbuchung"), {kontext_.artnid}, false, false});
}

}  // namespace mivo::stock::levels::forms
