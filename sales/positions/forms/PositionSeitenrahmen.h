#pragma once

#include "ui/base/Rollbereich.h"

#include "sales/positions/forms/PositionSeite.h"
#include "ui/base/LazyPages.h"

#include <QTabWidget>

class QAbstractButton;

namespace mivo::sales::forms {

// The 20 pages of the form `position` in tab order. The main page is the form's own; every
// other page is empty until its first activation, which builds its content; later activations
// refresh it. Pages are named by their captions. The frame starts with the main page alone:
// the opening decides which pages the position has, and a page left out then never comes.
class PositionSeitenrahmen : public QTabWidget {
    Q_OBJECT
public:
    PositionSeitenrahmen(PositionSeitenKontext kontext, QWidget* hauptseite, QWidget* parent = nullptr);

    // Adds the pages after the main page but those in `ohne`, once.
    void seitenAnlegen(const QStringList& ohne);
    QStringList seiten() const;   // captions of the pages present, in tab order
    int index(const QString& seite) const;  // -1 when absent
    bool zeigen(const QString& seite);
    // The built content of a page; null while it is not built or the page is absent.
    PositionSeite* inhalt(const QString& seite) const;
    template <class T>
    T* inhalt(const QString& seite) const { return qobject_cast<T*>(inhalt(seite)); }
    int aufgebaut(const QString& seite) const;  // how often its content was built (once at most)

    // The form shows its rows again: every built page, and the sales-text caption's colour.
    void auffrischen();
    // "Vertriebstext" turns red once the position has a sales text and stays so while open.
    void vertriebstextMarkieren();
    bool vertriebstextRot() const { return vertriebstextRot_; }
    // The built extra-field panels read their values anew at their next display.
    void zusatzfelderLeeren();

    // The page choice above the frame in place of a single tab row, which cannot hold 20
    // captions: rows of buttons, one per page present. The form places it.
    QWidget* kopf() const { return seiten_.kopf(); }
    QAbstractButton* knopf(const QString& seite) const;
    // The scrolled holder of the main page (null without one).
    ui::Rollbereich* hauptRollbereich() const { return hauptRolle_; }

private:
    PositionSeite* bauen(ui::LazyPages::Seite& s);
    // The empty holder of the page at `platz` among all pages, named by that place (pages left
    // out counted too).
    QWidget* leereSeite(int platz);
    void aktivieren(int index);
    void knoepfeOrdnen();

    PositionSeitenKontext kontext_;
    ui::Rollbereich* hauptRolle_ = nullptr;
    ui::LazyPages seiten_;
    bool angelegt_ = false;
    bool vertriebstextRot_ = false;
};

}  // namespace mivo::sales::forms
