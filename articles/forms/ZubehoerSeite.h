#pragma once

#include "articles/forms/ArtikelSeite.h"

class QTabBar;
class QTableWidget;
class QLabel;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
}  // namespace mivo::ui

namespace mivo::articles {

// "Zubehör": the article's accessories on the first tab, and read-only on the second the
// articles that use it as one. Links stay in the form's buffer until it saves.
class ZubehoerSeite : public ArtikelSeite {
    Q_OBJECT
public:
    ZubehoerSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override { DisplayValues(); }

    // The list of the tab shown; `link` the link to make current (0: the remembered line).
    void DisplayValues(qint64 link = 0);
    void SetRecord();
    void hinzufuegen();
    void loeschen();
    // The accessory was chosen in the lookup.
    void zubehoerGewaehlt();

    QTabBar* reiter = nullptr;
    QTableWidget* liste = nullptr;
    ui::BaseButton *cmdAdd = nullptr, *cmdDelete = nullptr;
    QLabel* artikelLabel = nullptr;
    ui::BaseComboText* artikel = nullptr;

private:
    ArtikelSeitenKontext& kontext_;
};

}  // namespace mivo::articles
