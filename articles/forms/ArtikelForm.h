#pragma once

#include "articles/ArtikelOeffnen.h"
#include "articles/ArtikelSpeichern.h"
#include "platform/db/Value.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/GridExtra.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QPointer>
#include <functional>

class QTimer;


namespace mivo::articles {

class ArtikelBefehle;
class ArtikelSeitenrahmen;

// The entry form `artikel` of every article kind: the opening decides the article, its pages
// and start page; OK runs the article save and closes only when it saved. A copy cannot be
// cancelled or closed by the window's close box.
class ArtikelForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 2;

    // `nurLesen`: the opener asks for a read-only form (as the global lreadonly does).
    ArtikelForm(const ui::FormSetup& setup, const ArtikelAufruf& aufruf, bool nurLesen = false,
                ui::RightsCheck rechte = ui::loggedInUserRights(), QWidget* parent = nullptr);
    ~ArtikelForm() override;

    // False when the article was not found, the copy failed or the record lock was refused.
    bool geoeffnet() const { return geoeffnet_; }
    const ArtikelOeffnung& oeffnung() const { return oeffnung_; }
    ArtikelFormStand& stand() { return stand_; }
    qint64 artnid() const { return oeffnung_.artnid; }
    bool lsperre() const { return lsperre_; }

    // Cancel: the standard cancel, then the question whether a new article saved meanwhile is
    // to be deleted. True when the form closed.
    bool abbrechen();

    ArtikelSeitenrahmen* seiten = nullptr;
    ArtikelBefehle* befehle = nullptr;

    // `speichern`: the article save without closing; false when refused (it told why).
    bool formSpeichern() { return beforeSave(); }
    const ui::RightsCheck& rechte() const { return rechte_; }
    // After another article's costing was copied into this one: the article's own texts, kind,
    // part number and bound position are put back and saved; the costing pages are shown anew.
    void nachUebernahme(const QString& kbez, const QString& name, const QString& teil, int art, const db::Value& nadtid);
    // A second article form, shown modally: `artikel(id, folder, kind, customer, 0, copy source, line)`.
    // The article it saved, 0 when it was cancelled or did not open.
    qint64 zweiteForm(qint64 id, qint64 ordner, int art, qint64 kunde, qint64 kopie, qint64 zeile = 0);

    // The grid add-on `Gridextra1` (search, filter, sort): it serves the grid of the page that
    // set it up last.
    void gridZusatzSetzen(ui::BaseGrid& grid);
    ui::GridExtra* gridZusatz() const { return gridZusatz_; }
    ui::BaseGrid* gridZusatzGrid() const { return gridZusatzGrid_; }

    // `Timer1`: armed by the changes of wage rates and surcharge factors when they changed a
    // line (and disarmed by one that changed none); it runs `kalkrefresh` once, a second later.
    void neuberechnungPlanen(bool geaendert);
    QTimer* timer1 = nullptr;
    std::function<void()> kalkrefresh;  // the costing roll-up, grouped view; set by the costing page

    // `vpeclick`: the packing unit of the current row of `curVPEArtikel` from the picker.
    void vpeclick();

    // What the caller reads afterwards: the saved article and its price after OK, `labort`
    // after Cancel.
    qint64 neuArtikel = 0;
    Decimal neuPreis;
    bool labort = false;

protected:
    bool beforeSave() override;
    void afterSave() override;
    void closeBoxRequested() override;
    void escapeConfirmed() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void aufBildschirmHalten();
    void unloadForm() override;

private:
    ui::RightsCheck rechte_;
    QPointer<ui::GridExtra> gridZusatz_;  // owned by its grid
    QPointer<ui::BaseGrid> gridZusatzGrid_;
    ArtikelFormStand stand_;
    ArtikelOeffnung oeffnung_;
    bool neu_ = false;  // the save under way stores a new article
    bool geoeffnet_ = false;
    bool lsperre_ = false;
    bool globalLesen_ = false;  // the global read-only flag as the form found it
};

}  // namespace mivo::articles
