#pragma once

#include "ui/base/BaseForm.h"

namespace mivo::ui {
class BaseEdit;
class StandardForm2;
}

namespace mivo::masters {

// The window of an address's important notes, on top over the lower edge of the page frame.
// One note is edited in place (its row in the form's cursor "notizen"); several are shown
// together, read-only.
class WichtigeHinweise : public ui::BaseForm {
    Q_OBJECT
public:
    // Null when the address has no important note.
    static WichtigeHinweise* oeffnen(ui::StandardForm2& form, qint64 adresse, QWidget* rahmen);
    // Opens the form's cursor "notizen" of the address's notes (its own and its contacts'),
    // once per form.
    static void notizenOeffnen(ui::StandardForm2& form, qint64 adresse);

    ui::BaseEdit* text = nullptr;
    int anzahl = 0;

private:
    explicit WichtigeHinweise(QWidget* parent);
};

}  // namespace mivo::masters
