#pragma once

#include "platform/db/Decimal.h"
#include "purchase/positions/Editoreinstellungen.h"
#include "purchase/positions/Positionsrechnung.h"
#include "purchase/positions/Stuecklistenzeile.h"
#include "ui/base/StandardForm2.h"

#include <map>
#include <memory>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace mivo::articles {
class Kalkulation;
}
namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseCombo;
class BaseComboArtikel;
class BaseComboText;
class BaseEdit;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::purchase::positions::forms {

// The purchase position editor `position2` (nid, nbesid, nbdtid2): one position of a supplier
// document with article, quantity, measures, prices, supplier data, receipt fields, the order
// link and the certificate state. OK saves through the position's one save.
class PositionForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 12;

    PositionForm(const ui::FormSetup& setup, qint64 nid, qint64 nbesid, qint64 nbdtid2 = 0, QWidget* parent = nullptr);
    ~PositionForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    qint64 bdtid() const { return bdtid_; }
    bool pricechanged = false;

    // The commands, also for tests.
    void artikelnummerVerlassen();
    // The suggestions for the typed number (the timer's end), a click and a double click on one.
    void vorschlaegeZeigen();
    void vorschlagGeklickt(int row);
    void vorschlagGewaehlt(int row);
    void mengeVerlassen();
    // The packing units: list (`verpackungseinheit(1)`), a chosen unit, packs applied.
    void verpackungsListeBauen();
    void vpeGewaehlt();
    void verpackung();
    void massVerlassen();
    void vorgangVerlassen();
    void vorgangWaehlen();
    void auftragspositionVerlassen();
    void rechnungSuchen();
    // "Text bearbeiten": the long-text editor on the claim reason.
    void reklamationstextBearbeiten();
    // An article from the chooser that replaces the number box.
    void artikelGewaehlt();
    void reklamiertVerlassen();
    void kontoVerlassen();
    void zeugnisGewaehlt(int status);
    void preisInStueckliste();
    void preisAktualisieren();
    void preisInStammdaten();
    void zeugnisseAnsehen();
    void zeugnistextWaehlen();
    void neuePosition();
    void neuenArtikelAnlegen();
    void stuecklisteWaehlen();
    void lieferzeitBerechnen();
    void bewertungGewaehlt();
    void teillieferungen();
    void serien();
    void auffrischen();

    ui::BaseTextBox* posnr = nullptr;
    ui::BaseLabel* artikelnrLabel = nullptr;
    ui::BaseTextBox* artikelnr = nullptr;
    // The article lookup box (bound to the article, showing its short name).
    ui::BaseComboText* artikelSuche = nullptr;
    ui::BaseLabel* gruppeLabel = nullptr;
    ui::BaseCombo* gruppe = nullptr;
    QTableWidget* vorschlaege = nullptr;  // made by the first search
    ui::BaseLabel* ztext = nullptr;
    QTimer* vorschlagUhr = nullptr;
    ui::BaseTextBox* kurztext = nullptr;
    ui::BaseEdit* postext = nullptr;
    ui::BaseTextBox* menge = nullptr;
    ui::BaseTextBox *packs = nullptr, *proPack = nullptr;
    ui::BaseCombo* vpe = nullptr;
    ui::BaseLabel* vpeEinheit = nullptr;
    ui::BaseTextBox* preis2 = nullptr;
    ui::BaseLabel* preisLabel = nullptr;
    ui::BaseLabel* preisoLabel = nullptr;
    ui::BaseTextBox *rabatt = nullptr, *teuerung = nullptr, *zuschlag1 = nullptr, *zuschlag2 = nullptr;
    ui::BaseTextBox *preiso = nullptr, *endpreis = nullptr;
    ui::BaseTextBox *legierung = nullptr, *schrott = nullptr;
    ui::BaseTextBox *breite = nullptr, *laenge = nullptr, *tiefe = nullptr, *staerke = nullptr, *aussen = nullptr, *innen = nullptr;
    ui::BaseTextBox* abmess = nullptr;
    ui::BaseTextBox* gewicht = nullptr;
    ui::BaseCheckBox* manuell = nullptr;
    ui::BaseTextBox *werkstoff = nullptr, *norm = nullptr, *bestellnr = nullptr;
    ui::BaseTextBox *wunschtermin = nullptr, *besttermin = nullptr;
    ui::BaseLabel *mindestmenge = nullptr, *lieferzeit = nullptr, *liefertermin = nullptr, *kontingent = nullptr;
    QGroupBox *wareneingang = nullptr, *ruecksendung = nullptr, *rechnung = nullptr;
    ui::BaseTextBox* berechnet = nullptr;
    ui::BaseTextBox *liefermenge = nullptr, *geliefertAm = nullptr, *lsnr = nullptr, *reklamiert = nullptr, *konto = nullptr;
    ui::BaseTextBox* vorgang = nullptr;
    ui::BaseButton* vorgangWahl = nullptr;
    ui::BaseTextBox* vorgangPos = nullptr;
    ui::BaseComboArtikel* artikelWahl = nullptr;
    ui::BaseButton* rechnungSuche = nullptr;
    ui::BaseButton *textWareneingang = nullptr, *textRuecksendung = nullptr;
    ui::BaseEdit *grundWareneingang = nullptr, *grundRuecksendung = nullptr;
    QGroupBox* bereitstellung = nullptr;
    ui::BaseComboText* bereitstellungsort = nullptr;
    ui::BaseCheckBox *hauptauftrag = nullptr, *nachtrag = nullptr, *gelberschein = nullptr, *brandschutz = nullptr;
    ui::BaseTextBox* lagerbestand = nullptr;
    ui::BaseComboText* bauteil = nullptr;
    ui::BaseEdit* zusatzinfo = nullptr;
    ui::BaseButton *aufteilen = nullptr, *wscad = nullptr, *neuePos = nullptr, *preisStueckliste = nullptr, *preisUpdate = nullptr;
    ui::BaseButton *teilliefer = nullptr, *weitere = nullptr;
    ui::BaseButton* neuArtikel = nullptr;
    ui::BaseTextBox* stuecklistenPos = nullptr;
    ui::BaseCombo *einheit = nullptr, *preiseinheit = nullptr, *materialform = nullptr;
    ui::BaseLabel* materialformLabel = nullptr;
    ui::BaseTextBox* preiseinheiten = nullptr;
    ui::BaseLabel *lieferzeit2 = nullptr, *liefertermin2 = nullptr;
    ui::BaseButton* lieferzeitKnopf = nullptr;
    ui::BaseComboText *lagerort = nullptr, *kostenart = nullptr, *kostenstelle = nullptr, *bewertung = nullptr;
    ui::BaseTextBox *punkte = nullptr, *fehlerhaft = nullptr, *beigestellt = nullptr, *gutschriftNr = nullptr, *charge = nullptr;
    ui::BaseLabel* beigestelltLabel = nullptr;
    ui::BaseTextBox* seriennr = nullptr;
    ui::BaseCheckBox *storno = nullptr, *alternativ = nullptr;
    ui::BaseTextBox *urspruenglich = nullptr, *preisErhalten = nullptr, *bestMenge = nullptr, *angefragt = nullptr;
    QWidget* anfrage = nullptr;
    QWidget* auftragsBox = nullptr;
    ui::BaseEdit* auftraege = nullptr;
    ui::BaseLabel* urspruenglichLabel = nullptr;
    ui::BaseLabel *zeichnungLabel = nullptr, *zeichnung = nullptr;
    ui::BaseButton* stueckliste = nullptr;
    ui::BaseButton *preisStammdaten = nullptr, *zeugnisseAnsehenKnopf = nullptr, *zeugnistextKnopf = nullptr;
    ui::BaseEdit* zeugnistext = nullptr;
    QButtonGroup* zeugnis = nullptr;

    // The tooltip of a certificate option: the position's journal of changes to that state.
    QString zeugnisTooltip(int status);

protected:
    bool beforeSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aufbauen();
    ui::BaseComboText* nachschlagen(QWidget* box, int typ, const char* table, const char* field, const char* shown);
    ui::BaseCombo* liste(QWidget* seite, const char* field, const QStringList& texte, const QVariantList& werte);
    std::optional<qint64> zeileAnkreuzen(const std::vector<Stuecklistenzeile>& zeilen);
    // The page "Artikel", part by part in the order the tab key follows, row by row of its grid.
    struct Raster {
        QWidget* seite;
        QGridLayout* g;
        int z = 0;  // the next row
    };
    void artikelSeite(QWidget* seite);
    void artikelzeileAufbauen(Raster& r);
    void gruppeAufbauen(Raster& r);
    void artikelnummerVerbinden();
    void texteAufbauen(Raster& r);
    void mengeUndEinheitenAufbauen(Raster& r);
    void verpackungAufbauen(Raster& r);
    void preiseAufbauen(Raster& r);
    void preisKnoepfeAufbauen(Raster& r);
    void lieferantendatenAufbauen(Raster& r);
    void zeugnisAufbauen(Raster& r);
    void massSeite(QWidget* seite);
    // The top of "Lieferung" (dates and order link); lieferteileBauen() adds the rest below.
    void lieferSeite(QWidget* seite);
    void lieferteileBauen();
    // The page `seite` gets its parts on its first showing.
    void seiteBauen(QWidget* seite);
    // What the pages show beyond their bound fields, the later built parts once built.
    void massSeiteAuffrischen();
    void auftragAuffrischen();
    void lieferteileAuffrischen();
    db::Cursor& pos();
    // Takes the article into the position as every way of choosing one does.
    void artikelUebernehmen(qint64 artikel);

    QTabWidget* seiten_ = nullptr;
    // "Abmessungen" and the receipt, return, provision, invoice and request parts of
    // "Lieferung" are built when their page is first shown; until then their members are null.
    QWidget* massSeite_ = nullptr;
    QWidget* lieferSeite_ = nullptr;
    QGridLayout* lieferRaster_ = nullptr;
    int lieferZeile_ = 0;  // the grid row the later parts of "Lieferung" start at
    bool massGebaut_ = false;
    bool lieferteileGebaut_ = false;
    Editoreinstellungen einstellungen_;
    Belegdaten beleg_;
    std::unique_ptr<articles::Kalkulation> kalk_;
    qint64 bdtid_ = 0;
    bool geoeffnet_ = false;
    QString gemerkteNummer_;
    QString suchtext_;
    std::map<qint64, db::Decimal> vpeMengen_;
    bool vpeGebunden_ = false;
};

}  // namespace mivo::purchase::positions::forms
