/*
 * Shows incoming invoices and credit notes in a grid with one tick per row and hands them over for
 * booking on OK. The list received stays unchanged in liste_; liste() copies it and puts the ticks
 * in by row number, so grid rows and list entries must keep the same order. okClick() passes that
 * copy with the cancellation flag and the program folder to khkEingangUebergeben() and keeps the
 * outcome in ergebnis_. Errors go into a cursor of the session for the message window, and the
 * outcome alone decides whether the form closes.
 */
#include "exchange/forms/KhkEingangForm.h"

#include "exchange/forms/KontierungForm.h"

#include "frame/forms/LoeschenDialogs.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace {

// The values are the grid's column numbers and must follow the order of the header labels.
// kSpalten stands last and so gives the column count, 8.
enum Spalte { kNummer, kName, kNetto, kSatz, kMwst, kGesamt, kBuchen, kStorno, kSpalten };

// Leaves out Qt::ItemIsEditable, so the cell can be selected but not typed into.
QTableWidgetItem* zelle(const QString& text, bool rechts = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (rechts)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

KhkEingangForm::KhkEingangForm(const ui::FormSetup& setup, std::vector<accounting::KhkEingangsRechnung> liste, bool storno, QString programmordner,
                               QWidget* parent)
    : ui::StandardForm(setup, parent), liste_(std::move(liste)), storno_(storno), programmordner_(std::move(programmordner)) {
    setObjectName(QStringLiteral("erg_buchen_khk"));
    setWindowTitle(QStringLiteral("Eingangsrechnungen/Gutschriften buchen"));
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    ueberschrift = new QLabel(QStringLiteral("Eingangsrechnungen/Gutschriften buchen"), this);
    QFont f = ueberschrift->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    ueberschrift->setFont(f);
    kopf->addWidget(ueberschrift, 1);
    auto* khk = new QLabel(QStringLiteral("KHK"), this);
    khk->setFont(f);
    kopf->addWidget(khk);
    layout->addLayout(kopf);

    const QString waehrung = QStringLiteral("EUR");
    raster = new QTableWidget(int(liste_.size()), kSpalten, this);
    raster->setHorizontalHeaderLabels({QStringLiteral("Rechnungs-Nummer"), QStringLiteral("Name"), QStringLiteral("Netto ") + waehrung,
                                       QStringLiteral("MwSt-Satz"), QStringLiteral("MwSt"), QStringLiteral("Gesamt ") + waehrung,
                                       QStringLiteral("Buchen"), QString()});
    raster->verticalHeader()->hide();
    raster->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row r shows liste_[r]. Sorting is not switched on for the grid, since liste() finds the
    // entry of a tick by this number.
    for (int r = 0; r < int(liste_.size()); ++r) {
        const accounting::KhkEingangsRechnung& z = liste_[std::size_t(r)];
        raster->setItem(r, kNummer, zelle(z.regnr.trimmed()));
        raster->setItem(r, kName, zelle(z.name));
        raster->setItem(r, kNetto, zelle(khkBetragText(z.netto), true));
        raster->setItem(r, kSatz, zelle(khkBetragText(z.umsSatz), true));
        raster->setItem(r, kMwst, zelle(khkBetragText(z.mwst), true));
        raster->setItem(r, kGesamt, zelle(khkBetragText(z.brutto), true));
        // Only the check state is read back; the text "Ja" stays the same whether the row is
        // ticked or not.
        auto* buchen = new QTableWidgetItem(QStringLiteral("Ja"));
        buchen->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        buchen->setCheckState(z.buchen ? Qt::Checked : Qt::Unchecked);
        raster->setItem(r, kBuchen, buchen);
        raster->setItem(r, kStorno, zelle(z.storno.trimmed()));
    }
    raster->resizeColumnsToContents();
    // The name column takes the width left over, while the others keep the width fitted to their
    // contents.
    raster->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    layout->addWidget(raster, 1);

    auto* unten = new QHBoxLayout;
    const QDate heute = QDate::currentDate();
    unten->addWidget(new QLabel(QStringLiteral("Buchungsmonat"), this));
    buchungsmonat = new QLineEdit(QString::number(heute.month()), this);
    buchungsmonat->setValidator(new QIntValidator(1, 12, buchungsmonat));
    buchungsmonat->setMaximumWidth(48);
    unten->addWidget(buchungsmonat);
    unten->addWidget(new QLabel(QStringLiteral("Buchungsjahr"), this));
    buchungsjahr = new QLineEdit(QString::number(heute.year()), this);
    buchungsjahr->setValidator(new QIntValidator(1900, 2999, buchungsjahr));
    buchungsjahr->setMaximumWidth(64);
    unten->addWidget(buchungsjahr);
    unten->addStretch();
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    layout->addLayout(unten);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
    resize(820, 480);
}

// Needs no null check on the item, because the constructor puts one into the kBuchen column of
// every row. liste_ itself keeps the ticks it came with.
std::vector<accounting::KhkEingangsRechnung> KhkEingangForm::liste() const {
    std::vector<accounting::KhkEingangsRechnung> out = liste_;
    for (int r = 0; r < int(out.size()); ++r)
        out[std::size_t(r)].buchen = raster->item(r, kBuchen)->checkState() == Qt::Checked;
    return out;
}

void KhkEingangForm::okClick() {
    accounting::KhkEingangsLauf lauf;
    // Unticked rows are passed too, told apart only by their buchen flag.
    lauf.rechnungen = liste();
    lauf.storno = storno_;
    lauf.programmordner = programmordner_;
    // Taken once, so the whole run carries a single time.
    lauf.zeitpunkt = QDateTime::currentDateTime();
    ergebnis_ = accounting::khkEingangUebergeben(session(), lauf);
    // Errors and closing are independent: the messages can appear and the form still close
    // afterwards, when geschlossen is set.
    if (!ergebnis_.fehler.empty()) {
        // The message window receives only the session, so the rows reach it through this cursor
        // and its name.
        db::Cursor& c = session().createCursor(QStringLiteral("fehler"), {{QStringLiteral("name1"), db::FieldType::Character, 30},
                                                                          {QStringLiteral("name2"), db::FieldType::Character, 30},
                                                                          {QStringLiteral("fehler"), db::FieldType::Character, 50},
                                                                          {QStringLiteral("nid"), db::FieldType::Integer}});
        for (const accounting::KhkEingangsFehler& e : ergebnis_.fehler) {
            // Adds the record first; the setValue() calls then fill that new record.
            c.append();
            c.setValue(QStringLiteral("name1"), db::Value(e.name1));
            c.setValue(QStringLiteral("name2"), db::Value(e.name2));
            c.setValue(QStringLiteral("fehler"), db::Value(e.fehler));
            c.setValue(QStringLiteral("nid"), db::Value(qint64(e.nid)));
        }
        frame::fehlermeldungen(session(), QStringLiteral("Fehlermeldungen"), this);
    }
    // Otherwise the form stays open with its ticks, and OK can be pressed again.
    if (ergebnis_.geschlossen)
        finish(QDialog::Accepted);
}

}  // namespace mivo::exchange::forms
