#pragma once

#include "sales/documents/forms/BelegPanels.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
class BaseEdit;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::leasing::forms {

// The page "Daten" of `auftrag_aül`: the header fields with their leaving steps, the worker list
// and the worker commands. The commands themselves are the form's (signal `befehl`).
class LeihDatenseite : public QWidget {
    Q_OBJECT
public:
    LeihDatenseite(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);

    // Binds the fields (once) and applies the number box's lock.
    void einrichten();
    // The worker list read again with the filter.
    void werkerZeigen(const QString& filter);
    qint64 ausgewaehlterWerker() const;

    // Leaving steps, also called by tests.
    bool nummerVerlassen();
    void kundeVerlassen();
    void kontakteFuellen();
    void kontaktGewaehlt(int index);
    void ansprechVerlassen();

    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }
    ui::BaseComboText* auswahl(const QString& name) const { return auswahl_.value(name); }
    ui::BaseEdit* memo(const QString& name) const { return memos_.value(name); }
    QComboBox* kontakte() const { return kontakte_; }
    QTableWidget* werker() const { return werker_; }
    ui::BaseButton* knopf(const QString& caption) const { return knoepfe_.value(caption); }
    bool nrChanged() const { return nrChanged_; }

signals:
    void befehl(const QString& name);
    // The customer changed: the important notes are due again.
    void kundeGeaendert();
    // A click on the page raises the important notes.
    void angeklickt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ui::BaseTextBox* textfeld(const char* feld, const QString& caption, int breite = 0);
    void kopfwertVerlassen(ui::BaseTextBox* box, const char* feld);

    sales::forms::BelegSeitenKontext& kontext_;
    QHash<QString, ui::BaseTextBox*> felder_;
    QHash<QString, ui::BaseComboText*> auswahl_;
    QHash<QString, ui::BaseEdit*> memos_;
    QHash<QString, QLabel*> beschriftungen_;
    QHash<QString, ui::BaseButton*> knoepfe_;
    QComboBox* kontakte_ = nullptr;
    QTableWidget* werker_ = nullptr;
    QVector<std::pair<qint64, QString>> kontaktListe_;
    bool kontakteGebaut_ = false;
    bool eingerichtet_ = false;
    bool nrChanged_ = false;
    QString nummerVorher_;
    qint64 kundeVorher_ = 0;
};

}  // namespace mivo::sales::leasing::forms
