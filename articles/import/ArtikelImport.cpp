#include "articles/import/ArtikelImport.h"

#include "articles/Mengeneinheiten.h"
#include "articles/import/Arbeitsblatt.h"
#include "articles/import/DatanormLeser.h"
#include "articles/import/ImportNamen.h"
#include "articles/import/ImportZahl.h"
#include "articles/import/ImportZiel.h"
#include "articles/import/Kopfzeile.h"
#include "frame/data/HistorySwitches.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"
#include "platform/os/Einlesegrenze.h"
#include "schema/Fields.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <map>
#include <stdexcept>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace L = mivo::fields::artlief;
namespace G = mivo::fields::preisgrp;
namespace W = mivo::fields::werkstoff;
namespace E = mivo::fields::mengeneinheit;

namespace {

QString n(const char* name) { return importName(name); }

// A row that cannot be imported: the whole import is rolled back with this message.
struct ImportFehler : std::runtime_error {
    explicit ImportFehler(const QString& m) : std::runtime_error(m.toStdString()), meldung(m) {}
    QString meldung;
};

// Any failure while a row is written, as the import's one message: file, row, what went wrong.
[[noreturn]] void zeilenFehler(const QString& dateiName, int zeile, const std::exception& f) {
    if (const auto* fehler = dynamic_cast<const ImportFehler*>(&f))
        throw *fehler;
    if (dynamic_cast<const std::bad_alloc*>(&f))
        throw ImportFehler(QStringLiteral("%1, Zeile %2: nicht genug Arbeitsspeicher.").arg(dateiName).arg(zeile));
    throw ImportFehler(QStringLiteral("%1, Zeile %2: %3").arg(dateiName).arg(zeile).arg(frame::userErrorMessage(f)));
}

bool weiter(const ImportEinstellungen& e, int fertig, int alle) { return !e.fortschritt || e.fortschritt(fertig, alle); }

ImportErgebnis angehalten(int fertig) {
    return {ImportStatus::Angehalten, QStringLiteral("Der Import wurde angehalten; es wurde nichts importiert."), fertig};
}

}  // namespace

int importArt(int eintragTyp) {
    switch (eintragTyp) {
    case 62: return 1;
    case 63: return 2;
    default: return 0;
    }
}

ImportErgebnis import1(db::DataSession& session, const Arbeitsblatt& blatt, const QString& datei, const ImportEinstellungen& e) {
    db::Database& db = session.database();
    const QString dateiName = QFileInfo(datei).fileName();
    if (blatt.zeilenAnzahl() == 0)
        return {ImportStatus::Fehler, QStringLiteral("Die Arbeitsmappe \"%1\" enthält keine Daten.").arg(dateiName)};

    // Header rows 1 to 3; the row with the article number is the header row.
    std::map<Spalte, int> rolle;
    std::map<int, QString> gruppenSpalten;
    int kopf = -1;
    for (int r = 0; r < blatt.zeilenAnzahl() && blatt.zeilenNummer(r) < 3 && kopf < 0; ++r) {
        for (const auto& [c, wert] : blatt.zeilen[std::size_t(r)].zellen) {
            const QString text = blatt.text(r, c).trimmed();
            const Spalte s = spalteFuer(text);
            if (s == Spalte::Keine)
                continue;
            if (s == Spalte::Preisgruppe) {
                gruppenSpalten[c] = text;
                continue;
            }
            if (s == Spalte::Bezeichnung1UndMatchcode) {
                rolle[Spalte::Bezeichnung1] = c;
                rolle[Spalte::Matchcode] = c;
            } else {
                rolle[s] = c;
            }
            if (s == Spalte::Nummer)
                kopf = r;
        }
    }
    const std::pair<Spalte, const char*> pflicht[] = {{Spalte::Nummer, "Artikel-nr. nicht gefunden"},
                                                      {Spalte::Bezeichnung1, "Artikel-Bezeichnung nicht gefunden"},
                                                      {Spalte::Matchcode, "Artikel-Kurzbezeichnung nicht gefunden"}};
    for (const auto& [s, meldung] : pflicht)
        if (!rolle.count(s))
            return {ImportStatus::Abgewiesen, QString::fromUtf8(meldung)};
    auto hat = [&](Spalte s) { return rolle.count(s) > 0; };
    auto text = [&](int r, Spalte s) { return hat(s) ? blatt.text(r, rolle.at(s)).trimmed() : QString(); };
    // Numbers go to the fields as exact decimal text: a typed "19,99" is stored as 19.99, never
    // through a double.
    auto zahl = [&](int r, int c, const QString& was) -> QVariant {
        const QVariant v = blatt.zelle(r, c);
        const auto d = v.typeId() == QMetaType::Double ? db::Decimal::fromDouble(v.toDouble()) : zahlAusText(v.toString());
        if (!d)
            throw ImportFehler(QStringLiteral("%1, Zeile %2: \"%3\" ist keine Zahl (%4).").arg(dateiName).arg(blatt.zeilenNummer(r) + 1).arg(v.toString().trimmed(), was));
        return d->toString();
    };
    auto zahlVon = [&](int r, Spalte s, const QString& was) { return hat(s) ? zahl(r, rolle.at(s), was) : QVariant(QStringLiteral("0")); };

    // Price groups by their name; a column naming no group is left out.
    QVector<std::pair<qint64, QString>> gruppen;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = ", G::pgp_nid, G::pgp_cbez, G::kTable) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {}", G::pgp_nid));
        while (q.next())
            gruppen.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    }
    auto gruppeVon = [&](const QString& kopfText) -> qint64 {
        QString ohne = kopfText;
        ohne.remove(QStringLiteral("Preisgruppe"), Qt::CaseInsensitive);
        for (const QString& name : {kopfText.trimmed(), ohne.trimmed()})
            for (const auto& [id, bez] : gruppen)
                if (!name.isEmpty() && bez == name)
                    return id;
        return 0;
    };
    QVector<std::pair<int, qint64>> preisSpalten;
    for (const auto& [c, kopfText] : gruppenSpalten)
        if (const qint64 g = gruppeVon(kopfText))
            preisSpalten.push_back({c, g});

    QStringList werkstoffe;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = ", W::wer_cbez, W::kTable) + db.falseLiteral());
        while (q.next())
            werkstoffe << q.value(0).toString().trimmed();
    }
    const qint64 stueck = standardEinheit(db);
    qint64 laufmeter = 0;
    if (hat(Spalte::Flaeche))
        laufmeter = db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = 1 AND \"row_deleted\" = ", E::ein_nid, E::kTable, E::ein_ntyp) +
                              db.falseLiteral())
                        .toLongLong();

    ImportZiel ziel(session);
    const int art = importArt(e.eintragTyp);
    const int alle = blatt.zeilenAnzahl() - kopf - 1;
    int fertig = 0;
    for (int r = kopf + 1; r < blatt.zeilenAnzahl(); ++r) {
        if (!weiter(e, fertig, alle))
            return angehalten(fertig);
        if (blatt.leer(r)) {
            ++fertig;
            continue;
        }
        try {
            const QString werkstoffZelle = text(r, Spalte::Werkstoff);
            QString werkstoff = werkstoffZelle;
            if (!werkstoffZelle.isEmpty()) {
                QString treffer;
                int anzahl = 0;
                for (const QString& w : werkstoffe)
                    if (w.contains(werkstoffZelle, Qt::CaseInsensitive)) {
                        treffer = w;
                        ++anzahl;
                    }
                if (anzahl == 1)
                    werkstoff = treffer;
            }
            const QString zusatz = e.materialInBezeichnung && !werkstoffZelle.isEmpty() ? QStringLiteral(" ") + werkstoffZelle : QString();
            const QString kurz = text(r, Spalte::Matchcode) + zusatz;
            const QString nummer = text(r, Spalte::Nummer);
            if (nummer.isEmpty() && kurz.trimmed().isEmpty())
                throw ImportFehler(QStringLiteral("%1, Zeile %2: weder Artikelnummer noch Kurzbezeichnung.").arg(dateiName).arg(blatt.zeilenNummer(r) + 1));
            const qint64 gefunden = nummer.isEmpty() ? ziel.artikelMitKurztext(kurz) : ziel.artikelMitNummer(nummer);

            QVariantMap w{{n(A::art_nnr), nummer}, {n(A::art_ckbez), kurz}};
            const std::pair<Spalte, const char*> zahlen[] = {{Spalte::Verkaufspreis, A::art_nvk}, {Spalte::Einkaufspreis, A::art_nek},
                                                             {Spalte::Gewicht, A::art_ngew},      {Spalte::Laenge, A::art_nhoch},
                                                             {Spalte::Breite, A::art_nbreit},     {Spalte::Staerke, A::art_ndick},
                                                             {Spalte::Aussen, A::art_ndu},        {Spalte::Handelsgewicht, A::art_ngew2}};
            for (const auto& [s, feld] : zahlen)
                if (hat(s))
                    w.insert(n(feld), zahlVon(r, s, blatt.text(kopf, rolle.at(s)).trimmed()));
            if (hat(Spalte::Werkstoff))
                w.insert(n(A::art_cwerks), werkstoff);
            auto einheitAus = [&](Spalte s, qint64 ohne) {
                if (!hat(s))
                    return ohne;
                const QString name = text(r, s);
                return name.isEmpty() ? stueck : ziel.einheit(name, false);
            };
            const qint64 mengenEinheit = einheitAus(Spalte::Mengeneinheit, stueck);
            const qint64 preisEinheit = einheitAus(Spalte::Preiseinheit, hat(Spalte::Flaeche) && laufmeter ? laufmeter : stueck);
            if (hat(Spalte::Flaeche))
                w.insert(n(A::art_cqmformel2), QString(text(r, Spalte::Flaeche) + QStringLiteral("*L")).replace(u',', u'.'));
            w.insert(n(A::art_nfert), art);
            w.insert(n(A::art_neinid), preisEinheit);
            w.insert(n(A::art_neinid2), mengenEinheit);
            w.insert(n(A::art_ngewart), hat(Spalte::Gewichtsart) ? gewichtsartAus(text(r, Spalte::Gewichtsart)) : hat(Spalte::Gewicht) ? 2 : 1);
            QString lang = text(r, Spalte::Bezeichnung1) + zusatz;
            if (hat(Spalte::Bezeichnung2))
                lang += u'\r' + text(r, Spalte::Bezeichnung2);
            if (hat(Spalte::Bezeichnung3))
                lang += u'\r' + text(r, Spalte::Bezeichnung3);
            w.insert(n(A::art_cname), lang);
            if (hat(Spalte::Erloescode))
                w.insert(n(A::art_erlkto), text(r, Spalte::Erloescode));
            if (hat(Spalte::Zeichnung))
                w.insert(n(A::art_cteil), text(r, Spalte::Zeichnung));
            const qint64 id = ziel.schreibeArtikel(gefunden, w);

            if (e.lieferant != 0) {
                QVariantMap l{{n(L::arl_lkz), true},
                              {n(L::arl_npreis), zahlVon(r, Spalte::Einkaufspreis, QStringLiteral("Einkaufspreis"))},
                              {n(L::arl_nrab), zahlVon(r, Spalte::Rabatt, QStringLiteral("Rabatt"))},
                              {n(L::arl_npreis2), zahlVon(r, Spalte::Listenpreis, QStringLiteral("Verkaufspreis Lieferant"))}};
                if (hat(Spalte::BestellNummer))
                    l.insert(n(L::arl_cartnr), text(r, Spalte::BestellNummer));
                ziel.lieferantenPreis(id, e.lieferant, l);
            }
            for (const auto& [c, gruppe] : preisSpalten)
                ziel.gruppenPreis(id, gruppe, zahl(r, c, blatt.text(kopf, c).trimmed()));
            for (const qint64 ordner : e.ordner)
                ziel.ordnerEintrag(id, ordner, e.eintragTyp);
        } catch (const std::exception& f) {
            zeilenFehler(dateiName, blatt.zeilenNummer(r) + 1, f);
        }
        ++fertig;
    }
    return {ImportStatus::Fertig, {}, fertig};
}

ImportErgebnis import2(db::DataSession& session, const QByteArray& inhalt, const QString& datei, const ImportEinstellungen& e) {
    static const QHash<QString, QString> codes{
        {QStringLiteral("PCE"), QStringLiteral("Stk")},     {QStringLiteral("MTR"), QStringLiteral("lfdm")},
        {QStringLiteral("LTR"), QStringLiteral("Liter")},   {QStringLiteral("PR"), QStringLiteral("Paar")},
        {QStringLiteral("KGM"), QStringLiteral("kg")},      {QStringLiteral("STG"), QStringLiteral("Stangen")},
        {QStringLiteral("MTK"), QStringLiteral("qm")},      {QStringLiteral("MTQ"), QStringLiteral("m³")},
        {QStringLiteral("TNE"), QStringLiteral("Tonnen")},  {QStringLiteral("KMT"), QStringLiteral("km")},
        {QStringLiteral("SET"), QStringLiteral("Satz")}};
    const QString dateiName = QFileInfo(datei).fileName();
    const DatanormLesen gelesen = leseDatanorm(inhalt, dateiName);
    if (!gelesen.datei)
        return {gelesen.abgewiesen ? ImportStatus::Abgewiesen : ImportStatus::Fehler, gelesen.fehler};
    const DatanormDatei& d = *gelesen.datei;
    ImportZiel ziel(session);
    const int art = importArt(e.eintragTyp);
    const db::TableMeta* lieferantenTabelle = session.database().catalog() ? session.database().catalog()->table(n(L::kTable)) : nullptr;
    const db::FieldMeta* vpeFeld = lieferantenTabelle ? lieferantenTabelle->field(n(L::arl_nvpe)) : nullptr;
    // The file holds cents for the price unit: the price of one unit.
    auto einzelpreis = [&](const DatanormSatz& s, const db::Decimal& preiseinheit) {
        auto preis = db::Decimal::div(s.cent, preiseinheit);
        if (preis)
            preis = db::Decimal::div(*preis, db::Decimal(100));
        if (!preis)
            throw ImportFehler(QStringLiteral("%1, Zeile %2: der Preis ist zu groß.").arg(dateiName).arg(s.zeile + 1));
        return preis->toString();
    };
    auto schreibe = [&](const DatanormSatz& s) {
        switch (s.art) {
        case DatanormSatz::Art::Ean:
            if (const qint64 id = ziel.artikelMitNummer(s.nummer.toString()))
                ziel.schreibeArtikel(id, {{n(A::art_cean), s.ean.toString()}});
            return;
        case DatanormSatz::Art::Preis: {
            // A new price of an article read before: per the price unit of its record in this
            // file, else of its supplier row; an unknown article is not created.
            const qint64 id = ziel.artikelMitNummer(s.nummer.toString());
            if (!id)
                return;
            db::Decimal preiseinheit = s.preiseinheit;
            if (preiseinheit.isZero() && e.lieferant != 0)
                preiseinheit = ziel.lieferantenPreiseinheit(id, e.lieferant).value_or(db::Decimal());
            if (preiseinheit.sign() <= 0)
                preiseinheit = db::Decimal(1);
            const QString preis = einzelpreis(s, preiseinheit);
            ziel.schreibeArtikel(id, {{n(A::art_nek), preis}});
            if (e.lieferant != 0)
                ziel.lieferantenPreis(id, e.lieferant, {{n(L::arl_lkz), true}, {n(L::arl_npreis), preis}, {n(L::arl_npreis2), preis}});
            return;
        }
        case DatanormSatz::Art::Artikel: break;
        }
        const QString preis = einzelpreis(s, s.preiseinheit);
        const QString code = s.einheit.toString();
        const QString einheitName = codes.value(code.toUpper(), code);
        const qint64 einheit = einheitName.isEmpty() ? standardEinheit(session.database()) : ziel.einheit(einheitName, true);
        const QString nummer = s.nummer.toString();
        QVariantMap w{{n(A::art_nnr), nummer},
                      {n(A::art_ckbez), s.text1.toString().append(u' ').append(s.text2)},
                      {n(A::art_cname), s.text1.toString().append(u'\r').append(s.text2)},
                      {n(A::art_nek), preis},
                      {n(A::art_nfert), art},
                      {n(A::art_neinid), einheit},
                      {n(A::art_neinid2), einheit},
                      {n(A::art_ngewart), 1}};
        if (!s.ean.isEmpty())
            w.insert(n(A::art_cean), s.ean.toString());
        // The long text (up to 99 lines of 40) goes whole into the additional text, which the
        // purchase positions take over; the description keeps the two short texts.
        if (!s.langtext.empty()) {
            QString zusatz;
            for (const QStringView zeile : s.langtext)
                (zusatz.isEmpty() ? zusatz : zusatz.append(u'\r')).append(zeile);
            w.insert(n(A::art_mzusatz), zusatz);
        }
        // The supplier row keeps the price unit as its packing unit, in a field narrower than
        // the price units of the format (per 1000): told with its line rather than cut.
        if (e.lieferant != 0 && vpeFeld && !db::fitsNumericWidth(s.preiseinheit, vpeFeld->width, vpeFeld->decimals))
            throw ImportFehler(QStringLiteral("%1, Zeile %2: die Preiseinheit %3 ist größer, als die Verpackungseinheit des Lieferantenpreises "
                                              "aufnimmt.")
                                   .arg(dateiName)
                                   .arg(s.zeile + 1)
                                   .arg(s.preiseinheit.toString()));
        const qint64 id = ziel.schreibeArtikel(ziel.artikelMitNummer(nummer), w);
        if (e.lieferant != 0)
            ziel.lieferantenPreis(id, e.lieferant, {{n(L::arl_lkz), true},
                                                    {n(L::arl_npreis), preis},
                                                    {n(L::arl_npreis2), preis},
                                                    {n(L::arl_nrab), 0},
                                                    {n(L::arl_nvpe), s.preiseinheit.toString()}});
        for (const qint64 ordner : e.ordner)
            ziel.ordnerEintrag(id, ordner, e.eintragTyp);
    };
    // Asked once per line of the file, as the user counts them.
    int fertig = 0;
    std::size_t k = 0;
    for (int i = 0; i < d.zeilen; ++i) {
        if (!weiter(e, i, d.zeilen))
            return angehalten(fertig);
        for (; k < d.saetze.size() && d.saetze[k].zeile == i; ++k) {
            try {
                schreibe(d.saetze[k]);
            } catch (const std::exception& f) {
                zeilenFehler(dateiName, i + 1, f);
            }
            ++fertig;
        }
    }
    return {ImportStatus::Fertig, {}, fertig};
}

ImportErgebnis artikelImportieren(db::DataSession& session, const QString& datei, const ImportEinstellungen& e) {
    const QString endung = QFileInfo(datei).suffix().toLower();
    const bool satzDatei = endung == u"001";
    if (!satzDatei && !endung.startsWith(u"xls"))
        return {ImportStatus::Abgewiesen, QStringLiteral("Format nicht unterstützt")};
    if (const auto zuGross = os::zuGrossZumEinlesen(datei))
        return {ImportStatus::Abgewiesen, *zuGross};
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {ImportStatus::Fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(QFileInfo(datei).fileName(), f.errorString())};
    const QString dateiName = QFileInfo(datei).fileName();
    std::optional<Arbeitsblatt> blatt;
    QByteArray inhalt;
    try {
        if (satzDatei) {
            inhalt = f.readAll();
        } else {
            // The content decides between the zip container and the older binary workbook.
            const bool zip = f.peek(2) == "PK";
            f.close();
            BlattLesen gelesen = zip ? leseXlsx(datei) : leseXls(datei);
            if (!gelesen.blatt)
                return {ImportStatus::Fehler, gelesen.fehler};
            blatt = std::move(gelesen.blatt);
        }
    } catch (const std::bad_alloc&) {
        return {ImportStatus::Fehler, QStringLiteral("Die Datei \"%1\" ist zu groß, um eingelesen zu werden.").arg(dateiName)};
    } catch (const std::exception& fehler) {
        return {ImportStatus::Fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(dateiName, frame::userErrorMessage(fehler))};
    }
    db::Database& db = session.database();
    try {
        db::Transaction tx(db);
        const frame::HistorySwitchScope ohneHistorie(session, frame::HistorySwitch::NoHistory);
        const db::DataSession::ServerTimeScope eineZeit(session);
        ImportErgebnis r;
        {
            // Any failure gives the whole import up, so its rows may reach the engine many at a time.
            const db::Database::InsertBatch reihen(db);
            r = satzDatei ? import2(session, inhalt, datei, e) : import1(session, *blatt, datei, e);
        }
        if (r.status == ImportStatus::Fertig) {
            db.flushInserts();  // written before the import reports them, also inside a caller's transaction
            tx.commit();
        }
        return r;
    } catch (const ImportFehler& fehler) {
        return {ImportStatus::Fehler, fehler.meldung};
    } catch (const std::bad_alloc&) {
        return {ImportStatus::Fehler, QStringLiteral("%1: nicht genug Arbeitsspeicher; es wurde nichts importiert.").arg(dateiName)};
    } catch (const std::exception& fehler) {
        return {ImportStatus::Fehler, QStringLiteral("%1: %2").arg(dateiName, frame::userErrorMessage(fehler))};
    }
}

}  // namespace mivo::articles
