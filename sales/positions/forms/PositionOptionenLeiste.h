#pragma once

#include "sales/positions/forms/PositionSeite.h"

#include <QWidget>

class QPushButton;

namespace mivo::db {
class DataSession;
}

namespace mivo::ui {
class BaseCheckBox;
class BaseCombo;
class BaseEdit;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The main page's options that act beyond their field: "ohne Berechnung" and "Kostenpos." (the
// document check), the person responsible, the drawing number with its search, the serial
// numbers with "Neue Serien-nr. vergeben", and the buttons "Text bearbeiten", "von vorhandener
// Position kopieren" and "Lagerbewegung buchen" (credit notes). Placed and bound by the main page.
class PositionOptionenLeiste : public QWidget {
    Q_OBJECT
public:
    PositionOptionenLeiste(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    // Binds the controls once the opening has opened the cursors; `positionstext` is the main
    // page's long-text box, whose leaving brings the short text in line. The main page's
    // refresh that follows shows the values.
    void einrichten(ui::BaseEdit& positionstext);
    void auffrischen();

    ui::BaseCheckBox* ohneBerechnung = nullptr;
    ui::BaseCheckBox* kostenposition = nullptr;
    ui::BaseCombo* bearbeiter = nullptr;
    ui::BaseTextBox* zeichnung = nullptr;
    ui::BaseTextBox* seriennummer = nullptr;
    QPushButton* zeichnungSuchen = nullptr;
    QPushButton* neueSeriennummern = nullptr;
    QPushButton* seriennummerSuchen = nullptr;
    QPushButton* textBearbeiten = nullptr;
    QPushButton* kopieren = nullptr;
    QPushButton* lagerbewegung = nullptr;

signals:
    // A value the main page shows changed (texts, copied fields): it refreshes.
    void geaendert();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeichnungsliste();

    PositionSeitenKontext& kontext_;
    ui::BaseEdit* positionstext_ = nullptr;
    bool getippt_ = false;
};

// The memo editor `text` on a field of a cursor of the session: a modal dialog whose OK writes the
// text into the buffer. The commands "Vortext", "Nachtext" and "Textbaustein suchen" of the form.
void memoBearbeiten(db::DataSession& session, const QString& alias, const QString& feld);
void registerPositionTextBefehle();

// The production-note page's search button beside "Hinweistext für Fertigung", and its leaving.
void hinweistextEinrichten(PositionSeitenKontext& kontext, ui::BaseEdit& hinweis);

// Page "Texte": "Hinzufügen" and "Löschen" for the headed texts, and the machine designation in
// the customer's language (`adt_mbezkunde`, rich text). `neuZeigen` redraws the grid.
QWidget* texteKnoepfe(PositionSeitenKontext& kontext, QWidget* parent, std::function<void()> neuZeigen);

}  // namespace mivo::sales::forms
