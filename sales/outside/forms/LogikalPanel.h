#pragma once

#include "sales/documents/forms/BelegPanels.h"
#include "sales/outside/Projektdaten.h"

class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::sales::outside::forms {

// The page "Logikal" of inquiries, offers and orders: the document's price classes for the
// construction program ("Preisklassen", buffered and saved with the document) and the project
// data tree ("Projektdaten") whose nodes run the program's objects.
class LogikalPanel : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    LogikalPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;

    QTabWidget* seiten() const { return seiten_; }
    QTabBar* status() const { return status_; }
    ui::BaseGrid* preisklassen() const { return grid_; }
    QTreeWidget* baum() const { return baum_; }
    // The tree built again from the project information, its expanded nodes kept.
    void baumAufbauen();
    // `openlogikalprogdata` on the current node.
    void ausfuehren(const QString& modus);
    // The tab's rows of the document (status 1, 2 or 3).
    void statusZeigen(int status);
    void ersetzen();

private:
    void knotenAusBaum(std::vector<ProjektKnoten>& knoten, QTreeWidgetItem* eltern) const;

    sales::forms::BelegSeitenKontext& kontext_;
    QTabWidget* seiten_ = nullptr;
    QTabBar* status_ = nullptr;
    ui::BaseGrid* grid_ = nullptr;
    QTreeWidget* baum_ = nullptr;
    std::vector<LogiPosition> logiPos_;  // `curLogiPos`
};

}  // namespace mivo::sales::outside::forms
