#pragma once

#include "purchase/BestellStatus.h"

#include <QGroupBox>
#include <QHash>

namespace mivo::purchase::forms {

class BestellForm;

// The panel "Status" of the purchase document form: the progress marks of the kind under their
// group captions, each with the date and person it stamps (`bestellStatus`).
class BestellStatusPanel : public QGroupBox {
    Q_OBJECT
public:
    BestellStatusPanel(BestellForm& form, int nstatus, QWidget* parent = nullptr);

    // The control of a field, null when the kind does without it.
    QWidget* feld(const char* name) const { return felder_.value(QString::fromUtf8(name)); }
    // The group box of a caption, null when the kind does without it.
    QGroupBox* gruppe(int index) const { return gruppen_.value(index); }
    int gruppen() const { return int(gruppen_.size()); }

private:
    void geaendert(const StatusFeld& feld);
    void erledigtGeklickt();

    BestellForm& form_;
    int nstatus_ = 0;
    QHash<QString, QWidget*> felder_;
    QList<QGroupBox*> gruppen_;
};

}  // namespace mivo::purchase::forms
