/*
 * Shows an invoice check and passes the user's edits on to it. The constructor opens the check,
 * builds header, grid and footer, connects them and fills them. From then on an edit is written
 * into the check object, which recomputes what depends on it, and zeigen redraws header and grid
 * from that object, so the widgets hold no state of their own beyond text not yet taken over. A
 * refused opening leaves the check pointer null and the form without its controls. Saving
 * completes the check in beforeSave, and afterSave gives the check up before the finished invoice
 * may be opened.
 */
#include "purchase/invoicecheck/forms/RechnungspruefungForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/invoicecheck/Abschluss.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/FieldText.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <algorithm>
#include <initializer_list>

#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace mivo::purchase::invoicecheck::forms {

namespace F = mivo::fields;
using db::Decimal;

namespace {

const QString kTitel = QStringLiteral("Rechnungsprüfung");
const QString kPfadAuftrag = QStringLiteral("Rechnungspruefung");
const QString kPfadFaellig = QStringLiteral("rechnungsprf");

// The position in this list is the column number. The column constants of the form and the list of
// cell values in zeigen follow the same order of 34 entries, so a new column has to be put into
// all three at the same place.
const QStringList kKoepfe = {
    QStringLiteral("geprüft"),   QStringLiteral("Pos"),         QStringLiteral("Bestellmenge"), QStringLiteral("geliefert"),
    QStringLiteral("reklamiert"), QStringLiteral("berechnet"),  QStringLiteral("Bestellnr"),    QStringLiteral("Artikelnr"),
    QStringLiteral("Produkt"),   QStringLiteral("Abmessungen"), QStringLiteral("Norm"),         QStringLiteral("Werkstoff"),
    QStringLiteral("Einheit"),   QStringLiteral("Gewicht"),     QStringLiteral("Lieferschein"), QStringLiteral("Gesamtlänge"),
    QStringLiteral("Preis"),     QStringLiteral("LZ"),          QStringLiteral("SZ"),           QStringLiteral("Rabatt"),
    QStringLiteral("Rabatt 2"),  QStringLiteral("TZ"),          QStringLiteral("Zuschlag 1"),   QStringLiteral("Zuschlag 2"),
    QStringLiteral("Menge"),     QStringLiteral("Gesamtpreis"), QStringLiteral("Rechnung"),     QStringLiteral("Kostenträger"),
    QStringLiteral("Kostenstelle"), QStringLiteral("Aufwandskonto"), QStringLiteral("Buchungskreis"), QStringLiteral("MwSt"),
    QStringLiteral("Auswahl"),   QStringLiteral("Teillief.")};

using R = RechnungspruefungForm;
// The columns that can be typed into. zelleGeaendert has a target field for each of them; a column
// allowed here without one there would take the user's text and drop it at the next redraw.
bool bearbeitbar(int spalte) {
    for (const int s : {R::kPreis, R::kLz, R::kSz, R::kRabatt, R::kRabatt2, R::kTz, R::kZuschlag1, R::kZuschlag2, R::kMenge, R::kRechnung,
                        R::kKostenstelle, R::kAufwandskonto, R::kBuchungskreis})
        if (s == spalte)
            return true;
    return false;
}

// Numbers as the user reads and types them: decimal comma, thousands points.
QString zahl(const Decimal& d, int stellen = -1) {
    QString t = stellen < 0 ? d.normalized().toString() : d.toString(stellen);
    t.replace(u'.', u',');
    return t;
}
// Empty text counts as zero, and nullopt means that the text is no number. With a comma present,
// points are thousands separators: "1.234,50" becomes 1234.50. Without a comma a point stays the
// decimal point, so "1.5" is one and a half.
std::optional<Decimal> lesen(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return Decimal();
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    return Decimal::parse(t);
}
QString datumText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
// A date typed as the program's date boxes take it ("1.2.26", "01022026", ...); invalid when none.
QDate datumLesen(const QString& t) {
    const ui::ParsedText p = ui::parseFieldText(db::FieldMeta{QString(), db::FieldType::Date}, t);
    return p.ok ? p.value.toDate() : QDate();
}

// Only the text "1", apart from blanks around it, switches a setting on; anything else counts as
// off.
bool einstellungEins(const QString& name, const QString& pfad, const char* vorgabe) {
    return frame::getsetting(name, QString::fromUtf8(vorgabe), pfad).toString().trimmed() == u"1";
}

}  // namespace

// Order matters here. The check must exist before the widgets are built, as they read their
// captions and starting values from it, and the widgets must exist before they are connected and
// filled.
RechnungspruefungForm::RechnungspruefungForm(const ui::FormSetup& setup, const QList<qint64>& besids, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("rechnungspruefung"));
    setWindowTitle(kTitel);
    autosperr = false;
    const frame::AppContext& app = frame::appContext();
    Oeffnungsoptionen o;
    o.user = app.user.nuserlogin;
    o.ordnerText = app.nav.akt_ckategorie;
    o.jeAuftrag = einstellungEins(QStringLiteral("Auftragbestell brücksichtigen"), kPfadAuftrag, "1");
    // Only "2" selects the invoice date; any other stored text falls back to 1, the receipt date.
    o.basis = frame::getsetting(QStringLiteral("zahldatumBerechnenNach"), QStringLiteral("1"), kPfadFaellig).toString().trimmed() == u"2" ? 2 : 1;
    // A null result means that the opening was refused and the user has already been told. The
    // constructor then stops before any widget is built and before geoeffnet_ is set from init(),
    // and the other methods, which dereference pruefung_, must not be called on such a form.
    pruefung_ = Rechnungspruefung::oeffnen(session().database(), besids, o);
    if (!pruefung_)
        return;
    // Has to be set before untenAufbauen, which takes the tick of its box from this value.
    pruefung_->oeffnenNachAbschluss = einstellungEins(QStringLiteral("ergbearbeiten"), QString(), "0");
    titleLabel()->hide();
    kopfAufbauen();
    rasterAufbauen();
    untenAufbauen(o.jeAuftrag);
    verbinden();
    zeigen();
    // Sizes the columns once, after the first fill. Later redraws adjust only a few columns, so
    // widths the user has dragged elsewhere stay.
    grid->resizeColumnsToContents();
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, kGeprueft);
    resize(1340, 720);  // within a 1366×768 screen with its title bar
    geoeffnet_ = init();
}

RechnungspruefungForm::~RechnungspruefungForm() = default;

void RechnungspruefungForm::rasterAufbauen() {
    grid = new QTableWidget(0, kSpalten, this);
    grid->setObjectName(QStringLiteral("grdPruefung"));
    grid->setHorizontalHeaderLabels(kKoepfe);
    grid->verticalHeader()->hide();
    QFont klein = grid->font();
    klein.setPointSize(8);
    grid->setFont(klein);
    // The column for the second discount exists in any case, so the column numbers stay the same;
    // it is merely hidden for a single document.
    grid->setColumnHidden(kRabatt2, !pruefung_->mehrere());
    contentLayout()->addWidget(grid, 1);
}

// Below the grid: the buttons, the boxes not stored with the invoice, the totals.
void RechnungspruefungForm::untenAufbauen(bool jeAuftragAn) {
    auto* unten = new QGridLayout;
    alles = new QPushButton(QStringLiteral("Alles auswählen"), this);
    speichern = new QPushButton(QStringLiteral("Speichern"), this);
    preiseBestellung = new QCheckBox(QStringLiteral("Preise in Bestellung aktualisieren"), this);
    preiseArtikel = new QCheckBox(QStringLiteral("Preise im Artikelstamm aktualisieren"), this);
    oeffnen = new QCheckBox(QStringLiteral("Eingangsrechnung nach Bearbeitung öffnen"), this);
    jeAuftrag = new QCheckBox(QStringLiteral("Für jeden zugeordneten Auftrag einen eigenen Eintrag anzeigen"), this);
    jeAuftrag->setObjectName(QStringLiteral("CheckBoxAuftragbestell"));
    // The boxes get their ticks before verbinden connects them, so filling them neither writes a
    // setting nor shows the message about restarting the form.
    preiseBestellung->setChecked(true);
    preiseArtikel->setChecked(pruefung_->preiseArtikel);
    oeffnen->setChecked(pruefung_->oeffnenNachAbschluss);
    jeAuftrag->setChecked(jeAuftragAn);
    summeAusgewaehlt = new QLabel(this);
    rabattProzent = new QLabel(this);
    gesamtNetto = new QLabel(this);
    gesamtBrutto = new QLabel(this);
    unten->addWidget(alles, 0, 0);
    unten->addWidget(speichern, 1, 0);
    unten->addWidget(preiseBestellung, 0, 1);
    unten->addWidget(preiseArtikel, 1, 1);
    unten->addWidget(oeffnen, 0, 2);
    unten->addWidget(jeAuftrag, 1, 2);
    const QList<std::pair<const char*, QLabel*>> summen = {{"Summe ausgewählt", summeAusgewaehlt}, {"Rabatt in %", rabattProzent},
                                                           {"Gesamtsumme netto:", gesamtNetto}, {"Gesamtsumme brutto:", gesamtBrutto}};
    // Spreads the four totals over two rows and two pairs of columns: entries 0 and 1 go to rows 0
    // and 1 with caption in column 3 and value in column 4, entries 2 and 3 to the same rows in
    // columns 5 and 6.
    for (int i = 0; i < summen.size(); ++i) {
        unten->addWidget(new QLabel(QString::fromUtf8(summen[i].first), this), i % 2, 3 + (i / 2) * 2);
        summen[i].second->setMinimumWidth(90);
        summen[i].second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        unten->addWidget(summen[i].second, i % 2, 4 + (i / 2) * 2);
    }
    contentLayout()->addLayout(unten);
    okButton()->setToolTip(QStringLiteral("Speichern und schließen"));
}

// The grid's cells and header, the buttons and boxes below it.
void RechnungspruefungForm::verbinden() {
    // Filling the grid raises this signal as well. Without the zeigt_ test each cell written by
    // zeigen would be handled as an edit and would start the next redraw.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (zeigt_ || !item)
            return;
        if (item->column() == kGeprueft) {
            // Row and state are read from the item before zeigen runs, because zeigen replaces the
            // items of the grid and the old one is deleted with that. Nothing may use item after
            // the redraw.
            pruefung_->setzeHaken(item->row(), item->checkState() == Qt::Checked);
            zeigen();
            return;
        }
        zelleGeaendert(item->row(), item->column(), item->text());
    });
    // Only the heading of the tick column reacts. It does the same as the button "Alles
    // auswählen": ticks are inverted, so with some rows ticked the others become ticked and these
    // are cleared.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte != kGeprueft)
            return;
        pruefung_->headerclick();
        zeigen();
        grid->setCurrentCell(0, kGeprueft);
    });
    connect(alles, &QPushButton::clicked, this, [this] {
        pruefung_->headerclick();
        zeigen();
        grid->setCurrentCell(0, kGeprueft);
    });
    connect(speichern, &QPushButton::clicked, this, [this] {
        // The check stores what its header holds, so dates, terms and texts still standing in the
        // boxes are taken over first. The amounts are not part of this; they reach the header when
        // their box is left.
        kopfUebernehmen();
        pruefung_->speichern(true);
    });
    connect(preiseBestellung, &QCheckBox::toggled, this, [this](bool an) { pruefung_->preiseBestellung = an; });
    connect(preiseArtikel, &QCheckBox::toggled, this, [this](bool an) { pruefung_->preiseArtikel = an; });
    // This choice is kept as a setting for later checks, while the two price boxes above apply to
    // the open check only.
    connect(oeffnen, &QCheckBox::toggled, this, [this](bool an) {
        pruefung_->oeffnenNachAbschluss = an;
        frame::savesetting(QStringLiteral("ergbearbeiten"), an ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // The rows were read with the setting in force at opening, so the new value is only stored
    // here, under the name and path the constructor reads, and the rows on screen stay as they
    // are.
    connect(jeAuftrag, &QCheckBox::clicked, this, [](bool an) {
        frame::savesetting(QStringLiteral("Auftragbestell brücksichtigen"), an ? QStringLiteral("1") : QStringLiteral("0"), kPfadAuftrag);
        frame::basemsgbox(QStringLiteral("Die Einstellung wird erst wirksam, wenn das Formular neu gestartet wird!"), frame::IconInformation,
                          QStringLiteral("mivo"));
    });
}

// The first two steps create the widgets, the next two place them, and the connections come last,
// so starting values set on the way trigger no recomputation.
void RechnungspruefungForm::kopfAufbauen() {
    eingabenAnlegen();
    nachschlagenAnlegen();
    kopfRaster();
    gruppenAufbauen();
    kopfVerbinden();
}

// The header's heading, address, line boxes and shown values.
void RechnungspruefungForm::eingabenAnlegen() {
    Rechnungspruefung& p = *pruefung_;
    ueberschrift = new QLabel(p.ueberschrift(), this);
    QFont f = ueberschrift->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    ueberschrift->setFont(f);
    QString block = p.anschrift();
    // The pair must be replaced before the single carriage return. The other way round "A\r\nB"
    // would become two line feeds and show an empty line between the address lines.
    block.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    anschrift = new QPlainTextEdit(block, this);
    anschrift->setReadOnly(true);
    anschrift->setFixedHeight(80);
    // A date stays whole however narrow the window gets.
    const int datumsbreite = fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12;
    const auto feld = [this, datumsbreite](int breite = 90) {
        auto* e = new QLineEdit(this);
        e->setMaximumWidth(breite);
        // Narrow boxes such as the 40 pixel ones take their own width as minimum; the date width
        // would otherwise be larger than their maximum.
        e->setMinimumWidth(std::min(breite, datumsbreite));
        return e;
    };
    nummer = feld(150);
    // The limits of 20 here and 10 for the document number equal the widths to which
    // rechnungSchreiben cuts these texts, so nothing typed is lost on storing.
    nummer->setMaxLength(20);
    datum = feld();
    eingang = feld();
    buchung = feld();
    belegnr = feld();
    belegnr->setMaxLength(10);
    buchungskreis = feld(40);
    netto2 = feld(130);
    rabatt = feld(60);
    fracht = feld(130);
    fracht->setToolTip(QStringLiteral("diese Summe wird bei der Lieferantenstatitistik nicht berücksichtigt"));
    differenz = feld(130);
    netto = feld(130);
    mwst = feld(130);
    brutto = feld(130);
    skonto1 = feld(60);
    skonto2 = feld(60);
    skontobetrag1 = feld();
    skontobetrag2 = feld();
    skontotage1 = feld(40);
    skontotage2 = feld(40);
    nettotage = feld(40);
    faellig = feld();
    ueberweisen = feld();
    for (const auto& [box, name] : {std::pair{nummer, "nummer"}, {datum, "datum"}, {eingang, "eingang"}, {buchung, "buchung"}, {belegnr, "belegnr"},
                                    {faellig, "faellig"}, {ueberweisen, "ueberweisen"}})
        box->setObjectName(QString::fromLatin1(name));
    skontoDatum1 = new QLabel(this);
    skontoDatum2 = new QLabel(this);
    kreditor = new QLabel(p.kreditor(), this);
}

// The header's lookups, the base of the due dates and the captions that follow the kind.
void RechnungspruefungForm::nachschlagenAnlegen() {
    // Creates one lookup of the header. typ selects the kind of entry, anzeige the field shown,
    // and nummer, when given, the field that is searched or shown as the number; the VAT and the
    // cost type have none.
    const auto nachschlagen = [this](const char* name, int typ, const char* anzeige, const char* nummer = nullptr) {
        auto* b = new ui::BaseComboText(this);
        b->setObjectName(QString::fromLatin1(name));
        b->settings.ntype = typ;
        b->settings.canzeigefeld = QString::fromLatin1(anzeige);
        if (nummer)
            b->settings.cnummerfeld = QString::fromLatin1(nummer);
        b->Init();
        // Beside its two buttons the text keeps room for a whole number and name.
        b->textBox()->setMinimumWidth(b->fontMetrics().averageCharWidth() * 30);
        return b;
    };
    ust = nachschlagen("ust", 6, F::umsatzsteuer::ums_cbez);
    ust->pflichtfeld = true;
    konto = nachschlagen("konto", 3001, F::konten::kon_ckonto, F::konten::kon_ckonto);
    differenzKonto = nachschlagen("differenzKonto", 3001, F::konten::kon_ckonto, F::konten::kon_ckonto);
    // Cost centre and cost unit are kept by id and by their number.
    kostenstelle = nachschlagen("kostenstelle", 25, F::kostst::kos_nr, F::kostst::kos_nr);
    kostentraeger = nachschlagen("kostentraeger", 11, F::auftrag::auf_cfaufnr, F::auftrag::auf_cfaufnr);
    kostenart = nachschlagen("kostenart", 99, F::stugrp::grp_cbez);
    // Radio buttons with the same parent exclude each other, so one setChecked is enough. It
    // happens before kopfVerbinden, and so the setting is not written back on opening.
    nachEingang = new QRadioButton(QStringLiteral("Eingangsdatum"), this);
    nachRechnung = new QRadioButton(QStringLiteral("Rechnungsdatum"), this);
    (pruefung_->basis == 2 ? nachRechnung : nachEingang)->setChecked(true);
    const bool gutschrift = pruefung_->gutschrift();
    nummerLabel = new QLabel(gutschrift ? QStringLiteral("Gutschrift-Nr.") : QStringLiteral("Rechnung-Nr."), this);
    datumLabel = new QLabel(gutschrift ? QStringLiteral("Gu.-Datum") : QStringLiteral("Rg.-Datum"), this);
    belegLabel = new QLabel(QStringLiteral("Beleg-Nr."), this);
    // The document number is shown only with the setting "3". The hidden box is still filled by
    // zeigen and read by kopfUebernehmen, so a number already in the header survives.
    const bool fibu3 = frame::getglobsetting(QStringLiteral("Fibu"), QStringLiteral("0")).trimmed() == u"3";
    belegLabel->setVisible(fibu3);
    belegnr->setVisible(fibu3);
}

// Above: the invoice's identity, its amounts and its terms.
void RechnungspruefungForm::kopfRaster() {
    // Columns 0 and 1 hold the address, 2 and 3 the invoice's identity, 4 and 5 the amounts, 6 to
    // 9 the terms. The amounts stand in the order of the calculation from net sum to gross.
    auto* kopf = new QGridLayout;
    const auto l = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    kopf->addWidget(ueberschrift, 0, 0, 1, 4);
    kopf->addWidget(anschrift, 1, 0, 4, 2);
    kopf->addWidget(l("Daten für Fibu"), 5, 0);
    kopf->addWidget(kreditor, 5, 1);
    kopf->addWidget(nummerLabel, 1, 2);
    kopf->addWidget(nummer, 1, 3);
    kopf->addWidget(datumLabel, 2, 2);
    kopf->addWidget(datum, 2, 3);
    kopf->addWidget(l("Eingangsdatum:"), 3, 2);
    kopf->addWidget(eingang, 3, 3);
    kopf->addWidget(l("Buchungsdatum:"), 4, 2);
    kopf->addWidget(buchung, 4, 3);
    kopf->addWidget(belegLabel, 5, 2);
    kopf->addWidget(belegnr, 5, 3);
    kopf->addWidget(l("Buchungskreis"), 6, 2);
    kopf->addWidget(buchungskreis, 6, 3);
    kopf->addWidget(l("Nettosumme "), 0, 4);
    kopf->addWidget(netto2, 0, 5);
    kopf->addWidget(l("Rabatt"), 1, 4);
    kopf->addWidget(rabatt, 1, 5);
    kopf->addWidget(l("Frachtkosten usw."), 2, 4);
    kopf->addWidget(fracht, 2, 5);
    kopf->addWidget(l("Differenz"), 3, 4);
    kopf->addWidget(differenz, 3, 5);
    kopf->addWidget(l("Nettosumme (inkl. Rabatt)"), 4, 4);
    kopf->addWidget(netto, 4, 5);
    kopf->addWidget(l("Mwst"), 5, 4);
    kopf->addWidget(mwst, 5, 5);
    kopf->addWidget(l("Bruttosumme"), 6, 4);
    kopf->addWidget(brutto, 6, 5);
    kopf->addWidget(l("Skonto 1"), 0, 6);
    kopf->addWidget(skonto1, 0, 7);
    kopf->addWidget(skontobetrag1, 0, 8);
    kopf->addWidget(l("€"), 0, 9);
    kopf->addWidget(l("Skontotage1"), 1, 6);
    kopf->addWidget(skontotage1, 1, 7);
    kopf->addWidget(skontoDatum1, 1, 8);
    kopf->addWidget(l("Skonto 2"), 2, 6);
    kopf->addWidget(skonto2, 2, 7);
    kopf->addWidget(skontobetrag2, 2, 8);
    kopf->addWidget(l("€"), 2, 9);
    kopf->addWidget(l("Skontotage2"), 3, 6);
    kopf->addWidget(skontotage2, 3, 7);
    kopf->addWidget(skontoDatum2, 3, 8);
    auto* netz = new QHBoxLayout;
    netz->addWidget(l("Netto fällig in "));
    netz->addWidget(nettotage);
    netz->addWidget(l("Tagen"));
    netz->addWidget(l("am"));
    netz->addWidget(faellig);
    kopf->addLayout(netz, 4, 6, 1, 4);
    kopf->addWidget(l("Überweisen am"), 5, 6);
    kopf->addWidget(ueberweisen, 5, 7, 1, 2);
    auto* nach = new QHBoxLayout;
    nach->addWidget(l("Fälligkeiten"));
    nach->addWidget(l("berechnen nach"));
    nach->addWidget(nachEingang);
    nach->addWidget(nachRechnung);
    kopf->addLayout(nach, 6, 6, 1, 4);
    // Column 10 holds no widget; it takes the spare width, so the columns before it stay together
    // at the left.
    kopf->setColumnStretch(10, 1);
    contentLayout()->addLayout(kopf);
}

// Below the header, in groups of their own: VAT, accounts and costing, whose lookups need room
// beside their two buttons; each box under the other.
void RechnungspruefungForm::gruppenAufbauen() {
    auto* baender = new QHBoxLayout;
    // Each pair fills one row, the caption in column 0 and the lookup in column 1. Adding a lookup
    // to the layout also moves it from the form to the group box as its parent.
    const auto gruppe = [&](const char* titel, std::initializer_list<std::pair<const char*, ui::BaseComboText*>> boxen) {
        auto* g = new QGroupBox(QString::fromUtf8(titel), this);
        auto* raster = new QGridLayout(g);
        int zeile = 0;
        for (const auto& [text, box] : boxen) {
            raster->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, 0);
            raster->addWidget(box, zeile++, 1);
        }
        baender->addWidget(g);
    };
    gruppe("Steuer und Konten", {{"MwSt", ust}, {"Aufwandskonto", konto}, {"Aufwandskonto für Differenz", differenzKonto}});
    gruppe("Kostenrechnung", {{"Kostenstelle", kostenstelle}, {"Kostenträger", kostentraeger}, {"Kostenart", kostenart}});
    baender->addStretch(1);
    contentLayout()->addLayout(baender);
}

// Edits of the header: each as the check recomputes it.
void RechnungspruefungForm::kopfVerbinden() {
    connect(nummer, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on Return and again when the focus leaves, also without a change.
        // isModified is true only after typing, since setText in zeigen resets it.
        if (!nummer->isModified())
            return;
        // Reset before the work begins: a message shown during the recomputation takes the focus
        // from the box and can raise the signal a second time, which then finds nothing to do.
        nummer->setModified(false);
        pruefung_->kopf().crgnr = nummer->text().trimmed();
        pruefung_->rechnungsnummerGeaendert();
        zeigen();
    });
    // Pairs each amount box with the value that tells the check which amount was typed. Both are
    // copied into the handler, as the loop variables are gone when it runs.
    for (const auto& [box, art] : {std::pair{netto2, Kopfbetrag::Netto2}, std::pair{rabatt, Kopfbetrag::Rabatt}, std::pair{fracht, Kopfbetrag::Fracht},
                                   std::pair{differenz, Kopfbetrag::Differenz}, std::pair{netto, Kopfbetrag::Netto}, std::pair{mwst, Kopfbetrag::Mwst},
                                   std::pair{brutto, Kopfbetrag::Brutto}})
        connect(box, &QLineEdit::editingFinished, this, [this, box = box, art = art] { betragGeaendert(box, art); });
    // Each lookup acts on a choice of the user only.
    const auto gewaehlt = [this](ui::BaseComboText* box, auto handeln) {
        connect(box, &ui::BaseComboText::changeRaised, this, [this, box, handeln] {
            if (!box->changed)
                return;
            // Cleared before the handler runs, so one choice is handled once. The redraw
            // afterwards also shows a refusal: if the check did not take the value, the lookup
            // goes back to what the check holds.
            box->changed = false;
            handeln(box->value());
            zeigen();
        });
    };
    gewaehlt(ust, [this](qint64 id) { pruefung_->ustGewaehlt(id); });
    gewaehlt(konto, [this](qint64 id) {
        Rechnungskopf& k = pruefung_->kopf();
        // The account has to be in the header before kontopruefen, which compares its tax kind
        // with the invoice VAT. The cost type follows the account and replaces one chosen earlier;
        // to differ from it, the user picks the cost type after the account.
        k.nkonid = id;
        namespace K = F::konten;
        db::Database& d = session().database();
        k.ngrpid = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_ngrpid, K::kTable, K::kon_nid), {k.nkonid}).toLongLong();
        // With true a mismatch clears the account, and the redraw then shows the lookup without
        // it.
        pruefung_->kontopruefen(true);
    });
    gewaehlt(kostenart, [this](qint64 id) { pruefung_->kopf().ngrpid = id; });
    // The result is not needed here: a refused account has been told by the check, and the redraw
    // puts the former one back.
    gewaehlt(differenzKonto, [this](qint64 id) { pruefung_->differenzKontoWaehlen(id); });
    gewaehlt(kostenstelle, [this](qint64 id) {
        pruefung_->kopf().nkosid = id;
        pruefung_->kopf().ckostst = kostenstelle->displayValue().trimmed();
    });
    gewaehlt(kostentraeger, [this](qint64 id) {
        pruefung_->kopf().naufid = id;
        pruefung_->kopf().ckosttr = kostentraeger->displayValue().trimmed();
    });
    for (QLineEdit* box : {netto2, rabatt, fracht, differenz, netto, mwst, brutto, skonto1, skonto2, skontobetrag1, skontobetrag2})
        box->setAlignment(Qt::AlignRight);
    // Of these boxes, booking date, transfer date, company code and document number are only taken
    // over when left; the others also lead to a recomputation in feldVerlassen. The invoice number
    // and the amounts have handlers of their own.
    for (QLineEdit* box : {datum, eingang, buchung, skonto1, skonto2, skontobetrag1, skontotage1, skontotage2, nettotage, faellig, ueberweisen,
                           buchungskreis, belegnr})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { feldVerlassen(box); });
    for (QRadioButton* knopf : {nachEingang, nachRechnung})
        connect(knopf, &QRadioButton::toggled, this, [this, knopf](bool an) {
            // A switch raises toggled on both buttons, once off and once on. Only the button
            // switched on acts, otherwise setting and dates would be handled twice.
            if (!an)
                return;
            pruefung_->basis = knopf == nachRechnung ? 2 : 1;
            frame::savesetting(QStringLiteral("zahldatumBerechnenNach"), QString::number(pruefung_->basis), kPfadFaellig);
            pruefung_->settransferdate();
            pruefung_->skontodatumSetzen();
            zeigen();
        });
}

// A date, cash-discount or terms box left after a change: taken into the header and what
// follows from it recomputed.
void RechnungspruefungForm::feldVerlassen(QLineEdit* box) {
    if (!box->isModified())
        return;
    box->setModified(false);
    // What is no date is told, not silently emptied.
    if (const bool datumsfeld = box == datum || box == eingang || box == buchung || box == faellig || box == ueberweisen;
        datumsfeld && !box->text().trimmed().isEmpty() && !datumLesen(box->text()).isValid()) {
        // At this point the header is still unchanged, so the redraw puts the former date back
        // into the box. An emptied date box does not come here; it clears the date.
        frame::basemsgbox(QStringLiteral("„%1“ ist kein gültiges Datum.").arg(box->text().trimmed()), frame::IconExclamation, kTitel);
        zeigen();
        return;
    }
    Rechnungskopf& k = pruefung_->kopf();
    // Takes over the whole header, not just the box that was left, and must come before the
    // branches below, as the check recomputes from its header.
    kopfUebernehmen();
    // A typed first cash discount amount becomes the third purpose line: 12.5 gives "./.12,50 €
    // Skonto". A zero amount leaves the line as it was.
    if (box == datum)
        pruefung_->rechnungsdatumGeaendert();
    else if (box == eingang)
        pruefung_->eingangsdatumGeaendert();
    else if (box == skonto1)
        pruefung_->skontoberechnen(1);
    else if (box == skonto2)
        pruefung_->skontoberechnen(2);
    else if (box == skontobetrag1 && !k.nskb1.isZero())
        k.cverwend3 = QStringLiteral("./.") + QLocale(QLocale::German).toString(k.nskb1.toDouble(), 'f', 2) + QStringLiteral(" € Skonto");
    else if (box == skontotage1 || box == skontotage2) {
        pruefung_->skontodatumSetzen();
        pruefung_->settransferdate();
    } else if (box == nettotage && k.ddatum2.isValid()) {
        pruefung_->skontodatumSetzen();
        pruefung_->settransferdate();
    } else if (box == faellig && k.dnetto.isValid()) {
        // Works backwards from a typed due date to the net days, counted from the date chosen as
        // basis. With the receipt date 1 March and the due date 31 March this gives 30. Without a
        // basis date the days stay as they are.
        const QDate b = pruefung_->basis == 2 ? k.ddatum : k.ddatum2;
        if (b.isValid())
            pruefung_->nettotage = int(b.daysTo(k.dnetto));
    }
    zeigen();
}

// Reads boxes into the header without recomputing anything; the caller does that. The amounts from
// net sum to gross are left out, as betragGeaendert has to know which one was typed. Text that is
// no date empties the date here; feldVerlassen stops such input earlier for the box being left.
void RechnungspruefungForm::kopfUebernehmen() {
    Rechnungskopf& k = pruefung_->kopf();
    k.crgnr = nummer->text().trimmed();
    k.ddatum = datumLesen(datum->text());
    k.ddatum2 = datumLesen(eingang->text());
    k.dbdatum = datumLesen(buchung->text());
    k.cbelegnr = belegnr->text().trimmed();
    k.cbukreis = buchungskreis->text().trimmed();
    k.dnetto = datumLesen(faellig->text());
    k.dueber = datumLesen(ueberweisen->text());
    // Text that is no number leaves the header value alone, while an empty box sets it to zero.
    for (const auto& [box, wert] : {std::pair{skonto1, &k.nskonto1}, std::pair{skonto2, &k.nskonto2}, std::pair{skontobetrag1, &k.nskb1}})
        if (const std::optional<Decimal> d = lesen(box->text()))
            *wert = *d;
    // toInt gives 0 for empty or unreadable text, so such a box means no days.
    k.nskt1 = skontotage1->text().trimmed().toInt();
    k.nskt2 = skontotage2->text().trimmed().toInt();
    pruefung_->nettotage = nettotage->text().trimmed().toInt();
}

// Reads the amount, writes it into the matching header field and lets the check recompute the rest
// from it. Unreadable input and a discount that is too high end before the header is touched, so
// the redraw brings the old amount back.
void RechnungspruefungForm::betragGeaendert(QLineEdit* feld, Kopfbetrag art) {
    if (!feld->isModified())
        return;
    feld->setModified(false);
    const std::optional<Decimal> wert = lesen(feld->text());
    if (!wert) {
        frame::basemsgbox(QStringLiteral("„%1“ ist keine Zahl.").arg(feld->text().trimmed()), frame::IconExclamation, kTitel);
        zeigen();
        return;
    }
    Rechnungskopf& k = pruefung_->kopf();
    Decimal* ziel = nullptr;
    switch (art) {
    case Kopfbetrag::Netto2: ziel = &k.nrgnetto2; break;
    case Kopfbetrag::Rabatt: ziel = &k.nrab; break;
    case Kopfbetrag::Fracht: ziel = &k.nfracht; break;
    case Kopfbetrag::Differenz: ziel = &k.ndiff; break;
    case Kopfbetrag::Netto: ziel = &k.nrgnetto; break;
    case Kopfbetrag::Mwst: ziel = &k.nmwst; break;
    case Kopfbetrag::Brutto: ziel = &k.nrgbrutto; break;
    }
    // The discount is a percentage: 99.99 is accepted, 100 is not. The test stands before the
    // assignment so that the check never calculates with a refused value.
    if (art == Kopfbetrag::Rabatt && *wert >= Decimal(100)) {
        frame::basemsgbox(QStringLiteral("Rabatt muss unter 100 % liegen"), frame::IconExclamation, kTitel);
        zeigen();
        return;
    }
    *ziel = *wert;
    // The new amount must already be in the header; art tells the check which field was given by
    // the user and which have to follow.
    pruefung_->kopfGeaendert(art);
    zeigen();
}

// Finds the field behind the column, first among the texts, then among the numbers, and writes the
// input there. A column that belongs to neither ends without effect.
void RechnungspruefungForm::zelleGeaendert(int zeile, int spalte, const QString& text) {
    if (zeile < 0 || zeile >= int(pruefung_->zeilen().size()))
        return;
    Pruefzeile& z = pruefung_->zeilen()[std::size_t(zeile)];
    QString* textfeld = spalte == kRechnung       ? &z.rechnung
                        : spalte == kKostenstelle  ? &z.kostenstelle
                        : spalte == kAufwandskonto ? &z.aufwandskonto
                        : spalte == kBuchungskreis ? &z.buchungskreis
                                                   : nullptr;
    if (textfeld) {
        *textfeld = text.trimmed();
    } else {
        Decimal* feld = spalte == kPreis       ? &z.preis
                        : spalte == kLz        ? &z.lz
                        : spalte == kSz        ? &z.sz
                        : spalte == kRabatt    ? &z.rabatt
                        : spalte == kRabatt2   ? &z.rabatt2
                        : spalte == kTz        ? &z.tz
                        : spalte == kZuschlag1 ? &z.zuschlag1
                        : spalte == kZuschlag2 ? &z.zuschlag2
                        : spalte == kMenge     ? &z.menge
                                               : nullptr;
        if (!feld)
            return;
        // An emptied number cell is read as zero, not refused. Unreadable text leaves the row
        // alone and the redraw restores the cell.
        const std::optional<Decimal> wert = lesen(text);
        if (!wert) {
            frame::basemsgbox(QStringLiteral("„%1“ ist keine Zahl.").arg(text.trimmed()), frame::IconExclamation, kTitel);
            zeigen();
            return;
        }
        *feld = spalte == kMenge ? wert->rescaled(3).value_or(*wert) : *wert;
    }
    // The full recomputation, also after a text column: row, proposal, header sums, VAT, gross and
    // cash discount. The redraw is needed because an edit in one cell can change other cells and
    // the header.
    pruefung_->checkclick(zeile);
    zeigen();
}

void RechnungspruefungForm::zeilenUst(int zeile) {
    // Type 6 is the one the header's VAT lookup uses. A cancelled choice changes nothing, and
    // neither does an id the check does not accept as a VAT rate, so no redraw follows then.
    const std::optional<ui::LookupPick> pick = ui::navigatorPick({6, 0, {}, this}, QStringLiteral("Umsatzsteuer"));
    if (!pick || pick->id <= 0)
        return;
    if (pruefung_->zeilenUst(zeile, pick->id))
        zeigen();
}

void RechnungspruefungForm::zeigen() {
    // Keeps the grid's change handler quiet until the last line of the method. An early return in
    // between would leave it switched on, and edits in the grid would be ignored from then on.
    zeigt_ = true;
    const Rechnungspruefung& p = *pruefung_;
    const Rechnungskopf& k = p.kopf();
    // setText also resets the modified mark of a box, so leaving it afterwards does not count as
    // an edit. Text typed but not yet taken over is lost here, which is why callers read the boxes
    // first where it matters.
    nummer->setText(k.crgnr);
    datum->setText(datumText(k.ddatum));
    eingang->setText(datumText(k.ddatum2));
    buchung->setText(datumText(k.dbdatum));
    belegnr->setText(k.cbelegnr);
    // A number that names no entry (the default "99999") is shown as it stands.
    for (const auto& [box, id, text] : {std::tuple{kostenstelle, k.nkosid, k.ckostst}, std::tuple{kostentraeger, k.naufid, k.ckosttr}}) {
        if (id > 0)
            box->setValue(id);
        else
            box->setDisplayValue(text);
        // Filling the lookup is no choice of the user, so the mark that changeRaised looks at is
        // taken back.
        box->changed = false;
    }
    buchungskreis->setText(k.cbukreis);
    netto2->setText(zahl(k.nrgnetto2, 2));
    rabatt->setText(zahl(k.nrab, 2));
    fracht->setText(zahl(k.nfracht, 2));
    differenz->setText(zahl(k.ndiff, 2));
    netto->setText(zahl(k.nrgnetto, 2));
    mwst->setText(zahl(k.nmwst, 2));
    brutto->setText(zahl(k.nrgbrutto, 2));
    skonto1->setText(zahl(k.nskonto1, 2));
    skonto2->setText(zahl(k.nskonto2, 2));
    skontobetrag1->setText(zahl(k.nskb1, 2));
    skontobetrag2->setText(zahl(k.nskb2, 2));
    skontotage1->setText(QString::number(k.nskt1));
    skontotage2->setText(QString::number(k.nskt2));
    nettotage->setText(QString::number(p.nettotage));
    faellig->setText(datumText(k.dnetto));
    ueberweisen->setText(datumText(k.dueber));
    skontoDatum1->setText(datumText(p.skontodatum1));
    skontoDatum2->setText(datumText(p.skontodatum2));
    ust->setValue(k.nust);
    konto->setValue(k.nkonid);
    differenzKonto->setValue(p.differenzKonto);
    kostenart->setValue(k.ngrpid);
    const Summen s = p.summen();
    summeAusgewaehlt->setText(zahl(s.ausgewaehlt, 2));
    rabattProzent->setText(zahl(s.rabatt, 2));
    gesamtNetto->setText(zahl(s.netto, 2));
    gesamtBrutto->setText(zahl(s.brutto, 2));

    const std::vector<Pruefzeile>& zeilen = p.zeilen();
    // Remembered because the items are replaced below; the cell is selected again at the end if
    // its row still exists, so the user can go on typing where he was.
    const int aktuell = grid->currentRow(), spalte = grid->currentColumn();
    grid->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const Pruefzeile& z = zeilen[std::size_t(r)];
        // One entry per column in the order of kKoepfe. The entries for the tick and the VAT
        // button are empty, as their cells show a check box and a button instead of text.
        const QStringList werte = {QString(),          z.pos,          zahl(z.bestellmenge), zahl(z.geliefert), zahl(z.reklamiert), zahl(z.berechnet),
                                   z.bestellnr,        z.artikelnr,    z.produkt,            z.abmessungen,     z.norm,             z.werkstoff,
                                   z.einheit,          zahl(z.gewicht), z.lieferschein,      zahl(z.gesamtlaenge), zahl(z.preis),   zahl(z.lz),
                                   zahl(z.sz),         zahl(z.rabatt), zahl(z.rabatt2),      zahl(z.tz),        zahl(z.zuschlag1),  zahl(z.zuschlag2),
                                   zahl(z.menge, 3),   zahl(z.gesamtpreis, 2), z.rechnung,   z.kostentraeger,   z.kostenstelle,     z.aufwandskonto,
                                   z.buchungskreis,    zahl(z.mwst),   QString(),            z.teillieferungen ? QStringLiteral("T") : QString()};
        for (int c = 0; c < kSpalten; ++c) {
            auto* item = new QTableWidgetItem(werte.at(c));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == kGeprueft) {
                flags |= Qt::ItemIsUserCheckable;
                item->setCheckState(z.geprueft ? Qt::Checked : Qt::Unchecked);
            } else if (bearbeitbar(c)) {
                flags |= Qt::ItemIsEditable;
            } else {
                // Grey marks the cells that cannot be edited.
                item->setBackground(QColor(230, 230, 230));
            }
            if (c >= kBestellmenge && c <= kBerechnet)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFlags(flags);
            grid->setItem(r, c, item);
        }
        // setRowCount keeps the cell widgets of rows that remain, so the button is created on the
        // first fill only and not again with each redraw.
        if (!grid->cellWidget(r, kAuswahl)) {
            auto* knopf = new QPushButton(QStringLiteral("..."), grid);
            knopf->setToolTip(QStringLiteral("Umsatzsteuer wählen"));
            connect(knopf, &QPushButton::clicked, this, [this, knopf] {
                // The row is looked up at the time of the click by the button itself, so no row
                // number has to be kept in the handler.
                for (int i = 0; i < grid->rowCount(); ++i)
                    if (grid->cellWidget(i, kAuswahl) == knopf)
                        zeilenUst(i);
            });
            grid->setCellWidget(r, kAuswahl, knopf);
        }
        if (z.teillieferungen && !grid->cellWidget(r, kTeillieferungen)) {
            auto* knopf = new QPushButton(QStringLiteral("T"), grid);
            knopf->setToolTip(QStringLiteral("Teillieferungen"));
            // Copied as a number, since z refers to the row only during this pass. The button
            // keeps this id for as long as it stands in the grid, so the rows must not change
            // places while the form is open.
            const qint64 bdtid = z.bdtid;
            connect(knopf, &QPushButton::clicked, this, [bdtid] { nav::openEntryForm({QStringLiteral("teilliefer"), {bdtid}, true}); });
            grid->setCellWidget(r, kTeillieferungen, knopf);
        }
    }
    // These columns are fitted again on each redraw because recomputation and input change the
    // length of their content.
    for (const int c : {int(kMenge), int(kGesamtpreis), int(kRechnung)})
        grid->resizeColumnToContents(c);
    if (aktuell >= 0 && aktuell < grid->rowCount())
        grid->setCurrentCell(aktuell, spalte);
    zeigt_ = false;
}

bool RechnungspruefungForm::beforeSave() {
    // Boxes may still hold text that was not taken over, for example when the save was started by
    // keyboard, so the header is read before the check is completed.
    kopfUebernehmen();
    const Abschlussergebnis e = abschliessen(*pruefung_);
    // Returning false stops the saving and the form stays open. The redraw shows the header and
    // rows as the attempt left them.
    if (!e.fertig) {
        zeigen();
        return false;
    }
    // Kept in the form because afterSave needs the invoice id after the check is gone.
    fertig_ = e.ergid;
    return true;
}

void RechnungspruefungForm::afterSave() {
    frame::appContext().refresh.laktualisieren = true;
    // Read before the check is released below. After that pruefung_ is null, so nothing that shows
    // or edits the check may run any more.
    const bool oeffnenNach = pruefung_->oeffnenNachAbschluss;
    // The documents are free for others once the invoice stands.
    pruefung_.reset();
    if (oeffnenNach && fertig_ != 0)
        nav::openEntryForm({QStringLiteral("eingangsrg"), {fertig_}, false});
}

}  // namespace mivo::purchase::invoicecheck::forms
