#pragma once

#include "masters/settings/forms/SyseinstSeiten.h"

#include <vector>

namespace mivo::ui {
class BaseComboText;
class KatTreeView;
class StandardForm;
}  // namespace mivo::ui

namespace mivo::masters::settings::forms {

// "Ticket Import": the three articles the ticket import puts into its orders, and the default
// folders of those orders: entry -1 of the order folders, filed at once when a tick changes.
class TicketImportSeite : public SyseinstSeite {
    Q_OBJECT
public:
    TicketImportSeite(ui::StandardForm& form, QWidget* parent = nullptr);

    void laden() override;
    QString schreiben() override;

    ui::BaseComboText* box(const QString& key) const;
    ui::KatTreeView* ordner = nullptr;

private:
    void ordnerGeaendert();
    ui::StandardForm& form_;
    std::vector<ui::BaseComboText*> boxen_;
    std::vector<qint64> ids_;
    bool verfuegbar_ = false;
};

}  // namespace mivo::masters::settings::forms
