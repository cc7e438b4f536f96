#pragma once

#include "purchase/orderbom/Auftragsstueckliste.h"
#include "purchase/orderbom/Disposition.h"
#include "purchase/orderbom/Raster.h"
#include "ui/base/StandardForm2.h"

#include <QHash>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace mivo::purchase::orderbom {

// The form `stueckliste` (caption "Stückliste"), `Init(nid, nkat, naufid, nadtid)`: one order
// bill of material with its header, the grid of its lines with their states, the detail area
// of the current line and the actions that make documents and production orders from lines.
// OK commits everything; "Abbrechen" asks and reverts.
class StuecklisteForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    StuecklisteForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, qint64 naufid, qint64 nadtid, QWidget* parent = nullptr);
    ~StuecklisteForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    Auftragsstueckliste& stueckliste() { return *bom_; }
    const Raster& raster() const { return raster_; }

    // The grid rebuild (on the line `auf`, else the current one) and the redraw of the detail
    // area without it.
    void rasterNeu(qint64 auf = 0);
    void zeigen();
    // `set_ds`: the line table on the grid's row, the detail area redrawn.
    void set_ds();
    void kopfGeklickt(int spalte);

    // `changerow`: Up (-1) or Down (+1) from a detail box: its value is written, the grid moves.
    void changerow(QLineEdit* box, int richtung);
    // The three "Langtext bearbeiten" buttons: long designation, supplement text, notes.
    void langtext(const char* feld);

    // Buttons.
    void hinzufuegen();
    void loeschen();
    void kopieren();
    void aendern();
    void erstellenGeklickt(int nstatus);
    void fertigungsauftrag();
    void referenzSuchen();
    void referenzOeffnen();
    void preisvergleich();

    // What a test drives.
    QLineEdit* auftragBox = nullptr;
    QComboBox* posListe = nullptr;
    QLabel* kunde = nullptr;
    QLabel* gebrannt = nullptr;
    QLabel* gesamtsumme = nullptr;
    QLineEdit* suche = nullptr;
    QTableWidget* grid = nullptr;
    QHash<QString, QLineEdit*> boxen;      // detail boxes by field
    QHash<QString, QCheckBox*> haken;      // check boxes by field
    QComboBox* dispoListe = nullptr;
    QComboBox* einheitListe = nullptr;
    QComboBox* preiseinheitListe = nullptr;
    QComboBox* zeugnisListe = nullptr;
    QComboBox* bearbeiterListe = nullptr;
    QPlainTextEdit* sonstiges = nullptr;
    QLineEdit* referenz = nullptr;
    QHash<QString, QPushButton*> knoepfe;  // buttons by caption
    // The dialogs of `erstellen`; the form's own open the pick list and the attachment list.
    std::function<bool(db::DataSession&)> auswaehlen;
    std::function<std::optional<QString>()> anhaenge;

protected:
    bool beforeSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* kopfbereich();
    QWidget* detailbereich();
    QWidget* knopfleiste();
    QLineEdit* box(const char* feld, int breite = 0);
    QCheckBox* haken_(const QString& text, const char* feld);
    void feldGeaendert(const char* feld);
    void auftragVerlassen();
    void auftragOeffnen();
    void positionGewaehlt(int index);
    void listenFuellen();
    void positionsliste();
    void artikelVerlassen();
    void zeigeReferenz();
    void masseSchalten();
    // "<funktion> ist nicht verfügbar." for a button `knopf` nobody registered.
    void nichtVerfuegbar(const QString& knopf, const QString& funktion);
    void ausgabe(const QString& knopf, const QString& funktion);
    qint64 aktuelleZeile() const;

    std::unique_ptr<Auftragsstueckliste> bom_;
    std::vector<Dispocode> codes_;
    Raster raster_;
    Rasteransicht ansicht_;
    QHash<QString, qint64> artikel_;  // short text -> id, for the type-ahead
    bool geoeffnet_ = false;
    bool zeigt_ = false;
    bool breitenGesetzt_ = false;
};

}  // namespace mivo::purchase::orderbom
