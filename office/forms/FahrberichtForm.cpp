#include "office/forms/FahrberichtForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "office/Fahrbericht.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace mivo::office {

namespace {
namespace FA = mivo::fields::fahrbericht;
namespace FT = mivo::fields::ftexte;
namespace AD = mivo::fields::adresse;
namespace AU = mivo::fields::auftrag;
namespace PE = mivo::fields::person;
namespace FZ = mivo::fields::fahrzeug;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTourkalender = QStringLiteral("Tourkalender");
}  // namespace

FahrberichtForm::FahrberichtForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, const TourVorgabe& vorgabe,
                                 ui::RightsCheck rechte, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("fahrbericht"));
    setWindowTitle(QStringLiteral("Neue Tour"));
    const QString alias = n(FA::kTable);
    const int user = frame::appContext().user.nuserlogin;
    const QDate heute = QDate::currentDate();
    if (nid <= 0)
        tagesordner(session(), heute, user);  // the day folder is made before the report's buffer opens
    if (!openMainRecord(alias, n(FA::fah_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    db::Cursor& b = *session().cursor(alias);
    if (nid <= 0) {
        b.setValue(n(FA::fah_nperid), db::Value(qint64(user)));
        b.setValue(n(FA::fah_ddate), db::Value(heute));
        b.setValue(n(FA::fah_nadrid), db::Value(vorgabe.nadrid));
        b.setValue(n(FA::fah_naufid), db::Value(vorgabe.naufid));
        b.setValue(n(FA::fah_mbem), db::Value::memo(vorgabe.anschrift.isEmpty() ? vorgabe.lieferAnschrift : vorgabe.anschrift));
        b.setValue(n(FA::fah_cort), db::Value(vorgabe.ort));
    } else if (!b.value(n(FA::fah_ddate)).toDate().isValid()) {
        b.setValue(n(FA::fah_ddate), db::Value(heute));
    }
    titleLabel()->setText(nid > 0 ? QStringLiteral("Tour") : QStringLiteral("Neue Tour"));

    masters::catalogues::Feldzeilen z(*this, alias);
    z.beschriftung(QStringLiteral("Art der Tour"));
    z.weiter();
    beginn = z.box(QStringLiteral("Beginn"), FA::fah_ddate);
    z.beschriftung(QStringLiteral("Uhrzeit"));
    uhrzeit = new QLineEdit(tourUhrzeit(b.value(n(FA::fah_nzeit)).toDouble()), this);
    uhrzeit->setObjectName(QStringLiteral("uhrzeit"));
    uhrzeit->setInputMask(QStringLiteral("99:99"));
    z.layout()->addWidget(uhrzeit, z.zeile(), 1);
    z.weiter();
    betreff = z.box(QStringLiteral("Betreff"), FA::fah_cbetreff, 80);
    ort = z.box(QStringLiteral("Ort"), FA::fah_cort, 80);
    halleTor = z.box(QStringLiteral("Halle / Tor "), FA::fah_cinfo, 80);
    tourNr = z.box(QStringLiteral("Tour-Nr"), FA::fah_nsort);
    auto lookup = [&](const QString& text, int typ, const char* anzeige, const char* feld, int subtype = 0) {
        z.beschriftung(text);
        auto* box = new ui::BaseComboText(this);
        box->setObjectName(n(feld));
        box->settings.ntype = typ;
        box->settings.subtype = subtype;
        box->settings.canzeigefeld = n(anzeige);
        if (ui::lookupTypeRow(typ))
            binder().bind(*box, alias, n(feld));
        else
            box->setEnabled(false);
        z.layout()->addWidget(box, z.zeile(), 1);
        z.weiter();
        return box;
    };
    z.beschriftung(QStringLiteral("Anforderung"));
    z.weiter();
    adresse = lookup(QStringLiteral("Adresse"), 1, AD::adr_cmatch, FA::fah_nadrid);
    auftrag = lookup(QStringLiteral("Auftragsnummer"), 11, AU::auf_cfaufnr, FA::fah_naufid);
    bearbeiter = lookup(QStringLiteral("Bearbeiter"), 8, PE::per_cname, FA::fah_nperid, 1);
    z.beschriftung(QStringLiteral("nur vom Fahrdienstleiter auszufüllen"));
    z.weiter();
    fahrer = lookup(QStringLiteral("Fahrer"), 8, PE::per_cname, FA::fah_nperid2, 1);
    fahrzeug1 = lookup(QStringLiteral("Fahrzeug 1"), 200, FZ::fzg_cbez, FA::fah_nfzgid);
    fahrzeug2 = lookup(QStringLiteral("Fahrzeug 2"), 200, FZ::fzg_cbez, FA::fah_nfzgid2);
    status = lookup(QStringLiteral("Status"), 201, FT::fte_ckbez, FA::fah_nfteid);
    auto haken = [&](const QString& text, const char* feld) {
        auto* c = new ui::BaseCheckBox(text, this);
        c->setObjectName(n(feld));
        binder().bind(*c, alias, n(feld));
        return c;
    };
    lkw = haken(QStringLiteral("LKW"), FA::fah_llkw);
    bulli = haken(QStringLiteral("Bulli"), FA::fah_lbulli);
    anhaenger = haken(QStringLiteral("Anhänger"), FA::fah_lanh);
    erledigt = haken(QStringLiteral("Erledigt"), FA::fah_lerl);
    erledigt->setFocusPolicy(Qt::ClickFocus);  // skipped by the tab key
    auto* haken1 = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(lkw), static_cast<QWidget*>(bulli), static_cast<QWidget*>(anhaenger),
                       static_cast<QWidget*>(erledigt)})
        haken1->addWidget(w);
    z.layout()->addLayout(haken1, z.zeile(), 1);
    z.weiter();
    z.beschriftung(QStringLiteral("Langtext"));
    langtext = new ui::BaseEdit(this);
    langtext->setObjectName(QStringLiteral("langtext"));
    binder().bind(*langtext, alias, n(FA::fah_mbem));
    z.layout()->addWidget(langtext, z.zeile(), 1);
    z.weiter();
    imKalender = new QCheckBox(QStringLiteral("Im Kalender eintragen"), this);
    imKalender->setObjectName(QStringLiteral("imkalender"));
    imKalender->setChecked(frame::getsetting(kTourkalender, QStringLiteral("0")).toString().trimmed() == QLatin1String("1"));
    z.layout()->addWidget(imKalender, z.zeile(), 1);
    z.weiter();
    if (frame::appContext().run.nsystem == 3)
        for (QWidget* w : {static_cast<QWidget*>(adresse), static_cast<QWidget*>(auftrag), static_cast<QWidget*>(fahrzeug1),
                           static_cast<QWidget*>(fahrzeug2), static_cast<QWidget*>(fahrer), static_cast<QWidget*>(status)})
            w->hide();
    connect(adresse, &ui::BaseComboText::changeRaised, this, &FahrberichtForm::adresseGewaehlt);

    ordner = masters::catalogues::feldUndOrdner(*this, z.layout(), kTypFahrbericht, b.id(), nkat, std::move(rechte));
    geoeffnet_ = init();
}

void FahrberichtForm::adresseGewaehlt() {
    db::Database& db = session().database();
    const QString platz = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_cort, AD::kTable, AD::adr_nid),
                                    {adresse->value()})
                              .toString()
                              .trimmed();
    session().cursor(n(FA::kTable))->setValue(n(FA::fah_cort), db::Value(platz));
    ort->refreshFromCursor();
}

bool FahrberichtForm::beforeSave() {
    db::Cursor& b = *session().cursor(n(FA::kTable));
    for (ui::BaseTextBox* box : {beginn, betreff, ort, halleTor, tourNr})
        if (!box->confirm())
            return false;  // a refused entry keeps the form open with the edits
    langtext->confirm();
    b.setValue(n(FA::fah_nzeit), db::Value::numeric(tourZeitwert(uhrzeit->text()), 2));
    if (imKalender->isChecked())
        tourKalendereintrag(session(), b, QDateTime::currentDateTime());
    frame::savesetting(kTourkalender, imKalender->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    frame::appContext().nav.akt_nid = b.id();
    return true;
}

FahrberichtStatusForm::FahrberichtStatusForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rechte,
                                             QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("ftexte"));
    setWindowTitle(QStringLiteral("Tour-Status"));
    const QString alias = n(FT::kTable);
    if (!openMainRecord(alias, n(FT::fte_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    masters::catalogues::Feldzeilen z(*this, alias);
    z.nummer(QStringLiteral("Nr."), FT::fte_nid);
    kurz = z.box(QStringLiteral("Kurzbezeichnung"), FT::fte_ckbez, 10);
    bezeichnung = z.box(QStringLiteral("Bezeichnung"), FT::fte_cbez, 50);
    masters::catalogues::feldUndOrdner(*this, z.layout(), kTyp, session().cursor(alias)->id(), nkat, std::move(rechte));
    geoeffnet_ = init();
}

}  // namespace mivo::office
