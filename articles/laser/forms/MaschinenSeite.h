#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "articles/laser/Schneidzuordnungen.h"

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mivo::articles::laser {

// Page "Maschinendaten" (`maschinen`) of a material: its links to the machines' cutting
// parameters, the parameters of the current link read-only, add and delete.
class MaschinenSeite : public ArtikelSeite {
    Q_OBJECT
public:
    MaschinenSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    ~MaschinenSeite() override;

    void aktivieren(bool erstes) override;
    void auffrischen() override { zeigen(); }

    Schneidzuordnungen& zuordnungen() { return *zuordnungen_; }
    void zeigen();

    QTableWidget* liste = nullptr;     // Basegrid1
    QComboBox* parameter = nullptr;    // maschinen (lookup "Schneidparameter")
    QPushButton* hinzufuegen = nullptr;  // Basebutton3
    QPushButton* loeschen = nullptr;     // Basebutton4
    std::array<QLineEdit*, 9> werte{};   // name, machine, rate, speeds, pierce, pulse, nozzle, pressure

private:
    ArtikelSeitenKontext& kontext_;
    std::unique_ptr<Schneidzuordnungen> zuordnungen_;
    bool fuellt_ = false;
};

}  // namespace mivo::articles::laser
