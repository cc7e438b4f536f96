#pragma once

#include "purchase/invoicecheck/Rechnungspruefung.h"
#include "ui/base/StandardForm2.h"

#include <QList>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::purchase::invoicecheck::forms {

// `rechnungspruefung` ("Rechnungsprüfung"): a supplier's invoice or credit note checked against
// the positions of one or several purchase documents. No record lock of the standard form: the
// check holds the documents' locks itself. "Speichern" stores the unfinished check, "OK"
// finishes it into the incoming invoice, "Abbrechen" drops what was not stored.
class RechnungspruefungForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // The grid's columns; `kRabatt2` is hidden for a check of one document.
    enum Spalte {
        kGeprueft, kPos, kBestellmenge, kGeliefert, kReklamiert, kBerechnet, kBestellnr, kArtikelnr, kProdukt, kAbmessungen, kNorm,
        kWerkstoff, kEinheit, kGewicht, kLieferschein, kGesamtlaenge, kPreis, kLz, kSz, kRabatt, kRabatt2, kTz, kZuschlag1, kZuschlag2,
        kMenge, kGesamtpreis, kRechnung, kKostentraeger, kKostenstelle, kAufwandskonto, kBuchungskreis, kMwst, kAuswahl, kTeillieferungen,
        kSpalten
    };

    RechnungspruefungForm(const ui::FormSetup& setup, const QList<qint64>& besids, QWidget* parent = nullptr);
    ~RechnungspruefungForm() override;
    bool geoeffnet() const { return geoeffnet_; }
    Rechnungspruefung& pruefung() { return *pruefung_; }
    // The invoice of a finished check, 0 before.
    qint64 rechnung() const { return fertig_; }

    // A cell as the user leaves it; bad numbers are told and the row shows as before.
    void zelleGeaendert(int zeile, int spalte, const QString& text);
    // The header and grid shown anew from the check.
    void zeigen();

    QTableWidget* grid = nullptr;
    QLabel *ueberschrift = nullptr, *nummerLabel = nullptr, *datumLabel = nullptr;
    QLabel *summeAusgewaehlt = nullptr, *rabattProzent = nullptr, *gesamtNetto = nullptr, *gesamtBrutto = nullptr, *kreditor = nullptr;
    QLabel *skontoDatum1 = nullptr, *skontoDatum2 = nullptr, *belegLabel = nullptr;
    QPlainTextEdit* anschrift = nullptr;
    QLineEdit *nummer = nullptr, *datum = nullptr, *eingang = nullptr, *buchung = nullptr, *belegnr = nullptr;
    QLineEdit* buchungskreis = nullptr;
    QLineEdit *netto2 = nullptr, *rabatt = nullptr, *fracht = nullptr, *differenz = nullptr, *netto = nullptr, *mwst = nullptr, *brutto = nullptr;
    QLineEdit *skonto1 = nullptr, *skonto2 = nullptr, *skontobetrag1 = nullptr, *skontobetrag2 = nullptr, *skontotage1 = nullptr,
              *skontotage2 = nullptr, *nettotage = nullptr, *faellig = nullptr, *ueberweisen = nullptr;
    ui::BaseComboText *ust = nullptr, *konto = nullptr, *differenzKonto = nullptr, *kostenart = nullptr, *kostenstelle = nullptr,
                      *kostentraeger = nullptr;
    QRadioButton *nachEingang = nullptr, *nachRechnung = nullptr;
    QCheckBox *preiseBestellung = nullptr, *preiseArtikel = nullptr, *oeffnen = nullptr, *jeAuftrag = nullptr;
    QPushButton *alles = nullptr, *speichern = nullptr;

protected:
    bool beforeSave() override;
    void afterSave() override;

private:
    void kopfAufbauen();
    void eingabenAnlegen();
    void nachschlagenAnlegen();
    void kopfRaster();
    void gruppenAufbauen();
    void kopfVerbinden();
    void feldVerlassen(QLineEdit* box);
    void rasterAufbauen();
    void untenAufbauen(bool jeAuftragAn);
    void verbinden();
    void kopfUebernehmen();
    void betragGeaendert(QLineEdit* feld, Kopfbetrag art);
    void zeilenUst(int zeile);

    std::unique_ptr<Rechnungspruefung> pruefung_;
    bool geoeffnet_ = false;
    bool zeigt_ = false;
    qint64 fertig_ = 0;
};

}  // namespace mivo::purchase::invoicecheck::forms
