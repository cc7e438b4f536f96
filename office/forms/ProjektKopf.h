#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace mivo::ui {
class BaseTextBox;
class Binder;
}  // namespace mivo::ui

namespace mivo::office::projects {
class Projekt;
}

// The header of the project form: the seven schedule dates with their calendar weeks, the
// audit stamps, the project's colour and the buttons that make a sales document from the
// project. The dates are bound to the project row; the buttons go through the form's save.
namespace mivo::office::forms {

class ProjektKopf : public QWidget {
    Q_OBJECT
public:
    // `speichern` is the form's save; a button runs it before it makes the document.
    ProjektKopf(projects::Projekt& projekt, ui::Binder& binder, std::function<bool()> speichern, QWidget* parent);

    static constexpr int kDaten = 7;
    std::array<ui::BaseTextBox*, kDaten> datum{};
    std::array<QLabel*, kDaten> kw{};  // "KW n" beside each date
    QLabel* erstellt = nullptr;
    QLabel* geaendert = nullptr;
    QLabel* farbeLabel = nullptr;
    QLabel* farbfeld = nullptr;
    QPushButton* farbeKnopf = nullptr;
    std::array<QPushButton*, 4> neu{};  // "Neues Angebot", "Neuer Auftrag", "Neuer Lieferschein", "Neue Rechnung"

    // The platform's colour dialog; nullopt when cancelled (tests answer it).
    std::function<std::optional<QColor>(const QColor&)> farbdialog;

    // Weeks, stamps and swatch from the project row (every refresh of the form).
    void zeigen();
    void farbeWaehlen();
    // A button: saves the project, then the successor picker or the take-over of the kind.
    bool neuerVorgang(int art);
    void setLesend(bool lesend);

    // auf_ncolor holds red + green * 256 + blue * 65536.
    static QColor alsFarbe(qint64 wert);
    static qint64 alsWert(const QColor& farbe);

private:
    void wocheZeigen(int i);

    projects::Projekt& projekt_;
    ui::Binder& binder_;
    std::function<bool()> speichern_;
};

}  // namespace mivo::office::forms
