/*
 * Lets the user edit a list of files in a modal dialog that works on a one-row cursor of its own.
 * The constructor puts the list into that cursor and binds the attachment control to it, and
 * liste() reads it back. anhaenge() wraps the whole course: open, run, fetch the result, close the
 * cursor.
 */
#include "office/forms/AnhaengeDialog.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseAnhang.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {
const QString kAlias = QStringLiteral("anhaenge");
const QString kFeld = QStringLiteral("anhang");
}  // namespace

AnhaengeDialog::AnhaengeDialog(const ui::FormSetup& setup, const QString& liste, const QString& folder, QWidget* parent)
    : ui::StandardForm(setup, parent) {
    setWindowTitle(QStringLiteral("Anhänge"));
    setModal(true);
    db::FieldMeta feld;
    feld.name = kFeld;
    feld.type = db::FieldType::Memo;
    // The cursor needs its row before the control is bound to it, as the list lives in that row's
    // memo field.
    db::Cursor& c = session().createCursor(kAlias, {feld});
    c.append();
    c.setValue(kFeld, db::Value::memo(liste));
    anhang_ = new ui::BaseAnhang(*this, this);
    if (!folder.isEmpty())
        anhang_->setFolder(folder);
    anhang_->setControlSource(kAlias + u'.' + kFeld);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &AnhaengeDialog::ok);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &AnhaengeDialog::abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(anhang_, 1);
    layout->addWidget(knoepfe);
    resize(560, 360);
}

// The cast is needed because session() is not usable on a const object here; without the cursor
// the list is empty.
QString AnhaengeDialog::liste() const {
    db::Cursor* c = const_cast<AnhaengeDialog*>(this)->session().cursor(kAlias);
    return c ? c->value(kFeld).toString() : QString();
}

void AnhaengeDialog::ok() {
    labort_ = false;
    finish(QDialog::Accepted);
}

void AnhaengeDialog::abbrechen() {
    labort_ = true;
    finish(QDialog::Rejected);
}

std::optional<QString> anhaenge(const QString& liste, const QString& folder, db::DataSession* callerSession, QWidget* parent) {
    ui::FormSetup setup;
    setup.sharedSession = callerSession;
    setup.formName = QStringLiteral("anhaenge");
    std::optional<QString> out;
    {
        // The block ends the dialog, and with it the bound control, before the cursor is closed
        // below. The list must be fetched inside it.
        AnhaengeDialog dialog(setup, liste, folder, parent);
        dialog.exec();
        // labort_ starts as true and only ok() clears it, so a dialog that ends in another way
        // gives nullopt.
        if (!dialog.labort())
            out = dialog.liste();
    }
    // The working list is the dialog's own, also in the caller's session.
    if (callerSession)
        callerSession->close(kAlias);
    return out;
}

}  // namespace mivo::office::forms
