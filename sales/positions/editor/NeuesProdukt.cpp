#include "sales/positions/editor/NeuesProdukt.h"

#include "articles/KalkDienste.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "sales/positions/Neukalk.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <utility>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace A = F::artikel;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

// The editor's folder key while the button runs.
class OrdnerSchluessel {
public:
    explicit OrdnerSchluessel(PositionEdit& edit) : edit_(edit), vorher_(edit.akt_ckey) {}
    ~OrdnerSchluessel() { edit_.akt_ckey = vorher_; }
    OrdnerSchluessel(const OrdnerSchluessel&) = delete;
    OrdnerSchluessel& operator=(const OrdnerSchluessel&) = delete;

private:
    PositionEdit& edit_;
    QString vorher_;
};

qint64 eigeneKalkulation(db::Database& database, qint64 adtid) {
    const QVariant id = database.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", A::art_nid, A::kTable, A::art_nadtid,
                    A::art_nid)
            .arg(database.falseLiteral()),
        {adtid});
    return adtid != 0 && id.isValid() ? id.toLongLong() : 0;
}

// Texts, dimensions and parameters of the new article into the position (as the article take-over).
void artikelwerteUebernehmen(db::Database& database, db::Cursor& pos, qint64 artid) {
    static const std::pair<const char*, const char*> zahlen[] = {
        {A::art_nbreit, P::adt_nbreit},   {A::art_nhoch, P::adt_nhoch},     {A::art_ntief, P::adt_ntief},
        {A::art_ngew, P::adt_ngew},       {A::art_ndu, P::adt_ndu},         {A::art_ndu2, P::adt_ndu2},
        {A::art_ndick, P::adt_ndick},     {A::art_nparam1, P::adt_nparam1}, {A::art_nparam2, P::adt_nparam2},
        {A::art_nparam3, P::adt_nparam3}, {A::art_nparam4, P::adt_nparam4}, {A::art_nparam5, P::adt_nparam5},
        {A::art_nparam6, P::adt_nparam6}};
    QString felder = db::sqlText(u"{}, {}", A::art_cname, A::art_ckbez);
    for (const auto& [quelle, ziel] : zahlen)
        felder += QStringLiteral(", ") + db::Database::quote(n(quelle));
    QSqlQuery q = database.exec(
        QStringLiteral("SELECT ") + felder + db::sqlText(u" FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::kTable, A::art_nid).arg(database.falseLiteral()),
        {artid});
    if (!q.next())
        return;
    const db::TableMeta& artikel = pos.session().tableMeta(n(A::kTable));
    const QString lang = q.value(0).toString().trimmed();
    pos.setValue(n(P::adt_mpos), db::Value::memo(lang.isEmpty() ? q.value(1).toString().trimmed() : lang));
    int spalte = 2;
    for (const auto& [quelle, ziel] : zahlen) {
        const db::FieldMeta* meta = artikel.field(n(quelle));
        const int index = pos.fieldIndex(n(ziel));
        pos.setValue(pos.position(), index, db::Value::numeric(db::fromStorage(*meta, q.value(spalte++)).toDecimal(), pos.fields()[std::size_t(index)].decimals));
    }
}

}  // namespace

int artikelArtAusOrdnertyp(int typ) {
    switch (typ) {
    case 2: return 0;
    case 62: return 1;
    case 63: return 2;
    case 64: return 5;
    default: return -1;
    }
}

bool neuesProdukt(PositionEdit& edit) {
    const PositionDienste& dienste = positionDienste();
    try {
        // Every routine the button needs is looked up first, so a missing one changes nothing.
        const auto& ordnerWaehlen = articles::dienst(dienste.artikelOrdnerWaehlen, "ordner");
        const auto& artikelNeu = articles::dienst(dienste.artikelNeu, "artikel");
        const auto& kalkloeschen = articles::dienst(dienste.kalkloeschen, "kalkloeschen");

        OrdnerSchluessel schluessel(edit);
        const std::optional<ArtikelOrdnerWahl> ordner = ordnerWaehlen();
        if (!ordner)
            return false;
        if (!ordner->gewaehlt || ordner->ckey.trimmed().isEmpty()) {
            frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::ButtonsOk | frame::IconStop);
            return false;
        }
        edit.akt_ckey = ordner->ckey;
        if (!frame::berechtigung(ordner->ckey, 1)) {
            frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::ButtonsOk | frame::IconStop,
                              QStringLiteral("Keine Berechtigung"));
            return false;
        }
        const int art = artikelArtAusOrdnertyp(ordner->typ);
        if (art < 0) {
            frame::basemsgbox(QStringLiteral("Der gewählte Ordner gehört zu keiner Artikelart."), frame::ButtonsOk | frame::IconStop);
            return false;
        }
        db::Cursor& pos = edit.position();
        const qint64 adtid = pos.value(n(P::adt_nid)).toInt();
        NeuerArtikelAufruf aufruf;
        aufruf.ckey = ordner->ckey;
        aufruf.ordner = ordner->ordner;
        aufruf.art = art;
        aufruf.quelle = eigeneKalkulation(edit.database(), adtid);
        aufruf.adtid = adtid;
        const std::optional<NeuerArtikel> neu = artikelNeu(aufruf);
        if (!neu || neu->artid == 0)
            return false;

        kalkloeschen(edit);
        const bool fix = pos.value(n(P::adt_lfixpreis)).toBool();
        pos.setValue(n(P::adt_nartid), db::Value(neu->artid));
        pos.setValue(n(P::adt_nartid2), db::Value(neu->artid));
        pos.setValue(n(P::adt_ncpyid), db::Value(qint64(0)));
        artikelwerteUebernehmen(edit.database(), pos, neu->artid);
        if (!fix) {
            const QVariant vk = edit.database().scalar(
                db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nvk, A::kTable, A::art_nid), {neu->artid});
            pos.setValue(n(P::adt_nvko), db::Value::numeric(db::storedDecimal(vk), 2));
        }
        NeukalkOptionen o;
        o.nurErgaenzend = true;
        neukalk(edit.session(), pos, pos.position(), o);
        if (!fix)
            pos.setValue(n(P::adt_nvko), db::Value::numeric(neu->vk, 2));
        return true;
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
        return false;
    }
}

}  // namespace mivo::sales
