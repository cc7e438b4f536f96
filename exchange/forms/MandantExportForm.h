#pragma once

#include "ui/base/StandardForm.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace mivo::exchange::forms {

// `exportarticlesintoclient`: the choice of the tenant the marked articles go to. "Übertragen"
// hands the chosen entry to `uebertragen`, which copies and tells the user; the form closes
// when it reports success and stays open otherwise. "Abbrechen" closes without a transfer.
class MandantExportForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 1067;
    using Uebertragen = std::function<bool(int eintrag)>;

    MandantExportForm(const ui::FormSetup& setup, const QStringList& mandanten, int artikel, Uebertragen uebertragen, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    QComboBox* mandant = nullptr;
    QPushButton *ok = nullptr, *abbrechen = nullptr;

private:
    Uebertragen uebertragen_;
};

}  // namespace mivo::exchange::forms
