#include "frame/forms/TenantChoiceDialog.h"

#include "frame/forms/DialogFlags.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace mivo::frame {

QString tenantCaption(const QString& entry) {
    const int point = entry.lastIndexOf(QLatin1Char('.'));
    if (point < 0)
        return {};
    QString caption = entry.mid(point + 1).trimmed().toLower();
    bool wordStart = true;
    for (QChar& c : caption) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = c.isSpace();
    }
    return caption;
}

TenantChoiceDialog::TenantChoiceDialog(const QStringList& tenants, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("datenauswahl"));
    removeCloseBox(this);
    setWindowTitle(QStringLiteral("Mandant auswählen"));
    setModal(true);
    list_->setObjectName(QStringLiteral("liste"));
    for (const QString& entry : tenants) {
        const QString caption = tenantCaption(entry);
        if (caption.isEmpty())
            continue;
        auto* item = new QListWidgetItem(caption, list_);
        item->setData(Qt::UserRole, entry);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = addButton(buttons, QStringLiteral("OK"), "ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

std::optional<QString> TenantChoiceDialog::chosen() const {
    const QListWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected())
        return std::nullopt;
    return item->data(Qt::UserRole).toString();
}

std::optional<QString> datenauswahl(const QStringList& tenants, QWidget* parent) {
    TenantChoiceDialog dialog(tenants, parent);
    dialog.exec();
    return dialog.chosen();
}

}  // namespace mivo::frame
