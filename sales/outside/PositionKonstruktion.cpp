/*
 * Opens a position's construction in the construction program, new or existing, and brings the
 * result back into the position editor. The position is stored before the program starts;
 * afterwards the stored adt_mlogi names the data file from which description, size and picture
 * reach the editor's buffer. The bill of material goes to a calculation article tied to the
 * position by its id.
 */
#include "sales/outside/PositionKonstruktion.h"

#include "articles/ArtikelArt.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/outside/Projektdaten.h"
#include "sales/positions/Rabattfaehigkeit.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::sales::outside {

namespace D = mivo::fields::auftragdetail;
namespace R = mivo::fields::artikel;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }

void nichtImportiert() {
    frame::basemsgbox(QStringLiteral("Position wurde nicht importiert"), frame::IconExclamation, QStringLiteral("mivo"));
}
}  // namespace

bool positionKonstruieren(PositionEdit& edit, int art) {
    db::Cursor& pos = edit.position();
    db::Database& db = edit.database();
    const qint64 id = pos.id();
    const qint64 aufid = pos.value(n(D::adt_naufid)).toInt();
    if (!rabattfaehigkeitpruefen(db, aufid, id, pos.value(n(D::adt_npos)).toString(), false))
        return false;
    // The program is given only the id, and adt_mlogi is read back by SQL below, so the row must
    // be stored first.
    if (!positionSpeichern(edit))
        return false;
    auto* p = articles::costing::konstruktionsprogramm();
    if (!p) {
        articles::costing::konstruktionsprogrammFehltMelden();
        return false;
    }
    if (!p->anmelden())
        return false;
    bool kalkuliert = false;
    // Stays 1 for a new construction; only p->pos can turn it into 0, which ends the run below
    // with just the stored names taken over.
    int ergebnis = 1;
    if (pos.value(n(D::adt_mlogi)).toString().trimmed().isEmpty())
        p->newPos(id, art, kalkuliert);
    else
        ergebnis = p->pos(id, kalkuliert);
    // The names as the program has just stored them.
    const QString mlogi = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_mlogi, D::kTable, D::adt_nid), {id}).toString();
    // The editor shows what the program stored: a later press edits it.
    if (pos.value(n(D::adt_mlogi)).toString() != mlogi)
        pos.setValue(n(D::adt_mlogi), db::Value::memo(mlogi));
    if (ergebnis == 0)
        return true;
    const QString daten = logiPfad(logiZeile(mlogi, 1));
    const std::optional<articles::costing::Konstruktionsprogramm::Positionsdaten> gelesen =
        daten.isEmpty() || !QFileInfo::exists(daten) ? std::nullopt : p->positionsdaten(daten);
    // A missing name, a missing file and an unreadable one end in the same message as a file
    // without elevations; the result is still true because the program has run.
    if (!gelesen || gelesen->elevations.empty()) {
        nichtImportiert();
        return true;
    }
    const QVariantMap& erste = gelesen->elevations.front();
    const QString beschreibung = p->beschreibung(*gelesen);
    // Position 4711 uses logikal/bild4711.EMF: this relative path goes into adt_mdatei, while
    // logiPfad gives the one for file access.
    const QString bild = QStringLiteral("logikal/bild%1.EMF").arg(id);
    if (const QVariant quelle = erste.value(QStringLiteral("picture1_File")); !quelle.isNull() && !quelle.toString().isEmpty()) {
        QDir().mkpath(QFileInfo(logiPfad(bild)).path());
        // QFile::copy does not overwrite, so the picture of an earlier run is removed first.
        QFile::remove(logiPfad(bild));
        QFile::copy(quelle.toString(), logiPfad(bild));
    }
    const auto mass = [&](const char* spalte) { return erste.value(QString::fromLatin1(spalte)).toDouble(); };  // null gives 0
    pos.setValue(n(D::adt_mpos), db::Value::memo(beschreibung));
    pos.setValue(n(D::adt_nbreit), db::Value(mass("width_output")));
    pos.setValue(n(D::adt_nhoch), db::Value(mass("height_output")));
    pos.setValue(n(D::adt_cprodukt), db::Value(logiZeile(beschreibung, 0).left(80)));
    pos.setValue(n(D::adt_mdatei), db::Value::memo(bild));
    db::DataSession& s = edit.session();
    // Looks for the position's calculation article so that a later run fills the same one again;
    // among several the lowest id wins, and with none a new one is inserted.
    const QVariant da = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = ", R::art_nid, R::kTable,
                                              R::art_nadtid, R::art_nfert) +
                                      db.falseLiteral() + db::sqlText(u" ORDER BY {}", R::art_nid),
                                  {id, articles::kArtKalkulation});
    const qint64 artikel = da.isValid() && da.toLongLong() != 0
                               ? da.toLongLong()
                               : s.insertRow(n(R::kTable), {{n(R::art_nfert), articles::kArtKalkulation}, {n(R::art_nadtid), id}});
    p->stuecklisteUebernehmen(kalkuliert, id, artikel, daten);
    return true;
}

}  // namespace mivo::sales::outside
