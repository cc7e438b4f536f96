/*
 * Lets the user settle the recipient and number of a fax, working from one address record.
 * adresseLaden() refills the name, the address fields and liste_, and is run by the constructor
 * and by a change in the lookup box. faxWaehlen() moves within liste_, and zeigen() puts a row on
 * screen. None of this touches the number to be used, which changes by typing or through
 * nummerUebernehmen(). bestaetigen() copies number and name into the answers, and labort_ tells
 * the caller whether the dialog was cancelled.
 */
#include "office/forms/FaxDialog.h"

#include "frame/dialogs/MessageService.h"
#include "office/mail/Faxnummer.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {

namespace A = mivo::fields::adresse;
namespace K = mivo::fields::kommunikation;

QString t(const char* text) { return QString::fromUtf8(text); }

// The shown address fields, in the order of the read.
const char* const kFelder[] = {A::adr_cvname, A::adr_cname, A::adr_cstrasse, A::adr_cpostf, A::adr_cpplz, A::adr_cplz, A::adr_cort, A::adr_cland};
// Paired with kFelder by index, so both arrays must keep the same order and length; the loop in
// the constructor also relies on there being 8 entries and on the postcodes standing at 4 and 5.
const char* const kBeschriftung[] = {"Vorname", "Name", "Straße", "Postfach", "PLZ Postfach", "PLZ", "Ort", "Land"};

}  // namespace

// The database is held by reference and must outlive the dialog, because each change of address
// queries it again.
FaxDialog::FaxDialog(db::Database& d, qint64 adrid, const QString& nummer, QWidget* parent) : QDialog(parent), d_(d) {
    setObjectName(t("fax"));
    setWindowTitle(t("Faxen"));
    setModal(true);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(t("Geben Sie bitte den Suchbegriff ein!"), this));
    // Exactly one of adresse_ and suchtext_ is created, and the other stays null. Later code tests
    // adresse_ to tell the two cases apart.
    if (ui::lookupTypeRow(1)) {
        adresse_ = new ui::BaseComboText(this);
        adresse_->setObjectName(t("adresse"));
        adresse_->settings.ntype = 1;
        adresse_->settings.canzeigefeld = t(A::adr_cmatch);
        adresse_->Init();
        connect(adresse_, &ui::BaseComboText::changeRaised, this, [this] { adresseLaden(adresse_->value()); });
        haupt->addWidget(adresse_);
    } else {
        suchtext_ = new QLineEdit(this);
        suchtext_->setObjectName(t("adresse"));
        suchtext_->setReadOnly(true);
        haupt->addWidget(suchtext_);
    }
    auto* raster = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        auto* f = new QLineEdit(this);
        f->setObjectName(t(kFelder[i]));
        f->setReadOnly(true);
        // The mask gives the two postcode boxes ten optional digit places with a space as the
        // blank.
        if (i == 4 || i == 5)
            f->setInputMask(t("0000000000; "));
        felder_ << f;
        // Two label and box pairs per row: index 5 lands in row 2, with its label in column 2 and
        // its box in column 3.
        raster->addWidget(new QLabel(t(kBeschriftung[i]), this), i / 2, (i % 2) * 2);
        raster->addWidget(f, i / 2, (i % 2) * 2 + 1);
    }
    haupt->addLayout(raster);

    auto* faxzeile = new QHBoxLayout;
    wahl_ = new QComboBox(this);
    wahl_->setObjectName(t("faxwahl"));
    wahl_->addItems({t("Fax"), t("Fax2")});
    gewaehlt_ = new QLineEdit(this);
    gewaehlt_->setObjectName(t("faxnummer"));
    gewaehlt_->setReadOnly(true);
    auto* bild = new QPushButton(this);
    bild->setObjectName(t("faxbild"));
    // The fax picture where the desktop theme has one; else the button says what it does.
    const QIcon faxbild = QIcon::fromTheme(t("printer"));
    if (faxbild.isNull())
        bild->setText(t("Übernehmen"));
    else
        bild->setIcon(faxbild);
    bild->setToolTip(t("Faxnummer übernehmen"));
    faxzeile->addWidget(wahl_);
    faxzeile->addWidget(gewaehlt_, 1);
    faxzeile->addWidget(bild);
    haupt->addLayout(faxzeile);

    auto* an = new QHBoxLayout;
    an->addWidget(new QLabel(t("Faxen an Nummer:"), this));
    nummer_ = new QLineEdit(nummer, this);
    nummer_->setObjectName(t("nummer"));
    an->addWidget(nummer_, 1);
    haupt->addLayout(an);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new QPushButton(t("&OK"), this);
    ok->setObjectName(t("ok"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(t("&Abbrechen"), this);
    abbrechen->setObjectName(t("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);

    // activated fires on a user's choice but not on setCurrentIndex(), so zeigen() can set the box
    // without coming back here. Index 0 becomes number 1, index 1 becomes 2.
    connect(wahl_, qOverload<int>(&QComboBox::activated), this, [this](int i) { faxWaehlen(i + 1); });
    connect(bild, &QPushButton::clicked, this, &FaxDialog::nummerUebernehmen);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (bestaetigen())
            accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        labort_ = true;
        QDialog::reject();
    });
    resize(520, sizeHint().height());

    // Comes last because it writes into the widgets built above.
    adresseLaden(adrid);
}

void FaxDialog::adresseLaden(qint64 adrid) {
    adrid_ = adrid;
    // Shared by both queries, so rows marked as deleted count neither as address nor as fax
    // number.
    const QString aktiv = QStringLiteral(" AND \"row_deleted\" = ") + d_.falseLiteral();
    QSqlQuery a = d_.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", A::adr_cmatch, kFelder[0],
                                      kFelder[1], kFelder[2], kFelder[3], kFelder[4], kFelder[5], kFelder[6], kFelder[7], A::kTable,
                                      A::adr_nid) +
                              aktiv,
                          {adrid});
    // Id 0 means no address. The name, fields and list are then cleared instead of keeping the
    // previous address's data.
    const bool da = adrid != 0 && a.next();
    kurzname_ = da ? a.value(0).toString().trimmed() : QString();
    // Column 0 is the match name, so field i sits in column i + 1.
    for (int i = 0; i < felder_.size(); ++i)
        felder_[i]->setText(da ? a.value(i + 1).toString().trimmed() : QString());
    if (adresse_) {
        // Skips the write when the box already holds this id, as it does when its own change
        // signal led here.
        if (adresse_->value() != adrid)
            adresse_->setValue(adrid);
        // bestaetigen() later reads this display text back as the recipient's name.
        adresse_->setDisplayValue(kurzname_);
        adresse_->changed = false;
    } else {
        suchtext_->setText(kurzname_);
    }
    liste_.clear();
    QSqlQuery k = d_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = 3", K::kom_nartlfd, K::kom_cwert, K::kTable,
                                      K::kom_nadrid, K::kom_nart) +
                              aktiv + db::sqlText(u" ORDER BY {}, {}", K::kom_nartlfd, K::kom_nid),
                          {adrid});
    while (da && k.next())
        liste_ << Faxzeile{k.value(0).toInt(), k.value(1).toString().trimmed()};
    // Guarantees at least one row, which zeigen(0) needs for its index.
    if (liste_.isEmpty())
        liste_ << Faxzeile{1, {}};
    zeigen(0);
}

// Expects a valid index into liste_. Anything but number 2 appears under "Fax", so a first row
// numbered 3 is shown there as well.
void FaxDialog::zeigen(int zeile) {
    const Faxzeile& z = liste_[zeile];
    wahl_->setCurrentIndex(z.lfd == 2 ? 1 : 0);
    gewaehlt_->setText(z.wert);
}

// Takes the first row with this number; the load sorts by number and then id, so the lowest id
// wins among duplicates. If just number 1 is stored, choosing 2 appends an empty row and shows a
// blank number.
void FaxDialog::faxWaehlen(int lfd) {
    for (int i = 0; i < liste_.size(); ++i)
        if (liste_[i].lfd == lfd)
            return zeigen(i);
    liste_ << Faxzeile{lfd, {}};
    zeigen(int(liste_.size()) - 1);
}

void FaxDialog::nummerUebernehmen() { nummer_->setText(mail::faxnummer(gewaehlt_->text().trimmed())); }

// Stores the number as typed; trimming serves the emptiness check alone, so blanks by themselves
// are refused.
bool FaxDialog::bestaetigen() {
    labort_ = false;
    cfax_ = nummer_->text();
    cfaxname_ = adresse_ ? adresse_->displayValue() : suchtext_->text();
    if (cfax_.trimmed().isEmpty()) {
        frame::basemsgbox(t("Bitte geben Sie eine Fax-Nummer ein"), frame::IconStop, t("Keine Nummer"));
        return false;
    }
    return true;
}

void FaxDialog::reject() {
    // Needed even though labort_ starts true: a refused OK has already set it to false.
    labort_ = true;
    QDialog::reject();
}

void FaxDialog::keyPressEvent(QKeyEvent* e) {
    // Caught before QDialog sees it, since its default handling would reject without asking. After
    // a "No" the dialog stays open and labort_ remains true until OK resets it.
    if (e->key() == Qt::Key_Escape) {
        labort_ = true;
        if (frame::basemsgbox(t("Abbrechen ?"), frame::ButtonsYesNo + frame::IconQuestion, t("Abbrechen")) == frame::ResultYes)
            QDialog::reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace mivo::office::forms
