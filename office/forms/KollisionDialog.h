#pragma once

#include "office/Kollision.h"
#include "ui/base/StandardForm.h"

#include <vector>

class QTableWidget;

namespace mivo::office::forms {

// The list `kollision(ccaption)`: the stored entries a saved one overlaps ("Datum", "Uhrzeit",
// "Betreff"). OK, or Escape after the standard question, lets the save go on; "Abbrechen"
// stops it. A double click opens the entry in the task editor.
class KollisionDialog : public ui::StandardForm {
    Q_OBJECT
public:
    KollisionDialog(const ui::FormSetup& setup, const QString& ueberschrift, std::vector<KollisionZeile> zeilen,
                    QWidget* parent = nullptr);
    QTableWidget* liste() const { return liste_; }

protected:
    void escapeConfirmed() override;

private:
    std::vector<KollisionZeile> zeilen_;
    QTableWidget* liste_ = nullptr;
};

// Shows the list modally; true when the save goes on.
bool kollisionZeigen(db::Database& database, const std::vector<KollisionZeile>& zeilen, QWidget* parent = nullptr);

}  // namespace mivo::office::forms
