/*
 * Copies chosen addresses, together with their main addresses and contacts and the rows of further
 * tables that point to them, from one database into another. adressenUebertragen expands the
 * chosen ids, checks the further tables, reads the source rows and lets one Lauf do the writing
 * inside a transaction. Addresses have to be written first, main addresses before contacts: each
 * one gets a target id by duplicate match or insert, and e.adressen keeps the pair. Folder
 * assignment and further tables then work from that map.
 */
#include "masters/AdressTransfer.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QVariantMap>

#include <QHash>

#include <algorithm>
#include <optional>
#include <set>

namespace mivo::masters {

namespace A = mivo::fields::adresse;
namespace K = mivo::fields::kategorien;
namespace Z = mivo::fields::katzuordnung;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

const QString kAdresse = QStringLiteral("adresse");

// Holds no placeholder, so it can be put anywhere in a statement without shifting the bound
// values. It must be built from the database that runs the statement, because the false literal
// comes from there.
QString lebend(const db::Database& db) { return QStringLiteral("\"row_deleted\" = ") + db.falseLiteral(); }

// haupt is the main address under which arbeitsliste met the id; it later serves as the sort key
// that puts main addresses first.
struct Eintrag {
    qint64 id = 0;
    qint64 haupt = 0;  // 0 for a main address
};

// One further table and the field that links its rows to an address.
struct WeitereTabelle {
    // Both names are lower case and the field has no table prefix; weitereTabellen brings them
    // into that form.
    QString tabelle;
    QString feld;
};

// Live direct contacts of one address, in ascending id order; contacts of contacts are not
// followed.
std::vector<qint64> kontakte(db::Database& q, qint64 haupt) {
    std::vector<qint64> out;
    QSqlQuery r = q.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::adr_nid, A::kTable, A::adr_nadrid) + lebend(q) +
                             db::sqlText(u" ORDER BY {}", A::adr_nid),
                         {haupt});
    while (r.next())
        out.push_back(r.value(0).toLongLong());
    return out;
}

// The working list `curdata` in the order the chosen ids give it, each pair once.
std::vector<Eintrag> arbeitsliste(db::Database& q, const QVector<qint64>& aid) {
    std::vector<Eintrag> liste;
    // Pairs are unique, ids are not: in a circular link the same id can appear as a main address
    // and as a contact. adressenUebertragen later keeps the first entry of each id.
    std::set<std::pair<qint64, qint64>> gesehen;
    auto dazu = [&](qint64 id, qint64 haupt) {
        if (gesehen.insert({id, haupt}).second)
            liste.push_back({id, haupt});
    };
    for (qint64 id : aid) {
        const QVariant haupt = q.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::adr_nadrid, A::kTable, A::adr_nid) +
                                            lebend(q),
                                        {id});
        // A chosen id that is missing or deleted in the source contributes nothing.
        if (!haupt.isValid() || haupt.isNull())
            continue;
        const qint64 h = haupt.toLongLong();
        // Choosing a contact brings its whole group. If 9 is chosen and its main address 7 has the
        // contacts 8 and 9, the list becomes (7, 0), (8, 7), (9, 7).
        if (h != 0) {
            dazu(h, 0);
            for (qint64 k : kontakte(q, h))
                dazu(k, h);
        } else {
            dazu(id, 0);
        }
        // For a main address these are its contacts; for a contact, any addresses that name it as
        // their main address in turn.
        for (qint64 k : kontakte(q, id))
            dazu(k, id);
    }
    return liste;
}

// The source rows of a table whose field holds one of the ids, in chunks of bound values.
std::vector<QVariantMap> quellZeilen(db::DataSession& quelle, const QString& tabelle, const QString& feld,
                                     const std::vector<qint64>& ids) {
    std::vector<QVariantMap> out;
    const db::TableMeta& meta = quelle.tableMeta(tabelle);
    constexpr size_t kStueck = 500;
    // With 1200 ids the chunks hold 500, 500 and 200 values, each with as many placeholders as
    // bound ids. Rows arrive chunk by chunk, so a caller that needs an order has to sort.
    for (size_t von = 0; von < ids.size(); von += kStueck) {
        const size_t bis = std::min(ids.size(), von + kStueck);
        db::OpenSpec spec;
        spec.where = db::Database::quote(feld) + QStringLiteral(" IN (") + db::placeholders(qsizetype(bis - von)) + u')';
        for (size_t i = von; i < bis; ++i)
            spec.params << ids[i];
        spec.readOnly = true;
        db::Cursor& c = quelle.openTable(tabelle, QStringLiteral("quelle_") + tabelle, spec);
        for (int r = 0; r < c.rowCount(); ++r) {
            if (!c.isVisible(r))
                continue;
            QVariantMap zeile;
            // Names come from meta and values from the cursor by the same index, so both must list
            // the fields in the same order.
            for (int f = 0; f < c.fieldCount(); ++f)
                zeile.insert(meta.fields[size_t(f)].name, c.value(r, f).toVariant());
            out.push_back(std::move(zeile));
        }
        // The next chunk opens the table under the same alias, so this one is closed first.
        quelle.close(QStringLiteral("quelle_") + tabelle);
    }
    return out;
}

class Lauf {
public:
    // Keeps references to both databases and the target session, which must outlive the object.
    Lauf(db::Database& q, db::DataSession& z) : quelle_(q), ziel_(z), zdb_(z.database()) {}

    // Filled during the run: adressen maps source to target address ids, zeilen maps table and
    // source key to the target key, and erkannt and kopiert count matched and inserted addresses.
    AdressTransferErgebnis e;

    // The values a new target row takes: every field the target has, but the key.
    QVariantMap zielWerte(const QString& tabelle, const QVariantMap& quelle) {
        // Fields the target does not know are dropped, so the source table may have more columns.
        // Link fields still hold source ids here and must be translated before the insert.
        const db::TableMeta& meta = ziel_.tableMeta(tabelle);
        QVariantMap w;
        for (auto it = quelle.begin(); it != quelle.end(); ++it) {
            const QString& f = it.key();
            if (f == meta.keyField || f == u"pk" || f == u"row_version" || f == u"row_deleted" || !meta.field(f))
                continue;
            w.insert(f, it.value());
        }
        return w;
    }

    // Replaces every non-empty "_nadrid" field through the id map; false when one is not mapped.
    bool adressenUmstellen(QVariantMap& w) const {
        // Fields are found by name, for example adr_nadrid. On false, some fields may already be
        // translated, so the caller must discard the whole map.
        for (auto it = w.begin(); it != w.end(); ++it) {
            if (!it.key().contains(u"_nadrid") || it.value().toLongLong() == 0)
                continue;
            const auto neu = e.adressen.constFind(it.value().toLongLong());
            if (neu == e.adressen.constEnd())
                return false;
            it.value() = *neu;
        }
        return true;
    }

    // Expects a statement that already ends in a WHERE condition, since it appends AND. Several
    // matches resolve to the lowest adr_nid, and 0 stands for no match.
    qint64 treffer(const QString& sql, const QVariantList& params) {
        const QVariant v = zdb_.scalar(sql + QStringLiteral(" AND ") + lebend(zdb_) + db::sqlText(u" ORDER BY {}", A::adr_nid),
                                       params);
        return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
    }
    // Search term, street, postcode and town under the keys "0" to "3", as needed for the messages
    // in dublette. An unknown id gives an empty map, which reads as empty texts.
    QVariantMap zielAdresse(qint64 id) {
        QSqlQuery r = zdb_.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", A::adr_cmatch, A::adr_cstrasse,
                                            A::adr_cplz, A::adr_cort, A::kTable, A::adr_nid),
                                {id});
        QVariantMap m;
        if (r.next())
            for (int i = 0; i < 4; ++i)
                m.insert(QString::number(i), db::rightTrimmed(r.value(i).toString()));
        return m;
    }

    // The duplicate test: the target address the incoming one is, or 0.
    qint64 dublette(const QVariantMap& a) {
        auto text = [&](const char* f) { return db::rightTrimmed(a.value(n(f)).toString()).trimmed(); };
        const bool haupt = a.value(n(A::adr_nadrid)).toLongLong() == 0;
        const QString nr = text(A::adr_ckdnr), match = text(A::adr_cmatch);
        const QString strasse = text(A::adr_cstrasse), plz = text(A::adr_cplz);
        // A main address with a number is judged by the number alone: if the target does not have
        // it, the address counts as new even when its search term or street exists there.
        if (!nr.isEmpty() && haupt)
            return treffer(db::sqlText(u"SELECT {} FROM {} WHERE {} = 0 AND {} = ?", A::adr_nid, A::kTable, A::adr_nadrid, A::adr_ckdnr),
                           {nr});
        // A main address without a number is tested by search term first and, if that is unknown,
        // by street and postcode. A search term match is reported and used; a street match is left
        // to the user.
        if (!match.isEmpty() && haupt) {
            if (const qint64 m = treffer(db::sqlText(u"SELECT {} FROM {} WHERE {} = 0 AND {} = ?", A::adr_nid, A::kTable,
                                                     A::adr_nadrid, A::adr_cmatch),
                                         {match})) {
                frame::basemsgbox(zielAdresse(m).value(QStringLiteral("0")).toString() +
                                      QStringLiteral("\nMatchcode dieser Adresse ist bereits vorhanden"),
                                  frame::IconStop);
                return m;
            }
            // Empty street and postcode are no sign of the same address.
            if (strasse.isEmpty() && plz.isEmpty())
                return 0;
            const qint64 m = treffer(db::sqlText(u"SELECT {} FROM {} WHERE {} = 0 AND {} = ? AND {} = ?", A::adr_nid, A::kTable,
                                                 A::adr_nadrid, A::adr_cstrasse, A::adr_cplz),
                                     {strasse, plz});
            if (!m)
                return 0;
            const QVariantMap z = zielAdresse(m);
            const QString frage = z.value(QStringLiteral("0")).toString() + u'\n' + z.value(QStringLiteral("1")).toString() + u'\n' +
                                  z.value(QStringLiteral("2")).toString() + u' ' + z.value(QStringLiteral("3")).toString() +
                                  QStringLiteral("\nist bereits vorhanden,trotzdem anlegen ?");
            // Yes means create anyway, so 0 is returned and the address is inserted; any other
            // answer maps it to the existing address m.
            return frame::basemsgbox(frage, frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Adresse vorhanden")) ==
                           frame::ResultYes
                       ? 0
                       : m;
        }
        // Here only contacts are left, as main addresses with a search term returned above. They
        // must agree in search term, street and postcode at once; without a search term no test is
        // made.
        if (!match.isEmpty())
            return treffer(db::sqlText(u"SELECT {} FROM {} WHERE {} <> 0 AND {} = ? AND {} = ? AND {} = ?", A::adr_nid, A::kTable,
                                       A::adr_nadrid, A::adr_cmatch, A::adr_cstrasse, A::adr_cplz),
                           {match, strasse, plz});
        return 0;
    }

    void adressen(const std::vector<QVariantMap>& import) {
        frame::setStatusText(QStringLiteral("Daten werden gelesen"));
        std::vector<std::pair<qint64, QVariantMap>> neue;  // target id, the source row
        QStringList imKreis;
        // Taken by value because adr_nadrid may be reset below. The import has to be sorted main
        // addresses first, otherwise a contact would not find its main address in e.adressen.
        for (QVariantMap a : import) {
            const qint64 alt = a.value(n(A::adr_nid)).toLongLong();
            // A main address that names itself, or whose own main address names one in turn (a
            // cycle), would never be found: the address comes along as a main address.
            if (const qint64 haupt = a.value(n(A::adr_nadrid)).toLongLong(); haupt != 0 && !e.adressen.contains(haupt)) {
                // Example: 5 names 6 and 6 names 5, with 6 first in the import. 6 finds 5 unmapped
                // and pointing onward, so 6 becomes a main address; 5 then finds 6 in the map and
                // stays its contact.
                const QVariant dessen = quelle_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_nadrid, A::kTable, A::adr_nid),
                                                       {haupt});
                if (haupt == alt || (dessen.isValid() && dessen.toLongLong() != 0)) {
                    a.insert(n(A::adr_nadrid), 0);
                    imKreis << db::rightTrimmed(a.value(n(A::adr_cmatch)).toString());
                }
            }
            // A recognised address is not written, and its target row keeps its values. The map
            // entry still lets its contacts and further rows attach to the existing address.
            if (const qint64 m = dublette(a)) {
                e.adressen.insert(alt, m);
                e.zeilen.insert({kAdresse, alt}, m);
                ++e.erkannt;
                continue;
            }
            QVariantMap w = zielWerte(kAdresse, a);
            // The skipped address gets no map entry, so rows of further tables that point to it
            // cannot be translated either.
            if (!adressenUmstellen(w)) {
                frame::basemsgbox(QStringLiteral("Hauptadresse nicht gefunden"), frame::IconExclamation);
                continue;
            }
            // Set in the second pass, once every address of the run has its target id.
            for (const char* f : {A::adr_nzentrale, A::adr_ninkasso, A::adr_ntosadr})
                w.insert(n(f), 0);
            const qint64 neu = ziel_.insertRow(kAdresse, w);
            e.adressen.insert(alt, neu);
            e.zeilen.insert({kAdresse, alt}, neu);
            letzteAdresse_ = db::rightTrimmed(a.value(n(A::adr_cmatch)).toString());
            ++e.kopiert;
            // Keeps the source row and not w, because the three links have just been set to 0 in w
            // and the second pass needs their source ids.
            neue.push_back({neu, a});
        }
        if (!imKreis.isEmpty())
            frame::basemsgbox(QStringLiteral("Diese Adressen nennen im Kreis sich selbst als Hauptadresse und wurden als Hauptadressen "
                                             "übernommen:\n") +
                                  imKreis.join(u'\n'),
                              frame::IconInformation);
        // Links to other addresses name source ids: they follow the map, or 0 when the linked
        // address did not come along (a source id would name some other address of the target).
        for (const auto& [neu, a] : neue) {
            QVariantMap links;
            for (const char* f : {A::adr_nzentrale, A::adr_ninkasso, A::adr_ntosadr}) {
                const qint64 alt = a.value(n(f)).toLongLong();
                // A link can lead to a recognised address as well as a copied one, since both are
                // in the map. Unmapped links are left out of the update and keep the 0 from the
                // insert.
                const qint64 ziel = alt ? e.adressen.value(alt, 0) : 0;
                if (ziel)
                    links.insert(n(f), ziel);
            }
            if (!links.isEmpty())
                ziel_.updateWhere(kAdresse, links, db::sqlText(u"{} = ?", A::adr_nid), {neu});
        }
    }

    // Files each transferred or recognised address in the transfer folder, creating that folder
    // when needed. Without any mapped address not even the folder is created.
    void ablegen() {
        if (e.adressen.isEmpty())
            return;
        frame::setStatusText(QStringLiteral("Kategorien werden gelesen"));
        // Compares only the beginning of the folder text, over the length of kTransferOrdner, so a
        // folder with a longer text is found too. The lowest id wins.
        const QVariant vorhanden =
            zdb_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE substr({}, 1, ?) = ? AND ", K::kat_nid, K::kTable, K::kat_ctext) +
                            lebend(zdb_) + db::sqlText(u" ORDER BY {}", K::kat_nid),
                        {int(kTransferOrdner.size()), kTransferOrdner});
        e.ordner = vorhanden.isValid() && !vorhanden.isNull() ? vorhanden.toLongLong() : 0;
        if (!e.ordner) {
            // The id is drawn before the insert because the folder key contains it: id 12 gives
            // the key "12_". The parent key is "0_".
            e.ordner = zdb_.nextId(n(K::kTable), n(K::kat_nid));
            ziel_.insertRow(n(K::kTable), {{n(K::kat_nid), e.ordner},
                                            {n(K::kat_ckey), QStringLiteral("%1_").arg(e.ordner)},
                                            {n(K::kat_cparent), QStringLiteral("0_")},
                                            {n(K::kat_ctext), kTransferOrdner},
                                            {n(K::kat_ntyp), 1}});
        }
        // Several source addresses can map to one target address when duplicates were recognised,
        // so target ids are filtered here.
        std::set<qint64> erledigt;
        for (qint64 adr : e.adressen) {
            if (!erledigt.insert(adr).second)
                continue;
            const int schon = zdb_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", Z::kTable,
                                                      Z::akt_nkatid, Z::akt_nzuord) +
                                              lebend(zdb_),
                                          {e.ordner, adr})
                                  .toInt();
            // A live assignment from before, such as one left by an earlier transfer, is kept and
            // not doubled.
            if (schon == 0)
                ziel_.insertRow(n(Z::kTable), {{n(Z::akt_nstatus), 1}, {n(Z::akt_nkatid), e.ordner}, {n(Z::akt_nzuord), adr}});
        }
    }

    // Copies the rows of one further table that belong to the transferred addresses. It must run
    // after adressen, whose map translates the address fields; rows of recognised addresses are
    // attached to the existing target address.
    void weitere(const WeitereTabelle& t, const std::vector<qint64>& ids) {
        frame::setStatusText(QStringLiteral("weitere Tabellen: ") + t.tabelle);
        const db::TableMeta& meta = ziel_.tableMeta(t.tabelle);
        for (const QVariantMap& zeile : quellZeilen(quellSitzung_, t.tabelle, t.feld, ids)) {
            QVariantMap w = zielWerte(t.tabelle, zeile);
            // One unmapped address field is enough to leave the row out, even if the field that
            // selected it could be translated. The run goes on with the next row.
            if (!adressenUmstellen(w)) {
                frame::basemsgbox(t.tabelle + QStringLiteral(" - Adresse wurde nicht gefunden"), frame::ButtonsOk, letzteAdresse_);
                continue;
            }
            const qint64 neu = ziel_.insertRow(t.tabelle, w);
            // The source key is read under the key field name of the target table.
            e.zeilen.insert({t.tabelle, zeile.value(meta.keyField).toLongLong()}, neu);
        }
    }

    db::Database& quelle_;
    db::DataSession& ziel_;
    db::Database& zdb_;
    // Initialised from quelle_, so it must stay declared after that member: members are
    // initialised in declaration order.
    db::DataSession quellSitzung_{quelle_};
    QString letzteAdresse_;
};

// The further tables: the registry's lines and the notes, each once; a line that names a table
// or field the schema does not know stops the run before anything is written.
std::optional<std::vector<WeitereTabelle>> weitereTabellen(db::DataSession& quelle, db::DataSession& ziel,
                                                           const QStringList& weitere, QString& fehler) {
    std::vector<WeitereTabelle> out;
    QStringList zeilen = weitere;
    namespace N = mivo::fields::notizen;
    // The notes come last, so a registry line for the same table takes precedence through the
    // check at the end of the loop.
    zeilen << QStringLiteral("%1,%1.%2").arg(QLatin1String(N::kTable), QLatin1String(N::not_nadrid));
    for (const QString& roh : zeilen) {
        const QString text = roh.trimmed();
        if (text.isEmpty())
            continue;
        // A line has the form table,table.field. Without a comma value(1) gives an empty field
        // name where an index access would be out of range.
        const QStringList teile = text.split(u',');
        WeitereTabelle t{teile.value(0).trimmed().toLower(), teile.value(1).trimmed().toLower()};
        // Keeps what follows the last dot: "tab.feld" becomes "feld", and a name without a dot
        // stays whole.
        if (const int punkt = t.feld.lastIndexOf(u'.'); punkt >= 0)
            t.feld = t.feld.mid(punkt + 1);
        // The addresses themselves are copied by Lauf::adressen; as a further table they would be
        // inserted a second time.
        if (t.tabelle == kAdresse)
            continue;
        bool bekannt = false;
        // An exception while looking up a table counts as unknown, so a bad line ends in the
        // message below and not in an aborted call. The table must exist in both databases and
        // have a key field in the target.
        try {
            bekannt = quelle.tableMeta(t.tabelle).field(t.feld) && !ziel.tableMeta(t.tabelle).keyField.isEmpty() &&
                      quelle.database().tableExists(t.tabelle) && ziel.database().tableExists(t.tabelle);
        } catch (const std::exception&) {
            bekannt = false;
        }
        if (!bekannt) {
            fehler = QStringLiteral("Die weitere Tabelle „%1“ ist in dieser Installation nicht bekannt. Es wurde nichts übergeben.")
                         .arg(text);
            return std::nullopt;
        }
        // One entry per table, the first line wins; a second line with another field of the same
        // table is ignored.
        if (std::none_of(out.begin(), out.end(), [&](const WeitereTabelle& o) { return o.tabelle == t.tabelle; }))
            out.push_back(t);
    }
    return out;
}

}  // namespace

AdressTransferErgebnis adressenUebertragen(db::Database& quelle, db::DataSession& ziel, const QVector<qint64>& aidExport,
                                           const QStringList& weitere) {
    Lauf lauf(quelle, ziel);
    AdressTransferErgebnis& e = lauf.e;
    const std::vector<Eintrag> liste = arbeitsliste(quelle, aidExport);

    // Each address once, main addresses first, contacts grouped by their main address.
    std::vector<Eintrag> adressen;
    // The first entry of an id decides its sort key. An address that names itself is listed as (5,
    // 0) before (5, 5) and so sorts among the main addresses.
    std::set<qint64> gesehen;
    for (const Eintrag& x : liste)
        if (gesehen.insert(x.id).second)
            adressen.push_back(x);
    // Sorting by main address and then id gives, for instance, (0, 7), (0, 20), (7, 9), (20, 21),
    // so both main addresses are in the map before their contacts need them.
    std::stable_sort(adressen.begin(), adressen.end(),
                     [](const Eintrag& a, const Eintrag& b) { return std::pair(a.haupt, a.id) < std::pair(b.haupt, b.id); });
    std::vector<qint64> ids;
    for (const Eintrag& x : adressen)
        ids.push_back(x.id);
    if (ids.empty()) {
        e.meldung = QStringLiteral("Keine Daten zum Export");
        return e;
    }
    // Done before the transaction opens, so an unknown table returns with the message in e.meldung
    // and the target unchanged.
    const std::optional<std::vector<WeitereTabelle>> tabellen = weitereTabellen(lauf.quellSitzung_, ziel, weitere, e.meldung);
    if (!tabellen)
        return e;

    std::vector<QVariantMap> import = quellZeilen(lauf.quellSitzung_, kAdresse, n(A::adr_nid), ids);
    // The rows come back in the order of the reads, not of ids. The rank restores the sorted order
    // that Lauf::adressen depends on.
    QHash<qint64, int> rang;
    for (int i = 0; i < int(ids.size()); ++i)
        rang.insert(ids[size_t(i)], i);
    std::sort(import.begin(), import.end(), [&](const QVariantMap& a, const QVariantMap& b) {
        return rang.value(a.value(n(A::adr_nid)).toLongLong()) < rang.value(b.value(n(A::adr_nid)).toLongLong());
    });

    db::DataSession::ServerTimeScope zeit(ziel);
    // Spans the three writing steps, so addresses, folder assignments and further rows are
    // committed together.
    db::Transaction tx(ziel.database(), db::Database::TxMode::Immediate);
    lauf.adressen(import);
    lauf.ablegen();
    // Uses the source ids of the whole list; rows of an address that was skipped are sorted out in
    // weitere.
    for (const WeitereTabelle& t : *tabellen)
        lauf.weitere(t, ids);
    tx.commit();
    frame::setStatusText({});
    // Set only after the commit, so the earlier returns leave ok untouched.
    e.ok = true;
    return e;
}

}  // namespace mivo::masters
