#pragma once

#include "purchase/materials/Bestelluebernahme.h"
#include "purchase/materials/Materialerfassung.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace mivo::ui {
class BaseComboText;
struct ColumnLayout;
}

namespace mivo::purchase::materials {

// The form `materf` "Materialerfassung": the cost lines of an order, a position or an incoming
// invoice in a list, the current line in the detail area, the totals by cost kind, and the
// commands on lines. Modeless; OK saves and closes, "Abbrechen" asks and reverts what is
// still uncommitted.
class MaterfForm : public QDialog {
    Q_OBJECT
public:
    MaterfForm(db::Database& db, qint64 naufid, qint64 nergid, qint64 nadtid, QWidget* parent = nullptr);
    ~MaterfForm() override;
    bool geoeffnet() const { return geoeffnet_; }
    Materialerfassung& erfassung() { return erfassung_; }

    // The commands of the buttons.
    void hinzufuegen();
    void kopieren();
    void loeschen();
    void verschieben();
    void ausBestellung();
    void inStammdaten();
    void drucken();
    bool okKlick();
    void abbrechenKlick();
    void anzeigenKlick();
    // The choices of "Übernehmen aus Bestellung": the order (`uebbestell`, 0 when cancelled) and
    // its quantities with the new `bes_lueber` (`posueber3`, nullopt when cancelled).
    std::function<qint64(qint64 naufid, qint64 lieferant)> bestellungWaehlen;
    std::function<std::optional<std::pair<std::vector<UebernahmeZeile>, bool>>(qint64 besid)> mengenWaehlen;
    // The rows chosen in the delete and move choice (`curloeschen`); a test sets it.
    std::function<std::optional<std::vector<qint64>>(const QString& caption)> auswahl;

    // The column chooser of the list: order and shown columns, kept per user.
    void spaltenWaehlen();

    // Rebuilds list and totals (`gridrefresh` and the sums), then shows the current line.
    void auffrischen();
    // Shows the current line in the detail boxes and the totals.
    void zeigen();
    // "Projekt-Nr." left with another project: the form works on that project.
    void projektGewaehlt(qint64 projekt);

    QTableWidget* grid = nullptr;
    QLineEdit* suchen = nullptr;
    QComboBox* filter = nullptr;
    QHash<QString, QLineEdit*> boxen;  // by field name
    ui::BaseComboText* material = nullptr;
    ui::BaseComboText* lieferant = nullptr;
    ui::BaseComboText* projekt = nullptr;
    // "abw. Aufwandskonto" and "abw. Kostenstelle"; null when the lookup registry lacks their
    // type, a plain box in `boxen` then.
    ui::BaseComboText* konto = nullptr;
    ui::BaseComboText* kostenstelle = nullptr;
    QComboBox* preiseinheit = nullptr;
    QComboBox* mengeneinheit = nullptr;
    QComboBox* kostenart = nullptr;
    QComboBox* ust = nullptr;
    QComboBox* posNr = nullptr;
    QLineEdit* gesamt = nullptr;
    QLineEdit* matauf = nullptr;
    QLabel* summeMaterial = nullptr;
    QLabel* summeFremd = nullptr;
    QLabel* summeLohn = nullptr;
    QLabel* summeAufschlag = nullptr;
    QLabel* summeMaterialkosten = nullptr;
    QLabel* rechnungsbetrag = nullptr;
    QGroupBox* projektkopf = nullptr;  // null where the project header is not shown
    ui::BaseComboText* projektNr = nullptr;  // "Projekt-Nr." of the project header
    QLineEdit* kunde = nullptr;
    QLineEdit* projektbezeichnung = nullptr;
    QPushButton* btnAnzeigen = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The form is built part by part, top to bottom, in the order the tab key follows.
    void aufbauen();
    void projektkopfAufbauen(QVBoxLayout* layout);
    void sucheAufbauen(QVBoxLayout* layout);
    void listeAufbauen(QVBoxLayout* layout);
    void zeilenkopfAufbauen();
    void mengenUndPreiseAufbauen();
    void zuschlaegeAufbauen();
    void buchungAufbauen();
    QGroupBox* summenAufbauen();
    void tabfolgeSetzen();
    QHBoxLayout* knoepfeAufbauen();
    void listeVerbinden();
    void zeileVerbinden();
    void auswahlenSetzen();
    void langtextBearbeiten();
    QString kostenartenSql() const;
    QLineEdit* zahlBox(const QString& titel, const char* feld, int dezimalen, bool rechnen);
    QLineEdit* textBox(const QString& titel, const char* feld, int breite);
    ui::BaseComboText* suchBox(const QString& titel, const char* feld, int typ, const char* anzeige);
    void zeileGewechselt();
    void feldVerlassen(QLineEdit* box, const char* feld, int dezimalen, bool rechnen);
    std::optional<std::vector<qint64>> auswahlDialog(const QString& caption);
    void spaltenLaden();
    void spaltenAnwenden(const std::vector<ui::ColumnLayout>& layout);
    void spaltenSpeichern();
    void comboFuellen(QComboBox* box, const QString& sql, bool leer);

    db::Database& db_;
    Materialerfassung erfassung_;
    bool geoeffnet_ = false;
    bool zeigt_ = false;
    bool geschlossen_ = false;
    bool spaltenSetzen_ = false;
    QGridLayout* detail_ = nullptr;
    int zeile_ = 0, spalte_ = 0;
};

}  // namespace mivo::purchase::materials
