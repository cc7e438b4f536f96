#pragma once

#include "exchange/accounting/DatevEinstellungen.h"
#include "exchange/accounting/DatevListe.h"
#include "exchange/accounting/DatevSteuerung.h"
#include "ui/base/StandardForm.h"

#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace mivo::exchange::forms {

// `datev` (invoices and credit notes of the lists -68/-69), `datev2` (payments of the lists
// -65/-165) and their supplier-side pair `datev3` (incoming invoices, -71/-72) and `datev4`
// (supplier payments, -1065/-1165): the settings of section "Datev", the choice of rows and period, the grid with its
// "Buchen" ticks; OK runs the hand-over through the control and closes after success, any stop
// leaves the dialog open with nothing stamped. "Abbrechen" closes without a hand-over.
class DatevForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 1068;
    enum class Seite { Kunden, Lieferanten };

    DatevForm(const ui::FormSetup& setup, bool zahlungen, Seite seite, std::vector<accounting::DatevListenzeile> liste, int aktTyp,
              std::unique_ptr<accounting::DatevSteuerung> steuerung, QString programmordner, const QDate& heute = QDate::currentDate(),
              QWidget* parent = nullptr);
    ~DatevForm() override;
    bool geoeffnet() const { return true; }

    // The rows the grid shows, the ticked ones, and the run of OK.
    const std::vector<accounting::DatevListenzeile>& zeilen() const { return zeilen_; }
    std::vector<accounting::DatevEintrag> angehakt() const;
    accounting::DatevEinstellungen einstellungen() const;
    void okClick();
    const accounting::DatevSteuerung& steuerung() const { return *steuerung_; }

    QLineEdit *verzeichnis = nullptr, *berater = nullptr, *mandant = nullptr, *pnSeite = nullptr, *datentraeger = nullptr,
              *passwort = nullptr, *version = nullptr, *vonStelle = nullptr, *bisStelle = nullptr;
    QCheckBox *debitoren = nullptr, *kreditoren = nullptr, *buchen = nullptr, *alleAdressen = nullptr, *faelligkeit = nullptr;
    QRadioButton *nurAusgewaehlte = nullptr, *alle = nullptr, *ohneFilter = nullptr, *nachDatum = nullptr, *nachBuchungsdatum = nullptr;
    QRadioButton *betreffText = nullptr, *kundeText = nullptr, *keinText = nullptr;
    QDateEdit *von = nullptr, *bis = nullptr;
    QTableWidget* raster = nullptr;
    QPushButton *ok = nullptr, *abbrechen = nullptr;

private:
    void listeBauen();
    void ordnerWaehlen();

    bool zahlungen_;
    bool eingang_;
    std::vector<accounting::DatevListenzeile> liste_, zeilen_;
    int aktTyp_;
    std::unique_ptr<accounting::DatevSteuerung> steuerung_;
    QString programmordner_;
};

}  // namespace mivo::exchange::forms
