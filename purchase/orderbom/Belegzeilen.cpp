#include "purchase/orderbom/Belegzeilen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSet>

namespace mivo::purchase::orderbom {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace S = mivo::fields::stueckliste;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kAuswahl = QStringLiteral("curauswahl");
const QString kTick = QStringLiteral("auswahl");
const QString kInterneId = QStringLiteral("interne_id");
const QString kUmbruch = QStringLiteral("\r\n");

// Fields of the order that a burn document does not take over.
const char* const kNichtKopiert[] = {A::auf_nid,    A::auf_ndach,   A::auf_nstatus, A::auf_deing,   A::auf_dadatum, A::auf_lber,
                                     A::auf_lkomplett, A::auf_lbestellt, A::auf_lkost, A::auf_lpruefk, A::auf_lprueft, A::auf_lplanok,
                                     A::auf_nangstat, A::auf_lkonst, A::auf_nsuser,  A::auf_dsdatum, A::auf_tgebucht};

QString erstzeile(const QString& t) { return t.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0); }

}  // namespace

void auswahlFuellen(db::DataSession& s, const std::vector<const Rasterzeile*>& zeilen) {
    using T = db::FieldType;
    db::Cursor& c = s.createCursor(kAuswahl, {{kTick, T::Logical, 1, 0, {}, {}},
                                              {QStringLiteral("pos"), T::Character, 20, 0, {}, {}},
                                              {QStringLiteral("menge"), T::Numeric, 10, 3, {}, {}},
                                              {QStringLiteral("artikel"), T::Character, 80, 0, {}, {}},
                                              {QStringLiteral("abmessungen"), T::Character, 30, 0, {}, {}},
                                              {QStringLiteral("werkstoff"), T::Character, 30, 0, {}, {}},
                                              {QStringLiteral("din"), T::Character, 20, 0, {}, {}},
                                              {QStringLiteral("dispo"), T::Character, 10, 0, {}, {}},
                                              {QStringLiteral("zeugnis"), T::Character, 20, 0, {}, {}},
                                              {QStringLiteral("bearbeitungen"), T::Character, 30, 0, {}, {}},
                                              {QStringLiteral("notiz"), T::Character, 80, 0, {}, {}},
                                              {QStringLiteral("gesamtgewicht"), T::Numeric, 14, 2, {}, {}},
                                              {kInterneId, T::Integer, 4, 0, {}, {}}});
    for (const Rasterzeile* z : zeilen) {
        c.append();
        c.setValue(kTick, Value(true));
        c.setValue(QStringLiteral("pos"), Value(z->pos));
        c.setValue(QStringLiteral("menge"), Value::numeric(z->menge, 3));
        c.setValue(QStringLiteral("artikel"), Value(z->artikel.left(80)));
        c.setValue(QStringLiteral("abmessungen"), Value(z->abmessungen));
        c.setValue(QStringLiteral("werkstoff"), Value(z->werkstoff));
        c.setValue(QStringLiteral("din"), Value(z->din));
        c.setValue(QStringLiteral("dispo"), Value(z->dispo));
        c.setValue(QStringLiteral("zeugnis"), Value(z->zeugnis));
        c.setValue(QStringLiteral("bearbeitungen"), Value(z->bearbeitungen));
        c.setValue(QStringLiteral("notiz"), Value(z->notiz));
        c.setValue(QStringLiteral("gesamtgewicht"), Value::numeric(z->gesamtgewicht, 2));
        c.setValue(kInterneId, Value(z->stu_nid));
    }
    c.first();
}

std::vector<qint64> angekreuzt(db::DataSession& s) {
    std::vector<qint64> ids;
    db::Cursor* c = s.cursor(kAuswahl);
    for (int r = 0; c && r < c->rowCount(); ++r)
        if (c->isVisible(r) && c->value(r, c->fieldIndex(kTick)).toBool())
            ids.push_back(c->value(r, c->fieldIndex(kInterneId)).toInt());
    return ids;
}

void brennkopfUebernehmen(const db::Cursor& auftrag, db::Cursor& beleg) {
    QSet<QString> aus;
    for (const char* f : kNichtKopiert)
        aus.insert(n(f));
    // Field by field between two cursors, so every value keeps its type.
    for (int f = 0; f < auftrag.fieldCount(); ++f) {
        const QString feld = auftrag.fields()[std::size_t(f)].name;
        const int ziel = beleg.fieldIndex(feld);
        if (ziel >= 0 && feld.startsWith(QLatin1String("auf_")) && !aus.contains(feld))
            beleg.setValue(beleg.position(), ziel, auftrag.value(auftrag.position(), f));
    }
}

void brennpositionenAnlegen(db::DataSession& w, qint64 aufId, const std::vector<Brennzeile>& zeilen) {
    int i = 0;
    for (const Brennzeile& z : zeilen) {
        QString text = z.artikel > 0 ? z.artname + kUmbruch : QString();
        text += z.cartbez.trimmed() + kUmbruch + z.cabmess.trimmed();
        const qint64 adt = w.insertRow(n(D::kTable), {{n(D::adt_naufid), aufId},
                                                      {n(D::adt_npos), QString::number(++i).rightJustified(3, u'0')},
                                                      {n(D::adt_mpos), text},
                                                      {n(D::adt_cprodukt), erstzeile(text).left(80)},
                                                      {n(D::adt_nartid), z.artikel},
                                                      {n(D::adt_nmenge), z.menge.toString()},
                                                      {n(D::adt_nbreit), z.breite.toString()},
                                                      {n(D::adt_nhoch), z.hoch.toString()},
                                                      {n(D::adt_ntief), z.tief.toString()},
                                                      {n(D::adt_ndick), z.dick.toString()},
                                                      {n(D::adt_cmaterial), z.cwerks},
                                                      {n(D::adt_lmatman), true},
                                                      {n(D::adt_czgnr), z.zeichnung},
                                                      {n(D::adt_mtext2), z.mtext}});
        w.updateWhere(n(S::kTable), {{n(S::stu_nadtid2), adt}, {n(S::stu_lbeskz), true}}, db::sqlText(u"{} = ?", S::stu_nid), {z.stuId});
    }
}

}  // namespace mivo::purchase::orderbom
