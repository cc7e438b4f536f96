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

class StuecklistenSeite;
struct TeilWege;

// The line operations of the grid page: "Hinzufügen", "Zeile einfügen", "Kopieren", "Löschen", "Sortieren",
// "Neues Teil", the hidden "Baugruppe aktualisieren", "Laserteil" and the outside-work target box
// "Stücklistenteil" of the current line.
class Zeilenknoepfe : public QWidget {
    Q_OBJECT
public:
    Zeilenknoepfe(StuecklistenSeite& seite, ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);

    void hinzufuegen(bool einfuegen);
    void kopieren();
    void loeschen();
    void sortieren();  // the sort dialog over the line cursor
    void neuesTeil();
    void baugruppeAktualisieren();
    void laserteil();
    // The target box and "Laserteil" for the current line.
    void fremdleistungen();

    ui::BaseButton *neu = nullptr, *einfuegen = nullptr, *kopie = nullptr, *weg = nullptr, *sortierKnopf = nullptr, *teil = nullptr,
                   *baugruppe = nullptr, *laser = nullptr;
    QLabel* zielLabel = nullptr;
    QComboBox* ziel = nullptr;  // stu_nstuid of an outside-work line

protected:
    void showEvent(QShowEvent* event) override;  // the controls follow the line the page opened on

private:
    qint64 aktuelleZeile() const;  // the line cursor's current row, 0 when none
    TeilWege wege();

    StuecklistenSeite& seite_;
    ArtikelSeitenKontext& kontext_;
    bool fuellen_ = false;
};

}  // namespace mivo::articles::bom
