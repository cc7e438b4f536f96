/*
 * Creates the notes panel late, on the first activation, because its constructor takes the
 * enclosing form by reference. The page's constructor only sets up an empty layout. Activation
 * then looks up the form, reads the customer from the order cursor and builds the panel under the
 * guard; later activations only refresh its grid.
 */
#include "office/forms/ProjektNotizenSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/Notizen.h"
#include "ui/base/StandardForm2.h"

#include <QVBoxLayout>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;
namespace A = mivo::fields::auftrag;

ProjektNotizenSeite::ProjektNotizenSeite(pj::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent) {
    setObjectName(QStringLiteral("pgNotizen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
}

void ProjektNotizenSeite::aktivieren() {
    if (!notizen_) {
        ui::StandardForm2* form = projektFormular(this);
        if (!form) {
            frame::nichtVerfuegbar("projektFormular", QStringLiteral("Die Notizen sind ohne das Projektformular nicht verfügbar."),
                                   frame::IconExclamation, QStringLiteral("Notizen"));
            return;
        }
        // If this throws, the guard has already told it and notizen_ is still null, so the
        // activation ends below and the next one tries again.
        geschuetzt(QStringLiteral("Notizen"), [&] {
            db::Cursor& a = projekt_.auftrag();
            // A cursor at its end has no row to read; the panel then gets customer 0.
            const qint64 kunde = a.eof() ? 0 : a.value(QString::fromLatin1(A::auf_nadrid)).toInt();
            notizen_ = new ui::Notizen(*form, ui::Notes::Kind::Sales, QString::fromLatin1(pj::Projekt::kAuftrag),
                                       QString::fromLatin1(A::auf_mbem), projekt_.aufnid, kunde, this);
            layout()->addWidget(notizen_);
        });
        if (!notizen_)
            return;
    }
    notizen_->grid()->refresh();
}

}  // namespace mivo::office::forms
