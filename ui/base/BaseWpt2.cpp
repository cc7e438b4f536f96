#include "ui/base/BaseWpt2.h"

#include "ui/base/Binder.h"

#include <QVBoxLayout>

namespace mivo::ui {

BaseWpt2::BaseWpt2(QWidget* parent) : QWidget(parent), basewpt1(new RichTextEdit(this)) {
    basewpt1->setObjectName(QStringLiteral("basewpt1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(basewpt1);
    setFocusProxy(basewpt1);
}

void BaseWpt2::setControlSource(Binder& binder, const QString& alias, const QString& field,
                                const QString& htmlField, const QString& plainField) {
    basewpt1->controlSourceHtml = htmlField;
    basewpt1->controlSourcePlain = plainField;
    binder.bind(*basewpt1, alias, field);
}

}  // namespace mivo::ui
