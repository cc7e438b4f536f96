#pragma once

#include "masters/properties/Feldtabelle.h"
#include "ui/base/StandardForm.h"

#include <vector>

namespace mivo::ui {
class BaseButton;
}

namespace mivo::masters::properties::forms {

// The custom fields `afelder2` of one article in its folder: one control per definition of the
// folder by kind, the values in the folder's field table; OK writes them, Cancel nothing.
class Afelder2Dialog : public ui::StandardForm {
    Q_OBJECT
public:
    Afelder2Dialog(const ui::FormSetup& setup, qint64 artikelId, qint64 folderId, QWidget* parent = nullptr);

    // False when the folder has no custom fields (nothing to show) or its table cannot be made.
    bool geoeffnet() const { return geoeffnet_; }
    bool okClick();

    // The control of a definition's column.
    QWidget* feld(const QString& kbez) const;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    QVariant wert(const Felddefinition& d) const;

    qint64 artikel_ = 0;
    qint64 ordner_ = 0;
    std::vector<Felddefinition> defs_;
    std::vector<QWidget*> felder_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::properties::forms
