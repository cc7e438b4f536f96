#pragma once

#include "sales/documents/forms/BelegPanels.h"

#include <QHash>

class QPushButton;
class QToolButton;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseEdit;
class BaseGrid;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The page "Versand" of the sales document form (container class `versand`): the document's one
// shipment with recipient, shipping method and delivery terms (those two are the document's),
// date, values, flags, tracking number, the three address blocks and the packages with their
// totals. The shipment is made in the document's buffer when the page is first built; it and
// every package edit, added and deleted packages included, are saved by the form's OK.
class VersandPanel : public BelegSeite {
    Q_OBJECT
public:
    VersandPanel(BelegSeitenKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;

    // The controls by the field they show, for the form's script and for tests.
    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }
    ui::BaseComboText* auswahl(const QString& name) const { return auswahl_.value(name); }
    ui::BaseCheckBox* haken(const QString& name) const { return haken_.value(name); }
    ui::BaseEdit* block(const QString& name) const { return bloecke_.value(name); }
    ui::BaseGrid* pakete() const { return grid_; }
    QPushButton* hinzufuegenKnopf() const { return hinzu_; }
    QPushButton* loeschenKnopf() const { return loeschen_; }
    QToolButton* trackingKnopf() const { return tracking_; }
    QToolButton* lieferanschriftKnopf() const { return anschrift_; }

    // "Hinzufügen" and "Löschen" (after the question).
    void paketHinzufuegen();
    void paketLoeschen();

private:
    ui::BaseTextBox* textfeld(const char* feld, int breite = 0);
    ui::BaseComboText* lookup(const char* feld, int typ, int untertyp, const char* anzeige);
    ui::BaseEdit* memo(const char* feld);
    void versandartVerlassen();
    void lieferanschriftWaehlen();
    void paketBearbeitet(const QString& feld);
    void summenZeigen();
    void trackingPruefen();
    bool schreibgeschuetzt() const;

    BelegSeitenKontext& kontext_;
    QHash<QString, ui::BaseTextBox*> felder_;
    QHash<QString, ui::BaseComboText*> auswahl_;
    QHash<QString, ui::BaseCheckBox*> haken_;
    QHash<QString, ui::BaseEdit*> bloecke_;
    ui::BaseGrid* grid_ = nullptr;
    QPushButton* hinzu_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QToolButton* tracking_ = nullptr;
    QToolButton* anschrift_ = nullptr;
    qint64 methode_ = 0;  // the document's shipping method as the page last showed it
};

// Registers the page under its container class.
void versandRegistrieren();

}  // namespace mivo::sales::forms
