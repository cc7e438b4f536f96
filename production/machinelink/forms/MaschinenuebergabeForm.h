#pragma once

#include "production/machinelink/MachineLink.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::production::machinelink::forms {

// `bystronic`, `bystronic_pmc`, `import_bystronic`: the orders that go to the machine, read
// only, and "Übergeben", which hands them over through the registered machine link.
class MaschinenuebergabeForm : public QDialog {
    Q_OBJECT
public:
    MaschinenuebergabeForm(Schnittstelle ziel, std::vector<Maschinenauftrag> auftraege, QWidget* parent = nullptr);

    QTableWidget& tabelle() const { return *tabelle_; }
    QPushButton& uebergebenKnopf() const { return *uebergeben_; }
    // The outcome of the last hand-over.
    const QString& meldung() const { return meldung_; }

    void uebergebenKlicken();

private:
    Schnittstelle ziel_;
    std::vector<Maschinenauftrag> auftraege_;
    QTableWidget* tabelle_ = nullptr;
    QPushButton* uebergeben_ = nullptr;
    QString meldung_;
};

// The window's caption per interface.
QString titel(Schnittstelle ziel);

}  // namespace mivo::production::machinelink::forms
