/*
 * Asks for a file name and a format, translating between the combo box's index from 0 and the
 * callers' format position from 1. Since reject() does nothing, Escape leaves the dialog open and
 * OK accepts it; answer() reads the fields directly.
 */
#include "frame/forms/FileNameDialog.h"

#include "frame/forms/DialogFlags.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::frame {

FileNameDialog::FileNameDialog(const FileNameRequest& request, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(request.defaultName, this)),
      format_(new QComboBox(this)) {
    setObjectName(QStringLiteral("input2"));
    setWindowTitle(request.caption);
    name_->setObjectName(QStringLiteral("eingabe"));
    format_->setObjectName(QStringLiteral("format"));
    format_->addItems(fileFormats());
    const int position = request.formatPosition;
    // Needs the items added above, as the range check uses their count: with three formats,
    // position 2 selects index 1, while 0 or 4 falls back to index 0.
    format_->setCurrentIndex(position >= 1 && position <= format_->count() ? position - 1 : 0);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = addButton(buttons, QStringLiteral("OK"), "ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* form = new QFormLayout;
    form->addRow(new QLabel(request.prompt, this));
    form->addRow(name_);
    form->addRow(QStringLiteral("Dateiformat:"), format_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

FileNameAnswer FileNameDialog::answer() const {
    // A name made up of blanks comes back empty.
    return {name_->text().trimmed(), format_->currentIndex() + 1};
}

}  // namespace mivo::frame
