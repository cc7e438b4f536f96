#pragma once

#include "time/lists/UrlaubEingabe.h"
#include "ui/base/StandardForm.h"

#include <QList>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLineEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::time::forms {

// `urlaub` "Eingabe Urlaub": begin and end with their times, the vacation kind and, for
// special leave, its reason. OK counts the working days and stores; a refused OK keeps the form
// open with nothing stored.
class UrlaubForm : public ui::StandardForm {
    Q_OBJECT
public:
    UrlaubForm(const ui::FormSetup& setup, const lists::Urlaubsaufruf& aufruf, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    lists::Urlaubseingabe& eingabe() { return eingabe_; }

    bool okClick();  // true when stored and closed
    void abbrechenClick();
    bool loeschenClick();  // true when deleted and closed

    QDateEdit* beginn = nullptr;
    QLineEdit* beginnZeit = nullptr;
    QDateEdit* ende = nullptr;
    QLineEdit* endeZeit = nullptr;
    QButtonGroup* urlaubsart = nullptr;  // ids 1 to 5
    QGroupBox* gruende = nullptr;        // visible only for "Sonderurlaub"
    QButtonGroup* grund = nullptr;       // ids 1 to 4
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;
    ui::BaseButton* loeschen = nullptr;

private:
    void zeigen();        // the values into the controls
    void uebernehmen();   // the controls into the values
    lists::Urlaubseingabe eingabe_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::forms
