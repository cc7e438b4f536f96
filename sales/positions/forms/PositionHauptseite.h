#pragma once

#include "sales/positions/forms/PositionSeite.h"

#include <QMap>
#include <array>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace mivo::ui {
class BaseCheckBox;
class BaseCombo;
class BaseComboArtikel;
class BaseComboText;
class BaseEdit;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// Page "Position": the article, quantity, price, date, flag and stock fields of the position,
// bound to the editor's session. What the opening decided (`edit.ansicht`) is applied once by
// `ansichtAnwenden`. An article from the box or the chooser goes to `artikelGewaehlt`, one from
// the number field to `artNeu`; a quantity entry adjusts the tier discount; a price or quantity
// entry recomputes the unit price into the buffer; a number entry may renumber the
// sub-positions in the buffers. Nothing here commits.
class PositionHauptseite : public QWidget {
    Q_OBJECT
public:
    explicit PositionHauptseite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);

    // Binds the controls to the opened cursors and applies the opening's decisions.
    void einrichten();
    // Shows the recomputed values (price block, stock, quantity in production).
    void auffrischen();
    // Where the focus goes when the page is activated.
    void fokus();

    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }
    QLabel* beschriftung(const QString& name) const { return beschriftungen_.value(name); }
    ui::BaseCheckBox* haken(const QString& name) const { return haken_.value(name); }
    ui::BaseComboText* artikelBox = nullptr;
    ui::BaseComboArtikel* artikelWahl = nullptr;
    ui::BaseEdit* positionstext = nullptr;
    ui::BaseCombo* positionstyp = nullptr;
    ui::BaseCombo* einheit = nullptr;
    ui::BaseCombo* gruppe = nullptr;
    ui::BaseCombo* fremdleistung = nullptr;
    QLabel* gesamt = nullptr;
    // The material text: worked out from the articles behind the position unless typed by hand.
    ui::BaseTextBox* material = nullptr;
    QLabel* inProduktion = nullptr;
    std::array<ui::BaseCheckBox*, 6> kugeln{};
    QMap<QString, QPushButton*> befehle;
    class PositionOptionenLeiste* optionenLeiste = nullptr;  // options that act beyond their field
    class PositionKopfleiste* kopfleiste = nullptr;  // production state, classification and further commands

signals:
    // An article was taken over: the form refreshes its pages.
    void artikelUebernommen();

private:
    ui::BaseTextBox* textfeld(const QString& feld, const QString& beschriftung, QWidget* parent);
    QLabel* label(const QString& name, const QString& text, QWidget* parent);
    ui::BaseCheckBox* haken(const QString& feld, const QString& text, QWidget* parent);
    void preisNeu();
    void flaggenFaerben();
    // An article from the box or the chooser (`ausWahl`: the discount-adjustment mark and the
    // characteristic values follow), or from the number field.
    void artikelNehmen(qint64 artid, bool ausWahl);
    void befehl(const QString& name, QWidget* parent, class QLayout* in);
    // The constructor's parts, in the order the page is built (the tab order follows it).
    struct Eingabefelder {
        ui::BaseTextBox* nummer;
        ui::BaseTextBox* artnr;
        ui::BaseTextBox* menge;
    };
    Eingabefelder linkeSpalteBauen(QGridLayout* links, int& z);
    QGroupBox* preisblockBauen();
    QGroupBox* termineBauen();
    QGroupBox* optionenBauen();
    void lagerBauen();
    void eingabenAnschliessen(const Eingabefelder& e);

    PositionSeitenKontext& kontext_;
    QMap<QString, ui::BaseTextBox*> felder_;
    QMap<QString, QLabel*> beschriftungen_;
    QMap<QString, ui::BaseCheckBox*> haken_;
    QWidget* artikelReihe_ = nullptr;
    QGroupBox* lager_ = nullptr;
    QWidget* textSpalte_ = nullptr;
    QGridLayout* links_ = nullptr;  // the left column, where the texts are placed per opening
    bool textePlatziert_ = false;
};

// The commands "<" and ">" of the price block, "Preis aus den Stammdaten übernehmen" and
// "Preis in die Stammdaten übernehmen" (registered once by the program and the tests).
void registerPositionPreisBefehle();

}  // namespace mivo::sales::forms
