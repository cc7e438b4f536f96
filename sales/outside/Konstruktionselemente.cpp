#include "sales/outside/Konstruktionselemente.h"

#include "articles/ArtikelArt.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/HistorySwitches.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/outside/Projektdaten.h"
#include "sales/outside/XmlElement.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <cstdlib>

namespace mivo::sales::outside {

namespace D = mivo::fields::auftragdetail;
namespace R = mivo::fields::artikel;

namespace {

using Programm = articles::costing::Konstruktionsprogramm;

constexpr int kEinheit = 26;        // the unit row the construction positions take
constexpr int kNeuePosition = 11;   // type of the new position the element dialog opens on
constexpr int kElementDialog = 2;
constexpr int kProduktBreite = 80;  // width of `adt_cprodukt`

struct Element {
    QString name, beschreibung, daten, xml, blob;
    double menge = 0;
};

QString mitEndung(const QString& datei, const char* endung) {
    const QFileInfo f(datei);
    return QDir(f.path()).filePath(f.completeBaseName() + QLatin1Char('.') + QString::fromLatin1(endung));
}

// Copies over an existing file.
void kopieren(const QString& von, const QString& nach) {
    QFile::remove(nach);
    QFile::copy(von, nach);
}

db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0) {
    db::FieldMeta f;
    f.name = QString::fromLatin1(name);
    f.type = typ;
    f.width = breite;
    return f;
}

qint64 hoechstePosition(db::Database& db, qint64 aufid) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", D::adt_npos, D::kTable, D::adt_naufid) +
                              db.falseLiteral(),
                          {aufid});
    qint64 hoechste = 0;
    while (q.next())
        hoechste = std::max(hoechste, q.value(0).toString().trimmed().toLongLong());
    return hoechste;
}

class Import {
public:
    Import(SalesDocument& doc, Programm& programm) : doc_(doc), db_(doc.database()), session_(doc.session()), p_(programm) {}

    bool position(const Element& e, qint64 nummer) {
        const qint64 aufid = doc_.aufnid;
        const qint64 pid = session_.insertRow(n(D::kTable), {{n(D::adt_naufid), aufid},
                                                            {n(D::adt_cposlv), e.name},
                                                            {n(D::adt_npos), QStringLiteral("%1").arg(nummer, 3, 10, QLatin1Char('0'))},
                                                            {n(D::adt_lintpos), true},
                                                            {n(D::adt_neinid), kEinheit},
                                                            {n(D::adt_npogid), std::abs(doc_.ngroup)},
                                                            {n(D::adt_nmenge), e.menge}});
        const QString name = QStringLiteral("logikal/A%1P%2").arg(aufid).arg(pid);
        const QString blob = logiPfad(name + QStringLiteral(".blb")), xml = logiPfad(name + QStringLiteral(".xml")),
                      daten = logiPfad(name + QStringLiteral(".mdb"));
        QDir().mkpath(QFileInfo(blob).path());
        kopieren(logiPfad(e.blob), blob);
        kopieren(logiPfad(e.xml), xml);
        kopieren(logiPfad(e.daten), daten);
        double breite = 0, hoehe = 0;
        QString bild;
        const XmlLesen x = xmlLesen(xml);
        if (x.wurzel) {
            if (const XmlElement* pos = x.wurzel->erstes(QStringLiteral("Position"))) {
                breite = pos->attr(QStringLiteral("Width")).toDouble();
                hoehe = pos->attr(QStringLiteral("Height")).toDouble();
            }
            if (const XmlElement* ansicht = x.wurzel->erstes(QStringLiteral("InsideView"))) {
                bild = QStringLiteral("logikal/bild%1.EMF").arg(pid);
                QFile f(logiPfad(bild));
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    f.write(QByteArray::fromBase64(ansicht->text.trimmed().toLatin1()));
            }
        }
        QVariantMap werte{{n(D::adt_mlogi), QString(name + QStringLiteral(".blb\r") + name + QStringLiteral(".mdb"))},
                          {n(D::adt_mpos), e.beschreibung},
                          {n(D::adt_cprodukt), logiZeile(e.beschreibung, 0).left(kProduktBreite)},
                          {n(D::adt_nbreit), breite},
                          {n(D::adt_nhoch), hoehe}};
        if (!bild.isEmpty())
            werte.insert(n(D::adt_mdatei), bild);
        session_.updateWhere(n(D::kTable), werte, db::sqlText(u"{} = ?", D::adt_nid), {pid});
        const qint64 artikel = kalkulationsartikel(pid);
        const bool kalkuliert = frame::gettestsetting(QStringLiteral("logikaltestset")).trimmed() != u"1" &&
                                p_.druckPos(logiPfad(e.blob), daten, e.menge, pid, projektdatei(aufid, "orga"));
        p_.stuecklisteUebernehmen(kalkuliert, pid, artikel, daten);
        return true;
    }

private:
    static QString n(const char* name) { return QString::fromLatin1(name); }
    qint64 kalkulationsartikel(qint64 pid) {
        const QVariant da = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = ", R::art_nid,
                                                   R::kTable, R::art_nadtid, R::art_nfert) +
                                           db_.falseLiteral() + db::sqlText(u" ORDER BY {}", R::art_nid),
                                       {pid, articles::kArtKalkulation});
        if (da.isValid() && da.toLongLong() != 0)
            return da.toLongLong();
        return session_.insertRow(n(R::kTable), {{n(R::art_nfert), articles::kArtKalkulation}, {n(R::art_nadtid), pid}});
    }

    SalesDocument& doc_;
    db::Database& db_;
    db::DataSession& session_;
    Programm& p_;
};

// The element list: the children of the first "ELEVATIONS", each with its data file's description.
std::optional<std::vector<Element>> elementeLesen(Programm& p, const QString& liste) {
    const XmlLesen x = xmlLesen(liste);
    if (!x.wurzel) {
        xmlFehlerZeigen(x.fehler);
        return std::nullopt;
    }
    std::vector<Element> r;
    const XmlElement* alle = x.wurzel->erstes(QStringLiteral("ELEVATIONS"));
    for (std::size_t i = 0; alle && i < alle->kinder.size(); ++i) {
        const XmlElement& k = *alle->kinder[i];
        Element e;
        e.name = k.attr(QStringLiteral("NAME"));
        e.daten = mitEndung(k.attr(QStringLiteral("FILE")), "mdb");
        e.xml = mitEndung(k.attr(QStringLiteral("FILE")), "xml");
        e.blob = k.attr(QStringLiteral("BLOB"));
        e.menge = k.attr(QStringLiteral("COUNT")).toDouble();
        if (const auto daten = p.positionsdaten(logiPfad(e.daten)))
            e.beschreibung = p.beschreibung(*daten);
        r.push_back(std::move(e));
    }
    return r;
}

db::Cursor& auswahlliste(db::DataSession& session, const std::vector<Element>& elemente) {
    using T = db::FieldType;
    db::Cursor& c = session.createCursor(QStringLiteral("curloeschen"),
                                         {feld("auswahl", T::Logical), feld("pos", T::Character, 15), feld("position", T::Character, 100),
                                          feld("xmlfile_nid", T::Character, 200), feld("menge_nid", T::Character, 10),
                                          feld("mblob_nid", T::Character, 200), feld("m_bes", T::Memo), feld("nr", T::Integer)});
    int i = 0;
    for (const Element& e : elemente) {
        c.append();
        c.setValue(QStringLiteral("auswahl"), db::Value(true));
        c.setValue(QStringLiteral("pos"), db::Value(e.name.left(15)));
        c.setValue(QStringLiteral("position"), db::Value(logiZeile(e.beschreibung, 0).left(100)));
        c.setValue(QStringLiteral("xmlfile_nid"), db::Value(e.daten.left(200)));
        c.setValue(QStringLiteral("menge_nid"), db::Value(QString::number(e.menge)));
        c.setValue(QStringLiteral("mblob_nid"), db::Value(e.blob.left(200)));
        c.setValue(QStringLiteral("m_bes"), db::Value::memo(e.beschreibung));
        c.setValue(QStringLiteral("nr"), db::Value(i++));
    }
    c.first();
    return c;
}

}  // namespace

bool elementeImportieren(SalesDocument& doc, const Tickliste& liste) {
    speichern(doc.session(), doc.auftrag(), doc.stand);
    Programm* p = articles::costing::konstruktionsprogramm();
    if (!p) {
        articles::costing::konstruktionsprogrammFehltMelden();
        return false;
    }
    if (!p->anmelden())
        return false;
    const qint64 aufid = doc.aufnid;
    const qint64 h = p->ioeInit();
    if (h < 0)
        return false;
    struct Freigabe {
        Programm* p;
        qint64 h;
        ~Freigabe() { p->ioeDone(h); }
    } freigabe{p, h};
    const QString projekt = projektdatei(aufid, "orga");
    p->ioeSetObjDataF(h, projekt);
    p->ioeNewPosition(h, kNeuePosition);
    if (p->ioeExecute(h, kElementDialog) == 0)
        return false;
    const QString elementliste = projektdatei(aufid, "xml");
    p->ioeGetReturnF(h, projektdatei(aufid, "blb"), elementliste);
    p->poGetObjDataF(h, projekt);
    const std::optional<std::vector<Element>> elemente = elementeLesen(*p, elementliste);
    if (!elemente)
        return false;
    db::Cursor& auswahl = auswahlliste(doc.session(), *elemente);
    if (!liste || liste(doc.session(), QStringLiteral("Auswahl der Positionen")))
        return false;
    std::vector<const Element*> gewaehlt;
    for (int r = 0; r < auswahl.rowCount(); ++r)
        if (auswahl.isVisible(r) && auswahl.value(r, auswahl.fieldIndex(QStringLiteral("auswahl"))).toBool())
            gewaehlt.push_back(&(*elemente)[std::size_t(auswahl.value(r, auswahl.fieldIndex(QStringLiteral("nr"))).toInt())]);
    if (gewaehlt.empty())
        return false;
    Import import(doc, *p);
    try {
        frame::HistorySwitchScope ruhig(doc.session(), frame::HistorySwitch::NoHistory);
        db::Transaction tx(doc.database());
        const qint64 hoechste = hoechstePosition(doc.database(), aufid);
        qint64 k = 0;
        for (const Element* e : gewaehlt)
            import.position(*e, hoechste + ++k);
        tx.commit();
    } catch (const db::DbError& e) {
        frame::basemsgbox(QStringLiteral("Der Import wurde abgebrochen, es wurde nichts übernommen.\n") + e.message(), frame::IconStop,
                          QStringLiteral("Fehler"));
        return false;
    }
    for (const char* alias : {SalesDocument::kPositionen, SalesDocument::kPosZusatz})
        if (db::Cursor* c = doc.findCursor(alias); c && !c->hasPendingChanges() && c->requery())
            c->first();
    return true;
}

namespace {
struct KontextAufruf {
    const char* text;
    bool bearbeiten;
    int funktion, modus;
    bool zurueck;
};
const KontextAufruf kKontext[] = {
    {"Position", true, 2, 0, true},          {"Element", true, 645, 0, true},      {"Zusatzartikel", true, 515, 0, true},
    {"Verglasung", true, 504, 0, true},      {"Beschläge", true, 499, 0, true},    {"BAZ-Bearbeitung", true, 643, 0, true},
    {"Weitere Daten", true, 516, 0, true},   {"-", true, 0, 0, false},             {"Positionseigenschaften", true, 641, 0, true},
    {"Serienwechsel", true, 514, 0, true},   {"Statikdaten", false, 527, 0, false}, {"CE-Daten", false, 653, 0, false},
    {"Schnittkonstruktion", false, 0, 2, false}, {"Maschinendatei erzeugen", false, 0, 1, false},
    {"Suchen und Ersetzen", false, 642, -1, false}, {"Stückliste neu berechnen", false, 0, 0, false},
};
constexpr int kNeuberechnung = 9;  // type of the new position the recalculation opens on

// The selected positions with quantity and identifier as stored, and the blob of the position
// the menu was opened on (the current row of the positions, else the first selected).
articles::costing::Konstruktionsprogramm::Kontextauswahl kontextauswahl(SalesDocument& doc,
                                                                        const std::vector<std::pair<qint64, QString>>& positionen) {
    articles::costing::Konstruktionsprogramm::Kontextauswahl a;
    a.aufid = doc.aufnid;
    db::Database& db = doc.database();
    for (const auto& [id, mlogi] : positionen) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_nmenge, D::adt_czgnr, D::kTable, D::adt_nid), {id});
        const bool da = q.next();
        a.positionen.push_back({id, logiPfad(logiZeile(mlogi, 0)), da ? q.value(0).toDouble() : 0.0, da ? q.value(1).toString() : QString()});
    }
    QString aktuell = positionen.empty() ? QString() : positionen.front().second;
    if (db::Cursor* pos = doc.findCursor(SalesDocument::kPositionen); pos && !pos->eof())
        for (const auto& [id, mlogi] : positionen)
            if (id == pos->id())
                aktuell = mlogi;
    a.aktuellBlob = logiPfad(logiZeile(aktuell, 0));
    return a;
}
}  // namespace

bool positionenExportieren(SalesDocument& doc, const Tickliste& liste, const Zieldatei& ziel) {
    Programm* p = articles::costing::konstruktionsprogramm();
    if (!p) {
        articles::costing::konstruktionsprogrammFehltMelden();
        return false;
    }
    const qint64 job = p->poBegin(0);
    struct Freigabe {
        Programm* p;
        qint64 job;
        ~Freigabe() { p->poEnd(job); }
    } freigabe{p, job};
    db::Database& db = doc.database();
    using T = db::FieldType;
    db::Cursor& c = doc.session().createCursor(QStringLiteral("curloeschen"), {feld("auswahl", T::Logical), feld("pos", T::Character, 15),
                                                                              feld("position", T::Character, 100), feld("nid", T::Integer)});
    for (const LogiPosition& l : logiPositionen(db, doc.aufnid)) {
        QSqlQuery zeile = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_npos, D::adt_mpos, D::kTable, D::adt_nid), {l.adtid});
        const bool da = zeile.next();
        c.append();
        c.setValue(QStringLiteral("auswahl"), db::Value(true));
        c.setValue(QStringLiteral("pos"), db::Value(da ? zeile.value(0).toString().trimmed().left(15) : QString()));
        c.setValue(QStringLiteral("position"), db::Value(da ? logiZeile(zeile.value(1).toString(), 0).left(100) : QString()));
        c.setValue(QStringLiteral("nid"), db::Value(l.adtid));
    }
    c.first();
    if (c.rowCount() == 0 || !liste || liste(doc.session(), QStringLiteral("Auswahl Positionen")))
        return false;
    int anzahl = 0;
    for (int r = 0; r < c.rowCount(); ++r) {
        if (!c.value(r, c.fieldIndex(QStringLiteral("auswahl"))).toBool())
            continue;
        // A position deleted meanwhile is passed over.
        QSqlQuery pos = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", D::adt_npos, D::adt_mlogi,
                                            D::adt_nmenge, D::kTable, D::adt_nid) +
                                    db.falseLiteral(),
                                {QVariant(qint64(c.value(r, c.fieldIndex(QStringLiteral("nid"))).toInt()))});
        if (!pos.next())
            continue;
        p->poAddPosFEx(job, logiPfad(logiZeile(pos.value(1).toString(), 0)), pos.value(0).toString().trimmed(), QString(), 1,
                       pos.value(2).toDouble());
        ++anzahl;
    }
    if (anzahl == 0 || !ziel)
        return false;
    const std::optional<QString> datei = ziel(doc.auftrag().value(QString::fromUtf8(fields::auftrag::auf_cfaufnr)).toString().trimmed() + QStringLiteral(".lob"));
    if (!datei || datei->isEmpty())
        return false;
    p->poGetLOBFile(job, *datei, 0);
    return true;
}

const std::vector<KontextEintrag>& kontextEintraege() {
    static const std::vector<KontextEintrag> e = [] {
        std::vector<KontextEintrag> r;
        for (const KontextAufruf& k : kKontext)
            r.push_back({k.text, k.bearbeiten});
        return r;
    }();
    return e;
}

void kontextAusfuehren(SalesDocument& doc, const QString& eintrag, const std::vector<std::pair<qint64, QString>>& positionen) {
    Programm* p = articles::costing::konstruktionsprogramm();
    if (!p) {
        articles::costing::konstruktionsprogrammFehltMelden();
        return;
    }
    if (!p->anmelden())
        return;
    const KontextAufruf* aufruf = nullptr;
    for (const KontextAufruf& k : kKontext)
        if (QString::fromUtf8(k.text) == eintrag)
            aufruf = &k;
    if (!aufruf || positionen.empty())
        return;
    if (eintrag != u"Stückliste neu berechnen") {
        p->kontext(kontextauswahl(doc, positionen), aufruf->funktion, aufruf->modus, false, aufruf->zurueck);
        return;
    }
    const qint64 h = p->ioeInit();
    if (h < 0)
        return;
    const QString projekt = projektdatei(doc.aufnid, "orga");
    const auto& [id, mlogi] = positionen.front();
    const QString blob = logiPfad(logiZeile(mlogi, 0));
    p->ioeSetObjDataF(h, projekt);
    p->setBlob(projekt, blob);
    p->ioeSetObjDataF(h, projekt);
    p->ioeNewPosition(h, kNeuberechnung);
    p->ioeExecute(h, kElementDialog);
    db::Database& db = doc.database();
    const QVariant artikel = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", R::art_nid, R::kTable,
                                                   R::art_nadtid) +
                                           db.falseLiteral() + db::sqlText(u" ORDER BY {}", R::art_nid),
                                       {id});
    if (artikel.isValid() && artikel.toLongLong() != 0) {
        const QString daten = mitEndung(blob, "mdb");
        if (p->druckPos(blob, daten, 1, id, projekt))
            p->stuecklisteUebernehmen(true, id, artikel.toLongLong(), daten);
    }
    p->ioeDone(h);
}

}  // namespace mivo::sales::outside
