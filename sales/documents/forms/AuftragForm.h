#pragma once

#include "sales/documents/editor/BelegAnsicht.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/forms/BelegPanels.h"
#include "ui/base/StandardForm2.h"

#include <memory>


class QLabel;

namespace mivo::ui {
class BaseButton;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::sales::forms {

class BelegKnoepfe;
class BelegKopfseite;
class BelegSeitenrahmen;

// The form `auftrag`: one sales document of any kind on the pages of its frame, over the
// headless `SalesDocument`, whose session it shares. Edits stay in the document's buffers; OK
// runs the document's OK (checks first, then one transaction) and closes; "Abbrechen" reverts
// everything buffered and then runs what the document does after a cancel.
class AuftragForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;

    // Opens the document as `aufruf` says, on a document object of its own.
    AuftragForm(const ui::FormSetup& setup, db::Database& database, const BelegAufruf& aufruf, QWidget* parent = nullptr);
    // Shows a document its caller has opened already (cursors positioned, kind and flags set):
    // takes the record lock and applies what the kind shows.
    AuftragForm(const ui::FormSetup& setup, SalesDocument& doc, QWidget* parent = nullptr);
    ~AuftragForm() override;

    // Whether the form is to be shown; false after a failed opening.
    bool geoeffnet() const { return geoeffnet_; }
    BelegOeffnung oeffnung() const { return oeffnung_; }

    SalesDocument& doc() { return *doc_; }
    BelegSeitenrahmen* seitenrahmen() const { return rahmen_; }
    BelegKopfseite* kopfseite() const { return kopf_; }
    ui::KatTreeView* kategorien() const { return kategorien_; }
    ui::BaseButton* nachfolgerKnopf() const { return nachfolger_; }
    ui::BaseButton* druckenKnopf() const { return drucken_; }
    ui::BaseButton* materialKnopf() const { return material_; }
    const BelegAnsicht& ansicht() const { return ansicht_; }
    BelegKnoepfe* knoepfe() const { return knoepfe_; }

    // The successor's form took this one's place: closes without a further save.
    void durchNachfolgerErsetzt();
    // After a command of the button rows: the form shows what is stored and buffered now.
    void nachBefehl();

    // "Abbrechen": the standard cancel, then the document's steps after it. True when the form
    // closed.
    bool abbrechenClick();
    // The form became the active window: the document's activation and what it asks of the form.
    void aktivieren();
    // The project monitor shown or hidden as the toggle "Projektmonitor" says.
    void projektmonitorZeigen(bool ausKlick);
    class ProjektmonitorSchalter* projektmonitor() const { return monitor_; }

protected:
    bool beforeSave() override;
    void afterSave() override;
    void closeBoxRequested() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool notizenSichern();
    AuftragForm(const ui::FormSetup& setup, std::unique_ptr<SalesDocument> eigenes, SalesDocument* fremdes, QWidget* parent);
    void aufbauen();
    bool anzeigen(bool sperren);
    SperrAntwort sperre();
    void kategorienStarten();
    void abrufGeaendert();
    void kopfBefehl(const QString& name);
    void neueGruppe();
    void summenZeigen();

    std::unique_ptr<SalesDocument> eigenes_;
    SalesDocument* doc_ = nullptr;
    bool neuerBeleg_ = false;  // opened as a new document
    std::unique_ptr<BelegSeitenKontext> kontext_;
    BelegKopfseite* kopf_ = nullptr;
    ui::KatTreeView* kategorien_ = nullptr;
    BelegSeitenrahmen* rahmen_ = nullptr;
    ui::BaseButton* nachfolger_ = nullptr;
    ui::BaseButton* drucken_ = nullptr;
    ui::BaseButton* material_ = nullptr;  // orders only
    BelegKnoepfe* knoepfe_ = nullptr;     // further successor, print, task and purchase buttons
    QLabel* hinweis_ = nullptr;  // OK's transient notices
    BelegAnsicht ansicht_;
    BelegOeffnung oeffnung_ = BelegOeffnung::Fehlgeschlagen;
    bool geoeffnet_ = false;
    bool gesperrt_ = false;
    bool aktiviert_ = false;   // in an activation: a nested activation event waits for it
    class KopfFelder* kopfFelder_ = nullptr;  // header fields beyond the customer block
    class ProjektmonitorSchalter* monitor_ = nullptr;

public:
    // A lock change was stored: the form closes (its record lock goes with it) and the same
    // document opens in a new form at the same place, read-only while `gesperrt`.
    void sperreNeuOeffnen(bool gesperrt);
    class BelegWerte* werte_ = nullptr;  // value, weight and time block of the page "Daten"

public:
    BelegWerte* werte() const { return werte_; }
};

}  // namespace mivo::sales::forms
