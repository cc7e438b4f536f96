#include "sales/outside/AusschreibungUebernahme.h"

#include "frame/data/HistorySwitches.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/outside/Ausschreibung.h"
#include "sales/panels/Gaebkopf.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <cstdlib>

namespace mivo::sales::outside {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace E = mivo::fields::mengeneinheit;
namespace G = mivo::fields::posgruppen;
namespace K = mivo::fields::aufgaeb;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

constexpr int kGewerblich = 1;   // `pog_nstatus` of a commercial group
constexpr int kProduktBreite = 80;  // width of `adt_cprodukt`
const QString kHinweise = QStringLiteral("H20");
const QString kHinweis = QStringLiteral("H1");

// One group of the document as far as the take-over needs it.
struct Gruppe {
    qint64 id = 0;
    QString ordinal;  // `pog_cpos` without surrounding blanks
    qint64 eltern = 0;
    qint64 sort = 0;
    int status = 0;
    int level = 0;
};

class Uebernahme {
public:
    Uebernahme(SalesDocument& doc, std::vector<AusschreibungsZeile>& zeilen)
        : doc_(doc), db_(doc.database()), session_(doc.session()), zeilen_(zeilen),
          aufid_(doc.aufnid), auftrag_(doc.nstatus == belegart::kAuftrag) {}

    // Throws db::DbError; false when the user cancelled in the progress window.
    bool ausfuehren(qint64 anker) {
        frame::HistorySwitchScope ruhig(session_, frame::HistorySwitch::NoHistory);
        gruppenLesen();
        einheitenLesen();
        std::vector<const AusschreibungsZeile*> gruppen, posten;
        for (const AusschreibungsZeile& z : zeilen_)
            if (z.auswahl > 0)
                (z.gruppe ? gruppen : posten).push_back(&z);
        const std::unique_ptr<frame::CancelProgress> fortschritt = frame::abbruch(QStringLiteral("Importiere Gruppen"), {});
        const auto weiter = [&](const char* was, int j, std::size_t von) {
            fortschritt->setMeldung(QStringLiteral("%1 %2 von %3").arg(QString::fromUtf8(was)).arg(j).arg(von));
            return !fortschritt->cancelled();
        };
        int j = 0;
        for (const AusschreibungsZeile* z : gruppen) {
            ++j;
            const qint64 eltern = z->level > 0 && !z->eltern.isEmpty() ? gruppeMitOrdinal(z->eltern) : anker;
            Gruppe g;
            g.ordinal = z->ordinal.trimmed();
            g.eltern = eltern;
            g.sort = j;
            g.level = z->level + (auftrag_ ? 1 : 0);
            g.id = session_.insertRow(n(G::kTable), {{n(G::pog_naufid), aufid_},
                                                     {n(G::pog_cgrp), z->kurztext},
                                                     {n(G::pog_cpos), z->ordinal},
                                                     {n(G::pog_nlevel), g.level},
                                                     {n(G::pog_npogid), eltern},
                                                     {n(G::pog_nsort), j},
                                                     {n(G::pog_nstatus), 0}});
            gruppen_.push_back(g);
            if (!weiter("Gruppe", j, gruppen.size()))
                return false;
        }
        if (auftrag_)
            unterGruppenSortieren();
        // Three digits leave no room beyond 999 items.
        const int stellen = posten.size() > 999 ? 4 : 3;
        j = 0;
        for (const AusschreibungsZeile* z : posten) {
            ++j;
            const qint64 gruppe = z->level > 0 && !z->eltern.isEmpty() ? gruppeMitOrdinal(z->eltern) : 0;
            session_.insertRow(n(D::kTable), {{n(D::adt_npos), QStringLiteral("%1").arg(j, stellen, 10, QLatin1Char('0'))},
                                              {n(D::adt_cposlv), z->ordinal},
                                              {n(D::adt_cprodukt), z->kurztext.left(kProduktBreite)},
                                              {n(D::adt_mpos), z->text},
                                              {n(D::adt_naufid), aufid_},
                                              {n(D::adt_nmenge), z->menge.toDouble()},
                                              {n(D::adt_neinid), einheit(z->einheit)},
                                              {n(D::adt_laktiv), z->alternativ},
                                              {n(D::adt_npogid), gruppe}});
            if (!weiter("Position", j, posten.size()))
                return false;
        }
        return true;
    }

private:
    void gruppenLesen() {
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", G::pog_nid,
                                           G::pog_cpos, G::pog_npogid, G::pog_nsort, G::pog_nstatus, G::pog_nlevel, G::kTable,
                                           G::pog_naufid) +
                                   db_.falseLiteral() + db::sqlText(u" ORDER BY {}", G::pog_nid),
                               {aufid_});
        while (q.next())
            gruppen_.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toLongLong(),
                                q.value(3).toLongLong(), q.value(4).toInt(), q.value(5).toInt()});
    }
    void einheitenLesen() {
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = ", E::ein_nid, E::ein_cbez, E::kTable) +
                               db_.falseLiteral() + db::sqlText(u" ORDER BY {}", E::ein_nid));
        while (q.next()) {
            const QString name = q.value(1).toString().trimmed().toLower();
            if (!einheiten_.contains(name))
                einheiten_.insert(name, q.value(0).toLongLong());
        }
    }
    // The first group of the document with the ordinal; 0 when there is none.
    qint64 gruppeMitOrdinal(const QString& ordinal) const {
        const QString gesucht = ordinal.trimmed();
        for (const Gruppe& g : gruppen_)
            if (g.ordinal == gesucht)
                return g.id;
        return 0;
    }
    // The unit named so regardless of case, made when there is none; no unit text, no unit
    // (a nameless unit row would serve nobody).
    qint64 einheit(const QString& text) {
        const QString name = text.trimmed();
        if (name.isEmpty())
            return 0;
        if (const auto it = einheiten_.constFind(name.toLower()); it != einheiten_.constEnd())
            return *it;
        const qint64 id = session_.insertRow(n(E::kTable), {{n(E::ein_cbez), name}, {n(E::ein_ntyp), 0}});
        einheiten_.insert(name.toLower(), id);
        return id;
    }
    // Every plain group below the top level sorts after its parent and the siblings before it.
    void unterGruppenSortieren() {
        for (Gruppe& g : gruppen_) {
            if (g.status != 0 || g.level <= 0)
                continue;
            qint64 hoechste = 0;
            for (const Gruppe& h : gruppen_)
                if (h.id == g.eltern || h.eltern == g.eltern)
                    hoechste = std::max(hoechste, h.sort);
            g.sort = hoechste + 1;
            session_.updateWhere(n(G::kTable), {{n(G::pog_nsort), g.sort}}, db::sqlText(u"{} = ?", G::pog_nid), {g.id});
        }
    }

    SalesDocument& doc_;
    db::Database& db_;
    db::DataSession& session_;
    std::vector<AusschreibungsZeile>& zeilen_;
    const qint64 aufid_;
    const bool auftrag_;
    std::vector<Gruppe> gruppen_;
    QHash<QString, qint64> einheiten_;
};

// The first commercial group of the document, else the group current in the tree.
qint64 ankergruppe(SalesDocument& doc) {
    db::Database& db = doc.database();
    const QVariant gewerblich =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = ", G::pog_nid, G::kTable, G::pog_naufid,
                              G::pog_nstatus) +
                      db.falseLiteral() + db::sqlText(u" ORDER BY {}", G::pog_nid),
                  {doc.aufnid, kGewerblich});
    return gewerblich.isValid() && gewerblich.toLongLong() != 0 ? gewerblich.toLongLong() : std::abs(doc.ngroup);
}

void kopfUebernehmen(SalesDocument& doc, const Ausschreibung& a) {
    db::Cursor& auftrag = doc.auftrag();
    // The first row that carries the project: hint and conditions rows of a GAEB 90 tender carry none.
    const AusschreibungsZeile* erste = nullptr;
    for (const AusschreibungsZeile& z : a.zeilen)
        if (!z.projekt.trimmed().isEmpty() || !z.name.trimmed().isEmpty()) {
            erste = &z;
            break;
        }
    const QString projekt = erste ? erste->projekt.trimmed() : QString();
    const QString label = erste ? erste->name.trimmed() : QString();
    if (auftrag.value(n(A::auf_cbv)).toString().trimmed().isEmpty())
        auftrag.setValue(n(A::auf_cbv), db::Value(projekt.isEmpty() ? label : projekt));
    if (auftrag.value(n(A::auf_cbetreff)).toString().trimmed().isEmpty())
        auftrag.setValue(n(A::auf_cbetreff), db::Value(label));
    db::Cursor& kopf = panels::gaebkopf(doc);
    for (const char* feld : {K::agb_cnameprj, K::agb_clblprj, K::agb_ccat, K::agb_csubmloc, K::agb_copendate, K::agb_copentime,
                             K::agb_cevalend, K::agb_ccnststart, K::agb_ccnstend, K::agb_cname1, K::agb_cname2, K::agb_cname3,
                             K::agb_cname4, K::agb_cstr, K::agb_cpcode, K::agb_ccity, K::agb_clvname, K::agb_clblboq}) {
        const int i = kopf.fieldIndex(n(feld));
        const int breite = i >= 0 ? kopf.fields()[std::size_t(i)].width : 0;
        const QString wert = a.kopf.value(n(feld));
        kopf.setValue(n(feld), db::Value(breite > 0 ? wert.left(breite) : wert));
    }
}

bool istHinweis(const AusschreibungsZeile& z) {
    const QString o = z.ordinal.trimmed();
    return o == kHinweis || o == kHinweise;
}

// A GAEB 90 tender's notes without their group get the group "Hinweistexte" as second row.
void hinweisgruppe(std::vector<AusschreibungsZeile>& zeilen) {
    bool h1 = false, h20 = false;
    for (const AusschreibungsZeile& z : zeilen) {
        h1 = h1 || z.ordinal.trimmed() == kHinweis;
        h20 = h20 || z.ordinal.trimmed() == kHinweise;
    }
    if (!h1 || h20)
        return;
    for (AusschreibungsZeile& z : zeilen)
        if (z.ordinal.trimmed() == kHinweis) {
            z.level += 1;
            z.eltern = kHinweise;
        }
    AusschreibungsZeile g;
    g.projekt = zeilen.front().projekt;
    g.name = zeilen.front().name;
    g.ordinal = kHinweise;
    g.kurztext = g.text = QStringLiteral("Hinweistexte");
    g.level = 1;
    g.gruppe = true;
    zeilen.insert(zeilen.begin() + 1, g);
}

db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0, int stellen = 0) {
    db::FieldMeta f;
    f.name = QString::fromLatin1(name);
    f.type = typ;
    f.width = breite;
    f.decimals = stellen;
    return f;
}

// The selection list: tick, ordinal, short text, row number, then the viewer's own fields in
// the order of its project cursor.
db::Cursor& auswahlliste(db::DataSession& session, const std::vector<AusschreibungsZeile>& zeilen, bool auftrag) {
    using T = db::FieldType;
    db::Cursor& c = session.createCursor(
        QStringLiteral("curloeschen"),
        {feld("auswahl", T::Logical), feld("pos", T::Character, 30), feld("kurztext", T::Character, 200), feld("npid", T::Integer),
         feld("cprojekt", T::Character, 60), feld("cname", T::Character, 100), feld("nid", T::Character, 30), feld("cbez", T::Memo),
         feld("dmenge", T::Numeric, 15, 2), feld("nme", T::Character, 20), feld("nuid", T::Character, 30), feld("ckurztext", T::Memo),
         feld("ctext", T::Memo), feld("lalternativ", T::Logical), feld("nlevel", T::Integer), feld("lgruppe", T::Logical),
         feld("nauswahl", T::Integer)});
    for (const AusschreibungsZeile& z : zeilen) {
        c.append();
        c.setValue(QStringLiteral("auswahl"), db::Value(!(auftrag && istHinweis(z))));
        c.setValue(QStringLiteral("pos"), db::Value(z.ordinal));
        c.setValue(QStringLiteral("kurztext"), db::Value(z.kurztext.left(200)));
        c.setValue(QStringLiteral("npid"), db::Value(z.auswahl));
        c.setValue(QStringLiteral("cprojekt"), db::Value(z.projekt));
        c.setValue(QStringLiteral("cname"), db::Value(z.name));
        c.setValue(QStringLiteral("nid"), db::Value(z.eltern));
        c.setValue(QStringLiteral("cbez"), db::Value::memo(z.bez));
        c.setValue(QStringLiteral("nuid"), db::Value(z.ordinal));
        c.setValue(QStringLiteral("ckurztext"), db::Value::memo(z.kurztext));
        c.setValue(QStringLiteral("ctext"), db::Value::memo(z.text));
        c.setValue(QStringLiteral("dmenge"), db::Value::numeric(z.menge, 2));
        c.setValue(QStringLiteral("nme"), db::Value(z.einheit));
        c.setValue(QStringLiteral("lalternativ"), db::Value(z.alternativ));
        c.setValue(QStringLiteral("nlevel"), db::Value(z.level));
        c.setValue(QStringLiteral("lgruppe"), db::Value(z.gruppe));
        c.setValue(QStringLiteral("nauswahl"), db::Value(z.auswahl));
    }
    c.first();
    return c;
}

// The rows left ticked keep their number; the others get 0.
void angehakte(db::Cursor& c, std::vector<AusschreibungsZeile>& zeilen) {
    const int tick = c.fieldIndex(QStringLiteral("auswahl"));
    const int nr = c.fieldIndex(QStringLiteral("npid"));
    std::vector<bool> an(zeilen.size() + 1, false);
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r) && c.value(r, tick).toBool()) {
            const qint64 i = c.value(r, nr).toInt();
            if (i >= 1 && i <= qint64(zeilen.size()))
                an[std::size_t(i)] = true;
        }
    for (AusschreibungsZeile& z : zeilen)
        if (!an[std::size_t(z.auswahl)])
            z.auswahl = 0;
}

}  // namespace

bool ausschreibungUebernehmen(SalesDocument& doc, const Tickliste& liste) {
    speichern(doc.session(), doc.auftrag(), doc.stand);  // a failed save does not stop the take-over
    const qint64 anker = ankergruppe(doc);
    const Ausschreibungsleser& leser = ausschreibungsleser();
    if (!leser) {
        frame::nichtVerfuegbar("gaeb2", QStringLiteral("Das Einlesen von GAEB-Dateien ist nicht verfügbar."), frame::IconInformation);
        return false;
    }
    std::optional<Ausschreibung> a = leser(doc.session());
    if (!a)
        return false;
    kopfUebernehmen(doc, *a);
    doc.changed = true;
    std::vector<AusschreibungsZeile>& zeilen = a->zeilen;
    if (zeilen.empty())
        return false;
    hinweisgruppe(zeilen);
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        zeilen[i].auswahl = int(i) + 1;
    if (!liste) {
        frame::nichtVerfuegbar("positionsListe", QStringLiteral("Die Auswahlliste ist nicht verfügbar."), frame::IconInformation);
        return false;
    }
    db::Cursor& auswahl = auswahlliste(doc.session(), zeilen, doc.nstatus == belegart::kAuftrag);
    if (liste(doc.session(), QStringLiteral("Auswahl")))
        return false;
    angehakte(auswahl, zeilen);
    // The first ticked row becomes a root; the levels follow when it was below the top.
    for (AusschreibungsZeile& z : zeilen) {
        if (z.auswahl == 0)
            continue;
        z.eltern.clear();
        if (z.level > 0)
            for (AusschreibungsZeile& y : zeilen)
                y.level -= 1;
        break;
    }
    Uebernahme lauf(doc, zeilen);
    try {
        db::Transaction tx(doc.database());
        if (!lauf.ausfuehren(anker))
            return false;  // cancelled: the transaction takes every group and position back
        tx.commit();
    } catch (const db::DbError& e) {
        frame::basemsgbox(QStringLiteral("Die Übernahme wurde abgebrochen, es wurde nichts übernommen.\n") + e.message(), frame::IconStop,
                          QStringLiteral("Fehler"));
        return false;
    }
    for (const char* alias : {SalesDocument::kPositionen, SalesDocument::kGruppen})
        if (db::Cursor* c = doc.findCursor(alias); c && !c->hasPendingChanges() && c->requery())
            c->first();
    return true;
}

}  // namespace mivo::sales::outside
