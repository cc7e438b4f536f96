#pragma once

#include <QDialog>

class QSpinBox;
class QTableWidget;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseComboText;
}

namespace mivo::articles {

// The picker `materials`: materials with quantities in the caller's session. OK leaves the
// cursor "materials" (menge, material, nmatid) open as the user left it; "Abbrechen" or closing
// the window closes it, so that the caller finds none.
class MaterialsAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit MaterialsAuswahl(db::DataSession& session, QWidget* parent = nullptr);

    void hinzufuegen();
    void loeschen();
    void materialGewaehlt();
    void mengeGeaendert(int menge);
    void done(int result) override;

    QTableWidget* liste = nullptr;
    ui::BaseComboText* material = nullptr;  // materials (type 61) by `mat_cbez`, bound to `nmatid`
    QSpinBox* menge = nullptr;

private:
    void anzeigen();
    db::DataSession& session_;
};

}  // namespace mivo::articles
