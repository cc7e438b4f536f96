#include "frame/forms/UbereichDialog.h"

#include "frame/forms/DialogFlags.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::frame {

UbereichDialog::UbereichDialog(db::Database& db, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ubereich"));
    setWindowTitle(QStringLiteral("Unternehmensbereich"));
    setModal(true);
    removeCloseBox(this, true);  // no way out but OK
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    units_ = new QComboBox(this);
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", mivo::fields::werk::wer_nid,
                                      mivo::fields::werk::wer_cbez, mivo::fields::werk::kTable,
                                      mivo::fields::werk::wer_nid)
                              .arg(db.falseLiteral()));
    while (q.next())
        units_->addItem(q.value(1).toString().trimmed(), q.value(0));
    units_->setCurrentIndex(units_->count() ? 0 : -1);
    form->addRow(QStringLiteral("Unternehmensbereich"), units_);
    layout->addLayout(form);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int UbereichDialog::nbereich() const { return units_->currentIndex() >= 0 ? units_->currentData().toInt() : 0; }

int ubereich(db::Database& db, QWidget* parent) {
    UbereichDialog dialog(db, parent);
    dialog.exec();
    return dialog.nbereich();
}

}  // namespace mivo::frame
