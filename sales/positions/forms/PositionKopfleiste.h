#pragma once

#include "sales/positions/forms/PositionSeite.h"

#include <QColor>
#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace mivo::ui {
class BaseCheckBox;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The editor's production state, completion figures, times, production type, customer number,
// colours and command buttons beside the main page's fields. The state boxes are shown per
// document kind; "Fertigung abgeschlossen" cascades, the delivery date is checked and
// journalled, every really changed date marks the position (all in the editor's buffers).
// The strip holds the production state; the classification box and the command row are the
// page's to place, so that its columns come out even.
class PositionKopfleiste : public QWidget {
    Q_OBJECT
public:
    PositionKopfleiste(PositionSeitenKontext& kontext, QWidget* parent = nullptr);

    // Binds to the opened cursors and applies the kind's visibility (once per opening); the
    // main page's refresh that follows shows the values.
    void einrichten();
    // Enabling and shown values of every refresh.
    void auffrischen();
    // The main page's link and date boxes, whose leaving carries logic.
    void feldAnschliessen(ui::BaseTextBox* box, const QString& feld);

    ui::BaseCheckBox* haken(const QString& feld) const { return haken_.value(feld); }
    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }
    QPushButton* knopf(const QString& name) const { return knoepfe_.value(name); }
    QWidget* klassifizierung() const { return klassifizierung_; }
    QWidget* befehle() const { return befehle_; }
    QRadioButton* prodEl = nullptr;
    QRadioButton* prodFl = nullptr;
    QLabel* farbe = nullptr;
    QLabel* taschenfarbe = nullptr;

    // The colour dialog (tests replace it); nullopt when cancelled.
    static void setFarbwahl(std::function<std::optional<QColor>(const QColor&)> wahl);

signals:
    // Something the other controls show changed (a cascade, a resolved link).
    void geaendert();

private:
    ui::BaseCheckBox* neuerHaken(const QString& feld, const QString& text, const QString& tip = {});
    ui::BaseTextBox* neuesFeld(const QString& feld, const QString& text, QWidget* parent);
    void befehl(const QString& name, std::function<bool(PositionEdit&)> ausfuehren);
    void farbeWaehlen(const QString& feld, QLabel* anzeige);
    void farbeZeigen(QLabel* anzeige, const QString& feld);

    PositionSeitenKontext& kontext_;
    QMap<QString, ui::BaseCheckBox*> haken_;
    QMap<QString, ui::BaseTextBox*> felder_;
    QMap<QString, QLabel*> beschriftungen_;
    QMap<QString, QPushButton*> knoepfe_;
    QWidget* fertigstellung_ = nullptr;
    QWidget* klassifizierung_ = nullptr;
    QWidget* befehle_ = nullptr;
    bool restbestand_ = false;
};

// A date box of the position: leaving it after a real change marks the date changed; the
// delivery date is first checked (refused: the stored date stays, the box keeps the focus),
// then journalled and the production dates recomputed.
void terminfeldAnschliessen(PositionSeitenKontext& kontext, ui::BaseTextBox* box, const QString& feld);

}  // namespace mivo::sales::forms
