#pragma once

#include <QTreeView>

#include <functional>

namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::forms {

class PositionsBaumModell;

// The position tree of the page "Daten": positions and groups of the document over its model.
// Several rows can be selected; the tree takes no stop in the tab order.
class PositionsBaumAnsicht : public QTreeView {
    Q_OBJECT
public:
    explicit PositionsBaumAnsicht(SalesDocument& doc, QWidget* parent = nullptr);

    // `pos_aktualisieren`: rebuilds the tree of the current document, keeping the expanded
    // groups and the selection; false for a new document not stored yet.
    bool aktualisieren();

    // The form's save, run before a double click opens an editor.
    std::function<bool()> speichern;

    PositionsBaumModell& modell() { return *modell_; }
    // `tree_lostfocus`: hands the selected node numbers to the document (also on focus loss).
    void auswahlUebergeben();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // Right click: the construction-program menu over the selected positions with such data.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void spaltenbreiteGeaendert(int spalte, int breite);
    void auswaehlen(const QModelIndex& index);
    void doppelklick(const QModelIndex& index);
    void spaltenbreitenAnwenden();

    SalesDocument& doc_;
    PositionsBaumModell* modell_;
    bool lnocolumnwidthsave_ = false;
};

}  // namespace mivo::sales::forms
