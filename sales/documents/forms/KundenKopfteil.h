#pragma once

#include "sales/documents/forms/BelegPanels.h"
#include "ui/base/BaseTextBox.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
class BaseEdit;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// A text box that tells when it is left, and whether the user changed its value in this visit
// (typing or a pick that wrote it). Leaving for a pop-up or another window does not count.
class VerlassenBox : public ui::BaseTextBox {
    Q_OBJECT
public:
    explicit VerlassenBox(QWidget* parent = nullptr);
    // A pick from a list: the text as typed, then the leaving step.
    void gewaehlt(const QString& text);

signals:
    void verlassen(bool geaendert);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool geaendert_ = false;
};

// The customer part of the header page: the commercial and technical contacts with their
// lists, the customer's order number, the customer and delivery blocks, the chooser of the
// customer's extra delivery addresses with its plus button, the delivery block from any
// address and a new customer.
class KundenKopfteil : public QWidget {
    Q_OBJECT
public:
    KundenKopfteil(BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    ~KundenKopfteil() override;

    // Binds the fields (the document positioned) and applies the kind's label.
    void einrichten();
    // The chooser's visibility and restriction from the customer's delivery addresses.
    void lieferadressenAnwenden();

    VerlassenBox* ansprech() const { return ansprech_; }
    VerlassenBox* ansprech2() const { return ansprech2_; }
    VerlassenBox* bestellnummer() const { return bestellnummer_; }
    QLabel* bestellBeschriftung() const { return bestellLabel_; }
    QToolButton* ansprechListe() const { return ansprechListe_; }
    QToolButton* ansprech2Liste() const { return ansprech2Liste_; }
    ui::BaseEdit* kundenanschrift() const { return kundenanschrift_; }
    ui::BaseEdit* lieferanschrift() const { return lieferanschrift_; }
    ui::BaseComboText* lieferadresse() const { return lieferadresse_; }
    ui::BaseButton* lieferadresseNeu() const { return plus_; }
    ui::BaseButton* lieferadresseSuchen() const { return suchen_; }
    ui::BaseButton* neuerKunde() const { return neuerKunde_; }

    // The handlers of the controls, also for callers that act without the widgets' events.
    void ansprechVerlassen(bool geaendert);
    void ansprech2Verlassen();
    void bestellnummerVerlassen(bool geaendert);
    void lieferadresseGewaehlt();
    void lieferadresseHinzufuegen();
    void lieferadresseAusAdresse();
    void neuerKundeClick();

private:
    void kontaktListeFuellen(QToolButton* knopf, VerlassenBox* box, bool kaufmaennisch);
    void zeigen();

    BelegSeitenKontext& kontext_;
    VerlassenBox* ansprech_ = nullptr;
    VerlassenBox* ansprech2_ = nullptr;
    VerlassenBox* bestellnummer_ = nullptr;
    QToolButton* ansprechListe_ = nullptr;
    QToolButton* ansprech2Liste_ = nullptr;
    QLabel* bestellLabel_ = nullptr;
    ui::BaseEdit* kundenanschrift_ = nullptr;
    ui::BaseEdit* lieferanschrift_ = nullptr;
    QLabel* lieferadresseLabel_ = nullptr;
    ui::BaseComboText* lieferadresse_ = nullptr;
    ui::BaseButton* plus_ = nullptr;
    ui::BaseButton* suchen_ = nullptr;
    ui::BaseButton* neuerKunde_ = nullptr;
};

// `shownotes` of the form showing `doc`: the important notes in an always-on-top window over
// the lower edge of the page frame, kept as the form's sub-window; none when there is nothing.
void hinweiseZeigen(SalesDocument& doc);

}  // namespace mivo::sales::forms
