#include "frame/forms/UserauswahlDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::frame {

namespace {
constexpr int kTagRole = Qt::UserRole;

void addItems(QTreeWidgetItem* parent, QTreeWidget* tree, const QVector<UserNode>& nodes, bool checkable) {
    for (const UserNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.text);
        item->setData(0, kTagRole, n.tag);
        if (checkable)
            item->setCheckState(0, n.checked ? Qt::Checked : Qt::Unchecked);
        addItems(item, tree, n.children, checkable);
        if (n.tag.isEmpty())
            item->setExpanded(true);
    }
}

const UserNode* findByTag(const QVector<UserNode>& nodes, const QString& tag) {
    for (const UserNode& n : nodes) {
        if (n.tag == tag && !tag.isEmpty())
            return &n;
        if (const UserNode* c = findByTag(n.children, tag))
            return c;
    }
    return nullptr;
}
}  // namespace

UserauswahlDialog::UserauswahlDialog(QVector<UserNode> roots, UserauswahlRequest request, QWidget* parent)
    : QDialog(parent), roots_(std::move(roots)), request_(std::move(request)) {
    setObjectName(QStringLiteral("userauswahl"));
    setWindowTitle(QStringLiteral("Benutzerauswahl"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    addItems(nullptr, tree_, roots_, request_.multiple);
    layout->addWidget(tree_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &UserauswahlDialog::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &UserauswahlDialog::ok);
}

void UserauswahlDialog::syncChecks(QTreeWidgetItem* item, UserNode& node) {
    node.checked = item->checkState(0) == Qt::Checked;
    for (int i = 0; i < item->childCount() && i < node.children.size(); ++i)
        syncChecks(item->child(i), node.children[i]);
}

void UserauswahlDialog::ok() {
    if (request_.multiple)
        for (int i = 0; i < tree_->topLevelItemCount() && i < roots_.size(); ++i)
            syncChecks(tree_->topLevelItem(i), roots_[i]);
    const QTreeWidgetItem* current = tree_->currentItem();
    const UserNode* selected = current ? findByTag(roots_, current->data(0, kTagRole).toString()) : nullptr;
    answer_ = userauswahlAnswer(roots_, selected, request_);
    accept();
}

std::optional<UserauswahlAnswer> userauswahl(db::Database& db, const UserauswahlRequest& request, QWidget* parent) {
    auto roots = buildUserTree(db, request, appContext().user);
    if (!roots)
        return std::nullopt;
    UserauswahlDialog dialog(std::move(*roots), request, parent);
    dialog.exec();
    return dialog.answer();
}

}  // namespace mivo::frame
