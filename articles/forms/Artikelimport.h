#pragma once

#include "articles/import/ArtikelImport.h"
#include "frame/dialogs/StopQuestion.h"
#include "ui/base/StandardForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mivo::ui {
class BaseComboText;
class Fortschritt;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::articles {

// Places the progress window beside the form on the form's screen (below, above, right or
// left, the first that is free), so that the form's title and boxes stay readable.
void nebenDieForm(QWidget& fenster, const QWidget& form);

// `artikelimport`: a spreadsheet workbook or a record file ".001" into the articles of the
// current entry type, with the chosen supplier's prices and the ticked folders. As
// `artikelimport2` (the DATANORM import) it takes record files only.
class Artikelimport : public ui::StandardForm {
    Q_OBJECT
public:
    // `eintragTyp` is the navigator's entry type (akt_ntyp) when the form opens.
    Artikelimport(const ui::FormSetup& setup, int eintragTyp, bool nurDatanorm = false, QWidget* parent = nullptr);
    static constexpr const char* kName = "artikelimport";
    static constexpr const char* kNameDatanorm = "artikelimport2";
    bool geoeffnet() const { return true; }  // nothing refuses the opening

    // OK: nothing for an empty name; the import, its message, and the form closes unless the
    // file kind was refused, the import failed or it was stopped. While it runs the progress
    // window counts the rows; Esc (or the close box) asks "Programm anhalten", and Yes stops
    // the import before the next row and takes back what it wrote.
    void ok();
    bool importLaeuft() const { return fortschritt_ != nullptr; }
    // The progress window of the running import; null otherwise.
    ui::Fortschritt* fortschritt() const { return fortschritt_; }

    QLineEdit* dateiBox() const { return datei_; }
    ui::BaseComboText* lieferantBox() const { return lieferant_; }
    ui::KatTreeView* ordnerBaum() const { return baum_; }
    QCheckBox* materialBox() const { return material_; }
    const ImportErgebnis& letztesErgebnis() const { return ergebnis_; }

protected:
    void closeBoxRequested() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void anhalten();

    int eintragTyp_;
    bool nurDatanorm_;
    QLineEdit* datei_;
    ui::BaseComboText* lieferant_;
    ui::KatTreeView* baum_;
    QCheckBox* material_;
    QLabel* status_;
    QPushButton *ok_, *abbrechen_;
    ImportErgebnis ergebnis_;
    ui::Fortschritt* fortschritt_ = nullptr;
    frame::StopFlag stop_;
    bool fragt_ = false;  // the stop question is open
};

}  // namespace mivo::articles
