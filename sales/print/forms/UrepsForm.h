#pragma once

#include "ui/base/StandardForm3.h"

#include <functional>

namespace mivo::ui {
class BaseButton;
class BaseEdit;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::print {

// `ureps`: the installation's own print definitions (`uausdrucke`) of one type code, paged with
// the record button set. A new row takes the type code; its id is its key, drawn when it is
// added, so editors closing at once on several workstations never share one.
class UrepsForm : public ui::StandardForm3 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    UrepsForm(const ui::FormSetup& setup, int typ, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    int typ() const { return typ_; }

    // "..." (replace = true) and "+": a chosen report file, stored relative to the program folder.
    void reportWaehlen(bool ersetzen);
    // The pencil: the layout editor on the first report file of the row.
    void reportBearbeiten();

    // The file chooser for report layouts (full path, empty = cancelled); replaceable for tests.
    static void setzeDateiwahl(std::function<QString(QWidget*, const QString& ordner)> wahl);

    ui::BaseTextBox* position = nullptr;
    ui::BaseTextBox* titel = nullptr;
    ui::BaseEdit* datenquelle = nullptr;
    ui::BaseEdit* reports = nullptr;
    ui::BaseTextBox* parameter = nullptr;
    ui::BaseTextBox* status2 = nullptr;
    ui::BaseTextBox* status3 = nullptr;
    ui::BaseButton* waehlen = nullptr;
    ui::BaseButton* anhaengen = nullptr;
    ui::BaseButton* bearbeiten = nullptr;

protected:
    void navrefresh() override;

private:
    int typ_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::print
