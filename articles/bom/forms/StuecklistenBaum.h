#pragma once

#include "articles/bom/Baumspalten.h"
#include "articles/bom/forms/Seitenzeile.h"
#include "articles/bom/forms/Zeilenseite.h"
#include "articles/forms/ArtikelSeite.h"

#include <QHash>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTreeView;
class QVBoxLayout;
class QWidget;

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db
namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles::bom {

class BaumModell;
class Importknoepfe;
class Preisbereich;
class Zeilenknoepfe;

// The page "Stückliste" of the article form as a tree (`stueckliste_b`): the top-level lines of
// the cost type shown, under each its component's bill over all levels (a calculation article:
// its stored sub-lines), with the user's columns; beside it the fields of the selected node's
// line, bound to the form's buffered `stueckliste`. Compact layout ("Stückliste_b_ansicht" "0")
// or full layout ("1").
class StuecklistenBaum : public ArtikelSeite, public Zeilenseite {
    Q_OBJECT
public:
    StuecklistenBaum(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;
    void verlassen() override;  // leaving the page stores the columns
    bool okPruefen() override;

    // `treerefresh`: rebuilds the tree; clicks the target node (or with `zumEnde` the last
    // top-level node) or else the node clicked last. False (nothing changes) while automatic
    // rebuilding is off and the rebuild is not forced.
    bool treerefresh(std::optional<int> ziel = {}, bool zumEnde = false, bool erzwingen = false);
    // `NodeClick`: the node's line becomes the current line; the totals stay those of the
    // top-level lines.
    void knotenGeklickt(int position);
    // `Refresh`: the page's own rules (component kind, stale links, read-only), then the controls.
    void seiteAuffrischen();
    // A right click: the column dialog; the tree shows its choice at the next rebuild.
    void spaltenWaehlen();
    void savecolumn();
    // "Zusatzinfo Logikal" through the construction program.
    void logikalZusatz();
    // `öffnen` of a double click: the component's article form; the prices follow at the next activation.
    void oeffnen();
    qint64 getgrpid() const override;
    void refreshtotal();
    // Leaving the line's boxes after a change: the component taken over, the quantity with the
    // set times, the cost type with its rate, any other field; the tree is rebuilt.
    void komponenteGewaehlt() override;
    void mengeVerlassen();
    void kostenartGewaehlt();
    void feldVerlassen();

    // The line operations' view of the page: after an add the new last top-level node is
    // selected, after an insert the node selected before (now the new line), both with the focus
    // in "Kostenart"; a copy or a deletion rebuilds onto the node selected before; the sort
    // dialog's order shows at the next rebuild.
    db::DataSession& session() const override;
    qint64 eigner() const override { return owner_; }
    ui::BaseComboText& komponente() const override { return *artikel; }
    void zeilenGeaendert(Zeilenaenderung was, qint64 id) override;
    void neuBerechnen() override;
    // The list also offers the rows beneath each line.
    void loeschlisteAufbauen(qint64 markiert) override;

    // "Import" (a customer import of the firm login first) and "Zeichnungen anhängen".
    Importknoepfe* importHilfe = nullptr;
    QTabBar* seiten = nullptr;            // Basepageframe1
    QComboBox* kostenartListe = nullptr;  // Basecombo4
    QTreeView* baum = nullptr;            // basetreeview1
    BaumModell* modell = nullptr;
    ui::BaseButton* aktualisierenKnopf = nullptr;  // Basebutton20
    ui::BaseButton* importKnopf = nullptr;         // Basebutton15
    ui::BaseButton* anhangKnopf = nullptr;         // Basebutton16
    ui::BaseButton* logikalKnopf = nullptr;        // btn_logikal
    ui::BaseCheckBox* neueRevision = nullptr;      // Basecheckbox2
    QLabel* komponentenLabel = nullptr;            // Baselabel1
    ui::BaseComboText* artikel = nullptr;
    ui::BaseComboText* kostenart = nullptr;  // Basecombotext1, "Kostenart"
    Zeilenknoepfe* knoepfe = nullptr;         // the line operations
    ui::BaseTextBox *bezeichnung = nullptr, *menge = nullptr, *position = nullptr, *zeichnung = nullptr, *reihenfolge = nullptr;
    ui::BaseTextBox *laenge = nullptr, *breite = nullptr, *dicke = nullptr;
    QWidget* abmessungen = nullptr;  // "abmessungen" (full layout) or "abmessungen2" (compact)
    Preisbereich* preise = nullptr;
    QLineEdit *sumMat = nullptr, *sumTeile = nullptr, *gesKg = nullptr, *gesQm = nullptr;

    std::vector<Baumspalte> spalten;  // curSpaltentree
    bool lneuaufbauen = false;
    bool ltreerefresh = false;
    bool lnorefresh = false;  // the next activation does not rebuild (after "Zusatzinfo Logikal")
    int nlastindex = 0;
    int nactivecount = 0;
    int ntype = 2;
    bool vollansicht = false;  // "Stückliste_b_ansicht" "1"
    int auffrischungen = 0;    // page refreshes so far (a rebuild's own clicks do not refresh)

private:
    // The build steps of the page, in their order.
    void einstellungenLesen();
    void kopfAnlegen(QVBoxLayout& links);
    void baumAnlegen(QVBoxLayout& links);
    void summenAnlegen(QVBoxLayout& links);
    void felderAnlegen(QVBoxLayout& rechts);
    void abmessungenAnlegen(QVBoxLayout& rechts);
    void revisionUndPreiseAnlegen(QVBoxLayout& rechts);
    void verbinden();

    db::Cursor* zeile() const { return zeilen_.zeile(); }
    std::vector<Standardspalte> standard() const;
    std::vector<Baumbreite> breiten() const;

    ArtikelSeitenKontext& kontext_;
    qint64 owner_ = 0;
    Seitenzeile zeilen_;
    bool kostenartDa_ = false;  // the cost-type lookup is configured
    bool optimierung_ = true, neueRevFarblich_ = false, revInTree_ = false, extraSpalten_ = false;
    QHash<int, bool> warOffen_;  // curWarOffen: expansion by node position
};

}  // namespace mivo::articles::bom
