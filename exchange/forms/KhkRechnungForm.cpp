/*
 * Lists outgoing invoices and credit notes with a tick each, asks for the booking period and
 * starts the accounting run on OK. khkRechnungenZumBuchen() fetches the documents, the constructor
 * fills the grid from them, and rechnungen() merges the ticks back by row number. okClick() checks
 * the period, calls khkRechnungslauf() and acts on the two flags of its result: one asks the
 * application to refresh, the other closes the form. Errors come back through the callback in
 * dienste, which leads to fehlerZeigen().
 */
#include "exchange/forms/KhkRechnungForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/LoeschenDialogs.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace ac = accounting;

namespace {

const QString kWaehrung = QStringLiteral("EUR");

// For display only, since it goes through double: 1234.5 becomes 1.234,50.
QString betrag(const db::Decimal& d) { return QLocale(QLocale::German, QLocale::Germany).toString(d.toDouble(), 'f', 2); }

}  // namespace

// Only the type -69 asks for cancellations; every other value fetches documents for the hand-over.
// When nothing is found the user is told here, and a form built with the empty list reports false
// from geoeffnet().
std::vector<ac::KhkRechnung> khkRechnungenZumBuchen(db::Database& db, const std::vector<qint64>& markiert, int aktTyp) {
    std::vector<ac::KhkRechnung> out = ac::khkRechnungsliste(db, markiert, aktTyp == -69);
    if (out.empty())
        frame::basemsgbox(QStringLiteral("Keine zu buchenden Vorgänge gefunden"), frame::IconInformation, QStringLiteral("Buchen"));
    return out;
}

KhkRechnungForm::KhkRechnungForm(const ui::FormSetup& setup, std::vector<ac::KhkRechnung> rechnungen, QString programmordner, const QDate& heute,
                                 QWidget* parent)
    : StandardForm(setup, parent), rechnungen_(std::move(rechnungen)), programmordner_(std::move(programmordner)) {
    setObjectName(QStringLiteral("reg_buchen_khk"));
    setWindowTitle(QStringLiteral("Rechnungen/Gutschriften buchen"));
    // The form owns dienste, so the captured pointer stays valid as long as the callback is kept
    // there. Replacing the whole of dienste would drop this callback and with it the error window.
    dienste.fehlerliste = [this](const std::vector<ac::KhkFehler>& f) { fehlerZeigen(f); };

    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("Rechnungen/Gutschriften buchen"), this);
    QFont gross = titel->font();
    gross.setBold(true);
    gross.setPointSize(gross.pointSize() + 4);
    titel->setFont(gross);
    auto* khk = new QLabel(QStringLiteral("KHK"), this);
    khk->setFont(gross);
    kopf->addWidget(titel);
    kopf->addStretch();
    kopf->addWidget(khk);
    haupt->addLayout(kopf);

    // Eight columns, the last without a title for the text of stornoSpalte(). The position of
    // "Buchen" among the labels must agree with kSpalteBuchen, which is 6.
    raster = new QTableWidget(int(rechnungen_.size()), 8, this);
    raster->setObjectName(QStringLiteral("grid1"));
    raster->setHorizontalHeaderLabels({QStringLiteral("Rechnungs-Nummer"), QStringLiteral("Name"), QStringLiteral("Netto ") + kWaehrung,
                                       QStringLiteral("MwSt-Satz"), QStringLiteral("MwSt"), QStringLiteral("Gesamt ") + kWaehrung,
                                       QStringLiteral("Buchen"), QString()});
    raster->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The text cells keep their default, editable flags, so this setting is what stops typing. The
    // ticks still work, because a click on a check box does not depend on the edit triggers.
    raster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raster->verticalHeader()->hide();
    for (int r = 0; r < int(rechnungen_.size()); ++r) {
        const ac::KhkRechnung& z = rechnungen_[std::size_t(r)];
        const auto text = [&](int c, const QString& t, bool rechts) {
            auto* item = new QTableWidgetItem(t);
            if (rechts)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            raster->setItem(r, c, item);
        };
        text(0, z.regnr.trimmed(), false);
        text(1, z.name.trimmed(), false);
        text(2, betrag(z.betraege.netto), true);
        text(3, betrag(z.satz), true);
        text(4, betrag(z.betraege.mwst), true);
        text(5, betrag(z.betraege.brutto), true);
        auto* haken = new QTableWidgetItem;
        // Without Qt::ItemIsUserCheckable the box would be drawn but could not be changed.
        haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        haken->setCheckState(z.buchen ? Qt::Checked : Qt::Unchecked);
        raster->setItem(r, kSpalteBuchen, haken);
        text(7, z.stornoSpalte().trimmed(), false);
    }
    raster->resizeColumnsToContents();
    raster->horizontalHeader()->setStretchLastSection(true);
    raster->setMinimumHeight(260);
    haupt->addWidget(raster, 1);

    auto* unten = new QGridLayout;
    nachweisDrucken = new QCheckBox(QStringLiteral("Buchungsnachweis drucken"), this);
    nachweisDrucken->setObjectName(QStringLiteral("check1"));
    nachweisDrucken->setChecked(true);
    unten->addWidget(nachweisDrucken, 0, 0, 1, 2);
    // Starts with the month and year of the date passed in, not of the clock, so a caller can
    // propose another period.
    monat = new QLineEdit(QString::number(heute.month()), this);
    monat->setObjectName(QStringLiteral("buchungsmonat"));
    monat->setValidator(new QIntValidator(1, 12, monat));
    jahr = new QLineEdit(QString::number(heute.year()), this);
    jahr->setObjectName(QStringLiteral("buchungsjahr"));
    // A validator still leaves unfinished input in the field, such as "19" for the year or nothing
    // at all; okClick() therefore checks the values once more.
    jahr->setValidator(new QIntValidator(1900, 9999, jahr));
    for (QLineEdit* e : {monat, jahr})
        e->setMaximumWidth(60);
    unten->addWidget(new QLabel(QStringLiteral("Buchungsmonat"), this), 1, 0);
    unten->addWidget(monat, 1, 1);
    unten->addWidget(new QLabel(QStringLiteral("Buchungsjahr"), this), 2, 0);
    unten->addWidget(jahr, 2, 1);
    unten->setColumnStretch(2, 1);
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    unten->addWidget(ok, 2, 3);
    unten->addWidget(abbrechen, 2, 4);
    haupt->addLayout(unten);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
    resize(860, 520);
}

KhkRechnungForm::~KhkRechnungForm() = default;

std::vector<ac::KhkRechnung> KhkRechnungForm::rechnungen() const {
    std::vector<ac::KhkRechnung> out = rechnungen_;
    // Row r belongs to entry r. A row without an item in this column keeps the tick it was loaded
    // with.
    for (int r = 0; r < int(out.size()); ++r)
        if (const QTableWidgetItem* h = raster->item(r, kSpalteBuchen))
            out[std::size_t(r)].buchen = h->checkState() == Qt::Checked;
    return out;
}

void KhkRechnungForm::okClick() {
    // toInt() gives 0 for empty or unreadable text, so both fail the range check below. Nothing
    // has been handed over at that point and the form stays open.
    const int m = monat->text().trimmed().toInt(), j = jahr->text().trimmed().toInt();
    if (m < 1 || m > 12 || j < 1900) {
        frame::basemsgbox(QStringLiteral("Bitte einen gültigen Buchungsmonat (1 bis 12) und ein gültiges Buchungsjahr eingeben."), frame::IconExclamation,
                          QStringLiteral("Buchen"));
        return;
    }
    ac::KhkRechnungslaufAuftrag a;
    // Contains the unticked documents as well; the run has to go by their buchen flag.
    a.rechnungen = rechnungen();
    a.nachweisDrucken = nachweisDrucken->isChecked();
    a.monat = m;
    a.jahr = j;
    a.programmordner = programmordner_;
    a.jetzt = QDateTime::currentDateTime();
    ergebnis_ = ac::khkRechnungslauf(session(), a, dienste);
    // Handled before closing and apart from it, so the refresh is also requested when the form
    // stays open.
    if (ergebnis_.aktualisieren) {
        frame::AppContext& ctx = frame::appContext();
        ctx.refresh.laktualisieren = true;
        ctx.refresh.lneuereintrag = true;
        ctx.refresh.labfrageneu = true;
    }
    if (ergebnis_.schliessen)
        finish(QDialog::Accepted);
}

// Reached only through dienste.fehlerliste. The rows are put into the session's cursor "fehler",
// as fehlermeldungen() gets the session and not the vector.
void KhkRechnungForm::fehlerZeigen(const std::vector<ac::KhkFehler>& fehler) {
    const auto t = [](const char* s) { return QString::fromLatin1(s); };
    db::Cursor& c = session().createCursor(t("fehler"), {{t("name1"), db::FieldType::Character, 30},
                                                          {t("name2"), db::FieldType::Character, 30},
                                                          {t("fehler"), db::FieldType::Character, 50},
                                                          {t("nid"), db::FieldType::Integer}});
    int nr = 0;
    for (const ac::KhkFehler& f : fehler) {
        c.append();
        // Cut to the field widths declared above, 30 characters for the names and 50 for the error
        // text.
        c.setValue(t("name1"), db::Value(f.name1.left(30)));
        c.setValue(t("name2"), db::Value(f.name2.left(30)));
        c.setValue(t("fehler"), db::Value(f.fehler.left(50)));
        // A running number and not an id of the document: three errors get 1, 2 and 3.
        c.setValue(t("nid"), db::Value(++nr));
    }
    // Appending leaves the cursor on the last record, so it is moved back to the first before the
    // window opens.
    c.first();
    frame::fehlermeldungen(session(), QStringLiteral("Fehlermeldungen"), this);
}

}  // namespace mivo::exchange::forms
