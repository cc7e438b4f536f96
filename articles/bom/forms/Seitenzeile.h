#pragma once

#include "articles/bom/Zeilenfelder.h"
#include "articles/bom/forms/Zeilenbausteine.h"

#include <QList>

class QLabel;
class QTabBar;

namespace mivo::db {
class Cursor;
}
namespace mivo::articles {
struct ArtikelSeitenKontext;
}

namespace mivo::articles::bom {

struct Freigabe;

// The boxes of a page's dimension block; one a page does not have stays null.
struct Abmessungsboxen {
    ui::BaseTextBox* laenge = nullptr;
    ui::BaseTextBox* breite = nullptr;
    ui::BaseTextBox* tiefe = nullptr;
    ui::BaseTextBox* dicke = nullptr;
    ui::BaseTextBox* du = nullptr;
    ui::BaseTextBox* du2 = nullptr;
};

// The current line of a bill-of-material page, the grid page and the tree page alike: the
// form's buffer `stueckliste` of the owner's lines, the line chosen in it with the component and
// quantity it had then, and what leaving the line's component, cost type and quantity does.
class Seitenzeile {
public:
    // Opens the buffer when the form has none yet: the owner's lines in their order.
    explicit Seitenzeile(ArtikelSeitenKontext& kontext);

    db::DataSession& session() const;
    qint64 eigner() const { return owner_; }
    db::Cursor* zeile() const;  // the current line; null when none or deleted
    qint64 zeilenId() const;

    // Makes line `id` current, or with none the place after the last row. With
    // `fremdeAufnehmen` a line of a component's own bill joins the buffer first, so that it is
    // edited and saved with the page like the owner's lines.
    void waehlen(qint64 id, bool fremdeAufnehmen);

    // The cost-type tabs and, for more cost types than tabs, the list in their place.
    void kostenartenAnlegen(QWidget* parent, QTabBar*& seiten, QComboBox*& liste);
    // `curgrp` for the user's business unit and category, shown in the page's controls;
    // `sperre` is set while they change, so that their signals rebuild nothing.
    void kostenartenLaden(QTabBar& seiten, QComboBox& liste, bool& sperre);

    // The line's component lookup (articles, type 2), bound while the registry knows the type.
    ui::BaseComboText* komponentenbox(QWidget* parent, ui::Binder& binder, bool nichtModal);
    // The component kind by the current line's cost type: its caption, the box's lookup type;
    // dead links of the buffer are resolved. Returns the kind's lookup type.
    int komponentenartZeigen(QLabel& beschriftung, ui::BaseComboText& box);
    bool komponenteDa() const { return komponenteDa_; }  // the box serves the current kind

    // The component chosen in `box` taken into the line, its sub-lines and set times with it:
    // the line's id; 0 without a line or when the take-over refused (the box shows the line's
    // component again).
    qint64 komponenteUebernehmen(ui::BaseComboText& box, bool einzelneKostenart);
    // "Ansehen": the line becomes the context of the component's form, committed first so
    // that the form reads it.
    void komponenteAnsehen(ui::BaseComboText& box);
    // A cost type chosen in `box`: its surcharge becomes the line's overhead factor. False when
    // the box did not change or there is no line.
    bool kostenartUebernehmen(ui::BaseComboText& box);
    // The quantity left: the set times scale from the quantity the line had. False without a line.
    bool mengeVerlassen();

    // The dimension boxes enabled as `g` allows for the current line (none while `lesen`); a
    // material form clears in the line what it does not ask for, the length always stays.
    void abmessungenFreigeben(const Abmessungsboxen& boxen, const Freigabe& g, bool lesen);

private:
    ArtikelSeitenKontext& kontext_;
    qint64 owner_ = 0;
    bool komponenteGebunden_ = false;  // the component box is bound (type 2 configured)
    bool komponenteDa_ = false;        // and the current component kind's type is configured
    qint64 komponenteVorher_ = 0;      // the line's component when it became current
    QList<qint64> fremdeZeilen_;       // lines of components' bills taken into the buffer
    LetzteMengen letzteMengen_;        // set times scale from the last quantity other than 0
};

}  // namespace mivo::articles::bom
