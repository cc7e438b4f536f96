#pragma once

#include "exchange/statistics/OffenePosten.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <map>

class QLabel;
class QLineEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::exchange::forms {

// `stats3` "Übersicht der offenen Posten": the lines of the balance, computed on opening without
// and on "Aktualisieren" with the position check of delivery notes; "..." beside a line opens its
// list (`details`, `cursummen`) through `detailsZeigen` with the list's type code.
class OffenePostenForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    using DetailsZeigen = std::function<void(db::DataSession& session, int typ)>;

    OffenePostenForm(const ui::FormSetup& setup, DetailsZeigen detailsZeigen, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // Runs the computation; true when it ran (a failure is shown and the boxes keep their values).
    bool berechnen(bool positionspruefung);
    void detailsOeffnen(statistics::OffenePostenListe liste);
    const statistics::OffenePosten& posten() const { return posten_; }

    std::map<QString, QLineEdit*> felder;  // by box name: sum_ausrg ... summe
    std::map<statistics::OffenePostenListe, ui::BaseButton*> details;
    ui::BaseButton* aktualisieren = nullptr;
    QLabel* hinweis = nullptr;

private:
    void zeigen();

    DetailsZeigen detailsZeigen_;
    statistics::OffenePosten posten_;
};

// Amounts as the boxes show them: thousands separators, two decimals, followed by " €".
QString betragText(const db::Decimal& betrag);

}  // namespace mivo::exchange::forms
