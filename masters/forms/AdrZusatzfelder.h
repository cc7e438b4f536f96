#pragma once

#include "masters/forms/AdrSeitenInhalt.h"
#include "ui/base/entryparts/CustomFields.h"

#include <QHash>
#include <vector>

class QTableWidget;

namespace mivo::ui {
class BaseTreeView;
}

namespace mivo::masters {

// "Zusatzfelder": the custom fields of addresses (type 20). The values live in the form's
// cursor "curfelder" (column "wert") until the form's save writes them into kdfelder; the
// definitions, choice lists and folders come from ui::CustomFields.
class AdrZusatzfelder : public AdrSeitenInhalt {
    Q_OBJECT
public:
    static constexpr int kTyp = 20;
    AdrZusatzfelder(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;

    QTableWidget* grid1 = nullptr;
    ui::BaseTreeView* OleTree = nullptr;
    // The value editor of a field (null when the field is not listed).
    QWidget* editorVon(qint64 felid) const;
    // Takes a typed value into "curfelder"; a refused value gives its message and false.
    bool wertSetzen(qint64 felid, const QString& text);

private:
    void felderLesen();
    void gridAufbauen();
    void baumAufbauen();
    void ordnerZeigen(qint64 katid);

    AdresseForm& form_;
    AdresseFormStand& stand_;
    ui::CustomFields felder_;
    std::vector<ui::CustomFieldDef> defs_;
    QHash<qint64, int> zeileVon_;  // field id -> row of "curfelder"
    bool fuellen_ = false;
};

}  // namespace mivo::masters
