#pragma once

#include "office/forms/ProjektSeite.h"
#include "ui/base/Binder.h"

#include <QHash>

class QLineEdit;
class QToolButton;

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::office::forms {

// The page "Zahlungsbedingungen": cash discounts, net days, the two discounts, the payment text
// and the down-payment plan; the terms button takes a payment term of the master. The two
// discount boxes are not bound: their leaving decides whether the value changed, and only a
// change re-prices the positions (in the form's buffers, written by OK).
class ProjektZahlungSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektZahlungSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;

    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }
    QLineEdit* rabatt() const { return rabatt_; }
    QLineEdit* rabatt2() const { return rabatt2_; }
    QToolButton* bedingungen() const { return bedingungen_; }

    // Leaving a discount box; false when its text is no number (told, the old value shown).
    bool rabattVerlassen(bool inPositionen);
    void bedingungWaehlen();

private:
    void anzeigen();

    ui::Binder binder_;
    QHash<QString, ui::BaseTextBox*> felder_;
    QLineEdit* rabatt_;
    QLineEdit* rabatt2_;
    QToolButton* bedingungen_;
};

}  // namespace mivo::office::forms
