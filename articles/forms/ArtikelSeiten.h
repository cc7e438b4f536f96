#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "ui/base/ContainerPage.h"
#include "ui/base/entryparts/RightsCheck.h"

class QLabel;
class QPushButton;

namespace mivo::ui {
class BaseAnhang;
class BaseEdit;
class BaseEditRtf2;
class BaseGrid;
class KatTreeView;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::articles {

// ---- The one place where the description page is built: its controls and inner pages. ----
// Until they are plugged in here, the page is an empty widget.
QWidget* beschreibungsseiteBauen(ui::StandardForm2& form, ArtikelFormStand& stand, QWidget* parent);

// Page "Beschreibung": the description controls; every activation sets the form's caption to
// the article's number and short text.
class BeschreibungSeite : public ArtikelSeite {
    Q_OBJECT
public:
    BeschreibungSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    QWidget* inhalt = nullptr;

private:
    ArtikelSeitenKontext& kontext_;
};

// Page "Kategorien": the folder tree of the article's folder type; the filings stay buffered
// with the form. Built once, later activations change nothing.
class KategorienSeite : public ArtikelSeite {
    Q_OBJECT
public:
    KategorienSeite(ArtikelSeitenKontext& kontext, ui::RightsCheck rechte, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    ui::KatTreeView* baum = nullptr;

private:
    ArtikelSeitenKontext& kontext_;
};

// Page "Bemerkungen": the remark and the design remarks.
class BemerkungenSeite : public ArtikelSeite {
    Q_OBJECT
public:
    BemerkungenSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    ui::BaseEdit* bemerkung = nullptr;
    ui::BaseEdit* konstruktion = nullptr;

signals:
    void bemerkungGeaendert();

private:
    ArtikelSeitenKontext& kontext_;
};

// The folder of an article's attachments: `<base>/ART<id>`, the base being the global setting
// "ArtikelOrdner" when "Freie Ordner für Anhänge" is "1", else (or when that is empty)
// "Zeichnungen" below the program folder.
QString anhangOrdner(qint64 artikel);

// Page "Anhänge": the article's attachment list (`art_cdatei`), files copied into its folder.
class AnhaengeSeite : public ArtikelSeite {
    Q_OBJECT
public:
    AnhaengeSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    ui::BaseAnhang* anhaenge = nullptr;

private:
    ArtikelSeitenKontext& kontext_;
};

// Page "Texte": the article's named texts (`postexte`), headline and text, and the machine
// name in the customer's language. New and deleted named texts are committed at once.
class TexteSeite : public ArtikelSeite {
    Q_OBJECT
public:
    TexteSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void hinzufuegen();
    void loeschen();
    ui::BaseGrid* grid = nullptr;
    QPushButton* neu = nullptr;
    QPushButton* weg = nullptr;
    ui::BaseEditRtf2* maschine = nullptr;

private:
    ArtikelSeitenKontext& kontext_;
};

// A page whose content is a container of a later subsystem, taken from the page registry by
// its class name; without a registered builder the page says "<Seite> nicht verfügbar".
class ContainerSeite : public ui::ContainerPage<ArtikelSeite> {
    Q_OBJECT
public:
    ContainerSeite(ArtikelSeitenKontext& kontext, const QString& seite, const QString& klasse, QWidget* parent = nullptr)
        : ContainerPage(kontext, seite, artikelSeitenBauer(klasse), parent) {}
    bool okPruefen() override { return container() ? container()->okPruefen() : true; }
    void formSchliessen() override {
        if (container())
            container()->formSchliessen();
    }
};

// The article's costing parameters (`kalkpara`): on the costing page's first activation an
// article without a row gets one with the surcharge defaults of the global settings. The row
// is buffered in the cursor "kalkpara". True when a row was made.
bool kalkparaAnlegen(ArtikelSeitenKontext& kontext);

}  // namespace mivo::articles
