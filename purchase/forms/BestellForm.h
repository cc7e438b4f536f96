#pragma once

#include "purchase/Anfragelieferanten.h"
#include "purchase/BestellOeffnen.h"
#include "purchase/BestellRechnungen.h"
#include "purchase/Bestellfamilie.h"
#include "purchase/Kontaktliste.h"
#include "sales/panels/forms/TextePanel.h"
#include "stock/StockContext.h"
#include "ui/base/StandardForm2.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLayout;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace mivo::ui {
class BaseAnhang;
class BaseButton;
class Rollbereich;
class BaseCheckBox;
class BaseComboText;
class BaseGrid;
class BasePageFrame;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters {
class MailElement;
}
namespace mivo::purchase {
class PurchaseDocument;
}

namespace mivo::purchase::forms {

class BestellStatusPanel;
class BestellForm;

// The column of document commands beside the pages, built by the commands library when it is
// registered; without it the form shows none.
using Befehlsspalte = std::function<QWidget*(BestellForm& form)>;
void setBefehlsspalte(Befehlsspalte spalte);

// The form `bestell`: one supplier document of any kind on the pages "Daten", "Kategorien",
// "Konditionen", "Texte", "Notizen", "Anhänge", "Aktivitäten" and "Rechnungen/Gutschriften",
// over the headless opening and `PurchaseDocument`, whose session it is.
class BestellForm : public ui::StandardForm2, public sales::panels::forms::TexteHost {
    Q_OBJECT
public:
    static constexpr int kTyp = 12;

    // With a mail item the form files its attachments and text into the document (mail mode).
    BestellForm(const ui::FormSetup& setup, const BestellAufruf& aufruf, const masters::MailElement* mail = nullptr,
                QWidget* parent = nullptr);
    ~BestellForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    const BestellStand& stand() const { return stand_; }
    PurchaseDocument& dokument() { return *doc_; }
    // Closes the window of important notes before a command leaves the form.
    void hinweiseZu() { hinweiseSchliessen(); }

    // TexteHost
    db::DataSession& session() override { return StandardForm2::session(); }
    ui::Binder& binder() override { return StandardForm2::binder(); }
    bool lesend() const override { return lreadonly(); }

    ui::BasePageFrame* seiten() const { return seiten_; }
    ui::BaseGrid* positionsliste() const { return liste_; }
    QTreeWidget* positionsbaum() const { return baum_; }
    QTableWidget* familienliste() const { return familie_; }  // null for kinds without one
    // The window of important notes, null while none is open.
    QWidget* hinweise() const { return hinweise_.data(); }
    // The click on the page "Daten": the window of important notes anew (none without notes).
    void hinweiseZeigen();
    QLabel* versandkostenfrei() const { return versandfrei_; }
    BestellStatusPanel* statusPanel() const { return status_; }
    // The supplier buttons of a price request's family (`buttongroup`), hidden without one.
    QWidget* lieferantenKnoepfe() const { return knoepfeAnfragen_; }
    // `switch`: the request of the button at `index` becomes the form's document. False when
    // nothing changed (a save refused, the request gone: "nicht mehr vorhanden!").
    bool anfrageWechseln(int index);
    // The supplier buttons anew, after further requests of the family were made.
    void lieferantenKnoepfeNeu() { lieferantenKnoepfeBauen(); }
    // Before a posting action: a new document is numbered and every buffer stored. False when
    // a save refused.
    bool vorBuchung();
    stock::StockContext lagerKontext();
    QLabel* bestelltWert() const { return gesamt_; }
    ui::BaseButton* befehl(const QString& caption) const;
    // The page index of a caption, -1 when the kind does without it.
    int seite(const QString& caption) const;

    // The form shows what is buffered now: totals, notices, list or tree.
    void auffrischen();
    // The commands of the position list, by caption.
    void positionsbefehl(const QString& caption);
    // A double click on a tree row with its node data (position, minus group, 0).
    void baumDoppelklick(qint64 daten);

signals:
    // In mail mode the form closed: the program ends its event loop.
    void laufBeendet();
    // The form shows the buffers anew: commands re-evaluate what they offer.
    void aufgefrischt();

protected:
    bool beforeSave() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void unloadForm() override;

private:
    void aufbauen();
    void auffrischen(bool felder);  // `felder`: the bound fields too
    // The page "Daten", part by part in the order the tab key follows.
    struct Kopfraster;
    QWidget* datenSeite();
    void familieAufbauen(QHBoxLayout* oben, QWidget* w);
    void adressenAufbauen(Kopfraster& r);
    void empfaengerAufbauen(Kopfraster& r);
    void termineAufbauen(Kopfraster& r);
    void bedingungenAufbauen(Kopfraster& r);
    void betraegeAufbauen(Kopfraster& r);
    void markenAufbauen(QVBoxLayout* haupt, QWidget* w);
    void positionenAufbauen(QVBoxLayout* haupt, QWidget* w);
    void positionsKnoepfeAufbauen(QVBoxLayout* haupt, QWidget* w);
    void anfrageKnoepfeAufbauen(QVBoxLayout* haupt, QWidget* w);
    void kopfVerbinden();
    QWidget* konditionenSeite();
    QWidget* anhangSeite();
    QWidget* rechnungsSeite();
    QWidget* aufgabenSeite();
    void aufgabenFuellen();
    void lieferantGeaendert();
    void kontakteFuellen();
    void hinweiseSchliessen();
    void hinweisePlatzieren();
    void kontaktVerlassen();
    void projektVerlassen();
    void terminGeaendert();
    void baumFuellen();
    bool nummerZiehen();
    void positionOeffnen(qint64 bdtid, qint64 quelle);
    void mailUebernehmen(const masters::MailElement& mail);
    void rechnungenFuellen(bool lesen = true);
    void lieferantenKnoepfeBauen();
    void familieFuellen();
    void listenhoeheAnpassen();
    void seiteBauen(int page);  // a page built when first shown gets its parts

    BestellStand stand_;
    std::unique_ptr<PurchaseDocument> doc_;
    bool geoeffnet_ = false;
    qint64 nbdtid_ = 0;
    qint64 nkat_ = 0;
    ui::BasePageFrame* seiten_ = nullptr;
    QWidget* daten_ = nullptr;
    ui::Rollbereich* datenRolle_ = nullptr;  // holds the data page
    BestellStatusPanel* status_ = nullptr;
    ui::BaseGrid* liste_ = nullptr;
    QLayout* positionsKnoepfe_ = nullptr;  // the buttons below the list
    QTreeWidget* baum_ = nullptr;  // only for positions shown as a tree
    QLabel* versandfrei_ = nullptr;
    QLabel* gesamt_ = nullptr;
    QLabel* summe_ = nullptr;
    QLabel* lieferantName_ = nullptr;
    ui::BaseComboText* lieferant_ = nullptr;
    ui::BaseComboText* projekt_ = nullptr;
    bool projektGetippt_ = false;
    ui::BaseTextBox* ansprech_ = nullptr;
    QToolButton* kontaktListe_ = nullptr;
    // Built when the contact list is first opened; until then a typed name links nothing.
    std::optional<std::vector<Kontakt>> kontakte_;
    ui::BaseCheckBox* festpreis_ = nullptr;
    ui::BaseTextBox* festbetrag_ = nullptr;
    ui::KatTreeView* kategorien_ = nullptr;
    ui::BaseAnhang* anhang_ = nullptr;
    QTableWidget* rechnungen_ = nullptr;
    QTableWidget* aufgaben_ = nullptr;
    QTableWidget* familie_ = nullptr;
    QPointer<QWidget> hinweise_;
    std::vector<Familienmitglied> familienListe_;
    QWidget* knoepfeAnfragen_ = nullptr;
    std::vector<Anfragelieferant> anfragen_;
    std::vector<BestellRechnung> rechnungsListe_;
    std::vector<ui::BaseButton*> befehle_;
    QStringList seitenNamen_;
    std::map<QWidget*, std::function<QWidget*()>> spaeter_;  // pages still to be built, by their tab
};

}  // namespace mivo::purchase::forms
