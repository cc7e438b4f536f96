#include "purchase/invoices/forms/EingangsrgForm.h"

#include "purchase/materials/Materfzeilen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/invoices/Rechnungspruefungen.h"
#include "purchase/invoices/forms/GutschriftenDialog.h"
#include "schema/Fields.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/FieldText.h"
#include "ui/base/KatTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace mivo::purchase::invoices {

namespace E = mivo::fields::eingangsrg;
namespace A = mivo::fields::adresse;
namespace P = mivo::fields::person;
namespace Au = mivo::fields::auftrag;
using db::Decimal;
using db::Value;

namespace {

QString f(const char* name) { return QString::fromUtf8(name); }

// "999,999,999.99" in the workstation's format.
QString betragText(const Decimal& d) { return QLocale().toString(d.toString(2).toDouble(), 'f', 2); }

QString anhangOrdnerDerRechnung(qint64 ergid) {
    QString basis = frame::appContext().paths.cdefpath;
    if (basis.isEmpty())
        basis = QDir::currentPath();
    return QDir(QDir(basis).filePath(QStringLiteral("Anhänge"))).filePath(QStringLiteral("ERG%1").arg(ergid));
}

QString personName(db::Database& db, qint64 perid) {
    if (perid == 0)
        return {};
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {perid}).toString().trimmed();
}

QLabel* betragLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

}  // namespace

EingangsrgForm::EingangsrgForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("eingangsrg"));
    titleLabel()->hide();
    if (!openMainRecord(Eingangsrechnung::alias(), f(E::erg_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    rechnung_ = std::make_unique<Eingangsrechnung>(session());
    if (!rechnung_->lesbar()) {
        frame::basemsgbox(QStringLiteral("nicht gefunden"), frame::IconStop);
        return;
    }
    if (nid <= 0)
        rechnung_->neu();
    else
        rechnung_->standardSatz();
    setWindowTitle(rechnung_->titel());

    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("seiten"));
    seiten->addTab(rechnungsdaten(), QStringLiteral("Rechnungsdaten"));
    dokumente = new QWidget(seiten);
    dokumente->setObjectName(QStringLiteral("dokumente"));
    dokumente->setLayout(new QVBoxLayout);
    const frame::UserSession& user = frame::appContext().user;
    if (!user.ldarfnichtekpreis)
        seiten->addTab(dokumente, QStringLiteral("Dokumente"));
    connect(seiten, &QTabWidget::currentChanged, this, [this](int) {
        if (seiten->currentWidget() == dokumente)
            dokumenteZeigen();
    });

    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(170);
    ordner->ntype = rechnung_->ordnerTyp();
    ordner->nzuord = rechnung_->id();
    ordner->start(nkat);

    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    btnWiedervorlage = knopf(QStringLiteral("Wiedervorlage"), QStringLiteral("btnWiedervorlage"));
    btnKontierung = knopf(QStringLiteral("Kontierung"), QStringLiteral("btnKontierung"));
    btnPositionen = knopf(QStringLiteral("Positionen"), QStringLiteral("btnPositionen"));
    btnScannen = knopf(QStringLiteral("Scannen"), QStringLiteral("btnScannen"));
    btnVerschlagworten = knopf(QStringLiteral("Verschlagworten"), QStringLiteral("btnVerschlagworten"));
    btnAnzeigen = knopf(QStringLiteral("Anzeigen"), QStringLiteral("btnAnzeigen"));
    knoepfe->addStretch(1);
    btnPositionen->setEnabled(!user.ldarfnichtekpreis);
    connect(btnWiedervorlage, &QPushButton::clicked, this, [this] { wiedervorlage(); });
    connect(btnKontierung, &QPushButton::clicked, this, [this] { kontierung(); });
    connect(btnPositionen, &QPushButton::clicked, this, [this] { positionen(); });
    connect(btnScannen, &QPushButton::clicked, this, [this] {
        if (!vorAktion())
            return;
        if (const auto& d = rechnungsdienste(); d.scannen)
            d.scannen(*this);
        else
            nichtVerfuegbar("scannen", QStringLiteral("Das Scannen"));
        auffrischen();
    });
    connect(btnVerschlagworten, &QPushButton::clicked, this, [this] {
        if (!vorAktion())
            return;
        if (const auto& d = rechnungsdienste(); d.verschlagworten)
            d.verschlagworten(*this);
        else
            nichtVerfuegbar("verschlagworten", QStringLiteral("Das Verschlagworten"));
        auffrischen();
    });
    connect(btnAnzeigen, &QPushButton::clicked, this, [this] {
        if (const auto& d = rechnungsdienste(); d.dokumentAnzeigen)
            d.dokumentAnzeigen(rechnung_->rg().value(f(E::erg_neloid)).toInt());
        else
            nichtVerfuegbar("dokumentAnzeigen", QStringLiteral("Die Anzeige aus dem Archiv"));
    });

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(seiten, 1);
    zeile->addWidget(ordner);
    contentLayout()->addLayout(zeile, 1);
    contentLayout()->addLayout(knoepfe);
    resize(1400, 900);

    geoeffnet_ = init();
    if (geoeffnet_) {
        auffrischen();
        gezeigterSchreibstand_ = session().database().writeCount();
    }
}

EingangsrgForm::~EingangsrgForm() { zeigt_ = true; }

ui::BaseTextBox* EingangsrgForm::box(const char* feld, int breite) {
    auto* b = new ui::BaseTextBox(this);
    b->setObjectName(f(feld));
    binder().bind(*b, Eingangsrechnung::alias(), f(feld));
    if (breite > 0)
        b->setMaximumWidth(breite);
    boxen.insert(f(feld), b);
    return b;
}

ui::BaseComboText* EingangsrgForm::lookup(const char* feld, int typ, const char* anzeige) {
    auto* b = new ui::BaseComboText(this);
    b->setObjectName(f(feld));
    b->settings.ntype = typ;
    b->settings.canzeigefeld = f(anzeige);
    binder().bind(*b, Eingangsrechnung::alias(), f(feld));
    lookups.insert(f(feld), b);
    return b;
}

QWidget* EingangsrgForm::rechnungsdaten() {
    // The page goes into its scroll area while still empty: the area measures what it is
    // given, and the filled page would be measured there and again when the window shows.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* seite = new QWidget;
    scroll->setWidget(seite);
    auto* raster = new QGridLayout(seite);
    auto* kopf = new QGridLayout;
    int z = 0;
    const auto beschriftet = [&](const QString& text, QWidget* w, int spalte = 0) {
        kopf->addWidget(new ui::BaseLabel(text, seite), z, spalte);
        kopf->addWidget(w, z, spalte + 1);
    };
    art = new QComboBox(seite);
    art->setObjectName(QStringLiteral("art"));
    art->addItem(QStringLiteral("Eingangsrechnung"), 0);
    art->addItem(QStringLiteral("Eingangsgutschrift"), 1);
    connect(art, &QComboBox::activated, this, [this](int i) {
        if (zeigt_)
            return;
        rechnung_->rg().setValue(f(E::erg_nart), Value(art->itemData(i).toInt()));
        auffrischen();
    });
    artLabel = new ui::BaseLabel(QStringLiteral("Rechnung"), seite);
    kopf->addWidget(artLabel, z, 0);
    kopf->addWidget(art, z++, 1);
    auto* lieferant = lookup(E::erg_nadrid, 1, A::adr_cmatch);
    lieferant->settings.subtype = 2;  // suppliers' folders or folders every lookup sees
    lieferant->lchecklieferant = true;
    connect(lieferant, &ui::BaseComboText::changeRaised, this, [this, lieferant] {
        if (zeigt_ || !lieferant->changed)
            return;
        lieferant->changed = false;
        rechnung_->lieferantGewaehlt(lieferant->value());
        auffrischen();
    });
    beschriftet(QStringLiteral("Lieferant"), lieferant);
    kreditor = new QLineEdit(seite);
    kreditor->setObjectName(QStringLiteral("kreditor"));
    kreditor->setMaximumWidth(140);
    connect(kreditor, &QLineEdit::editingFinished, this, [this] {
        if (zeigt_ || !kreditor->isModified())
            return;
        kreditor->setModified(false);
        if (rechnung_->kreditorEingegeben(kreditor->text()))
            auffrischen();
    });
    beschriftet(QStringLiteral("Kreditor-Nr."), kreditor, 2);
    ++z;
    auto* nummer = box(E::erg_crgnr, 200);
    if (frame::getglobsetting(QStringLiteral("fibu"), QStringLiteral("1")).trimmed() == QLatin1String("1")) {
        nummer->setInputLimit(12);
        nummer->setToolTip(QStringLiteral("Datev lässt max. 12 Stellen bei Rechnungsnr. zu"));
    }
    connect(nummer, &ui::BaseTextBox::userChanged, this, [this] {
        rechnung_->nummerGeaendert();
        zeigen();
    });
    beschriftet(QStringLiteral("Nr."), nummer);
    auto* beleg = box(E::erg_cbelegnr, 120);
    auto* belegLabel = new ui::BaseLabel(QStringLiteral("Beleg-Nr."), seite);
    kopf->addWidget(belegLabel, z, 2);
    kopf->addWidget(beleg, z++, 3);
    const bool fibu3 = frame::getglobsetting(QStringLiteral("Fibu"), QStringLiteral("0")).trimmed() == QLatin1String("3");
    beleg->setVisible(fibu3);
    belegLabel->setVisible(fibu3);
    auto* rgDatum = box(E::erg_ddatum, 110);
    connect(rgDatum, &ui::BaseTextBox::userChanged, this, [this] {
        rechnung_->rechnungsdatumGeaendert();
        auffrischen();
    });
    beschriftet(QStringLiteral("Rechnungsdatum:"), rgDatum);
    auto* eingang = box(E::erg_ddatum2, 110);
    connect(eingang, &ui::BaseTextBox::userChanged, this, [this] {
        rechnung_->eingangsdatumGeaendert();
        zeigen();
    });
    beschriftet(QStringLiteral("Eingangsdatum:"), eingang, 2);
    ++z;
    beschriftet(QStringLiteral("Buchungsdatum:"), box(E::erg_dbdatum, 110));
    raster->addLayout(kopf, 0, 0, 1, 2);
    raster->addWidget(betragsblock(), 1, 0);
    raster->addWidget(bedingungsblock(), 1, 1);
    raster->addWidget(zahlblock(), 2, 0);
    raster->addWidget(pruefblock(), 2, 1);
    raster->addWidget(zuordnungsblock(), 3, 0);
    raster->addWidget(kostenblock(), 3, 1);
    return scroll;
}

QWidget* EingangsrgForm::betragsblock() {
    auto* g = new QGroupBox(QStringLiteral("Beträge"));
    auto* l = new QGridLayout(g);
    const auto betrag = [&](const QString& text, const char* feld, Eingabe eingabe, int zeile, int spalte = 0) {
        ui::BaseTextBox* b = box(feld, 120);
        b->setPriceKind(ui::PriceKind::Purchase);
        b->setAlignment(Qt::AlignRight);
        if (!text.isEmpty())
            l->addWidget(new ui::BaseLabel(text, g), zeile, spalte);
        l->addWidget(b, zeile, spalte + 1);
        connect(b, &ui::BaseTextBox::userChanged, this, [this, eingabe] { betragGeaendert(eingabe); });
        connect(b, &QLineEdit::textEdited, this, [this, b, eingabe] { tastendruck(b, eingabe); });
        return b;
    };
    const QString frachtTipp = QStringLiteral("diese Summe wird bei der Lieferantenstatitistik nicht berücksichtigt");
    betrag(QStringLiteral("Summe"), E::erg_nrgnetto2, Eingabe::P1, 0);
    betrag(QStringLiteral("Rabatt"), E::erg_nrab, Eingabe::R, 1);
    l->addWidget(new ui::BaseLabel(QStringLiteral("%"), g), 1, 2);
    betrag(QStringLiteral("Frachtkosten usw."), E::erg_nfracht, Eingabe::F1, 2)->setToolTip(frachtTipp);
    betrag(QStringLiteral("Differenz"), E::erg_ndiff, Eingabe::D, 3);
    betrag(QStringLiteral("Nettosumme"), E::erg_nrgnetto, Eingabe::N1, 4);
    auto* ust1 = lookup(E::erg_nust, 6, mivo::fields::umsatzsteuer::ums_cbez);
    ust1->pflichtfeld = true;
    l->addWidget(new ui::BaseLabel(QStringLiteral("MwSt"), g), 5, 0);
    l->addWidget(ust1, 5, 1);
    betrag(QString(), E::erg_nmwst, Eingabe::V1, 5, 1);
    betrag(QStringLiteral("Bruttosumme"), E::erg_nrgbrutto, Eingabe::G, 7);
    auto* zwei = new ui::BaseCheckBox(QStringLiteral("2. MwSt-Satz"), g);
    zwei->setObjectName(f(E::erg_lmwst));
    binder().bind(*zwei, Eingangsrechnung::alias(), f(E::erg_lmwst));
    connect(zwei, &ui::BaseCheckBox::userChanged, this, [this] { zeigen(); });
    l->addWidget(zwei, 8, 0, 1, 2);
    satz2 = new QGroupBox(g);
    satz2->setObjectName(QStringLiteral("satz2"));
    auto* l2 = new QGridLayout(satz2);
    std::swap(l, l2);
    betrag(QStringLiteral("Netto 2"), E::erg_nrgnetto2x, Eingabe::P2, 0);
    betrag(QStringLiteral("Fracht 2"), E::erg_nfrachtx, Eingabe::F2, 1)->setToolTip(frachtTipp);
    betrag(QStringLiteral("Netto 2 nach Rabatt"), E::erg_nrgnettox, Eingabe::N2, 2);
    auto* ust2 = lookup(E::erg_nustx, 6, mivo::fields::umsatzsteuer::ums_cbez);
    ust2->pflichtfeld = true;
    l->addWidget(new ui::BaseLabel(QStringLiteral("MwSt 2"), satz2), 3, 0);
    l->addWidget(ust2, 3, 1);
    betrag(QString(), E::erg_nmwstx, Eingabe::V2, 3, 1);
    std::swap(l, l2);
    l->addWidget(satz2, 9, 0, 1, 3);
    l->setRowStretch(10, 1);
    for (auto [b, nr] : {std::pair{ust1, 1}, std::pair{ust2, 2}}) {
        connect(b, &ui::BaseComboText::changeRaised, this, [this, b, nr] {
            if (zeigt_ || !b->changed)
                return;
            b->changed = false;
            rechnung_->satzGewaehlt(nr, b->value());
            zeigen();
        });
    }
    return g;
}

QWidget* EingangsrgForm::bedingungsblock() {
    auto* g = new QGroupBox(QStringLiteral("Zahlungsbedingungen"));
    auto* l = new QGridLayout(g);
    for (int s = 1; s <= 2; ++s) {
        const int z = s - 1;
        l->addWidget(new ui::BaseLabel(s == 1 ? QStringLiteral("Skonto 1") : QStringLiteral("Skonto 2"), g), z, 0);
        auto* prozent = box(s == 1 ? E::erg_nskonto1 : E::erg_nskonto2, 60);
        connect(prozent, &ui::BaseTextBox::userChanged, this, [this, s] {
            rechnung_->skontoProzentGeaendert(s);
            zeigen();
        });
        l->addWidget(prozent, z, 1);
        l->addWidget(new ui::BaseLabel(QStringLiteral("%"), g), z, 2);
        auto* tage = box(s == 1 ? E::erg_nskt1 : E::erg_nskt2, 50);
        connect(tage, &ui::BaseTextBox::userChanged, this, [this] { zeigen(); });
        l->addWidget(tage, z, 3);
        l->addWidget(new ui::BaseLabel(QStringLiteral("Tage"), g), z, 4);
        QLabel*& datum = s == 1 ? stufe1Datum : stufe2Datum;
        datum = new QLabel(g);
        datum->setObjectName(QStringLiteral("stufe%1Datum").arg(s));
        datum->setMinimumWidth(80);
        l->addWidget(datum, z, 5);
        auto* betrag = box(s == 1 ? E::erg_nskb1 : E::erg_nskb2, 90);
        betrag->setAlignment(Qt::AlignRight);
        if (s == 1)
            connect(betrag, &ui::BaseTextBox::userChanged, this, [this] {
                rechnung_->skontoBetragGeaendert();
                zeigen();
            });
        l->addWidget(betrag, z, 6);
        QLabel*& zahlen = s == 1 ? zuZahlen1 : zuZahlen2;
        zahlen = betragLabel(g, QStringLiteral("zuZahlen%1").arg(s));
        l->addWidget(zahlen, z, 7);
        btnBuchen[s] = new QPushButton(QStringLiteral("buchen"), g);
        btnBuchen[s]->setObjectName(QStringLiteral("btnBuchen%1").arg(s));
        connect(btnBuchen[s], &QPushButton::clicked, this, [this, s] { buchen(s); });
        l->addWidget(btnBuchen[s], z, 8);
    }
    l->addWidget(new ui::BaseLabel(QStringLiteral("Netto fällig in "), g), 2, 0);
    nettotage = new QLineEdit(g);
    nettotage->setObjectName(QStringLiteral("nettotage"));
    nettotage->setMaximumWidth(50);
    connect(nettotage, &QLineEdit::editingFinished, this, [this] {
        if (zeigt_ || !nettotage->isModified())
            return;
        nettotage->setModified(false);
        bool ok = false;
        const int tage = nettotage->text().trimmed().toInt(&ok);
        if (!ok && !nettotage->text().trimmed().isEmpty()) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie eine gültige Zahl ein."), frame::IconExclamation);
            return;
        }
        rechnung_->nettotageGeaendert(tage);
        zeigen();
    });
    l->addWidget(nettotage, 2, 1);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Tagen"), g), 2, 2);
    auto* netto = box(E::erg_dnetto, 110);
    connect(netto, &ui::BaseTextBox::userChanged, this, [this] {
        rechnung_->faelligkeitGeaendert();
        zeigen();
    });
    l->addWidget(netto, 2, 3, 1, 3);
    zuZahlenNetto = betragLabel(g, QStringLiteral("zuZahlenNetto"));
    l->addWidget(zuZahlenNetto, 2, 7);
    btnBuchen[0] = new QPushButton(QStringLiteral("buchen"), g);
    btnBuchen[0]->setObjectName(QStringLiteral("btnBuchen0"));
    connect(btnBuchen[0], &QPushButton::clicked, this, [this] { buchen(0); });
    l->addWidget(btnBuchen[0], 2, 8);
    auto* faellig = new QGroupBox(QStringLiteral("Fälligkeiten"), g);
    auto* fl = new QHBoxLayout(faellig);
    fl->addWidget(new ui::BaseLabel(QStringLiteral("berechnen nach"), faellig));
    nachEingang = new QRadioButton(QStringLiteral("Eingangsdatum"), faellig);
    nachEingang->setObjectName(QStringLiteral("nachEingang"));
    nachRechnung = new QRadioButton(QStringLiteral("Rechnungsdatum"), faellig);
    nachRechnung->setObjectName(QStringLiteral("nachRechnung"));
    fl->addWidget(nachEingang);
    fl->addWidget(nachRechnung);
    for (auto [knopf, basis] : {std::pair{nachEingang, Basis::Eingangsdatum}, std::pair{nachRechnung, Basis::Rechnungsdatum}})
        connect(knopf, &QRadioButton::clicked, this, [this, basis] {
            rechnung_->basisGeaendert(basis);
            auffrischen();
        });
    l->addWidget(faellig, 3, 0, 1, 6);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Überweisen am"), g), 4, 0);
    l->addWidget(box(E::erg_dueber, 110), 4, 1, 1, 3);
    auto* zweck = new QGroupBox(QStringLiteral("Verwendungszweck"), g);
    auto* zl = new QGridLayout(zweck);
    int z = 0;
    for (const char* feld : {E::erg_cverwend1, E::erg_cverwend2, E::erg_cverwend3, E::erg_cverwend4}) {
        zl->addWidget(new ui::BaseLabel(QStringLiteral("%1:").arg(z + 1), zweck), z, 0);
        zl->addWidget(box(feld), z, 1);
        ++z;
    }
    auto* manuell = new ui::BaseCheckBox(QStringLiteral("manuell anpassen"), zweck);
    manuell->setObjectName(f(E::erg_lman));
    binder().bind(*manuell, Eingangsrechnung::alias(), f(E::erg_lman));
    connect(manuell, &ui::BaseCheckBox::userChanged, this, [this] {
        rechnung_->gutschriften();
        zeigen();
    });
    zl->addWidget(manuell, z, 1);
    l->addWidget(zweck, 5, 0, 1, 9);
    return g;
}

QWidget* EingangsrgForm::zuordnungsblock() {
    auto* g = new QGroupBox(QStringLiteral("Zuordnung"));
    auto* l = new QGridLayout(g);
    int z = 0;
    const auto zeile = [&](const QString& text, QWidget* w) {
        auto* label = new ui::BaseLabel(text, g);
        l->addWidget(label, z, 0);
        l->addWidget(w, z++, 1);
        return label;
    };
    auto* bestellung = lookup(E::erg_nbesid, 992, mivo::fields::bestell::bes_nextid);
    bestellung->settings.ctable = QStringLiteral("bestell1");
    zeile(QStringLiteral("Bestellung"), bestellung);
    auto* traeger = lookup(E::erg_naufid, 1111, Au::auf_cfaufnr);
    traeger->controlsource2 = Eingangsrechnung::alias() + QLatin1Char('.') + f(E::erg_ckosttr);
    connect(traeger, &ui::BaseComboText::changeRaised, this, [this] { zeigen(); });
    zeile(QStringLiteral("Kostenträger"), traeger);
    kunde = new QLabel(g);
    kunde->setObjectName(QStringLiteral("kunde"));
    zeile(QStringLiteral("Kunde"), kunde);
    auto* kostenstelle = lookup(E::erg_nkosid, 25, mivo::fields::kostst::kos_nr);
    kostenstelle->settings.cnummerfeld = f(mivo::fields::kostst::kos_nr);
    kostenstelle->controlsource2 = Eingangsrechnung::alias() + QLatin1Char('.') + f(E::erg_ckostst);
    zeile(QStringLiteral("Kostenstelle"), kostenstelle);
    auto* konto = lookup(E::erg_nkonid, 3001, mivo::fields::konten::kon_ckonto);
    connect(konto, &ui::BaseComboText::changeRaised, this, [this, konto] {
        if (zeigt_)
            return;
        const bool geaendert = konto->changed;
        konto->changed = false;
        rechnung_->kontoGewaehlt(geaendert);
        zeigen();
    });
    zeile(QStringLiteral("Aufwandskonto"), konto);
    auto* kostenart = lookup(E::erg_ngrpid, 99, mivo::fields::stugrp::grp_cbez);
    connect(kostenart, &ui::BaseComboText::changeRaised, this, [this, kostenart] {
        if (!zeigt_ && kostenart->changed) {
            kostenart->changed = false;
            auffrischen();
        }
    });
    zeile(QStringLiteral("Kostenart"), kostenart);
    auto* kreis = box(E::erg_cbukreis, 40);
    auto* kreisLabel = zeile(QStringLiteral("Buchungskreis"), kreis);
    const bool fibu2 = frame::getglobsetting(QStringLiteral("fibu"), QStringLiteral("1")).trimmed() == QLatin1String("2");
    kreis->setVisible(fibu2);
    kreisLabel->setVisible(fibu2);
    auto* butext = box(E::erg_cbutext);
    connect(butext, &ui::BaseTextBox::userChanged, this, [this] { auffrischen(); });
    zeile(QStringLiteral("Buchungstext"), butext);
    for (auto [text, feld] : {std::pair{"Nicht in Fibu buchen", E::erg_lnibu},
                              std::pair{"Gutschrift bei Rechnungsausgangsstatistik berücksichtigen", E::erg_lschrott}}) {
        auto* c = new ui::BaseCheckBox(QString::fromUtf8(text), g);
        c->setObjectName(f(feld));
        binder().bind(*c, Eingangsrechnung::alias(), f(feld));
        l->addWidget(c, z++, 1);
        if (feld == E::erg_lschrott)
            schrott_ = c;
    }
    auto* auszug = box(E::erg_ckauszug, 140);
    connect(auszug, &ui::BaseTextBox::userChanged, this, [this] { zeigen(); });
    btnAuszugAnzeigen = new QPushButton(QStringLiteral("Anzeigen"), g);
    btnAuszugAnzeigen->setObjectName(QStringLiteral("btnAuszugAnzeigen"));
    connect(btnAuszugAnzeigen, &QPushButton::clicked, this, [this] {
        if (const auto& d = rechnungsdienste(); d.kontoauszugAnzeigen)
            d.kontoauszugAnzeigen(rechnung_->rg().value(f(E::erg_ckauszug)).toString().trimmed());
        else
            nichtVerfuegbar("kontoauszugAnzeigen", QStringLiteral("Die Anzeige aus dem Archiv"));
    });
    auto* auszugZeile = new QHBoxLayout;
    auszugZeile->addWidget(auszug);
    auszugZeile->addWidget(btnAuszugAnzeigen);
    auszugZeile->addStretch(1);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Kontoauszug:"), g), z, 0);
    l->addLayout(auszugZeile, z++, 1);
    auto* bem = new ui::BaseEdit(g);
    bem->setObjectName(f(E::erg_mbem));
    bem->setMaximumHeight(70);
    binder().bind(*bem, Eingangsrechnung::alias(), f(E::erg_mbem));
    zeile(QStringLiteral("Bemerkungen"), bem);
    return g;
}

QWidget* EingangsrgForm::pruefblock() {
    auto* g = new QGroupBox(QStringLiteral("Prüfung und Freigabe"));
    auto* l = new QGridLayout(g);
    for (int n = 1; n <= 2; ++n) {
        const int z = n - 1;
        auto* erforderlich = new ui::BaseCheckBox(QStringLiteral("%1.Prüfung erforderlich von").arg(n), g);
        const char* feld = n == 1 ? E::erg_lpruef1 : E::erg_lpruef2;
        erforderlich->setObjectName(f(feld));
        binder().bind(*erforderlich, Eingangsrechnung::alias(), f(feld));
        l->addWidget(erforderlich, z, 0);
        auto* person = lookup(n == 1 ? E::erg_nperid3 : E::erg_nperid2, 8, P::per_cname);
        l->addWidget(person, z, 1);
        auto* kalender = new QPushButton(QStringLiteral("Aufgabe"), g);
        kalender->setObjectName(QStringLiteral("btnAufgabe%1").arg(n));
        kalender->setToolTip(QStringLiteral("Prüfaufgabe erstellen"));
        connect(kalender, &QPushButton::clicked, this, [this, n] { aufgabe(n); });
        l->addWidget(kalender, z, 2);
    }
    for (int n = 1; n <= 2; ++n) {
        const int z = n + 1;
        QCheckBox*& box = n == 1 ? pruefung1 : pruefung2;
        box = new QCheckBox(QStringLiteral("%1.Prüfung erfolgt durch").arg(n), g);
        box->setObjectName(f(n == 1 ? E::erg_lp1 : E::erg_lp2));
        connect(box, &QCheckBox::clicked, this, [this, n] { pruefungGeklickt(n); });
        l->addWidget(box, z, 0);
        QLabel*& name = n == 1 ? pruefer1 : pruefer2;
        name = new QLabel(g);
        name->setObjectName(QStringLiteral("pruefer%1").arg(n));
        name->setFrameShape(QFrame::StyledPanel);
        l->addWidget(name, z, 1);
    }
    freigabe = new QCheckBox(QStringLiteral("Für Zahlung freigegeben"), g);
    freigabe->setObjectName(f(E::erg_lfrei));
    connect(freigabe, &QCheckBox::clicked, this, [this] { freigabeGeklickt(); });
    l->addWidget(freigabe, 4, 0);
    freigeber = new QLabel(g);
    freigeber->setObjectName(QStringLiteral("freigeber"));
    freigeber->setFrameShape(QFrame::StyledPanel);
    freigeber->setEnabled(false);
    l->addWidget(freigeber, 4, 1);
    autoAufgaben = new QCheckBox(QStringLiteral("Aufgaben erstellen"), g);
    autoAufgaben->setObjectName(QStringLiteral("autoauferg"));
    autoAufgaben->setToolTip(QStringLiteral("Erstellt für die Prüfungen automatisch aufgaben"));
    connect(autoAufgaben, &QCheckBox::clicked, this, [](bool an) {
        frame::savesetting(QStringLiteral("autoauferg"), an ? QStringLiteral("1") : QStringLiteral("0"));
    });
    l->addWidget(autoAufgaben, 5, 0);
    return g;
}

QWidget* EingangsrgForm::zahlblock() {
    auto* g = new QGroupBox(QStringLiteral("Zahlungen"));
    auto* l = new QGridLayout(g);
    gutschriftLabel_ = new ui::BaseLabel(QStringLiteral("Gutschrift abziehen"), g);
    gutschriftLabel_->setObjectName(QStringLiteral("lblGutschrift"));
    l->addWidget(gutschriftLabel_, 0, 0);
    gutschrift = new QComboBox(g);
    gutschrift->setObjectName(f(E::erg_nergid));
    gutschrift->setMinimumWidth(180);
    connect(gutschrift, &QComboBox::activated, this, [this](int i) { gutschriftGewaehlt(i); });
    l->addWidget(gutschrift, 0, 1);
    gutschriftBetrag = betragLabel(g, f(E::erg_ngutschrift));
    gutschriftBetrag->setEnabled(false);
    l->addWidget(gutschriftBetrag, 0, 2);
    l->addWidget(new ui::BaseLabel(QStringLiteral("€"), g), 0, 3);
    btnWeitere = new QPushButton(QStringLiteral("weitere"), g);
    btnWeitere->setObjectName(QStringLiteral("btnWeitere"));
    connect(btnWeitere, &QPushButton::clicked, this, [this] { weitere(); });
    l->addWidget(btnWeitere, 0, 4);
    int z = 1;
    for (auto [text, ziel, name] : {std::tuple{"Gez. Betrag", &gezahlt, "gezahlt"}, std::tuple{"Skontoeinbehalt", &skontoeinbehalt, "skontoeinbehalt"},
                                    std::tuple{"Kürzung", &kuerzung, "kuerzung"}, std::tuple{"Offen", &offen, "offen"}}) {
        l->addWidget(new ui::BaseLabel(QString::fromUtf8(text), g), z, 0);
        *ziel = betragLabel(g, QString::fromUtf8(name));
        l->addWidget(*ziel, z++, 2);
    }
    btnBuchen[3] = new QPushButton(QStringLiteral("buchen"), g);
    btnBuchen[3]->setObjectName(QStringLiteral("btnBuchen3"));
    connect(btnBuchen[3], &QPushButton::clicked, this, [this] { buchen(3); });
    l->addWidget(btnBuchen[3], z - 1, 4);
    btnZahlungen = new QPushButton(QStringLiteral("Zahlungen"), g);
    btnZahlungen->setObjectName(QStringLiteral("btnZahlungen"));
    connect(btnZahlungen, &QPushButton::clicked, this, [this] { zahlungen(); });
    l->addWidget(btnZahlungen, z, 4);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Komplett bezahlt am"), g), z, 0);
    auto* bezahlt = box(E::erg_dbezahlt, 110);
    connect(bezahlt, &ui::BaseTextBox::userChanged, this, [this] {
        rechnung_->bezahltGeleert();
        zeigen();
    });
    l->addWidget(bezahlt, z, 2);
    return g;
}

QWidget* EingangsrgForm::kostenblock() {
    auto* g = new QGroupBox(QStringLiteral("Positionen"));
    auto* l = new QGridLayout(g);
    kostenGrid = new QTableWidget(0, 4, g);
    kostenGrid->setObjectName(QStringLiteral("kostenGrid"));
    kostenGrid->setHorizontalHeaderLabels({QStringLiteral("Kostenart"), QStringLiteral("Summe"), QStringLiteral("Rabatt %"), QStringLiteral("Gesamt")});
    kostenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kostenGrid->verticalHeader()->hide();
    kostenGrid->horizontalHeader()->setStretchLastSection(true);
    kostenGrid->setMinimumHeight(110);
    l->addWidget(kostenGrid, 0, 0, 1, 2);
    int z = 1;
    for (auto [text, ziel, name] : {std::tuple{"Nettosumme", &kostenNetto, "kostenNetto"}, std::tuple{"Abzüglich Rabatt", &kostenRabatt, "kostenRabatt"},
                                    std::tuple{"Bruttosumme", &kostenBrutto, "kostenBrutto"}}) {
        l->addWidget(new ui::BaseLabel(QString::fromUtf8(text), g), z, 0);
        *ziel = betragLabel(g, QString::fromUtf8(name));
        l->addWidget(*ziel, z++, 1);
    }
    kostenGrid->setVisible(!frame::appContext().user.ldarfnichtekpreis);
    return g;
}

void EingangsrgForm::betragGeaendert(Eingabe eingabe) {
    if (zeigt_)
        return;
    const char* feld = nullptr;
    switch (eingabe) {
    case Eingabe::P1: feld = E::erg_nrgnetto2; break;
    case Eingabe::F1: feld = E::erg_nfracht; break;
    case Eingabe::D: feld = E::erg_ndiff; break;
    case Eingabe::R: feld = E::erg_nrab; break;
    case Eingabe::N1: feld = E::erg_nrgnetto; break;
    case Eingabe::V1: feld = E::erg_nmwst; break;
    case Eingabe::V2: feld = E::erg_nmwstx; break;
    case Eingabe::G: feld = E::erg_nrgbrutto; break;
    case Eingabe::P2: feld = E::erg_nrgnetto2x; break;
    case Eingabe::F2: feld = E::erg_nfrachtx; break;
    case Eingabe::N2: feld = E::erg_nrgnettox; break;
    default: return;
    }
    db::Cursor& rg = rechnung_->rg();
    const Decimal neu = rg.value(f(feld)).toDecimal();
    if (!rechnung_->eingeben(eingabe, neu)) {
        // The refused discount: the last accepted one stands again, and so do the amounts the
        // keystrokes before the refusal recomputed from a part of it ("10" of "100").
        rg.setValue(f(E::erg_nrab), Value::numeric(rabattVorher_, 2));
        rechnung_->eingeben(Eingabe::R, rabattVorher_);
        auffrischen();
        return;
    }
    switch (eingabe) {
    case Eingabe::P1:
    case Eingabe::P2:
    case Eingabe::N1:
    case Eingabe::N2:
    case Eingabe::G:
    case Eingabe::R:
        auffrischen();
        break;
    default:
        rechnung_->skontoberechnen();
        zeigen();
    }
}

bool EingangsrgForm::hatZeile() const {
    // After Cancel the reverted new row is gone; a late activation must not touch it.
    const db::Cursor* c = rechnung_ ? const_cast<EingangsrgForm*>(this)->session().cursor(Eingangsrechnung::alias()) : nullptr;
    return c && !lformunload && c->position() >= 0 && !c->eof();
}

void EingangsrgForm::tastendruck(ui::BaseTextBox* box, Eingabe eingabe) {
    // Each keystroke that leaves a number recomputes the other boxes; the edited one keeps
    // what is typed. Leaving the box checks the entry and does the rest.
    if (zeigt_ || !hatZeile() || !box->fieldMeta())
        return;
    const ui::ParsedText p = ui::parseFieldText(*box->fieldMeta(), box->text());
    if (!p.ok || (eingabe == Eingabe::R && !rabattFehler(p.value.toDecimal()).isEmpty()))
        return;
    if (!rechnung_->eingeben(eingabe, p.value.toDecimal()))
        return;
    zeigt_ = true;
    for (ui::BoundControl* c : binder().controls())
        if (c != static_cast<ui::BoundControl*>(box))
            c->refreshFromCursor();
    zeigt_ = false;
}

void EingangsrgForm::auffrischen() {
    if (!hatZeile() || frischt_)
        return;
    frischt_ = true;
    rechnung_->refreshtotal();
    frischt_ = false;
    zeigen();
}

void EingangsrgForm::zeigen() {
    if (!hatZeile() || zeigt_)
        return;
    zeigt_ = true;
    Eingangsrechnung& r = *rechnung_;
    db::Cursor& rg = r.rg();
    db::Database& db = session().database();
    binder().refresh();
    const bool gs = r.gutschrift();
    setWindowTitle(r.titel());
    art->setCurrentIndex(gs ? 1 : 0);
    artLabel->setText(gs ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung"));
    schrott_->setVisible(gs);
    rabattVorher_ = rg.value(f(E::erg_nrab)).toDecimal();
    if (!kreditor->hasFocus())
        kreditor->setText(r.kreditorNr());
    satz2->setVisible(rg.value(f(E::erg_lmwst)).toBool());
    // Dates and what is to be paid.
    const QString datumFormat = QStringLiteral("dd.MM.yyyy");
    stufe1Datum->setText(r.stufendatum(1).toString(datumFormat));
    stufe2Datum->setText(r.stufendatum(2).toString(datumFormat));
    r.faelligkeitGeaendert();
    if (!nettotage->hasFocus())
        nettotage->setText(QString::number(r.nettotage()));
    zuZahlen1->setText(betragText(r.zuZahlen(1)));
    zuZahlen2->setText(betragText(r.zuZahlen(2)));
    zuZahlenNetto->setText(betragText(r.zuZahlen(0)));
    nachEingang->setChecked(r.basis() == Basis::Eingangsdatum);
    nachRechnung->setChecked(r.basis() == Basis::Rechnungsdatum);
    const bool manuell = rg.value(f(E::erg_lman)).toBool();
    for (const char* feld : {E::erg_cverwend1, E::erg_cverwend2, E::erg_cverwend3, E::erg_cverwend4})
        boxen.value(f(feld))->setReadOnly(!manuell || lreadonly());
    // Customer of the cost unit.
    const qint64 aufid = rg.value(f(E::erg_naufid)).toInt();
    kunde->setText(aufid == 0 ? QString()
                              : db.scalar(db::sqlText(u"SELECT a.{} FROM {} a JOIN {} d ON d.{} = a.{} WHERE d.{} = ?", A::adr_cmatch, A::kTable,
                                                      Au::kTable, Au::auf_nadrid, A::adr_nid, Au::auf_nid),
                                          {aufid})
                                    .toString()
                                    .trimmed());
    // Checks and release.
    pruefung1->setChecked(rg.value(f(E::erg_lp1)).toBool());
    pruefung2->setChecked(rg.value(f(E::erg_lp2)).toBool());
    freigabe->setChecked(rg.value(f(E::erg_lfrei)).toBool());
    pruefer1->setText(personName(db, rg.value(f(E::erg_nperidp1)).toInt()));
    pruefer2->setText(personName(db, rg.value(f(E::erg_nperidp2)).toInt()));
    freigeber->setText(personName(db, rg.value(f(E::erg_nperid)).toInt()));
    pruefung1->setToolTip(r.tooltip(1));
    pruefung2->setToolTip(r.tooltip(2));
    autoAufgaben->setChecked(frame::getsetting(QStringLiteral("autoauferg"), QStringLiteral("0")).toString().trimmed() == QLatin1String("1"));
    // Payment block; the credit-note choice only on an invoice.
    for (QWidget* w : std::initializer_list<QWidget*>{gutschrift, gutschriftBetrag, btnWeitere, gutschriftLabel_})
        w->setVisible(!gs);
    gutschrift->clear();
    const qint64 gewaehlt = rg.value(f(E::erg_nergid)).toInt();
    for (const Gutschriftwahl& w : r.gutschriftenListe())
        gutschrift->addItem(w.id == 0 ? QString() : w.nummer + QStringLiteral("  ") + betragText(w.betrag), w.id);
    gutschrift->setCurrentIndex(std::max(0, gutschrift->findData(gewaehlt)));
    const bool maske = frame::appContext().user.ldarfnichtekpreis;
    const auto betrag = [&](QLabel* l, const Decimal& d) { l->setText(maske ? QStringLiteral("****") : betragText(d)); };
    betrag(gutschriftBetrag, rg.value(f(E::erg_ngutschrift)).toDecimal());
    betrag(gezahlt, r.zahlungen().gezahlt);
    betrag(skontoeinbehalt, r.zahlungen().skonto);
    betrag(kuerzung, r.zahlungen().kuerzung);
    betrag(offen, rg.value(f(E::erg_noffen)).toDecimal());
    // Cost lines.
    const Kostenuebersicht& k = r.kosten();
    kostenGrid->setRowCount(int(k.gruppen.size()));
    for (int i = 0; i < int(k.gruppen.size()); ++i) {
        const Kostengruppe& g = k.gruppen[std::size_t(i)];
        const QStringList werte{g.kostenart, betragText(g.summe), betragText(g.rabatt), betragText(g.gesamt)};
        for (int c = 0; c < 4; ++c)
            kostenGrid->setItem(i, c, new QTableWidgetItem(werte[c]));
    }
    betrag(kostenNetto, k.kontrollsumme);
    betrag(kostenRabatt, k.abzueglichRabatt);
    betrag(kostenBrutto, k.brutto);
    archivKnoepfe();
    zeigt_ = false;
}

void EingangsrgForm::archivKnoepfe() {
    const auto& d = rechnungsdienste();
    const Archivzustand z = d.archivzustand ? d.archivzustand() : Archivzustand{};
    btnScannen->setVisible(z.scannen);
    btnVerschlagworten->setVisible(z.bruecke);
    btnAnzeigen->setVisible(z.bruecke);
    btnAuszugAnzeigen->setVisible(z.bruecke);
    btnAnzeigen->setEnabled(rechnung_->rg().value(f(E::erg_neloid)).toInt() != 0);
    btnAuszugAnzeigen->setEnabled(!rechnung_->rg().value(f(E::erg_ckauszug)).toString().trimmed().isEmpty());
}

void EingangsrgForm::changeEvent(QEvent* event) {
    StandardForm2::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !geoeffnet_)
        return;
    // The opening has just computed and shown everything: its first activation finds nothing
    // new unless something was written since.
    if (gezeigterSchreibstand_ && std::exchange(gezeigterSchreibstand_, std::nullopt) == session().database().writeCount())
        return;
    auffrischen();
}

void EingangsrgForm::nichtVerfuegbar(const char* dienst, const QString& funktion) {
    frame::nichtVerfuegbar(dienst, funktion + QStringLiteral(" ist nicht verfügbar."), frame::IconExclamation);
}

bool EingangsrgForm::vorAktion() {
    if (lreadonly())
        return false;
    return saveall();
}

bool EingangsrgForm::zwischenspeichern() { return vorAktion(); }
qint64 EingangsrgForm::rechnungsId() const { return rechnung_->id(); }
QDate EingangsrgForm::skontodatum(int stufe) const { return rechnung_->stufendatum(stufe); }
QDate EingangsrgForm::faelligkeit() const {
    const QDate d = rechnung_->rg().value(f(E::erg_dnetto)).toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}

void EingangsrgForm::anhangAnfuegen(const QString& pfad, bool sofort) {
    db::Cursor& rg = rechnung_->rg();
    QString liste = rg.value(f(E::erg_mdatei)).toString();
    if (!liste.isEmpty() && !liste.endsWith(QLatin1Char('\r')))
        liste += QLatin1Char('\r');
    liste += pfad;
    rg.setValue(f(E::erg_mdatei), Value::memo(liste));
    if (sofort)
        session().commit(rg, db::CommitScope::CurrentRow);
    if (anhaenge)
        anhaenge->reload();
}

void EingangsrgForm::pufferLoesen() { saveall(); }

void EingangsrgForm::pufferAufnehmen() {
    // Read again by key (a new invoice's cursor was opened empty); edits a refused save left
    // in the buffer stay as they are.
    db::Cursor& rg = rechnung_->rg();
    const qint64 id = rechnung_->id();
    if (!rg.hasPendingChanges() && rg.requery(db::OpenSpec::byKey(f(E::erg_nid), id)))
        rg.locateById(id);
    auffrischen();
}

void EingangsrgForm::dokumenteZeigen() {
    if (!anhaenge) {
        anhaenge = new ui::BaseAnhang(*this, dokumente);
        anhaenge->setObjectName(QStringLiteral("anhaenge"));
        dokumente->layout()->addWidget(anhaenge);
    }
    anhaenge->setFolder(anhangOrdnerDerRechnung(rechnung_->id()));
    anhaenge->setControlSource(Eingangsrechnung::alias() + QLatin1Char('.') + f(E::erg_mdatei));
    anhaenge->show();
}

void EingangsrgForm::buchen(int zeile) {
    if (!vorAktion())
        return;
    const auto& d = rechnungsdienste();
    if (!d.zahlungBuchen) {
        nichtVerfuegbar("zahlungBuchen", QStringLiteral("Die Zahlungsbuchung"));
        return;
    }
    db::Cursor& rg = rechnung_->rg();
    Zahlungsauftrag a;
    a.nergid = rechnung_->id();
    a.datum = QDate::currentDate();
    if (zeile == 1)
        a.skonto = rg.value(f(E::erg_nskonto1)).toDecimal();
    else if (zeile == 2)
        a.skonto = rg.value(f(E::erg_nskonto2)).toDecimal();
    else if (zeile == 3)
        a.zbetrag = rg.value(f(E::erg_noffen)).toDecimal();
    d.zahlungBuchen(session(), a);
    // The routine may have set the paid date in the stored row.
    pufferAufnehmen();
}

void EingangsrgForm::zahlungen() {
    if (!vorAktion())
        return;
    const auto& d = rechnungsdienste();
    if (!d.teilzahlungen) {
        nichtVerfuegbar("teilzahlungen", QStringLiteral("Die Liste der Teilzahlungen"));
        return;
    }
    d.teilzahlungen(this, rechnung_->id());
    pufferAufnehmen();
}

void EingangsrgForm::weitere() {
    GutschriftenDialog dialog(session().database(), rechnung_->rg().value(f(E::erg_nadrid)).toInt(), rechnung_->id(), this);
    if (dialog.exec() == QDialog::Accepted)
        weitereBelegeSpeichern(session(), rechnung_->id(), dialog.belege());
    rechnung_->gutschriften();
    zeigen();
}

void EingangsrgForm::gutschriftGewaehlt(int index) {
    if (zeigt_)
        return;
    rechnung_->rg().setValue(f(E::erg_nergid), Value(gutschrift->itemData(index).toLongLong()));
    rechnung_->gutschriften();
    zeigen();
}

void EingangsrgForm::positionen() {
    if (!vorAktion())
        return;
    nav::openEntryForm({QStringLiteral("materf"), {0, rechnung_->id()}, true});
    auffrischen();
}

void EingangsrgForm::kontierung() {
    if (!vorAktion())
        return;
    nav::openEntryForm({QStringLiteral("kontierung"), {rechnung_->id()}, true});
    auffrischen();
}

void EingangsrgForm::wiedervorlage() {
    invoices::wiedervorlage(rechnung_->id(), rechnung_->rg().value(f(E::erg_nadrid)).toInt(), rechnung_->titel());
}

void EingangsrgForm::aufgabe(int pruefung) {
    const qint64 perid = rechnung_->rg().value(f(pruefung == 1 ? E::erg_nperid3 : E::erg_nperid2)).toInt();
    rechnung_->aufgabeErstellen(perid, false);
}

void EingangsrgForm::pruefungGeklickt(int nr) {
    if (lreadonly())
        return;
    const bool an = !rechnung_->rg().value(f(nr == 1 ? E::erg_lp1 : E::erg_lp2)).toBool();
    rechnung_->pruefungGesetzt(nr, an);
    setLchangedreally(true);
    zeigen();
}

void EingangsrgForm::freigabeGeklickt() {
    if (lreadonly())
        return;
    rechnung_->freigabeGesetzt(freigabe->isChecked());
    setLchangedreally(true);
    zeigen();
}

bool EingangsrgForm::beforeSave() {
    for (ui::BaseTextBox* b : boxen)
        if (b->hasFocus() && !b->confirm())
            return false;
    return rechnung_->speichernPruefen();
}

void EingangsrgForm::afterSave() { rechnung_->nachSpeichern(); }

}  // namespace mivo::purchase::invoices
