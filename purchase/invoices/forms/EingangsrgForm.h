#pragma once

#include "purchase/invoices/Eingangsrechnung.h"
#include "purchase/invoices/Rechnungsdienste.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QHash>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace mivo::ui {
class BaseAnhang;
class BaseCheckBox;
class BaseComboText;
class BaseEdit;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::purchase::invoices {

// The form `eingangsrg(nid, nkat)`: one incoming invoice or credit note with its amounts over
// two VAT rates, terms, dates, purposes and assignment, the checks and release, the payment
// block with the credit-note set-off (page "Rechnungsdaten"), and its attachments (page
// "Dokumente"). OK saves and closes after the save's checks; "Abbrechen" reverts.
class EingangsrgForm : public ui::StandardForm2, public Archivform {
    Q_OBJECT
public:
    EingangsrgForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                   QWidget* parent = nullptr);
    ~EingangsrgForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    Eingangsrechnung& rechnung() { return *rechnung_; }

    // Recomputes sums, set-off and open amount and shows the row (each activation).
    void auffrischen();
    // Shows the row and the computed values.
    void zeigen();

    // The buttons of the page and the form.
    void buchen(int zeile);  // 1, 2: cash-discount step; 0: net; 3: open amount
    void zahlungen();
    void weitere();
    void positionen();
    void kontierung();
    void wiedervorlage();
    void aufgabe(int pruefung);
    void pruefungGeklickt(int nr);
    void freigabeGeklickt();
    void gutschriftGewaehlt(int index);

    // Archivform
    QWidget* fenster() override { return this; }
    db::DataSession& sitzung() override { return session(); }
    bool zwischenspeichern() override;
    qint64 rechnungsId() const override;
    QDate skontodatum(int stufe) const override;
    QDate faelligkeit() const override;
    void anhangAnfuegen(const QString& pfad, bool sofort) override;
    void pufferLoesen() override;
    void pufferAufnehmen() override;

    // Controls by bound field name, and the unbound ones a test drives.
    QHash<QString, ui::BaseTextBox*> boxen;
    QHash<QString, ui::BaseComboText*> lookups;
    QComboBox* art = nullptr;
    QLabel* artLabel = nullptr;
    QLineEdit* kreditor = nullptr;
    QLineEdit* nettotage = nullptr;
    QLabel* stufe1Datum = nullptr;
    QLabel* stufe2Datum = nullptr;
    QLabel* zuZahlen1 = nullptr;
    QLabel* zuZahlen2 = nullptr;
    QLabel* zuZahlenNetto = nullptr;
    QRadioButton* nachEingang = nullptr;
    QRadioButton* nachRechnung = nullptr;
    QGroupBox* satz2 = nullptr;
    QCheckBox* pruefung1 = nullptr;
    QCheckBox* pruefung2 = nullptr;
    QCheckBox* freigabe = nullptr;
    QCheckBox* autoAufgaben = nullptr;
    QLabel* pruefer1 = nullptr;
    QLabel* pruefer2 = nullptr;
    QLabel* freigeber = nullptr;
    QComboBox* gutschrift = nullptr;
    QLabel* gutschriftBetrag = nullptr;
    QPushButton* btnWeitere = nullptr;
    QLabel* gezahlt = nullptr;
    QLabel* skontoeinbehalt = nullptr;
    QLabel* kuerzung = nullptr;
    QLabel* offen = nullptr;
    QLabel* kunde = nullptr;
    QTableWidget* kostenGrid = nullptr;
    QLabel* kostenNetto = nullptr;
    QLabel* kostenRabatt = nullptr;
    QLabel* kostenBrutto = nullptr;
    QTabWidget* seiten = nullptr;
    QWidget* dokumente = nullptr;
    ui::BaseAnhang* anhaenge = nullptr;
    ui::KatTreeView* ordner = nullptr;
    QPushButton* btnWiedervorlage = nullptr;
    QPushButton* btnKontierung = nullptr;
    QPushButton* btnPositionen = nullptr;
    QPushButton* btnScannen = nullptr;
    QPushButton* btnVerschlagworten = nullptr;
    QPushButton* btnAnzeigen = nullptr;
    QPushButton* btnAuszugAnzeigen = nullptr;
    QPushButton* btnBuchen[4] = {};
    QPushButton* btnZahlungen = nullptr;

protected:
    bool beforeSave() override;
    void afterSave() override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* rechnungsdaten();
    QWidget* betragsblock();
    QWidget* bedingungsblock();
    QWidget* zuordnungsblock();
    QWidget* pruefblock();
    QWidget* zahlblock();
    QWidget* kostenblock();
    ui::BaseTextBox* box(const char* feld, int breite = 0);
    ui::BaseComboText* lookup(const char* feld, int typ, const char* anzeige);
    void betragGeaendert(Eingabe eingabe);
    void tastendruck(ui::BaseTextBox* box, Eingabe eingabe);
    void dokumenteZeigen();
    void archivKnoepfe();
    bool vorAktion();
    bool hatZeile() const;
    // "<funktion> ist nicht verfügbar." for the empty member `dienst` of rechnungsdienste().
    void nichtVerfuegbar(const char* dienst, const QString& funktion);

    ui::BaseCheckBox* schrott_ = nullptr;  // "Gutschrift bei Rechnungsausgangsstatistik berücksichtigen"
    QLabel* gutschriftLabel_ = nullptr;
    std::unique_ptr<Eingangsrechnung> rechnung_;
    db::Decimal rabattVorher_;
    bool geoeffnet_ = false;
    bool zeigt_ = false;
    bool frischt_ = false;
    // The connection's write count when the opening showed the row; cleared by the first activation.
    std::optional<quint64> gezeigterSchreibstand_;
};

}  // namespace mivo::purchase::invoices
