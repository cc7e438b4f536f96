#pragma once

#include "exchange/accounting/Kontoauszug.h"
#include "ui/base/StandardForm.h"

#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::exchange::forms {

// The bank statement import `kauszug`: the credits of an MT940 file, one page per account,
// matched to open invoices; "Buchen" books the ticked rows as payments, "Abbruch" writes nothing.
class KontoauszugForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    // Reads the file; a file that does not read is told and the form does not open.
    KontoauszugForm(const ui::FormSetup& setup, const QString& datei, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // Shows only the rows of account page `seite` (1, 2, ...); 0 shows all.
    void seiteZeigen(int seite);
    // Books and closes; a failure is told and the form stays open with nothing written.
    bool buchen();

    std::vector<accounting::Auszugszeile> zeilen;
    QTabBar* seiten = nullptr;
    QTableWidget* grid = nullptr;
    QLineEdit* bank = nullptr;
    QLineEdit* blz = nullptr;
    QLineEdit* konto = nullptr;
    QLineEdit* anfangssaldo = nullptr;
    QLineEdit* schlusssaldo = nullptr;
    QLineEdit* umsatz = nullptr;
    QPlainTextEdit* zweck = nullptr;
    QLineEdit* kunde = nullptr;
    QLineEdit* rgbetrag = nullptr;
    QLineEdit* hinweis = nullptr;
    ui::BaseComboText* rechnung = nullptr;
    QCheckBox* gebuehrenKunde = nullptr;
    QPushButton* buchenButton = nullptr;
    QPushButton* abbruchButton = nullptr;

private:
    void zeileZeigen();
    void zeileFuellen(int gridZeile);
    int aktuelleZeile() const;  // index into zeilen, -1 none
    std::vector<int> sichtbar_;
    bool geoeffnet_ = false;
    bool fuellen_ = false;
};

}  // namespace mivo::exchange::forms
