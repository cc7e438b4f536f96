#pragma once

#include "time/day/Arbeitstag.h"
#include "ui/base/StandardForm2.h"

#include <memory>
#include <utility>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::time::bookings::forms {
class TagesbuchungenListe;
}

namespace mivo::time::day::forms {

// What the day form opens with: all optional, as the navigator and the calendars pass them.
struct AzistAufruf {
    qint64 tagId = 0;
    QDate datum;      // default today
    qint64 person = 0;  // 0: the caller's current person
};

// The day form `azist` ("Arbeitszeiterfassung"): one working day of one person with its header,
// summary, bookings and the current booking's details. Edits stay in the form's session until
// "Speichern", OK or a day arrow saves them, all questions asked before the one commit.
class AzistForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 508;
    AzistForm(const ui::FormSetup& setup, const AzistAufruf& aufruf, QWidget* parent = nullptr);
    ~AzistForm() override;
    bool geoeffnet() const { return geoeffnet_; }
    Arbeitstag& tag() { return *tag_; }
    db::Cursor& buchungen() const;  // cTable: istzeit, or istzeit2 when the originals are chosen

    // `save`(revert): the day with its bookings; false when the user stopped it.
    bool speichern(bool revert = false);
    // The day arrows: save (an unconfirmed new day dropped), then the neighbouring day.
    void tagWechseln(int schritt);
    void summeAuffrischen();
    void listeAuffrischen();
    void buchungWaehlen(int cursorZeile);
    // The detail handlers, as leaving each field runs them.
    void zeitenVerlassen();
    bool referenzVerlassen();
    void hinzufuegen();
    void buchungLoeschen();
    // The document picker beside "Vorgang/Pos." and the bill-of-material line beside "Pos Stückliste".
    void dokumentWaehlen();
    void stuecklistenzeileWaehlen();
    void vomVortagUebernehmen();
    bool arbeitstagLoeschen();
    // "Überstunden neu berechnen" (newer mode) and "Paralellzeiten verteilen".
    void ueberstundenNeu();
    void parallelVerteilen();

    // Controls, named after their captions.
    ui::BaseTextBox *von = nullptr, *bis = nullptr, *am = nullptr, *pausen = nullptr, *fahrzeit = nullptr, *spesen = nullptr,
                    *stunden = nullptr;
    std::array<ui::BaseTextBox*, 4> pause{};
    ui::BaseCheckBox* unbezahlt = nullptr;
    ui::BaseComboText* schicht = nullptr;
    QLabel *datumText = nullptr, *mitarbeiter = nullptr, *soll = nullptr, *ist = nullptr, *abgegolten = nullptr, *ueberstunden = nullptr,
           *auftragsbezogen = nullptr;
    QRadioButton *urspruenglich = nullptr, *berechnet = nullptr;
    bookings::forms::TagesbuchungenListe* liste = nullptr;
    ui::BaseComboText *fehlzeit = nullptr, *kostenstelle = nullptr, *kostenart = nullptr, *lohnart = nullptr, *arbeitsschritt = nullptr;
    ui::BaseTextBox *bStunden = nullptr, *bemerkung = nullptr, *bPause = nullptr, *teiler = nullptr;
    ui::BaseCheckBox *weiterbelasten = nullptr, *uhrzeitenErfassen = nullptr;
    QLabel* stdMin = nullptr;
    QLineEdit *beginnDatum = nullptr, *beginnZeit = nullptr, *endeDatum = nullptr, *endeZeit = nullptr, *referenz = nullptr;
    QRadioButton *begonnen = nullptr, *beendet = nullptr;
    QWidget* buchungsfelder = nullptr;
    ui::BaseButton *bHinzufuegen = nullptr, *bKopieren = nullptr, *bLoeschen = nullptr, *bVortag = nullptr, *bSpeichern = nullptr,
                   *bParallel = nullptr, *bUeberstunden = nullptr, *bTagLoeschen = nullptr, *bZeitbuchungen = nullptr,
                   *bZurueck = nullptr, *bVor = nullptr, *bOeffnen = nullptr, *bDokument = nullptr, *bStueckliste = nullptr;
    QLineEdit* stuecklistenPos = nullptr;

protected:
    bool beforeSave() override;
    void unloadForm() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void aufbauen();
    QGridLayout* kopfAufbauen();
    QGroupBox* pausenfensterAufbauen();
    QHBoxLayout* summeAufbauen();
    void listeAufbauen();
    QGridLayout* buchungsdetailsAufbauen();
    void buchungszeitenAufbauen(QGridLayout* zeiten);
    void buchungsverweiseAufbauen(QGridLayout* zeiten);
    void buchungsfelderVerbinden();
    std::pair<QHBoxLayout*, QHBoxLayout*> knoepfeAufbauen();
    void selbstbucherEinschraenken();
    // A label and a text box bound to the field, in the grid; a label and a look-up box.
    ui::BaseTextBox* feldAnlegen(QGridLayout* g, int zeile, int spalte, const QString& text, const QString& alias, const char* name);
    ui::BaseComboText* nachschlagfeld(QGridLayout* g, int zeile, int spalte, const QString& text, const char* name, int typ,
                                      const char* anzeige, const char* nummer = nullptr);
    void kopfwertVerfolgen(ui::BaseTextBox* b);
    void auftragOeffnen();
    void buchungKopieren();
    void tabelleWaehlen(bool urspruenglich);
    void kopfVerlassen(ui::BaseTextBox* feld);
    void detailsAuffrischen();
    void listeZeichnen();
    void aenderungsTipps(qint64 buchung);
    int zeileDerBuchung(qint64 id);
    void freigeben();
    void fehlbuchungenErledigen();

    std::unique_ptr<Arbeitstag> tag_;
    qint64 oeffnungsTag_ = 0;
    int aufruferPerson_ = 0;
    bool istzeit2_ = false;
    bool geoeffnet_ = false;
    bool enterInStunden_ = false;  // the hours' Enter went on to the next booking
};

}  // namespace mivo::time::day::forms
