#pragma once

#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/leasing/Leihbefehle.h"
#include "ui/base/StandardForm2.h"

#include <QHash>
#include <memory>

class QLabel;
class QTabWidget;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::sales::leasing::forms {

class LeihDatenseite;

// The form `auftrag_aül`: one labour-leasing document (kind 3011) on eight tabs, over the
// sales document's headless state and session. "Daten" and "Kategorien" are built with the
// form; the other tabs take the sales form's page containers (texts, conditions, notes,
// activities, documents, folder) at their first showing. Edits stay in the buffers until OK or a
// command that saves first.
class AuftragAuelForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 3011;

    AuftragAuelForm(const ui::FormSetup& setup, db::Database& database, const BelegAufruf& aufruf, QWidget* parent = nullptr);
    ~AuftragAuelForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    SalesDocument& doc() { return *doc_; }
    LeihDatenseite* daten() const { return daten_; }
    QTabWidget* rahmen() const { return rahmen_; }
    ui::KatTreeView* kategorien() const { return kategorien_; }
    ui::BaseButton* knopf(const QString& caption) const { return knoepfe_.value(caption); }
    ui::BaseCheckBox* freigabe() const { return freigabe_; }
    ui::BaseCheckBox* erstellt() const { return erstellt_; }
    QLabel* gesperrtLabel() const { return gesperrt_; }
    QLabel* stornoLabel() const { return storno_; }
    const QString& filter() const { return filter_; }
    sales::forms::BelegSeite* seite(const QString& caption) const { return seiten_.value(caption); }

    // The tab by its caption; false when the form has no such tab.
    bool zeigen(const QString& caption);
    // A form command by its caption ("Neue Position", "Kopieren", "Löschen", "Suchen",
    // "Drucken", "Wiedervorlage", "Aufgabe", "Rechnung", "Zeiterfassung").
    void befehl(const QString& name);
    // What the form does each time it becomes active: read-only when locked or booked, the
    // current entry, the worker list.
    void aktivieren();
    // The important notes (none: a window still open closes).
    void hinweiseZeigen();
    bool abbrechenClick();
    // The commands' view of the form, for tests that drive them directly.
    LeihUmgebung umgebung();

protected:
    bool beforeSave() override;
    void afterSave() override;
    void closeBoxRequested() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    AuftragAuelForm(const ui::FormSetup& setup, std::unique_ptr<SalesDocument> doc, const BelegAufruf& aufruf, QWidget* parent);
    void aufbauen();
    bool anzeigen();
    void seiteAktiviert(int index);
    void markenZeigen();
    void knoepfeSetzen();
    bool speichern();

    std::unique_ptr<SalesDocument> doc_;
    std::unique_ptr<sales::forms::BelegSeitenKontext> kontext_;
    QTabWidget* rahmen_ = nullptr;
    LeihDatenseite* daten_ = nullptr;
    ui::KatTreeView* kategorien_ = nullptr;
    QHash<QString, sales::forms::BelegSeite*> seiten_;
    QHash<QString, ui::BaseButton*> knoepfe_;
    ui::BaseCheckBox* freigabe_ = nullptr;
    ui::BaseCheckBox* erstellt_ = nullptr;
    QLabel* gesperrt_ = nullptr;
    QLabel* storno_ = nullptr;
    QString filter_;  // cfilter
    bool neu_ = false;
    bool geoeffnet_ = false;
    bool aktiv_ = false;
    bool initialisiert_ = false;
    bool freigabeRecht_ = false;
    QString vorherigeSeite_;
};

}  // namespace mivo::sales::leasing::forms
