#pragma once

#include "office/Wiedervorlage.h"
#include "ui/base/StandardForm.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
}

namespace mivo::office {

// The follow-up dialog `wiedervorlage`: modal, on top, without close box, "Wiedervorlagetermin".
class WiedervorlageForm : public ui::StandardForm {
    Q_OBJECT
public:
    WiedervorlageForm(const ui::FormSetup& setup, const WiedervorlageFrage& frage, const QDateTime& jetzt, int angemeldet,
                      QWidget* parent = nullptr);

    // The answer once closed (Abbrechen and Escape included).
    const WiedervorlageAntwort& antwort() const { return antwort_; }

    void okClick();
    void abbrechenClick();

    QCheckBox* wiedervorlage = nullptr;
    QComboBox* schnell = nullptr;
    QDateEdit* datum = nullptr;
    QLineEdit* uhrzeit = nullptr;
    QLabel* betreffLabel = nullptr;
    QLineEdit* betreff = nullptr;
    QLabel* personLabel = nullptr;
    ui::BaseComboText* person = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeBoxRequested() override;

private:
    void freigeben();
    void uebernehmen();
    WiedervorlageModell modell_;
    WiedervorlageAntwort antwort_;
};

// Shows the dialog over the tenant of the running program and answers.
WiedervorlageAntwort wiedervorlageFragen(const ui::FormSetup& setup, const WiedervorlageFrage& frage);

}  // namespace mivo::office
