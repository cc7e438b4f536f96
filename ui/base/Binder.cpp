#include "ui/base/Binder.h"

#include "ui/base/BaseGrid.h"
#include "ui/base/BoundControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace mivo::ui {

void Binder::bind(BoundControl& control, const QString& alias, const QString& field) {
    control.bind(session_, alias, field);
    auto* w = dynamic_cast<QWidget*>(&control);
    bool known = false;
    for (const auto& [widget, c] : controls_)
        known = known || c == &control;
    if (!known)
        controls_.emplace_back(QPointer<QWidget>(w), &control);
    control.refreshFromCursor();
}

void Binder::refresh() {
    for (BoundControl* c : controls())
        c->refreshFromCursor();
}

std::vector<BoundControl*> Binder::controls() const {
    std::vector<BoundControl*> out;
    for (const auto& [widget, c] : controls_)
        if (widget)
            out.push_back(c);
    return out;
}

void reinitReadOnly(QWidget* root, bool readOnly) {
    if (!root)
        return;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->property("lAlwaysEnabled").toBool())
            continue;
        if (auto* b = dynamic_cast<BoundControl*>(w)) {
            if (!b->alwaysEnabled)
                b->applyReadOnly(readOnly);
            continue;
        }
        if (w->property("readOnlyHandled").toBool())
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(e->parentWidget()))
                e->setReadOnly(readOnly);
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->setReadOnly(readOnly);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            p->setReadOnly(readOnly);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setEnabled(!readOnly);
        } else if (auto* g = qobject_cast<BaseGrid*>(w)) {
            g->setReadOnly(readOnly);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            v->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : QAbstractItemView::DoubleClicked |
                                                                                   QAbstractItemView::EditKeyPressed |
                                                                                   QAbstractItemView::AnyKeyPressed);
        } else if (auto* a = qobject_cast<QAbstractButton*>(w)) {
            if (a->isCheckable())
                a->setEnabled(!readOnly);
        }
    }
}

}  // namespace mivo::ui
