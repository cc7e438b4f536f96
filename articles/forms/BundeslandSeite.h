#pragma once

#include "articles/forms/ArtikelSeite.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::ui {
class BaseCombo;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles {

// "Bundesland": the federal states the article is valid in as a check-box tree (one row of
// `bundesland_artikel` per ticked state, kept in the form's buffer), its engine type from the
// choice list 15 and its interval in years.
class BundeslandSeite : public ArtikelSeite {
    Q_OBJECT
public:
    BundeslandSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    void setzen(qint64 bundesland, bool gueltig);

    QTreeWidget* baum = nullptr;
    ui::BaseCombo* motortyp = nullptr;
    ui::BaseTextBox* intervall = nullptr;

private:
    ArtikelSeitenKontext& kontext_;
};

}  // namespace mivo::articles
