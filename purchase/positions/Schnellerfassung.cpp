#include "purchase/positions/Schnellerfassung.h"

#include "articles/MengeBerechnen.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/PositionSpeichern.h"
#include "purchase/Positionsnummer.h"
#include "purchase/positions/Artikelvorschlaege.h"
#include "purchase/positions/Editoreinstellungen.h"
#include "purchase/positions/PositionOeffnen.h"
#include "schema/Fields.h"
#include "stock/StockContext.h"

#include <QSqlQuery>

#include <vector>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace R = F::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

Schnellerfassung::Schnellerfassung(db::DataSession& session) : session_(session) {}

Schnellerfassung::~Schnellerfassung() = default;

db::Cursor& Schnellerfassung::positionen() { return *session_.cursor(n(B::kTable)); }

bool Schnellerfassung::oeffnen(qint64 besid) {
    db::Database& database = session_.database();
    beleg_ = belegdaten(database, besid);
    if (!beleg_.da) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
        return false;
    }
    {
        namespace D = F::adresse;
        QSqlQuery b = database.exec(db::sqlText(u"SELECT s.{}, d.{} FROM {} s LEFT JOIN {} d ON d.{} = s.{} WHERE s.{} = ?", S::bes_nextid, D::adr_cmatch,
                                                S::kTable, D::kTable, D::adr_nid, S::bes_nadrid, S::bes_nid),
                                    {besid});
        b.next();
        titel = QStringLiteral("Schnellerfassung ") + positionTitel(b.value(0).toString(), b.value(1).toString(), beleg_.art);
    }
    db::OpenSpec spec = db::OpenSpec::byKey(n(B::bdt_nbesid), besid);
    spec.order = n(B::bdt_npos);
    session_.openTable(n(B::kTable), n(B::kTable), spec).first();
    kalkulation_ = std::make_unique<articles::Kalkulation>(session_);
    produkte_ = editoreinstellungen().produkte;
    return true;
}

qint64 Schnellerfassung::neuePosition() {
    db::Database& database = session_.database();
    db::Cursor& c = positionen();
    // After the highest number stored or typed here, whichever is higher.
    QStringList nummern;
    for (int r = 0; r < c.rowCount(); ++r)
        if (!c.rowAt(r).deleted)
            nummern << c.value(r, c.fieldIndex(n(B::bdt_npos))).toString();
    QString nummer = naechstePositionsnummer(nummern);
    const QString gespeichert = naechstePositionsnummer(database, beleg_.besid);
    if (positionsnummerWert(gespeichert) > positionsnummerWert(nummer))
        nummer = gespeichert;
    QDate termin;
    {
        QSqlQuery b = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", S::bes_dldate, S::kTable, S::bes_nid), {beleg_.besid});
        if (b.next())
            termin = db::storedDate(b.value(0));
    }
    namespace E = F::mengeneinheit;
    const qint64 stueck = database
                              .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4 AND ", E::ein_nid, E::kTable, E::ein_ntyp) + db::liveRows(database) +
                                      db::sqlText(u" ORDER BY {}", E::ein_nid))
                              .toLongLong();
    c.appendWithDefaults();
    c.setValue(n(B::bdt_nbesid), db::Value(beleg_.besid));
    c.setValue(n(B::bdt_npos), db::Value(nummer));
    c.setValue(n(B::bdt_nvpe), db::Value(1));
    c.setValue(n(B::bdt_nzeugnis), db::Value(1));
    c.setValue(n(B::bdt_dldate), db::Value(termin));
    c.setValue(n(B::bdt_neinid), db::Value(stueck));
    c.setValue(n(B::bdt_neinid2), db::Value(stueck));
    return c.id();
}

QString Schnellerfassung::artikelnummer() const {
    const db::Cursor* c = session_.cursor(n(B::kTable));
    if (!c || c->eof() || c->bof())
        return {};
    const qint64 artikel = c->value(n(B::bdt_nartid)).toInt();
    if (artikel == 0)
        return {};
    return session_.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_nnr, R::kTable, R::art_nid), {artikel}).toString().trimmed();
}

bool Schnellerfassung::artikelNummer(const QString& text) {
    db::Cursor& c = positionen();
    if (c.eof() || c.bof() || text.trimmed().isEmpty())
        return true;
    const qint64 id = c.id();
    const qint64 artikel = artikelZurNummer(session_.database(), text.trimmed(), produkte_);
    if (artikel == 0) {
        c.setValue(n(B::bdt_nartid), db::Value(qint64(0)));
        return false;
    }
    artikelEintragen(session_, artikel, beleg_);
    c.locateById(id);
    // The article's price is no typed one.
    preisGetippt_.erase(id);
    return true;
}

void Schnellerfassung::mengeGeaendert() {
    db::Cursor& c = positionen();
    if (c.eof() || c.bof())
        return;
    positions::mengeGeaendert(session_, beleg_);
}

void Schnellerfassung::preisGetippt() {
    db::Cursor& c = positionen();
    if (!c.eof() && !c.bof())
        preisGetippt_.insert(c.id());
}

void Schnellerfassung::neuBerechnen() {
    db::Cursor& c = positionen();
    if (c.eof() || c.bof())
        return;
    const qint64 id = c.id();
    positionNeuBerechnen(session_, *kalkulation_);
    c.locateById(id);
}

bool Schnellerfassung::ok(stock::StockContext& context) {
    db::Cursor& c = positionen();
    const int idFeld = c.fieldIndex(n(B::bdt_nid)), artikelFeld = c.fieldIndex(n(B::bdt_nartid)), textFeld = c.fieldIndex(n(B::bdt_mpos)),
              mengeFeld = c.fieldIndex(n(B::bdt_nmenge)), preisFeld = c.fieldIndex(n(B::bdt_npreis2)), nummerFeld = c.fieldIndex(n(B::bdt_npos));
    // A new position nothing was typed into is no position.
    for (int r = c.rowCount() - 1; r >= 0; --r) {
        const db::CursorRow& row = c.rowAt(r);
        if (row.appended && !row.deleted && c.value(r, artikelFeld).toInt() == 0 && c.value(r, textFeld).toString().trimmed().isEmpty() &&
            c.value(r, mengeFeld).toDecimal().isZero() && c.value(r, preisFeld).toDecimal().isZero() && c.go(r))
            c.revert(db::CommitScope::CurrentRow);
    }
    std::vector<qint64> ids;
    for (int r : c.modifiedRows()) {
        if (c.rowAt(r).deleted)
            continue;
        if (c.value(r, mengeFeld).toDecimal().isZero()) {
            c.go(r);
            frame::basemsgbox(QStringLiteral("Bitte geben Sie für die Position %1 eine Menge ein!").arg(c.value(r, nummerFeld).toString().trimmed()),
                              frame::IconInformation, QStringLiteral("keine Menge"));
            return false;
        }
        ids.push_back(c.value(r, idFeld).toInt());
    }
    for (qint64 id : ids) {
        if (!c.locateById(id) || !positionSpeichern(session_, context, preisGetippt_.count(id) > 0))
            return false;
        preisGetippt_.erase(id);
    }
    return true;
}

}  // namespace mivo::purchase::positions
