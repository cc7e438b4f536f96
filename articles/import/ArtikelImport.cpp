#include "articles/import/ArtikelImport.h"

#include "articles/Mengeneinheiten.h"
#include "articles/import/Arbeitsblatt.h"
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
#include "schema/Fields.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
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

// The DATANORM version the header record "V" of a record file names: 4 or 5; 0 when the file
// has no header record or it names no version.
int datanormVersion(const QStringList& zeilen) {
    for (const QString& zeile : zeilen) {
        const QStringList f = zeile.split(u';');
        if (f.value(0).trimmed().isEmpty())
            continue;
        if (f.value(0).trimmed() != u"V")
            return 0;
        for (qsizetype i = 1; i < f.size(); ++i) {
            const QString v = f[i].trimmed();
            if (v == u"04" || v == u"4" || v == u"040" || v == u"4.0")
                return 4;
            if (v == u"05" || v == u"5" || v == u"050" || v == u"5.0")
                return 5;
        }
        return 0;
    }
    return 0;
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

QString ausCp850(const QByteArray& bytes) {
    static constexpr char16_t oben[128] = {0x00C7,0x00FC,0x00E9,0x00E2,0x00E4,0x00E0,0x00E5,0x00E7,0x00EA,0x00EB,0x00E8,0x00EF,0x00EE,0x00EC,0x00C4,0x00C5,0x00C9,0x00E6,0x00C6,0x00F4,0x00F6,0x00F2,0x00FB,0x00F9,0x00FF,0x00D6,0x00DC,0x00F8,0x00A3,0x00D8,0x00D7,0x0192,0x00E1,0x00ED,0x00F3,0x00FA,0x00F1,0x00D1,0x00AA,0x00BA,0x00BF,0x00AE,0x00AC,0x00BD,0x00BC,0x00A1,0x00AB,0x00BB,0x2591,0x2592,0x2593,0x2502,0x2524,0x00C1,0x00C2,0x00C0,0x00A9,0x2563,0x2551,0x2557,0x255D,0x00A2,0x00A5,0x2510,0x2514,0x2534,0x252C,0x251C,0x2500,0x253C,0x00E3,0x00C3,0x255A,0x2554,0x2569,0x2566,0x2560,0x2550,0x256C,0x00A4,0x00F0,0x00D0,0x00CA,0x00CB,0x00C8,0x0131,0x00CD,0x00CE,0x00CF,0x2518,0x250C,0x2588,0x2584,0x00A6,0x00CC,0x2580,0x00D3,0x00DF,0x00D4,0x00D2,0x00F5,0x00D5,0x00B5,0x00FE,0x00DE,0x00DA,0x00DB,0x00D9,0x00FD,0x00DD,0x00AF,0x00B4,0x00AD,0x00B1,0x2017,0x00BE,0x00B6,0x00A7,0x00F7,0x00B8,0x00B0,0x00A8,0x00B7,0x00B9,0x00B3,0x00B2,0x25A0,0x00A0};
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += b < 128 ? QChar(b) : QChar(oben[b - 128]);
    }
    return out;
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
    QStringList zeilen = ausCp850(inhalt).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The line break that ends the file opens no further line: the count shown is the records'.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    const int version = datanormVersion(zeilen);
    if (version == 5)
        return {ImportStatus::Abgewiesen, QStringLiteral("Die Datei \"%1\" ist im DATANORM-Format 5, dessen Artikelsätze anders aufgebaut "
                                                         "sind; eingelesen werden Dateien im DATANORM-Format 4.").arg(dateiName)};
    ImportZiel ziel(session);
    const int art = importArt(e.eintragTyp);
    int fertig = 0;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (!weiter(e, i, int(zeilen.size())))
            return angehalten(fertig);
        try {
            QStringList f = zeilen[i].split(u';');
            for (QString& feld : f)
                feld = feld.trimmed();
            const QString satzart = f.value(0);
            if (satzart != u"A" && satzart != u"B")
                continue;
            auto fehlt = [&](int nr) {
                return ImportFehler(QStringLiteral("%1, Zeile %2: Feld %3 fehlt.").arg(dateiName).arg(i + 1).arg(nr));
            };
            auto zahl = [&](int nr) {
                const auto d = zahlAusText(f.value(nr - 1));
                if (!d)
                    throw ImportFehler(QStringLiteral("%1, Zeile %2: Feld %3 \"%4\" ist keine Zahl.").arg(dateiName).arg(i + 1).arg(nr).arg(f.value(nr - 1)));
                return *d;
            };
            if (f.size() < 10)
                throw fehlt(f.size() + 1);
            const QString nummer = f[2];
            if (nummer.isEmpty())
                throw fehlt(3);
            if (satzart == u"B") {
                if (const qint64 id = ziel.artikelMitNummer(nummer))
                    ziel.schreibeArtikel(id, {{n(A::art_cean), f[9]}});
                ++fertig;
                continue;
            }
            // Version 4 holds the price indicator (gross or net) in field 7 and the price unit as a
            // code in field 8 (0 to 3: per 1, 10, 100, 1000); a file without a header record the
            // packing unit in field 7.
            db::Decimal vpe;
            if (version == 4) {
                static const QHash<QString, int> einheiten{{QStringLiteral("0"), 1}, {QStringLiteral("1"), 10}, {QStringLiteral("2"), 100},
                                                           {QStringLiteral("3"), 1000}, {QString(), 1}};
                if (!einheiten.contains(f[7]))
                    throw ImportFehler(QStringLiteral("%1, Zeile %2: Feld 8 \"%3\" ist keine Preiseinheit (0 bis 3).").arg(dateiName).arg(i + 1).arg(f[7]));
                vpe = db::Decimal(einheiten.value(f[7]));
            } else {
                vpe = zahl(7);
            }
            if (vpe.isZero())
                vpe = db::Decimal(1);
            auto preis = db::Decimal::div(zahl(10), vpe);
            if (preis)
                preis = db::Decimal::div(*preis, db::Decimal(100));
            if (!preis)
                throw ImportFehler(QStringLiteral("%1, Zeile %2: der Preis ist zu groß.").arg(dateiName).arg(i + 1));
            const QString code = f[8].trimmed();
            const QString einheitName = codes.value(code.toUpper(), code);
            const qint64 einheit = einheitName.isEmpty() ? standardEinheit(session.database()) : ziel.einheit(einheitName, true);
            const qint64 id = ziel.schreibeArtikel(ziel.artikelMitNummer(nummer), {{n(A::art_nnr), nummer},
                                                                                     {n(A::art_ckbez), f[4] + u' ' + f[5]},
                                                                                     {n(A::art_cname), f[4] + u'\r' + f[5]},
                                                                                     {n(A::art_nek), preis->toString()},
                                                                                     {n(A::art_nfert), art},
                                                                                     {n(A::art_neinid), einheit},
                                                                                     {n(A::art_neinid2), einheit},
                                                                                     {n(A::art_ngewart), 1}});
            if (e.lieferant != 0)
                ziel.lieferantenPreis(id, e.lieferant, {{n(L::arl_lkz), true},
                                                        {n(L::arl_npreis), preis->toString()},
                                                        {n(L::arl_npreis2), preis->toString()},
                                                        {n(L::arl_nrab), 0},
                                                        {n(L::arl_nvpe), vpe.toString()}});
            for (const qint64 ordner : e.ordner)
                ziel.ordnerEintrag(id, ordner, e.eintragTyp);
            ++fertig;
        } catch (const std::exception& f) {
            zeilenFehler(dateiName, i + 1, f);
        }
    }
    return {ImportStatus::Fertig, {}, fertig};
}

ImportErgebnis artikelImportieren(db::DataSession& session, const QString& datei, const ImportEinstellungen& e) {
    const QString endung = QFileInfo(datei).suffix().toLower();
    const bool satzDatei = endung == u"001";
    if (!satzDatei && !endung.startsWith(u"xls"))
        return {ImportStatus::Abgewiesen, QStringLiteral("Format nicht unterstützt")};
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {ImportStatus::Fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(QFileInfo(datei).fileName(), f.errorString())};
    const QString dateiName = QFileInfo(datei).fileName();
    std::optional<Arbeitsblatt> blatt;
    QByteArray inhalt;
    try {
        if (satzDatei) {
            if (f.size() > kMaxSatzdateiBytes)
                return {ImportStatus::Abgewiesen, QStringLiteral("Die Datei \"%1\" ist größer als %2 MB und wird nicht eingelesen.")
                                                      .arg(dateiName)
                                                      .arg(kMaxSatzdateiBytes / (1024 * 1024))};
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
