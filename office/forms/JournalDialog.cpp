#include "office/forms/JournalDialog.h"

#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace J = mivo::fields::journal;
namespace P = mivo::fields::person;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

JournalDialog::JournalDialog(db::Cursor& journal, bool begruendung, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), journal_(journal) {
    setWindowTitle(QStringLiteral("Journal"));
    setModal(true);
    benutzer_ = new QLineEdit(this);
    benutzer_->setEnabled(false);
    erstellt_ = new QLineEdit(this);
    erstellt_->setEnabled(false);
    hinweis_ = new QPlainTextEdit(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Benutzer"), benutzer_);
    form->addRow(QStringLiteral("Erstellt"), erstellt_);
    form->addRow(QStringLiteral("Hinweistext Statusänderung"), hinweis_);
    if (begruendung) {
        ansprech_ = new QLineEdit(this);
        ansprech_->setMaxLength(30);
        grund_ = new QPlainTextEdit(this);
        form->addRow(QStringLiteral("Ansprechpartner"), ansprech_);
        form->addRow(QStringLiteral("Begründung"), grund_);
    }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &JournalDialog::ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(knoepfe);
    resize(460, begruendung ? 360 : 240);
    refresh();
}

void JournalDialog::refresh() {
    db::Database& database = journal_.session().database();
    const QVariant name = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid),
                                          {journal_.value(n(J::jou_nuser)).toInt()});
    benutzer_->setText(name.toString().trimmed());
    benutzer_->setEnabled(false);
    const QDateTime erstellt = journal_.value(n(J::jou_derst)).toDateTime();
    erstellt_->setText(erstellt.isValid() ? erstellt.toString(frame::appContext().session.dateTimeFormat) : QString());
    hinweis_->setPlainText(journal_.value(n(J::jou_mbem)).toString());
    if (ansprech_) {
        ansprech_->setText(journal_.value(n(J::jou_cansprech)).toString().trimmed());
        grund_->setPlainText(journal_.value(n(J::jou_mtext)).toString());
    }
}

void JournalDialog::ok() {
    journal_.setValue(n(J::jou_mbem), db::Value::memo(hinweis_->toPlainText()));
    if (ansprech_) {
        journal_.setValue(n(J::jou_cansprech), db::Value(ansprech_->text().trimmed()));
        journal_.setValue(n(J::jou_mtext), db::Value::memo(grund_->toPlainText()));
    }
    accept();
}

}  // namespace mivo::office::forms
