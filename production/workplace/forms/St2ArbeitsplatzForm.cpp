#include "production/workplace/forms/St2ArbeitsplatzForm.h"

#include "production/workplace/Arbeitsplatzstueckliste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::workplace::forms {

St2ArbeitsplatzForm::St2ArbeitsplatzForm(db::Database& db, qint64 arbeitsplatz, bool nurOffene, const QDate& heute, QWidget* parent)
    : QWidget(parent, Qt::Window), db_(db), heute_(heute) {
    setObjectName(QStringLiteral("st2arbeitsplatz"));
    setWindowTitle(QStringLiteral("Stückliste am Arbeitsplatz %1").arg(QLocale(QLocale::German).toString(heute, QStringLiteral("dd.MM.yyyy"))));
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Arbeitsplatz"), this));
    auswahl_ = new QComboBox(this);
    for (const Arbeitsplatz& a : arbeitsplaetze(db))
        auswahl_->addItem(a.bezeichnung, a.id);
    if (const int i = auswahl_->findData(arbeitsplatz); i >= 0)
        auswahl_->setCurrentIndex(i);
    kopf->addWidget(auswahl_, 1);
    nurOffene_ = new QCheckBox(QStringLiteral("nur offene"), this);
    nurOffene_->setChecked(nurOffene);
    kopf->addWidget(nurOffene_);
    layout->addLayout(kopf);
    tabelle_ = new QTableWidget(this);
    tabelle_->setColumnCount(7);
    tabelle_->setHorizontalHeaderLabels({QStringLiteral("Auftrag"), QStringLiteral("Pos."), QStringLiteral("Arbeitsschritt"),
                                         QStringLiteral("Zg.-Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Menge"),
                                         QStringLiteral("erledigt")});
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->verticalHeader()->hide();
    tabelle_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(tabelle_);
    connect(auswahl_, &QComboBox::currentIndexChanged, this, &St2ArbeitsplatzForm::aktualisieren);
    connect(nurOffene_, &QCheckBox::toggled, this, &St2ArbeitsplatzForm::aktualisieren);
    resize(820, 480);
    aktualisieren();
}

void St2ArbeitsplatzForm::aktualisieren() {
    const qint64 platz = auswahl_->currentData().toLongLong();
    const std::vector<Arbeitsplatzzeile> zeilen =
        platz > 0 ? arbeitsplatzZeilen(db_, platz, heute_, nurOffene_->isChecked()) : std::vector<Arbeitsplatzzeile>{};
    tabelle_->setRowCount(0);
    const QLocale de(QLocale::German);
    int n = 0;
    for (const Arbeitsplatzzeile& z : zeilen) {
        tabelle_->insertRow(n);
        const QStringList werte{z.auftrag, z.position, z.arbeitsschritt, z.teil, z.bezeichnung, de.toString(z.menge, 'f', 3),
                                z.erledigt ? QStringLiteral("ja") : QString()};
        for (int c = 0; c < werte.size(); ++c)
            tabelle_->setItem(n, c, new QTableWidgetItem(werte[c]));
        ++n;
    }
}

}  // namespace mivo::production::workplace::forms
