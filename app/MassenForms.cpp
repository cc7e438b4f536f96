/*
 * Gives the bulk changes their desktop dialogs by filling the slots of a shared MassenDialoge
 * object, and lends the same tick list to the print services. Each date or text slot shows a modal
 * dialog and returns nullopt when it was cancelled. The tick lists go through ergebnisUeber, which
 * copies foreign rows into plain ones, lets ergebnisZeigen display them and writes the ticks back
 * only after OK.
 */
#include "app/MassenForms.h"

#include "app/EntryFormSetup.h"
#include "masters/catalogues/forms/ZeitraumForm.h"
#include "sales/print/Nachdruckdienste.h"
#include "navigator/entries/MassenDienste.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::app {

namespace {

namespace mc = mivo::masters::catalogues;

// One row of the result list: its tick and its texts, one per column, the first beside the tick.
struct Haekchenzeile {
    bool auswahl = false;
    QStringList texte;
};

// `ergebnis`: the rows under the caption with a tick in the first column; the caller keeps the
// ticked ones on OK. False when cancelled (the ticks then stay as they were).
bool ergebnisZeigen(const QString& caption, const QStringList& spalten, std::vector<Haekchenzeile>& zeilen) {
    // The dialog lives on the stack and owns the table, layout and buttons as children, so all of
    // them go when the function returns. The column list must not be empty, because the ticks are
    // read from column 0.
    QDialog d(QApplication::activeWindow());
    d.setObjectName(QStringLiteral("ergebnis"));
    d.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&d);
    auto* tabelle = new QTableWidget(int(zeilen.size()), int(spalten.size()), &d);
    tabelle->setHorizontalHeaderLabels(spalten);
    tabelle->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const Haekchenzeile& z = zeilen[std::size_t(r)];
        for (int spalte = 0; spalte < int(spalten.size()); ++spalte) {
            // A row may have fewer texts than there are columns; the remaining cells stay empty.
            // With four columns and two texts, columns 2 and 3 are blank.
            auto* item = new QTableWidgetItem(spalte < z.texte.size() ? z.texte.at(spalte) : QString());
            // Only column 0 can be ticked. No cell is editable, since ItemIsEditable is left out
            // of both sets of flags.
            item->setFlags(spalte == 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (spalte == 0)
                item->setCheckState(z.auswahl ? Qt::Checked : Qt::Unchecked);
            tabelle->setItem(r, spalte, item);
        }
    }
    layout->addWidget(tabelle);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    layout->addWidget(knoepfe);
    d.resize(640, 400);
    if (d.exec() != QDialog::Accepted)
        return false;
    // Table row r still stands for zeilen[r] because sorting is not switched on in the table. If
    // it were, the ticks would land on the wrong rows.
    for (int r = 0; r < int(zeilen.size()); ++r)
        zeilen[std::size_t(r)].auswahl = tabelle->item(r, 0)->checkState() == Qt::Checked;
    return true;
}

// The same list over rows of another kind: `texte` gives a row's texts, `auswahl` its tick.
template <class Zeile, class Texte, class Auswahl>
bool ergebnisUeber(const QString& caption, const QStringList& spalten, std::vector<Zeile>& zeilen, Texte texte, Auswahl auswahl) {
    // Works on copies, so the caller's rows stay untouched until OK.
    std::vector<Haekchenzeile> liste;
    liste.reserve(zeilen.size());
    for (Zeile& z : zeilen)
        liste.push_back({auswahl(z), texte(z)});
    if (!ergebnisZeigen(caption, spalten, liste))
        return false;
    // Here `auswahl` is assigned to, so it has to return a reference to the row's own tick. Both
    // vectors have the same length and order, which makes the index enough to pair them.
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        auswahl(zeilen[i]) = liste[i].auswahl;
    return true;
}

}  // namespace

void registerMassenForms() {
    navigator::entries::registerMassenServices();
    // Has to be a reference: slots filled on a copy would be lost when this function returns.
    navigator::entries::MassenDialoge& d = navigator::entries::massenDialoge();
    d.zeitraum2 = []() -> std::optional<std::pair<QDate, QDate>> {
        mc::Zeitraum2werte werte;
        // Both ends start at today's date, so pressing OK straight away gives a one-day range.
        werte.dvon = werte.dbis = QDate::currentDate();
        mc::Zeitraum2Form form(listDialogSetup(QStringLiteral("zeitraum2"), 0), werte, QApplication::activeWindow());
        form.exec();
        // The outcome is read from `werte` after the dialog has closed, not from the value of
        // exec().
        if (werte.labort)
            return std::nullopt;
        return std::pair{werte.dvon, werte.dbis};
    };
    d.zeitraum = [](const QDate& heute) -> std::optional<std::pair<QDate, QDate>> {
        mc::Zeitraumaufruf aufruf;
        mc::Zeitraumwerte werte;
        // Unlike `zeitraum2`, the starting day comes from the caller.
        werte.dvon = werte.dbis = heute;
        mc::ZeitraumForm form(listDialogSetup(QStringLiteral("zeitraum"), 0), aufruf, werte, QApplication::activeWindow());
        form.exec();
        if (werte.labort)
            return std::nullopt;
        return std::pair{werte.dvon, werte.dbis};
    };
    d.vortext = [](const QString& caption) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getMultiLineText(QApplication::activeWindow(), caption, caption, {}, &ok);
        // The flag separates cancelling from an empty text: OK on an empty field returns an empty
        // string, Cancel returns nullopt.
        if (!ok)
            return std::nullopt;
        return text;
    };
    d.ergebnis = [](std::vector<navigator::entries::ErgebnisZeile>& zeilen) {
        // Three columns and three texts: the order's text stands beside the tick in the first
        // column.
        return ergebnisUeber(
            QStringLiteral("Ergebnis"), {QStringLiteral("Auftrag"), QStringLiteral("Position"), QStringLiteral("Bezeichnung")}, zeilen,
            [](const navigator::entries::ErgebnisZeile& z) { return QStringList{z.auftrag, z.position, z.bezeichnung}; },
            [](navigator::entries::ErgebnisZeile& z) -> bool& { return z.auswahl; });
    };
    // The test certificates offered after a delivery note's print, in the same list.
    sales::print::nachdruckdienste().ergebnis = [](const QString& caption, std::vector<sales::print::Zeugnisdatei>& zeilen) {
        // Here the first column holds the tick alone, so each row begins with an empty text.
        // Without it, number, kind and file would each move one column to the left.
        return ergebnisUeber(
            caption, {QStringLiteral("Auswahl"), QStringLiteral("Nr"), QStringLiteral("Art"), QStringLiteral("Datei")}, zeilen,
            [](const sales::print::Zeugnisdatei& z) { return QStringList{QString(), z.nr, z.art, z.datei}; },
            [](sales::print::Zeugnisdatei& z) -> bool& { return z.auswahl; });
    };
}

}  // namespace mivo::app
