/*
 * Exports chosen rows with their dependents as a list of tables, and imports such a list as rows
 * with new keys. The first three tables count by position: main rows, folders, folder assignments;
 * later ones are matched by the table name inside their own name. The import records which old id
 * became which new one and translates references through that record; references to rows not yet
 * seen wait for a second pass. Everything runs in one transaction, so a failure stores nothing.
 */
#include "office/documents/XmlAustausch.h"

#include "frame/data/HistorySwitches.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace mivo::office::documents {

namespace AD = fields::adresse;
namespace KO = fields::kommunikation;
namespace KA = fields::kategorien;
namespace KZ = fields::katzuordnung;
namespace AU = fields::auftrag;
namespace ADT = fields::auftragdetail;
namespace AR = fields::artikel;
namespace ST = fields::stueckliste;
namespace SO = fields::sollzeit;
namespace MA = fields::masartikel;

namespace {

const QString kFormatFehler = QStringLiteral("Fehler beim Import, Format stimmt nicht");
const QString kPk = QStringLiteral("pk");
// Bounds the number of placeholders in one statement: 1200 ids run as lists of 500, 500 and 200.
constexpr int kStueck = 500;  // ids per IN list

// These two columns are neither exported nor copied from a file, so an imported row keeps the
// values its own database gives it.
bool technisch(const QString& feld) { return feld == u"row_version" || feld == u"row_deleted"; }

QString t(const char* name) { return QString::fromLatin1(name); }

// Rows of `tabelle` whose `feld` holds one of `werte`, live rows only, in key order.
XmlTabelle lesen(db::DataSession& session, const QString& name, const QString& tabelle, const QString& feld,
                 const QList<qint64>& werte, const QString& zusatz = {}, const QVariantList& zusatzWerte = {}) {
    const db::TableMeta& meta = session.tableMeta(tabelle);  // an unknown table is refused before any SQL
    // The field can come from the free text in liste.weitere, so it is checked against the
    // metadata before its name goes into the SQL.
    if (!meta.field(feld))
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Tabelle %1 hat kein Feld %2").arg(tabelle, feld));
    XmlTabelle aus;
    aus.name = name;
    QStringList spalten;
    // felder and spalten grow together; the read loop relies on result column i belonging to
    // felder[i].
    for (const db::FieldMeta& f : meta.fields)
        if (!technisch(f.name)) {
            aus.felder.push_back(f);
            spalten << db::Database::quote(f.name);
        }
    db::Database& db = session.database();
    // Lives across the chunks: SQL returns a row once for an id repeated inside one IN list, but a
    // repeat in a later chunk would bring the row again.
    QSet<qint64> gesehen;
    // With no ids the loop does not run, and the result is a table with its fields and no rows. It
    // still takes its place in the export, which the import needs for the first three tables.
    for (qsizetype von = 0; von < werte.size(); von += kStueck) {
        QVariantList teil;
        for (qsizetype i = von; i < std::min(werte.size(), von + kStueck); ++i)
            teil << werte[i];
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) AND \"row_deleted\" = %5%6 ORDER BY %7")
                                .arg(spalten.join(u','), db::Database::quote(tabelle), db::Database::quote(feld),
                                     db::placeholders(teil.size()), db.falseLiteral(), zusatz,
                                     db::Database::quote(meta.keyField.isEmpty() ? feld : meta.keyField));
        // The ids must come before zusatzWerte, because the placeholders of zusatz stand behind
        // the IN list in the statement.
        QSqlQuery q = db.exec(sql, teil + zusatzWerte);
        while (q.next()) {
            std::vector<db::Value> zeile;
            for (std::size_t i = 0; i < aus.felder.size(); ++i)
                zeile.push_back(db::fromStorage(aus.felder[i], q.value(int(i))));
            // A row found through two ids (a folder holding several entries) goes once.
            if (!meta.keyField.isEmpty()) {
                const qint64 id = zeile[std::size_t(aus.feld(meta.keyField))].toString().toLongLong();
                if (gesehen.contains(id))
                    continue;
                gesehen.insert(id);
            }
            aus.zeilen.push_back(std::move(zeile));
        }
    }
    return aus;
}

// The ids of one column, used as the search list for the next table. Repeated values stay in, and
// a field the table lacks gives an empty list.
QList<qint64> spalte(const XmlTabelle& tab, const QString& feld) {
    QList<qint64> ids;
    const int i = tab.feld(feld);
    if (i >= 0)
        for (const auto& z : tab.zeilen)
            ids << z[std::size_t(i)].toString().toLongLong();
    return ids;
}

// Text that is not a number gives 0, which the import reads as "no reference".
qint64 zahl(const db::Value& v) { return v.toString().toLongLong(); }

// The tables of `weitere`: (table, field) per usable line.
std::vector<std::pair<QString, QString>> weitereZeilen(const QStringList& weitere) {
    // "Termin, TER_NID" gives ("termin", "ter_nid"); a line without a comma has no field part and
    // is dropped.
    std::vector<std::pair<QString, QString>> aus;
    for (const QString& zeile : weitere) {
        const QString tab = zeile.section(u',', 0, 0).trimmed().toLower(), feld = zeile.section(u',', 1, 1).trimmed().toLower();
        if (!tab.isEmpty() && !feld.isEmpty())
            aus.emplace_back(tab, feld);
    }
    return aus;
}

}  // namespace

// Collects the tables in the order the import expects them. The selection is refused when it is
// empty or when none of its rows is live.
std::optional<XmlDatensatz> xmlExportDaten(db::DataSession& session, const XmlListe& liste, const std::vector<qint64>& markiert,
                                           QString& meldung) {
    if (markiert.empty()) {
        meldung = QStringLiteral("Sie haben nichts ausgewählt");
        return std::nullopt;
    }
    const QList<qint64> ids(markiert.begin(), markiert.end());
    XmlDatensatz daten;
    daten.tabellen.push_back(lesen(session, QStringLiteral("curdata1"), liste.tabelle, liste.feld, ids));
    if (daten.tabellen[0].zeilen.empty()) {
        meldung = QStringLiteral("Keine Daten zum Export");
        return std::nullopt;
    }
    // Assignments of different lists share one table, so an entry's id alone could also match an
    // entry of another list; the type narrows it to this one.
    const QString nurTyp = QStringLiteral(" AND %1 = ?").arg(db::Database::quote(t(KZ::akt_nstatus)));
    XmlTabelle zuordnung = lesen(session, QStringLiteral("curdata3"), t(KZ::kTable), t(KZ::akt_nzuord), ids, nurTyp, {liste.typ});
    // The folders are found through the assignments, which are therefore read first, yet the
    // folders are stored first: the import takes index 1 as folders and index 2 as assignments.
    daten.tabellen.push_back(lesen(session, QStringLiteral("curdata2"), t(KA::kTable), t(KA::kat_nid), spalte(zuordnung, t(KZ::akt_nkatid))));
    daten.tabellen.push_back(std::move(zuordnung));
    // The part after "cur_" tells the import which table the rows belong to.
    for (const auto& [tab, feld] : weitereZeilen(liste.weitere))
        daten.tabellen.push_back(lesen(session, QStringLiteral("cur_") + tab, tab, feld, ids));
    if (liste.tabelle.compare(t(AU::kTable), Qt::CaseInsensitive) == 0) {
        // The positions serve only to reach the articles here and are not added to the export
        // under this name.
        const XmlTabelle positionen = lesen(session, QStringLiteral("pos"), t(ADT::kTable), t(ADT::adt_naufid), ids);
        XmlTabelle artikel = lesen(session, QStringLiteral("cur_artikel"), t(AR::kTable), t(AR::art_nadtid), spalte(positionen, t(ADT::adt_nid)));
        const QList<qint64> artikelIds = spalte(artikel, t(AR::art_nid));
        // Costing rows are looked up with article ids in their own key field: a costing row
        // carries the same key as its article.
        XmlTabelle kosten = lesen(session, QStringLiteral("cur_masartikel"), t(MA::kTable), t(MA::mar_nid), artikelIds);
        XmlTabelle artikel2;
        artikel2.name = QStringLiteral("cur_artikel_2");
        // Rows are copied over whole below, so the second list needs the same fields in the same
        // order as the first.
        artikel2.felder = artikel.felder;
        const QList<qint64> kostenIds = spalte(kosten, t(MA::mar_nid));
        const QSet<qint64> mitKosten(kostenIds.begin(), kostenIds.end());
        const int fert = artikel.feld(t(AR::art_nfert)), aid = artikel.feld(t(AR::art_nid));
        for (const auto& z : artikel.zeilen) {
            const qint64 art = zahl(z[std::size_t(fert)]);
            // An article enters the second list when its art_nfert is 3 or 5 and it has a costing
            // row; either condition alone is not enough.
            if ((art == 3 || art == 5) && mitKosten.contains(zahl(z[std::size_t(aid)])))
                artikel2.zeilen.push_back(z);
        }
        XmlTabelle kosten2 = lesen(session, QStringLiteral("cur_masartikel_2"), t(MA::kTable), t(MA::mar_nid), spalte(artikel2, t(AR::art_nid)));
        // Moved only now, since the second lists are derived from artikel and kosten. Articles go
        // ahead of the tables that refer to them, so the import already knows their new ids when
        // it gets there.
        daten.tabellen.push_back(std::move(artikel));
        daten.tabellen.push_back(lesen(session, QStringLiteral("cur_stueckliste"), t(ST::kTable), t(ST::stu_nartid), artikelIds));
        daten.tabellen.push_back(lesen(session, QStringLiteral("cur_sollzeit"), t(SO::kTable), t(SO::sol_nartid), artikelIds));
        daten.tabellen.push_back(std::move(kosten));
        daten.tabellen.push_back(std::move(artikel2));
        daten.tabellen.push_back(std::move(kosten2));
    }
    return daten;
}

// A file that cannot be opened, one that cannot be parsed and one with fewer than three tables all
// end in the same message; the parser's own text in fehler is not passed on.
std::optional<XmlDatensatz> xmlImportDatei(const QString& datei, QString& meldung) {
    QFile f(datei);
    QString fehler;
    std::optional<XmlDatensatz> daten;
    if (f.open(QIODevice::ReadOnly))
        daten = xmlDatensatzLesen(f.readAll(), fehler);
    if (!daten || daten->tabellen.size() < 3) {
        meldung = kFormatFehler;
        return std::nullopt;
    }
    return daten;
}

namespace {

// The import's state: old-to-new ids per table, the rows waiting for a key of a later table.
class Import {
public:
    Import(db::DataSession& s, const XmlListe& l, XmlZuordnungen& z) : session_(s), liste_(l), z_(z) {}

    // The steps build on each other: hauptzeilen fills ids2, ordner fills ids, and
    // ordnerzuordnungen reads both. zweiterDurchgang has to come last, when the new ids of all
    // imported rows are recorded.
    void hauptzeilen(const XmlTabelle& tab);
    void ordner(const XmlTabelle& tab);
    void ordnerzuordnungen(const XmlTabelle& tab);
    void weitereTabelle(const QString& ziel, const XmlTabelle& tab);
    void zweiterDurchgang();

private:
    // One cell whose reference could not be translated yet: where it is, the old id it should
    // follow and the table that id belongs to. The cursor must stay open and the row keep its
    // position until the second pass.
    struct Offen {
        db::Cursor* cursor;
        int zeile;
        int feld;
        qint64 alt;
        QString tabelle;
    };
    // Positions of the file's fields in the cursor, without the id field and `pk`.
    std::vector<std::pair<int, int>> felder(const XmlTabelle& tab, const db::Cursor& c, const QString& idFeld, bool memos = true) const {
        // Pairs of (index in the file's row, index in the cursor). Matching goes by name, so a
        // file field the table does not have is passed over, whatever the column order.
        std::vector<std::pair<int, int>> aus;
        for (std::size_t i = 0; i < tab.felder.size(); ++i) {
            const QString& name = tab.felder[i].name;
            // The id field is left out because the row's key is given here; copying the old one
            // would overwrite it.
            if (name.compare(idFeld, Qt::CaseInsensitive) == 0 || name == kPk || technisch(name))
                continue;
            const int ziel = c.fieldIndex(name);
            if (ziel < 0 || (!memos && c.fields()[std::size_t(ziel)].type == db::FieldType::Memo))
                continue;
            aus.emplace_back(int(i), ziel);
        }
        return aus;
    }
    // Writes to the cursor's current row, so the caller must have appended or located that row
    // just before.
    static void schreiben(db::Cursor& c, const std::vector<db::Value>& zeile, const std::vector<std::pair<int, int>>& felder) {
        const int r = c.position();
        for (const auto& [von, nach] : felder)
            c.setValue(r, nach, zeile[std::size_t(von)]);
    }
    // The new id for an old one, or 0 when that row has not been imported so far.
    qint64 neu(const QString& tabelle, qint64 alt) const {
        const auto it = neueIds_.constFind(tabelle);
        return it == neueIds_.cend() ? 0 : it->value(alt, 0);
    }
    // Records a pair twice: in the map for translating references during the import, and in ids3
    // for the caller.
    void merken(const QString& tabelle, qint64 alt, qint64 neuId) {
        neueIds_[tabelle].insert(alt, neuId);
        z_.ids3.push_back({neuId, alt, tabelle});
    }
    // Tells from a field's name which table it points into: a name containing "_nadtid" points to
    // an order position. mar_nid counts as an article reference because costing rows share the
    // article's key. An empty result means the value is copied untranslated.
    static QString zielDesFeldes(const QString& name) {
        if (name.contains(u"_naufid"))
            return t(AU::kTable);
        if (name.contains(u"_nartid") || name == QLatin1String(MA::mar_nid))
            return t(AR::kTable);
        if (name.contains(u"_nadtid"))
            return t(ADT::kTable);
        if (name.contains(u"_nadrid"))
            return t(AD::kTable);
        return {};
    }
    // One shared cursor per table: a table already opened by an earlier step, even with a filter,
    // is used again under the same alias. The "xml_" prefix also marks what xmlImportieren closes
    // at the end.
    db::Cursor& cursor(const QString& tabelle) {
        const QString alias = QStringLiteral("xml_") + tabelle;
        if (db::Cursor* c = session_.cursor(alias))
            return *c;
        return session_.openTable(tabelle, alias, db::OpenSpec::none());
    }

    db::DataSession& session_;
    const XmlListe& liste_;
    XmlZuordnungen& z_;
    // Table name, then old id, to new id; the names must be spelled alike when storing and looking
    // up.
    QHash<QString, QHash<qint64, qint64>> neueIds_;
    std::vector<Offen> offen_;
};

void Import::hauptzeilen(const XmlTabelle& tab) {
    const db::TableMeta& meta = session_.tableMeta(liste_.tabelle);
    const int idDatei = tab.feld(liste_.feld);
    db::Database& db = session_.database();
    // Main addresses with a customer number are found by it and overwritten.
    QHash<QString, qint64> vorhanden;
    const int kdnr = tab.feld(t(AD::adr_ckdnr));
    // Stays empty for other tables or a file without customer numbers; then no query runs and the
    // rows are all appended.
    QVariantList nummern;
    if (meta.name == QLatin1String(AD::kTable) && kdnr >= 0)
        for (const auto& z : tab.zeilen)
            if (const QString n = z[std::size_t(kdnr)].toString().trimmed(); !n.isEmpty())
                nummern << n;
    for (qsizetype von = 0; von < nummern.size(); von += kStueck) {
        const QVariantList teil = nummern.mid(von, kStueck);
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = 0 AND \"row_deleted\" = %1 AND {} IN (%2) ORDER BY {}",
                                          AD::adr_nid, AD::adr_ckdnr, AD::kTable, AD::adr_nadrid, AD::adr_ckdnr, AD::adr_nid)
                                  .arg(db.falseLiteral(), db::placeholders(teil.size())),
                              teil);
        // Rows come sorted by id and the first one is kept, so of two addresses sharing a customer
        // number the one with the lower id is overwritten.
        while (q.next())
            if (!vorhanden.contains(q.value(1).toString().trimmed()))
                vorhanden.insert(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    }
    // With matches, the cursor is opened on exactly those addresses, because locateById below has
    // to find them in it. Opened under the shared alias, it also serves later steps on this table.
    db::Cursor& c = vorhanden.isEmpty() ? cursor(meta.name) : [&]() -> db::Cursor& {
        QList<qint64> ids = vorhanden.values();
        std::sort(ids.begin(), ids.end());
        QVariantList werte(ids.begin(), ids.end());
        db::OpenSpec spec;
        spec.where = QStringLiteral("%1 IN (%2)").arg(db::Database::quote(meta.keyField), db::placeholders(werte.size()));
        spec.params = werte;
        return session_.openTable(meta.name, QStringLiteral("xml_") + meta.name, spec);
    }();
    const auto felder = this->felder(tab, c, liste_.feld);
    for (const auto& z : tab.zeilen) {
        const qint64 alt = idDatei >= 0 ? zahl(z[std::size_t(idDatei)]) : 0;
        const qint64 gefunden = kdnr >= 0 ? vorhanden.value(z[std::size_t(kdnr)].toString().trimmed(), 0) : 0;
        // Either branch leaves the cursor on the row that schreiben fills. A located address keeps
        // its id, so existing references to it stay valid.
        if (gefunden == 0 || !c.locateById(gefunden))
            c.appendWithDefaults();
        schreiben(c, z, felder);
        // ids2 serves the folder assignments, merken the references in the further tables; an
        // overwritten address is recorded in both like a new one.
        z_.ids2.push_back({c.id(), alt});
        merken(meta.name, alt, c.id());
    }
}

void Import::ordner(const XmlTabelle& tab) {
    db::Cursor& c = cursor(t(KA::kTable));
    const int id = tab.feld(t(KA::kat_nid)), key = tab.feld(t(KA::kat_ckey)), text = tab.feld(t(KA::kat_ctext));
    const int parent = c.fieldIndex(t(KA::kat_cparent)), keyZiel = c.fieldIndex(t(KA::kat_ckey));
    // Memo fields are not copied for folders.
    const auto felder = this->felder(tab, c, t(KA::kat_nid), false);
    std::vector<int> angelegt;
    for (const auto& z : tab.zeilen) {
        const qint64 alt = id >= 0 ? zahl(z[std::size_t(id)]) : 0;
        const QString altKey = key >= 0 ? z[std::size_t(key)].toString() : QString();
        const QString altText = text >= 0 ? z[std::size_t(text)].toString() : QString();
        // A folder counts as present only when id, key and text all agree; the same id with
        // another text is a different folder. A present one gets no entry in ids, so assignments
        // to it keep the old id, which is the right one here.
        const std::optional<QSqlRecord> da = session_.database().firstRow(
            db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", KA::kat_ckey, KA::kat_ctext, KA::kTable, KA::kat_nid)
                .arg(session_.database().falseLiteral()),
            {alt});
        if (da && da->value(0).toString() == altKey && da->value(1).toString() == altText)
            continue;
        c.appendWithDefaults();
        schreiben(c, z, felder);
        // The key is built from the new id: folder 812 gets "812_".
        QString neuKey = QString::number(c.id()) + u'_';
        bool schonZugeordnet = false;
        // The first mapping of an old key wins, so file folders sharing a key go on sharing the
        // new one, in line with how parents are looked up below.
        for (const XmlOrdnerZuordnung& o : z_.ids)
            if (o.oldkey == altKey) {
                neuKey = o.newkey;
                schonZugeordnet = true;
                break;
            }
        c.setValue(c.position(), keyZiel, db::Value(neuKey));
        // Parents are set in a loop of their own, since a child may stand before its parent in the
        // file, when the parent's new key does not exist yet.
        angelegt.push_back(c.position());
        if (!schonZugeordnet)
            z_.ids.push_back({c.id(), alt, neuKey, altKey});
    }
    // Parents among the folders of this import follow their new keys; others keep the old one.
    for (int r : angelegt) {
        const QString p = c.value(r, parent).toString().trimmed();
        for (const XmlOrdnerZuordnung& o : z_.ids)
            if (!p.isEmpty() && o.oldkey.trimmed() == p) {
                c.setValue(r, parent, db::Value(o.newkey));
                break;
            }
    }
}

void Import::ordnerzuordnungen(const XmlTabelle& tab) {
    db::Cursor& c = cursor(t(KZ::kTable));
    const auto felder = this->felder(tab, c, t(KZ::akt_nid));
    const int kat = c.fieldIndex(t(KZ::akt_nkatid)), zuord = c.fieldIndex(t(KZ::akt_nzuord)), status = c.fieldIndex(t(KZ::akt_nstatus));
    // Both maps lead from old to new id. An id missing from them stays as the file has it, as with
    // folders that were already present.
    QHash<qint64, qint64> ordnerIds, eintragIds;
    for (const XmlOrdnerZuordnung& o : z_.ids)
        ordnerIds.insert(o.oldid, o.newid);
    for (const XmlIdZuordnung& o : z_.ids2)
        eintragIds.insert(o.oldid, o.newid);
    for (const auto& z : tab.zeilen) {
        c.appendWithDefaults();
        schreiben(c, z, felder);
        const int r = c.position();
        // The type is that of the list being imported into, whatever the file's row says.
        c.setValue(r, status, db::Value(liste_.typ));
        if (const qint64 k = zahl(c.value(r, kat)); ordnerIds.contains(k))
            c.setValue(r, kat, db::Value(ordnerIds.value(k)));
        if (const qint64 e = zahl(c.value(r, zuord)); eintragIds.contains(e))
            c.setValue(r, zuord, db::Value(eintragIds.value(e)));
    }
}

void Import::weitereTabelle(const QString& ziel, const XmlTabelle& tab) {
    db::Cursor& c = cursor(ziel);
    const db::TableMeta& meta = session_.tableMeta(ziel);
    if (tab.felder.empty())
        return;
    // The file's first field is taken as the table's id, here and when each row's old id is read,
    // so the order of the fields in the file matters.
    const QString idFeld = tab.felder[0].name;
    const auto felder = this->felder(tab, c, idFeld);
    // Fields that name rows of other tables, with the table they name.
    std::vector<std::pair<int, QString>> verweise;
    // Kept by the field's index in the file's row, because values are translated there before
    // being written to the cursor.
    for (const auto& [von, nach] : felder)
        if (const QString zielTab = zielDesFeldes(tab.felder[std::size_t(von)].name); !zielTab.isEmpty())
            verweise.emplace_back(von, zielTab);
    const bool kosten = ziel == QLatin1String(MA::kTable);
    const bool adressen = ziel == QLatin1String(AD::kTable), nummern = ziel == QLatin1String(KO::kTable);
    for (const auto& zeileDatei : tab.zeilen) {
        const qint64 alt = zahl(zeileDatei[0]);
        if (neu(ziel, alt) != 0)
            continue;  // the same row listed twice (the second article list) is imported once
        // A working copy takes the translated ids; the file's row stays unchanged, since the old
        // ids are still needed for the second pass.
        std::vector<db::Value> z = zeileDatei;
        std::vector<std::pair<int, QString>> spaeter;
        for (const auto& [i, zielTab] : verweise) {
            const qint64 wert = zahl(z[std::size_t(i)]);
            if (wert == 0)
                continue;
            // With article 40 imported as 912, a reference to 40 becomes 912 at once. If article
            // 40 is still to come, the old value stays for now and the field is noted.
            if (const qint64 n = neu(zielTab, wert); n != 0)
                z[std::size_t(i)] = db::Value(n);
            else
                spaeter.emplace_back(i, zielTab);
        }
        // Contacts and numbers already present are taken instead of added again.
        qint64 vorhanden = 0;
        // Reads from the working copy, so the searches below compare with translated ids: a
        // contact is looked for under the address its parent has here. toStorage brings the value
        // into the form the database compares.
        const auto wert = [&](const char* feld) {
            const int i = tab.feld(t(feld));
            return i < 0 ? QVariant(QString()) : db::toStorage(session_.database().engine(), tab.felder[std::size_t(i)], z[std::size_t(i)]);
        };
        // An address matches on adr_cmatch, adr_nadrid and adr_ctel1 together, a number on its
        // value, address and kind. Deleted rows do not count, the lowest id wins, and no match
        // gives 0.
        if (adressen)
            vorhanden = session_.database()
                            .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                                AD::adr_nid, AD::kTable, AD::adr_cmatch, AD::adr_nadrid, AD::adr_ctel1, AD::adr_nid)
                                        .arg(session_.database().falseLiteral()),
                                    {wert(AD::adr_cmatch), wert(AD::adr_nadrid), wert(AD::adr_ctel1)})
                            .toLongLong();
        else if (nummern)
            vorhanden = session_.database()
                            .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                                KO::kom_nid, KO::kTable, KO::kom_cwert, KO::kom_nadrid, KO::kom_nart, KO::kom_nid)
                                        .arg(session_.database().falseLiteral()),
                                    {wert(KO::kom_cwert), wert(KO::kom_nadrid), wert(KO::kom_nart)})
                            .toLongLong();
        if (vorhanden != 0) {
            // The present row is updated through a cursor of its own, named for example
            // "xml_adresse_57", and recorded as the new id, so later references in the file lead
            // to it.
            db::OpenSpec spec = db::OpenSpec::byKey(meta.keyField, vorhanden);
            db::Cursor& einzeln = session_.openTable(ziel, QStringLiteral("xml_%1_%2").arg(ziel).arg(vorhanden), spec);
            einzeln.first();
            schreiben(einzeln, z, this->felder(tab, einzeln, idFeld));
            merken(ziel, alt, vorhanden);
            continue;
        }
        // A costing row is the article's own: its key is the new article's id.
        const qint64 artikel = kosten ? neu(t(AR::kTable), alt) : 0;
        // With article 40 imported as 912, its costing row gets the key 912, not a fresh one, as
        // the shared key is what joins the two.
        if (kosten && artikel != 0) {
            c.appendRow(true, false);
            c.setValue(c.position(), c.fieldIndex(meta.keyField), db::Value(artikel));
        } else {
            c.appendWithDefaults();
        }
        // The id field is not among felder, so the key set above survives this.
        schreiben(c, z, felder);
        // i counts in the file's row while the second pass writes to the cursor, so the matching
        // cursor field is searched here. The old id comes from the unchanged file row.
        for (const auto& [i, zielTab] : spaeter)
            for (const auto& [von, nach] : felder)
                if (von == i)
                    offen_.push_back({&c, c.position(), nach, zahl(zeileDatei[std::size_t(i)]), zielTab});
        // A costing row ahead of its article holds a default key for now; the second pass puts the
        // article's new id in its place.
        if (kosten && artikel == 0)
            offen_.push_back({&c, c.position(), c.fieldIndex(meta.keyField), alt, t(AR::kTable)});
        merken(ziel, alt, c.id());
    }
}

void Import::zweiterDurchgang() {
    // Keys naming rows that came later in the file (positions before their articles).
    for (const Offen& o : offen_) {
        // A target that is still unknown leaves the cell as it is. For orders this is also written
        // to the error log; the import goes on either way.
        if (const qint64 n = neu(o.tabelle, o.alt); n != 0)
            o.cursor->setValue(o.zeile, o.feld, db::Value(n));
        else if (o.tabelle == QLatin1String(AU::kTable)) {
            frame::ErrorLogEntry e;
            e.message = QStringLiteral("id nicht gefunden");
            e.programFile = QStringLiteral("xml");
            e.currentTable = o.cursor->table() ? o.cursor->table()->name : QString();
            frame::appendErrorLog(e);
        }
    }
}

}  // namespace

XmlImportErgebnis xmlImportieren(db::DataSession& session, const XmlListe& liste, const XmlDatensatz& daten,
                                 const std::function<QString(int)>& typText) {
    XmlImportErgebnis e;
    // Set up front so that each early return carries the error title; success clears it.
    e.titel = QStringLiteral("Fehler");
    // Checked here as well because the data need not come from xmlImportDatei, and the first three
    // tables are accessed by index below.
    if (daten.tabellen.size() < 3) {
        e.meldung = kFormatFehler;
        return e;
    }
    const XmlTabelle& ordner = daten.tabellen[1];
    if (!ordner.zeilen.empty()) {
        // The first folder's type stands for the whole file; a file without that field counts as
        // type 0. Without folders there is nothing to compare and the check is skipped.
        const int typ = ordner.feld(t(KA::kat_ntyp));
        const int ordnerTyp = typ < 0 ? 0 : int(zahl(ordner.zeilen[0][std::size_t(typ)]));
        if (ordnerTyp != liste.typ) {
            e.meldung = QStringLiteral("Daten können hier nicht importiert werden");
            if (const QString text = typText ? typText(ordnerTyp) : QString(); !text.isEmpty())
                e.meldung += QStringLiteral("\nDatentyp ist ") + text;
            return e;
        }
    }
    // The tables the export writes for this type; other tables of the file are passed over.
    QStringList erlaubt;
    for (const auto& [tab, feld] : weitereZeilen(liste.weitere))
        erlaubt << tab;
    if (liste.tabelle.compare(t(AU::kTable), Qt::CaseInsensitive) == 0)
        erlaubt << t(AR::kTable) << t(ST::kTable) << t(SO::kTable) << t(MA::kTable);

    db::Database& db = session.database();
    // Holds until the function returns, so it covers commitAll too.
    frame::HistorySwitchScope ohneHistorie(session, frame::HistorySwitch::NoHistory);
    // Begun before the first lookup, so that finding existing rows and writing them belong to the
    // same transaction.
    db.begin(db::Database::TxMode::Immediate);
    try {
        Import imp(session, liste, e.zuordnungen);
        imp.hauptzeilen(daten.tabellen[0]);
        imp.ordner(daten.tabellen[1]);
        imp.ordnerzuordnungen(daten.tabellen[2]);
        for (std::size_t i = 3; i < daten.tabellen.size(); ++i) {
            const XmlTabelle& tab = daten.tabellen[i];
            // "cur_artikel" and "cur_artikel_2" both give "artikel"; rows listed in both are
            // imported once.
            const QString ziel = tab.name.section(u'_', 1, 1).toLower();
            if (!tab.name.contains(u'_') || !erlaubt.contains(ziel))
                continue;
            imp.weitereTabelle(ziel, tab);
        }
        // Has to run before commitAll, as it still changes rows in the open cursors.
        imp.zweiterDurchgang();
        const db::CommitResult r = session.commitAll();
        // A failed commit is reported by value; throwing sends it through the same undo path as
        // the other errors.
        if (!r.ok)
            throw db::DbError(db::DbErrorKind::Other, r.error);
        db.commit();
    } catch (const std::exception& ex) {
        // rollback undoes the database and revertAll the pending changes in the cursors. The id
        // lists are emptied as well, since they name rows that were not stored.
        db.rollback();
        session.revertAll();
        e.zuordnungen = {};
        e.meldung = QStringLiteral("Der Import ist fehlgeschlagen, es wurde nichts gespeichert.\n%1").arg(QString::fromUtf8(ex.what()));
        return e;
    }
    // Done after the import object is gone, because its open references point to these cursors.
    // The prefix leaves the session's other cursors open.
    for (const QString& alias : session.aliases())
        if (alias.startsWith(u"xml_"))
            session.close(alias);
    e.ok = true;
    e.titel.clear();
    e.meldung = QStringLiteral("Fertig");
    return e;
}

}  // namespace mivo::office::documents
