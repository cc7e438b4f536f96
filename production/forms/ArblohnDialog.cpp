/*
 * Shows the rate periods of one work step in an editable table and stores them as a whole. Edits,
 * new rows and deletions live only in the table until speichernClick() collects every row, passes
 * them on and reloads what was stored. uebernehmenClick() runs that same save first and then looks
 * up the chosen period again, so the caller gets the id of a stored row. The caller reads labort
 * and gewaehlt() after the dialog has closed.
 */
#include "production/forms/ArblohnDialog.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "production/Arbeitsschritt.h"
#include "ui/base/BaseButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::forms {

namespace {
// Column order shared by the headers, laden() and speichernClick(). Spalten is the count, 6, and
// the columns from Kalk on hold amounts.
enum Spalte { Von, Bis, Kalk, KalkIntern, Nachkalk, NachkalkIntern, Spalten };

// An invalid date becomes empty text, and uebernehmenClick() turns empty text back into an invalid
// date.
QString datumText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
// German notation: 1234.5 shows as 1.234,50.
QString betrag(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }
}  // namespace

ArblohnDialog::ArblohnDialog(const ui::FormSetup& setup, qint64 arbid, QWidget* parent) : StandardForm(setup, parent), arbid_(arbid) {
    setObjectName(QStringLiteral("arblohn"));
    setWindowTitle(QStringLiteral("bisherige Löhne"));
    auto* layout = new QVBoxLayout(this);
    liste = new QTableWidget(0, Spalten, this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setHorizontalHeaderLabels({QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("Verrechnungssatz\nfür Kalkulation"),
                                      QStringLiteral("Verrechnungssatz (intern)\nfür Kalkulation"),
                                      QStringLiteral("Verrechnungssatz\nfür Nachkalkulation"),
                                      QStringLiteral("Verrechnungssatz (intern)\nfür Nachkalkulation")});
    liste->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(liste);
    auto* knoepfe = new QHBoxLayout;
    neu = new ui::BaseButton(QStringLiteral("Neu"), this);
    loeschen = new ui::BaseButton(QStringLiteral("Löschen"), this);
    speichern = new ui::BaseButton(QStringLiteral("Speichern"), this);
    uebernehmen = new ui::BaseButton(QStringLiteral("Übernehmen"), this);
    uebernehmen->setToolTip(QStringLiteral("Die Sätze der gewählten Zeile in den Arbeitsschritt übernehmen"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    for (ui::BaseButton* b : {neu, loeschen, speichern})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(uebernehmen);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(neu, &QPushButton::clicked, this, &ArblohnDialog::neuClick);
    connect(loeschen, &QPushButton::clicked, this, &ArblohnDialog::loeschenClick);
    connect(speichern, &QPushButton::clicked, this, [this] { speichernClick(); });
    connect(uebernehmen, &QPushButton::clicked, this, &ArblohnDialog::uebernehmenClick);
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
    resize(860, 320);
    laden();
}

void ArblohnDialog::laden() {
    liste->setRowCount(0);
    for (const Satzzeitraum& z : satzzeitraeume(session().database(), arbid_)) {
        const int r = liste->rowCount();
        liste->insertRow(r);
        const QString texte[Spalten] = {datumText(z.von),         datumText(z.bis),         betrag(z.saetze.kalk),
                                        betrag(z.saetze.kalkIntern), betrag(z.saetze.nachkalk), betrag(z.saetze.nachkalkIntern)};
        for (int c = 0; c < Spalten; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            // The period's id travels unseen on the first cell; speichernClick() and
            // uebernehmenClick() read it back from there.
            if (c == Von)
                item->setData(Qt::UserRole, z.id);
            liste->setItem(r, c, item);
        }
    }
    if (liste->rowCount() > 0)
        liste->selectRow(0);
}

// The new row carries no id, so reading it later yields 0, which sets it apart from the loaded
// periods. Dates start empty and amounts as 0,00, and editing opens on the start date.
void ArblohnDialog::neuClick() {
    const int r = liste->rowCount();
    liste->insertRow(r);
    for (int c = 0; c < Spalten; ++c)
        liste->setItem(r, c, new QTableWidgetItem(c >= Kalk ? betrag(0) : QString()));
    liste->selectRow(r);
    liste->editItem(liste->item(r, Von));
}

// Takes the row out of the table only; the deletion reaches the store when speichernClick() next
// hands over the remaining rows.
void ArblohnDialog::loeschenClick() {
    if (const int r = liste->currentRow(); r >= 0)
        liste->removeRow(r);
}

bool ArblohnDialog::speichernClick() {
    std::vector<Satzeingabe> zeilen;
    for (int r = 0; r < liste->rowCount(); ++r) {
        // A cell without an item counts as empty text.
        auto text = [&](int c) { return liste->item(r, c) ? liste->item(r, c)->text() : QString(); };
        Satzeingabe e;
        e.id = liste->item(r, Von) ? liste->item(r, Von)->data(Qt::UserRole).toLongLong() : 0;
        e.von = text(Von);
        e.bis = text(Bis);
        e.kalk = text(Kalk);
        e.kalkIntern = text(KalkIntern);
        e.nachkalk = text(Nachkalk);
        e.nachkalkIntern = text(NachkalkIntern);
        zeilen.push_back(e);
    }
    // All rows go over in one call. On refusal the table is left as typed, so the entries can be
    // corrected and saved again.
    const QString fehler = satzverlaufSpeichern(session(), arbid_, zeilen);
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Eingabefehler"));
        return false;
    }
    // laden() empties the table and selects row 0, so the position is noted beforehand and
    // restored if that row number still exists.
    const int aktuell = liste->currentRow();
    laden();
    if (aktuell >= 0 && aktuell < liste->rowCount())
        liste->selectRow(aktuell);
    return true;
}

void ArblohnDialog::uebernehmenClick() {
    const int zeile = liste->currentRow();
    if (zeile < 0 || !liste->item(zeile, Von)) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie einen Zeitraum."), frame::IconExclamation);
        return;
    }
    // The chosen row by its id, a new one by its period: the stored list comes back in period order.
    const qint64 id = liste->item(zeile, Von)->data(Qt::UserRole).toLongLong();
    const QString von = liste->item(zeile, Von)->text().trimmed();
    const QString bis = liste->item(zeile, Bis) ? liste->item(zeile, Bis)->text().trimmed() : QString();
    const auto datum = [](const QString& t) { return QDate::fromString(t, QStringLiteral("d.M.yyyy")); };
    // Saving rebuilds the table and its items, which is why id and dates are copied above. A
    // refused save keeps the dialog open.
    if (!speichernClick())
        return;
    // A loaded row is found by id, a new one (id 0) by both dates. Typed as 1.3.2024 with no end,
    // it matches the period starting on 1 March 2024 whose end is invalid, since two invalid dates
    // compare equal.
    for (const Satzzeitraum& z : satzzeitraeume(session().database(), arbid_))
        if (id > 0 ? z.id == id : z.von == datum(von) && z.bis == datum(bis)) {
            gewaehlt_ = z.id;
            break;
        }
    // Without a match gewaehlt_ stays 0 and the dialog ends as cancelled, although the list has
    // been stored.
    labort = gewaehlt_ == 0;
    finish(labort ? QDialog::Rejected : QDialog::Accepted);
}

}  // namespace mivo::production::forms
