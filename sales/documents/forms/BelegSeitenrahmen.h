#pragma once

#include "sales/documents/forms/BelegPanels.h"
#include "ui/base/LazyPages.h"

#include <QTabWidget>

class QAbstractButton;
class QMouseEvent;

namespace mivo::sales::forms {

// The 19 pages of the form `auftrag` in tab order. "Daten" (the header page) and "Kategorien"
// (the folder tree) are built with the form; every other page is empty until its first
// activation, which adds its container; later activations refresh it. Pages are named by their
// captions. The frame starts with "Daten" alone: the opening decides which pages the document
// has, and a page left out then never comes.
class BelegSeitenrahmen : public QTabWidget {
    Q_OBJECT
public:
    BelegSeitenrahmen(BelegSeitenKontext kontext, QWidget* kopfseite, QWidget* kategorien, QWidget* parent = nullptr);

    // Adds the pages after "Daten" but those in `ohne`, once; the folder tree left out is hidden.
    void seitenAnlegen(const QStringList& ohne);
    QStringList seiten() const;              // captions of the pages present, in tab order
    int index(const QString& seite) const;   // -1 when absent
    // Shows a page by its caption, compared without regard to case.
    bool zeigen(const QString& seite);
    BelegSeite* inhalt(const QString& seite) const;  // null while not built or absent
    int aufgebaut(const QString& seite) const;
    QWidget* kopf() const { return seiten_.kopf(); }
    QAbstractButton* knopf(const QString& seite) const { return seiten_.knopf(seite); }
    // Every built page shows its rows again.
    void auffrischen();
    // "Notizen" stands out (bold, dark red) while the document has a remark or notes, else it is
    // dark blue.
    void notizenBeschriften();

    // The member name of a page as other code addresses it (Page1 .. Page22, gaebinfo, Bild).
    static QString mitglied(const QString& seite);
    // The container class a page shows; empty for the pages built with the form.
    static QString containerKlasse(const QString& seite);

signals:
    // "Daten" became the active page again: the tree is to be rebuilt.
    void datenAktiviert();
    // A page that closes the important-notes window became active.
    void hinweiseSchliessen();

protected:
    // A click on the frame refreshes every built page, except while "Dokumente" is active
    // (its attachment lists would be loaded a second time).
    void mousePressEvent(QMouseEvent* event) override;

private:
    BelegSeite* bauen(ui::LazyPages::Seite& s);
    void aktivieren(int index);

    BelegSeitenKontext kontext_;
    QWidget* kategorien_ = nullptr;
    ui::LazyPages seiten_;
    bool angelegt_ = false;
};

}  // namespace mivo::sales::forms
