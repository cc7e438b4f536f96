#pragma once

#include "purchase/lists/OffeneBestellungen.h"
#include "sales/receivables/forms/Listendialog.h"

#include <optional>

namespace mivo::ui {
class BaseButton;
class BaseLabel;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::purchase::forms {

// The dialog `offenebestellungen` "Druck Offene Bestellungen": order date "Bestelldatum von:"
// ... "bis", supplier, the sales line "Vorgang/Pos." (typed or picked in the navigator, with a
// button that opens the chosen sales document) and "Sortierung"; OK prints the open purchase
// positions to the opener's output values, else the preview, and closes, or says that none was
// found and stays open for other filters.
class OffeneBestellungenForm : public sales::forms::Listendialog {
    Q_OBJECT
public:
    static constexpr int kTyp = 12;

    OffeneBestellungenForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe = std::nullopt,
                           const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    lists::BestellAuswahl auswahlWerte() const;
    void okClick() override;
    // The typed text checked as on leaving the box; false (focus kept) when it names nothing.
    bool vorgangPruefen();
    // A pick of the navigator: the document and, when given, its position.
    void vorgangWaehlen(qint64 vorgang, qint64 position);

    ui::BaseTextBox* vorgang = nullptr;
    ui::BaseButton* auswaehlen = nullptr;
    ui::BaseButton* oeffnen = nullptr;
    ui::BaseOptGrp* sortierung = nullptr;

private:
    void zeigen();

    std::optional<output::ReportArgs> ausgabe_;
    QDate heute_;
    qint64 gewaehlterVorgang_ = 0, gewaehltePosition_ = 0;
};

}  // namespace mivo::purchase::forms
