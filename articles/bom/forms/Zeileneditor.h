#pragma once

#include "ui/base/LazyPage.h"
#include "ui/base/PageRegistry.h"

#include <QList>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QComboBox;
class QTabBar;
class QRadioButton;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseButton;
class BaseComboText;
class BaseGrid;
class BaseOptGrp;
class BaseTextBox;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::articles::bom {

struct Feldraster;

// What the host form of the line editor gives it: the form with its buffered `stueckliste`
// (restricted to the calculation article) and `artikel`, the calculation article, and the switch
// that holds the grid while only the boxes refresh.
struct ZeileneditorKontext {
    ui::StandardForm2& form;
    qint64 artnid = 0;
    bool lnogridrefresh = false;
};

// The page containers a position calculation form places, by class name ("stueckliste2").
ui::PageRegistry<ZeileneditorKontext, ui::LazyPage>& positionskalkSeiten();

// `stueckliste2`: the line editor of a position calculation's page "Details": tabs "Gesamt" and
// one per cost type, a read-only grid of the tab's lines with one sort toggle for all columns,
// and the boxes of the current line.
class Zeileneditor : public ui::LazyPage {
    Q_OBJECT
public:
    Zeileneditor(ZeileneditorKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;

    // The grid rebuilt for the active tab (unless `lnogridrefresh`), the current line kept.
    void gitterNeu();
    // `set_ds`: the grid's current row becomes the current line.
    void setDs();
    // `headerclick`: sorts by the column's field, the direction turning with every click.
    void headerclick(int spalte);
    void hinzufuegen();
    void kopieren();
    void loeschen();
    void ekPreiseAktualisieren();
    void sortieren();
    qint64 tag() const;  // the active tab's cost type, −1 "Gesamt"

    QTabBar* seiten = nullptr;  // Basepageframe1
    ui::BaseGrid* grid = nullptr;
    ui::BaseComboText* artikel = nullptr;
    ui::BaseTextBox *zeichnung = nullptr, *menge = nullptr, *laenge = nullptr, *breite = nullptr;
    QComboBox *preiseinheit = nullptr, *mengeneinheit = nullptr;
    ui::BaseComboText *kostenart = nullptr, *lieferant = nullptr;
    ui::BaseTextBox *preis = nullptr, *aufschlag = nullptr, *gewicht = nullptr, *preisstand = nullptr;
    QLineEdit *ekpreis = nullptr, *ekpreis2 = nullptr, *notiz = nullptr;
    ui::BaseOptGrp *bestellart = nullptr, *fortschritt = nullptr;
    QLabel *mengeLabel = nullptr, *bestellMengeLabel = nullptr;
    ui::BaseTextBox *bestellMenge = nullptr, *bestellLaenge = nullptr, *bestellBreite = nullptr, *zeugnis = nullptr;
    ui::BaseButton *zeugnisWahl = nullptr, *neu = nullptr, *kopie = nullptr, *weg = nullptr, *ekAktualisieren = nullptr,
                   *details = nullptr, *sortierKnopf = nullptr;

    QString cfield;           // the field the grid is sorted by; empty = the order of the lines
    bool lascending = false;  // the last header click sorted ascending

private:
    // The build steps of the page, in their order.
    void gitterAnlegen();
    void komponenteAnlegen(Feldraster& f);
    void preiseAnlegen(Feldraster& f);
    void bestellungAnlegen(Feldraster& f);
    void seiteAnordnen(QGridLayout& felder);
    void kostenartenAnlegen();
    void gitterVerbinden();
    void felderVerbinden();
    void zusatzVerbinden();

    db::DataSession& session() const;
    // After a button: the grid rebuilt, `zeile` (when given) its current row, the boxes on it.
    void neuAufbauen(qint64 zeile = 0);
    void boxenAuffrischen();  // the boxes and the recalculation of the current line
    void zeileInListe();      // the current line's values into its grid row

    ZeileneditorKontext& kontext_;
    bool aufbau_ = false;
    QList<QRadioButton*> fortschrittKnoepfe_;
};

}  // namespace mivo::articles::bom
