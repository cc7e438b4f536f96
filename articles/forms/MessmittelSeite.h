#pragma once

#include "articles/forms/ArtikelSeite.h"

class QToolButton;

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::articles {

// Page "Messmittel": the article as measuring equipment, where it is used, its last check and
// the task that schedules its calibration. Link changes wait in the form's buffer
// "artikel_aufgaben"; the task editor keeps its own tasks.
class MessmittelSeite : public ArtikelSeite {
    Q_OBJECT
public:
    MessmittelSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;

    void neuerTermin();        // "Neuen Termin anlegen"
    void terminOeffnen();      // "Zugeordneten Termin öffnen"
    void zuordnungLoeschen();  // "Zuordnung zum Termin löschen"
    void naechsterTermin();    // "Den nächsten Termin ermitteln"
    qint64 aufgabe() const { return aufgabe_; }

    ui::BaseTextBox* termin = nullptr;
    ui::BaseTextBox* einsatzort = nullptr;
    ui::BaseTextBox* ergebnis = nullptr;
    ui::BaseTextBox* naechster = nullptr;
    QToolButton* knopfNeu = nullptr;
    QToolButton* knopfOeffnen = nullptr;
    QToolButton* knopfLoeschen = nullptr;
    QToolButton* knopfNaechster = nullptr;

private:
    // The live link rows of the buffer, in their order.
    std::vector<int> verknuepfungen() const;
    // Deletes every link in the buffer and tells the tasks about each.
    void verknuepfungenLoeschen();

    ArtikelSeitenKontext& kontext_;
    qint64 aufgabe_ = 0;
};

}  // namespace mivo::articles
