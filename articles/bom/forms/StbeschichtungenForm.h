#pragma once

#include "ui/base/StandardForm2.h"

class QComboBox;
class QTableView;

namespace mivo::ui {
class BaseButton;
class BaseTextBox;
class CursorTableModel;
}  // namespace mivo::ui

namespace mivo::articles::bom {

// `stbeschichtungen(line)`: the coating rows of one bill-of-material line. The list shows each
// coating with its price and quantity; the boxes below edit the chosen row's coating (which
// brings its catalogue price) and price. The quantities are the page's to compute after OK.
class StbeschichtungenForm : public ui::StandardForm2 {
public:
    static constexpr int kTyp = 0;
    StbeschichtungenForm(const ui::FormSetup& setup, qint64 stuid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void neu();
    void loeschen();

    QTableView* tabelle = nullptr;
    ui::CursorTableModel* modell = nullptr;
    QComboBox* beschichtung = nullptr;
    ui::BaseTextBox* preis = nullptr;
    ui::BaseButton* neuKnopf = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;

protected:
    bool beforeSave() override;

private:
    void zeileZeigen(int listenZeile);
    void beschichtungGewaehlt(int index);
    void listeNeu(int cursorZeile);
    qint64 stuid_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::articles::bom
