#pragma once

#include "purchase/positions/Aufteilung.h"
#include "ui/base/StandardForm2.h"

#include <optional>

class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::purchase::positions::forms {

// `bdtaufteil` (position, document[, quantity the caller holds]): how the quantity of a purchase
// position is split over the sales positions it serves. The list of links; "Vorgang", "Pos" and
// "Menge" with "Zuordnen" add a link or set the share of one (a click on a link fills them),
// "Entfernen" drops the chosen link. OK stores the links; nothing is locked.
class AufteilForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 12;

    AufteilForm(const ui::FormSetup& setup, qint64 bdtid, qint64 besid, std::optional<db::Decimal> gehalten = std::nullopt,
                QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    Aufteilung& aufteilung() { return aufteilung_; }

    void zuordnen();
    void entfernen();

    QTableWidget* liste = nullptr;
    ui::BaseTextBox *vorgang = nullptr, *position = nullptr, *menge = nullptr;
    ui::BaseButton *zuordnenKnopf = nullptr, *entfernenKnopf = nullptr;
    ui::BaseLabel* summen = nullptr;

protected:
    bool beforeSave() override;

private:
    void listeFuellen();
    void zeileGewaehlt(int row);

    Aufteilung aufteilung_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::positions::forms
