#pragma once

#include "masters/SubadressenRegeln.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace mivo::ui {
class StandardForm2;
}

namespace mivo::masters {

struct AdresseFormStand;

// The contacts list and, for a head office, the branches list on the address page, with
// their sort, open, new, add and remove buttons.
class Subadressen : public QWidget {
    Q_OBJECT
public:
    Subadressen(ui::StandardForm2& form, AdresseFormStand& stand, QWidget* parent = nullptr);

    // Rebuilds both lists: `norder` the column clicked (0 = the first), lNoChanges keeps the
    // last column and direction.
    void subadressen(int norder, bool lNoChanges);
    // Which area shows, after the salutation or the head-office mark changed.
    void bereichAktualisieren(bool personenLayout);

    const SubadressenSortierung& sortierung() const { return sortierung_; }
    // The ids of the listed rows in order (empty with the placeholder row).
    std::vector<qint64> ids(bool filialen) const;

    void neu(bool filiale);
    void hinzufuegen(bool filiale);
    void loeschen(bool filiale);
    void oeffnen(bool filiale);
    void waehlen(bool filialen);  // the head office's option group

    QWidget* ansprechBereich = nullptr;
    QWidget* filialBereich = nullptr;  // made once a head office shows its branches, with the list in it
    QTreeWidget* ansprech = nullptr;
    QTreeWidget* filialen = nullptr;
    QPushButton* ansprechHinzu = nullptr;
    QPushButton* filialHinzu = nullptr;
    QToolButton* waehlenButton = nullptr;
    QRadioButton* optAnsprech = nullptr;
    QRadioButton* optFilialen = nullptr;
    QWidget* optionen = nullptr;
    QLabel* status = nullptr;

private:
    QWidget* bereich(bool filiale);
    QWidget* filialBereichMachen();
    void filialenFuellen();
    void fuellen(QTreeWidget* list, const std::vector<SubadressZeile>& rows, bool filiale);
    qint64 gewaehlteId(bool filiale) const;
    bool eigeneZeileSpeichern();
    bool istZentrale() const;

    ui::StandardForm2& form_;
    AdresseFormStand& stand_;
    SubadressenSortierung sortierung_;
    bool filialenGewaehlt_ = true;
};

}  // namespace mivo::masters
