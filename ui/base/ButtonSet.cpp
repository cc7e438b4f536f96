/*
 * Lays out ten buttons in a row and reports their clicks through one triggered signal carrying the
 * button's index. That index doubles as the Action value, so the receiver decides what a click
 * does; add and edit mode change just a flag and a caption here.
 */
#include "ui/base/ButtonSet.h"

#include "ui/base/BaseButton.h"

#include <QHBoxLayout>

namespace mivo::ui {

ButtonSet::ButtonSet(QWidget* parent) : QWidget(parent) {
    struct Spec {
        const char* name;
        const char* text;
        const char* tip;
    };
    // The order must match the Action enum, because the row number becomes both the index into
    // buttons_ and the argument of triggered: "cmdAdd" is row 6, and so is Add.
    static const Spec specs[10] = {
        {"cmdFirst", "|<", "Erster Datensatz"},   {"cmdPrevious", "<", "Vorheriger Datensatz"},
        {"cmdNext", ">", "Nächster Datensatz"},   {"cmdLast", ">|", "Letzter Datensatz"},
        {"cmdFind", "Suchen", "Datensatz suchen"}, {"cmdPrint", "Drucken", "Drucken"},
        {"cmdAdd", "Neu", "Neuer Datensatz"},      {"cmdEdit", "Bearbeiten", "Datensatz bearbeiten"},
        {"cmdDelete", "Löschen", "Datensatz löschen"}, {"cmdExit", "Beenden", "Formular schließen"},
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 10; ++i) {
        buttons_[i] = new BaseButton(QString::fromUtf8(specs[i].text), this);
        buttons_[i]->setObjectName(QString::fromLatin1(specs[i].name));
        buttons_[i]->setToolTip(QString::fromUtf8(specs[i].tip));
        layout->addWidget(buttons_[i]);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { emit triggered(i); });
    }
    // setallprop(false) skips this button, so the form can still be closed while the rest of the
    // bar is disabled.
    buttons_[Exit]->setAlwaysEnabled(true);
}

void ButtonSet::setAddMode(bool on) {
    addmode_ = on;
    buttons_[Add]->setText(on ? QStringLiteral("Speichern") : QStringLiteral("Neu"));
}

void ButtonSet::setEditMode(bool on) {
    editmode_ = on;
    buttons_[Edit]->setText(on ? QStringLiteral("Verwerfen") : QStringLiteral("Bearbeiten"));
}

void ButtonSet::setallprop(bool enabled, bool visible) {
    for (BaseButton* b : buttons_) {
        b->setEnabled(enabled || b->alwaysEnabled());
        b->setVisibleIfDifferent(visible);
    }
}

}  // namespace mivo::ui
