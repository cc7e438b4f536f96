#pragma once

#include "time/imports/Stempeluhr.h"
#include "ui/base/BaseForm.h"

#include <QTimer>

#include <memory>

class QLabel;
class QLineEdit;

namespace mivo::time::imports::forms {

class Uhrliste;

// What both clocks share: the booking connection, the staff list, the clock label renewed
// every second, the refresh on every activation and after every booking. Caption
// "Zeiterfassung", no minimise or maximise button.
class UhrForm : public ui::BaseForm {
    Q_OBJECT
public:
    explicit UhrForm(std::unique_ptr<Stempeluhr> uhr, QWidget* parent = nullptr);

    Stempeluhr& uhr() { return *uhr_; }
    Uhrliste* liste() const { return liste_; }
    QLineEdit* eingabe() const { return eingabe_; }
    QLabel* nameLabel() const { return name_; }
    void aktualisieren();

protected:
    bool event(QEvent* e) override;
    // The German message of the clock.
    static void melden(const QString& text);

    std::unique_ptr<Stempeluhr> uhr_;
    Uhrliste* liste_ = nullptr;
    QLineEdit* eingabe_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* uhrzeit_ = nullptr;
    QTimer sekunde_;
};

// Centres a window on the screen it is on.
void zentrieren(QWidget& w);

}  // namespace mivo::time::imports::forms
