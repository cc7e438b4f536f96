/*
 * Reads an MT940 bank statement file, lists its entries with one tab per account, lets the user
 * match them to invoices and books them. The entries live in zeilen; sichtbar_ maps each grid row
 * to an index in zeilen for the account shown. Ticks and invoice choices are written to zeilen at
 * once, so they survive a change of tab, and buchen() works from zeilen, not from the grid.
 * fuellen_ marks the time in which the code itself sets cells. An unreadable file ends the
 * constructor before any control is made.
 */
#include "exchange/forms/KontoauszugForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"

#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace mivo::exchange::forms {

namespace {

// An invalid date gives empty text.
QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
// Only the decimal point is exchanged, with no thousands separator: "1234.50" becomes "1234,50".
QString betrag(const db::Decimal& d) {
    QString t = d.toString(2);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Fields are read-only unless aenderbar is set. They are made without a parent; Qt gives them one
// when their form layout is added to the layout of the dialog.
QLineEdit* feld(QFormLayout* form, const QString& text, bool aenderbar = false) {
    auto* e = new QLineEdit;
    e->setReadOnly(!aenderbar);
    form->addRow(text, e);
    return e;
}

// The order is fixed by position: zeileFuellen() writes its values in this order, aligns columns 7
// to 9 as amounts and puts the check box in column 10, which the itemChanged handler tests for.
const char* const kSpalten[] = {"Nr", "Name", "rechnungnr", "auszugdatum", "Auszug", "Valuta", "Währung", "Betrag", "Gebühr", "BetragOP", "Buchen"};

}  // namespace

KontoauszugForm::KontoauszugForm(const ui::FormSetup& setup, const QString& datei, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("kauszug"));
    setWindowTitle(QStringLiteral("Kontoauszug importieren"));
    const accounting::Mt940Datei gelesen = accounting::mt940LesenAusDatei(datei);
    if (!gelesen.fehler.isEmpty()) {
        frame::basemsgbox(gelesen.fehler + QStringLiteral("\nEs wurde nichts gebucht."), 16, QStringLiteral("Kontoauszug"));
        return;
    }
    db::Database& database = session().database();
    const QString programm = frame::appContext().paths.cdefpath;
    const auto verzeichnis = accounting::Bankleitzahlen::ausDatei(QDir(programm).filePath(QStringLiteral("blz.txt")));
    // Unlike an unreadable statement this doesn't stop the form: the lines are built all the same,
    // and the user is told that the bank names are missing.
    if (!verzeichnis.fehler().isEmpty())
        frame::basemsgbox(verzeichnis.fehler() + QStringLiteral("\nDie Banken werden ohne Namen gezeigt."), 48, QStringLiteral("Kontoauszug"));
    zeilen = accounting::auszugszeilen(database, gelesen, verzeichnis);

    auto* layout = new QVBoxLayout(this);
    seiten = new QTabBar(this);
    seiten->setObjectName(QStringLiteral("seiten"));
    // A new tab starts whenever the account number changes, so the lines of one account must stand
    // together: numbers 1, 1, 2, 2 give two tabs. Tab index i later shows account i + 1, which
    // requires the numbers to run 1, 2, 3 in the order of the tabs.
    int letzte = 0;
    for (const auto& z : zeilen)
        if (z.nrkonto != letzte) {
            letzte = z.nrkonto;
            seiten->addTab(z.konto);
        }
    layout->addWidget(seiten);
    grid = new QTableWidget(0, int(std::size(kSpalten)), this);
    grid->setObjectName(QStringLiteral("grid"));
    QStringList titel;
    for (const char* s : kSpalten)
        titel << QString::fromUtf8(s);
    grid->setHorizontalHeaderLabels(titel);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(grid, 1);

    auto* unten = new QHBoxLayout;
    auto* links = new QFormLayout;
    auto* rechts = new QFormLayout;
    bank = feld(links, QStringLiteral("Kreditinstitut"), true);
    blz = feld(links, QStringLiteral("BLZ"));
    konto = feld(links, QStringLiteral("Konto"));
    anfangssaldo = feld(links, QStringLiteral("Anfangssaldo"));
    schlusssaldo = feld(links, QStringLiteral("Schlusssaldo"));
    umsatz = feld(links, QStringLiteral("Umsatz"));
    zweck = new QPlainTextEdit;
    zweck->setObjectName(QStringLiteral("zweck"));
    zweck->setMaximumHeight(90);
    rechts->addRow(QStringLiteral("Verwendungszweck"), zweck);
    // Invoices not yet settled.
    rechnung = new ui::BaseComboText(this);
    rechnung->setObjectName(QStringLiteral("rechnung"));
    rechnung->settings.ntype = 13;
    rechnung->settings.canzeigefeld = QString::fromLatin1(mivo::fields::auftrag::auf_cfaufnr);
    rechnung->settings.filter = QStringLiteral("NOT %1").arg(QString::fromLatin1(mivo::fields::auftrag::auf_lber));
    rechnung->Init();
    rechts->addRow(QStringLiteral("Rechnung-Nr."), rechnung);
    kunde = feld(rechts, QStringLiteral("Kunde:"));
    rgbetrag = feld(rechts, QStringLiteral("Rechnungsbetrag"));
    hinweis = feld(rechts, QStringLiteral("Hinweis"));
    hinweis->setObjectName(QStringLiteral("hinweis"));
    gebuehrenKunde = new QCheckBox(QStringLiteral("Gebühren trägt Kunde"), this);
    rechts->addRow(QString(), gebuehrenKunde);
    unten->addLayout(links, 1);
    unten->addLayout(rechts, 1);
    layout->addLayout(unten);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    buchenButton = new QPushButton(QStringLiteral("Buchen"), this);
    buchenButton->setObjectName(QStringLiteral("buchen"));
    abbruchButton = new QPushButton(QStringLiteral("Abbruch"), this);
    abbruchButton->setObjectName(QStringLiteral("abbruch"));
    knoepfe->addWidget(buchenButton);
    knoepfe->addWidget(abbruchButton);
    layout->addLayout(knoepfe);

    connect(seiten, &QTabBar::currentChanged, this, [this](int i) { seiteZeigen(i + 1); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { zeileZeigen(); });
    // Carries a tick from the grid into the line. Cells set by zeileFuellen() are ignored through
    // fuellen_, and the row is translated by sichtbar_, since it counts only the lines of the
    // account shown.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (fuellen_ || item->column() != 10)
            return;
        const int i = sichtbar_.at(std::size_t(item->row()));
        zeilen[std::size_t(i)].buchen = item->checkState() == Qt::Checked;
    });
    // The changed flag is cleared first, so one choice is handled once. An id equal to the line's
    // regId ends the handler, so the value that zeileZeigen() puts into the combo doesn't assign
    // the invoice again. After a real change the row is rebuilt, because its colour depends on
    // regId, and then the fields.
    connect(rechnung, &ui::BaseComboText::changeRaised, this, [this] {
        if (!rechnung->changed)
            return;
        rechnung->changed = false;
        const int i = aktuelleZeile();
        if (i < 0)
            return;
        const qint64 id = rechnung->value();
        if (id == zeilen[std::size_t(i)].regId)
            return;
        accounting::rechnungZuordnen(session().database(), zeilen[std::size_t(i)], id);
        zeileFuellen(grid->currentRow());
        zeileZeigen();
    });
    connect(buchenButton, &QPushButton::clicked, this, [this] { buchen(); });
    connect(abbruchButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 640);
    // Called directly because the tabs were added before currentChanged was connected, so no
    // signal has filled the grid yet.
    seiteZeigen(1);
    geoeffnet_ = true;
}

// Gives an index into zeilen, or -1 without a current row. The upper bound matters while
// seiteZeigen() runs: sichtbar_ is already new there, but the grid may still have the rows of the
// previous account.
int KontoauszugForm::aktuelleZeile() const {
    const int r = grid->currentRow();
    return r < 0 || r >= int(sichtbar_.size()) ? -1 : sichtbar_[std::size_t(r)];
}

void KontoauszugForm::zeileFuellen(int r) {
    const auto& z = zeilen[std::size_t(sichtbar_[std::size_t(r)])];
    fuellen_ = true;
    const QString werte[] = {QString::number(z.nr), z.name, z.rechnungnr, datum(z.auszugdatum), z.auszug, datum(z.valuta),
                             z.waehrung, betrag(z.betrag), betrag(z.gebuehr), betrag(z.betragOP)};
    for (int c = 0; c < 10; ++c) {
        auto* item = new QTableWidgetItem(werte[c]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (c >= 7)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Red marks a line without an invoice.
        item->setForeground(z.regId == 0 ? QColor(Qt::red) : QColor(Qt::black));
        grid->setItem(r, c, item);
    }
    auto* haken = new QTableWidgetItem;
    haken->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    haken->setCheckState(z.buchen ? Qt::Checked : Qt::Unchecked);
    grid->setItem(r, 10, haken);
    fuellen_ = false;
}

// Shows the lines of one account; 0 shows those of all accounts. sichtbar_ is rebuilt before the
// grid changes, because changing rows can emit currentCellChanged, whose handler reads it.
void KontoauszugForm::seiteZeigen(int seite) {
    sichtbar_.clear();
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (seite == 0 || zeilen[std::size_t(i)].nrkonto == seite)
            sichtbar_.push_back(i);
    grid->setRowCount(int(sichtbar_.size()));
    for (int r = 0; r < int(sichtbar_.size()); ++r)
        zeileFuellen(r);
    grid->resizeColumnsToContents();
    if (!sichtbar_.empty())
        grid->setCurrentCell(0, 0);
    // Needed although setCurrentCell() may already have led here: if cell (0, 0) was current
    // before, no signal comes and the fields would still show the previous account.
    zeileZeigen();
}

void KontoauszugForm::zeileZeigen() {
    const int i = aktuelleZeile();
    if (i < 0) {
        for (QLineEdit* e : {bank, blz, konto, anfangssaldo, schlusssaldo, umsatz, kunde, rgbetrag, hinweis})
            e->clear();
        zweck->clear();
        return;
    }
    const auto& z = zeilen[std::size_t(i)];
    bank->setText(z.bank);
    blz->setText(z.blz);
    konto->setText(z.konto);
    anfangssaldo->setText(betrag(z.anfangssaldo));
    schlusssaldo->setText(betrag(z.endsaldo));
    umsatz->setText(betrag(z.betrag));
    zweck->setPlainText(z.referenz);
    kunde->setText(z.name);
    // Left empty without an invoice, so that no amount of zero appears.
    rgbetrag->setText(z.regId ? betrag(z.rgbetrag) : QString());
    hinweis->setText(z.hinweis);
    rechnung->setValue(z.regId);
}

// Lists the lines of all accounts first, since booking covers the whole of zeilen and not just the
// open tab. On an error the message is shown and the form stays open; accept() runs only after a
// booking without one.
bool KontoauszugForm::buchen() {
    seiteZeigen(0);
    const accounting::BuchenErgebnis r = accounting::auszugBuchen(session(), zeilen, sales::Zahlungseinstellungen::lesen());
    if (!r.fehler.isEmpty()) {
        frame::basemsgbox(r.fehler, 16, QStringLiteral("Kontoauszug"));
        return false;
    }
    accept();
    return true;
}

}  // namespace mivo::exchange::forms
