#pragma once

#include "articles/Staffeln.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QPushButton;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class Binder;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles {

// The quantity-break block `staffelpreise`: nine tiers of quantity, price, discount and net
// price. On an article the tiers are the article's (quantity, price, discount of the buffer
// "artikel") and a tier price comes from the costing at the tier's quantity; in a sales
// position (`lstaffelpreiseinposition`) the quantities are the document's and read-only, the
// prices and discounts the position's. The block stores nothing; net prices are never stored.
class Staffelpreisblock : public QWidget {
    Q_OBJECT
public:
    Staffelpreisblock(db::DataSession& session, ui::Binder& binder, bool lstaffelpreiseinposition, QWidget* parent = nullptr);

    // The host's `NeuKalk`: the price for a quantity and tier; none when it cannot price (then
    // nothing is written).
    std::function<std::optional<Decimal>(const Decimal& menge, int staffel)> neuKalk;
    // The parent page's `gridrefresh`, called after a tier quantity changed.
    std::function<void()> gridrefresh;

    // `RefreshTotal`: the net price of tier 1 to 9, or of every tier for 0.
    void refreshTotal(int staffel = 0);
    // The quantity of a tier was changed: its price from the costing.
    void mengeGeaendert(int staffel);
    // The recalculation button: after Yes every tier priced anew, quantity 0 by 0.
    void alleNeuBerechnen();
    // Quantities, prices, discounts and the button usable or not (the host's rule).
    void setBearbeitbar(bool an);

    bool inPosition() const { return inPosition_; }
    std::array<ui::BaseTextBox*, kStaffelAnzahl> menge{}, preis{}, rabatt{}, summe{};
    QPushButton* neuBerechnen = nullptr;

private:
    db::DataSession& session_;
    bool inPosition_;
};

}  // namespace mivo::articles
