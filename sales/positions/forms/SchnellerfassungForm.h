#pragma once

#include "sales/positions/editor/Schnellerfassung.h"
#include "ui/base/StandardForm2.h"

#include <QList>
#include <memory>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QListWidget;

namespace mivo::ui {
class BaseButton;
class BaseCombo;
class BaseComboText;
class BaseEdit;
class BaseGrid;
class BaseLabel;
class BaseTextBox;
class GridExtra;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The quick entry `position_schnell`: a detail area over the current row and the grid of all
// positions of the document, in the session of the headless `Schnellerfassung` it owns. No
// record lock; OK is the quick entry's OK (one transaction).
class SchnellerfassungForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;

    SchnellerfassungForm(const ui::FormSetup& setup, db::Database& database, qint64 naufid, qint64 npogid,
                         QWidget* parent = nullptr);
    ~SchnellerfassungForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    Schnellerfassung& erfassung() { return *erfassung_; }

    // Shows the current row in the detail area and the grid, with the unit price recomputed.
    void aktualisieren();
    // The grid's rows under the row filter.
    void filterAnwenden();

    ui::BaseTextBox* feld(const char* name) const;

    QLineEdit* artikelNummer = nullptr;
    QListWidget* artikelListe = nullptr;
    ui::BaseComboText* artikelBox = nullptr;
    ui::BaseEdit* langtext = nullptr;
    ui::BaseButton* textBearbeiten = nullptr;
    ui::BaseCombo* einheit = nullptr;
    ui::BaseLabel* referenzLabel = nullptr;
    QComboBox* filterListe = nullptr;
    QLineEdit* suche = nullptr;
    ui::BaseButton* neuePos = nullptr;
    ui::BaseGrid* grid = nullptr;
    ui::GridExtra* gridExtra = nullptr;

protected:
    bool beforeSave() override;
    void beforeRevert() override;

private:
    SchnellerfassungForm(const ui::FormSetup& setup, std::unique_ptr<Schnellerfassung> erfassung, QWidget* parent);
    void aufbauen();
    ui::BaseTextBox* felderBauen(QGridLayout* felder);
    QHBoxLayout* leisteBauen();
    void listeBauen();
    void anschliessen(ui::BaseTextBox* referenz);
    void artikelNummerVerlassen();

    std::unique_ptr<Schnellerfassung> erfassung_;
    QList<qint64> vorschlagIds_;
    QString artikelNummerAlt_;
    qint64 stammartikel_ = 0;  // the current row's master article as last shown
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::forms
