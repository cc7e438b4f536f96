#pragma once

#include "ui/base/StandardForm2.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::production::papers::forms {

// `fertauftrag(id[, folder, position])` (type 9501): a production order with its status (request,
// release, production start, dates, colour, hand-over), the page "Daten" (number, drawing,
// designation, quantities, surface, note, the linked positions, the work steps), the folder page
// and the further positions. OK refuses a number another production order holds and stores the
// total quantity; "Fertigungsauftrag bei Velmora anlegen" hands it to the outside database.
class FertigungsauftragForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 9501;
    FertigungsauftragForm(const ui::FormSetup& setup, qint64 farnid, qint64 ordner = 0, qint64 adtnid = 0, QWidget* parent = nullptr);
    ~FertigungsauftragForm() override;
    bool geoeffnet() const { return geoeffnet_; }
    qint64 farnid() const;

    // Leaving the number box: false (the box keeps the focus) after its refusal.
    bool nummerVerlassen();
    // Leaving the link box: false after "Auftrag/Pos nicht gefunden".
    bool verknuepfungVerlassen();
    // A position picked: document, position and the position's quantity.
    void positionUebernehmen(qint64 adtnid);
    void weitereHinzufuegen(qint64 adtnid);
    void weitereEntfernen();
    void zeitLoeschen();
    void drucken();
    void uebertragen();

    ui::BaseTextBox *nummer = nullptr, *zgnr = nullptr, *bez = nullptr, *menge = nullptr, *gmenge = nullptr;
    ui::BaseCheckBox *frei = nullptr, *infert = nullptr, *pmc = nullptr;
    QLineEdit* verknuepfung = nullptr;
    QListWidget* verknuepfungen = nullptr;
    QTableWidget* zeiten = nullptr;
    QTableWidget* weitere = nullptr;
    QTabWidget* seiten = nullptr;
    QLabel* farbe = nullptr;
    QPushButton *transfer = nullptr, *druckKnopf = nullptr, *neuePosition = nullptr, *loeschen = nullptr, *oeffnen = nullptr;
    QPushButton *plus = nullptr, *minus = nullptr;
    ui::KatTreeView* ordnerBaum = nullptr;

protected:
    bool beforeSave() override;

private:
    struct Raster;
    db::Cursor& auftrag();
    void aufbauen(qint64 ordner);
    ui::BaseTextBox* feldBox(QWidget* eltern, const char* feld, int zeichen = 0);
    ui::BaseComboText* personBox(QWidget* eltern, const char* feld, int subtype);
    QGroupBox* statusAufbauen();
    ui::BaseCheckBox* statusMarke(Raster& s, const QString& text, const char* feld, const char* datum, const char* durch);
    void farbwahlAufbauen(Raster& s);
    void datenSeiteAufbauen();
    void verknuepfungAufbauen(Raster& d);
    void zeitenAufbauen(Raster& d);
    void ordnerSeiteAufbauen(qint64 ordner);
    void weitereSeiteAufbauen();
    void weitereMengeUebernehmen(int zeile, int spalte);
    void datenAnzeigen();
    void zeitenLaden();
    void weitereAnzeigen();
    void zeitOeffnen(qint64 solnid);
    void farbeZeigen();

    bool geoeffnet_ = false;
    QWidget* weitereSeite_ = nullptr;
    QWidget* farbwahl_ = nullptr;
    QWidget* hinweis_ = nullptr;
};

}  // namespace mivo::production::papers::forms
