#pragma once

#include "articles/ArtikelSuche.h"
#include "ui/base/StandardForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::articles {

class ArtikelSucheModell;

// `artsuch(lborder, lauswahl, ntype, nsubtype)`: the article search. As a picker (lauswahl) it
// is modal and hands the chosen article's id back in `nauswahl`, which keeps the opener's
// preset when the window is closed without a choice; otherwise a double click opens the
// article form and "Neu", "Kopieren", "Revision" and "Löschen" work on the list.
class ArtikelSucheFenster : public ui::StandardForm {
    Q_OBJECT
public:
    struct Aufruf {
        bool lborder = false;
        bool lauswahl = false;
        int ntype = 0;
        int nsubtype = 0;
    };
    ArtikelSucheFenster(const ui::FormSetup& setup, const Aufruf& aufruf, QWidget* parent = nullptr);
    ~ArtikelSucheFenster() override;
    static constexpr const char* kName = "artsuch";
    bool geoeffnet() const { return true; }  // nothing refuses the opening

    qint64 nauswahl = 0;  // the picker's result; the opener presets it

    // Runs the search and rebuilds the list (button, Enter, a check box, after a change).
    void search();
    void felderLeeren();
    // The row's double click.
    void auswaehlen(int row);
    void neu();
    void kopieren(bool revision);
    void loeschen();
    void erweiterteAuswahl();

    // For the form's tests and configuration scripts.
    ArtikelSuchKriterien kriterien() const;
    QLineEdit* nummerBox() const { return nummer_; }
    QLineEdit* kurztextBox() const { return kurztext_; }
    QLineEdit* wertBox() const { return wert_; }
    QComboBox* feldBox() const { return feld_; }
    QCheckBox* innerhalbBox() const { return innerhalb_; }
    QTableView* grid() const { return grid_; }
    ArtikelSucheModell* modell() const { return modell_; }
    QLabel* lblRecordCount() const { return anzahl_; }
    QPushButton* neuButton() const { return neu_; }
    QPushButton* kopierenButton() const { return kopieren_; }
    QPushButton* revisionButton() const { return revision_; }
    QPushButton* loeschenButton() const { return loeschen_; }
    QPushButton* erweitertButton() const { return erweitert_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void befehleFreigeben();
    const ArtikelTreffer* aktuell() const;

    Aufruf aufruf_;
    QVector<SuchFeld> felder_;
    QLineEdit *nummer_, *bestell_, *kurztext_, *langtext_, *zeichnung_, *altNr_, *abmessungen_, *wert_, *kategorie_;
    ui::BaseComboText* kunde_ = nullptr;
    ui::BaseComboText* material_ = nullptr;
    QComboBox* feld_ = nullptr;
    QCheckBox *innerhalb_ = nullptr, *ausblenden_ = nullptr, *bearbeiter_ = nullptr, *adresse_ = nullptr;
    QPushButton *suchen_, *leeren_, *erweitert_, *neu_, *kopieren_, *revision_, *loeschen_;
    QLabel* anzahl_ = nullptr;
    QTableView* grid_ = nullptr;
    ArtikelSucheModell* modell_ = nullptr;
    qint64 ordner_ = 0;
    bool gesucht_ = false;
};

}  // namespace mivo::articles
