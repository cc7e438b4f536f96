#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace mivo::ui {
class BaseButton;
}
namespace mivo::articles {
struct ArtikelSeitenKontext;
}

namespace mivo::articles::bom {

class Zeilenseite;
struct TeilWege;

// The line operations of a bill-of-material page (grid or tree): "Hinzufügen", "Zeile einfügen",
// "Kopieren", "Löschen", "Sortieren" (on the tree page a button with the tooltip only), "Neues Teil",
// the hidden "Baugruppe aktualisieren", "Laserteil" and the outside-work target box
// "Stücklistenteil" of the current line.
class Zeilenknoepfe : public QWidget {
    Q_OBJECT
public:
    Zeilenknoepfe(Zeilenseite& seite, ArtikelSeitenKontext& kontext, bool baum = false, QWidget* parent = nullptr);

    void hinzufuegen(bool einfuegen);
    void kopieren();
    void loeschen();
    void sortieren();  // the sort dialog over the line cursor
    void neuesTeil();
    void baugruppeAktualisieren();
    void laserteil();
    // The target box and "Laserteil" for the current line.
    void fremdleistungen();
    // The page's current line changed (a row of the grid, a node of the tree).
    void zeileGewechselt();

    ui::BaseButton *neu = nullptr, *einfuegen = nullptr, *kopie = nullptr, *weg = nullptr, *sortierKnopf = nullptr, *teil = nullptr,
                   *baugruppe = nullptr, *laser = nullptr;
    QLabel* zielLabel = nullptr;
    QComboBox* ziel = nullptr;  // stu_nstuid of an outside-work line

protected:
    void showEvent(QShowEvent* event) override;  // the controls follow the line the page opened on

private:
    TeilWege wege();

    Zeilenseite& seite_;
    ArtikelSeitenKontext& kontext_;
    bool baum_ = false;
    bool fuellen_ = false;
};

}  // namespace mivo::articles::bom
