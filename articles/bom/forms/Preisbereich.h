#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <QWidget>

class QLineEdit;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
class BaseTextBox;
class StandardForm;
}  // namespace mivo::ui

namespace mivo::articles::bom {

// The price area of a bill-of-material page over its current line: the purchase price, the
// component's master price, the supplier, the five roll-up values and the buttons
// "EK-Preise aktualisieren" and "Editieren". Works in the host form's session and buffers.
class Preisbereich : public QWidget {
    Q_OBJECT
public:
    Preisbereich(ui::StandardForm& host, qint64 owner, Seitenpuffer puffer = {}, AufrollArt art = {}, QWidget* parent = nullptr);

    // `lchanged`: recalculates the current line and shows its values.
    void aufrollen();
    // The buttons' work, also for the page's menu.
    void ekPreiseAktualisieren();
    void editieren();
    const ZeilenAufrollung& stand() const { return stand_; }

    ui::BaseTextBox* ekpreis = nullptr;   // "EK-Preis / per Einheit", bound to stu_nek
    QLineEdit* stammEk = nullptr;         // "Stamm-EK"
    ui::BaseComboText* lieferant = nullptr;
    QLineEdit *einzelEk = nullptr, *verschnitt = nullptr, *gk = nullptr, *einzel = nullptr, *gesamt = nullptr;
    ui::BaseButton* aktualisieren = nullptr;
    ui::BaseButton* editierenKnopf = nullptr;

signals:
    // The page's line list is due for a rebuild (prices moved, lines recalculated).
    void listeNeuAufbauen();

private:
    void zeigen();
    ui::StandardForm& host_;
    qint64 owner_;
    Seitenpuffer puffer_;
    AufrollArt art_;
    ZeilenAufrollung stand_;
};

}  // namespace mivo::articles::bom
