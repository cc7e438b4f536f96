#pragma once

#include "sales/receivables/OffenePosten.h"
#include "sales/receivables/Zahlungskonten.h"
#include "sales/receivables/Zuordnung.h"
#include "ui/base/StandardForm2.h"

#include <QVariant>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseEdit;
class BaseLabel;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::sales {

// "Eingabe Zahlungen": one incoming payment with the list of the invoices and credit notes it
// settles; OK books it (ZahlungBuchen.h), then saves the payment and closes.
class ZahlungForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 65;
    // zahId 0: a new payment of the address; aufid makes that document the target.
    ZahlungForm(const ui::FormSetup& setup, qint64 zahId, qint64 nkat, qint64 adrid, qint64 aufid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // Building the list anew from the stored documents and bookings.
    void listeAufbauen();
    // The picker's answer: text (one id a line) replaces the chosen documents; anything else is a cancel.
    void auswahlUebernehmen(const QVariant& antwort);
    // The picker `auswahl_rechnungen` over the payer's invoices and credit notes.
    void rechnungHinzufuegen();
    void ankreuzen(int zeile, bool an);
    void zeileWaehlen(int zeile);
    void skontoGewaehren();
    void berechnen();
    void zuweisen();
    void nrSuchen(const QString& text);
    void alleRechnungen();
    // "Rechnung", "Auftrag", "Kunde", "Datum" and "gezahlter Betrag" left after a change.
    void rechnungGeaendert();
    void auftragGeaendert();
    void zahlerGeaendert();
    void betragVerlassen();
    // "weitere Abzüge": saves, then the deductions of the payment (`abzuege`, modal) and their sum.
    void abzuegeOeffnen();

    const Zuordnung& zuordnung() const { return zuordnung_; }
    qint64 ziel() const { return ziel_; }
    int aktuelleZeile() const { return zeile_; }

    ui::BaseComboText* kunde = nullptr;
    ui::BaseTextBox* betrag = nullptr;
    ui::BaseTextBox* datum = nullptr;
    ui::BaseTextBox* kontoauszug = nullptr;
    QPushButton* anzeigen = nullptr;
    ui::BaseTextBox* buchungstext = nullptr;
    ui::BaseEdit* bemerkungen = nullptr;
    ui::BaseCheckBox* unberechtigt = nullptr;
    ui::BaseComboText* rechnung = nullptr;
    QPushButton* plus = nullptr;
    ui::BaseComboText* auftrag = nullptr;
    QCheckBox* auswahlAnzeigen = nullptr;
    QPushButton* alle = nullptr;
    QComboBox* bank = nullptr;
    QLineEdit* bankKonto = nullptr;
    QLineEdit* bankBlz = nullptr;
    QLineEdit* bankName = nullptr;
    ui::BaseTextBox* kontoBank = nullptr;
    ui::BaseTextBox* kontoSkonto = nullptr;
    ui::BaseTextBox* kontoAbzuege = nullptr;
    ui::BaseTextBox* kontoDebitor = nullptr;
    QTableWidget* liste = nullptr;
    QLineEdit* buchungsbetrag = nullptr;
    QLineEdit* skonto = nullptr;
    QLineEdit* sonstige = nullptr;
    QPushButton* gewaehren = nullptr;
    QPushButton* berechnenKnopf = nullptr;
    QPushButton* zuweisenKnopf = nullptr;
    QPushButton* weitereAbzuege = nullptr;
    QLineEdit* suchen = nullptr;
    QLabel* suchenLabel = nullptr;
    QLabel* summe = nullptr;
    QLabel* skontoabzug = nullptr;
    QLabel* differenz = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    ui::BaseTextBox* feldBox(const char* field);
    ui::BaseComboText* auswahlBox(const char* name, int typ, const char* table, const char* shown, const char* field);
    ui::BaseLabel* beschriftung(const QString& text);
    QGridLayout* kopfbereich();
    QGroupBox* bankbereich(db::Database& d, db::Cursor& z);
    QGroupBox* kontenbereich(db::Database& d, db::Cursor& z);
    QGroupBox* zuordnungsbereich();
    void verbinden();
    db::Cursor& zahlung();
    void zeigen();
    void zeileZeigen();
    void schritt(bool behalten);
    void bankGewaehlt(int index);
    bool betragLesen(QLineEdit* box, db::Decimal& wert);
    void aktualisieren();

    Zahlungseinstellungen einstellungen_;
    Zuordnung zuordnung_;
    std::vector<Bankverbindung> banken_;
    qint64 zahId_ = 0;
    qint64 ziel_ = 0;
    bool neu_ = false;
    int zeile_ = -1;
    bool fuellt_ = false;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales
