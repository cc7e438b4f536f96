#pragma once

#include "ui/base/entryparts/CustomFields.h"

#include <QWidget>
#include <functional>
#include <memory>

class QHBoxLayout;
class QTableWidget;

namespace mivo::ui {

class BaseButton;
class BaseCheckBox;
class BaseTreeView;
class StandardForm;

// The custom fields of one entry as a grid "Feld" / "Wert", one editor per field kind. Every
// accepted value goes into the form's buffer at once; the form's OK saves it.
class Zusatzfelder : public QWidget {
    Q_OBJECT
public:
    Zusatzfelder(StandardForm& form, int ntype, const QString& cfield, qint64 nid,
                 RightsCheck rights = loggedInUserRights(), QWidget* parent = nullptr);

    QString ckey;  // registry key of the type's folder root ("Z2", "Z3")
    // The definition form of custom fields (a later subsystem registers it).
    static void setDefinitionOpener(std::function<void(int type)> opener);

    // Lists the definitions of a folder (0 = all) and, once, the folder tree below `ckey` with
    // its root "Alle".
    void anzeigen(qint64 folderId = 0);
    void Clear() { fields_.clear(); }
    bool speichern() { return fields_.speichern(); }
    void neuerEintrag();
    // The owner is a sales position: the mark "Drucken" shows, bound to `adt_ltd` of the
    // position (type 120) or `adt_lzf` (type 121); other types have no mark.
    void setLauftrag(bool on, const QString& positionAlias = QStringLiteral("auftragdetail"));
    bool lauftrag() const { return lauftrag_; }
    BaseCheckBox* printMark() const { return print_; }

    CustomFields& fields() { return fields_; }
    QTableWidget* grid() const { return grid_; }
    BaseTreeView* tree() const { return tree_; }
    // The editor of a field's value (tests and the form's own code).
    QWidget* editorOf(qint64 fieldId) const;

private:
    void edited(const CustomFieldDef& def, const QString& text);
    void fillTree();

    StandardForm& form_;
    int ntype_;
    bool lauftrag_ = false;
    BaseCheckBox* print_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    CustomFields fields_;
    std::vector<CustomFieldDef> defs_;
    QTableWidget* grid_;
    BaseTreeView* tree_;
    bool treeFilled_ = false;
    BaseButton* newButton_;
    bool filling_ = false;
};

}  // namespace mivo::ui
