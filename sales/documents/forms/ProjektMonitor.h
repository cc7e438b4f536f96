#pragma once

#include "sales/documents/forms/BelegPanels.h"

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::sales::forms {

// The project monitor `projectscreen` beside the sales document form: the document's project
// as one tree, the kinds with their documents and each document's positions. A double click
// opens a document or position within the user's rights. The tree is built on the first
// showing and again only by "Aktualisieren".
class ProjektMonitor : public BelegSeite {
    Q_OBJECT
public:
    static constexpr int kBreite = 260;
    // Item data: the node's number (document id, minus the position id, 0 for a kind) and the
    // kind of its document.
    static constexpr int kDaten = 0x0100;  // Qt::UserRole
    static constexpr int kArt = kDaten + 1;

    ProjektMonitor(BelegSeitenKontext& kontext, QWidget* parent = nullptr);

    // The first showing takes the form's document and builds the tree.
    void aktivieren(bool erstes) override;

    // `createtreeview`: the tree anew for `naufid`; false and the tree unchanged when it is 0.
    bool baumAufbauen();
    // `expandnodes`: every node unfolded or folded; the first node ends up selected and shown.
    void alleKnoten(bool aufklappen);
    // The double click on a node: opens within the rights, then folds or unfolds the node.
    void knotenOeffnen(QTreeWidgetItem* item);

    qint64 naufid = 0;
    QTreeWidget* baum() const { return baum_; }
    QLabel* titel() const { return titel_; }
    QToolButton* knopf(const QString& tip) const;

private:
    BelegSeitenKontext& kontext_;
    QLabel* titel_ = nullptr;
    QTreeWidget* baum_ = nullptr;
};

}  // namespace mivo::sales::forms
