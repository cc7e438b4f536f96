#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QVBoxLayout;
class QLabel;
class QToolButton;
class QTreeWidget;
class QPushButton;

namespace mivo::ui {
class BaseCheckBox;
class BaseCombo;
class BaseTextBox;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::masters {

struct AdresseFormStand;
class Subadressen;

// The page "Adressdaten" of the address form: names, person data, postal address,
// communication places, numbers and free fields, bound to the form's cursors, with the
// contacts or branches area beside them.
class AdressSeite : public QWidget {
    Q_OBJECT
public:
    AdressSeite(ui::StandardForm2& form, AdresseFormStand& stand, QWidget* parent = nullptr);

    // Layout by the salutation, the free fields' boxes, the bound values.
    void aktualisieren();
    bool personenLayout() const { return person_; }

    // Leaving the boxes (also called by their focus-out); false keeps the focus in the box.
    bool plzVerlassen();
    bool landVerlassen();
    bool landlangVerlassen();
    bool kundennummerVerlassen();
    bool debitorVerlassen();
    bool kreditorVerlassen();
    bool postfachPlzVerlassen();
    void orteWaehlen(int row);
    // Communication: choosing a place of a kind (1..6), and its "Standard" mark.
    void platzWaehlen(int art, int platz);
    void standardSetzen(int art, bool an);

    void webOeffnen();
    void mailSchreiben();
    void karteZeigen();
    void websuche();
    void details();

    // Whether free field N (1..9) may be typed (false: its choice list only). The form sets it.
    std::function<bool(int)> checkauswahl;
    // The entries of free field N's choice list, and its editor ("Auswahl bearbeiten").
    std::function<QStringList(int)> combosource;
    std::function<void(int)> opendialog;
    void auswahlListenBauen();
    void auswahlBearbeiten(int n);

    ui::BaseCombo* anrede = nullptr;
    ui::BaseTextBox *suchbegriff = nullptr, *name1 = nullptr, *name2 = nullptr, *name3 = nullptr;
    QLabel *name1Label = nullptr, *name2Label = nullptr, *name3Label = nullptr;
    QLabel* firmaLabel = nullptr;
    QLabel* firma = nullptr;
    ui::BaseTextBox *strasse = nullptr, *land = nullptr, *plz = nullptr, *ort = nullptr;
    ui::BaseTextBox *pplz = nullptr, *postfach = nullptr, *bland = nullptr, *landlang = nullptr;
    QLabel* kdnrLabel = nullptr;
    ui::BaseTextBox *kdnr = nullptr, *deb = nullptr, *kred = nullptr, *ust = nullptr, *stnr = nullptr;
    ui::BaseTextBox *lieferantenNr = nullptr, *kundenNr = nullptr;
    ui::BaseCheckBox* zentrale = nullptr;
    QTreeWidget* orte = nullptr;  // the city choice; made when a postcode is first left
    QWidget* personBlock = nullptr;  // made when a salutation first asks for it, with the boxes in it
    QLabel* personEtikett = nullptr;
    ui::BaseTextBox *geburtsdatum = nullptr, *position = nullptr;
    std::array<QComboBox*, 6> plaetze{};
    std::array<ui::BaseTextBox*, 6> werte{};
    std::array<ui::BaseCheckBox*, 6> marken{};
    std::array<ui::BaseTextBox*, 9> feldNamen{};
    std::array<ui::BaseTextBox*, 9> feldWerte{};
    std::array<ui::BaseCombo*, 9> feldWahl{};
    QPushButton* detailsButton = nullptr;
    Subadressen* subadressen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* orteListe();
    QWidget* baueNamen();
    void bauePerson();
    QWidget* baueKommunikation();
    QWidget* baueFreifelder();
    ui::BaseTextBox* box(const QString& alias, const char* field, int maxLength = 0);
    void suchbegriffSetzen(const QString& text);
    void adresseGeaendert();
    QString wert(int art) const;
    bool nummerVerlassen(ui::BaseTextBox* box, int art);

    ui::StandardForm2& form_;
    AdresseFormStand& stand_;
    bool person_ = false;
    bool auswahlGebaut_ = false;
    std::array<QWidget*, 4> hauptFelder_{};
    QVBoxLayout* rechts_ = nullptr;  // the person block and the contacts
};

}  // namespace mivo::masters
