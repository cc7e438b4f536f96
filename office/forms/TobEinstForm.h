#pragma once

#include "office/forms/TobDienste.h"
#include "ui/base/StandardForm.h"

class QLineEdit;
class QTabWidget;

namespace mivo::office::forms {

// The archive folders linked to one address: mail server folders, the archive's folder and a local
// folder of saved messages. OK saves the links and opens the browser again.
class TobEinstForm : public ui::StandardForm {
    Q_OBJECT
public:
    TobEinstForm(const ui::FormSetup& setup, qint64 adrid, TobDienste dienste, QWidget* parent = nullptr);

    qint64 adrid() const { return adrid_; }
    void anzeigen();       // the three boxes from the links
    void seiteAktiviert(int seite);
    void serverWaehlen();  // "..." of the first page: the picker in mode 1
    void archivWaehlen();  // "..." of the second page
    void ablageWaehlen();  // "..." of the third page
    bool ok();             // false when saving failed (the form stays)

    QTabWidget* seiten() const { return seiten_; }
    QLineEdit* serverBox() const { return server_; }
    QLineEdit* archivBox() const { return archiv_; }
    QLineEdit* ablageBox() const { return ablage_; }
    QLineEdit* loginBox() const { return login_; }
    QLineEdit* archivLoginBox() const { return archivLogin_; }
    QLineEdit* archivNameBox() const { return archivName_; }

    void reject() override;

private:
    qint64 adrid_;
    TobDienste d_;
    QTabWidget* seiten_;
    QLineEdit* server_;
    QLineEdit* login_;
    QLineEdit* archiv_;
    QLineEdit* archivLogin_;
    QLineEdit* archivName_;
    QLineEdit* ablage_;
};

}  // namespace mivo::office::forms
