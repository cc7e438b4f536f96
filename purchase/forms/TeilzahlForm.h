#pragma once

#include "platform/db/Decimal.h"
#include "ui/base/StandardForm2.h"

class QLabel;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseCombo;
class BaseComboText;
class BaseTextBox;
}

namespace mivo::purchase::forms {

// `teilzahl` ("Teilzahlungen"): the bookings of one incoming invoice. Opening writes nothing;
// an invoice marked paid without bookings is offered the full payment at its paid date. After
// each change made here the paid date follows the bookings.
class TeilzahlForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    TeilzahlForm(const ui::FormSetup& setup, qint64 nergid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void neu();
    void bearbeiten();
    void loeschen();
    void liste();

    QTableWidget* grid = nullptr;
    ui::BaseButton *neuKnopf = nullptr, *bearbeitenKnopf = nullptr, *loeschenKnopf = nullptr;

protected:
    bool beforeSave() override;

private:
    void editor(qint64 bucid);
    void aktualisieren();
    qint64 nergid_ = 0;
    bool geaendert_ = false;
    bool geoeffnet_ = false;
};

// `teilzahl2` ("Ausgangszahlungen"): one booking; id 0 makes one for the invoice.
class Teilzahl2Form : public ui::StandardForm2 {
    Q_OBJECT
public:
    Teilzahl2Form(const ui::FormSetup& setup, qint64 bucid, qint64 nergid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    bool gespeichert() const { return gespeichert_; }

    ui::BaseComboText *rechnung = nullptr, *konto = nullptr;
    ui::BaseCombo* art = nullptr;
    ui::BaseTextBox *datum = nullptr, *netto = nullptr, *brutto = nullptr, *mwst = nullptr, *text = nullptr, *kontoauszug = nullptr,
                    *gegenkonto = nullptr;
    ui::BaseButton* anzeigen = nullptr;

protected:
    bool beforeSave() override;
    void afterSave() override { gespeichert_ = true; }

private:
    void ausNetto();
    void ausBrutto();
    void zeigeMwst(const db::Decimal& betrag);
    db::Decimal satz_;
    bool geoeffnet_ = false;
    bool gespeichert_ = false;
};

}  // namespace mivo::purchase::forms
