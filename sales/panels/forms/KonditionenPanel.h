#pragma once

#include "sales/documents/forms/BelegPanels.h"
#include "sales/panels/Belegrabatt.h"

#include <QHash>

class QLabel;
class QPushButton;
class QToolButton;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseEdit;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

class AbschlagPanel;

// The page "Konditionen" of the sales document form (container class `konditionen`): cash
// discount tiers and payment term, the two document discounts with their target price,
// currency and factor, price group, language, shipping method with tracking link, delivery
// terms, own cost centre, stock places, warranty retention, the security flags and, on orders,
// "Überwiesen"; below them the down-payments, retentions and guarantees (AbschlagPanel). Every value goes into the document's buffers and is saved by the form's OK.
// The page is enabled exactly while the document may be changed.
class KonditionenPanel : public BelegSeite {
    Q_OBJECT
public:
    KonditionenPanel(BelegSeitenKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;

    // The controls by the field they show (lookups, boxes, check boxes) for the form's script
    // and for tests.
    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }
    ui::BaseComboText* auswahl(const QString& name) const { return auswahl_.value(name); }
    ui::BaseCheckBox* haken(const QString& name) const { return haken_.value(name); }
    ui::BaseEdit* zahlungstext() const { return zahltext_; }
    ui::BaseTextBox* rabattBox(panels::Rabattfeld feld) const;
    QPushButton* zielpreisKnopf(panels::Rabattfeld feld) const;
    QToolButton* zielauswahlKnopf() const { return zielwahl_; }
    QToolButton* trackingKnopf() const { return tracking_; }
    QLabel* beschriftung(const QString& name) const { return beschriftungen_.value(name); }
    AbschlagPanel* abschlaege() const { return abschlaege_; }

private:
    QLabel* label(const QString& name, const QString& text);
    ui::BaseTextBox* textfeld(const char* feld, const QString& text, int breite = 0);
    ui::BaseComboText* lookup(const char* feld, int typ, const char* anzeige, const QString& text);
    ui::BaseCheckBox* haken(const char* feld, const QString& text);
    QWidget* mitProzent(QWidget* box);

    void rabattVerlassen(panels::Rabattfeld feld);
    void zielpreis(panels::Rabattfeld feld);
    void zahlungszielWaehlen();
    void rabatteZeigen();
    void trackingPruefen();
    // The form shows its rows again: this page, the header's totals.
    void formAuffrischen();

    BelegSeitenKontext& kontext_;
    QHash<QString, ui::BaseTextBox*> felder_;
    QHash<QString, ui::BaseComboText*> auswahl_;
    QHash<QString, ui::BaseCheckBox*> haken_;
    QHash<QString, QLabel*> beschriftungen_;
    ui::BaseEdit* zahltext_ = nullptr;
    ui::BaseTextBox* rabatt_ = nullptr;
    ui::BaseTextBox* rabatt2_ = nullptr;
    QPushButton* ziel_ = nullptr;
    QPushButton* ziel2_ = nullptr;
    QToolButton* zielwahl_ = nullptr;
    QToolButton* tracking_ = nullptr;
    AbschlagPanel* abschlaege_ = nullptr;
};

// Registers the page under its container class.
void konditionenRegistrieren();

}  // namespace mivo::sales::forms
