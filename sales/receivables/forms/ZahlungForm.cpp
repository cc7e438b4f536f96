#include "sales/receivables/forms/ZahlungForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/text/FieldCaption.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/SqlWerte.h"
#include "sales/receivables/ZahlungBuchen.h"
#include "sales/receivables/forms/RechnungsAuswahl.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales {

namespace F = mivo::fields;
namespace Zf = F::zahlungen;
namespace A = F::auftrag;
namespace Ab = F::abzuege;
namespace R = F::adresse;

using db::Decimal;

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }
QString geld(const Decimal& d) { return QLocale(QLocale::German).toString(d.toString(2).toDouble(), 'f', 2); }
QString tag(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
const QString kTitel = QStringLiteral("Tessavorn");
}  // namespace

ZahlungForm::ZahlungForm(const ui::FormSetup& setup, qint64 zahId, qint64 nkat, qint64 adrid, qint64 aufid, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("zahlungen"));
    setWindowTitle(QStringLiteral("Eingabe Zahlungen"));
    titleLabel()->setText(QStringLiteral("Zahlungen"));
    einstellungen_ = Zahlungseinstellungen::lesen();
    db::Database& d = session().database();
    const QString alias = n(Zf::kTable);

    // 1.-2. The payment, or a new one of the address dated today.
    neu_ = zahId <= 0;
    if (!openMainRecord(alias, n(Zf::zah_nid), zahId, QStringLiteral("Die Zahlung wurde nicht gefunden.")))
        return;
    db::Cursor& z = zahlung();
    if (neu_) {
        z.setValue(n(Zf::zah_ddatum), QDate::currentDate());
        z.setValue(n(Zf::zah_nadrid), qint64(std::max<qint64>(adrid, 0)));
        ziel_ = std::max<qint64>(aufid, 0);
    } else {
        ziel_ = z.value(n(Zf::zah_naufid)).toInt();
    }
    zahId_ = z.id();

    QGridLayout* kopf = kopfbereich();
    // 4.-5. The own bank connections; the stored code in its coded form.
    QGroupBox* bankBox = bankbereich(d, z);
    QGroupBox* kontenBox = kontenbereich(d, z);
    auto* oben = new QHBoxLayout;
    oben->addLayout(kopf, 3);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(bankBox);
    rechts->addWidget(kontenBox);
    oben->addLayout(rechts, 1);
    // 3. The folder tree of type 65.
    ordner = new ui::KatTreeView(*this, ui::loggedInUserRights(), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->ntype = kTyp;
    ordner->nzuord = zahId_;
    ordner->setMaximumWidth(200);
    ordner->start(nkat);
    oben->addWidget(ordner, 1);
    contentLayout()->addLayout(oben);

    contentLayout()->addWidget(zuordnungsbereich(), 1);
    verbinden();
    // 8. The standard opening (record lock, read-only), then the list.
    geoeffnet_ = init();
    if (geoeffnet_) {
        kunde->Refresh();
        listeAufbauen();
    }
}

// One text box bound to a field of the payment.
ui::BaseTextBox* ZahlungForm::feldBox(const char* field) {
    auto* b = new ui::BaseTextBox(this);
    b->setObjectName(n(field));
    binder().bind(*b, n(Zf::kTable), n(field));
    return b;
}

// A lookup box of one type code bound to a field of the payment.
ui::BaseComboText* ZahlungForm::auswahlBox(const char* name, int typ, const char* table, const char* shown, const char* field) {
    auto* b = new ui::BaseComboText(this);
    b->setObjectName(n(name));
    b->settings.ntype = typ;
    b->settings.ctable = n(table);
    b->settings.canzeigefeld = n(shown);
    binder().bind(*b, n(Zf::kTable), n(field));
    b->Init();
    b->textBox()->setMinimumWidth(160);
    return b;
}

ui::BaseLabel* ZahlungForm::beschriftung(const QString& text) { return new ui::BaseLabel(text, this); }

// Payer, amount, date, statement, texts on the left; invoice, order and the choice on the right.
QGridLayout* ZahlungForm::kopfbereich() {
    auto* kopf = new QGridLayout;
    kunde = auswahlBox("kunde", 1, R::kTable, R::adr_cmatch, Zf::zah_nadrid);
    kopf->addWidget(beschriftung(QStringLiteral("Kunde")), 0, 0);
    kopf->addWidget(kunde, 0, 1, 1, 3);
    betrag = feldBox(Zf::zah_nbetrag);
    kopf->addWidget(beschriftung(QStringLiteral("gezahlter Betrag")), 1, 0);
    kopf->addWidget(betrag, 1, 1);
    datum = feldBox(Zf::zah_ddatum);
    kopf->addWidget(beschriftung(QStringLiteral("Datum")), 1, 2);
    kopf->addWidget(datum, 1, 3);
    kontoauszug = feldBox(Zf::zah_ckonto);
    kontoauszug->setInputLimit(50);
    kopf->addWidget(beschriftung(QStringLiteral("Kontoauszug")), 2, 0);
    kopf->addWidget(kontoauszug, 2, 1);
    anzeigen = new QPushButton(QStringLiteral("Anzeigen"), this);
    anzeigen->setObjectName(QStringLiteral("anzeigen"));
    anzeigen->setVisible(kontoauszugAnzeigeVerfuegbar() && masters::archivBruecke().vorhanden());
    kopf->addWidget(anzeigen, 2, 2);
    buchungstext = feldBox(Zf::zah_ctext);
    buchungstext->setInputLimit(50);
    kopf->addWidget(beschriftung(QStringLiteral("Buchungstext")), 3, 0);
    kopf->addWidget(buchungstext, 3, 1, 1, 3);
    bemerkungen = new ui::BaseEdit(this);
    bemerkungen->setObjectName(n(Zf::zah_mbem));
    binder().bind(*bemerkungen, n(Zf::kTable), n(Zf::zah_mbem));
    bemerkungen->setMaximumHeight(48);
    kopf->addWidget(beschriftung(QStringLiteral("Bemerkungen")), 4, 0);
    kopf->addWidget(bemerkungen, 4, 1, 1, 3);
    unberechtigt = new ui::BaseCheckBox(QStringLiteral("unberechtigter Abzug"), this);
    unberechtigt->setObjectName(n(Zf::zah_lberecht));
    unberechtigt->setToolTip(QStringLiteral("In der Rechnungsausgangsliste werden unberechtigte Abzüge gesondert ausgewertet"));
    binder().bind(*unberechtigt, n(Zf::kTable), n(Zf::zah_lberecht));
    kopf->addWidget(unberechtigt, 5, 1);

    rechnung = auswahlBox("rechnung", 13, A::kTable, A::auf_cfaufnr, Zf::zah_naufid);
    kopf->addWidget(beschriftung(QStringLiteral("Rechnung")), 0, 4);
    kopf->addWidget(rechnung, 0, 5);
    plus = new QPushButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("plus"));
    plus->setToolTip(QStringLiteral("Rechnung hinzufügen"));
    kopf->addWidget(plus, 0, 6);
    auftrag = auswahlBox("auftrag", 11, A::kTable, A::auf_cfaufnr, Zf::zah_nprojid);
    auto* auftragLabel = beschriftung(QStringLiteral("Auftrag"));
    kopf->addWidget(auftragLabel, 1, 4);
    kopf->addWidget(auftrag, 1, 5);
    auswahlAnzeigen = new QCheckBox(QStringLiteral("Auswahl anzeigen"), this);
    kopf->addWidget(auswahlAnzeigen, 2, 5);
    for (QWidget* w : std::initializer_list<QWidget*>{auftragLabel, auftrag, auswahlAnzeigen})
        w->setVisible(einstellungen_.zahlungstabelle);
    alle = new QPushButton(QStringLiteral("Alle Rechnungen anzeigen"), this);
    alle->setToolTip(QStringLiteral("alle Rechnungen anzeigen dieses Kunden anzeigen"));
    kopf->addWidget(alle, 3, 5);
    return kopf;
}

// The own bank connections; the stored code in its coded form.
QGroupBox* ZahlungForm::bankbereich(db::Database& d, db::Cursor& z) {
    auto* bankBox = new QGroupBox(QStringLiteral("Bankverbindung"), this);
    auto* bl = new QGridLayout(bankBox);
    bank = new QComboBox(bankBox);
    bank->setObjectName(QStringLiteral("bank"));
    banken_ = eigeneBankverbindungen(d);
    for (const Bankverbindung& b : banken_)
        bank->addItem(QStringLiteral("%1  %2").arg(b.caption, b.matchcode), b.code);
    bankKonto = new QLineEdit(bankBox);
    bankBlz = new QLineEdit(bankBox);
    bankName = new QLineEdit(bankBox);
    for (QLineEdit* e : {bankKonto, bankBlz, bankName}) {
        e->setReadOnly(true);
        if (banken_.size() <= 1)
            e->setFocusPolicy(Qt::NoFocus);
    }
    if (banken_.size() <= 1)
        bank->setFocusPolicy(Qt::NoFocus);
    bl->addWidget(bank, 0, 0, 1, 2);
    bl->addWidget(new QLabel(QStringLiteral("Konto"), bankBox), 1, 0);
    bl->addWidget(bankKonto, 1, 1);
    bl->addWidget(new QLabel(QStringLiteral("BLZ"), bankBox), 2, 0);
    bl->addWidget(bankBlz, 2, 1);
    bl->addWidget(new QLabel(QStringLiteral("Bank"), bankBox), 3, 0);
    bl->addWidget(bankName, 3, 1);
    const qint64 code = kontoCode(d, z.value(n(Zf::zah_nkonto)).toInt());
    z.setValue(n(Zf::zah_nkonto), code);
    const int gewaehlt = bank->findData(code);
    bank->setCurrentIndex(gewaehlt >= 0 ? gewaehlt : 0);
    return bankBox;
}

// The ledger accounts; 7. the bank account of a payment without one.
QGroupBox* ZahlungForm::kontenbereich(db::Database& d, db::Cursor& z) {
    auto* kontenBox = new QGroupBox(QStringLiteral("Konten:"), this);
    auto* kl = new QGridLayout(kontenBox);
    kontoBank = feldBox(Zf::zah_ckonto1);
    kontoSkonto = feldBox(Zf::zah_ckonto3);
    kontoAbzuege = feldBox(Zf::zah_ckonto4);
    kontoDebitor = feldBox(Zf::zah_ckonto2);
    kl->addWidget(new QLabel(QStringLiteral("für Bank:"), kontenBox), 0, 0);
    kl->addWidget(kontoBank, 0, 1);
    kl->addWidget(new QLabel(QStringLiteral("für Skonto:"), kontenBox), 1, 0);
    kl->addWidget(kontoSkonto, 1, 1);
    auto* abzLabel = new QLabel(QStringLiteral("Sons. Abzüge"), kontenBox);
    kl->addWidget(abzLabel, 2, 0);
    kl->addWidget(kontoAbzuege, 2, 1);
    abzLabel->setVisible(einstellungen_.abzuegeSepKonto);
    kontoAbzuege->setVisible(einstellungen_.abzuegeSepKonto);
    kl->addWidget(new QLabel(QStringLiteral("Debitor:"), kontenBox), 3, 0);
    kl->addWidget(kontoDebitor, 3, 1);
    // 7. The bank ledger account of a payment without one.
    if (z.value(n(Zf::zah_ckonto1)).toString().trimmed().isEmpty())
        z.setValue(n(Zf::zah_ckonto1), bankkontoVorgabe(d));
    return kontenBox;
}

// The invoices and credit notes with the booking amounts under them.
QGroupBox* ZahlungForm::zuordnungsbereich() {
    auto* listeBox = new QGroupBox(QStringLiteral("Rechnungen/Gutschriften"), this);
    auto* ll = new QVBoxLayout(listeBox);
    liste = new QTableWidget(0, kSichtbareZuordnungsSpalten, listeBox);
    liste->setObjectName(QStringLiteral("curgrid"));
    QStringList koepfe;
    for (int i = 0; i < kSichtbareZuordnungsSpalten; ++i)
        koepfe << frame::spaltenkopf(QString::fromUtf8(zuordnungsSpalte(i)));
    liste->setHorizontalHeaderLabels(koepfe);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->verticalHeader()->setVisible(false);
    liste->setMinimumHeight(200);
    ll->addWidget(liste);
    auto* unten = new QGridLayout;
    buchungsbetrag = new QLineEdit(listeBox);
    buchungsbetrag->setReadOnly(true);
    skonto = new QLineEdit(listeBox);
    skonto->setObjectName(QStringLiteral("skonto"));
    sonstige = new QLineEdit(listeBox);
    sonstige->setObjectName(QStringLiteral("sonstige"));
    gewaehren = new QPushButton(QStringLiteral("Skonto gewähren"), listeBox);
    gewaehren->setToolTip(QStringLiteral("Skontoabzug akzeptieren"));
    berechnenKnopf = new QPushButton(QStringLiteral("Berechnen"), listeBox);
    berechnenKnopf->setToolTip(QStringLiteral("berechnen"));
    zuweisenKnopf = new QPushButton(QStringLiteral("Zuweisen"), listeBox);
    zuweisenKnopf->setVisible(einstellungen_.zahlungstabelle);
    // Deductions per ledger account; a layout of the form shows it.
    weitereAbzuege = new QPushButton(QStringLiteral("weitere Abzüge"), listeBox);
    weitereAbzuege->setObjectName(QStringLiteral("weitereAbzuege"));
    weitereAbzuege->setVisible(false);
    suchen = new QLineEdit(listeBox);
    suchenLabel = new QLabel(QStringLiteral("Nr. suchen"), listeBox);
    summe = new QLabel(listeBox);
    skontoabzug = new QLabel(listeBox);
    differenz = new QLabel(listeBox);
    differenz->setObjectName(QStringLiteral("differenz"));
    unten->addWidget(new QLabel(QStringLiteral("Buchungsbetrag"), listeBox), 0, 0);
    unten->addWidget(buchungsbetrag, 0, 1);
    unten->addWidget(new QLabel(QStringLiteral("Skonto"), listeBox), 1, 0);
    unten->addWidget(skonto, 1, 1);
    auto* sonstLabel = new QLabel(QStringLiteral("Sonstige Abzüge"), listeBox);
    unten->addWidget(sonstLabel, 2, 0);
    unten->addWidget(sonstige, 2, 1);
    sonstLabel->setVisible(einstellungen_.abzuegeSepKonto);
    sonstige->setVisible(einstellungen_.abzuegeSepKonto);
    unten->addWidget(gewaehren, 0, 2);
    unten->addWidget(berechnenKnopf, 1, 2);
    unten->addWidget(zuweisenKnopf, 2, 2);
    unten->addWidget(weitereAbzuege, 3, 2);
    unten->addWidget(suchenLabel, 0, 3);
    unten->addWidget(suchen, 0, 4);
    unten->addWidget(new QLabel(QStringLiteral("Summe der Rg-beträge"), listeBox), 1, 3);
    unten->addWidget(summe, 1, 4);
    unten->addWidget(new QLabel(QStringLiteral("vereinbarter Skontoabzug"), listeBox), 2, 3);
    unten->addWidget(skontoabzug, 2, 4);
    unten->addWidget(new QLabel(QStringLiteral("Differenz"), listeBox), 3, 3);
    unten->addWidget(differenz, 3, 4);
    ll->addLayout(unten);
    return listeBox;
}

void ZahlungForm::verbinden() {
    zuordnung_.auftragswert = [this](qint64 id) { return getauftragswert(session().database(), id); };
    connect(kunde, &ui::BaseComboText::changeRaised, this, &ZahlungForm::zahlerGeaendert);
    connect(rechnung, &ui::BaseComboText::changeRaised, this, &ZahlungForm::rechnungGeaendert);
    connect(auftrag, &ui::BaseComboText::changeRaised, this, &ZahlungForm::auftragGeaendert);
    connect(betrag, &QLineEdit::editingFinished, this, &ZahlungForm::betragVerlassen);
    connect(datum, &QLineEdit::editingFinished, this, [this] {
        if (datum->lChanged())
            listeAufbauen();
    });
    connect(kontoauszug, &QLineEdit::textChanged, this, [this] { anzeigen->setEnabled(!kontoauszug->text().trimmed().isEmpty()); });
    connect(anzeigen, &QPushButton::clicked, this, [this] { kontoauszugAnzeigen(kontoauszug->text()); });
    connect(plus, &QPushButton::clicked, this, &ZahlungForm::rechnungHinzufuegen);
    connect(weitereAbzuege, &QPushButton::clicked, this, &ZahlungForm::abzuegeOeffnen);
    connect(auswahlAnzeigen, &QCheckBox::toggled, this, [this] { listeAufbauen(); });
    connect(alle, &QPushButton::clicked, this, &ZahlungForm::alleRechnungen);
    connect(bank, qOverload<int>(&QComboBox::activated), this, &ZahlungForm::bankGewaehlt);
    connect(gewaehren, &QPushButton::clicked, this, &ZahlungForm::skontoGewaehren);
    connect(berechnenKnopf, &QPushButton::clicked, this, &ZahlungForm::berechnen);
    connect(zuweisenKnopf, &QPushButton::clicked, this, &ZahlungForm::zuweisen);
    connect(suchen, &QLineEdit::textEdited, this, &ZahlungForm::nrSuchen);
    connect(liste, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!fuellt_ && item->column() == 0)
            ankreuzen(item->row(), item->checkState() == Qt::Checked);
    });
    connect(liste, &QTableWidget::currentCellChanged, this, [this](int row, int, int alt, int) {
        if (!fuellt_ && row != alt)
            zeileWaehlen(row);
    });
    const auto betragsbox = [this](QLineEdit* box, db::Decimal Zuordnungszeile::*feld) {
        connect(box, &QLineEdit::editingFinished, this, [this, box, feld] {
            if (zeile_ < 0 || !zuordnung_.zeilen[std::size_t(zeile_)].zuordnen)
                return;
            Decimal w;
            if (!betragLesen(box, w))
                return;
            zuordnung_.zeilen[std::size_t(zeile_)].*feld = w;
            schritt(true);
        });
    };
    betragsbox(skonto, &Zuordnungszeile::betragskonto);
    betragsbox(sonstige, &Zuordnungszeile::sonstigerabzug);
    bankGewaehlt(bank->currentIndex());
}

db::Cursor& ZahlungForm::zahlung() { return *session().cursor(n(Zf::kTable)); }

void ZahlungForm::bankGewaehlt(int index) {
    if (index < 0 || index >= int(banken_.size()))
        return;
    const Bankverbindung& b = banken_[std::size_t(index)];
    bankKonto->setText(b.konto);
    bankBlz->setText(b.blz);
    bankName->setText(b.bank);
    db::Cursor& z = zahlung();
    if (z.value(n(Zf::zah_nkonto)).toInt() != b.code)
        z.setValue(n(Zf::zah_nkonto), b.code);
    if (!b.fibukonto.isEmpty() && z.value(n(Zf::zah_ckonto1)).toString().trimmed() != b.fibukonto) {
        z.setValue(n(Zf::zah_ckonto1), b.fibukonto);
        kontoBank->refreshFromCursor();
    }
}

void ZahlungForm::listeAufbauen() {
    db::Cursor& z = zahlung();
    db::Database& d = session().database();
    // The account defaults: the debtor follows the payer, the discount account is filled once.
    const qint64 zahler = z.value(n(Zf::zah_nadrid)).toInt();
    const QString deb = debitorkonto(d, zahler);
    if (zahler > 0 && z.value(n(Zf::zah_ckonto2)).toString().trimmed() != deb)
        z.setValue(n(Zf::zah_ckonto2), deb);
    if (z.value(n(Zf::zah_ckonto3)).toString().trimmed().isEmpty())
        z.setValue(n(Zf::zah_ckonto3), kSkontokontoVorgabe);
    ListenAnfrage a;
    a.zahId = zahId_;
    a.neu = neu_;
    a.ziel = ziel_;
    a.zahler = zahler;
    a.datum = z.value(n(Zf::zah_ddatum)).toDate();
    a.zahNaufid = neu_ ? 0 : z.oldValue(n(Zf::zah_naufid)).toInt();
    a.projid = einstellungen_.zahlungstabelle ? z.value(n(Zf::zah_nprojid)).toInt() : 0;
    a.mrg = z.value(n(Zf::zah_mrg)).toString();
    zuordnung_.zeilen = offenePostenAufbauen(d, a, einstellungen_);
    zuordnung_.zahlungstabelle = einstellungen_.zahlungstabelle;
    zuordnung_.auswahlAnzeigen = auswahlAnzeigen->isChecked();
    zeile_ = zuordnung_.zeilen.empty() ? -1 : 0;
    schritt(true);
    // Headings and amounts readable; sized once per build, not at every step.
    liste->resizeColumnsToContents();
    for (ui::BoundControl* c : {static_cast<ui::BoundControl*>(kontoDebitor), static_cast<ui::BoundControl*>(kontoSkonto)})
        c->refreshFromCursor();
}

void ZahlungForm::aktualisieren() {
    db::Cursor& z = zahlung();
    zuordnung_.betraege.betrag = z.value(n(Zf::zah_nbetrag)).toDecimal();
    zuordnung_.betraege.bonus = z.value(n(Zf::zah_nbonus)).toDecimal();
    zuordnung_.betraege.sonst = z.value(n(Zf::zah_nsonst)).toDecimal();
    db::Database& d = session().database();
    zuordnung_.betraege.abzuege = db::storedDecimal(
        d.scalar(db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND \"row_deleted\" = ", Ab::abz_nbetrag, Ab::kTable,
                             Ab::abz_nzahid) +
                     d.falseLiteral(),
                 {zahId_}));
}

void ZahlungForm::abzuegeOeffnen() {
    if (!saveall())
        return;
    bool gewaehlt = false;
    for (const auto& z : zuordnung_.zeilen)
        gewaehlt = gewaehlt || z.zuordnen;
    if (!gewaehlt) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie erst eine zu bezahlende Rechnung aus!"), 16);
        return;
    }
    nav::openEntryForm({QStringLiteral("abzuege"), {zahId_}, true});
    aktualisieren();
    zeigen();
}

void ZahlungForm::schritt(bool behalten) {
    aktualisieren();
    zuordnung_.schritt(zeile_, behalten);
    zeigen();
}

void ZahlungForm::zeigen() {
    fuellt_ = true;
    const auto& zeilen = zuordnung_.zeilen;
    liste->setRowCount(int(zeilen.size()));
    const bool tickSichtbar = !einstellungen_.zahlungstabelle || auswahlAnzeigen->isChecked();
    liste->setColumnHidden(0, !tickSichtbar);
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const Zuordnungszeile& z = zeilen[std::size_t(r)];
        const QStringList werte{QString(), z.nr, z.art, tag(z.datum), z.kunde, z.betreff, geld(z.brutto), geld(z.bereitsGezahlt),
                                geld(z.gewSkonto), geld(z.faelligerBetrag), geld(z.skonto1), tag(z.skonto1Bis),
                                geld(z.betragMitSkonto1), geld(z.skonto2), tag(z.skonto2Bis), geld(z.betragMitSkonto2),
                                tag(z.faellig), geld(z.betragbrutto), geld(z.betragskonto), geld(z.abschlagszahlungen),
                                geld(z.umsNsatz), geld(z.sonstigerabzug)};
        for (int c = 0; c < kSichtbareZuordnungsSpalten; ++c) {
            QTableWidgetItem* item = liste->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                liste->setItem(r, c, item);
            }
            item->setText(werte[c]);
            if (c == 0) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                item->setCheckState(z.zuordnen ? Qt::Checked : Qt::Unchecked);
                item->setBackground(z.aufLber ? QColor(0, 240, 0) : QColor(Qt::white));
            } else if (c >= 6) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    if (zeile_ >= 0)
        liste->setCurrentCell(zeile_, 1);
    suchen->setVisible(!zeilen.empty());
    suchenLabel->setVisible(!zeilen.empty());
    fuellt_ = false;
    zeileZeigen();
    const Zuordnungssummen s = zuordnung_.summen();
    summe->setText(geld(s.rgBetraege));
    skontoabzug->setText(geld(s.skontoabzug));
    differenz->setText(geld(s.differenz));
    differenz->setStyleSheet(s.differenz.sign() < 0 ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: black;"));
    alle->setVisible(ziel_ > 0);
}

void ZahlungForm::zeileZeigen() {
    const bool gueltig = zeile_ >= 0 && zeile_ < int(zuordnung_.zeilen.size());
    const bool an = gueltig && zuordnung_.zeilen[std::size_t(zeile_)].zuordnen && !lreadonly();
    buchungsbetrag->setText(gueltig ? geld(zuordnung_.zeilen[std::size_t(zeile_)].betragbrutto) : QString());
    skonto->setText(gueltig ? geld(zuordnung_.zeilen[std::size_t(zeile_)].betragskonto) : QString());
    sonstige->setText(gueltig ? geld(zuordnung_.zeilen[std::size_t(zeile_)].sonstigerabzug) : QString());
    for (QWidget* w : std::initializer_list<QWidget*>{skonto, sonstige, kontoauszug, buchungstext, bemerkungen})
        w->setEnabled(an);
    gewaehren->setEnabled(an && zuordnung_.skontoGewaehrbar(zeile_));
    berechnenKnopf->setEnabled(an);
    anzeigen->setEnabled(!kontoauszug->text().trimmed().isEmpty());
}

bool ZahlungForm::betragLesen(QLineEdit* box, Decimal& wert) {
    QString t = box->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Decimal> d = t.isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(t);
    if (!d) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen gültigen Betrag ein."), frame::IconExclamation, kTitel);
        zeileZeigen();
        return false;
    }
    wert = rounded(*d);
    return true;
}

void ZahlungForm::ankreuzen(int zeile, bool an) {
    if (zeile < 0 || zeile >= int(zuordnung_.zeilen.size()) || lreadonly()) {
        zeigen();
        return;
    }
    zeile_ = zeile;
    aktualisieren();
    zuordnung_.ankreuzen(zeile, an);
    zeigen();
}

void ZahlungForm::zeileWaehlen(int zeile) {
    if (zeile < 0 || zeile >= int(zuordnung_.zeilen.size()))
        return;
    zeile_ = zeile;
    schritt(true);
}

void ZahlungForm::skontoGewaehren() {
    if (!zuordnung_.skontoGewaehrbar(zeile_))
        return;
    aktualisieren();
    zuordnung_.skontoGewaehren(zeile_);
    zeigen();
}

void ZahlungForm::berechnen() {
    aktualisieren();
    zuordnung_.berechnen(zeile_);
    zeigen();
}

void ZahlungForm::zuweisen() {
    aktualisieren();
    zuordnung_.zuweisen();
    zeigen();
}

void ZahlungForm::nrSuchen(const QString& text) {
    const int z = zuordnung_.nrSuchen(text);
    if (z >= 0)
        zeileWaehlen(z);
}

void ZahlungForm::alleRechnungen() {
    ziel_ = 0;
    kunde->Refresh();
    listeAufbauen();
}

void ZahlungForm::betragVerlassen() { schritt(true); }

void ZahlungForm::zahlerGeaendert() {
    kunde->changed = false;
    listeAufbauen();
}

void ZahlungForm::rechnungGeaendert() {
    db::Cursor& z = zahlung();
    const qint64 id = z.value(n(Zf::zah_naufid)).toInt();
    z.setValue(n(Zf::zah_mrg), db::Value::memo(id > 0 ? QString::number(id) : QString()));
    db::Database& d = session().database();
    const QVariant adr =
        id > 0 ? d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::auf_nadrid, A::kTable, A::auf_nid) +
                              d.falseLiteral(),
                          {id})
               : QVariant();
    if (adr.isValid() && !adr.isNull()) {
        ziel_ = id;
        z.setValue(n(Zf::zah_nadrid), adr.toLongLong());
        kunde->Refresh();
    } else {
        ziel_ = 0;
    }
    if (rechnung->changed) {
        rechnung->changed = false;
        for (const Zuordnungszeile& zeile : zuordnung_.zeilen)
            if (zeile.aufLber)
                frame::basemsgbox(QStringLiteral("Es befindet sich eine bereits gebuchte Rechnung %1").arg(zeile.nr) + QLatin1Char('\n') +
                                      QStringLiteral("in der Zahlungsliste!"),
                                  frame::ButtonsOk, kTitel);
        listeAufbauen();
    }
}

void ZahlungForm::auftragGeaendert() {
    db::Cursor& z = zahlung();
    if (auftrag->changed) {
        auftrag->changed = false;
        const qint64 id = z.value(n(Zf::zah_nprojid)).toInt();
        db::Database& d = session().database();
        const qint64 adr =
            id > 0 ? d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nadrid, A::kTable, A::auf_nid), {id}).toLongLong() : 0;
        if (adr > 0) {
            z.setValue(n(Zf::zah_nadrid), adr);
            z.setValue(n(Zf::zah_naufid), qint64(0));
            ziel_ = 0;
            kunde->Refresh();
            rechnung->Refresh();
        }
    }
    listeAufbauen();
}

void ZahlungForm::rechnungHinzufuegen() {
    db::Cursor& z = zahlung();
    auswahlUebernehmen(auswahlRechnungen(this, session().database(), z.value(n(Zf::zah_nadrid)).toInt(),
                                         z.value(n(Zf::zah_mrg)).toString()));
}

void ZahlungForm::auswahlUebernehmen(const QVariant& antwort) {
    if (antwort.typeId() != QMetaType::QString)
        return;
    zahlung().setValue(n(Zf::zah_mrg), db::Value::memo(antwort.toString()));
    listeAufbauen();
}

bool ZahlungForm::beforeSave() {
    if (!betrag->confirm() || !datum->confirm())
        return false;
    db::Cursor& z = zahlung();
    aktualisieren();
    Zahlungsdaten daten{zahId_, z.value(n(Zf::zah_ddatum)).toDate(), z.value(n(Zf::zah_nadrid)).toInt(), kunde->displayValue(),
                        z.value(n(Zf::zah_ctext)).toString()};
    if (bank->currentIndex() >= 0)
        z.setValue(n(Zf::zah_nkonto), bank->currentData().toLongLong());
    try {
        const Buchungsergebnis r = zahlungBuchen(session(), zuordnung_, daten, einstellungen_);
        if (!r.gebucht)
            return false;
        z.setValue(n(Zf::zah_naufid), r.naufid);
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Zahlung konnte nicht gebucht werden. Es wurde nichts geändert."), e.what(),
                            frame::IconStop, kTitel);
        return false;
    }
    return true;
}

}  // namespace mivo::sales
