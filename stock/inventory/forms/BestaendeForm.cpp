/*
 * Shows stock rows in an editable grid and stores the edited ones. The constructor loads `zeilen`
 * and fills the grid with one grid row per entry, so the row index links both and the grid must
 * not be sorted or reordered. An edit only sets `geaendert` on its entry; the new texts stay in
 * the grid until speichern parses them into a copy of `zeilen` and hands that over. The dialog
 * closes with accept only after the store succeeded.
 */
#include "stock/inventory/forms/BestaendeForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "stock/StockSettings.h"
#include "stock/inventory/Bestandspruefung.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::stock::inventory::forms {

namespace {

// Writes in the default locale, the same one zahlLesen parses with, so an untouched cell of an
// edited row reads back correctly.
QString zahl(const db::Decimal& d) { return QLocale().toString(d.toDouble(), 'f', 3); }

// An empty cell counts as 0, while nullopt marks a text that is no number. With a German locale
// "1.234,5" is read as 1234.5 and brought to 3 decimals.
std::optional<db::Decimal> zahlLesen(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return db::Decimal();
    bool ok = false;
    const double d = QLocale().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return db::Decimal::fromDouble(d).value_or(db::Decimal()).rescaled(3);
}

}  // namespace

BestaendeForm::BestaendeForm(db::Database& db, const std::vector<qint64>& alaids, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("bestände"));
    setWindowTitle(QStringLiteral("Bestände erfassen"));
    setModal(true);
    zeilen = bestandszeilenLaden(db, alaids);
    auto* layout = new QVBoxLayout(this);
    grid = new QTableWidget(int(zeilen.size()), Spalten, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Lagerort"), QStringLiteral("Nr"), QStringLiteral("Artikel"),
                                     QStringLiteral("Länge"), QStringLiteral("Breite"), QStringLiteral("Mindestbestand"),
                                     QStringLiteral("Datum"), QStringLiteral("Anfangsbestand"), QStringLiteral("Bestand"),
                                     QStringLiteral("Einheit")});
    const QString datumsformat = frame::appContext().session.dateFormat;
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const Bestandszeile& z = zeilen[std::size_t(r)];
        // The texts have to stand in the order of the enum Spalte, since they are placed by index.
        const QString texte[Spalten] = {z.lagerort, z.nr, z.artikelname, zahlText(z.laenge), zahlText(z.breite),
                                        zahlText(z.mindestbestand), z.datum.toString(datumsformat), zahl(z.anfangsbestand),
                                        zahl(z.bestand), z.einheit};
        for (int c = 0; c < Spalten; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            // These are the three columns speichern reads back; the others are locked and grey.
            const bool editierbar = c == Datum || c == Anfangsbestand || c == Bestand;
            if (!editierbar) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(QColor(0xe0, 0xe0, 0xe0));
            }
            // The range covers the number columns; Datum lies inside it and is left out.
            if (c >= Laenge && c <= Bestand && c != Datum)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setSectionResizeMode(Artikel, QHeaderView::Stretch);
    // Connected after the grid is filled, otherwise setItem would mark every row as edited.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int r = item->row();
        if (r < 0 || r >= int(zeilen.size()) || zeilen[std::size_t(r)].geaendert)
            return;
        // Has to be set before the fonts change: setFont fires itemChanged again, and the check
        // above ends that nested call at once.
        zeilen[std::size_t(r)].geaendert = true;
        for (int c = 0; c < Spalten; ++c)
            if (QTableWidgetItem* i = grid->item(r, c)) {
                QFont f = i->font();
                f.setBold(true);
                i->setFont(f);
            }
    });
    layout->addWidget(grid, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { speichern(); });
    // `labort` lets the caller tell this button from other ways of closing the dialog.
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        labort = true;
        reject();
    });
    if (!zeilen.empty())
        grid->setCurrentCell(0, Bestand);
    resize(900, 480);
}

// Rows are checked from top to bottom and the first bad cell stops everything: it becomes the
// current cell, the message names its row counted from 1, and the dialog stays open. Nothing has
// been handed to the store by then.
bool BestaendeForm::speichern() {
    const QString datumsformat = frame::appContext().session.dateFormat;
    // Parsing goes into a copy, so `zeilen` keeps its loaded values when a later row fails or the
    // store is refused.
    std::vector<Bestandszeile> neu = zeilen;
    for (int r = 0; r < int(neu.size()); ++r) {
        Bestandszeile& z = neu[std::size_t(r)];
        // Unedited rows keep their loaded values and are not parsed back from the rounded grid
        // text.
        if (!z.geaendert)
            continue;
        const auto menge = zahlLesen(grid->item(r, Bestand)->text());
        const auto anfang = zahlLesen(grid->item(r, Anfangsbestand)->text());
        const QString datumText = grid->item(r, Datum)->text().trimmed();
        const QDate datum = QDate::fromString(datumText, datumsformat);
        // If both numbers are bad, the cursor goes to Bestand first.
        if (!menge || !anfang) {
            grid->setCurrentCell(r, !menge ? Bestand : Anfangsbestand);
            frame::basemsgbox(QStringLiteral("Bitte geben Sie in Zeile %1 eine gültige Menge ein").arg(r + 1), frame::IconStop);
            return false;
        }
        // An empty date is allowed and passes on as a null QDate; only a text that does not fit
        // the session's date format is rejected.
        if (!datumText.isEmpty() && !datum.isValid()) {
            grid->setCurrentCell(r, Datum);
            frame::basemsgbox(QStringLiteral("Bitte geben Sie in Zeile %1 ein gültiges Datum ein").arg(r + 1), frame::IconStop);
            return false;
        }
        z.bestand = *menge;
        z.anfangsbestand = *anfang;
        z.datum = datum;
    }
    StockContext context;
    context.database = &db_;
    context.userId = frame::appContext().user.nuserlogin;
    context.settings = readPostingSettings();
    // The whole list goes over, with `geaendert` telling edited rows from the rest.
    const Korrekturergebnis r = bestaendeSpeichern(context, neu);
    if (!r.ok) {
        frame::basemsgbox(r.fehler, frame::IconStop);
        return false;
    }
    // Set only after a successful store, to signal that displayed data is out of date.
    frame::appContext().refresh.laktualisieren = true;
    accept();
    return true;
}

}  // namespace mivo::stock::inventory::forms
