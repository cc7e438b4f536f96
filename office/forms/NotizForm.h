#pragma once

#include "office/Notiz.h"
#include "ui/base/StandardForm2.h"

#include <vector>

class QDateEdit;

namespace mivo::ui {
class BaseButton;
class BaseComboGrid;
class BaseEdit;
class BaseTextBox;
}

namespace mivo::office {

// The new-note form `notiz(nid, nart)`: modal, "Neue Notiz - " and the object's name.
class NotizForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    NotizForm(const ui::FormSetup& setup, qint64 nid, int nart, QWidget* parent = nullptr);
    // False when the object is missing or the type not supported (the user was told).
    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* datum = nullptr;
    ui::BaseTextBox* kuerzel = nullptr;
    ui::BaseEdit* text = nullptr;

protected:
    bool beforeSave() override;

private:
    bool geoeffnet_ = false;
};

// The print selection `d_notizen` over the notes a notes page hands over: "Zeitraum" von/bis
// and "User".
class NotizDruckForm : public ui::StandardForm {
    Q_OBJECT
public:
    NotizDruckForm(const ui::FormSetup& setup, db::Cursor& notizen, const QDate& dAkt, const QDate& dFirst,
                   QWidget* parent = nullptr);
    // OK: prints when a note is left and closes in every case.
    void okClick();
    bool gedruckt() const { return gedruckt_; }

    QDateEdit* von = nullptr;
    QDateEdit* bis = nullptr;
    ui::BaseComboGrid* user = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    db::Cursor& notizen_;
    std::vector<NotizAutor> autoren_;
    bool gedruckt_ = false;
};

}  // namespace mivo::office
