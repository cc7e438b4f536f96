#include "frame/forms/Checkboxen.h"

#include "frame/forms/DialogFlags.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace mivo::frame {

CheckboxenDialog::CheckboxenDialog(const QString& titel, const QStringList& beschriftungen, const QVector<bool>& werte,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("checkboxen"));
    removeCloseBox(this);
    setWindowTitle(titel);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < beschriftungen.size(); ++i) {
        auto* box = new QCheckBox(beschriftungen.at(i), this);
        box->setObjectName(QStringLiteral("check%1").arg(i + 1));
        box->setChecked(werte.value(i, false));
        layout->addWidget(box);
        boxen_ << box;
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = addButton(buttons, QStringLiteral("OK"), "ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    addButton(buttons, QStringLiteral("Abbrechen"), "abbrechen", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QVector<bool> CheckboxenDialog::werte() const {
    QVector<bool> w;
    for (const QCheckBox* box : boxen_)
        w << box->isChecked();
    return w;
}

void checkboxen(const QString& titel, const QStringList& beschriftungen, QVector<bool>& werte, bool& labort,
                QWidget* parent) {
    CheckboxenDialog dialog(titel, beschriftungen, werte, parent);
    if (dialog.exec() != QDialog::Accepted) {
        labort = true;
        return;
    }
    werte = dialog.werte();
    labort = false;
}

}  // namespace mivo::frame
