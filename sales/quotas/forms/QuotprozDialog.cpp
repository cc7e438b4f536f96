/*
 * Edits the quotas of one order position through a Positionsquoten object that the dialog owns.
 * The constructor opens the quotas for the given position id, binds the month grid to their cursor
 * and connects adding, deleting and typing to that object, each followed by a refresh of the grid.
 * Saving goes through beforeSave, which lets the object check and store before the form counts as
 * saved.
 */
#include "sales/quotas/forms/QuotprozDialog.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "sales/quotas/Belegquoten.h"
#include "sales/quotas/Positionsquoten.h"
#include "sales/quotas/forms/Quotenraster.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::sales::quotas::forms {

namespace {
namespace Q = mivo::fields::auftragquoten;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Quotierung Position");
}  // namespace

QuotprozDialog::QuotprozDialog(const ui::FormSetup& setup, qint64 adtid, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("quotproz"));
    titleLabel()->setText(kTitel);
    setWindowTitle(kTitel);
    autosperr = false;
    quoten_ = std::make_unique<Positionsquoten>(session());
    bool offen = false;
    try {
        offen = quoten_->oeffnen(adtid);
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, kTitel);
    }
    // Without opened quotas the constructor stops here: the grid and button pointers stay null,
    // init is not called and geoeffnet() stays false. The creator must therefore ask geoeffnet()
    // before using the dialog.
    if (!offen)
        return;
    setWindowTitle(quoten_->titel());
    setMainCursor(n(Positionsquoten::kQuoten));
    auto* reihe = new QHBoxLayout;
    const Quotenraster raster = quotenraster(this, reihe, session(), n(Positionsquoten::kQuoten),
                                             {{{}, n(Q::auq_nmonat), QStringLiteral("Monat"), false},
                                              {{}, n(Q::auq_njahr), QStringLiteral("Jahr"), false},
                                              {{}, n(Q::auq_nproz), QStringLiteral("Prozent"), false},
                                              {{}, n(Q::auq_nwert), QStringLiteral("Wert"), false},
                                              {{}, n(Q::auq_nmenge), QStringLiteral("Menge"), false}});
    grid_ = raster.grid;
    hinzufuegen_ = raster.hinzufuegen;
    loeschen_ = raster.loeschen;
    contentLayout()->addLayout(reihe);
    connect(hinzufuegen_, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(kTitel, [this] {
            quoten_->hinzufuegen();
            setLchangedreally(true);
            grid_->refresh();
        });
    });
    connect(loeschen_, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(kTitel, [this] {
            db::Cursor& c = quoten_->quoten();
            // On an empty list the cursor is at its end and there is no row to delete, so
            // position() is asked only otherwise.
            if (!c.eof())
                quoten_->loeschen(c.position());
            grid_->refresh();
        });
    });
    // The model reports the edited row and field name; the refresh afterwards shows what
    // bearbeitet made of the row, including any value it changed besides the typed one.
    connect(grid_->cursorModel(), &ui::CursorTableModel::userEdited, this, [this](int row, const QString& feld) {
        frame::geschuetzt(kTitel, [this, row, feld] {
            quoten_->bearbeitet(row, feld);
            grid_->refresh();
        });
    });
    resize(560, 320);
    geoeffnet_ = init();
}

// Defined here, where Positionsquoten is a complete type: the header only declares it, and
// unique_ptr cannot destroy an incomplete type.
QuotprozDialog::~QuotprozDialog() = default;

bool QuotprozDialog::beforeSave() {
    try {
        // A false result or an exception from ok() stops the save and leaves lsaved untouched, so
        // the flag is set only after the quotas were accepted.
        if (!quoten_->ok())
            return false;
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, kTitel);
        return false;
    }
    lsaved = true;
    return true;
}

}  // namespace mivo::sales::quotas::forms
