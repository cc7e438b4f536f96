#include "sales/outside/ListenImport.h"

#include "articles/ArtikelArt.h"
#include "articles/import/ImportZahl.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/HistorySwitches.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/Kugeln.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/outside/Anhangliste.h"
#include "sales/outside/Positionsliste.h"
#include "sales/positions/editor/Positionsstapel.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include <cmath>

namespace mivo::sales::outside {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace AR = mivo::fields::artikel;
namespace E = mivo::fields::mengeneinheit;
namespace F = mivo::fields::felder;
namespace KF = mivo::fields::kdfelder;
namespace ADR = mivo::fields::adresse;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

struct Uebergaben {
    XmlAuftragsimport xml;
    KundenListenimport kunde;
};
Uebergaben& uebergaben() {
    static Uebergaben u;
    return u;
}
const hooks::Declaration kHooks("sales::outside::listenimport",
                                {{"zorder5", [] { return static_cast<bool>(uebergaben().xml); }},
                                 {"import_bs_liste", [] { return static_cast<bool>(uebergaben().kunde); }}});

QString grossGeschrieben(const QString& text) {
    QString r = text.toLower();
    bool anfang = true;
    for (QChar& c : r) {
        if (c.isSpace()) {
            anfang = true;
        } else if (anfang) {
            c = c.toUpper();
            anfang = false;
        }
    }
    return r.trimmed();
}


// A cell as a number: a spreadsheet's number as it is, a text the workstation's way; empty or
// unreadable gives 0.
db::Decimal zahl(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return db::Decimal::parse(QString::number(v.toDouble(), 'f', 6)).value_or(db::Decimal());
    return articles::zahlAusText(v.toString()).value_or(db::Decimal());
}

// A date cell: a spreadsheet's serial day count, or a text in the German date format.
QDate datum(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return QDate(1899, 12, 30).addDays(qint64(std::floor(v.toDouble())));
    const QString t = v.toString().trimmed();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            if (d.year() < 1950 && QLatin1String(f) == QLatin1String("dd.MM.yy"))
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// One row of the list as the import takes it.
struct Listenzeile {
    int z = 0;       // its row in the list
    QString npos, postext, bestellung, nummer, text;
    qint64 einheit = 0;
    db::Decimal menge;
};

class Importlauf {
public:
    Importlauf(SalesDocument& doc, const Positionsliste& liste, const QString& datei, const QString& praefix)
        : doc_(doc), db_(doc.database()), liste_(liste), s_(listenspalten(liste)), datei_(datei), praefix_(praefix) {}

    // Throws db::DbError; false when cancelled or the position editor refused a row (it told the user).
    bool ausfuehren() {
        db::DataSession& session = doc_.session();
        aufid_ = doc_.auftrag().value(n(A::auf_nid)).toInt();
        kunde_ = doc_.auftrag().value(n(A::auf_nadrid)).toInt();
        bestellVorgabe_ = QFileInfo(datei_).completeBaseName();
        einheitenLesen();
        const int datenzeilen = liste_.zeilenAnzahl() - 1;
        const int stellen = datenzeilen > 999 ? 4 : 3;
        frame::HistorySwitchScope ruhig(session, frame::HistorySwitch::NoHistory);
        db::DataSession::ServerTimeScope zeit(session);
        const std::unique_ptr<frame::CancelProgress> fortschritt =
            frame::abbruch(QStringLiteral("Positionen importieren"), QStringLiteral("Die Liste wird eingelesen ..."));
        // Every row's position waits in the batch's buffers; they are written together.
        Positionsstapel stapel(session, aufid_);
        std::vector<Listenzeile> zeilen;
        // The window pauses on each new text for its button: about fifty texts for any list.
        const int schritt = std::max(1, datenzeilen / 50);
        int i = 0;
        for (int z = 1; z < liste_.zeilenAnzahl(); ++z) {
            ++i;
            if (i % schritt == 0 || i == datenzeilen) {
                fortschritt->setMeldung(QStringLiteral("Position %1 von %2").arg(i).arg(datenzeilen));
                if (fortschritt->cancelled())
                    return false;
            }
            const QVariant posZelle = liste_.zelle(z, s_.position);
            const QString postext = posZelle.typeId() == QMetaType::Double
                                        ? liste_.text(z, s_.position).rightJustified(8, QLatin1Char('0'))
                                        : liste_.text(z, s_.position).left(8);
            if (postext.isEmpty())
                continue;
            zeilen.push_back(zeileLesen(z, QStringLiteral("%1").arg(i, stellen, 10, QLatin1Char('0')), postext));
            const Listenzeile& l = zeilen.back();
            if (!stapel.anlegen(artikel(stapel, l.nummer, l.text, l.einheit)))
                return false;
        }
        if (!stapel.uebernehmen())
            return false;
        for (std::size_t k = 0; k < zeilen.size(); ++k)
            werteSetzen(stapel, int(k), zeilen[k]);
        if (!stapel.speichern())
            return false;
        // The document's values once, over every row with its list values.
        sales::auftragswert(session, aufid_, true);
        for (int kugel = 1; kugel <= 6; ++kugel)
            KugelAktualisieren(session, aufid_, kugel);
        return true;
    }
    bool ersteZeile() const { return ersteZeile_; }
    // Captions of custom fields without a definition, once for each row that needed one.
    const QStringList& fehlendeFelder() const { return fehlendeFelder_; }
    QString ersteBestellung() const { return ersteBestellung_; }

private:
    void einheitenLesen() {
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = ", E::ein_nid, E::ein_cbez, E::kTable) +
                               db_.falseLiteral() + db::sqlText(u" ORDER BY {}", E::ein_nid));
        while (q.next()) {
            QString name = q.value(1).toString();
            while (name.endsWith(QLatin1Char(' ')))
                name.chop(1);
            if (!einheiten_.contains(name))
                einheiten_.insert(name, q.value(0).toLongLong());
        }
    }
    qint64 feld(const QString& caption) {
        if (const auto it = felder_.constFind(caption); it != felder_.constEnd())
            return *it;
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", F::fel_nid, F::kTable, F::fel_cbez) +
                                   db_.falseLiteral() + db::sqlText(u" ORDER BY {}", F::fel_nid),
                               {caption});
        const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
        felder_.insert(caption, id);
        return id;
    }
    // The master article of the number: a stored one, else one this list made, else a new one.
    qint64 artikel(Positionsstapel& stapel, const QString& nummer, const QString& text, qint64 einheit) {
        // The calculation articles the editor makes per position carry the master's number. The
        // number's folded form finds the candidates by the index of the searches; the number
        // itself must be the same.
        const db::SqlCondition gefaltet = db::equalsFolded(db_.engine(), n(AR::art_nnr), nummer);
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", AR::art_nid, AR::art_nnr, AR::kTable) + gefaltet.sql +
                                   db::sqlText(u" AND ({} = '' OR {} IS NULL) AND {} <> ? AND {} <> ? AND \"row_deleted\" = ", AR::art_crev,
                                               AR::art_crev, AR::art_nfert, AR::art_nfert) +
                                   db_.falseLiteral() + db::sqlText(u" ORDER BY {}", AR::art_nid),
                               gefaltet.params + QVariantList{articles::kArtKalkulation, articles::kArtLaserkalkulation});
        while (q.next())
            if (q.value(1).toString() == nummer)
                return q.value(0).toLongLong();
        if (const auto gemacht = neueArtikel_.constFind(nummer); gemacht != neueArtikel_.constEnd())
            return *gemacht;
        const qint64 id = stapel.artikelAnlegen({{n(AR::art_nnr), nummer.left(20)},
                                                 {n(AR::art_ckbez), text.section(QLatin1Char('\r'), 0, 0).left(80)},
                                                 {n(AR::art_cname), text.left(254)},
                                                 {n(AR::art_nfert), 1},
                                                 {n(AR::art_neinid), einheit},
                                                 {n(AR::art_neinid2), einheit},
                                                 {n(AR::art_nadrid), kunde_}});
        // Found again by the number as the field stores it, as the lookup above compares it.
        const db::FieldMeta& nr = *stapel.session().tableMeta(n(AR::kTable)).field(n(AR::art_nnr));
        neueArtikel_.insert(db::conformToField(nr, db::Value(nummer.left(20))).toString(), id);
        return id;
    }

    Listenzeile zeileLesen(int z, const QString& npos, const QString& postext) const {
        Listenzeile l;
        l.z = z;
        l.npos = npos;
        l.postext = postext;
        l.bestellung = s_.bestellung >= 0 ? liste_.text(z, s_.bestellung).trimmed() : bestellVorgabe_;
        l.text = grossGeschrieben(liste_.text(z, s_.bezeichnung));
        if (s_.dicke >= 0) {
            const double t = std::round(zahl(liste_.zelle(z, s_.dicke)).toDouble() * 100.0) / 100.0;
            l.text += QStringLiteral("\rt=") + QLocale(QLocale::German).toString(t, 'f', 2) + QStringLiteral(" mm");
        }
        for (int spalte : {s_.dscc, s_.dscd, s_.abladestelle, s_.verursacher})
            if (spalte >= 0)
                l.text += QLatin1Char('\r') + liste_.text(z, spalte);
        l.nummer = praefix_ + liste_.text(z, s_.artikel);
        const QString einheitText = s_.einheit >= 0 ? liste_.text(z, s_.einheit) : QStringLiteral("Stk");
        l.einheit = einheiten_.value(einheitText, 0);
        l.menge = zahl(liste_.zelle(z, s_.menge));
        return l;
    }

    // The list's values over what the editor made of the row's position, and its custom fields.
    void werteSetzen(Positionsstapel& stapel, int k, const Listenzeile& l) {
        db::Cursor& pos = stapel.position(k);
        const qint64 adtid = pos.id();
        const auto setzen = [&pos](const char* feld, const QVariant& wert) { pos.setValue(n(feld), db::fromVariant(wert)); };
        setzen(D::adt_npos, l.npos);
        setzen(D::adt_cposlv, l.postext);
        setzen(D::adt_ckonr, l.bestellung.left(50));
        setzen(D::adt_nmenge, l.menge.toDouble());
        setzen(D::adt_neinid, l.einheit);
        if (s_.preis >= 0) {
            const double preis = zahl(liste_.zelle(l.z, s_.preis)).toDouble();
            setzen(D::adt_nvk, preis);
            setzen(D::adt_nvko, preis);
        }
        if (s_.lieferdatum >= 0) {
            const QDate d = datum(liste_.zelle(l.z, s_.lieferdatum));
            if (d.isValid())
                setzen(D::adt_dldate, d);
        }
        const std::pair<int, const char*> kundenfelder[] = {{s_.abladestelle, "Abladestelle"}, {s_.verursacher, "Bedarfsverursacher"}};
        for (const auto& [spalte, caption] : kundenfelder) {
            if (spalte < 0)
                continue;
            const QString c = QString::fromUtf8(caption);
            if (const qint64 fel = feld(c)) {
                db::Cursor& f = stapel.zusatzfelder();
                f.appendWithDefaults(true);
                f.setValue(n(KF::kdf_nadtid), adtid);
                f.setValue(n(KF::kdf_nfelid), fel);
                f.setValue(n(KF::kdf_cvalue), liste_.text(l.z, spalte).trimmed().left(254));
                f.setValue(n(KF::kdf_dlaen), stapel.session().serverTime());
            } else {
                fehlendeFelder_ << c;
            }
        }
        if (l.z == 1) {
            ersteZeile_ = true;
            ersteBestellung_ = l.bestellung;
        }
    }

    SalesDocument& doc_;
    db::Database& db_;
    const Positionsliste& liste_;
    const Listenspalten s_;
    const QString datei_, praefix_;
    qint64 aufid_ = 0, kunde_ = 0;
    QString bestellVorgabe_;
    QHash<QString, qint64> einheiten_, felder_, neueArtikel_;
    bool ersteZeile_ = false;
    QString ersteBestellung_;
    QStringList fehlendeFelder_;
};

// The form's buffers read again after the import's sessions stored rows, unless they hold
// unsaved edits of this form.
void neuLesen(SalesDocument& doc) {
    for (const char* alias : {SalesDocument::kPositionen, SalesDocument::kPosZusatz})
        if (db::Cursor* c = doc.findCursor(alias); c && !c->hasPendingChanges() && c->requery())
            c->first();
}

QString kundenKurzname(SalesDocument& doc) {
    db::Database& db = doc.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", ADR::adr_cmatch, ADR::kTable, ADR::adr_nid),
                          {doc.auftrag().value(n(A::auf_nadrid)).toInt()});
    return q.next() ? q.value(0).toString() : QString();
}

QString artikelPraefix() {
    if (frame::getglobsetting(QStringLiteral("einlesen_ohne_qw"), QStringLiteral("0")).trimmed() != u"1")
        return {};
    const QString m = frame::appContext().tenant.cmandant;
    const QString gross = m.left(1).toUpper() + m.mid(1).toLower();
    return gross == u"Hostrup" || gross == u"Olgard" ? QStringLiteral("QW-") : QString();
}

}  // namespace

void setXmlAuftragsimport(XmlAuftragsimport f) { uebergaben().xml = std::move(f); }
void setKundenListenimport(KundenListenimport f) { uebergaben().kunde = std::move(f); }

bool positionenAusListe(SalesDocument& doc, const Positionsliste& liste, const QString& datei, const QString& praefix) {
    const QString fehlt = fehlendeSpalte(listenspalten(liste));
    if (!fehlt.isEmpty()) {
        frame::basemsgbox(fehlt, frame::IconStop);
        return false;
    }
    Importlauf lauf(doc, liste, datei, praefix);
    try {
        db::Transaction tx(doc.database());
        if (!lauf.ausfuehren())
            return false;  // cancelled, or the editor told the user: the transaction takes every row back
        tx.commit();
    } catch (const db::DbError& e) {
        frame::basemsgbox(QStringLiteral("Der Import wurde abgebrochen, es wurde nichts übernommen.\n") + e.message(), frame::IconStop,
                          QStringLiteral("Fehler"));
        return false;
    }
    // Told after the commit, so that no message waits on the user while the write transaction runs.
    for (const QString& c : lauf.fehlendeFelder())
        frame::basemsgbox(QStringLiteral("Feldname: \"%1\" nicht gefunden").arg(c), frame::ButtonsOk, QStringLiteral("Tessavorn"));
    if (lauf.ersteZeile()) {
        db::Cursor& a = doc.auftrag();
        for (const char* f : {A::auf_cbetreff, A::auf_ckonr})
            if (a.value(n(f)).toString().trimmed().isEmpty())
                a.setValue(n(f), db::Value(lauf.ersteBestellung().left(50)));
        a.setValue(n(A::auf_manhang), db::Value::memo(a.value(n(A::auf_manhang)).toString() + datei + QLatin1Char('\r')));
    }
    neuLesen(doc);
    return true;
}

bool listeImportieren(SalesDocument& doc, const ListenDateiWahl& wahl) {
    speichern(doc.session(), doc.auftrag(), doc.stand);  // a failed save does not stop the import
    if (frame::appContext().tenant.cmandant == u"Hostrup" && kundenKurzname(doc) == u"Fenwarn") {
        const KundenListenimport& kunde = uebergaben().kunde;
        if (!kunde) {
            frame::nichtVerfuegbar("import_bs_liste", QStringLiteral("Der Listenimport des Kunden ist nicht verfügbar."),
                                   frame::IconInformation);
            return false;
        }
        kunde(doc, doc.auftrag().value(n(A::auf_nid)).toInt());
        doc.changed = true;
        neuLesen(doc);
        return true;
    }
    const QString praefix = artikelPraefix();
    if (abgeschlossenOderGesperrt(doc))
        return false;
    const QString ordner =
        frame::getglobsetting(QStringLiteral("veskpath"), frame::appContext().paths.cdefpath);
    const QString datei = wahl ? wahl(ordner) : QString();
    if (datei.isEmpty())
        return false;
    frame::saveglobsetting(QStringLiteral("veskpath"), QFileInfo(datei).absolutePath());
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (endung == u"xml") {
        const XmlAuftragsimport& xml = uebergaben().xml;
        if (!xml) {
            frame::nichtVerfuegbar("zorder5", QStringLiteral("Der XML-Auftragsimport ist nicht verfügbar."), frame::IconInformation);
            return false;
        }
        xml(doc, datei);
        doc.changed = true;
        neuLesen(doc);
        return true;
    }
    const ListeLesen gelesen = endung == u"xls" || endung == u"xlsx" ? leseArbeitsmappe(datei) : leseTextliste(datei);
    if (!gelesen.liste) {
        frame::basemsgbox(gelesen.fehler, frame::IconStop, QStringLiteral("Fehler"));
        return false;
    }
    if (!positionenAusListe(doc, *gelesen.liste, datei, praefix))
        return false;
    doc.changed = true;
    return true;
}

}  // namespace mivo::sales::outside
