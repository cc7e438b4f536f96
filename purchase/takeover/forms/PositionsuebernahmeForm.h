#pragma once

#include "purchase/takeover/Uebernahme.h"
#include "ui/base/StandardForm2.h"

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace mivo::purchase::takeover::forms {

// `posueber2` ("Positionen übernehmen"): the positions of a saved purchase document with the
// quantity still open for the target kind; OK makes the follow-up document(s). Modal, without
// record lock. The result (`nbestell`, `anzahl`, `labort`, the folder key) is `ergebnis()`.
class PositionsuebernahmeForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    enum Spalte { kPosition, kBestellnr, kText, kBestand, kMenge, kZuUebernehmen, kSpalten };

    PositionsuebernahmeForm(const ui::FormSetup& setup, qint64 besid, int zieltyp, int quelltyp, Dialoge dialoge,
                            QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    const std::optional<Ergebnis>& ergebnis() const { return ergebnis_; }
    const Angebot& angebot() const { return angebot_; }

    // A quantity as the user leaves its cell: a number not below 0, else told and shown as before.
    void mengeGeaendert(int zeile, const QString& text);
    void allesUebernehmenClick();
    void alleAufNullClick();

    QTableWidget* grid = nullptr;
    QLabel* hinweis = nullptr;
    QCheckBox *vortext = nullptr, *endtext = nullptr, *posnummern = nullptr;
    QPushButton *alles = nullptr, *alleNull = nullptr;

protected:
    bool beforeSave() override;

private:
    void zeigen();
    void zeileFaerben(int zeile);

    Angebot angebot_;
    Dialoge dialoge_;
    std::optional<Ergebnis> ergebnis_;
    bool geoeffnet_ = false;
    bool zeigt_ = false;
};

}  // namespace mivo::purchase::takeover::forms
