#pragma once

#include "sales/print/forms/DruckDialog.h"
#include "purchase/commands/Befehlsregeln.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseButton;
}
namespace mivo::purchase::forms {
class BestellForm;
}

namespace mivo::purchase::commands::forms {

// What "Drucken" and "Email" hand to the print dialog: the call and the one row of `curerg`
// (made in the form's session). nullopt, after "Nicht verfügbar", for a kind without a type code.
std::optional<sales::print::DruckAufruf> druckAufruf(db::DataSession& session, Befehl befehl);

// The print dialog over the caller's session; the program's is `ausdruck`.
using Druckdialog = std::function<void(db::DataSession& session, const sales::print::DruckAufruf& aufruf)>;
void setDruckdialog(Druckdialog dialog);

// The column of document commands of the purchase document form, both groups, each button
// shown and enabled by the kind and the document's state on every refresh of the form.
class BestellBefehle : public QWidget {
    Q_OBJECT
public:
    explicit BestellBefehle(purchase::forms::BestellForm& form, QWidget* parent = nullptr);

    ui::BaseButton* knopf(Befehl befehl) const;
    void ausfuehren(Befehl befehl);
    void auffrischen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BefehlsLage lage() const;
    // False, after the message, when the buffered document has no position.
    bool positionen(const QString& meldung = QStringLiteral("Keine Positionen"), int symbol = 0);
    void drucken(Befehl befehl);
    void folgebeleg(Befehl befehl);
    void beistellschein();
    void preisvergleich();
    void freigabeGeklickt();
    // "int. Auftrag" and "int. Anfrage": the sales document in the chosen folder, opened in its
    // form; this form closes.
    void internerBeleg(Befehl befehl);
    // Opens the new document of a take-over with the folder value -1 and closes this form.
    void neuenOeffnen(qint64 besid, const QString& ckey);

    purchase::forms::BestellForm& form_;
    std::vector<std::pair<Befehl, ui::BaseButton*>> knoepfe_;
};

}  // namespace mivo::purchase::commands::forms
