/*
 * Builds the address's FTP page and keeps its controls in step with two cursors, the address table
 * and zorder_settings. Plain fields go through the form's binder, while the password is handled by
 * hand because the cursor holds it sealed: edits are sealed on the way in, and auffrischen opens
 * the stored value on the way out. The constructor sets up zorder_settings before auffrischen
 * looks for the address's row in it.
 */
#include "masters/forms/AdrFtp.h"

#include "frame/data/RecordAccess.h"
#include "masters/AdresseFormStand.h"
#include "masters/FtpPasswort.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseTextBox.h"

#include <QFormLayout>
#include <QLineEdit>

namespace mivo::masters {

namespace A = mivo::fields::adresse;
namespace Z = mivo::fields::zorder_settings;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

}  // namespace

AdrFtp::AdrFtp(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Ftp1"));
    frame::use_table(form_.session(), n(Z::kTable), n(Z::kTable), n(Z::zos_nadrid), stand_.nadrid);
    auto* layout = new QFormLayout(this);
    auto feld = [&](const char* label, const QString& alias, const char* name, int width) {
        auto* box = new ui::BaseTextBox(this);
        box->setObjectName(n(name));
        box->setMaxLength(width);
        form_.binder().bind(*box, alias, n(name));
        layout->addRow(QString::fromUtf8(label), box);
    };
    const QString adr = n(A::kTable);
    feld("FTP-Server:", adr, A::adr_cftpserv, 30);
    feld("FTP-User:", adr, A::adr_cftpuser, 30);
    passwort = new QLineEdit(this);
    passwort->setObjectName(n(A::adr_cftppwd));
    passwort->setEchoMode(QLineEdit::Password);
    passwort->setMaxLength(kFtpPasswortMax);
    layout->addRow(QStringLiteral("FTP-Passwort:"), passwort);
    // textEdited fires for user edits only, so the setText in auffrischen does not seal the
    // password and write it back. Without a current address row the edit stays in the box.
    connect(passwort, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (db::Cursor* c = form_.session().cursor(n(A::kTable)); c && !c->eof() && !c->bof())
            c->setValue(n(A::adr_cftppwd), db::Value(ftpPasswortVersiegeln(text)));
    });
    feld("FTP-Verzeichnis:", adr, A::adr_cftpdir, 40);
    feld("FTP-Export:", adr, A::adr_cftpexdir, 30);
    feld("Archiv-Verzeichnis:", adr, A::adr_carchivdir, 120);
    feld("Import-Export:", adr, A::adr_cinterdir, 150);
    feld("AdressNr beim Kunden:", n(Z::kTable), Z::zos_cadr, 20);
    feld("Ablage für Zeichnungen:", n(Z::kTable), Z::zos_czgnrablage, 150);
}

void AdrFtp::auffrischen() {
    db::Cursor* z = form_.session().cursor(n(Z::kTable));
    // locate leaves the cursor on the address's row if there is one. Otherwise a new row gets the
    // address id, so the next visit finds it and adds no second one.
    if (z && !z->locate([&](const db::Cursor& k) { return k.value(n(Z::zos_nadrid)).toInt() == stand_.nadrid; })) {
        frame::neuer_datensatz(form_.session(), n(Z::kTable), n(Z::zos_nid));
        z->setValue(n(Z::zos_nadrid), db::Value(stand_.nadrid));
    }
    if (const db::Cursor* c = form_.session().cursor(n(A::kTable)); c && !c->eof() && !c->bof())
        passwort->setText(ftpPasswortOeffnen(c->value(n(A::adr_cftppwd)).toString()));
    // Last, so that the bound boxes show the row just found or created.
    form_.binder().refresh();
}

}  // namespace mivo::masters
