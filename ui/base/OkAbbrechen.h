#pragma once

class QBoxLayout;
class QHBoxLayout;
class QWidget;

namespace mivo::ui {

class BaseButton;

// The row of a dialog's OK and "Abbrechen" (objects "ok" and "abbrechen") at its right end,
// added to `unter`; a form puts its own buttons before the stretch with `zeile->insertWidget`.
struct OkAbbrechen {
    QHBoxLayout* zeile = nullptr;
    BaseButton* ok = nullptr;
    BaseButton* abbrechen = nullptr;
};
OkAbbrechen okAbbrechen(QBoxLayout* unter, QWidget* form);

// "Neu" and "Löschen" (objects "neu" and "loeschen") at the left end of a row of their own,
// added to `unter`.
struct NeuLoeschen {
    BaseButton* neu = nullptr;
    BaseButton* loeschen = nullptr;
};
NeuLoeschen neuLoeschen(QBoxLayout* unter, QWidget* form);

}  // namespace mivo::ui
