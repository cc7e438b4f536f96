#include "exchange/forms/DatevForm.h"

#include "exchange/accounting/DatevLauf.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/forms/Dateiwahl.h"
#include "platform/db/DataSession.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace ac = accounting;

namespace {

QLineEdit* feld(QWidget* eltern, const QString& name, const QString& wert) {
    auto* e = new QLineEdit(wert, eltern);
    e->setObjectName(name);
    return e;
}

QString euro(const db::Decimal& d) {
    return QLocale(QLocale::German, QLocale::Germany).toString(d.toDouble(), 'f', 2);
}

}  // namespace

DatevForm::DatevForm(const ui::FormSetup& setup, bool zahlungen, Seite seite, std::vector<ac::DatevListenzeile> liste, int aktTyp,
                     std::unique_ptr<ac::DatevSteuerung> steuerung, QString programmordner, const QDate& heute, QWidget* parent)
    : StandardForm(setup, parent), zahlungen_(zahlungen), eingang_(seite == Seite::Lieferanten), liste_(std::move(liste)), aktTyp_(aktTyp), steuerung_(std::move(steuerung)),
      programmordner_(std::move(programmordner)) {
    setObjectName(zahlungen ? (eingang_ ? QStringLiteral("datev4") : QStringLiteral("datev2")) : (eingang_ ? QStringLiteral("datev3") : QStringLiteral("datev")));
    setWindowTitle(zahlungen ? (eingang_ ? QStringLiteral("DATEV-Übergabe der Lieferantenzahlungen") : QStringLiteral("DATEV-Übergabe der Zahlungen"))
                             : (eingang_ ? QStringLiteral("DATEV-Übergabe der Eingangsrechnungen") : QStringLiteral("DATEV-Übergabe der Rechnungen")));
    const ac::DatevEinstellungen e = ac::datevEinstellungenLesen(session().database(), *steuerung_);

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben);

    auto* einst = new QGroupBox(QStringLiteral("Einstellungen"), this);
    auto* g = new QGridLayout(einst);
    int z = 0;
    verzeichnis = feld(einst, QStringLiteral("verzeichnis"), e.verzeichnis);
    auto* suchen = new QPushButton(QStringLiteral("..."), einst);
    suchen->setObjectName(QStringLiteral("verzeichnissuchen"));
    suchen->setMaximumWidth(30);
    connect(suchen, &QPushButton::clicked, this, [this] { ordnerWaehlen(); });
    g->addWidget(new QLabel(QStringLiteral("Verzeichnis"), einst), z, 0);
    g->addWidget(verzeichnis, z, 1, 1, 2);
    g->addWidget(suchen, z++, 3);
    const auto zeile = [&](const QString& text, QLineEdit* f) {
        g->addWidget(new QLabel(text, einst), z, 0);
        g->addWidget(f, z++, 1, 1, 3);
    };
    zeile(QStringLiteral("Berater-Nr."), berater = feld(einst, QStringLiteral("berater"), e.berater));
    zeile(QStringLiteral("Mandant-Nr."), mandant = feld(einst, QStringLiteral("mandant"), e.mandant));
    zeile(QStringLiteral("PN-Seite"), pnSeite = feld(einst, QStringLiteral("pnseite"), e.pnSeite));
    zeile(QStringLiteral("Datenträger-Nr."), datentraeger = feld(einst, QStringLiteral("datentraegernr"), e.datentraegerNr));
    zeile(QStringLiteral("Passwort"), passwort = feld(einst, QStringLiteral("passwort"), e.passwort));
    passwort->setEchoMode(QLineEdit::Password);
    zeile(QStringLiteral("Version"), version = feld(einst, QStringLiteral("version"), e.version));
    vonStelle = feld(einst, QStringLiteral("von_stelle"), QString::number(e.vonStelle));
    bisStelle = feld(einst, QStringLiteral("bis_stelle"), QString::number(e.bisStelle));
    for (QLineEdit* s : {vonStelle, bisStelle}) {
        s->setMaxLength(2);
        s->setValidator(new QIntValidator(0, 99, s));
        s->setMaximumWidth(40);
    }
    auto* stellen = new QHBoxLayout;
    stellen->addWidget(vonStelle);
    stellen->addWidget(new QLabel(QStringLiteral("bis Stelle"), einst));
    stellen->addWidget(bisStelle);
    stellen->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Rechnungsnummer von Stelle"), einst), z, 0);
    g->addLayout(stellen, z++, 1, 1, 3);
    const auto haken = [&](const QString& text, const QString& name, bool an) {
        auto* c = new QCheckBox(text, einst);
        c->setObjectName(name);
        c->setChecked(an);
        g->addWidget(c, z++, 0, 1, 4);
        return c;
    };
    debitoren = haken(QStringLiteral("Debitoren buchen"), QStringLiteral("debitoren"), e.debitoren);
    kreditoren = haken(QStringLiteral("Kreditoren buchen"), QStringLiteral("kreditoren"), e.kreditoren);
    buchen = haken(zahlungen ? QStringLiteral("Zahlungen buchen") : QStringLiteral("Rechnungen buchen"), QStringLiteral("rechnungen"), e.buchungen);
    if (!zahlungen)
        alleAdressen = haken(QStringLiteral("Alle Adressen übergeben"), QStringLiteral("allekunden"), e.alleAdressen);
    oben->addWidget(einst);

    auto* rechts = new QVBoxLayout;
    oben->addLayout(rechts);
    auto* welche = new QGroupBox(this);
    auto* wl = new QVBoxLayout(welche);
    nurAusgewaehlte = new QRadioButton(zahlungen ? QStringLiteral("Nur ausgewählte Zahlungen") : QStringLiteral("Nur ausgewählte Rechnungen"), welche);
    alle = new QRadioButton(zahlungen ? QStringLiteral("Alle Zahlungen") : QStringLiteral("Alle Rechnungen"), welche);
    nurAusgewaehlte->setChecked(true);
    wl->addWidget(nurAusgewaehlte);
    wl->addWidget(alle);
    rechts->addWidget(welche);

    auto* zeitraum = new QGroupBox(QStringLiteral("Zeitraum"), this);
    auto* zl = new QGridLayout(zeitraum);
    ohneFilter = new QRadioButton(QStringLiteral("ohne Filter"), zeitraum);
    nachDatum = new QRadioButton(zahlungen ? QStringLiteral("nach Zahlungsdatum filtern") : QStringLiteral("nach Rechnungsdatum filtern"), zeitraum);
    ohneFilter->setChecked(true);
    zl->addWidget(ohneFilter, 0, 0, 1, 4);
    zl->addWidget(nachDatum, 1, 0, 1, 4);
    int zz = 2;
    if (!zahlungen) {
        nachBuchungsdatum = new QRadioButton(QStringLiteral("nach Buchungsdatum filtern"), zeitraum);
        zl->addWidget(nachBuchungsdatum, zz++, 0, 1, 4);
    }
    const auto [vorVon, vorBis] = ac::datevVorschlagsmonat(heute);
    von = new QDateEdit(vorVon, zeitraum);
    bis = new QDateEdit(vorBis, zeitraum);
    for (QDateEdit* d : {von, bis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setEnabled(false);
    }
    zl->addWidget(von, zz, 0, 1, 2);
    zl->addWidget(new QLabel(QStringLiteral("bis"), zeitraum), zz, 2);
    zl->addWidget(bis, zz, 3);
    rechts->addWidget(zeitraum);

    if (!zahlungen) {
        auto* text = new QGroupBox(QStringLiteral("Buchungstext"), this);
        auto* tl = new QVBoxLayout(text);
        betreffText = new QRadioButton(QStringLiteral("Betreff als Buchungstext"), text);
        kundeText = new QRadioButton(QStringLiteral("Kunde als Buchungstext"), text);
        keinText = new QRadioButton(QStringLiteral("kein Buchungstext"), text);
        auto* gruppe = new QButtonGroup(text);
        int nr = 1;
        for (QRadioButton* r : {betreffText, kundeText, keinText}) {
            gruppe->addButton(r, nr++);
            tl->addWidget(r);
        }
        const int gewaehlt = frame::getsetting(QStringLiteral("betreffbuchung"), QStringLiteral("1")).toString().toInt();
        (gewaehlt == 2 ? kundeText : gewaehlt == 3 ? keinText : betreffText)->setChecked(true);
        if (eingang_) {
            // An incoming invoice has no subject: its text is the supplier or none.
            kundeText->setText(QStringLiteral("Lieferant als Buchungstext"));
            if (betreffText->isChecked())
                kundeText->setChecked(true);
            betreffText->hide();
        }
        connect(gruppe, &QButtonGroup::idClicked, this, [](int id) { frame::savesetting(QStringLiteral("betreffbuchung"), QString::number(id)); });
        rechts->addWidget(text);
        faelligkeit = new QCheckBox(QStringLiteral("Fäligkeitsdatum übertragen"), this);
        faelligkeit->setObjectName(QStringLiteral("beleg2"));
        faelligkeit->setChecked(frame::getsetting(QStringLiteral("beleg2"), QStringLiteral("1")).toString() != QStringLiteral("0"));
        connect(faelligkeit, &QCheckBox::clicked, this, [](bool an) { frame::savesetting(QStringLiteral("beleg2"), an ? QStringLiteral("1") : QStringLiteral("0")); });
        rechts->addWidget(faelligkeit);
    }
    rechts->addStretch();

    raster = new QTableWidget(this);
    raster->setObjectName(QStringLiteral("grid1"));
    raster->setSelectionBehavior(QAbstractItemView::SelectRows);
    raster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raster->verticalHeader()->hide();
    raster->setMinimumHeight(220);
    haupt->addWidget(raster, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });

    const auto filterGeaendert = [this] {
        const bool an = !ohneFilter->isChecked();
        von->setEnabled(an);
        bis->setEnabled(an);
        listeBauen();
    };
    for (QRadioButton* r : {nurAusgewaehlte, alle, ohneFilter, nachDatum, nachBuchungsdatum})
        if (r)
            connect(r, &QRadioButton::toggled, this, [filterGeaendert](bool an) {
                if (an)
                    filterGeaendert();
            });
    connect(von, &QDateEdit::userDateChanged, this, [this](const QDate& d) {
        const QSignalBlocker sperre(bis);
        bis->setDate(QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1));
        listeBauen();
    });
    connect(bis, &QDateEdit::userDateChanged, this, [this] { listeBauen(); });
    listeBauen();
    resize(900, 680);
}

DatevForm::~DatevForm() = default;

void DatevForm::listeBauen() {
    const ac::DatevFilter filter = ohneFilter->isChecked()                             ? ac::DatevFilter::Ohne
                                   : nachBuchungsdatum && nachBuchungsdatum->isChecked() ? ac::DatevFilter::Buchungsdatum
                                                                                         : ac::DatevFilter::Datum;
    zeilen_ = ac::datevAuswahl(liste_, alle->isChecked(), filter, von->date(), bis->date());
    std::vector<ac::DatevEintrag> eintraege;
    for (const ac::DatevListenzeile& z : zeilen_)
        eintraege.push_back(z.eintrag);
    const ac::DatevZeitraum zr = ac::datevZeitraum(eintraege, !zahlungen_, QDate::currentDate());
    steuerung_->buchungsJahr = zr.buchungsJahr;
    steuerung_->datumvon = zr.datumvon;
    steuerung_->datumbis = zr.datumbis;

    const QString partner = eingang_ ? QStringLiteral("Lieferant") : QStringLiteral("Kunde");
    const QStringList koepfe = zahlungen_ ? QStringList{QStringLiteral("Buchen"), QStringLiteral("Datum"), partner, QStringLiteral("Betrag")}
                                          : QStringList{QStringLiteral("Rechnung"), partner, QStringLiteral("Rechnungssumme"),
                                                        QStringLiteral("Datum"), QStringLiteral("Buchungsdatum"),
                                                        eingang_ ? QStringLiteral("Kreditor") : QStringLiteral("Debitor"), QStringLiteral("Buchen")};
    raster->clear();
    raster->setColumnCount(int(koepfe.size()));
    raster->setHorizontalHeaderLabels(koepfe);
    raster->setRowCount(int(zeilen_.size()) + (zahlungen_ ? 0 : 1));
    const auto text = [this](int r, int c, const QString& t, bool rechts = false) {
        auto* item = new QTableWidgetItem(t);
        if (rechts)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        raster->setItem(r, c, item);
        return item;
    };
    const auto datum = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
    db::Decimal summe;
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        const ac::DatevListenzeile& z = zeilen_[std::size_t(r)];
        auto* haken = new QTableWidgetItem;
        haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        haken->setCheckState(Qt::Checked);
        if (zahlungen_) {
            raster->setItem(r, 0, haken);
            text(r, 1, datum(z.eintrag.datum));
            text(r, 2, z.kunde);
            text(r, 3, euro(z.summe), true);
        } else {
            text(r, 0, z.nr);
            text(r, 1, z.kunde);
            text(r, 2, euro(z.summe), true);
            text(r, 3, datum(z.eintrag.datum));
            text(r, 4, datum(z.eintrag.budat));
            text(r, 5, z.debitor);
            raster->setItem(r, 6, haken);
        }
        summe = db::Decimal::add(summe, z.summe).value_or(summe);
    }
    if (!zahlungen_) {
        const int r = int(zeilen_.size());
        QFont fett = raster->font();
        fett.setBold(true);
        text(r, 0, QStringLiteral("Summe: "))->setFont(fett);
        text(r, 2, euro(summe), true)->setFont(fett);
    }
    raster->resizeColumnsToContents();
    raster->horizontalHeader()->setStretchLastSection(true);
}

std::vector<ac::DatevEintrag> DatevForm::angehakt() const {
    std::vector<ac::DatevEintrag> out;
    const int spalte = zahlungen_ ? 0 : 6;
    for (int r = 0; r < int(zeilen_.size()); ++r)
        if (const QTableWidgetItem* h = raster->item(r, spalte); h && h->checkState() == Qt::Checked)
            out.push_back(zeilen_[std::size_t(r)].eintrag);
    return out;
}

ac::DatevEinstellungen DatevForm::einstellungen() const {
    ac::DatevEinstellungen e;
    e.verzeichnis = verzeichnis->text();
    e.berater = berater->text();
    e.mandant = mandant->text();
    e.pnSeite = pnSeite->text();
    e.datentraegerNr = datentraeger->text();
    e.passwort = passwort->text();
    e.version = version->text();
    e.vonStelle = vonStelle->text().toInt();
    e.bisStelle = bisStelle->text().toInt();
    e.debitoren = debitoren->isChecked();
    e.kreditoren = kreditoren->isChecked();
    e.buchungen = buchen->isChecked();
    e.alleAdressen = alleAdressen && alleAdressen->isChecked();
    return e;
}

void DatevForm::okClick() {
    ac::DatevLaufAuftrag a;
    a.rechnungen = !zahlungen_;
    a.eingang = eingang_;
    a.einstellungen = einstellungen();
    a.eintraege = angehakt();
    a.programmordner = programmordner_;
    a.jetzt = QDateTime::currentDateTime();
    if (zahlungen_) {
        a.zahlungsoptionen.storno = aktTyp_ == -165 || aktTyp_ == -1165;
        a.zahlungsoptionen.abzuegeSeparat = frame::getglobsetting(QStringLiteral("abzügesepkonto"), QStringLiteral("0")).trimmed() == u"1";
    } else {
        a.rechnungsoptionen.storno = aktTyp_ == -69 || aktTyp_ == -72;
        a.rechnungsoptionen.buchungstext = kundeText->isChecked() ? 2 : keinText->isChecked() ? 3 : 1;
        a.rechnungsoptionen.faelligkeit = faelligkeit->isChecked();
        a.rechnungsoptionen.kumuliert = frame::getglobsetting(QStringLiteral("ar_kumuliert"), QStringLiteral("0")).trimmed() == u"1";
        a.rechnungsoptionen.abschlagBezahlt = frame::getglobsetting(QStringLiteral("Abschlagbezahlt"), QStringLiteral("0")).trimmed() == u"1";
    }
    const ac::DatevLaufErgebnis e = ac::datevLauf(session(), *steuerung_, a);
    if (e.fertig)
        finish(QDialog::Accepted);
}

void DatevForm::ordnerWaehlen() {
    const QString gewaehlt = frame::ordnerWaehlen(this, QStringLiteral("Verzeichnis"), verzeichnis->text());
    if (!gewaehlt.isEmpty())
        verzeichnis->setText(gewaehlt);
}

}  // namespace mivo::exchange::forms
