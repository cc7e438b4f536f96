#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "articles/laser/Blechteil.h"

#include <QHash>

#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseTextBox;
class BoundControl;
}  // namespace mivo::ui

namespace mivo::articles::laser {

// Page "Laserkalkulation" (`laserkalk2`) of a laser article: the part's contours, material,
// plate and machine with the proposals, every figure of the recomputation, the grid of further
// work steps and the transfers.
class LaserkalkSeite : public ArtikelSeite {
    Q_OBJECT
public:
    LaserkalkSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    ~LaserkalkSeite() override;

    void aktivieren(bool erstes) override;
    void auffrischen() override;
    // OK: the result into the bill-of-material line, then the check of the sales price.
    bool okPruefen() override;
    void formSchliessen() override { teil_->zuruecksetzen(); }

    Blechteil& blechteil() { return *teil_; }
    // Recomputes and shows the figures.
    void neu();
    // A typed value into a record field, with what typing there also does; false on bad input.
    bool eingabe(const char* feld, const QString& text);
    void mengeEingabe(const QString& text);
    void uebernehmenKlick();

    QLineEdit* box(const char* feld) const { return boxen_.value(QString::fromUtf8(feld)); }
    QLabel* figur(const QString& name) const { return figuren_.value(name); }
    // The article's header fields, written into the article as they are left.
    QLineEdit* kopfFeld(const char* feld) const { return kopf_.value(QString::fromUtf8(feld)); }
    QLineEdit* anzahl = nullptr;  // Anzahl1, the quantity costed
    QComboBox* material = nullptr;
    QComboBox* maschine = nullptr;
    QComboBox* format = nullptr;
    QWidget* staerkeWerkstoffOberflaeche = nullptr;  // shown when the material follows them
    QComboBox* werkstoff = nullptr;
    QComboBox* oberflaeche = nullptr;
    QCheckBox* ausweisen = nullptr;
    QTableWidget* lohn = nullptr;  // Basegrid2
    QButtonGroup* einheit = nullptr;
    QPushButton* uebernehmenKnopf = nullptr;
    // Header fields bound to the article, its extra record and the costing record.
    ui::BaseTextBox* abmessungen = nullptr;  // Basetextbox6
    QPushButton* abmessungenKnopf = nullptr;  // Basebutton20, the text editor
    ui::BaseComboText* kunden = nullptr;
    ui::BaseCheckBox* nichtMehrVerwenden = nullptr;  // Check1
    ui::BaseTextBox* datum = nullptr;  // txtMar_ddatum
    // Double click in the work-step grid: the row's remark in the text editor.
    void bemerkungBearbeiten(int zeile);

private:
    struct Rechenraster;
    // The build steps of the page, in their order.
    QGroupBox* artikelAnlegen();
    QGroupBox* materialAnlegen();
    QWidget* werkstoffAnlegen(QGroupBox& kopf);
    QGroupBox* konturenAnlegen();
    QGroupBox* arbeitsschritteAnlegen();
    QGroupBox* berechnungAnlegen();
    void kostenzeilenAnlegen(Rechenraster& r);
    void summenzeilenAnlegen(Rechenraster& r);
    void knoepfeAnlegen(QVBoxLayout& rechts);
    void verbinden();
    void lohnVerbinden();

    QLineEdit* feldBox(const char* feld, const QString& name);
    QLineEdit* artikelBox(const char* feld, const QString& name);
    QLabel* figurLabel(const QString& name);
    QWidget* geschwindigkeit(const char* feld);
    void listenFuellen();
    void anzeigen();
    void lohnZeigen();
    template <class Control>
    Control* gebunden(Control* c, const QString& alias, const char* feld, const QString& name);

    ArtikelSeitenKontext& kontext_;
    std::unique_ptr<Blechteil> teil_;
    QHash<QString, QLineEdit*> boxen_;
    QHash<QString, QLabel*> figuren_;
    QHash<QString, QLineEdit*> kopf_;
    QHash<QString, QButtonGroup*> geschw_;
    std::vector<ui::BoundControl*> gebunden_;
    QLabel* kundeLabel_ = nullptr;
    bool fuellt_ = false;
};

}  // namespace mivo::articles::laser
