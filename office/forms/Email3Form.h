#pragma once

#include "office/Mailvorlagen.h"
#include "office/mail/Vorlagenversand.h"
#include "ui/base/StandardForm.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTextDocument;
class QTextEdit;
class QToolButton;

namespace mivo::ui {
class BaseAnhang;
class ExecCommands;
class FontTimer;
class HtmlZoom;
}  // namespace mivo::ui

namespace mivo::office::forms {

// The HTML mail editor `email3` ("E-Mail - Erstellen"): the library of mail templates, written
// and formatted in a rich-text view, with the recipients' fields as placeholders "{Name}", sent
// to every recipient row it was opened with.
class Email3Form : public ui::StandardForm {
    Q_OBJECT
public:
    // `empfaenger`: one row per recipient (`email`, `such`, `interne_id`, further columns);
    // the address fields of each row's address are added.
    Email3Form(const ui::FormSetup& setup, QList<QVariantMap> empfaenger, QWidget* parent = nullptr);
    ~Email3Form() override;
    bool geoeffnet() const { return true; }

    // True when every placeholder of the body is a field of the list (else a message said why).
    bool checkfields();
    const QList<mail::Serienfeld>& felder() const { return felder_; }
    const QList<QVariantMap>& empfaenger() const { return empfaenger_; }
    Mailvorlagen& vorlagen() { return *vorlagen_; }
    bool editmode() const { return editmode_; }
    QString cstatus() const { return cstatus_; }

    // The tool buttons' actions.
    void neuOderSpeichern();
    void bearbeitenOderWiederherstellen();
    void loeschen();
    void gehe(Mailvorlagen::Richtung r);
    void senden();
    void ausdrucken();
    void durchsuchen();
    void htmlEinlesen();
    // Puts "{" + the field's name + "}" at the cursor, replacing the selection (while editing).
    void feldEinfuegen(int index);

    // What the dialogs answer; replaced in tests.
    std::function<QString()> htmlDateiWaehlen;      // empty: nothing chosen
    std::function<void(QTextDocument&)> drucken;    // the print dialog, then printing
    std::function<void(QTextEdit&)> suchdialog;     // the find dialog on the view

    QTableWidget* empfaengerListe = nullptr;
    QLabel* anzahl = nullptr;
    QLineEdit* betreff = nullptr;
    QLineEdit* absender = nullptr;
    QComboBox* comboFelder = nullptr;
    ui::ExecCommands* formatierung = nullptr;
    ui::HtmlZoom* zoom = nullptr;
    ui::FontTimer* fonttimer = nullptr;
    QTabWidget* seiten = nullptr;
    QTextEdit* browser = nullptr;
    ui::BaseAnhang* anhaenge = nullptr;
    QToolButton* cmdNeu = nullptr;
    QToolButton* cmdBearbeiten = nullptr;
    QToolButton* cmdLoeschen = nullptr;
    QToolButton* cmdErster = nullptr;
    QToolButton* cmdVorheriger = nullptr;
    QToolButton* cmdNaechster = nullptr;
    QToolButton* cmdLetzter = nullptr;
    QToolButton* cmdSenden = nullptr;
    QToolButton* cmdDrucken = nullptr;
    QToolButton* cmdSuchen = nullptr;
    QToolButton* cmdHtml = nullptr;
    QToolButton* cmdSchliessen = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setEditmode(bool on);
    void anzeigen();
    void zustand();
    bool speichern();
    void zoomAnwenden();
    void empfaengerFuellen();
    void fehlerSammeln();
    QToolButton* knopf(const char* name, int bild, const QString& tip, void (Email3Form::*aktion)());

    QList<QVariantMap> empfaenger_;
    QList<mail::Serienfeld> felder_;
    std::unique_ptr<Mailvorlagen> vorlagen_;
    bool editmode_ = false;
    bool laedt_ = false;
    QString cstatus_;
};

}  // namespace mivo::office::forms
