#pragma once

#include "ui/base/BaseTreeView.h"

namespace mivo::ui {
class StandardForm2;
}

namespace mivo::production::forms {

// The tree of work steps on the workplace and capacity-group forms: a tick assigns the step to
// the form's record (`feld` = `eigene`), an untick frees it; the steps' rows lie in the form's
// buffer and go with its OK.
class Schrittbaum : public ui::BaseTreeView {
    Q_OBJECT
public:
    // `frage`: the question before a step assigned elsewhere is moved.
    Schrittbaum(ui::StandardForm2& form, QString feld, qint64 eigene, QString frage, QWidget* parent = nullptr);
    void aufbauen();
    // What a tick of the user does; false when refused (the tree then shows what stands).
    bool ankreuzen(const QString& key, bool haken);

    static const QString kAlias;

private:
    void geaendert(QTreeWidgetItem* item, int column);

    ui::StandardForm2& form_;
    QString feld_;
    qint64 eigene_;
    QString frage_;
    bool fuellen_ = false;
};

}  // namespace mivo::production::forms
