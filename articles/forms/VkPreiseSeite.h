#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "platform/db/Decimal.h"

#include <functional>
#include <optional>

class QPushButton;
class QTableWidget;

namespace mivo::ui {
class BaseCheckBox;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles {

class Staffelpreisblock;

// Inner page "VK-Preise" (`vkpreise`): the general sales price and its rule, price unit,
// minimum price and quantity, the flags, the article's price in every price group (in the
// form's cursor "curpreise", which the article save writes into `artpreis`), the purchase
// price for orientation and the quantity-break block. The page itself stores nothing.
class VkPreiseSeite : public ArtikelSeite {
    Q_OBJECT
public:
    VkPreiseSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;
    // Lays out the group grid over "curpreise".
    void gridrefresh();
    // The general price box was left (its entry written): the discount groups re-derived.
    void vkVerlassen();
    // The surcharge box was left: the price method under a price rule, then a refresh.
    void zuschlagVerlassen();
    void berechnen();
    void zielpreis();

    // The target-price prompt: the typed text, none when cancelled (the page offers the current
    // general price).
    std::function<std::optional<QString>(const QString& vorschlag)> zielpreisFrage;

    ui::BaseTextBox* vkPreis = nullptr;
    ui::BaseCheckBox* lvk = nullptr;
    ui::BaseCheckBox* lvk2 = nullptr;
    ui::BaseTextBox* zuschlag = nullptr;
    ui::BaseTextBox* vpe = nullptr;
    ui::BaseTextBox* minPreis = nullptr;
    ui::BaseTextBox* minMenge = nullptr;
    ui::BaseCheckBox* keinRabatt = nullptr;
    ui::BaseCheckBox* kalkOk = nullptr;
    ui::BaseTextBox* ekPreis = nullptr;
    ui::BaseTextBox* ekEinheit = nullptr;
    QPushButton* berechnenKnopf = nullptr;
    QPushButton* zielpreisKnopf = nullptr;
    QTableWidget* gruppen = nullptr;
    Staffelpreisblock* Staffelpreise1 = nullptr;

private:
    void preismethode();
    void regeln();
    void zelleGeaendert(int zeile, int spalte);
    void zellenFreigeben();
    bool keinVkRecht() const;
    bool gesperrt() const;

    ArtikelSeitenKontext& kontext_;
    bool fuellen_ = false;
};

}  // namespace mivo::articles
