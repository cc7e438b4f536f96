#pragma once

#include "platform/report/Rows.h"

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

namespace mivo::db {
class Cursor;
}

namespace mivo::articles {

class ArtikelForm;

// The print dialog `ausdruck(type code, sort order)` over the selected rows of `curerg`; its
// subsystem registers it. Empty: "Der Druck ist nicht verfügbar.".
using Druckdialog = std::function<void(int typ, const QString& sortierung, db::Cursor& curerg)>;
void registerDruckdialog(Druckdialog dialog);

// The print type code of an article kind: 1 → 62, 2 → 63, 5 → 64, others 2.
int drucktyp(int art);

// The command buttons in the article form's bottom row: new documents with the article, the
// costing and purchasing forms, labels and printing, the production status, and for
// calculations bound to a position the exchange of costing data with the article master.
// Forms of later subsystems open through the form opener and say "nicht verfügbar" until
// they are there.
class ArtikelBefehle : public QWidget {
    Q_OBJECT
public:
    explicit ArtikelBefehle(ArtikelForm& form, QWidget* parent = nullptr);

    // Which buttons the article's kind and the form's kind show; at every refresh.
    void sichtbarkeit();
    // The calculations' exchange buttons, two rows of long captions: the form places them above
    // its bottom row, which cannot hold them beside the others.
    QWidget* kalkulationZeilen() const { return kalkulation_; }
    QPushButton* knopf(const QString& caption) const;
    // The captions of the buttons shown now, in their order.
    QStringList sichtbar() const;

    // `neu_vorgang`: a new sales document of `art` (10, 11, 2011) for the article after its
    // save. False when nothing was opened.
    bool neuVorgang(int art);
    void etikettendruck();
    // The label's rows (`curausdruck`): the article's fields, `interne_id` and `lpl_cbez`;
    // empty for an article without extension record.
    report::Rows etikettZeilen() const;
    void tabKalkulation();
    void einkauf();
    void alsNeuePosition();
    void kalkulationAusArtikel();
    void kalkulationVonPosition();
    void artikelverwaltung(bool aktualisieren);
    void drucken();
    void fertigungsstand();

private:
    QPushButton* neu(const char* caption, const std::function<void()>& klick, QWidget* ort = nullptr, int zeile = 0,
                     int spalte = 0);
    int artikelArt() const;

    ArtikelForm& form_;
    std::vector<QPushButton*> knoepfe_;
    QWidget* kalkulation_ = nullptr;
};

}  // namespace mivo::articles
