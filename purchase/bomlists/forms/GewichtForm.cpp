#include "purchase/bomlists/forms/GewichtForm.h"

#include "frame/core/AppContext.h"
#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "purchase/bomlists/Gewicht.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace mivo::purchase::bomlists {

GewichtForm::GewichtForm(db::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("gewicht"));
    setWindowTitle(QStringLiteral("Gewicht pro Werkstoff"));
    setModal(true);
    const Zeitraum z = standardZeitraum(QDate::currentDate());
    auto* l = new QGridLayout(this);
    const auto datum = [this](const QDate& d, const char* name) {
        auto* e = new QDateEdit(d, this);
        e->setObjectName(QString::fromUtf8(name));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return e;
    };
    von = datum(z.von, "von");
    bis = datum(z.bis, "bis");
    l->addWidget(new QLabel(QStringLiteral("Zeitraum"), this), 0, 0);
    l->addWidget(von, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("bis"), this), 0, 2);
    l->addWidget(bis, 0, 3);
    nurSummen = new QCheckBox(QStringLiteral("Nur Summen drucken"), this);
    nurSummen->setObjectName(QStringLiteral("nurSummen"));
    ohneGewicht = new QCheckBox(QStringLiteral("auch Artikel ohne Gewicht drucken"), this);
    ohneGewicht->setObjectName(QStringLiteral("ohneGewicht"));
    l->addWidget(nurSummen, 1, 0, 1, 4);
    l->addWidget(ohneGewicht, 2, 0, 1, 4);
    auto* bb = new QDialogButtonBox(this);
    bb->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
    bb->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("abbrechen"));
    l->addWidget(bb, 3, 0, 1, 4);
    connect(bb, &QDialogButtonBox::accepted, this, &GewichtForm::ok);
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void GewichtForm::ok() {
    Gewichtauswahl a;
    a.zeitraum = {von->date(), bis->date()};
    a.ohneGewicht = ohneGewicht->isChecked();
    a.werid = frame::appContext().nav.akt_nwerid;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    if (gewichtDrucken(db_, a, nurSummen->isChecked(), druck, {}))
        accept();
}

}  // namespace mivo::purchase::bomlists
