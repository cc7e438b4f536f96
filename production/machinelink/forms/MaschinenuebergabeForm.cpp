#include "production/machinelink/forms/MaschinenuebergabeForm.h"

#include "frame/dialogs/MessageService.h"
#include "production/machinelink/Maschinenuebergabe.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::machinelink::forms {

QString titel(Schnittstelle ziel) {
    switch (ziel) {
    case Schnittstelle::Produktion:
        return QStringLiteral("Übergabe an Bystronic");
    case Schnittstelle::Fertigungsleit:
        return QStringLiteral("Übergabe an Bystronic PMC");
    case Schnittstelle::Altschnittstelle:
        return QStringLiteral("Bystronic-Schnittstelle");
    }
    return {};
}

MaschinenuebergabeForm::MaschinenuebergabeForm(Schnittstelle ziel, std::vector<Maschinenauftrag> auftraege, QWidget* parent)
    : QDialog(parent), ziel_(ziel), auftraege_(std::move(auftraege)) {
    setObjectName(QStringLiteral("maschinenuebergabe"));
    setWindowTitle(titel(ziel));
    auto* layout = new QVBoxLayout(this);
    tabelle_ = new QTableWidget(this);
    tabelle_->setColumnCount(5);
    tabelle_->setHorizontalHeaderLabels({QStringLiteral("Auftrag"), QStringLiteral("Liefertermin"), QStringLiteral("Pos."),
                                         QStringLiteral("Bezeichnung"), QStringLiteral("Materialcode Bystronic")});
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->verticalHeader()->hide();
    tabelle_->horizontalHeader()->setStretchLastSection(true);
    int zeile = 0;
    const auto zelle = [&](int spalte, const QString& text) { tabelle_->setItem(zeile, spalte, new QTableWidgetItem(text)); };
    for (const Maschinenauftrag& a : auftraege_) {
        const std::size_t n = std::max<std::size_t>(a.positionen.size(), 1);
        for (std::size_t i = 0; i < n; ++i, ++zeile) {
            tabelle_->insertRow(zeile);
            zelle(0, a.nummer);
            zelle(1, a.liefertermin.toString(QStringLiteral("dd.MM.yyyy")));
            if (i < a.positionen.size()) {
                zelle(2, a.positionen[i].position);
                zelle(3, a.positionen[i].bezeichnung);
                zelle(4, a.positionen[i].materialcode);
            }
        }
    }
    layout->addWidget(tabelle_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    uebergeben_ = new QPushButton(QStringLiteral("Übergeben"), this);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    knoepfe->addWidget(uebergeben_);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);
    connect(uebergeben_, &QPushButton::clicked, this, &MaschinenuebergabeForm::uebergebenKlicken);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 420);
}

void MaschinenuebergabeForm::uebergebenKlicken() {
    const Uebergabe u = uebergeben(machineLink(), ziel_, auftraege_);
    meldung_ = u.meldung;
    frame::basemsgbox(u.meldung, u.ok ? frame::IconInformation : frame::IconExclamation, windowTitle());
    if (u.ok)
        accept();
}

}  // namespace mivo::production::machinelink::forms
