#include "ui/base/BaseButtContainer.h"

#include <QVBoxLayout>

namespace mivo::ui {

BaseButton2::BaseButton2(const QString& text, const QIcon& image, QWidget* parent) : QToolButton(parent) {
    setText(text);
    setIcon(image);
    setCheckable(true);
    setAutoExclusive(false);
    setToolButtonStyle(image.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

BaseButtContainer::BaseButtContainer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
}

BaseButton2* BaseButtContainer::addItem(const QString& text, const QIcon& image) {
    auto* b = new BaseButton2(text, image, this);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->count() - 1, b);
    const int index = count();
    items_.push_back(b);
    connect(b, &QToolButton::clicked, this, [this, index] {
        setSelectedItem(index);
        emit itemclick(index);
    });
    return b;
}

void BaseButtContainer::setSelectedItem(int index) {
    selected_ = index >= 0 && index < count() ? index : -1;
    for (int i = 0; i < count(); ++i)
        items_[std::size_t(i)]->setChecked(i == selected_);
}

}  // namespace mivo::ui
