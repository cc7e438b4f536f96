#pragma once

#include "masters/AdressSuche.h"
#include "ui/base/StandardForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::masters {

// `adrsuch`: finds addresses and contacts and opens a hit in the address form. A window without
// title bar, centred, kept behind other windows; "Schließen" closes it.
class AdressSucheDialog : public ui::StandardForm {
    Q_OBJECT
public:
    explicit AdressSucheDialog(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // Rights on "ADR" (the logged-in user's by default).
    void setRechte(AdressRechte rechte) { rechte_ = std::move(rechte); }

    void sucheStarten();
    void felderLeeren();
    void oeffnen();  // the hit selected last (`nindex`)
    qint64 nindex() const { return nindex_; }
    AdressSuchKriterien kriterien() const;

    QLineEdit *nr = nullptr, *suchbegriff = nullptr, *name = nullptr, *strasse = nullptr, *plz = nullptr, *ort = nullptr;
    QCheckBox* ohneAnsprechpartner = nullptr;
    QPushButton *suchen = nullptr, *leeren = nullptr, *schliessen = nullptr;
    QTreeWidget* baum = nullptr;

private:
    AdressRechte rechte_;
    qint64 nindex_ = 0;
};

}  // namespace mivo::masters
