#pragma once

#include "ui/base/StandardForm2.h"

class QListWidget;
class QPushButton;

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::office::forms {

// `messmittel(task)`: the measuring instruments (articles) linked to a calibration appointment.
// "Hinzufügen" links the article of the box (moving a link it has elsewhere), "Entfernen" drops
// the chosen link; OK stores the links and rewrites the closing block of every task concerned.
class MessmittelForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    MessmittelForm(const ui::FormSetup& setup, qint64 aufgabe, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseComboText* artikel = nullptr;
    QListWidget* liste = nullptr;
    QPushButton* hinzufuegen = nullptr;
    QPushButton* entfernen = nullptr;
    void artikelHinzufuegen(qint64 artikel);
    void auswahlEntfernen();

protected:
    bool beforeSave() override;

private:
    void zeigen();
    qint64 aufgabe_;
    std::vector<qint64> betroffen_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::office::forms
