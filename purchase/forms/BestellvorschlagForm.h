#pragma once

#include "purchase/Bestellvorschlag.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::purchase::forms {

// "Bestellvorschlag": what makes up the proposed quantity of each article to order, row by row;
// the quantities below an article's head may be overtyped (0 leaves the row out of the order),
// the head shows their sum. "OK" accepts when every quantity is a number of at least 0.
class BestellvorschlagForm : public QDialog {
    Q_OBJECT
public:
    BestellvorschlagForm(std::vector<Vorschlagszeile> zeilen, QWidget* parent = nullptr);

    // The rows with the quantities as accepted.
    const std::vector<Vorschlagszeile>& zeilen() const { return zeilen_; }
    // The quantity box of a row below a head; nullptr for a head.
    QLineEdit* mengenfeld(int zeile) const;

    QTableWidget* tabelle = nullptr;
    ui::BaseButton* cmdOk = nullptr;
    ui::BaseButton* cmdAbbrechen = nullptr;

private:
    bool uebernehmen();
    void summenZeigen();

    std::vector<Vorschlagszeile> zeilen_;
    std::vector<QLineEdit*> felder_;
};

}  // namespace mivo::purchase::forms
