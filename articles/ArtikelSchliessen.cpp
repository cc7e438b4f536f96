/*
 * Looks after an opened article form when it is activated, asked to close or released, and puts a
 * chosen variant article on a line of the buffer "artikel_logikal". The picker is one process-wide
 * function: setArtikelPicker must have filled it before artikelauswahl can do its work, and the
 * declared hook reports whether that has happened. Changes go into session buffers and are not
 * committed here.
 */
#include "articles/ArtikelSchliessen.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace L = mivo::fields::artikel_logikal;

namespace {
const QString kArtikel = QStringLiteral("artikel");
constexpr int kArtikelListe = 2;

// Held in a function-local static, so it exists from the first call on, even while other static
// objects are still being built. It is empty until setArtikelPicker is called.
ArtikelPicker& picker() {
    static ArtikelPicker p;
    return p;
}
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

bool artikelAktivieren(db::DataSession& session, const ArtikelOeffnung& oeffnung) {
    db::Cursor* art = session.cursor(kArtikel);
    if (!art || !art->locateById(oeffnung.artnid)) {
        frame::basemsgbox(QStringLiteral("interner fehler"));
        return false;
    }
    return true;
}

bool artikelSchliessenErlaubt(const ArtikelOeffnung& oeffnung) { return !oeffnung.abbrechenGesperrt; }

void artikelFreigeben(const ArtikelOeffnung& oeffnung) { frame::appContext().nav.lreadonly = oeffnung.lreadonly; }

void setArtikelPicker(ArtikelPicker p) { picker() = std::move(p); }

namespace {
// The lambda looks at the picker when it is called, so one set later is still reported.
const hooks::Declaration kHooks("articles", {{"artikelPicker", [] { return static_cast<bool>(picker()); }}});
}  // namespace

bool artikelauswahl(db::DataSession& session, qint64 nalkid) {
    if (!picker()) {
        frame::nichtVerfuegbar("artikelPicker", QStringLiteral("Artikelauswahl nicht verfügbar"));
        return false;
    }
    db::Cursor* art = session.cursor(kArtikel);
    // Remembered for two uses: the key of the line buffer and the return of the cursor at the end.
    // 0 stands for no current article.
    const qint64 artikel = art && !art->eof() ? art->id() : 0;
    frame::appContext().pick.nnummer = 0;
    const qint64 gewaehlt = picker()(kArtikelListe);
    bool gesetzt = false;
    db::Database& db = session.database();
    // An id of 0 or less ends the test without a query; a deleted article is refused like no pick.
    if (gewaehlt > 0 && db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = ", A::kTable, A::art_nid, "row_deleted") +
                                      db.falseLiteral(),
                                  {gewaehlt})
                            .isValid()) {
        // A buffer that is already open is reused, so its pending edits stay in place.
        db::Cursor& zeilen = session.isOpen(n(L::kTable))
                                 ? *session.cursor(n(L::kTable))
                                 : session.openTable(n(L::kTable), n(L::kTable), db::OpenSpec::byKey(n(L::alk_nartid), artikel));
        if (zeilen.locateById(nalkid)) {
            zeilen.setValue(n(L::alk_nartid2), gewaehlt);
            gesetzt = true;
        }
    }
    if (art && artikel != 0)
        art->locateById(artikel);
    return gesetzt;
}

}  // namespace mivo::articles
