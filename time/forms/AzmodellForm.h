#pragma once

#include "time/Arbeitsmodelle.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseComboText;
class BaseLabel;
class BaseTextBox;
class CursorTableModel;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::time::forms {

// The model editor `azmodell_new(id, folder)`: the model with its day rows on the page
// "Arbeitszeitmodell", its surcharge bands per day kind on "Zuschläge".
class AzmodellForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = kModellTyp;
    AzmodellForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                 QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    // "Hinzufügen" and "Löschen" of the day rows.
    void zeileHinzufuegen();
    void zeileLoeschen();
    // The bands of the shown day kind (`zuschlägeanzeigen`, `änderungspeichern`).
    void zuschlaegeAnzeigen();
    bool aenderungSpeichern();
    void tagesartWaehlen(int art);
    int ntage() const { return ntage_; }
    void kopieren();
    void zuordnen();

    // The dialog `copy_zuschlag` and the persons' picker; tests answer them.
    std::function<std::optional<int>(int art)> zielArtWahl;
    std::function<std::optional<QList<qint64>>()> personenWahl;

    QTabWidget* seiten = nullptr;
    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::KatTreeView* ordner = nullptr;
    QTableView* tage = nullptr;
    ui::CursorTableModel* tageModell = nullptr;
    ui::BaseButton* hinzufuegen = nullptr;
    ui::BaseButton* loeschen = nullptr;
    QComboBox* schichtwechsel = nullptr;
    ui::BaseCheckBox* zulagen = nullptr;
    ui::BaseCheckBox* standard = nullptr;
    ui::BaseLabel* verweisLabel = nullptr;
    ui::BaseComboText* verweis = nullptr;
    ui::BaseLabel* gueltigLabel = nullptr;
    ui::BaseTextBox* gueltig = nullptr;
    ui::BaseButton* zuordnenKnopf = nullptr;
    QComboBox* tagesart = nullptr;
    struct Linie {
        QLineEdit* von = nullptr;
        QLineEdit* bis = nullptr;
        QLineEdit* abStunde = nullptr;
        QComboBox* lohnart = nullptr;
    };
    std::array<Linie, kBandzeilen> linien{};
    ui::BaseButton* kopierenKnopf = nullptr;

protected:
    bool beforeSave() override;

private:
    QWidget* modellSeite(ui::RightsCheck rights, qint64 nkat, bool verweisZeigen);
    QWidget* zuschlagSeite();

    qint64 id_ = 0;
    int ntage_ = 12;  // "Alle Tage"
    Bandzeilen bandzeilen_{};
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::forms
