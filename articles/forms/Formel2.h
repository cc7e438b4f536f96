#pragma once

#include "articles/forms/Gewichtsdialog.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace mivo::db {
class Database;
}
namespace mivo::ui {
class BaseComboText;
}

namespace mivo::articles {

class MaterialFormKatalog;
struct MaterialForm;

// The weight dialog "Gewichtsberechnung": weight = the material form's formula over the
// dimensions × the specific weight of the grade, rounded to 2. A formula that cannot be
// evaluated shows "Fehler in Formel" and OK hands nothing back.
class Formel2 : public QDialog {
    Q_OBJECT
public:
    Formel2(db::Database& database, const MaterialFormKatalog& formen, const GewichtsWerte& werte, QWidget* parent = nullptr);

    // The list position of the material form (0 = none).
    void formWaehlen(int position);
    // The grade box's text after a choice or typing: the grade's specific weight when known.
    void werkstoffGewaehlt(const QString& name);
    void berechnen();
    // OK: false (after "Fehler in Formel") while the weight cannot be computed.
    bool ok();

    const std::optional<GewichtsAntwort>& ergebnis() const { return ergebnis_; }
    std::optional<db::Decimal> gewicht() const { return gewicht_; }

    QComboBox* materialform = nullptr;
    QLabel* bild = nullptr;
    QLineEdit *hoch = nullptr, *breit = nullptr, *tief = nullptr, *du = nullptr, *dick = nullptr;
    ui::BaseComboText* werkstoff = nullptr;  // the grades (type 71) by `wer_cbez`
    QLineEdit* spezGewicht = nullptr;
    QLineEdit* gewichtFeld = nullptr;
    QLabel* fehler = nullptr;

private:
    const MaterialForm* aktuelleForm() const;
    struct Werkstoff {
        qint64 id = 0;
        db::Decimal gewicht;
    };
    // The grade whose trimmed name is exactly `name`.
    std::optional<Werkstoff> werkstoffSuchen(const QString& name) const;
    qint64 werkstoffId(const QString& name) const;
    std::optional<db::Decimal> werkstoffGewicht(const QString& name) const;

    db::Database& db_;
    const MaterialFormKatalog& formen_;
    std::optional<db::Decimal> gewicht_;
    std::optional<GewichtsAntwort> ergebnis_;
};

// "12,5" or "12.5" as a number; nullopt for anything else (an empty text is 0).
std::optional<db::Decimal> zahlAusText(const QString& text);
QString zahlText(const db::Decimal& zahl);

}  // namespace mivo::articles
