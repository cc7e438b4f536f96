#pragma once

#include "output/ReportRun.h"
#include "production/costing/Nachkalklauf.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <optional>

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseComboText;
class BaseLabel;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::production::costing::forms {

// The form `nachkalk` of the print dialog: the post-costing run over the ticked cases or all,
// in one of four modes. "OK" prints and stays open for other filters, "Excel Export" exports
// and closes, "Abbrechen" closes with `labort`. It edits no record.
class NachkalklaufForm : public ui::StandardForm {
    Q_OBJECT
public:
    // `druck` null: the running program's print values.
    NachkalklaufForm(const ui::FormSetup& setup, int modus, const QString& titel, std::vector<qint64> aauswahl,
                     std::optional<output::ReportArgs> ausgabe = std::nullopt, output::PrintContext* druck = nullptr,
                     const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    Laufmodus modus() const { return modus_; }
    Laufwahl wahl() const;
    bool labort() const { return labort_; }
    // The list of the last computation (`curauf`).
    const report::Rows& curauf() const { return curauf_; }

    void okClick();
    void excelClick();
    void abbrechenClick();

    // The save dialog of the export; an empty name chooses nothing.
    std::function<QString()> dateiwahl;

    ui::BaseLabel* ueberschrift = nullptr;
    ui::BaseLabel* zeitraumText = nullptr;
    ui::BaseLabel* bisText = nullptr;
    ui::BaseCheckBox* nachDatum = nullptr;
    ui::BaseTextBox* von = nullptr;
    ui::BaseTextBox* bis = nullptr;
    ui::BaseComboText* kunde = nullptr;
    ui::BaseCheckBox* proPosition = nullptr;
    ui::BaseOptGrp* auswahl = nullptr;
    ui::BaseOptGrp* lohnart = nullptr;
    ui::BaseCheckBox* kostenFilter = nullptr;
    ui::BaseTextBox* kostenVon = nullptr;
    ui::BaseTextBox* kostenBis = nullptr;
    ui::BaseCheckBox* rechnungFilter = nullptr;
    ui::BaseTextBox* rechnungVon = nullptr;
    ui::BaseTextBox* rechnungBis = nullptr;
    ui::BaseCheckBox* ohneBestellungen = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;
    ui::BaseButton* excel = nullptr;

private:
    bool berechnen(const Laufwahl& w);
    void filterUmschalten();
    void knoepfeSperren(bool gesperrt);

    Laufmodus modus_;
    std::vector<qint64> aauswahl_;
    std::optional<output::ReportArgs> ausgabe_;
    output::PrintContext* druck_;
    QDate heute_;
    bool labort_ = false;
    bool laeuft_ = false;
    report::Rows curauf_;
};

}  // namespace mivo::production::costing::forms
