#include "time/payroll/forms/DatalineForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "output/Services.h"
#include "platform/db/DataSession.h"
#include "time/payroll/Lohnexport.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace mivo::time::payroll::forms {

DatalineForm::DatalineForm(const ui::FormSetup& setup, QVector<qint64> personen, QWidget* parent)
    : StandardForm(setup, parent), personen_(std::move(personen)) {
    setObjectName(QStringLiteral("dataline"));
    setWindowTitle(QStringLiteral("Dataline"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(QStringLiteral("Schnittstelle Dataline"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titel->setFont(f);
    haupt->addWidget(titel);

    auto* raster = new QGridLayout;
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Monat"), this), 0, 0);
    olecontrol2 = new QDateEdit(this);
    olecontrol2->setObjectName(QStringLiteral("olecontrol2"));
    olecontrol2->setLocale(QLocale(QLocale::German, QLocale::Germany));  // month names as the period boxes read
    olecontrol2->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    olecontrol2->setCalendarPopup(true);
    raster->addWidget(olecontrol2, 0, 1, 1, 3);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this), 1, 0);
    basetextbox1 = new QLineEdit(this);
    basetextbox1->setObjectName(QStringLiteral("basetextbox1"));
    basetextbox2 = new QLineEdit(this);
    basetextbox2->setObjectName(QStringLiteral("basetextbox2"));
    for (QLineEdit* e : {basetextbox1, basetextbox2}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(100);
    }
    raster->addWidget(basetextbox1, 1, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this), 1, 2);
    raster->addWidget(basetextbox2, 1, 3);
    haupt->addLayout(raster);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });

    const frame::AppContext& ctx = frame::appContext();
    const QDate start = startmonat(QDate::currentDate(), ctx.nav.akt_ckey);
    connect(olecontrol2, &QDateEdit::dateChanged, this, [this](const QDate& d) { monatWaehlen(d); });
    olecontrol2->setDate(start);
    monatWaehlen(start);
}

void DatalineForm::monatWaehlen(const QDate& tag) {
    zeitraum_ = monatszeitraum(tag, frame::getglobsetting(QStringLiteral("letztmonat"), QStringLiteral("1")),
                               frame::getglobsetting(QStringLiteral("letzttag"), QStringLiteral("0")));
    basetextbox1->setText(zeitraum_.von.toString(QStringLiteral("dd.MM.yyyy")));
    basetextbox2->setText(zeitraum_.bis.toString(QStringLiteral("dd.MM.yyyy")));
}

bool DatalineForm::okClick() {
    finish(QDialog::Accepted);
    bool geschrieben = false;
    if (const auto pfad = output::shell().askSaveFile(QStringLiteral("Speichern"), QStringLiteral("lohn.txt"), QStringLiteral("TXT")))
        geschrieben = lohnExportieren(session().database(), personen_, zeitraum_, *pfad);
    frame::appContext().nav.aid = {0};
    return geschrieben;
}

void DatalineForm::cancelClick() { finish(QDialog::Rejected); }

}  // namespace mivo::time::payroll::forms
