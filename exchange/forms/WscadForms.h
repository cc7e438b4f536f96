#pragma once

#include "exchange/cad/Wscad.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
}  // namespace mivo::ui

namespace mivo::exchange::forms {

// The file dialog for WS-Cad databases (.mdb); tests answer it. Empty: nothing chosen.
struct WscadDialoge {
    std::function<QString(const QString& start)> mdbDatei;
};
WscadDialoge& wscadDialoge();

// Workstation settings: the folder of the last imported parts list and the parts database.
QString wscadGesamtliste();  // `lastmdbpath2` without quotes

// `wscad`: the suppliers of a parts list; OK makes one purchase order per ticked supplier for
// the chosen project and opens each.
class WscadImportForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 12;
    WscadImportForm(const ui::FormSetup& setup, QString datei, cad::WscadDatei liste, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    bool okClick();  // true when the orders were written
    void cancelClick();
    const std::vector<qint64>& bestellungen() const { return bestellungen_; }

    QTableWidget* grid = nullptr;  // "Lieferant", "Auswahl"
    ui::BaseComboText* projekt = nullptr;
    QCheckBox* preise = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    QString datei_;
    cad::WscadDatei liste_;
    std::vector<qint64> bestellungen_;
};
// Asks for the parts list and reads it; null (not opened) with the message when it cannot.
std::unique_ptr<WscadImportForm> wscadImportForm(const ui::FormSetup& setup);

// `wscad2`: searches the parts database for one part. `gewaehlt` holds the choice after OK.
class WscadSucheForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    WscadSucheForm(const ui::FormSetup& setup, QString datei, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    void suchen();
    void okClick();
    void cancelClick();
    std::optional<cad::WscadTeil> gewaehlt;

    QLineEdit *artikel = nullptr, *nummer = nullptr, *hersteller = nullptr, *lieferant = nullptr;
    ui::BaseButton* suchenKnopf = nullptr;
    QTableWidget* grid = nullptr;  // "Artikel", "Nummer", "Preis", "Hersteller", "Lieferant"
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    QString datei_;
    std::vector<cad::WscadTeil> treffer_;
};
// The caller's three values from a choice: part name CR maker, number, price.
QVariantMap wscadAntwort(const cad::WscadTeil& teil);

// `wscad3`: the parts of the parts database one at a time (read-only here).
class WscadBrowserForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    WscadBrowserForm(const ui::FormSetup& setup, QString datei, std::vector<cad::WscadTeil> teile, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    // -1 in front of the first part, size() behind the last.
    int position() const { return pos_; }
    void erster();
    void voriger();
    void naechster();
    void letzter();
    void suchen();

    QLineEdit *artikel = nullptr, *nummer = nullptr, *hersteller = nullptr, *lieferant = nullptr, *preis = nullptr;
    ui::BaseButton *ersterKnopf = nullptr, *vorigerKnopf = nullptr, *naechsterKnopf = nullptr, *letzterKnopf = nullptr;
    ui::BaseButton *suchenKnopf = nullptr, *schliessen = nullptr;

private:
    void zeigen(int pos);
    QString datei_;
    std::vector<cad::WscadTeil> teile_;
    int pos_ = -1;
};
std::unique_ptr<WscadBrowserForm> wscadBrowserForm(const ui::FormSetup& setup);

// `wscad4`: names the parts database.
class WscadDateienForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    explicit WscadDateienForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    void waehlen();
    void okClick();

    QLineEdit* gesamtliste = nullptr;
    ui::BaseButton* punkte = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;
};

}  // namespace mivo::exchange::forms
