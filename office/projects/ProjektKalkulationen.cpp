#include "office/projects/ProjektKalkulationen.h"

#include "frame/dialogs/MessageService.h"
#include "office/projects/Projekt.h"
#include "office/projects/Projektkreis.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Auftragswert.h"
#include "sales/positions/PositionLoeschen.h"
#include "sales/projectcalc/Projektkalkulation.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <set>

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }

Decimal runden2(const Decimal& d) { return d.rescaled(2).value_or(d); }

// How many positions were offered from a costing line.
constexpr const char kAngebote[] = "angebote";

}  // namespace

Decimal Kalkulationszeile::preis() const {
    Decimal p;
    if (!Decimal::mul(vk, menge, p))
        return Decimal();
    return runden2(p);
}

QString revisionsbuchstabe(int revision) {
    if (revision < 0)
        revision = 0;
    QString s;
    do {
        s.prepend(QChar(u'A' + revision % 26));
        revision = revision / 26 - 1;
    } while (revision >= 0);
    return s;
}

ProjektKalkulationen::ProjektKalkulationen(Projekt& projekt, std::function<bool()> speichern)
    : projekt_(projekt), speichern_(std::move(speichern)) {}

void ProjektKalkulationen::lesen() {
    db::Database& db = projekt_.database();
    alle_.clear();
    const std::vector<qint64> belege = projektUndUnterprojekte(db, projekt_.aufnid);
    if (belege.empty())
        return;
    QVariantList ids;
    for (qint64 b : belege)
        ids << b;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (", D::adt_nid, D::adt_naufid,
                                      D::adt_npos, D::adt_nrev, D::adt_mpos, D::adt_cprodukt, D::adt_nvk, D::adt_nmenge, D::adt_laktiv,
                                      D::adt_lstorno, D::adt_nadtid1, D::kTable, D::adt_naufid) +
                              db::placeholders(ids.size()) + QStringLiteral(") AND ") + db::liveRows(db),
                          ids);
    const db::Row row(q);
    while (q.next()) {
        Kalkulationszeile z;
        z.id = row.id(D::adt_nid);
        z.beleg = row.id(D::adt_naufid);
        z.nummer = row.text(D::adt_npos).trimmed();
        z.revision = row.value(D::adt_nrev).toInt();
        z.langtext = row.text(D::adt_mpos);
        z.beschreibung = row.text(D::adt_cprodukt).trimmed();
        z.vk = db::Decimal::parse(row.text(D::adt_nvk)).value_or(Decimal());
        z.menge = db::Decimal::parse(row.text(D::adt_nmenge)).value_or(Decimal());
        z.auswahl = !row.value(D::adt_laktiv).toBool();
        z.storno = row.value(D::adt_lstorno).toBool();
        z.quelle = row.id(D::adt_nadtid1);
        z.eigen = z.beleg == projekt_.aufnid;
        alle_.push_back(std::move(z));
    }
    std::sort(alle_.begin(), alle_.end(), [](const Kalkulationszeile& a, const Kalkulationszeile& b) {
        return a.nummer != b.nummer ? a.nummer < b.nummer : a.id < b.id;
    });
}

void ProjektKalkulationen::aktivieren(int tab) {
    lesen();
    int hoechste = -1, aktuell = -1;
    for (const Kalkulationszeile& z : alle_) {
        hoechste = std::max(hoechste, z.revision);
        if (!z.storno)
            aktuell = std::max(aktuell, z.revision);
    }
    const int anzahl = hoechste + 1 > 0 ? hoechste + 1 : 1;
    if (anzahl != anzahl_)
        tabsGebaut_ = true;
    anzahl_ = anzahl;
    aktuelle_ = aktuell < 0 ? 0 : aktuell;
    gezeigt_ = tab < 0 ? aktuelle_ : std::min(tab, anzahl_ - 1);
    projekt_.aktrev = gezeigt_ + 1;

    zeilen_.clear();
    std::map<qint64, std::size_t> index;
    for (const Kalkulationszeile& z : alle_)
        if (z.revision == gezeigt_) {
            index[z.id] = zeilen_.size();
            zeilen_.push_back(z);
        }
    if (!zeilen_.empty()) {
        db::Database& db = projekt_.database();
        QVariantList ids;
        for (const auto& [id, i] : index)
            ids << id;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, COUNT(*) AS {} FROM {} WHERE {} IN (", D::adt_nadtid1, kAngebote, D::kTable, D::adt_nadtid1) +
                                  db::placeholders(ids.size()) + QStringLiteral(") AND ") + db::liveRows(db) +
                                  db::sqlText(u" GROUP BY {}", D::adt_nadtid1),
                              ids);
        const db::Row row(q);
        while (q.next())
            zeilen_[index.at(row.id(D::adt_nadtid1))].angeboten = row.value(kAngebote).toInt();
    }
    cursorAblegen();
}

QStringList ProjektKalkulationen::tabs() const {
    if (anzahl_ == 1 && !tabsGebaut_)
        return {QStringLiteral("aktuelle Kalkulation")};
    QStringList r;
    for (int i = 0; i < anzahl_; ++i)
        r << QStringLiteral("Version ") + revisionsbuchstabe(i);
    return r;
}

Decimal ProjektKalkulationen::summe() const {
    Decimal s;
    for (const Kalkulationszeile& z : zeilen_) {
        if (!z.auswahl)
            continue;
        Decimal p, t;
        if (Decimal::mul(z.vk, z.menge, p) && Decimal::add(s, p, t))
            s = t;
    }
    return runden2(s);
}

void ProjektKalkulationen::cursorAblegen() {
    db::DataSession& s = projekt_.session();
    using db::FieldType;
    std::vector<db::FieldMeta> felder = {
        {n(D::adt_npos), FieldType::Character, 30},     {QStringLiteral("rev"), FieldType::Character, 4},
        {n(D::adt_mpos), FieldType::Memo},              {n(D::adt_cprodukt), FieldType::Character, 80},
        {n(D::adt_nvk), FieldType::Numeric, 12, 2},     {n(D::adt_nmenge), FieldType::Numeric, 15, 3},
        {n(D::adt_nid), FieldType::Integer},            {QStringLiteral("auswahl"), FieldType::Logical},
        {n(D::adt_nadtid1), FieldType::Integer},        {n(D::adt_nrev), FieldType::Integer},
        {n(D::adt_lstorno), FieldType::Logical},        {n(D::adt_naufid), FieldType::Integer},
        {QStringLiteral("angeboten"), FieldType::Integer},
    };
    if (s.isOpen(n(Projekt::kCurAuftragdetail)))
        s.close(n(Projekt::kCurAuftragdetail));
    db::Cursor& c = s.createCursor(n(Projekt::kCurAuftragdetail), felder);
    for (const Kalkulationszeile& z : zeilen_) {
        c.append();
        c.rowAt(c.position()).values = {db::Value(z.nummer),       db::Value(revisionsbuchstabe(z.revision)),
                                        db::Value(z.langtext),     db::Value(z.beschreibung),
                                        db::Value(z.vk),           db::Value(z.menge),
                                        db::Value(z.id),           db::Value(z.auswahl),
                                        db::Value(z.quelle),       db::Value(z.revision),
                                        db::Value(z.storno),       db::Value(z.beleg),
                                        db::Value(z.angeboten)};
    }
    c.first();
}

namespace {

// After writes outside the buffers the project's own position buffer reads them again, so that
// the form's OK does not meet them as a conflict.
void positionenNachlesen(Projekt& p) {
    if (db::Cursor* pos = p.findCursor(Projekt::kPositionen); pos && !pos->hasPendingChanges())
        pos->requery();
}

}  // namespace

bool ProjektKalkulationen::auswahlUmschalten(int zeile) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return false;
    Kalkulationszeile& z = zeilen_[std::size_t(zeile)];
    z.auswahl = !z.auswahl;
    if (db::Cursor* c = projekt_.findCursor(Projekt::kCurAuftragdetail); c && c->go(zeile))
        c->setValue(QStringLiteral("auswahl"), db::Value(z.auswahl));
    if (!z.eigen)
        return true;
    db::DataSession& s = projekt_.session();
    db::Transaction tx(s.database());
    for (const Kalkulationszeile& r : zeilen_)
        if (r.eigen)
            s.updateWhere(n(D::kTable), {{n(D::adt_laktiv), !r.auswahl}}, db::sqlText(u"{} = ?", D::adt_nid), {r.id});
    tx.commit();
    positionenNachlesen(projekt_);
    return true;
}

bool ProjektKalkulationen::stornoSetzen(int aktuell) {
    db::DataSession& s = projekt_.session();
    db::Transaction tx(s.database());
    s.updateWhere(n(D::kTable), {{n(D::adt_lstorno), true}}, db::sqlText(u"{} = ? AND {} <> ?", D::adt_naufid, D::adt_nrev),
                  {projekt_.aufnid, aktuell});
    s.updateWhere(n(D::kTable), {{n(D::adt_lstorno), false}}, db::sqlText(u"{} = ? AND {} = ?", D::adt_naufid, D::adt_nrev),
                  {projekt_.aufnid, aktuell});
    tx.commit();
    positionenNachlesen(projekt_);
    return true;
}

bool ProjektKalkulationen::loeschen(const std::vector<int>& zeilen) {
    db::DataSession& s = projekt_.session();
    db::Database& db = s.database();
    bool alle = true;
    for (int i : zeilen) {
        if (i < 0 || i >= int(zeilen_.size()))
            continue;
        const Kalkulationszeile& z = zeilen_[std::size_t(i)];
        const bool da = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", D::kTable, D::adt_nid, D::adt_naufid) +
                                      db::liveRows(db),
                                  {z.id, projekt_.aufnid})
                            .toInt() > 0;
        if (!da || !sales::pos_loeschen(s, projekt_.aufnid, z.id)) {
            if (!da)
                frame::basemsgbox(QStringLiteral("Löschen fehlgeschlagen %1").arg(z.id), frame::IconStop, QStringLiteral("Löschen"));
            alle = false;
        }
    }
    // The shown revision without own positions: the highest one left becomes current.
    const bool leer = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", D::kTable, D::adt_naufid, D::adt_nrev) +
                                    db::liveRows(db),
                                {projekt_.aufnid, gezeigt_})
                          .toInt() == 0;
    int zeigen = gezeigt_;
    if (leer) {
        const QVariant h = db.scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ? AND ", D::adt_nrev, D::kTable, D::adt_naufid) +
                                         db::liveRows(db),
                                     {projekt_.aufnid});
        zeigen = h.isNull() ? 0 : h.toInt();
        stornoSetzen(zeigen);
    }
    positionenNachlesen(projekt_);
    aktivieren(zeigen);
    // The project's value as the document form recomputes it, into the buffered project row.
    db::Cursor& kopf = projekt_.auftrag();
    if (!kopf.value(n(A::auf_lfestpreis)).toBool()) {
        const sales::Belegwerte w = sales::auftragswert(s, projekt_.aufnid, false);
        kopf.setValue(n(A::auf_nwert), db::Value(w.netto));
    }
    return alle;
}

bool ProjektKalkulationen::kopie(qint64 quelle, int revision) {
    db::DataSession s(projekt_.database());
    sales::projectcalc::Projektkalkulation k(s);
    sales::projectcalc::ProjektkalkAufruf a;
    a.naufid = projekt_.aufnid;
    a.ncopy = quelle;
    a.nrev = revision;
    return k.oeffnen(a) == sales::projectcalc::ProjektkalkOeffnung::Kopiert;
}

bool ProjektKalkulationen::kopieren(const std::vector<int>& zeilen, int revision) {
    if (speichern_ && !speichern_())
        return false;
    bool ok = true;
    for (int i : zeilen)
        if (i >= 0 && i < int(zeilen_.size()))
            ok = kopie(zeilen_[std::size_t(i)].id, revision) && ok;
    positionenNachlesen(projekt_);
    return ok;
}

int ProjektKalkulationen::neueRevision(const std::vector<int>& zeilen) {
    if (speichern_ && !speichern_())
        return -1;
    db::Database& db = projekt_.database();
    const QVariant h =
        db.scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ? AND ", D::adt_nrev, D::kTable, D::adt_naufid) + db::liveRows(db),
                  {projekt_.aufnid});
    const int r = h.isNull() ? 0 : h.toInt() + 1;
    bool kopiert = false;
    for (int i : zeilen)
        if (i >= 0 && i < int(zeilen_.size()))
            kopiert = kopie(zeilen_[std::size_t(i)].id, r) || kopiert;
    if (!kopiert)
        return -1;
    stornoSetzen(r);
    return r;
}

bool ProjektKalkulationen::zurAktuellenMachen() {
    if (speichern_ && !speichern_())
        return false;
    if (frame::basemsgbox(QStringLiteral("Diese Revision zur aktuellen Revision machen ?"), frame::ButtonsYesNo,
                          QStringLiteral("mivo")) != frame::ResultYes)
        return false;
    stornoSetzen(gezeigt_);
    aktivieren(gezeigt_);
    return true;
}

}  // namespace mivo::office::projects
