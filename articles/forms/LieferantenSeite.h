#pragma once

#include "articles/forms/ArtikelSeite.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace mivo::ui {
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles {

namespace pages {
struct LieferantenSitzung;
}

// Page "Lieferanten" (`lieferanten`): the article's supplier rows in a grid and the current
// row's fields with their previous values. Every refresh prices the current row and passes the
// price on into the article; rows of a stored article are committed as they go, those of an
// article not stored yet wait for the article's save.
class LieferantenSeite : public ArtikelSeite {
    Q_OBJECT
public:
    LieferantenSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;

    void hinzufuegen();
    void kopieren();
    void loeschen();
    void standardGeklickt(bool an);
    void einkauf();
    void preisverlauf();
    void preiseSichern();
    void langbezeichnung();
    // The supplier or the outside-work article was changed by the user.
    void lieferantGeaendert();
    // The grid's current row moved.
    void zeileGewaehlt(int zeile);

    QTableWidget* liste = nullptr;
    QHash<QString, QWidget*> felder;  // by field name
    ui::BaseComboText* lieferant = nullptr;
    ui::BaseComboText* waehrung = nullptr;
    ui::BaseComboText* fremdleistung = nullptr;
    QLabel* listenpreisLabel = nullptr;
    QLabel* einheit = nullptr;
    QCheckBox* standard = nullptr;
    ui::BaseTextBox* lieferzeit2 = nullptr;  // "Ø Lieferzeit bisher"
    QPushButton* hinzufuegenKnopf = nullptr;
    QPushButton* kopierenKnopf = nullptr;
    QPushButton* loeschenKnopf = nullptr;
    QPushButton* einkaufKnopf = nullptr;
    QPushButton* verlaufKnopf = nullptr;
    QPushButton* sichernKnopf = nullptr;
    QPushButton* langKnopf = nullptr;

private:
    pages::LieferantenSitzung sitzung() const;
    void listeFuellen();
    void regeln();
    ui::BaseTextBox* kasten(const char* feld, bool einkaufspreis = false);

    ArtikelSeitenKontext& kontext_;
    bool fuellen_ = false;
};

}  // namespace mivo::articles
