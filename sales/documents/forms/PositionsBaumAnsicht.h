#pragma once

#include <QTreeView>

namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::forms {

// The position tree of the page "Daten": positions and groups of the document over its model.
class PositionsBaumAnsicht : public QTreeView {
    Q_OBJECT
public:
    explicit PositionsBaumAnsicht(SalesDocument& doc, QWidget* parent = nullptr);

    // `pos_aktualisieren`: rebuilds the tree of the current document, keeping the expanded
    // groups and the selection; false for a new document not stored yet.
    bool aktualisieren();

private:
    SalesDocument& doc_;
};

}  // namespace mivo::sales::forms
