#include "purchase/positions/Teillieferungen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace T = F::teillieferungen;
namespace B = F::bestelldetails;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

QString name(db::Database& database, const char* table, const char* key, const char* field, qint64 id) {
    if (id == 0)
        return {};
    return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", field, table, key), {id}).toString().trimmed();
}

db::Cursor* position(db::DataSession& session, qint64 bdtid) {
    db::Cursor* c = session.cursor(n(B::kTable));
    if (!c || !c->locateById(bdtid))
        return nullptr;
    return c;
}

// The rows of the position in the cursor's order, deleted ones left out.
std::vector<int> zeilenDer(db::Cursor& t, qint64 bdtid) {
    std::vector<int> out;
    for (int row = 0; row < t.rowCount(); ++row)
        if (t.go(row) && !t.isDeleted() && t.value(n(T::tei_nbdtid)).toInt() == bdtid)
            out.push_back(row);
    return out;
}

void aufPositionFuellen(db::Cursor& t, db::Cursor& p, qint64 bdtid, int userId) {
    t.appendWithDefaults();
    t.setValue(n(T::tei_nbdtid), db::Value(bdtid));
    t.setValue(n(T::tei_clsnr), p.value(n(B::bdt_clsnr)));
    t.setValue(n(T::tei_nmenge), db::Value::numeric(p.value(n(B::bdt_nmenge2)).toDecimal(), 3));
    t.setValue(n(T::tei_nmenge3), db::Value::numeric(p.value(n(B::bdt_nmenge3)).toDecimal(), 3));
    t.setValue(n(T::tei_ddatum), p.value(n(B::bdt_dldate2)));
    t.setValue(n(T::tei_crgnr), p.value(n(B::bdt_crgnr)));
    t.setValue(n(T::tei_ccharge), p.value(n(B::bdt_ccharge)));
    t.setValue(n(T::tei_lgeprueft), p.value(n(B::bdt_lgeprueft)));
    t.setValue(n(T::tei_nlplid), p.value(n(B::bdt_nlplid)));
    t.setValue(n(T::tei_nperid), db::Value(qint64(userId)));
}

}  // namespace

db::Cursor& teillieferungenCursor(db::DataSession& session, qint64 bdtid) {
    if (db::Cursor* c = session.cursor(n(T::kTable)))
        return *c;
    return session.openTable(n(T::kTable), n(T::kTable), db::OpenSpec::byKey(n(T::tei_nbdtid), bdtid));
}

std::vector<TeillieferungZeile> teillieferungenListe(db::DataSession& session, qint64 bdtid) {
    db::Database& database = session.database();
    db::Cursor& t = teillieferungenCursor(session, bdtid);
    std::vector<TeillieferungZeile> out;
    for (int row : zeilenDer(t, bdtid)) {
        t.go(row);
        TeillieferungZeile z;
        z.lieferschein = t.value(n(T::tei_clsnr)).toString().trimmed();
        z.liefermenge = t.value(n(T::tei_nmenge)).toDecimal();
        z.reklamiert = t.value(n(T::tei_nmenge3)).toDecimal();
        z.lieferdatum = t.value(n(T::tei_ddatum)).toDate();
        z.rechnung = t.value(n(T::tei_crgnr)).toString().trimmed();
        z.charge = t.value(n(T::tei_ccharge)).toString().trimmed();
        z.geprueft = t.value(n(T::tei_lgeprueft)).toBool() ? QStringLiteral("Ja  ") : QStringLiteral("Nein");
        z.teiid = t.id();
        z.perid = t.value(n(T::tei_nperid)).toInt();
        z.lplid = t.value(n(T::tei_nlplid)).toInt();
        z.lagerort = name(database, F::lagerplatz::kTable, F::lagerplatz::lpl_nid, F::lagerplatz::lpl_cbez, z.lplid);
        z.angenommen = name(database, F::person::kTable, F::person::per_nid, F::person::per_cname, z.perid);
        out.push_back(z);
    }
    std::stable_sort(out.begin(), out.end(), [](const TeillieferungZeile& a, const TeillieferungZeile& b) {
        if (!(a.reklamiert == b.reklamiert))
            return a.reklamiert > b.reklamiert;
        return false;
    });
    return out;
}

bool teillieferungenOeffnen(db::DataSession& session, qint64 bdtid, int userId) {
    db::Cursor* p = position(session, bdtid);
    if (!p) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
        return false;
    }
    db::Cursor& t = teillieferungenCursor(session, bdtid);
    const db::Decimal bestellt = p->value(n(B::bdt_nmenge)).toDecimal();
    const db::Decimal geliefert = p->value(n(B::bdt_nmenge2)).toDecimal();
    const db::Decimal reklamiert = p->value(n(B::bdt_nmenge3)).toDecimal();
    if (zeilenDer(t, bdtid).empty() && !p->value(n(B::bdt_clsnr)).toString().trimmed().isEmpty() && !geliefert.isZero() &&
        minus(geliefert, reklamiert) < bestellt)
        aufPositionFuellen(t, *p, bdtid, userId);
    p->locateById(bdtid);
    return true;
}

void teillieferungenZusammenfassen(db::DataSession& session, qint64 bdtid, int userId) {
    db::Cursor* p = position(session, bdtid);
    if (!p)
        return;
    const std::vector<TeillieferungZeile> liste = teillieferungenListe(session, bdtid);
    if (liste.empty())
        return;
    db::Cursor& t = teillieferungenCursor(session, bdtid);
    db::Decimal geprueft, menge, reklamiert;
    for (int row : zeilenDer(t, bdtid)) {
        t.go(row);
        if (t.value(n(T::tei_lgeprueft)).toBool())
            geprueft = plus(geprueft, t.value(n(T::tei_nmenge)).toDecimal());
    }
    for (const TeillieferungZeile& z : liste) {
        menge = plus(menge, z.liefermenge);
        reklamiert = plus(reklamiert, z.reklamiert);
    }
    p->locateById(bdtid);
    const bool pruefung = !(geprueft < p->value(n(B::bdt_nmenge)).toDecimal());
    p->setValue(n(B::bdt_nmenge2), db::Value::numeric(menge, 3));
    p->setValue(n(B::bdt_nmenge3), db::Value::numeric(reklamiert, 3));
    p->setValue(n(B::bdt_lgeprueft), db::Value(pruefung));
    p->setValue(n(B::bdt_nlplid), db::Value(liste.back().lplid));
    if (liste.size() == 1) {
        const TeillieferungZeile& z = liste.front();
        p->setValue(n(B::bdt_clsnr), db::Value(z.lieferschein));
        p->setValue(n(B::bdt_dldate2), db::Value(z.lieferdatum));
        p->setValue(n(B::bdt_crgnr), db::Value(z.rechnung));
        p->setValue(n(B::bdt_nperid2), db::Value(z.perid));
    } else {
        p->setValue(n(B::bdt_clsnr), db::Value(QStringLiteral("diverse")));
        p->setValue(n(B::bdt_crgnr), db::Value(QStringLiteral("diverse")));
        p->setValue(n(B::bdt_nperid2), db::Value(qint64(userId)));
    }
}

bool teillieferungenNeuLesen(db::DataSession& session, qint64 bdtid) {
    db::Cursor& t = teillieferungenCursor(session, bdtid);
    if (t.hasPendingChanges() && !session.commit(t))
        return false;
    return t.requery();
}

bool teillieferungLoeschen(db::DataSession& session, qint64 bdtid, qint64 teiid) {
    db::Cursor& t = teillieferungenCursor(session, bdtid);
    if (!t.locateById(teiid))
        return false;
    t.markDeleted();
    return bool(session.commit(t));
}

qint64 teillieferungNeu(db::DataSession& session, qint64 bdtid, int userId) {
    db::Cursor& t = teillieferungenCursor(session, bdtid);
    const qint64 id = t.appendWithDefaults();
    t.setValue(n(T::tei_nbdtid), db::Value(bdtid));
    t.setValue(n(T::tei_nperid), db::Value(qint64(userId)));
    return id;
}

std::vector<db::Decimal> reklamationAufteilen(const std::vector<db::Decimal>& geliefert, const db::Decimal& reklamiert) {
    std::vector<db::Decimal> out;
    db::Decimal rest = reklamiert.sign() > 0 ? reklamiert : db::Decimal();
    for (const db::Decimal& g : geliefert) {
        const db::Decimal anteil = g < rest ? g : rest;
        out.push_back(anteil.sign() > 0 ? anteil : db::Decimal());
        rest = minus(rest, out.back());
    }
    return out;
}

bool reklamationVerteilen(db::DataSession& session, int userId) {
    db::Cursor* p = session.cursor(n(B::kTable));
    if (!p || p->eof() || p->bof())
        return false;
    const qint64 bdtid = p->id();
    db::Cursor& t = teillieferungenCursor(session, bdtid);
    std::vector<int> zeilen = zeilenDer(t, bdtid);
    if (zeilen.empty()) {
        aufPositionFuellen(t, *p, bdtid, userId);
    } else {
        std::vector<db::Decimal> geliefert;
        for (int row : zeilen) {
            t.go(row);
            geliefert.push_back(t.value(n(T::tei_nmenge)).toDecimal());
        }
        const std::vector<db::Decimal> anteile = reklamationAufteilen(geliefert, p->value(n(B::bdt_nmenge3)).toDecimal());
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            t.go(zeilen[i]);
            if (!(t.value(n(T::tei_nmenge3)).toDecimal() == anteile[i]))
                t.setValue(n(T::tei_nmenge3), db::Value::numeric(anteile[i], 3));
        }
    }
    const bool ok = bool(session.commit(t));
    p->locateById(bdtid);
    return ok;
}

}  // namespace mivo::purchase::positions
