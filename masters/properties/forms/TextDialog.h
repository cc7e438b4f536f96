#pragma once

#include "ui/base/StandardForm.h"

#include <functional>

namespace mivo::ui {
class BaseButton;
}
class QPlainTextEdit;

namespace mivo::masters::properties::forms {

// The long-text editor `text`: a large box on a field of the caller's row ("alias.field" of a
// cursor of the caller's session). What the user types or loads lands in the caller's buffer at
// once; the caller's own OK or Cancel decides whether it is stored. The dialog commits only a
// text module kept with "Textbaustein speichern".
class TextDialog : public ui::StandardForm {
    Q_OBJECT
public:
    // The picker for text modules: the chosen block id, 0 or less when cancelled.
    using Picker = std::function<qint64(int typcode)>;

    // `setup.sharedSession` is the caller's session. An empty caption keeps "Text".
    TextDialog(const ui::FormSetup& setup, const QString& csource, const QString& ccaption = {}, Picker picker = {},
               QWidget* parent = nullptr);

    // False when csource names no open cursor and field (the user was told).
    bool geoeffnet() const { return geoeffnet_; }
    // True when the dialog closed through Cancel or Escape.
    bool labort() const { return labort_; }

    void bausteinLaden();
    void bausteinSpeichern();
    bool okClick();
    bool cancelClick();

    QPlainTextEdit* text = nullptr;
    ui::BaseButton* laden = nullptr;
    ui::BaseButton* speichern = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

protected:
    void escapeConfirmed() override;
    void closeBoxRequested() override;

private:
    void schreiben();
    // Writes the text into the caller's field (a character field cut to its width) and shows it.
    void uebernehmen(const QString& neu);
    void verwerfen();

    QString alias_;
    QString feld_;
    Picker picker_;
    bool geoeffnet_ = false;
    bool labort_ = false;
};

}  // namespace mivo::masters::properties::forms
