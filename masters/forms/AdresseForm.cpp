#include "masters/forms/AdresseForm.h"

#include "frame/core/AppEvents.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "masters/AdresseOeffnen.h"
#include "masters/AdresseSpeichern.h"
#include "masters/forms/AdrKopf.h"
#include "masters/forms/AdressSeite.h"
#include "masters/forms/AdressSeitenrahmen.h"
#include "masters/forms/WichtigeHinweise.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QHBoxLayout>
#include <QLabel>

namespace mivo::masters {

namespace F = mivo::fields;
namespace A = mivo::fields::adresse;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// The help topic is the window's: a part finds it on the window it belongs to, rather than
// each of the form's several hundred parts carrying a copy set at every opening.
void hilfeThema(QWidget* w, int thema) { w->setProperty("helpcontextid", thema); }

}  // namespace

const QColor AdresseForm::kAnsprechpartnerFarbe(255, 248, 220);
const QColor AdresseForm::kZentraleFarbe(226, 239, 218);

AdresseForm::AdresseForm(const ui::FormSetup& setup, const AdresseAufruf& aufruf, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("adresse"));
    setWindowTitle(QStringLiteral("Adresse"));
    geoeffnet_ = oeffnen(aufruf);
}

bool AdresseForm::oeffnen(const AdresseAufruf& aufruf) {
    // The kind of entry: the own firm comes from the navigator's current type.
    stand_.ntyp = frame::appContext().nav.akt_ntyp == 1001 ? 1001 : 1;
    if (aufruf.lpersonal)
        stand_.ntyp = 501;
    stand_.akt_ckey = frame::appContext().nav.akt_ckey;
    if (!adresseOeffnen(session(), aufruf, stand_))
        return false;
    if (stand_.lpersonal)
        stand_.ntyp = 501;
    setMainCursor(n(A::kTable));

    // Head: the payment behaviour.
    auto* kopf = new QHBoxLayout;
    kopf_ = new AdrKopf(*this, stand_, this);
    kopf->addWidget(kopf_, 1);
    zahlungLabel = new ui::BaseLabel(QStringLiteral("Ø Zahlung (Tage):"), this);
    zahlungWert = new ui::BaseLabel(QString(), this);
    zahlungWert->setObjectName(QStringLiteral("zahlungstage"));
    kopf->addWidget(zahlungLabel);
    kopf->addWidget(zahlungWert);
    contentLayout()->addLayout(kopf);

    seiten_ = new AdressSeitenrahmen(*this, stand_, this);
    seiten_->setObjectName(QStringLiteral("pageframe1"));
    contentLayout()->addWidget(seiten_, 1);
    // The customer number is the first page's box "Adress-Nr.".
    if (auto* seite = seiten_->findChild<AdressSeite*>()) {
        kundenNr = seite->kdnr;
        kundenNrLabel = seite->kdnrLabel;
    }
    resize(1100, 740);

    // The flex page's caption; which pages go, and the look, the opening decided by kind.
    if (stand_.flexSeite)
        seiten_->setTabText(seiten_->indexVon(AdrSeite::FlexZusatz), stand_.flexSeiteText);

    if (!init(frame::appContext().nav.lreadonly))
        return false;

    for (int i = 1; i <= kAdrSeiten; ++i)
        if (stand_.entfernteSeiten.contains(adrSeitenTitel(AdrSeite(i))))
            seiten_->entfernen(AdrSeite(i));
    if (stand_.kundenNrVerborgen) {
        if (kundenNr)
            kundenNr->hide();
        if (kundenNrLabel)
            kundenNrLabel->hide();
    }
    const bool kontakt = stand_.ansicht == AdressAnsicht::Ansprechpartner;
    if (kontakt)
        move(pos() + QPoint(40, 40));
    if (stand_.ansicht != AdressAnsicht::Normal) {
        QPalette p = palette();
        p.setColor(QPalette::Window, kontakt ? kAnsprechpartnerFarbe : kZentraleFarbe);
        setPalette(p);
        setAutoFillBackground(true);
    }
    wichtigeHinweise();

    const bool zahlung = stand_.zahlungstage.has_value();
    zahlungLabel->setVisible(zahlung);
    zahlungWert->setVisible(zahlung);
    if (zahlung) {
        zahlungWert->setText(QLocale(QLocale::German).toString(*stand_.zahlungstage, 'f', 1));
        zahlungWert->setStyleSheet(stand_.zahlungstageRot ? QStringLiteral("color: rgb(139, 0, 0);") : QString());
    }
    titelSetzen();
    kopf_->auffrischen();
    if (aufruf.nMotorId > 0 && seiten_->vorhanden(AdrSeite::FlexZusatz))
        seiten_->zeigen(AdrSeite::FlexZusatz);
    seiten_->notizenReiterAuffrischen();
    hilfeThema(this, kHilfeThema);
    binder().refresh();
    return true;
}

void AdresseForm::titelSetzen() {
    const db::Cursor* c = session().cursor(n(A::kTable));
    if (!c || c->eof() || c->bof())
        return;
    auto feld = [&](const char* f) { return c->value(n(f)).toString().trimmed(); };
    QString titel = feld(A::adr_cmatch) + QStringLiteral(" - ") + feld(A::adr_cstrasse) + QStringLiteral(" - ") +
                    feld(A::adr_cplz) + QLatin1Char(' ') + feld(A::adr_cort);
    if (stand_.address_changed)
        titel += QStringLiteral(" *");
    setWindowTitle(titel);
}

void AdresseForm::setAddressChanged(bool changed) {
    stand_.address_changed = changed;
    if (changed && !windowTitle().endsWith(QLatin1Char('*')))
        setWindowTitle(windowTitle() + QStringLiteral(" *"));
}

void AdresseForm::wichtigeHinweise() {
    setSubform(nullptr);
    if (WichtigeHinweise* w = WichtigeHinweise::oeffnen(*this, stand_.nadrid, seiten_))
        setSubform(w);
}

void AdresseForm::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);
    // The notes window found at opening appears with the form.
    if (QWidget* w = subform(); w && !w->isVisible()) {
        const QPoint unten = seiten_->mapToGlobal(QPoint(0, seiten_->height() - w->height()));
        w->move(unten);
        w->show();
    }
}

bool AdresseForm::speichern() { return adresseSpeichern(session(), stand_); }

bool AdresseForm::beforeSave() {
    hinweiseSchliessen();
    neu_ = stand_.nid <= 0;
    return speichern();
}

// The address is stored by its own save before the pipeline, which then finds nothing left
// and asks nobody for a list: the form asks the navigator itself, at once.
void AdresseForm::afterSave() {
    frame::appContext().nav.akt_nid = stand_.nadrid;
    frame::requestListAfterSave(neu_ || stand_.zf_changed, stand_.nadrid);
}

}  // namespace mivo::masters
