/*
 * Shows the fields of one entry as grid rows and carries each edit to CustomFields. anzeigen()
 * loads the definitions of a folder and builds an editor per row; an editor's signal goes to
 * edited(), which has the value checked and then written to the form's buffer. Choosing a folder
 * in the tree runs anzeigen() again with its id. While the widget itself fills the tree or the
 * grid, or resets a refused combo box, filling_ is set and the signals this raises are ignored.
 * `ckey` has to be set before the first anzeigen().
 */
#include "ui/base/Zusatzfelder.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTreeView.h"
#include "ui/base/StandardForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::ui {

namespace {
// Built on first use, so the order in which the program's static objects are built does not
// matter. One opener serves all Zusatzfelder widgets.
std::function<void(int)>& definitionOpener() {
    static std::function<void(int)> opener;
    return opener;
}
}  // namespace

void Zusatzfelder::setDefinitionOpener(std::function<void(int)> opener) { definitionOpener() = std::move(opener); }

namespace {
const hooks::Declaration kHooks("ui::Zusatzfelder", {{"definitionOpener", [] { return static_cast<bool>(definitionOpener()); }}});
}  // namespace

Zusatzfelder::Zusatzfelder(StandardForm& form, int ntype, const QString& cfield, qint64 nid, RightsCheck rights,
                           QWidget* parent)
    : QWidget(parent), form_(form), ntype_(ntype), fields_(form.session(), ntype, cfield, nid, std::move(rights)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    tree_ = new BaseTreeView(this);
    tree_->setHeaderHidden(true);
    tree_->hide();  // shown once a folder root is known
    row->addWidget(tree_);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !filling_)
            anzeigen(item->data(0, Qt::UserRole + 1).toLongLong());
    });
    grid_ = new QTableWidget(0, 2, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Feld"), QStringLiteral("Wert")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    row->addWidget(grid_, 1);
    buttons_ = new QHBoxLayout;
    layout->addLayout(buttons_);
    newButton_ = new BaseButton(QStringLiteral("Neuer Eintrag"), this);
    buttons_->addWidget(newButton_);
    buttons_->addStretch(1);
    connect(newButton_, &QAbstractButton::clicked, this, &Zusatzfelder::neuerEintrag);
}

void Zusatzfelder::setLauftrag(bool on, const QString& positionAlias) {
    namespace F = mivo::fields;
    lauftrag_ = on;
    // Types other than 120 and 121 have no column for the mark and take the same way out as `on` =
    // false; lauftrag_ still keeps what was asked for.
    const char* field = ntype_ == 120 ? F::auftragdetail::adt_ltd : ntype_ == 121 ? F::auftragdetail::adt_lzf : nullptr;
    if (!on || !field) {
        if (print_)
            print_->hide();
        return;
    }
    if (!print_) {
        print_ = new BaseCheckBox(QStringLiteral("Drucken"), this);
        print_->setObjectName(QStringLiteral("drucken"));
        buttons_->addWidget(print_);
    }
    form_.binder().bind(*print_, positionAlias, QString::fromLatin1(field));
    print_->show();
}

// Row r of the grid belongs to defs_[r]; a field outside the folder on show has no row and gives
// null.
QWidget* Zusatzfelder::editorOf(qint64 fieldId) const {
    for (int r = 0; r < int(defs_.size()); ++r)
        if (defs_[std::size_t(r)].id == fieldId)
            return grid_->cellWidget(r, 1);
    return nullptr;
}

void Zusatzfelder::fillTree() {
    // Set before the test of `ckey`: with an empty key the tree stays hidden, and filling it is
    // not tried again later.
    treeFilled_ = true;
    tree_->clearNodes();
    if (ckey.isEmpty())
        return;
    QTreeWidgetItem* root = tree_->addNode(QString(), ckey, {QStringLiteral("Alle")}, 0);
    // A folder may come before its parent: place what can be placed until nothing moves.
    std::vector<FolderNode> pending = fields_.folders(ckey);
    // Take folders C (below B) and B (below the root), in this order: the first pass places B and
    // keeps C, the second places C. A pass that places nothing ends the loop, and what is left
    // stays out of the tree.
    while (!pending.empty()) {
        std::vector<FolderNode> later;
        for (const FolderNode& n : pending)
            if (!tree_->addNode(n.parentKey, n.key, {n.text}, n.id) && !tree_->node(n.key))
                later.push_back(n);
        if (later.size() == pending.size())
            break;
        pending.swap(later);
    }
    tree_->expandAll();
    tree_->setCurrentItem(root);
    tree_->show();
}

void Zusatzfelder::anzeigen(qint64 folderId) {
    filling_ = true;
    if (!treeFilled_)
        fillTree();
    defs_ = fields_.definitions(folderId);
    grid_->setRowCount(int(defs_.size()));
    for (int r = 0; r < int(defs_.size()); ++r) {
        // A copy, which the editors' lambdas copy in turn: the next call replaces defs_.
        const CustomFieldDef def = defs_[std::size_t(r)];
        auto* caption = new QTableWidgetItem(def.caption);
        caption->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(r, 0, caption);
        const QString value = fields_.value(def.id);
        QWidget* editor = nullptr;
        switch (def.kind) {
        case FieldKind::Check: {
            auto* box = new QCheckBox(grid_);
            // typedCopies takes an empty text for true, so a field without a value is tested first
            // and shows unchecked.
            box->setChecked(!value.isEmpty() && typedCopies(value).logical);
            connect(box, &QCheckBox::toggled, this,
                    [this, def](bool on) { edited(def, on ? QStringLiteral(".T.") : QStringLiteral(".F.")); });
            editor = box;
            break;
        }
        case FieldKind::Choice: {
            auto* combo = new QComboBox(grid_);
            combo->addItems(def.choices);
            combo->setEditable(!def.restricted);
            // A restricted combo box takes no free text: a stored value that is not among the
            // choices leaves the blank first entry selected. The signal is connected only
            // afterwards, so the stored value stays until the user picks another.
            combo->setCurrentText(value);
            connect(combo, &QComboBox::currentTextChanged, this, [this, def](const QString& t) { edited(def, t); });
            editor = combo;
            break;
        }
        default: {
            auto* line = new QLineEdit(value, grid_);
            if (def.kind == FieldKind::Date)
                line->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
            connect(line, &QLineEdit::editingFinished, this, [this, def, line] { edited(def, line->text()); });
            editor = line;
        }
        }
        grid_->setCellWidget(r, 1, editor);
    }
    filling_ = false;
}

void Zusatzfelder::edited(const CustomFieldDef& def, const QString& text) {
    if (filling_)
        return;
    if (!fields_.setValue(def, text)) {
        // Only a combo box has to go back to its old value: setValue refuses nothing but a choice
        // outside a restricted list. filling_ keeps the reset from being taken for another edit.
        filling_ = true;
        if (auto* combo = qobject_cast<QComboBox*>(editorOf(def.id)))
            combo->setCurrentText(fields_.value(def.id));
        filling_ = false;
        return;
    }
    fields_.speichern();
}

void Zusatzfelder::neuerEintrag() {
    if (!fields_.mayCreateDefinition()) {
        frame::basemsgbox(QStringLiteral("Sie haben hierfür keine Berechtigung"), frame::IconExclamation,
                          QStringLiteral("Keine Berechtigung"));
        return;
    }
    if (!definitionOpener()) {
        frame::nichtVerfuegbar("definitionOpener", QStringLiteral("Die Bearbeitung der Zusatzfelder ist nicht verfügbar."),
                               frame::IconInformation, QStringLiteral("Nicht verfügbar"));
        return;
    }
    definitionOpener()(ntype_);
    anzeigen();
}

}  // namespace mivo::ui
