#pragma once

#include "sales/followup/Alleposliste.h"
#include "ui/base/StandardForm2.h"

#include <QString>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::sales::followup::forms {

// `allepos`, "Positionen übernehmen": positions of every document of one kind picked into the
// target with a quantity each, over the headless Alleposliste it owns. OK hands the ticked
// shown rows to the copy and closes only when the copy succeeded.
class AlleposForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    AlleposForm(const ui::FormSetup& setup, db::Database& database, const AlleposAufruf& aufruf,
                Alleposliste::Kopieren kopieren = positionenKopieren, QWidget* parent = nullptr);
    ~AlleposForm() override;

    Alleposliste& liste() { return *liste_; }

    // Grid columns.
    enum Spalte { kKunde, kArt, kNr, kRev, kPos, kPoslv, kArtikel, kText, kDatum, kLiefertermin, kKommission, kZgnr, kVk, kGesamt,
                  kRestmenge, kMenge, kAuswahl, kSpalten };

    QTableWidget* grid = nullptr;
    QButtonGroup* optionen = nullptr;  // ids 1..8
    QCheckBox* erledigte = nullptr;
    QCheckBox* produktion = nullptr;
    QCheckBox* unterpos = nullptr;
    QCheckBox* posnummern = nullptr;
    QCheckBox* posstruktur = nullptr;
    QCheckBox* gruppen = nullptr;
    QCheckBox* alleKunden = nullptr;
    QCheckBox* alleBereiche = nullptr;
    QCheckBox* nurFreigegeben = nullptr;
    QLineEdit* suche = nullptr;
    ui::BaseButton* aktualisieren = nullptr;
    QLabel* status = nullptr;

    // The grid shown again from the list.
    void tabelleZeigen();

protected:
    bool beforeSave() override;
    void unloadForm() override;  // every close keeps the kind option

private:
    void aufbauen();
    void neuAufbauen(const std::function<void()>& aenderung);
    void zelleGeaendert(int row, int column);
    void layoutSpeichern();
    void layoutLaden();

    std::unique_ptr<Alleposliste> liste_;
    QString layout_;  // the column layout the grid shows
    bool einpassen_ = false;  // no stored layout: the columns fit their contents once
    bool fuellen_ = false;
};

}  // namespace mivo::sales::followup::forms
