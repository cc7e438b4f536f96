#pragma once

#include "articles/ArtikelOeffnen.h"
#include "articles/ArtikelSpeichern.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::articles {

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

    // What the caller reads afterwards: the saved article and its price after OK, `labort`
    // after Cancel.
    qint64 neuArtikel = 0;
    Decimal neuPreis;
    bool labort = false;

protected:
    bool beforeSave() override;
    void closeBoxRequested() override;
    void escapeConfirmed() override;
    void showEvent(QShowEvent* event) override;
    void unloadForm() override;

private:
    ArtikelFormStand stand_;
    ArtikelOeffnung oeffnung_;
    bool geoeffnet_ = false;
    bool lsperre_ = false;
    bool globalLesen_ = false;  // the global read-only flag as the form found it
};

}  // namespace mivo::articles
